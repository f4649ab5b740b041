// The three firmware update windows minimised and restored from the taskbar, before an upload
// and during one: the restore changes nothing in the window, and the upload runs on as if the
// window manager had done nothing. The controller and the OBD adapter stand behind the
// simulated controller, whose port sees every request; the recorder behind its stand-in drive,
// which records every command. A showing by the program still runs the window's steps.

#include <QApplication>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AtrapaRejestratora.h"
#include "Atrapy.h"
#include "StanowiskoAdapteraOBD.h"
#include "generations/v2/PakietyV2.h"
#include "support/Hex.h"
#include "support/PrzywrocenieOkna.h"
#include "update/GuiAktualizacjaRejestratora.h"
#include "update/qt/FormAktualizacjaAdapteraOBD.h"
#include "update/qt/FormAktualizacjaRejestratora.h"
#include "update/qt/FormAktualizacjaSter.h"
#include "update/sterownik/GuiAktualizacjaSter.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Przewod = std::vector<std::string>;

// What the window shows: the bar, the controls an upload switches off, whether it is open.
template <class Okno>
QString StanOkna(Okno& okno) {
    auto wl = [](const QWidget* w) { return w->isEnabled() ? "on" : "off"; };
    return QString("bar %1, images %2, update %3, load %4, %5")
        .arg(okno.Postep()->value())
        .arg(wl(okno.SiatkaAktualizacji()))
        .arg(wl(okno.PrzyciskAktualizuj()))
        .arg(wl(okno.PrzyciskWczytaj()))
        .arg(okno.isVisible() ? "open" : "closed");
}

Przewod Zapisy(const testsupport::ScriptedPort& port) {
    Przewod p;
    for (const testsupport::Bytes& b : port.Written()) p.push_back(testsupport::ToHex(b));
    return p;
}

// One window with what stands behind it, on a manual clock.
struct Stanowisko {
    virtual ~Stanowisko() = default;
    virtual QDialog& Okno() = 0;
    // The program shows the window, which gets ready for a choice.
    virtual void Otworz() = 0;
    // The user starts the upload of the listed image.
    virtual void Aktualizuj() = 0;
    // One 20 ms tick of the program, events included.
    virtual void Tyknij() = 0;
    virtual bool WTrakcie() = 0;
    virtual QString Stan() = 0;
    // Every request that reached the device, in order.
    virtual Przewod Wire() = 0;
    // The boxes the user saw, and how much of the image the device has.
    virtual std::string Wynik() = 0;
};

// The generation-4 controller of model 6 with its OBD adapter, connected.
struct StanowiskoAdaptera : Stanowisko {
    StanowiskoAdaptera() {
        s.Adapter().Identification() = {1, 5, 2};
        s.Pakiet("a.fpg", {{.major = 1, .minor = 6, .obraz = obraz}});
        okno.SetVirtualZorv(s.model);
        for (int i = 0; i < 10; ++i) Tyknij();
    }
    QDialog& Okno() override { return okno; }
    void Otworz() override {
        okno.show();
        for (int i = 0; i < 3000 && okno.Logika().CzyWyszukiwanie(); ++i) Tyknij();
    }
    void Aktualizuj() override { QTest::mouseClick(okno.PrzyciskAktualizuj(), Qt::LeftButton); }
    void Tyknij() override {
        s.TyknijProgram([this] { okno.Process(); });
        QCoreApplication::processEvents();
    }
    bool WTrakcie() override { return okno.Logika().CzyWysylanie(); }
    QString Stan() override {
        return StanOkna(okno) + QString(", %1").arg(okno.PanelCzekania()->isVisible() ? "searching" : "adapter listed");
    }
    Przewod Wire() override { return Zapisy(*s.port); }
    std::string Wynik() override {
        std::string w;
        for (const std::string& k : s.Komunikaty()) w += k + " ";
        return w + std::to_string(s.Adapter().ReceivedFirmware().size()) + " bytes";
    }

    adaptertest::SymulowanySterownik s;
    adaptertest::Bytes obraz = adaptertest::Bytes(272 * 6, 0x5A);
    TFormAktualizacjaAdapteraOBD okno{s.program, s.katalog, [] { return updatetest::kHasloTestowe; }};
};

