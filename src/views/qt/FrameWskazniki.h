#pragma once
// The indicators column: pressures, the injection-time frame's place, temperatures, voltages,
// engine speed, engine load on a bar and the row of active gas injectors. It switches between
// the live model and an open recording's playback model on the refresh tick after the hub
// reports the recording opened or closed.
//     auto* wskazniki = new TFrameWskazniki(column, GuiOscyloskop(), [&] { return app.Model(); });
//     auto* czasy = new TFrameWskaznikiCzasuWtr(wskazniki->PanelCzasWtr, wskazniki->Gui(), ...);
//     wskazniki->SetVirtualZorv(model);   // after the injection-time frame exists

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "controls/QOZorvLangTranslator.h"
#include "views/AGuiOscyloskop.h"

class TAVirtualZorv;
class TGuiPrzelacznikiWtryskiwaczy;
class TGuiWskazniki;
class TNiceGauge;
class TQOVirtualZorvSource;
class TQOZorvCheckBox;
class TQOZorvGroupBox;
class TQOZorvImageSwitch;
class TQOZorvLabel;
class TQOZorvLabelValue;
class TQOZorvPanel;

// The application controller's current model, asked when a recording closes.
using TModelAplikacji = std::function<std::shared_ptr<TAVirtualZorv>()>;

class TFrameWskazniki : public QWidget {
public:
    TFrameWskazniki(QWidget* parent, std::shared_ptr<TAGuiOscyloskop> hub, TModelAplikacji modelAplikacji);
    ~TFrameWskazniki() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();

    TGuiWskazniki& Gui() { return *gui_; }
    TGuiPrzelacznikiWtryskiwaczy& Przelaczniki() { return *przelaczniki_; }
    bool CzyOdtwarzanie() const { return pokazujeOdtwarzanie_; }

    TQOZorvLangTranslator LangTranslator;
    QWidget* PanelMain = nullptr;
    QWidget* PanelCzasWtr = nullptr;
    TQOZorvGroupBox* GroupBoxCisnienie = nullptr;
    TQOZorvGroupBox* GroupBoxTemperatura = nullptr;
    TQOZorvGroupBox* GroupBoxNapiecie = nullptr;
    TQOZorvGroupBox* GroupBoxRPM = nullptr;
    TQOZorvGroupBox* GaugeOwner = nullptr;
    TNiceGauge* GaugeObciazenia = nullptr;
    TQOZorvGroupBox* GroupBoxAktyWtr = nullptr;
    std::array<TQOZorvPanel*, 8> QOZorvPanelWtr{};
    std::array<TQOZorvImageSwitch*, 8> QOZorvImageSwitchWtr{};
    TQOZorvLabelValue* LabelValueCisnienieGazu = nullptr;
    TQOZorvLabelValue* LabelValueRPM = nullptr;

private:
    void Podlacz(std::shared_ptr<TAVirtualZorv> model);
    void OnOtwarciePliku() { otwarcieOczekuje_ = true; }
    void OnZamknieciePliku() { zamkniecieOczekuje_ = true; }
    TQOZorvLabelValue* Wiersz(TQOZorvGroupBox* grupa, const char* podpis, const char* podpowiedz, int parametr,
                              const char* format, const char* podpowiedzPola, TQOZorvLabel** etykieta,
                              TQOZorvCheckBox** pole);
    TQOZorvGroupBox* Grupa(const char* podpis);

    std::shared_ptr<TAGuiOscyloskop> hub_;
    TModelAplikacji modelAplikacji_;
    std::shared_ptr<TGuiWskazniki> gui_;
    std::shared_ptr<TGuiPrzelacznikiWtryskiwaczy> przelaczniki_;
    TQOVirtualZorvSource* zrodlo_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
    bool pokazujeOdtwarzanie_ = false;
    bool otwarcieOczekuje_ = false;
    bool zamkniecieOczekuje_ = false;
    bool wProcess_ = false;
};
