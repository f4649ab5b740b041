#pragma once
// The controller information window: working times in total and since the last connection
// with the petrol and gas shares, the time to the next service with the button that opens the
// service interval window, the recorded events and the serial number.

#include <QDialog>
#include <memory>

#include "controls/QOZorvLangTranslator.h"
#include "core/ZnacznikZmiany.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TFormUstawCzas;
class TGuiInfoOSter;
class TNotifyEventList;
class TQOVirtualZorvSource;
class TQOZorvLabelValue;

class TFormInfoOSter : public QDialog {
public:
    // The connection event fills the grid on the next tick; the service window opens from
    // the button when given.
    TFormInfoOSter(QWidget* parent, TNotifyEventList* onConnected, TFormUstawCzas* ustawCzas);
    ~TFormInfoOSter() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    TGuiInfoOSter& Gui() { return *gui_; }

    TQOZorvLangTranslator LangTranslator;
    QGroupBox* GroupBoxCzasPracy = nullptr;
    TQOZorvLabelValue* LabelBenzynaH = nullptr;
    QLabel* LabelPercentTimeBenz = nullptr;
    QLabel* LabelPercentTimeGaz = nullptr;
    QLabel* LabelCzasBenzH = nullptr;
    QLabel* LabelCzasBenzM = nullptr;
    QLabel* LabelCzasBenzS = nullptr;
    QLabel* LabelCzasGazH = nullptr;
    QLabel* LabelCzasGazM = nullptr;
    QLabel* LabelCzasGazS = nullptr;
    QLabel* LabelCzasPrzegladuH = nullptr;
    QLabel* LabelCzasPrzegladuM = nullptr;
    QLabel* LabelCzasPrzegladuS = nullptr;
    QPushButton* ButtonUstawCzas = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* LabelNumerSeryjnySter = nullptr;

private:
    std::unique_ptr<TGuiInfoOSter> gui_;
    TQOVirtualZorvSource* zrodlo_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
    TAVirtualZorvScalarParam* parBenzyna_ = nullptr;
    TAVirtualZorvScalarParam* parGaz_ = nullptr;
    TFormUstawCzas* ustawCzas_ = nullptr;
    // The petrol-hours label's and the two working times' marks, asked only while one may be set.
    TPytaniaOZmiany pytania_;
};
