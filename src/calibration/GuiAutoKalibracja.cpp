/*
 * Runs the automatic calibration of a connected controller through the labels, progress bar, start
 * and stop buttons and option boxes the form hands over, each of which may be absent.
 * SetVirtualZorv binds a model and looks up the parameters it reads. OnStart checks the engine,
 * builds a step list with ZbudujSkryptKalibracji and starts the timer. OnTakt then runs the list
 * one step at a time, called by the timer and also by Process whenever a v2 controller reports new
 * data. A stop during a run appends an abort step and jumps to it, a stop outside a run sends the
 * abort through a list of its own, and closing sends the abort packet directly. When an
 * application is given, the start and end events lock and unlock its menus.
 */
#include "calibration/GuiAutoKalibracja.h"

#include <cmath>
#include <string>

#include "calibration/EtykietaKalibracji.h"
#include "calibration/IKPrzerwanieKalibracji.h"
#include "calibration/IKZakonczenieKalibracji.h"
#include "calibration/KalibracjaTimeouts.h"
#include "calibration/SkryptKalibracji.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "maps/LibLinia.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

namespace {

// The lowest value of parameter 1030 that OnStart accepts as a running engine.
constexpr double kMinObroty = 50;

// A parameter counts as set only when it is present and within 0.0001 of 1, so a missing one
// counts as not set.
bool JestJeden(TAVirtualZorvScalarParam* p) { return p && std::fabs(p->GetValue() - 1.0) < 0.0001; }

}  // namespace

TGuiAutoKalibracja::TGuiAutoKalibracja(TAAplikacjaKalibracji* aplikacja) : aplikacja_(aplikacja) {
    timer_.SetEnabled(false);
    timer_.SetInterval(static_cast<int>(kalibracja::kOkresKrokow));
    // Steps run on the timer at the script's step period; the timer stays off until OnStart.
    timer_.OnTimer = [this](platform::TObject*) { OnTakt(); };
    if (aplikacja_) {
        OnStartKalibracji.Add(TNotifyPlainEvent(aplikacja_, &TAAplikacjaKalibracji::ZablokujMenu));
        OnKoniecKalibracji.Add(TNotifyPlainEvent(aplikacja_, &TAAplikacjaKalibracji::OdblokujMenu));
    }
}

TGuiAutoKalibracja::~TGuiAutoKalibracja() {
    timer_.SetEnabled(false);
    OdlaczAplikacje();
}

void TGuiAutoKalibracja::OdlaczAplikacje() {
    // Removes only the handlers that SetVirtualZorv added, so calling it twice, or before any
    // model is bound, does nothing.
    if (!aplikacja_ || !podlaczonoAplikacje_) return;
    aplikacja_->OnConnected().Remove(this, &TGuiAutoKalibracja::OnPolaczono);
    aplikacja_->OnClosing().Remove(this, &TGuiAutoKalibracja::OnZamykanie);
    podlaczonoAplikacje_ = false;
}

void TGuiAutoKalibracja::OdlaczWidoki() {
    // The timer stops first so that no tick reaches the widgets after they are dropped.
    timer_.SetEnabled(false);
    lista_.Wyczysc();
    tlumacz_ = nullptr;
    UstawEtykiety(nullptr, nullptr, nullptr);
    UstawPrzyciski(nullptr, nullptr);
    UstawOpcje(nullptr, nullptr, nullptr);
}

void TGuiAutoKalibracja::UstawEtykiety(TEtykietaKalibracji* info, TEtykietaKalibracji* status, TAPasekPostepu* postep) {
    info_ = info;
    status_ = status;
    postep_ = postep;
}

void TGuiAutoKalibracja::UstawPrzyciski(TAPrzyciskKalibracji* start, TAPrzyciskKalibracji* stop) {
    start_ = start;
    stop_ = stop;
    if (start_) start_->OnClick = [this] { OnStart(); };
    if (stop_) stop_->OnClick = [this] { OnStop(); };
}

void TGuiAutoKalibracja::UstawOpcje(TAPoleWyboruKalibracji* wszystkieWtrJedn, TAPoleWyboruKalibracji* mnoznikStaly,
                                    TAPanelOpcjiKalibracji* panelOpcji) {
    wszystkieWtrJedn_ = wszystkieWtrJedn;
    mnoznikStaly_ = mnoznikStaly;
    panelOpcji_ = panelOpcji;
}

