#pragma once
// The recording search window: a grid of conditions (tick, channel, relation, value), AND or
// OR, the search button, a progress bar and the list of runs found as "start - end". Picking
// a run moves the oscilloscope's cursor there; the frame's back and forward buttons step
// through the list. Always on top, made once by the frame and shown by its search button.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "controls/QOZorvLangTranslator.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "scope/WarunekSzukania.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TAVirtualZorv;
class TGuiOscyloskop;

class TFormOscyloskopSearch : public QWidget {
public:
    explicit TFormOscyloskopSearch(TGuiOscyloskop& hub, QWidget* parent = nullptr);
    ~TFormOscyloskopSearch() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    // Its texts come from the program's translator, which has the file already.
    void SetLanguageFileName(const std::string& plik);
    void ButtonAddClick();
    void ButtonDeleteClick();
    void ButtonSearchClick();
    void StringGridWynikClick();
    void PoprzedniWynik();
    void NastepnyWynik();
    void WyczyscWyniki();
    int PobierzLiczbeWynikow() const { return liczbaWynikow_; }

    // One row of the grid: its condition and the controls over its cells.
    struct TWiersz {
        std::shared_ptr<TWarunekSzukania> warunek;
        QCheckBox* zaznaczenie = nullptr;
        QComboBox* kanal = nullptr;
        QComboBox* relacja = nullptr;
        QDoubleSpinBox* wartosc = nullptr;
        bool fokus = false;
        bool CzyAktywny() const;
    };
    const std::vector<TWiersz>& Wiersze() const { return wiersze_; }

    QLabel* Label1 = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonSearch = nullptr;
    QTableWidget* DrawGridWarunki = nullptr;
    QRadioButton* RadioButtonAND = nullptr;
    QRadioButton* RadioButtonOR = nullptr;
    QProgressBar* ProgressBarSearch = nullptr;
    QTableWidget* StringGridWynik = nullptr;
    TQOVirtualZorvSource QOVirtualZorvSource1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void WypelnijListy(TWiersz& w);
    // The row's controls shown from its condition, and the user's choices copied back.
    void Pokaz(TWiersz& w);
    void Przenumeruj();
    void Tlumacz();
    // Selects result row r without the selection's own move to it.
    void WybierzWynik(int wiersz);
    // The result column fills its list; the condition columns share the grid's width.
    void FormResize();

    TGuiOscyloskop& hub_;
    std::shared_ptr<TAVirtualZorv> model_;
    int liczbaWynikow_ = 0;
    bool wysrodkowany_ = false;
    bool trybAND_ = true;
    // The selected result row when the mouse went down on the list: a click that leaves it
    // there goes to its run again.
    int wierszPrzedKliknieciem_ = -1;
    std::vector<int> poczatkiPrzebiegow_;
    std::vector<TWiersz> wiersze_;
    std::vector<TOpiekunWykresu*> kanaly_;
};
