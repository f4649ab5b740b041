#pragma once
// What the scope tests share: a temporary folder, the message box and exception display
// recorded, and message texts that show their placeholder.

#include <string>
#include <vector>

#include "platform/ExceptionReport.h"
#include "support/Hex.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"

namespace scopetest {

using testsupport::Bytes;

// Keeps what the exception display would show.
class ZapisWyjatkow {
public:
    ZapisWyjatkow()
        : poprzedni_(platform::SetExceptionReporter([this](const std::string& m) { pokazane.push_back(m); })) {}
    ~ZapisWyjatkow() { platform::SetExceptionReporter(poprzedni_); }
    ZapisWyjatkow(const ZapisWyjatkow&) = delete;
    ZapisWyjatkow& operator=(const ZapisWyjatkow&) = delete;
    std::vector<std::string> pokazane;

private:
    platform::ExceptionReporter poprzedni_;
};

class ZestawPlikow {
public:
    testsupport::TempDir katalog;
    testsupport::ScopedRecordingDialog dialog;
    testsupport::ScopedLang lang{{"1550_1", "1550_1 %s"}, {"806", "806 %s"},   {"804", "804 %s"}, {"581", "581 %s"},
                                 {"582", "582 %s"},       {"580", "Recorder"}, {"1010_4", "firmware"}};
    ZapisWyjatkow wyjatki;

    std::string Zapisz(const std::string& nazwa, const Bytes& bajty) {
        const std::string sciezka = katalog.File(nazwa);
        testsupport::WriteFileBytes(sciezka, bajty);
        return sciezka;
    }
    // The texts shown, in order.
    std::vector<std::string> Komunikaty() const {
        std::vector<std::string> teksty;
        for (const auto& m : dialog.Shown()) teksty.push_back(m.text);
        return teksty;
    }
};

}  // namespace scopetest
