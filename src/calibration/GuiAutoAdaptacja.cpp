#include "calibration/GuiAutoAdaptacja.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/FormatFloat.h"
#include "core/Lang.h"
#include "core/VZPar_template3DMap.h"
#include "core/ZnacznikZmiany.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/Zorv_v7.h"
#include "platform/MessageBox.h"

using namespace adaptacja;

namespace {
constexpr double kTolerancja = 0.0001;
// Every parameter the window reads by number.
constexpr int kParametry[] = {120, 680, 681, 682, 683, 686, 687, 720, 807, 808, 821, 823, 827, 1232, 1300};
constexpr std::size_t kBrak = std::size(kParametry);
constexpr std::size_t Indeks(int numer) {
    for (std::size_t i = 0; i < std::size(kParametry); ++i)
        if (kParametry[i] == numer) return i;
    return kBrak;
}
}  // namespace

const std::array<TWierszLegendy, kLiczbaLegend>& adaptacja::TablicaLegend() {
    using R = ERodzajLegendy;
    static const std::array<TWierszLegendy, kLiczbaLegend> tablica{{
        {"OBDLiczbaBledow", R::DaneOBD, true, kCzerwony, false, 1},
        {"OBD_STFT_B1", R::DaneOBD, false, Rgb(150, 150, 150), false, 3},
        {"OBD_LTFT_B1", R::DaneOBD, false, 0, false, 4},
        {"OBDObroty", R::DaneOBD, false, Rgb(255, 128, 0), false, 9},
        {"STFT_B1", R::TrymSterownika, false, Rgb(232, 232, 0), false, 10},
        {"LTFT_B1", R::TrymSterownika, false, Rgb(198, 198, 0), false, 11},
        {"OBD_STFT_B2", R::DaneOBD, false, Rgb(111, 183, 255), false, 6},
        {"OBD_LTFT_B2", R::DaneOBD, false, Rgb(0, 128, 255), false, 7},
        {"STFT_B2", R::TrymSterownika, false, Rgb(192, 130, 255), false, 12},
        {"LTFT_B2", R::TrymSterownika, false, Rgb(108, 0, 217), false, 13},
        {"OBDPetlaZamknieta", R::DaneOBD, true, Rgb(254, 223, 10), false, 2},
        {"QIV2_STFT", R::QIV2, false, Rgb(192, 130, 255), true, 0},
        {"QIV2_Odchylka", R::QIV2, false, Rgb(108, 0, 217), true, 1},
    }};
    return tablica;
}

TGuiAutoAdaptacja::TGuiAutoAdaptacja(TNotifyEventList* onConnected)
    : onConnected_(onConnected), kolorLegendyPetli_(TablicaLegend()[kLegendaPetli].kolor) {
    if (onConnected_) {
        onConnected_->Add(this, &TGuiAutoAdaptacja::KasujFlagiPoPolaczeniu);
        onConnected_->Add(this, &TGuiAutoAdaptacja::KasujFlagiAsystenta);
    }
}

TGuiAutoAdaptacja::~TGuiAutoAdaptacja() {
    OdlaczZdarzenia();
    if (onConnected_) {
        onConnected_->Remove(TNotifyPlainEvent(this, &TGuiAutoAdaptacja::KasujFlagiPoPolaczeniu));
        onConnected_->Remove(TNotifyPlainEvent(this, &TGuiAutoAdaptacja::KasujFlagiAsystenta));
    }
}

void TGuiAutoAdaptacja::OdlaczZdarzenia() {
    if (v2_ && v2_->GetKontroler()) v2_->GetKontroler()->OnNoweDane.Remove(this, &TGuiAutoAdaptacja::MigajNowaRamka);
    if (v7_ && v7_->GetKontrolerV7())
        v7_->GetKontrolerV7()->OnWlaczenieAdaptacji3D.Remove(this, &TGuiAutoAdaptacja::OnWlaczenieAdaptacji);
    if (auto* sonda = P(120)) sonda->OnChanged.Remove(this, &TGuiAutoAdaptacja::OnZmianaRodzajuSondy);
}

TAVirtualZorvScalarParam* TGuiAutoAdaptacja::P(int numer) const {
    static_assert(std::size(kParametry) == kLiczbaParametrow);
    const std::size_t i = Indeks(numer);
    return i == kBrak ? nullptr : parametry_[i];
}

