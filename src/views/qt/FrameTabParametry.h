#pragma once
// The parameters tab: the car's parameters, the gas controller's switching settings and the
// advanced options on three pages. Every row comes from one table (ZakladkaParametrow.h),
// built by one loop into bound controls of the pack; the frame adds which rows the connected
// controller offers, the heights of the groups whose rows come and go, the tab captions and
// their colours, and hands the rows that depend on each other to its logic object.

#include <QColor>
#include <QComboBox>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controls/QOZorvLangTranslator.h"
#include "views/ZakladkaParametrow.h"

class QTabWidget;
class TAVirtualZorv;
class TGuiFrameParametry;
class TQOVirtualZorvSource;


class TFrameTabParametry : public QWidget {
public:
    // The services are not owned and outlive the frame.
    TFrameTabParametry(QWidget* parent, TAUslugiZakladkiParametrow& uslugi);
    ~TFrameTabParametry() override;

    // The two windows the buttons open; either may be missing.
    void UstawOkna(QWidget* ustawieniaLED, QWidget* korekcjeWtr);
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    void SetLanguageFileName(const std::string& plik);
    TGuiFrameParametry& Gui() { return *gui_; }

    // The tab texts' colours by page, whichever page is selected.
    static QColor KolorZakladki(int strona);

    TQOZorvLangTranslator LangTranslator;
    TQOVirtualZorvSource* QOVirtualZorvSource1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabParametrySamochodu = nullptr;
    QWidget* TabUstSterownikaGazu = nullptr;
    QWidget* TabZaawansowane = nullptr;

private:
    void Zbuduj();
    QWidget* ZbudujStrone(ZakladkaParametrow::EStrona strona);
    void ZbudujWiersz(QWidget* grupa, const ZakladkaParametrow::TWiersz& w);
    void PrzekazKontrolki();
    template <class T>
    T* Kontrolka(const char* nazwa) const;

    TAUslugiZakladkiParametrow& uslugi_;
    std::shared_ptr<TGuiFrameParametry> gui_;
    std::shared_ptr<TAVirtualZorv> model_;
    QWidget* oknoLED_ = nullptr;
    QWidget* oknoKorekcji_ = nullptr;
};
