/*
 * Connects a TWskazaniePaliwa to the eight injector panels and switches that the frame fills in.
 * Its visibility callback shows the first n panels. Its indication callback sets every switch's
 * picture and the group box's caption, weight and caption colour. The hub's file-open and
 * file-close events switch the indication's playback mode on and off. SetVirtualZorv subscribes to
 * those events and passes the model on, and Process forwards each tick.
 */
#include "views/qt/GuiPrzelacznikiWtryskiwaczy.h"

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvImageSwitch.h"
#include "core/AVirtualZorv.h"

TGuiPrzelacznikiWtryskiwaczy::TGuiPrzelacznikiWtryskiwaczy(std::shared_ptr<TAGuiOscyloskop> hub)
    : hub_(std::move(hub)) {
    // Both callbacks capture this; the destructor clears them.
    wskazanie_.OnWidocznosc = [this](int n) { Widocznosc(n); };
    wskazanie_.OnWskazanie = [this](unsigned char stan) { Rysuj(stan); };
}

TGuiPrzelacznikiWtryskiwaczy::~TGuiPrzelacznikiWtryskiwaczy() {
    if (hub_) {
        hub_->OnOtwarciePliku.Remove(this, &TGuiPrzelacznikiWtryskiwaczy::OnOtwarciePliku);
        hub_->OnZamknieciePliku.Remove(this, &TGuiPrzelacznikiWtryskiwaczy::OnZamknieciePliku);
    }
    wskazanie_.OnWidocznosc = nullptr;
    wskazanie_.OnWskazanie = nullptr;
}

void TGuiPrzelacznikiWtryskiwaczy::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = model;
    if (hub_) {
        hub_->OnOtwarciePliku.Add(this, &TGuiPrzelacznikiWtryskiwaczy::OnOtwarciePliku);
        hub_->OnZamknieciePliku.Add(this, &TGuiPrzelacznikiWtryskiwaczy::OnZamknieciePliku);
    }
    wskazanie_.SetVirtualZorv(std::move(model));
}

void TGuiPrzelacznikiWtryskiwaczy::Process() { wskazanie_.Process(); }

void TGuiPrzelacznikiWtryskiwaczy::OnOtwarciePliku() { wskazanie_.UstawOdtwarzanie(true); }

void TGuiPrzelacznikiWtryskiwaczy::OnZamknieciePliku() { wskazanie_.UstawOdtwarzanie(false); }

// widoczne 4 shows panels 1 to 4 and hides 5 to 8; 0 or less hides every panel. Null panels are
// skipped.
void TGuiPrzelacznikiWtryskiwaczy::Widocznosc(int widoczne) {
    for (int k = 1; k <= 8; ++k)
        if (TQOZorvPanel* panel = Panele[static_cast<size_t>(k - 1)]) panel->setVisible(widoczne >= k);
}

void TGuiPrzelacznikiWtryskiwaczy::Rysuj(unsigned char stan) {
    const TWygladWskazania& w = WygladWskazania(stan);
    // Heater off takes WzorPodgrzewany.value1, heater working takes WzorPodgrzewany.value2, and
    // any other look takes WzorOproznianie.value2.
    const QPixmap& obraz = w.obrazNaGazie == TWygladWskazania::kGrzalkaWylaczona ? WzorPodgrzewany.value1
                           : w.obrazNaGazie == TWygladWskazania::kGrzalkaPracuje ? WzorPodgrzewany.value2
                                                                                 : WzorOproznianie.value2;
    for (TQOZorvImageSwitch* s : Przelaczniki)
        if (s) s->SetValue1Picture(obraz);
    if (!GroupBoxAktyWtr) return;
    GroupBoxAktyWtr->SetCaptionTranslate(w.klucz);
    QFont font = GroupBoxAktyWtr->font();
    font.setBold(w.pogrubiona);
    GroupBoxAktyWtr->setFont(font);
    // The indication colours the caption of the working group only: disabled (during a
    // calibration, under a notice) it reads grey in every state, as its neighbours do.
    QPalette p = GroupBoxAktyWtr->palette();
    const QWidget* rodzic = GroupBoxAktyWtr->parentWidget();
    // Without a parent, the default palette supplies the plain colour.
    const QPalette zwykla = rodzic ? rodzic->palette() : QPalette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // A zero colour means every group takes the parent's colour.
        const bool wskazanie = w.kolor && g != QPalette::Disabled;
        p.setColor(g, QPalette::WindowText, wskazanie ? KolorQt(w.kolor) : zwykla.color(g, QPalette::WindowText));
    }
    GroupBoxAktyWtr->setPalette(p);
}