bool TGuiAutoAdaptacja::Flaga(int numer, double wartosc) const {
    auto* p = P(numer);
    return p && std::fabs(p->GetValue() - wartosc) < kTolerancja;
}

bool TGuiAutoAdaptacja::Dokladnie(int numer, double wartosc) const {
    auto* p = P(numer);
    return p && p->GetValue() == wartosc;
}

bool TGuiAutoAdaptacja::Zmieniony(int numer) const {
    // One refresh sees one set of changed flags, however often a step asks.
    if (wOdswiezaniu_) {
        const std::size_t i = Indeks(numer);
        return i != kBrak && zmienione_[i];
    }
    auto* p = P(numer);
    return p && p->IsChanged();
}

void TGuiAutoAdaptacja::Zapisz(int numer, double wartosc) {
    if (auto* p = P(numer)) p->SetValue(wartosc);
}

bool TGuiAutoAdaptacja::CzyPolaczony() const { return model_ && model_->IsConnected(); }

bool TGuiAutoAdaptacja::CzyDialog() const { return GetDialogBox()->IsShowing(); }

void TGuiAutoAdaptacja::Powiadom() {
    if (okno_) okno_->PokazStan(stan_);
}

void TGuiAutoAdaptacja::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // The objects bound now may have been marked all along.
    podniesieniaOdswiezenia_.reset();
    if (okno_) stan_.widoczne = okno_->CzyWidoczne();
    if (!zdarzenia_) {
        zdarzenia_ = true;
        stan_.wysokoscGrupyAdaptacji = kWysokoscOBD;
        stan_.strzalkaWGore = false;
    }
    if (!nagranieAdaptacji_) {
        OdlaczZdarzenia();
        model_ = std::move(model);
        parametry_.fill(nullptr);
        v2_ = dynamic_cast<TZorv_v2*>(model_.get());
        v7_ = dynamic_cast<TZorv_v7*>(model_.get());
        if (model_) {
            for (std::size_t i = 0; i < kBrak; ++i) {
                TAVirtualZorvScalarParam* p = nullptr;
                if (model_->GetScalarParam(kParametry[i], &p) && p) parametry_[i] = p;
            }
        }
        if (Jest(681)) {
            miganie_ = Flaga(681, 1);
            stan_.kolorRamki = miganie_ ? kCzerwony : kNeutralny;
        }
        if (v2_ && v2_->GetKontroler()) v2_->GetKontroler()->OnNoweDane.Add(this, &TGuiAutoAdaptacja::MigajNowaRamka);
        if (Jest(720) && Jest(1232)) stan_.widoczne = false;
        AktualizujDostepnoscOBD();
    }

    const bool dostepny730 = model_ && model_->IsParamAvailable(730);
    const bool dostepny731 = model_ && model_->IsParamAvailable(731);
    stan_.progOBDWidoczny = dostepny730 || dostepny731;
    stan_.progOBDParametr = 0;
    if (dostepny730) {
        stan_.progOBDAktywny = true;
        stan_.progOBDParametr = 730;
    }
    // The controller that offers 731 keeps the threshold to itself: shown, not editable.
    if (dostepny731) {
        stan_.progOBDAktywny = false;
        stan_.progOBDParametr = 731;
    }
    for (std::size_t i = 0; i < kWierszeDostepne.size(); ++i)
        stan_.wiersze[i] = model_ && model_->IsParamAvailable(kWierszeDostepne[i]);

    aktualizacja_ = true;
    stan_.grupaAdaptacji = false;
    if (Jest(720)) {
        stan_.radioOBDAktywny = true;
        stan_.daneOBD = stan_.panelStatusu = stan_.grupaAdaptacji = true;
    } else {
        if (stan_.radioOBD) {
            stan_.radioOBD = false;
            stan_.radioQIV2 = true;
        }
        stan_.radioOBDAktywny = false;
        stan_.daneOBD = stan_.panelStatusu = false;
    }
    if (Jest(1232)) {
        stan_.radioQIV2Aktywny = true;
        stan_.grupaAdaptacji = true;
    } else {
        if (stan_.radioQIV2) {
            stan_.radioQIV2 = false;
            stan_.radioOBD = true;
        }
        stan_.radioQIV2Aktywny = false;
    }
    aktualizacja_ = false;

    mapaBenzyny_ = nullptr;
    if (model_) {
        TAVirtualZorvParamHandler* h = nullptr;
        if (model_->GetParamHandler(1220, &h)) mapaBenzyny_ = dynamic_cast<TVZPar_template3DMap*>(h);
    }
    AktualizujTryb();
    AktualizujStanQIV2();
    if (!Jest(1232) && !Jest(720)) stan_.widoczne = false;
    if (auto* sonda = P(120)) sonda->OnChanged.Add(this, &TGuiAutoAdaptacja::OnZmianaRodzajuSondy);
    if (v7_ && v7_->GetKontrolerV7())
        v7_->GetKontrolerV7()->OnWlaczenieAdaptacji3D.Add(this, &TGuiAutoAdaptacja::OnWlaczenieAdaptacji);
    Powiadom();
}

