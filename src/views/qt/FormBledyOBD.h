#pragma once
// The car's trouble codes through the OBD adapter of a generation-4 or later controller:
// registered codes on the left, pending ones on the right, each with its description from the
// program's code texts. Refresh, clear (asking first while the engine runs) and the freeze
// frame window. Each grid has a row per code and scrolls, so no code is hidden.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "views/OpisyKodowOBD.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TAVirtualZorv;
class TFormRamkaZamrozona;
class TQOZorvBitBtn;
class TZorv_v4;

class TFormBledyOBD : public QDialog {
public:
    // Makes its freeze-frame window, which opens from its button over this window and goes
    // with it.
    explicit TFormBledyOBD(QWidget* parent);
    ~TFormBledyOBD() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process() {}
    // Passes the file on to the freeze-frame window, then loads the matching code texts.
    void SetLanguageFileName(const std::string& plik);
    const TOpisyKodowOBD& Opisy() const { return opisy_; }
    TFormRamkaZamrozona& Ramka() { return *ramka_; }

    void Odswiez();
    void KasujIOdswiez();
    void PokazBledyZarejestrowane();
    void PokazBledyOczekujace();
    void ButtonKasujBledyClick();
    void ButtonRamkaZamrozonaClick();
    void TimerAnimateTimer();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QTableWidget* StringGridBledyZarejestrowane = nullptr;
    QTableWidget* StringGridBledyOczekujace = nullptr;
    QLabel* ImageLupkaBledyZarejestrowane = nullptr;
    QLabel* ImageLupkaBledyOczekujace = nullptr;
    QLabel* ZnakZapytania1 = nullptr;
    QLabel* ZnakZapytania2 = nullptr;
    TQOZorvBitBtn* ButtonKasujBledy = nullptr;
    TQOZorvBitBtn* ButtonRamkaZamrozona = nullptr;
    QPushButton* ButtonRefresh = nullptr;
    QPushButton* ButtonExit = nullptr;
    platform::TTimer TimerAnimate{200};

    // Every way of closing (its button, the title bar, Escape) stops the animation.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool RozpocznijOdczyt();
    void Pokaz(QTableWidget* grid, QLabel* lupka, QLabel* znak, bool zarejestrowane);
    void Odlacz();

    std::shared_ptr<TAVirtualZorv> model_;
    TZorv_v4* model4_ = nullptr;
    std::unique_ptr<TFormRamkaZamrozona> ramka_;
    double skala_ = 1.0;
    int krokAnimacji_ = 0;
    std::vector<int> sciezkaX_, sciezkaY_;
    TOpisyKodowOBD opisy_;
    int szerokoscZarejestrowanych_ = 0;
    int szerokoscOczekujacych_ = 0;
};
