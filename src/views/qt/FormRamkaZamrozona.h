#pragma once
// The car's freeze frames as the OBD adapter reads them: one row per PID of every frame
// (frame position, frame byte, PID, name, value, unit). Showing the window starts a read in
// the generation-4 controller; its end event fills the grid, a failed read shows the question
// mark. Closing stops the animation and aborts a read that still runs.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TAVirtualZorv;
class TZorv_v4;

class TFormRamkaZamrozona : public QDialog {
public:
    // `parent`: the window it opens from, which it goes over.
    explicit TFormRamkaZamrozona(QWidget* parent = nullptr);
    ~TFormRamkaZamrozona() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process() {}
    // Keeps the file's name: "Polish.lng" gives the PIDs' Polish names.
    void SetLanguageFileName(const std::string& plik);

    void OdczytajRamke();
    // The controller's end-of-read event.
    void PokazRamke();
    void ButtonExitClick();
    void TimerAnimateTimer();

    QLabel* Label1 = nullptr;
    QTableWidget* StringGridParametry = nullptr;
    QLabel* ImageLupka = nullptr;
    QLabel* ZnakZapytania = nullptr;
    QPushButton* ButtonExit = nullptr;
    platform::TTimer TimerAnimate{200};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void Zakoncz();

    std::shared_ptr<TAVirtualZorv> model_;
    TZorv_v4* model4_ = nullptr;
    int krokAnimacji_ = 0;
    std::vector<int> sciezkaX_, sciezkaY_;
    std::string plikJezyka_;
};