void TGuiAutoAdaptacja::AktualizujTryb() {
    const ETryb stary = tryb_;
    if (Jest(720) && Jest(1232)) {
        if (Flaga(1232, 1))
            tryb_ = ETryb::QIV2;
        else if (Flaga(720, 1) || Flaga(680, 1))
            tryb_ = ETryb::OBD;
        else if (stan_.radioQIV2 && stan_.radioQIV2Aktywny)
            tryb_ = ETryb::QIV2;
        else if (stan_.radioOBD && stan_.radioOBDAktywny)
            tryb_ = ETryb::OBD;
    } else if (Jest(720)) {
        tryb_ = ETryb::OBD;
    } else if (Jest(1232)) {
        tryb_ = ETryb::QIV2;
    }
    aktualizacja_ = true;
    stan_.adaptacjaWlaczona = Flaga(720, 1) || Flaga(1232, 1);
    if (tryb_ != stary) {
        stan_.panelOBD = false;
        stan_.radioOBDAktywny = Jest(720);
        stan_.radioQIV2Aktywny = Jest(1232);
        const bool obd = tryb_ == ETryb::OBD;
        stan_.radioOBD = obd;
        stan_.radioQIV2 = !obd;
        stan_.panelOBD = obd;
        stan_.panelQIV2 = !obd;
        stan_.wysokoscGrupyAdaptacji = obd ? kWysokoscOBD : kWysokoscQIV2;
        if (obd) stan_.strzalkaWGore = false;
    }
    aktualizacja_ = false;
    Powiadom();
}

