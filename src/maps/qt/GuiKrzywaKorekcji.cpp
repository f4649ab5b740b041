#include "maps/qt/GuiKrzywaKorekcji.h"

#include <QString>
#include <algorithm>

#include "core/Lang.h"
#include "maps/MapsTimeouts.h"

TGuiKrzywaKorekcji::TGuiKrzywaKorekcji(const TOpis& opis, const TWidoki& widoki)
    : opis_(opis), KrzywaKorekcji(std::make_unique<TLibLinia>()), widoki_(widoki) {
    TimerZapisuKorekcji.SetInterval(maps::kZapisPoEdycjiMs);
    TimerZapisuKorekcji.SetEnabled(false);
    TimerZapisuKorekcji.OnTimer = [this](platform::TObject* s) { OnTimerZapisuKorekcji(s); };
    TimerZapisuPunktowKorekcji.SetInterval(maps::kZapisPoEdycjiMs);
    TimerZapisuPunktowKorekcji.SetEnabled(false);
    TimerZapisuPunktowKorekcji.OnTimer = [this](platform::TObject* s) { OnTimerZapisuPunktow(s); };

    KrzywaKorekcji->OnValuesChanged.Add(this, &TGuiKrzywaKorekcji::RysujKrzywa);
    KrzywaKorekcji->OnValuesChanged.Add(this, &TGuiKrzywaKorekcji::RestartZapisuKorekcji);
    KrzywaKorekcji->OnValuesChanged.Add(this, &TGuiKrzywaKorekcji::RysujPunkty);
    KrzywaKorekcji->OnPointPlaced.Add(this, &TGuiKrzywaKorekcji::RestartZapisuPunktow);
    for (int i = 0; i < LiczbaPunktow(); ++i) {
        auto punkt = std::make_unique<TLibPunktNaLinii>();
        punkt->SetDefaultPosition(opis_.domyslneX, opis_.domyslneY);
        punkt->OnChanged.Add(this, &TGuiKrzywaKorekcji::RysujPunkty);
        for (TNotifyEventList* e : {&punkt->OnMovedLeft, &punkt->OnMovedRight, &punkt->OnPlaced, &punkt->OnDeactivated})
            e->Add(this, &TGuiKrzywaKorekcji::RestartZapisuPunktow);
        KrzywaKorekcji->AddPoint(punkt.get());
        PunktyKorekcji.push_back(std::move(punkt));
    }
}

TGuiKrzywaKorekcji::~TGuiKrzywaKorekcji() {
    // The widgets outlive this object (closing the window moves the focus): they must not
    // call back into it.
    if (widoki_.KlawiaturaWykresuMapa) {
        widoki_.KlawiaturaWykresuMapa->OnKeyDown = nullptr;
        widoki_.KlawiaturaWykresuMapa->OnExit = nullptr;
    }
    if (widoki_.Chart1) {
        widoki_.Chart1->OnClickBackground = nullptr;
        widoki_.Chart1->OnClickSeries = nullptr;
    }
    // The program closing within a second of an edit must not lose it.
    ZapiszZalegle();
    PunktyKorekcji.clear();
}

void TGuiKrzywaKorekcji::ZapiszZalegle() {
    if (TimerZapisuKorekcji.GetEnabled()) OnTimerZapisuKorekcji(nullptr);
    if (TimerZapisuPunktowKorekcji.GetEnabled()) OnTimerZapisuPunktow(nullptr);
}

double TGuiKrzywaKorekcji::DoUzytkownika(double wartosc) {
    return ParCzujnik ? JednostkiCzujnika.convertToGuiUserValue(wartosc) : wartosc;
}

double TGuiKrzywaKorekcji::ZUzytkownika(double user) {
    return ParCzujnik ? JednostkiCzujnika.convertFromGuiUserValue(user) : user;
}

