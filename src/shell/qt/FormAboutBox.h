#pragma once
// The about box: the program's name and version, the maker's address, web site and e-mail.
// The web site and the e-mail open in the desktop's browser and mail program, always as the
// fixed addresses of the labels, never through a command line.

#include <QDialog>
#include <QUrl>
#include <functional>
#include <memory>

#include "controls/QOZorvLangTranslator.h"
#include "shell/qt/FormaZorv.h"

class QLabel;
class TQOVirtualZorvSource;
class TQOZorvLabel;

class TFormAboutBox : public QDialog, public TAFormaZorv {
public:
    static constexpr const char* kAdresWWW = "https://www.example.com";
    static constexpr const char* kEmail = "office@example.com";

    explicit TFormAboutBox(QWidget* owner = nullptr);
    ~TFormAboutBox() override;

    QWidget* Okno() override { return this; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override;
    void Process() override {}
    void SetLanguageFileName(const std::string& plik) override { LangTranslator.SetLanguageFileName(plik); }

    // The web label's caption: the address messages show.
    std::string GetAdresWWW() const;
    void LabelWWWClick();
    void Label7Click();

    // Opens an address in the desktop's program for it; tests put a recorder here.
    std::function<bool(const QUrl&)> OtworzAdres;

    TQOZorvLangTranslator LangTranslator;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    TQOZorvLabel* QOZorvLabel1 = nullptr;
    QLabel* LabelExeVersion = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LabelWWW = nullptr;
    QLabel* Label7 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<TAVirtualZorv> model_;
    TQOVirtualZorvSource* source_ = nullptr;
};