void TGuiAutoAdaptacja::Process() {
    // A mark is raised only through the program-wide count: with no raise since the last
    // refresh, the marks it found clear would answer "not changed" again and are not asked.
    const std::uint64_t podniesienia = TZnacznikZmiany::Podniesienia();
    const bool bezPodniesien = podniesieniaOdswiezenia_ && *podniesieniaOdswiezenia_ == podniesienia;
    // With every mark clear still, no step keyed on one does anything. Every other change of
    // the state is handed over where it is made, and the window's visibility moves only with
    // its show and hide, after which it wants the state again: unless the window shows itself
    // now, the state it has is the state it would be handed.
    if (bezPodniesien && !znalezionoZmiane_ && (pokazane_ || !Flaga(680, 1)) && !(okno_ && okno_->CzyCzekaNaStan())) {
        if (!infoOPetliDane_ && !CzyPolaczony()) infoOPetliDane_ = true;
        PokazPowiadomienia(false, false);
        return;
    }
    if (okno_) stan_.widoczne = okno_->CzyWidoczne();
    podniesieniaOdswiezenia_ = podniesienia;
    for (std::size_t i = 0; i < kBrak; ++i)
        zmienione_[i] = parametry_[i] && (!bezPodniesien || zmienione_[i]) && parametry_[i]->IsChanged();
    wOdswiezaniu_ = true;

    if ((Jest(680) && Zmieniony(680)) || (Jest(1232) && Zmieniony(1232))) AktualizujDostepnoscOBD();
    if (Jest(681) && Zmieniony(681)) {
        miganie_ = Flaga(681, 1);
        stan_.kolorRamki = miganie_ ? kCzerwony : kNeutralny;
    }
    if (Jest(686) && (Zmieniony(686) || Zmieniony(680))) AktualizujPetleOBD();
    if (Jest(680) && Zmieniony(680)) {
        if (Flaga(680, 1)) {
            if (odtwarzanie_) stan_.kolorRamki = kCzerwony;
        } else {
            stan_.kolorRamki = kNeutralny;
            stan_.status = _LANG("1925_2");
        }
    }
    if (!pokazane_ && Flaga(680, 1)) {
        stan_.widoczne = true;
        pokazane_ = true;
    }
    if (Jest(680) && Zmieniony(680) && Flaga(680, 1)) {
        stan_.kolorRamki = odtwarzanie_ ? kCzerwony : kNeutralny;
        stan_.status = _LANG("1925_1");
    }
    if (Jest(683) && (Zmieniony(683) || Zmieniony(1300))) {
        if (Flaga(683, 1) && Flaga(1300, 1)) {
            stan_.kolorRamki = kZolty;
            stan_.status = _LANG("1925_3");
        }
        if (Flaga(1300, 0)) {
            stan_.kolorRamki = kNeutralny;
            stan_.status = _LANG("1925_2");
        }
    }
    if (Jest(682) && Zmieniony(682) && Flaga(682, 1)) {
        stan_.kolorRamki = kNeutralny;
        stan_.status = _LANG("1925_2");
    }
    bool pokazOstrzezeniePetli = false;
    if (infoOPetliDane_) {
        // Given for this connection already: nothing below would change.
    } else if (!CzyPolaczony()) {
        infoOPetliDane_ = true;
    } else if (Jest(687) && Zmieniony(687) && Flaga(687, 1) && !CzyDialog()) {
        infoOPetliDane_ = true;
        AktualizujDostepnoscOBD();
        pokazOstrzezeniePetli = true;
    }
    if ((Jest(1232) && Zmieniony(1232)) || (Jest(720) && Zmieniony(720)) || (Jest(680) && Zmieniony(680)))
        AktualizujTryb();
    // The map is asked where it always was; a mark raised since the start of the refresh has it
    // asked all the same.
    const bool mapaZnanaCzysta = bezPodniesien && !mapaZmieniona_ && TZnacznikZmiany::Podniesienia() == podniesienia;
    mapaZmieniona_ = mapaBenzyny_ && !mapaZnanaCzysta && mapaBenzyny_->IsChanged();
    if (mapaZmieniona_) {
        const bool a = mapaBenzyny_->GetStatusFlagA();
        const bool b = mapaBenzyny_->GetStatusFlagB();
        stan_.kolorStanuMapy = a && b ? kZielony : a ? kZolty : kTloPrzycisku;
    }
    if (Jest(807) && Jest(808) && (Zmieniony(807) || Zmieniony(808))) {
        if (Flaga(808, 1)) {
            char tekst[32];
            char* koniec =
                std::to_chars(tekst, tekst + sizeof tekst, P(807)->GetValue(), std::chars_format::fixed, 1).ptr;
            stan_.odchylka = WithDecimalSeparator(std::string(tekst, koniec));
        } else {
            stan_.odchylka = "--";
        }
    }
    if ((Jest(821) && Zmieniony(821)) || (Jest(827) && Zmieniony(827))) AktualizujStanQIV2();
    if (!sondaSprawdzona_ && Jest(120) && Jest(1232) && Zmieniony(120) && Zmieniony(1232) && Dokladnie(120, 4) &&
        Dokladnie(1232, 1)) {
        sondaSprawdzona_ = true;
        powiadomienieSondy_ = true;
    }
    const bool sprawdzProg = Jest(120) && Jest(1232) && Jest(823) && (Zmieniony(120) || Zmieniony(823));
    wOdswiezaniu_ = false;
    znalezionoZmiane_ = mapaZmieniona_;
    for (bool z : zmienione_) znalezionoZmiane_ = znalezionoZmiane_ || z;
    Powiadom();
    PokazPowiadomienia(pokazOstrzezeniePetli, sprawdzProg);
}

void TGuiAutoAdaptacja::PokazPowiadomienia(bool ostrzezeniePetli, bool sprawdzProg) {
    // The notices come last, one at a time: each waits while another box is open.
    if (ostrzezeniePetli) GetDialogBox()->Show(TDialogBox::mkWarning, _LANG("1931"), platform::MB_OK);
    if (ostrzezenieProgu_ && !CzyDialog()) {
        ostrzezenieProgu_ = false;
        const bool progWidoczny = model_ && model_->IsParamAvailable(823);
        GetDialogBox()->Show(TDialogBox::mkWarning, _LANG(progWidoczny ? "1826" : "1826_1"), platform::MB_OK);
    }
    if (powiadomienieSondy_ && !CzyDialog()) {
        powiadomienieSondy_ = false;
        if (CzyPolaczony()) GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("1828"), platform::MB_OK);
    }
    if (sprawdzProg && !CzyDialog() && CzyPolaczony()) SprawdzProgMieszanki();
    if (powiadomienieMapy_ && !CzyDialog()) {
        powiadomienieMapy_ = false;
        if (CzyPolaczony() && PokazTekstMapy) PokazTekstMapy(_LANG("1892"));
    }
}