void TGuiAutoKalibracja::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // Read before the timer stops, so that a run cut short by the new model still gets its end
    // event and its options unlocked below.
    const bool bylaKalibracja = timer_.GetEnabled();
    // A run of the previous model ends here without an abort packet.
    timer_.SetEnabled(false);
    model_ = std::move(model);
    const auto szukaj = [this](int numer) {
        TAVirtualZorvScalarParam* p = nullptr;
        if (!model_ || !model_->GetScalarParam(numer, &p)) return static_cast<TAVirtualZorvScalarParam*>(nullptr);
        return p;
    };
    paliwoCNG_ = szukaj(221);
    czasPrzelaczania_ = szukaj(110);
    cylindry_ = szukaj(102);
    // The petrol injection times of injectors 1 to 8 are parameters 1001 to 1008; OnStart takes
    // index 0 as the current time on the curve.
    for (int i = 0; i < 8; ++i) czasyBenzyny_[i] = szukaj(1001 + i);
    obroty_ = szukaj(1030);
    stacyjka_ = szukaj(1300);
    wankel_ = szukaj(1326);

    // The colour is taken only once, from the first status label seen, and every reset restores
    // it.
    if (!kolorZapisany_ && status_) {
        kolorNormalny_ = status_->PobierzKolor();
        kolorZapisany_ = true;
    }
    if (panelOpcji_) {
        const bool opcje = CzyOpcjeKalibracji();
        panelOpcji_->UstawWidoczny(opcje);
        // The options show only for a v2 model whose brand controller is the full variant; while
        // they are hidden, the all-at-once box is also unticked.
        if (!opcje && wszystkieWtrJedn_) wszystkieWtrJedn_->UstawZaznaczone(false);
    }
    if (start_) {
        start_->UstawAktywny(true);
        start_->UstawNapis(_LANG("202"));
    }
    if (info_) {
        info_->UstawKolor(kolorNormalny_);
        info_->UstawTekst("");
    }
    if (status_) {
        status_->UstawKolor(kolorNormalny_);
        status_->UstawTekst(_LANG("201"));
    }
    if (aplikacja_) {
        aplikacja_->OnConnected().Add(this, &TGuiAutoKalibracja::OnPolaczono);
        aplikacja_->OnClosing().Add(this, &TGuiAutoKalibracja::OnZamykanie);
        podlaczonoAplikacje_ = true;
    }
    if (bylaKalibracja) {
        // The run is over: the options and the menus must not stay locked.
        if (wszystkieWtrJedn_) wszystkieWtrJedn_->UstawAktywne(true);
        if (mnoznikStaly_) mnoznikStaly_->UstawAktywne(true);
        if (postep_) postep_->UstawPozycje(0);
        OnKoniecKalibracji.Fire(nullptr);
    }
}

double TGuiAutoKalibracja::MnoznikZKrzywej(const std::vector<TLibPunktNaLinii*>& punkty, double t) {
    // Interpolates linearly between the nearest active points on either side of t, starting from
    // the first two points. For example, with points (0,1.0), (10,1.2), (5,1.1) and t=7, the left
    // point becomes (5,1.1) and the right point stays (10,1.2), giving 1.1+0.1/5*2=1.14. At t=12
    // both sides end on x=10, and 1.2 is returned.
    if (punkty.size() < 2 || !punkty[0] || !punkty[1]) return 0.0;
    double xL = punkty[0]->GetX(), yL = punkty[0]->GetY();
    double xR = punkty[1]->GetX(), yR = punkty[1]->GetY();
    for (TLibPunktNaLinii* p : punkty) {
        // Inactive points rest at negative positions.
        if (!p || p->GetX() < 0) continue;
        const double x = p->GetX();
        if (t < x && x < xR) {
            xR = x;
            yR = p->GetY();
        } else if (xL < x && x <= t) {
            xL = x;
            yL = p->GetY();
        }
    }
    return xR != xL ? yL + (yR - yL) / (xR - xL) * (t - xL) : yL;
}

