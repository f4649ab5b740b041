/*
 * Creates the LED and corrections dialogs with the main window as their owner, and builds the
 * switch and car-state frames inside their panels. It then registers all four views with the brand
 * controller. Each view is wrapped in a TFormaWidoku kept in dialogi.formy, and the controller
 * gets only the wrapper's raw pointer, so dialogi must outlive the controller's use of those
 * forms.
 */
#include "shell/qt/DialogiWtrysku.h"

#include <QFrame>
#include <QVBoxLayout>

#include "maps/qt/FormKorekcjeWtr.h"
#include "shell/qt/FormMain.h"
#include "shell/qt/KontrolerAplikacjiMarkiOgolny.h"
#include "views/qt/FormUstawienieLED.h"
#include "views/qt/FrameCentralka.h"

namespace {

template <class T>
void Zarejestruj(TKontrolerAplikacjiMarkiOgolny& marka, EForma forma, T* widok, TDialogiWtrysku& dialogi) {
    dialogi.formy.push_back(std::make_unique<TFormaWidoku<T>>(widok));
    marka.UstawForme(forma, dialogi.formy.back().get());
}

// The frame fills its panel.
void Wstaw(QFrame* panel, QWidget* ramka) {
    auto* uklad = new QVBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(ramka);
}

}  // namespace

void UmiescDialogiWtrysku(TKontrolerAplikacjiMarkiOgolny& marka, TFormMain& oknoGlowne, TDialogiWtrysku& dialogi) {
    dialogi.ustawienieLED = new TFormUstawienieLED(&oknoGlowne);
    dialogi.korekcjeWtr = new TFormKorekcjeWtr(&oknoGlowne);
    auto* centralka = new TFrameCentralka(oknoGlowne.PanelCentralka);
    auto* stan = new TFrameStanSamochoduPanel(oknoGlowne.PanelStatus4);
    Wstaw(oknoGlowne.PanelCentralka, centralka);
    Wstaw(oknoGlowne.PanelStatus4, stan);
    TFormUstawienieLED* led = dialogi.ustawienieLED;
    // The lambda holds the dialog pointer itself, copied out of dialogi first, so the switch
    // panel's request does not go through dialogi.
    centralka->Gui().PokazUstawieniaLED = [led] { led->Gui().PokazOkno(); };

    Zarejestruj(marka, EForma::KorekcjeWtr, dialogi.korekcjeWtr, dialogi);
    Zarejestruj(marka, EForma::UstawienieLED, dialogi.ustawienieLED, dialogi);
    Zarejestruj(marka, EForma::FrameCentralka, centralka, dialogi);
    Zarejestruj(marka, EForma::FrameStanSamochoduPanel, stan, dialogi);
}