void TGuiAutoAdaptacja::WlaczLegendy(int rodzajMaska, bool wlacz) {
    for (int i = 0; i < kLiczbaLegend; ++i)
        if (rodzajMaska & (1 << static_cast<int>(TablicaLegend()[static_cast<size_t>(i)].rodzaj)))
            stan_.legendy[static_cast<size_t>(i)] = wlacz;
}

void TGuiAutoAdaptacja::AktualizujDostepnoscOBD() {
    constexpr int kObd = (1 << static_cast<int>(ERodzajLegendy::DaneOBD)) |
                         (1 << static_cast<int>(ERodzajLegendy::TrymSterownika));
    if (Jest(680)) {
        const bool aktywne = Flaga(680, 1);
        if (!(CzyPlikOtwarty && CzyPlikOtwarty())) WlaczLegendy(kObd, aktywne);
        if (aktywne)
            WlaczKontrolkiOBD();
        else
            stan_.kontrolkiOBD = false;
    } else {
        WlaczLegendy(kObd, false);
        stan_.kontrolkiOBD = false;
    }
    WlaczLegendy(1 << static_cast<int>(ERodzajLegendy::QIV2), Jest(1232));
    Powiadom();
}

void TGuiAutoAdaptacja::WlaczKontrolkiOBD() {
    stan_.kontrolkiOBD = true;
    stan_.kontrolkiPetli = true;
    if (Flaga(687, 1)) {
        // Without the ECU's loop information the controller's trims and the loop mean nothing.
        for (int i : {4, 5, 8, 9, 10}) stan_.legendy[static_cast<size_t>(i)] = false;
        stan_.kontrolkiPetli = false;
    }
}

void TGuiAutoAdaptacja::AktualizujPetleOBD() {
    if (!Jest(686) || !Jest(680)) return;
    if (Flaga(686, 1) || Flaga(680, 0)) {
        stan_.kolorPetliOBD = kNeutralny;
        stan_.literaPetliOBD = "OL";
        stan_.napisPetliOBD = _LANG("1930_1");
    } else {
        stan_.kolorPetliOBD = kolorLegendyPetli_;
        stan_.literaPetliOBD = "CL";
        stan_.napisPetliOBD = _LANG("1930_2");
    }
}

void TGuiAutoAdaptacja::UstawKolorLegendyPetli(int kolor) {
    kolorLegendyPetli_ = kolor;
    AktualizujPetleOBD();
    Powiadom();
}

void TGuiAutoAdaptacja::AktualizujStanQIV2() {
    stan_.petlaQIV2Widoczna = Jest(821);
    if (Jest(821)) {
        const bool otwarta = Dokladnie(821, 1);
        stan_.literaPetliQIV2 = otwarta ? "M2" : "M1";
        stan_.kolorPetliQIV2 = otwarta ? kNeutralny : Rgb(254, 223, 10);
    }
    stan_.rozgrzewanie = Dokladnie(827, 1);
}

void TGuiAutoAdaptacja::MigajNowaRamka() {
    if (!miganie_) return;
    stan_.kolorRamki = stan_.kolorRamki == kCzerwony ? kNeutralny : kCzerwony;
    Powiadom();
}

void TGuiAutoAdaptacja::SprawdzProgMieszanki() {
    if (Dokladnie(120, 4) || !Jest(823)) {
        stan_.progMieszankiAktywny = false;
        Powiadom();
        return;
    }
    stan_.progMieszankiAktywny = true;
    Powiadom();
    if (!(Dokladnie(823, 0) && Dokladnie(1232, 1))) return;
    if (!CzyPolaczony()) {
        progSprawdzony_ = true;
    } else if (!progSprawdzony_ && !CzyDialog()) {
        progSprawdzony_ = true;
        ostrzezenieProgu_ = true;
    }
}

void TGuiAutoAdaptacja::OnZmianaRodzajuSondy() {
    progSprawdzony_ = false;
    SprawdzProgMieszanki();
}

void TGuiAutoAdaptacja::OnWlaczenieAdaptacji() {
    if (!Jest(120) || !Jest(1232)) return;
    if (Dokladnie(120, 4) && Dokladnie(1232, 1)) {
        sondaSprawdzona_ = true;
        powiadomienieSondy_ = true;
    }
    powiadomienieMapy_ = true;
    SprawdzProgMieszanki();
}

