#include "calibration/Instrukcja_v2.h"

#include "calibration/EtykietaKalibracji.h"
#include "calibration/ListaInstrukcji_v2.h"
#include "calibration/ZrodloTekstow.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/MessageBox.h"

namespace {

constexpr double kMinObroty = 50.0;        // below this the engine is not running
constexpr double kNiskieObroty = 500.0;    // idle this low is worth a question
constexpr double kMinCisnienieKolektora = 0.2;
constexpr double kMaxCisnienieKolektora = 0.6;
constexpr int kWtryskiwacze = 8;

}  // namespace

void TInstrukcja_v2::Inicjalizuj(std::shared_ptr<TAVirtualZorv> model, TZrodloTekstow* tlumacz,
                                 TEtykietaKalibracji* status, TEtykietaKalibracji* info) {
    model_ = std::move(model);
    modelV2_ = dynamic_cast<TZorv_v2*>(model_.get());
    tlumacz_ = tlumacz;
    etykietaStatusu_ = status;
    etykietaInfo_ = info;
}

void TInstrukcja_v2::Rozpocznij() {
    obroty_ = Par(1030);
    cisnienieKolektora_ = Par(1051);
    stacyjka_ = Par(1300);
    bladSterownika_ = Par(1311);
    bledyWtryskiwaczy_.assign(kWtryskiwacze + 1, nullptr);
    bledyWtryskiwaczy_[0] = Par(1500);
    for (int i = 1; i <= kWtryskiwacze; ++i) bledyWtryskiwaczy_[static_cast<size_t>(i)] = Par(1520 + i);
}

// A parameter the model lacks takes no part in the check.
void TInstrukcja_v2::Wykonuj() {
    TDialogBox& okno = *GetDialogBox();
    const double obroty = Wartosc(obroty_);
    if (kontrolaMaxObrotow_ && obroty_ && obroty > kMaxObroty) {
        okno.Show(TDialogBox::mkWarning, _LANG("202_30"), platform::MB_OK);
        Przerwij();
        return;
    }
    if ((obroty_ && obroty < kMinObroty) || (stacyjka_ && Wartosc(stacyjka_) == 0.0) ||
        (bladSterownika_ && Wartosc(bladSterownika_) == 1.0)) {
        Przerwij();
        return;
    }
    if (!model_ || !model_->IsConnected()) {
        Przerwij();
        return;
    }
    if (lista_ && !lista_->zapytanoOCisnienieKolektora && cisnienieKolektora_) {
        const double cisnienie = Wartosc(cisnienieKolektora_);
        if (cisnienie < kMinCisnienieKolektora || cisnienie > kMaxCisnienieKolektora) {
            lista_->zapytanoOCisnienieKolektora = true;
            okno.ReplaceInNextShow("%s", WJednostkachUzytkownika(cisnienieKolektora_, cisnienie));
            if (okno.Show(TDialogBox::mkQuestion, _LANG("202_40"), platform::MB_YESNO) == platform::IDNO) {
                Przerwij();
                return;
            }
        }
    }
    if (lista_ && !lista_->zapytanoONiskieObroty && obroty_ && obroty < kNiskieObroty && stacyjka_ &&
        Wartosc(stacyjka_) == 1.0) {
        lista_->zapytanoONiskieObroty = true;
        okno.ReplaceInNextShow("%s", obroty);
        if (okno.Show(TDialogBox::mkQuestion, _LANG("202_41"), platform::MB_YESNO) == platform::IDNO) {
            Przerwij();
            return;
        }
    }
    if (!bledyWtryskiwaczy_.empty() && bledyWtryskiwaczy_[0] && Wartosc(bledyWtryskiwaczy_[0]) == 1.0) {
        std::string numery;
        for (int i = 1; i <= kWtryskiwacze; ++i) {
            TAVirtualZorvScalarParam* blad = bledyWtryskiwaczy_[static_cast<size_t>(i)];
            if (blad && Wartosc(blad) == 1.0) numery += " " + std::to_string(i);
        }
        okno.ReplaceInNextShow("%s", numery);
        okno.Show(TDialogBox::mkWarning, _LANG("202_42"), platform::MB_OK);
        Przerwij();
    }
}

void TInstrukcja_v2::Przerwij() {
    if (lista_) lista_->OnPrzerwanie.Fire(nullptr);
    UstawWykonana();
}

TAVirtualZorvScalarParam* TInstrukcja_v2::Par(int numer) const {
    TAVirtualZorvScalarParam* p = nullptr;
    if (model_ && model_->GetScalarParam(numer, &p)) return p;
    return nullptr;
}

double TInstrukcja_v2::WartoscNiepusta(TAVirtualZorvScalarParam* p) { return p->GetValue(); }

void TInstrukcja_v2::Zapisz(TAVirtualZorvScalarParam* p, double wartosc) {
    if (!p) return;
    if (auto* s = dynamic_cast<TVirtualZorvScalarParam*>(p)) s->SkipNextSend();
    p->SetValue(wartosc);
}

double TInstrukcja_v2::WJednostkachUzytkownika(TAVirtualZorvScalarParam* p, double wartosc) {
    if (!p) return wartosc;
    try {
        return p->GetUnits().convertToGuiUserValue(wartosc);
    } catch (const EZorvBlad&) {
        return wartosc;
    }
}

std::string TInstrukcja_v2::Tekst(const std::string& klucz) const { return tlumacz_ ? tlumacz_->Translate(klucz) : klucz; }

void TInstrukcja_v2::Status(const std::string& tekst) const {
    if (etykietaStatusu_) etykietaStatusu_->UstawTekst(tekst);
}

void TInstrukcja_v2::Info(const std::string& tekst) const {
    if (etykietaInfo_) etykietaInfo_->UstawTekst(tekst);
}

void TInstrukcja_v2::KolorStatusu(int kolor) const {
    if (etykietaStatusu_) etykietaStatusu_->UstawKolor(kolor);
}

void TInstrukcja_v2::KolorInfo(int kolor) const {
    if (etykietaInfo_) etykietaInfo_->UstawKolor(kolor);
}

void TInstrukcja_v2::UstawAktywnoscWtryskiwaczy(unsigned char maska) const {
    const double cylindry = Wartosc(Par(102));
    for (int i = 1; i <= kWtryskiwacze; ++i) {
        TAVirtualZorvScalarParam* aktywny = Par(1060 + i);
        if (!aktywny) continue;
        const bool wybrany = (maska & (1u << (i - 1))) != 0;
        aktywny->SetValue(wybrany && cylindry >= i ? 1 : 0);
    }
}