void TGuiAutoKalibracja::OnStart() {
    // The fixed multiplier is the curve's at the current petrol time; without a curve there is
    // none to hold, and the fuel's own multiplier is used.
    OpcjeSkryptuKalibracji opcje;
    opcje.kolorNormalny = kolorNormalny_;
    opcje.punktyMnoznika = punktyMnoznika_;
    // A curve needs at least two points and a petrol-time parameter to read t from.
    const bool jestKrzywa = punktyMnoznika_.size() >= 2 && czasyBenzyny_[0];
    opcje.mnoznikStaly = jestKrzywa && mnoznikStaly_ && mnoznikStaly_->CzyZaznaczone();
    opcje.mnoznik = jestKrzywa ? MnoznikZKrzywej(punktyMnoznika_, czasyBenzyny_[0]->GetValue()) : 0.0;

    const std::shared_ptr<TDialogBox> okno = GetDialogBox();
    if (!model_ || !model_->IsConnected()) {
        okno->Show(TDialogBox::mkWarning, _LANG("801"), platform::MB_OK);
        return;
    }
    // A speed or ignition the model does not report cannot be taken as running.
    if (!obroty_ || obroty_->GetValue() < kMinObroty || !stacyjka_ || std::fabs(stacyjka_->GetValue()) < 0.0001) {
        okno->Show(TDialogBox::mkWarning, _LANG("202_1"), platform::MB_OK);
        return;
    }
    const int n = cylindry_ ? static_cast<int>(cylindry_->GetValue()) : 0;
    // Wankel engines (parameter 1326 equal to 1) check at most four injectors and other engines
    // eight. Injectors beyond the cylinder count in parameter 102 are skipped, and a missing count
    // skips them all.
    const int ostatni = JestJeden(wankel_) ? 4 : 8;
    for (int i = 1; i <= ostatni; ++i) {
        TAVirtualZorvScalarParam* czas = czasyBenzyny_[i - 1];
        // Only an injector whose petrol time is zero raises the question, and answering No cancels
        // the start before anything is locked.
        if (i > n || !czas || std::fabs(czas->GetValue()) >= 0.0001) continue;
        // The same text as the safety check's injector list (a blank before each number), and
        // the question only here, where there is a choice.
        okno->ReplaceInNextShow("%s", " " + std::to_string(i));
        if (okno->Show(TDialogBox::mkWarning, _LANG("202_42") + "\n" + _LANG("202_43"), platform::MB_YESNO) !=
            platform::IDYES)
            return;
    }

    if (start_) {
        start_->UstawAktywny(false);
        start_->UstawNapis(_LANG("202_2"));
    }
    if (wszystkieWtrJedn_) wszystkieWtrJedn_->UstawAktywne(false);
    if (mnoznikStaly_) mnoznikStaly_->UstawAktywne(false);

    // The list is rebuilt for every run, and its abort request goes to OnStop, which appends the
    // abort step.
    lista_.Wyczysc();
    lista_.Inicjalizuj(model_, tlumacz_, status_, info_);
    lista_.OnPrzerwanie.Add(this, &TGuiAutoKalibracja::OnStop);
    const bool panelWidoczny = panelOpcji_ && panelOpcji_->CzyWidoczny();
    // Cylinders are calibrated in groups unless the option panel is visible and has all-at-once
    // ticked.
    opcje.grupyCylindrow = !panelWidoczny || !wszystkieWtrJedn_ || !wszystkieWtrJedn_->CzyZaznaczone();
    // The script leaves the maximum-RPM rule out of its first five steps itself.
    ZbudujSkryptKalibracji(lista_, opcje);

    timer_.SetEnabled(true);
    if (postep_) {
        // The bar spans the step indices; for example, 12 steps give a range of 0 to 11.
        postep_->UstawZakres(0, lista_.PobierzIlosc() - 1);
        postep_->UstawPozycje(0);
    }
    OnStartKalibracji.Fire(nullptr);
}

void TGuiAutoKalibracja::OnTakt() {
    lista_.Przetwarzaj();
    // While the abort step runs, the bar keeps the position it already had instead of jumping to
    // the end of the list.
    if (!dynamic_cast<TIKPrzerwanieKalibracji*>(lista_.PobierzBiezaca()) && postep_)
        postep_->UstawPozycje(lista_.PobierzIndeks());
    if (!lista_.CzyZakonczona()) return;

    if (start_) {
        start_->UstawAktywny(true);
        start_->UstawNapis(_LANG("202"));
    }
    if (wszystkieWtrJedn_) wszystkieWtrJedn_->UstawAktywne(true);
    if (mnoznikStaly_) mnoznikStaly_->UstawAktywne(true);
    timer_.SetEnabled(false);
    OnKoniecKalibracji.Fire(nullptr);

    // Only a list that ended on its completion step counts as a success. An aborted list also
    // unlocks the controls and resets the bar, but does not fire OnKalibracjaUdana.
    if (dynamic_cast<TIKZakonczenieKalibracji*>(lista_.PobierzBiezaca())) {
        // All injectors at once: the controller switches them without a pause.
        if (panelOpcji_ && panelOpcji_->CzyWidoczny() && wszystkieWtrJedn_ && wszystkieWtrJedn_->CzyZaznaczone() &&
            czasPrzelaczania_)
            czasPrzelaczania_->SetValue(0);
        if (model_ && model_->IsParamAvailable(2011))
            GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("240"), platform::MB_OK);
        OnKalibracjaUdana.Fire(nullptr);
    }
    if (postep_) postep_->UstawPozycje(0);
}

