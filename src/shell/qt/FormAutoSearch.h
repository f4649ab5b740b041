#pragma once
// The small window on top while the automatic port search runs: a magnifier walking a short
// path, the port being tried and a button that stops the search. The main window is disabled
// meanwhile; closing the window in any way cancels the search.

#include <QDialog>
#include <QTimer>
#include <memory>
#include <vector>

#include "controls/QOZorvLangTranslator.h"
#include "shell/qt/FormaZorv.h"
#include "shell/qt/VCLControlWrapper.h"

class QLabel;
class TAAplikacjaGui;
class TQOVirtualZorvSource;
class TQOZorvBitBtn;
class TQOZorvLabel;

class TFormAutoSearch : public QDialog, public TAFormaZorv {
public:
    // Not owned; the application controller outlives the window.
    explicit TFormAutoSearch(TAAplikacjaGui& aplikacja, QWidget* owner = nullptr);
    ~TFormAutoSearch() override;

    // The window disabled while the search runs.
    void UstawOknoGlowne(QWidget* okno) { oknoGlowne_ = okno; }

    QWidget* Okno() override { return this; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override;
    void SetLanguageFileName(const std::string& plik) override { LangTranslator.SetLanguageFileName(plik); }

    void ButtonExitClick();
    void TimerAnimateTimer();
    // The search started, moved to another port, or ended in a connection.
    void OnSearchEvent();
    void Pokaz();
    void Zamknij();

    // The magnifier's path and where it is now on it.
    const std::vector<QPoint>& Sciezka() const { return sciezka_; }

    TQOZorvLangTranslator LangTranslator;
    QLabel* ImageLupka = nullptr;
    TQOZorvLabel* QOZorvLabel1 = nullptr;
    QLabel* LabelPortName = nullptr;
    TQOZorvBitBtn* ButtonExit = nullptr;
    QTimer TimerAnimate;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing ends here (the close box, Escape, the exit button, the search's end).
    void reject() override;

private:
    void FormShow();
    void ZdejmijMinimalizacje();

    TAAplikacjaGui& aplikacja_;
    QWidget* oknoGlowne_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
    TQOVirtualZorvSource* source_ = nullptr;
    std::vector<QPoint> sciezka_;
    std::size_t indeks_ = 0;
    TVCLControlWrapper wrapper_;
};
