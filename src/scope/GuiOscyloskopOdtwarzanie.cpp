// The hub's playback of recordings and the navigation of the chart's view.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/ExceptionReport.h"
#include "platform/Stream.h"
#include "recognition/InicjalizatorWersji.h"
#include "scope/CzytnikPlikuOscyloskopu.h"
#include "scope/CzytnikPlikuRejestratora.h"
#include "scope/GuiOscyloskop.h"
#include "scope/StrukturaPlikuRejestratora.h"
#include "scope/UkladPlikuOscyloskopu.h"

namespace {

// The flag channel that qualifies a recorded channel, or 0 (flags exist in one family only,
// and a parameter's number is unique there).
int FlagaKanalu(int parametr) {
    for (const osc::PoleRekordu& pole : osc::PolaRekordu(osc::Rodzina::ZorvOscV2))
        if (pole.parametr == parametr) return pole.flaga;
    return 0;
}

// From generation 4 on, controller models 6 and 7 record adaptation data.
bool CzyDaneAdaptacjiDostepne(TAVirtualZorv* model) {
    auto* zorv = dynamic_cast<TZorv_v2*>(model);
    if (!zorv || !zorv->GetKontroler() || !zorv->GetKontrolerMarki()) return false;
    if (zorv->GetKontrolerMarki()->PobierzGeneracje() < 4) return false;
    const unsigned kod = zorv->GetKontroler()->PobierzKodModelu();
    return kod == 6 || kod == 7;
}

int Calkowita(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

// ---- Opening and closing

bool TGuiOscyloskop::OtworzPlik(const std::string& nazwa) {
    if (!niezajety_) return false;
    niezajety_ = false;
    struct Wolny {
        TGuiOscyloskop* hub;
        ~Wolny() {
            if (hub->OnZajety) hub->OnZajety(false);
            hub->niezajety_ = true;
        }
    } wolny{this};
    // Nothing there: no message. There but no regular file (a FIFO, a device, a folder): no
    // recording, refused at once and never waited on, the recording shown kept. The readers
    // judge the file again as they open it.
    std::error_code blad;
    if (!std::filesystem::exists(nazwa, blad)) return false;
    if (!std::filesystem::is_regular_file(nazwa, blad)) {
        GetDialogBox()->Show(TDialogBox::mkError, _LANG("1550_2"), platform::MB_OK);
        return false;
    }
    if (OnZajety) OnZajety(true);
    try {
        return OtworzIstniejacy(nazwa);
    } catch (const std::bad_alloc&) {
        // No memory for the recording's view: refused as the reader refuses one without memory
        // for its bytes, and the program goes on without it.
        ZamknijPlik();
        GetDialogBox()->ReplaceInNextShow("%s", platform::NameAndReason(nazwa, platform::SystemReason(ENOMEM)));
        GetDialogBox()->Show(TDialogBox::mkError, _LANG("806"), platform::MB_OK);
        return false;
    }
}

bool TGuiOscyloskop::OtworzIstniejacy(const std::string& nazwa) {
    if (plikOtwarty_) OnZamknieciePliku.Fire(nullptr);
    if (rejestrator_) {
        // The recorder's model was the live model: the application's takes its place again.
        rejestrator_ = nullptr;
        czytnikRejestratora_->ZamknijPlik();
        PodlaczModel(OnModelAplikacji ? OnModelAplikacji() : modelAplikacji_);
    }

    auto czytnikRejestratora =
        std::make_unique<TCzytnikPlikuRejestratora>(OnDaneMarki ? OnDaneMarki() : TCzytnikPlikuRejestratora::DaneMarki{});
    if (czytnikRejestratora->OtworzPlik(nazwa)) {
        TStrukturaPlikuRejestratora_v1_0* s = czytnikRejestratora->PobierzStrukture();
        if (!s) return false;
        // The reader keeps the file open while it plays back.
        if (czytnikRejestratora_) czytnikRejestratora_->ZamknijPlik();
        czytnikRejestratora_ = std::move(czytnikRejestratora);
        plikOtwarty_ = true;
        WczytajStrukture(s);
        if (OnPrzywrocWidokModelu) OnPrzywrocWidokModelu();
        return true;
    }
    TCzytnikPlikuOscyloskopu czytnik;
    if (!czytnik.OtworzPlik(nazwa) || !czytnik.PobierzStrukture()) return false;
    plikOtwarty_ = true;
    WczytajStrukture(czytnik.PobierzStrukture());
    if (OnWczytajMapy) OnWczytajMapy(*czytnik.PobierzStrukture());
    return true;
}

void TGuiOscyloskop::WyczyscSerie() {
    for (TOpiekunWykresu* o : kanaly_) o->Seria()->Wyczysc();
    zaznaczenia_->Wyczysc();
}

void TGuiOscyloskop::WypelnijKanaly(TStrukturaPlikuOscyloskopu& s) {
    // The series read the recording's bytes in place: nothing is copied per value.
    for (TOpiekunWykresu* o : kanaly_) {
        const int p = o->GetParameterNumber();
        if (p <= 0) continue;
        const bool obd = dynamic_cast<TOpiekunWykresuOBD*>(o) != nullptr;
        const int flaga = FlagaKanalu(p);
        const TKanalNagrania* aktywnosc = obd && flaga ? s.KanalBajtow(flaga) : nullptr;
        if (const TKanalNagrania* v = s.Kanal(p))
            o->WczytajKanal(*v, aktywnosc);
        else if (const TKanalNagrania* b = s.KanalBajtow(p))
            o->WczytajKanal(*b, aktywnosc);
    }
}

void TGuiOscyloskop::WczytajStrukture(TStrukturaPlikuOscyloskopu* s) {
    probkowanie_ = false;
    bool daneAdaptacji = false;
    auto* rejestrator = dynamic_cast<TStrukturaPlikuRejestratora_v1_0*>(s);
    if (OnAutoOdswiezanie) OnAutoOdswiezanie(false);
    if (s) {
        ResetujWidok();
        widok_.tytul = s->PobierzTytul();
        widok_.tytulWidoczny = true;
        widok_.oknoWlaczone = true;
        widok_.kursorAktywny = false;
        WyczyscSerie();
        for (TOpiekunWykresu* o : kanaly_) o->OdlaczOdtwarzanie();
        modelOdtwarzania_.reset();
    }
    if (s && !rejestrator) {
        WypelnijKanaly(*s);
        liczbaProbek_ = static_cast<int>(s->LiczbaProbek());
        if (dynamic_cast<TStrukturaPlikuOscyloskopu_ZorvOscV2_v6*>(s))
            daneAdaptacji = s->CzyDaneAdaptacji();
        else if (dynamic_cast<TStrukturaPlikuOscyloskopu_ZorvOscV2_v5*>(s))
            daneAdaptacji = true;
    }
    if (rejestrator) {
        rejestrator_ = rejestrator;
        std::shared_ptr<TAVirtualZorv> model = rejestrator->PobierzModelOdtwarzania();
        daneAdaptacji = CzyDaneAdaptacjiDostepne(model.get());
        PodlaczModel(model);
        liczbaProbek_ = rejestrator->PobierzLiczbeRekordow();
        ZmianaPrzewijania();
    }
    if (s) {
        if (rejestrator) {
            modelOdtwarzania_ = rejestrator->PobierzModelOdtwarzania();
        } else {
            if (!inicjalizator_) inicjalizator_ = std::make_unique<TInicjalizatorWersji>();
            std::shared_ptr<TZorv_v2> offline = inicjalizator_->UtworzModelOffline();
            if (offline && offline->GetKontroler()) offline->GetKontroler()->OznaczModelNieobslugiwany();
            // A new model's first cycle marks every parameter it decodes for the first time. Run
            // here, before any view binds, it leaves the first cursor move marking only what the
            // channels write: otherwise a parameter no channel carries (the OBD link's connecting
            // flag, the ignition) reads as changed to 0 until the cursor moves again.
            if (offline) offline->Process();
            modelOdtwarzania_ = offline;
        }
        // The time base: one point per sample, the x every channel's cursor looks up.
        Opiekun(EKanal::K9).WczytajZera(liczbaProbek_);
        widok_.przewijanieWidoczne = true;
        UstawMaksimumPrzewijania(liczbaProbek_ - okno_);
        ZmianaPrzewijania();
        for (TOpiekunWykresu* o : kanaly_) o->PodlaczOdtwarzanie(modelOdtwarzania_);
        widok_.kursorAktywny = true;
        ostatniKursor_ = -1;
    }
    if (OnAutoOdswiezanie) OnAutoOdswiezanie(true);
    PokazWidok();
    if (s) {
        if (OnNowaRejestracja) OnNowaRejestracja(modelOdtwarzania_);
        OnOtwarciePliku.Fire(nullptr);
        if (widok_.przyciskiWidoczne) widok_.szukanieWidoczne = true;
        PokazWidok();
    }
    if (daneAdaptacji) OnDaneAdaptacji.Fire(nullptr);
    if (rejestrator) OnOtwarciePlikuRejestratora.Fire(nullptr);
}

void TGuiOscyloskop::ZamknijPlik() {
    if (!plikOtwarty_) return;
    plikOtwarty_ = false;
    ZamknijWidokPliku();
    if (OnPrzywrocWidokModelu) OnPrzywrocWidokModelu();
}

void TGuiOscyloskop::ZamknijWidokPliku() {
    probkowanie_ = true;
    plikOtwarty_ = false;
    widok_.kursorAktywny = false;
    widok_.tytulWidoczny = false;
    widok_.tytul.clear();
    widok_.oknoWlaczone = false;
    widok_.przewijanieWidoczne = false;
    const bool bylRejestrator = rejestrator_ != nullptr;
    if (rejestrator_) {
        rejestrator_ = nullptr;
        if (czytnikRejestratora_) czytnikRejestratora_->ZamknijPlik();
    }
    ResetujWidok();
    for (TOpiekunWykresu* o : kanaly_) o->OdlaczOdtwarzanie();
    OnZmianaKursora.Fire(nullptr);
    modelOdtwarzania_.reset();
    WyczyscSerie();
    liczbaProbek_ = 0;
    // The reader stays (its file closed): the model just released may still be held by a view.
    if (zainicjowany_ || bylRejestrator) PodlaczModel(OnModelAplikacji ? OnModelAplikacji() : modelAplikacji_);
    OnZamknieciePliku.Fire(nullptr);
    widok_.szukanieWidoczne = false;
    PokazWidok();
}

// ---- The cursor and the samples

void TGuiOscyloskop::UstawKursor(double x) {
    for (TOpiekunWykresu* o : kanaly_) o->UstawKursor(x);
    if (modelOdtwarzania_) modelOdtwarzania_->Process();
    OnZmianaKursora.Fire(nullptr);
}

void TGuiOscyloskop::PrzejdzDoPozycji(double x) {
    const int w = Calkowita(widok_.dolMax - widok_.dolMin);
    UstawPozycje(Calkowita(x - w * 0.5));
    widok_.kursorX = x;
    ZmianaPrzewijania();
    UstawKursor(x);
    PokazWidok();
}

void TGuiOscyloskop::UstawProbke(int i) {
    if (rejestrator_) {
        rejestrator_->CzytajRekordNr(i);
        if (modelOdtwarzania_) modelOdtwarzania_->Process();
        return;
    }
    for (TOpiekunWykresu* o : kanaly_) o->UstawKursor(i);
}

int TGuiOscyloskop::PobierzLiczbeProbek() const {
    if (rejestrator_) return rejestrator_->PobierzLiczbeRekordow();
    return opiekunowie_[Indeks(EKanal::K9)]->Seria()->Liczba();
}

void TGuiOscyloskop::ZaznaczZakres(int poczatek, int koniec) {
    zaznaczenia_->Dodaj(poczatek, 0);
    zaznaczenia_->Dodaj(poczatek, 5.0);
    zaznaczenia_->Dodaj(koniec, 5.0);
    zaznaczenia_->Dodaj(koniec, 0);
}

void TGuiOscyloskop::WyczyscZaznaczenie() { zaznaczenia_->Wyczysc(); }

void TGuiOscyloskop::OdswiezOknoRejestratora() {
    if (!rejestrator_) return;
    const int w = Calkowita(widok_.dolMax - widok_.dolMin);
    std::error_code blad;
    if (!std::filesystem::exists(rejestrator_->PobierzSciezke(), blad)) {
        ZamknijPlik();
        return;
    }
    for (TOpiekunWykresu* o : kanaly_) o->Seria()->Wyczysc();
    try {
        for (int i = 0; i < w; ++i) {
            const int p = widok_.pozycja + i;
            if (!rejestrator_->CzytajRekordNr(p)) break;
            for (TOpiekunWykresu* o : kanaly_) o->DodajPunkt(p);
        }
    } catch (const std::exception& e) {
        platform::ShowException(e.what());
        ZamknijPlik();
    }
}

bool TGuiOscyloskop::ZapiszKopie(const std::string& nazwa) { return rejestrator_ && rejestrator_->ZapiszKopie(nazwa); }

// ---- The view

void TGuiOscyloskop::PokazWidok() {
    if (OnWidok) OnWidok();
}

void TGuiOscyloskop::ZapamietajWidok() {
    zapamietany_.dolMax = widok_.dolMax;
    zapamietany_.dolMin = widok_.dolMin;
    zapamietany_.lewaMin = widok_.lewaMin;
    zapamietany_.lewaMax = widok_.lewaMax;
    zapamietany_.pozycja = widok_.pozycja;
}

void TGuiOscyloskop::ResetujWidok() {
    CofnijZoom();
    okno_ = kOkno;
    widok_.dolMin = 0;
    widok_.dolMax = kOkno;
    widok_.lewaMin = 0;
    widok_.lewaMax = 5;
    widok_.pozycja = 0;
    ZapamietajWidok();
    PokazWidok();
}

void TGuiOscyloskop::UstawMaksimumPrzewijania(int maksimum) {
    widok_.pozycjaMax = std::max(0, maksimum);
    // The bar clamps its position into the new range, which counts as a move.
    if (widok_.pozycja > widok_.pozycjaMax) {
        widok_.pozycja = widok_.pozycjaMax;
        ZmianaPrzewijania();
    }
}

void TGuiOscyloskop::UstawPozycje(int pozycja) {
    pozycja = std::clamp(pozycja, 0, widok_.pozycjaMax);
    if (pozycja == widok_.pozycja) return;
    widok_.pozycja = pozycja;
    ZmianaPrzewijania();
    PokazWidok();
}

void TGuiOscyloskop::ZmianaPrzewijania() {
    const int p = widok_.pozycja;
    const double delta = p - widok_.dolMin;
    const int w = Calkowita(widok_.dolMax - widok_.dolMin);
    widok_.dolMin = p;
    widok_.dolMax = p + w;
    if (widok_.kursorAktywny) {
        // The cursor keeps its place on the screen: it now stands over another sample.
        widok_.kursorX += delta;
        if (widok_.kursorX != ostatniKursor_) {
            ostatniKursor_ = widok_.kursorX;
            UstawKursor(widok_.kursorX);
        }
    }
    if (rejestrator_) OdswiezOknoRejestratora();
    if (!zoom_) ZapamietajWidok();
}

void TGuiOscyloskop::ZastosujOkno() {
    widok_.dolMin = 0;
    widok_.dolMax = okno_;
    widok_.lewaMin = 0;
    widok_.lewaMax = 5;
    widok_.pozycjaMax = std::max(0, liczbaProbek_ - okno_);
    widok_.pozycja = 0;
    zoom_ = false;
    ZapamietajWidok();
    if (rejestrator_) OdswiezOknoRejestratora();
    PokazWidok();
}

void TGuiOscyloskop::ZmniejszOkno() {
    if (okno_ <= kOkno) return;
    okno_ = (okno_ - 100) / 100 * 100;
    ZastosujOkno();
}

void TGuiOscyloskop::ZwiekszOkno() {
    if (okno_ >= liczbaProbek_) return;
    okno_ = std::min(okno_ + 100, liczbaProbek_);
    ZastosujOkno();
}

void TGuiOscyloskop::ZoomWykresu(double dolMin, double dolMax, double lewaMin, double lewaMax) {
    widok_.dolMin = dolMin;
    widok_.dolMax = dolMax;
    widok_.lewaMin = lewaMin;
    widok_.lewaMax = lewaMax;
    zoom_ = true;
    if (widok_.przewijanieWidoczne) {
        widok_.pozycjaMax = std::max(0, liczbaProbek_ - Calkowita(dolMax - dolMin));
        UstawPozycje(Calkowita(dolMin));
    }
    PokazWidok();
}

void TGuiOscyloskop::CofnijZoom() {
    if (!zoom_ || probkowanie_) {
        zoom_ = false;
        widok_.dolMin = 0;
        widok_.dolMax = okno_;
        widok_.lewaMin = 0;
        widok_.lewaMax = 5;
        widok_.pozycja = 0;
        widok_.pozycjaMax = std::max(0, liczbaProbek_ - okno_);
        ZapamietajWidok();
        if (rejestrator_) OdswiezOknoRejestratora();
    } else {
        zoom_ = false;
        widok_.dolMin = zapamietany_.dolMin;
        widok_.dolMax = zapamietany_.dolMax;
        widok_.lewaMin = zapamietany_.lewaMin;
        widok_.lewaMax = zapamietany_.lewaMax;
        widok_.pozycjaMax = std::max(0, liczbaProbek_ - okno_);
        // The bar goes back to the saved place, which counts as a scroll: the axis takes it and an
        // open recorder file reads the whole window again, not only the stretch zoomed into.
        const int pozycja = std::clamp(zapamietany_.pozycja, 0, widok_.pozycjaMax);
        const bool przesuniety = pozycja != widok_.pozycja;
        widok_.pozycja = pozycja;
        if (przesuniety)
            ZmianaPrzewijania();
        else if (rejestrator_)
            OdswiezOknoRejestratora();
    }
    PokazWidok();
}

void TGuiOscyloskop::PrzesuniecieWykresu(double dolMin, double dolMax) {
    widok_.dolMin = dolMin;
    widok_.dolMax = dolMax;
    if (widok_.przewijanieWidoczne) {
        // Only the bar follows: the axis already shows where the user dragged it.
        widok_.pozycja = std::clamp(Calkowita(dolMin), 0, widok_.pozycjaMax);
        if (rejestrator_) OdswiezOknoRejestratora();
    }
    if (!zoom_) ZapamietajWidok();
    PokazWidok();
}

void TGuiOscyloskop::RuchMyszy(int x, double wartoscX, int lewaGranica, int prawaGranica) {
    if (widok_.kursorAktywny) {
        widok_.kursorX = wartoscX;
        if (wartoscX != ostatniKursor_) {
            ostatniKursor_ = wartoscX;
            UstawKursor(wartoscX);
        }
    }
    strefaKrawedzi_ = lewaKrawedz_ = prawaKrawedz_ = false;
    if (plikOtwarty_) {
        if (x < lewaGranica) {
            strefaKrawedzi_ = lewaKrawedz_ = true;
        } else if (x > prawaGranica) {
            strefaKrawedzi_ = prawaKrawedz_ = true;
        }
        widok_.kursorMyszy = strefaKrawedzi_ ? TWidokOscyloskopu::EKursorMyszy::ZmianaRozmiaru
                                             : TWidokOscyloskopu::EKursorMyszy::Strzalka;
    }
    PokazWidok();
}

void TGuiOscyloskop::MyszWcisnieta() {
    if (strefaKrawedzi_) krawedz_.SetEnabled(true);
}

void TGuiOscyloskop::MyszZwolniona() { krawedz_.SetEnabled(false); }

void TGuiOscyloskop::KrokKrawedzi() {
    if (!plikOtwarty_) return;
    if (lewaKrawedz_) UstawPozycje(widok_.pozycja - kMalyKrok);
    if (prawaKrawedz_) UstawPozycje(widok_.pozycja + kMalyKrok);
}

void TGuiOscyloskop::PrzelaczPrzyciski() {
    if (widok_.przyciskiWidoczne) {
        widok_.przyciskiWidoczne = false;
        widok_.szukanieWidoczne = false;
    } else {
        widok_.przyciskiWidoczne = true;
        widok_.szukanieWidoczne = plikOtwarty_;
    }
    PokazWidok();
}