// The same controller with its engine standing still, whose loader takes the image the
// identification starts it for; the settings stay where they are ("1031_5" answered No).
struct StanowiskoSterownika : Stanowisko {
    StanowiskoSterownika() {
        s.port->Controller().SetIdentificationStartsLoader(true);
        s.DaneBiezace()[1] &= static_cast<unsigned char>(~0x04);
        s.dialog.Presenter().answer = platform::IDNO;
        std::array<unsigned char, 3> sprzet{};
        for (int i = 0; i < 3; ++i) sprzet[i] = static_cast<unsigned char>(s.model->Skalar(45 + i)->GetValue());
        updatetest::ZapiszPakiet(
            s.katalog + "a.fpg",
            {{"a.bin", updatetest::Sterownik(
                           {.major = 4, .minor = 3, .data = {.rok = 2030}, .sprzet = sprzet, .obraz = obraz})}});
        okno.SetVirtualZorv(s.model);
        for (int i = 0; i < 10; ++i) Tyknij();
    }
    QDialog& Okno() override { return okno; }
    void Otworz() override {
        okno.show();
        QCoreApplication::processEvents();
    }
    void Aktualizuj() override { QTest::mouseClick(okno.PrzyciskAktualizuj(), Qt::LeftButton); }
    // The program's polling, which the upload suspends: the forms' refresh, then the model.
    void Tyknij() override {
        s.clock.Advance(adaptertest::SymulowanySterownik::kTykMs);
        if (!aplikacja.wstrzymane) {
            okno.Process();
            if (++takty % 5 == 0 && s.model->IsConnected()) s.model->OdswiezDaneBiezace();
            s.model->Process();
        }
        QCoreApplication::processEvents();
    }
    bool WTrakcie() override { return okno.Logika().CzyTimerPostepu(); }
    QString Stan() override { return StanOkna(okno); }
    Przewod Wire() override { return Zapisy(*s.port); }
    std::string Wynik() override {
        std::string w;
        for (const std::string& k : s.Komunikaty()) w += k + " ";
        for (const std::string& k : log) w += k + " ";
        return w + std::to_string(s.port->Controller().ReceivedFirmware().size()) + " bytes";
    }

    adaptertest::SymulowanySterownik s;
    adaptertest::Bytes obraz = adaptertest::Bytes(272 * 6, 0x3C);
    aktualizacjatest::Log log;
    aktualizacjatest::Aplikacja aplikacja{log, s.dir.Path() + "/"};
    TFormAktualizacjaSter okno{aplikacja, s.katalog, [] { return updatetest::kHasloTestowe; }};
    unsigned takty = 0;
};

// The recorder drive, refreshed each second as the recorder frame does.
struct StanowiskoRejestratora : Stanowisko {
    StanowiskoRejestratora() {
        std::filesystem::create_directories(katalog);
        std::filesystem::create_directories(dir.File("drive"));
        updatetest::ZapiszPakiet(katalog + "r.fpg", {{"a.bin", updatetest::Rejestrator({.wersja = 42, .build = 18})}});
        dialog.Presenter().answer = platform::IDYES;
        okno.UstawRejestrator(&rejestrator);
        okno.SetVirtualZorv(nullptr);
    }
    QDialog& Okno() override { return okno; }
    void Otworz() override {
        okno.show();
        rejestrator.Odswiez();
        QCoreApplication::processEvents();
    }
    void Aktualizuj() override { QTest::mouseClick(okno.PrzyciskAktualizuj(), Qt::LeftButton); }
    void Tyknij() override {
        clock.Advance(20);
        okno.Process();
        if (++takty % 50 == 0) rejestrator.Odswiez();
        QCoreApplication::processEvents();
    }
    bool WTrakcie() override { return okno.Logika().CzyTimerPostepu(); }
    QString Stan() override { return StanOkna(okno); }
    Przewod Wire() override {
        Przewod p;
        for (int k : rejestrator.komendy) p.push_back("command " + std::to_string(k));
        return p;
    }
    std::string Wynik() override {
        std::string w;
        for (const auto& s : dialog.Shown()) w += s.text + " ";
        std::error_code ec;
        return w + std::to_string(std::filesystem::file_size(rejestrator.Plik(), ec)) + " bytes";
    }

    platform::ManualClock clock;
    testsupport::ScopedRecordingDialog dialog;
    testsupport::ScopedLang lang{{"", ""}};
    testsupport::TempDir dir;
    std::string katalog = KatalogFirmware(dir.Path());
    rejestratortest::AtrapaRejestratora rejestrator{dir.File("drive")};
    TFormAktualizacjaRejestratora okno{katalog, [] { return updatetest::kHasloTestowe; }};
    unsigned takty = 0;
};