void TGuiAutoKalibracja::Process() {
    timer_.Check();
    // Besides the timer's own ticks, a step also runs as soon as the v2 controller has new data.
    if (timer_.GetEnabled() && CzyNoweDane()) OnTakt();
}

void TGuiAutoKalibracja::OnStop() {
    if (timer_.GetEnabled()) {
        // Already on its way out: one abort is enough.
        if (dynamic_cast<TIKPrzerwanieKalibracji*>(lista_.PobierzBiezaca()) ||
            (!lista_.PobierzInstrukcje().empty() &&
             dynamic_cast<TIKPrzerwanieKalibracji*>(lista_.PobierzInstrukcje().back())))
            return;
        // The abort goes to the end of the list and the list jumps to it, skipping the steps that
        // remain.
        lista_.Dodaj(std::make_unique<TIKPrzerwanieKalibracji>(kolorNormalny_));
        lista_.IdzDo(lista_.PobierzIlosc() - 1);
        return;
    }
    // Outside a run, the abort runs through its own one-step list, processed here along with
    // window messages until it is done. The flag blocks a second stop arriving through those
    // messages, and Flaga's destructor clears it on any exit.
    if (przerwanieSamodzielne_ || !model_) return;
    przerwanieSamodzielne_ = true;
    struct Flaga {
        bool& f;
        ~Flaga() { f = false; }
    } flaga{przerwanieSamodzielne_};
    TListaInstrukcji_v2 lista;
    lista.Inicjalizuj(model_, tlumacz_, status_, info_);
    lista.Dodaj(std::make_unique<TIKPrzerwanieKalibracji>(kolorNormalny_));
    while (!lista.CzyZakonczona()) {
        lista.Przetwarzaj();
        platform::ProcessMessages();
    }
}

void TGuiAutoKalibracja::OnPolaczono() {
    // Every new connection clears the all-at-once choice.
    if (wszystkieWtrJedn_) wszystkieWtrJedn_->UstawZaznaczone(false);
}

void TGuiAutoKalibracja::OnZamykanie() {
    if (!timer_.GetEnabled()) return;
    // No step may run after the abort (one could switch the engine back to gas).
    timer_.SetEnabled(false);
    // Without a v2 model or its abort packet, nothing is sent and nothing is waited for.
    if (!WyslijPrzerwanie()) return;
    // The packet gets time to go out: the loop waits until the model is no longer busy or the send
    // limit passes, processing the application (or only the model) and window messages meanwhile.
    const std::uint32_t koniec = platform::GetTickCount() + kalibracja::kLimitWysylaniaPrzerwania;
    while (model_ && model_->IsBusy() && !platform::TickReached(platform::GetTickCount(), koniec)) {
        if (aplikacja_)
            aplikacja_->Process();
        else
            model_->Process();
        platform::ProcessMessages();
    }
}

bool TGuiAutoKalibracja::CzyOpcjeKalibracji() {
    // Models other than v2 give false here, which hides the calibration options.
    auto* v2 = dynamic_cast<TZorv_v2*>(model_.get());
    return v2 && v2->GetKontrolerMarki() && v2->GetKontrolerMarki()->CzyWariantPelny();
}

bool TGuiAutoKalibracja::CzyNoweDane() {
    // Models other than v2 give false here, so Process never runs an extra step for them.
    auto* v2 = dynamic_cast<TZorv_v2*>(model_.get());
    return v2 && v2->GetKontroler() && v2->GetKontroler()->CzyNoweDane();
}

bool TGuiAutoKalibracja::WyslijPrzerwanie() {
    auto* v2 = dynamic_cast<TZorv_v2*>(model_.get());
    TVZTransmissionCombinedPacket_v2* p = v2 ? v2->Pakiet(PakietV2::Pak_PrzerwanieKalibracji) : nullptr;
    if (!p) return false;
    p->Send();
    return true;
}