void TGuiKrzywaKorekcji::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // Edits still pending belong to the model they were made on.
    ZapiszZalegle();
    if (widoki_.KlawiaturaWykresuMapa) {
        widoki_.KlawiaturaWykresuMapa->OnKeyDown = [this](int key, Qt::KeyboardModifiers m) {
            OnKlawisz(key, m.testFlag(Qt::ControlModifier), m.testFlag(Qt::ShiftModifier));
        };
        widoki_.KlawiaturaWykresuMapa->OnExit = [this] { OnWyjscieKlawiatury(); };
    }
    chart::TChart* wykres = widoki_.Chart1;
    if (wykres) {
        wykres->OnClickBackground = [this](chart::TMouseButton b, int x, int y) { OnKliknieciePola(b, x, y); };
        // Only a control point takes a click: on the curve or the marker it is a click on the
        // background, which takes the focus, clears the selection or places a point.
        wykres->OnClickSeries = [this](chart::TChartSeries& s, int i, chart::TMouseButton b, int x, int y) {
            if (&s != widoki_.WykresPunktyMnoznika) return false;
            OnKliknieciePunktu(s, i, b, x, y);
            return true;
        };
    }
    if (widoki_.WykresWskaznik) {
        widoki_.WykresWskaznik->Clear();
        widoki_.WykresWskaznik->AddXYZ(0, 0, 0);
    }
    if (widoki_.WykresWskaznikY) {
        widoki_.WykresWskaznikY->Clear();
        widoki_.WykresWskaznikY->AddXYZ(0, 0, 0);
        widoki_.WykresWskaznikY->AddXYZ(0, 0, 0);
    }
    VirtualZorv = std::move(model);
    if (wykres) {
        wykres->LeftAxis().title = _LANG(opis_.tytulOsiLewej);
        wykres->BottomAxis().title = _LANG(opis_.tytulOsiDolnej);
        wykres->RightAxis().title = "";
    }
    ParCzujnik = ParKorekcja = ParPunktyKorekcji = nullptr;
    pytania_.Zapomnij();
    if (!VirtualZorv) return;
    VirtualZorv->GetScalarParam(opis_.parCzujnik, &ParCzujnik);
    if (ParCzujnik) JednostkiCzujnika = ParCzujnik->GetUnits();

    KrzywaKorekcji->SetResolutionX(opis_.liczbaWartosci, DoUzytkownika(opis_.od), DoUzytkownika(opis_.do_));
    KrzywaKorekcji->SetResolutionY(100, -50, 50);
    if (wykres) wykres->BottomAxis().SetMinMax(DoUzytkownika(opis_.od), DoUzytkownika(opis_.do_));

    VirtualZorv->GetScalarParam(opis_.parKorekcja, &ParKorekcja);
    VirtualZorv->GetScalarParam(opis_.parPunkty, &ParPunktyKorekcji);
    Punkt(0)->PlaceAtX(DoUzytkownika(opis_.od));
    Punkt(1)->PlaceAtX(DoUzytkownika(opis_.do_));
    // Laying out the ends is no edit: a write now would put empty break points over the
    // controller's before they are read.
    TimerZapisuPunktowKorekcji.SetEnabled(false);
    TimerZapisuKorekcji.SetEnabled(false);
    RysujPunkty();
}

void TGuiKrzywaKorekcji::Process() {
    // After a tick that found none of the three marks set, and with no mark raised anywhere
    // since, each is still clear.
    pytania_.Poczatek();
    if (wlaczoneTimery_ > 0) {
        TimerZapisuPunktowKorekcji.Check();
        TimerZapisuKorekcji.Check();
    }
    if (pytania_.Spokojnie()) {
        pytania_.Koniec();
        return;
    }
    if (pytania_.Zmieniony(ParKorekcja) && ParKorekcja->GetValueCount() >= opis_.liczbaWartosci) {
        std::vector<double> wartosci(opis_.liczbaWartosci);
        for (unsigned i = 0; i < wartosci.size(); ++i) wartosci[i] = ParKorekcja->GetValueAt(i);
        KrzywaKorekcji->SetValues(wartosci);
        TimerZapisuKorekcji.SetEnabled(false);
    }
    if (pytania_.Zmieniony(ParPunktyKorekcji) && ParPunktyKorekcji->GetValueCount() >= opis_.liczbaPunktowZaczepienia) {
        for (int k = 0; k < opis_.liczbaPunktowZaczepienia; ++k) {
            const double v = ParPunktyKorekcji->GetValueAt(static_cast<unsigned>(k));
            if (v > opis_.nieUzywany)
                Punkt(k + 2)->PlaceAtX(DoUzytkownika(v));
            else
                Punkt(k + 2)->Deactivate();
        }
        TimerZapisuPunktowKorekcji.SetEnabled(false);
    }
    if (pytania_.Zmieniony(ParCzujnik)) RysujWskaznik();
    pytania_.Koniec();
}