void TGuiAutoAdaptacja::OnKlikniecieWlaczona(bool zaznaczone) {
    if (aktualizacja_) return;
    aktualizacja_ = true;
    if (!odtwarzanie_) {
        TAVirtualZorvScalarParam* skalibrowany = nullptr;
        if (model_ && model_->GetScalarParam(174, &skalibrowany) && skalibrowany &&
            std::fabs(skalibrowany->GetValue()) < kTolerancja) {
            stan_.adaptacjaWlaczona = false;
            Powiadom();
            GetDialogBox()->Show(TDialogBox::mkWarning, _LANG("1920_1"), platform::MB_OK);
            aktualizacja_ = false;
            return;
        }
    }
    stan_.adaptacjaWlaczona = zaznaczone;
    if (zaznaczone) {
        Zapisz(720, stan_.radioQIV2 ? 0 : 1);
        Zapisz(1232, stan_.radioQIV2 ? 1 : 0);
    } else {
        Zapisz(720, 0);
        Zapisz(1232, 0);
    }
    aktualizacja_ = false;
    AktualizujTryb();
    progSprawdzony_ = false;
}

void TGuiAutoAdaptacja::OnKlikniecieTrybu(bool radioOBD) {
    if (aktualizacja_) return;
    stan_.radioOBD = radioOBD;
    stan_.radioQIV2 = !radioOBD;
    if (Flaga(720, 1) || Flaga(1232, 1)) {
        if (radioOBD && Jest(720)) {
            Zapisz(720, 1);
            Zapisz(1232, 0);
        } else if (!radioOBD && Jest(1232)) {
            Zapisz(720, 0);
            Zapisz(1232, 1);
        }
    }
    AktualizujTryb();
}

void TGuiAutoAdaptacja::OnKlikniecieZaawansowane() {
    const bool rozwiniete = stan_.wysokoscGrupyAdaptacji > kWysokoscOBD;
    stan_.wysokoscGrupyAdaptacji = rozwiniete ? kWysokoscOBD : kWysokoscOBDRozwinieta;
    stan_.strzalkaWGore = !rozwiniete;
    Powiadom();
}

void TGuiAutoAdaptacja::OnZmianaAsystenta(double nowaWartosc) {
    if (!Flaga(1232, 1)) return;
    if (nowaWartosc == 1) {
        if (stanMapyDany_) return;
        stanMapyDany_ = true;
        if (PokazStanMapy) PokazStanMapy();
    } else {
        if (asystentWylaczonyDany_) return;
        asystentWylaczonyDany_ = true;
        GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("1824_1"), platform::MB_OK);
    }
}

void TGuiAutoAdaptacja::PoOtwarciuPliku() {
    if (okno_) stan_.widoczne = okno_->CzyWidoczne();
    odtwarzanie_ = true;
    tryb_ = ETryb::Nieokreslony;
    WlaczLegendy((1 << static_cast<int>(ERodzajLegendy::DaneOBD)) | (1 << static_cast<int>(ERodzajLegendy::TrymSterownika)),
                 false);
    stan_.kontrolkiOBD = false;
    stan_.widoczne = false;
    Powiadom();
}

void TGuiAutoAdaptacja::PoDanychAdaptacji() {
    WlaczLegendy((1 << static_cast<int>(ERodzajLegendy::DaneOBD)) | (1 << static_cast<int>(ERodzajLegendy::TrymSterownika)),
                 true);
    pokazane_ = true;
    pamietanaWidocznosc_ = okno_ ? okno_->CzyWidoczne() : stan_.widoczne;
    stan_.widoczne = true;
    nagranieAdaptacji_ = true;
    Powiadom();
}

void TGuiAutoAdaptacja::PoZamknieciuPliku() {
    odtwarzanie_ = false;
    tryb_ = ETryb::Nieokreslony;
    nagranieAdaptacji_ = false;
    pokazane_ = false;
    if (!pamietanaWidocznosc_) stan_.widoczne = false;
    AktualizujDostepnoscOBD();
}

void TGuiAutoAdaptacja::KasujFlagiPoPolaczeniu() {
    pokazane_ = false;
    infoOPetliDane_ = false;
    progSprawdzony_ = false;
    sondaSprawdzona_ = false;
}

void TGuiAutoAdaptacja::KasujFlagiAsystenta() {
    stanMapyDany_ = false;
    asystentWylaczonyDany_ = false;
}