// What a run leaves: every request on the wire, what the user saw in the end.
struct Przebieg {
    Przewod wire;
    std::string wynik;
    QString poUpload;  // the window a moment into the upload
};

}  // namespace

class PrzywrocenieOknaAktualizacjiTest : public QObject {
    Q_OBJECT
private slots:
    void aRestoreLeavesTheWindowAndTheUploadAsTheyWere() {
        struct Row {
            const char* name;
            std::function<std::unique_ptr<Stanowisko>()> make;
            std::string wynik;  // the end of the upload as the user sees it
        } rows[] = {
            {"OBD adapter", [] { return std::make_unique<StanowiskoAdaptera>(); }, "1031_3 1632 bytes"},
            {"controller", [] { return std::make_unique<StanowiskoSterownika>(); },
             "1031_5 1031_3 Wstrzymaj Polacz Wznow 1632 bytes"},
            {"recorder", [] { return std::make_unique<StanowiskoRejestratora>(); }, "555_4 555_5 45 bytes"},
        };
        for (const Row& row : rows) {
            auto przebieg = [&](bool przywracaj) {
                Przebieg p;
                const std::unique_ptr<Stanowisko> s = row.make();
                s->Otworz();
                [&] {
                    const QString gotowe = s->Stan();
                    const size_t zapisy = s->Wire().size();
                    if (przywracaj) {
                        QVERIFY2(testsupport::MinimalizujIPrzywroc(s->Okno()) > 0, row.name);
                        QVERIFY2(s->Stan() == gotowe, qPrintable(QString(row.name) + ", ready: " + s->Stan()));
                        QVERIFY2(s->Wire().size() == zapisy, row.name);
                    }
                    for (int i = 0; i < 10; ++i) s->Tyknij();
                    QVERIFY2(s->Stan() == gotowe, qPrintable(QString(row.name) + ", ready: " + s->Stan()));

                    s->Aktualizuj();
                    // Two seconds into the upload, which then still runs with its bar on the way.
                    for (int i = 0; i < 100; ++i) s->Tyknij();
                    QVERIFY2(s->WTrakcie(), row.name);
                    p.poUpload = s->Stan();
                    QVERIFY2(!p.poUpload.startsWith("bar 0,"), qPrintable(QString(row.name) + ": " + p.poUpload));
                    const Przewod wUploadzie = s->Wire();
                    if (przywracaj) {
                        QVERIFY2(testsupport::MinimalizujIPrzywroc(s->Okno()) > 0, row.name);
                        QVERIFY2(s->Stan() == p.poUpload, qPrintable(QString(row.name) + ", uploading: " + s->Stan()));
                        QVERIFY2(s->Wire() == wUploadzie, row.name);
                    }
                    for (int i = 0; i < 30000 && s->WTrakcie(); ++i) s->Tyknij();
                    for (int i = 0; i < 10; ++i) s->Tyknij();
                    QVERIFY2(!s->Okno().isVisible(), row.name);

                    // The program's next showing starts the window afresh.
                    s->Okno().show();
                    QVERIFY2(s->Stan().startsWith("bar 0,"), qPrintable(QString(row.name) + ": " + s->Stan()));
                    s->Okno().hide();
                }();
                p.wire = s->Wire();
                p.wynik = s->Wynik();
                return p;
            };
            const Przebieg bez = przebieg(false);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(bez.wynik == row.wynik, qPrintable(QString(row.name) + ": " + QString::fromStdString(bez.wynik)));
            QVERIFY2(bez.poUpload.contains("images off, update off, load off, open"), qPrintable(bez.poUpload));
            const Przebieg z = przebieg(true);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(z.wynik == bez.wynik, qPrintable(QString(row.name) + ": " + QString::fromStdString(z.wynik)));
            size_t inny = 0;
            while (inny < z.wire.size() && inny < bez.wire.size() && z.wire[inny] == bez.wire[inny]) ++inny;
            QVERIFY2(z.wire == bez.wire,
                     qPrintable(QString("%1: request %2 is %3, without the restores %4")
                                    .arg(row.name)
                                    .arg(inny)
                                    .arg(QString::fromStdString(inny < z.wire.size() ? z.wire[inny] : "none"))
                                    .arg(QString::fromStdString(inny < bez.wire.size() ? bez.wire[inny] : "none"))));
        }
    }
};

QTEST_MAIN(PrzywrocenieOknaAktualizacjiTest)
#include "PrzywrocenieOknaAktualizacjiTest.moc"