void TGuiKrzywaKorekcji::RestartZapisuKorekcji() {
    TimerZapisuKorekcji.SetEnabled(false);
    TimerZapisuKorekcji.SetEnabled(true);
}

void TGuiKrzywaKorekcji::RestartZapisuPunktow() {
    TimerZapisuPunktowKorekcji.SetEnabled(false);
    TimerZapisuPunktowKorekcji.SetEnabled(true);
}

void TGuiKrzywaKorekcji::OnTimerZapisuKorekcji(platform::TObject*) {
    TimerZapisuKorekcji.SetEnabled(false);
    if (!ParKorekcja) return;
    for (int i = 0; i < opis_.liczbaWartosci; ++i)
        ParKorekcja->SetValueAt(static_cast<unsigned>(i), KrzywaKorekcji->GetValue(i));
}

void TGuiKrzywaKorekcji::OnTimerZapisuPunktow(platform::TObject*) {
    TimerZapisuPunktowKorekcji.SetEnabled(false);
    if (!ParPunktyKorekcji) return;
    for (int k = 0; k < opis_.liczbaPunktowZaczepienia; ++k) {
        const TLibPunktNaLinii* p = Punkt(k + 2);
        // The controller keeps its own unit whatever unit the user reads. An unused point is
        // written as the raw marker in every unit system: converted, its rest place could read
        // back as a point in use.
        ParPunktyKorekcji->SetValueAt(static_cast<unsigned>(k), p->IsActive() ? ZUzytkownika(p->GetX()) : opis_.nieUzywany);
    }
}

void TGuiKrzywaKorekcji::RysujKrzywa() {
    chart::TPoint3DSeries* s = widoki_.WykresMnoznik;
    if (!s) return;
    if (s->Count() != opis_.liczbaWartosci) {
        s->Clear();
        for (int i = 0; i < opis_.liczbaWartosci; ++i) s->AddXYZ(0, 0, 0);
    }
    for (int i = 0; i < opis_.liczbaWartosci; ++i)
        s->SetXYZ(i, KrzywaKorekcji->IndexToX(static_cast<unsigned>(i)), KrzywaKorekcji->GetValue(i), 0);
}

void TGuiKrzywaKorekcji::RysujPunkty() {
    if (chart::TPoint3DSeries* s = widoki_.WykresPunktyMnoznika) {
        if (s->Count() != LiczbaPunktow()) {
            s->Clear();
            for (int i = 0; i < LiczbaPunktow(); ++i) s->AddXYZ(0, 0, 0);
        }
        for (int i = 0; i < LiczbaPunktow(); ++i) {
            const TLibPunktNaLinii* p = Punkt(i);
            if (p->IsActive())
                s->SetXYZ(i, p->GetX(), p->GetY(), 0);
            else
                s->SetXYZ(i, opis_.spoczynekX, opis_.spoczynekY, 0);
        }
    }
    if (chart::TPoint3DSeries* s = widoki_.WykresPunktMnoznikaAktywny) {
        s->Clear();
        if (AktywnyPunktKorekcji) {
            s->AddXYZ(AktywnyPunktKorekcji->GetX(), AktywnyPunktKorekcji->GetY(), 0);
            if (widoki_.LebelPozycjaWskX)
                widoki_.LebelPozycjaWskX->setText(QString::fromStdString(opis_.odczytX(AktywnyPunktKorekcji->GetX())));
            if (widoki_.LebelPozycjaWskY)
                widoki_.LebelPozycjaWskY->setText(QString::fromStdString(opis_.odczytY(AktywnyPunktKorekcji->GetY())));
        } else {
            s->AddXYZ(opis_.spoczynekX, opis_.spoczynekY, 0);
        }
    }
    RysujWskaznik();
}

void TGuiKrzywaKorekcji::RysujWskaznik() {
    if (!ParCzujnik || !widoki_.Chart1 || KrzywaKorekcji->GetCount() < 2) return;
    const double t = DoUzytkownika(ParCzujnik->GetValue());
    const chart::TChartAxis& dol = widoki_.Chart1->BottomAxis();
    const chart::TChartAxis& lewa = widoki_.Chart1->LeftAxis();
    const double x = std::clamp(t, dol.Minimum(), dol.Maximum());
    if (widoki_.WykresWskaznik && widoki_.WykresWskaznik->Count() > 0)
        widoki_.WykresWskaznik->SetXYZ(0, x, KrzywaKorekcji->GetValueAtX(t), 0);
    if (widoki_.WykresWskaznikY && widoki_.WykresWskaznikY->Count() > 1) {
        widoki_.WykresWskaznikY->SetXYZ(0, x, lewa.Minimum(), 0);
        widoki_.WykresWskaznikY->SetXYZ(1, x, lewa.Maximum(), 0);
    }
}

void TGuiKrzywaKorekcji::Zaznacz(TLibPunktNaLinii* punkt) {
    AktywnyPunktKorekcji = punkt;
    RysujPunkty();
}

void TGuiKrzywaKorekcji::OnKlawisz(int key, bool ctrl, bool shift) {
    const unsigned k = shift ? 3 : 1;
    TLibPunktNaLinii* p = AktywnyPunktKorekcji;
    TLibLinia& linia = *KrzywaKorekcji;
    switch (key) {
    case Qt::Key_Left:
        if (ctrl)
            Zaznacz(p ? linia.GetLeftPoint(p->GetX()) : linia.GetPointAtX(linia.GetXMax()));
        else if (p)
            p->MoveLeft(k);
        break;
    case Qt::Key_Right:
        if (ctrl)
            Zaznacz(p ? linia.GetRightPoint(p->GetX()) : linia.GetPointAtX(linia.GetXMin()));
        else if (p)
            p->MoveRight(k);
        break;
    case Qt::Key_Up:
        if (ctrl) break;
        if (p)
            p->MoveUp(k);
        else
            linia.ShiftUp(k);
        break;
    case Qt::Key_Down:
        if (ctrl) break;
        if (p)
            p->MoveDown(k);
        else
            linia.ShiftDown(k);
        break;
    case Qt::Key_Insert:
        if (!ctrl && p) Zaznacz(linia.PlaceFreePointAtX(p->GetX() + opis_.krokiWstawienia * linia.GetDX()));
        break;
    case Qt::Key_Delete:
        if (!ctrl && p) {
            TLibPunktNaLinii* prawy = linia.GetRightPoint(p->GetX());
            p->Deactivate();
            Zaznacz(prawy);
        }
        break;
    default: break;
    }
}

void TGuiKrzywaKorekcji::OnWyjscieKlawiatury() { Zaznacz(nullptr); }

void TGuiKrzywaKorekcji::OnPrawyKlik(int x) {
    const chart::TChart* wykres = widoki_.Chart1;
    if (!wykres) return;
    Zaznacz(KrzywaKorekcji->PlaceFreePointAtX(wykres->BottomAxis().CalcPosPoint(x)));
}

void TGuiKrzywaKorekcji::OnKliknieciePola(chart::TMouseButton button, int x, int) {
    if (widoki_.KlawiaturaWykresuMapa) widoki_.KlawiaturaWykresuMapa->WezFokus();
    if (button == chart::TMouseButton::Left)
        Zaznacz(nullptr);
    else if (button == chart::TMouseButton::Right)
        OnPrawyKlik(x);
}

void TGuiKrzywaKorekcji::OnKliknieciePunktu(chart::TChartSeries& series, int index, chart::TMouseButton button,
                                                   int x, int) {
    if (&series == widoki_.WykresPunktyMnoznika) {
        if (widoki_.KlawiaturaWykresuMapa) widoki_.KlawiaturaWykresuMapa->WezFokus();
        Zaznacz(KrzywaKorekcji->GetPointAtX(series.XValue(index)));
    }
    if (button == chart::TMouseButton::Right) OnPrawyKlik(x);
}
