// Settings files of the generation-2 controller logic: export and import of the settings file,
// import of the older 700-byte file, and the settings block written to the controller.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/SerializacjaDanych.h"
#include "core/VZPar_template1ByteCustomParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "link/AInicjalizatorWersji.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/ObrazyModeluV2.h"
#include "generations/v2/PlikUstawienV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/Exception.h"
#include "platform/MessageBox.h"

namespace {

namespace P = PlikUstawienV2;

TVirtualZorvHardParameter& Wymagany(TZorv_v2& model, int numer) {
    TVirtualZorvHardParameter* p = model.Parametr(numer);
    if (!p) throw EZorvBlad("error! TKontrolerZorv_v2: no parameter " + std::to_string(numer));
    return *p;
}

// A parameter of the pattern's kind, scaled like it, that belongs to no model: an
// identification record is decoded as the controller's own parameter would decode it without
// touching the model.
template <class Kind, class... Args>
std::unique_ptr<TVirtualZorvScalarParam> JakWzor(TVirtualZorvHardParameter& wzor, Args... args) {
    auto* kind = dynamic_cast<Kind*>(&wzor);
    if (!kind) return nullptr;
    auto copy = std::make_unique<Kind>(args...);
    copy->CopySettingsFrom(*kind);
    return copy;
}

// Every registered parameter's image and whether it is switched on, as they are before an
// import: a file found damaged halfway puts them all back, so the model never holds part of a
// file (which a later write would send with the rest).
class TKopiaModelu {
public:
    explicit TKopiaModelu(TZorv_v2& model) {
        TVirtZorvParamBucket* rejestr = model.GetParamBucket();
        if (!rejestr) return;
        for (TVirtualZorvInternalParam* obiekt : rejestr->GetAllSlots()) {
            auto* p = dynamic_cast<TVirtualZorvHardParameter*>(obiekt);
            if (!p) continue;
            Kopia k{p, p->IsActive(), {}, {}};
            for (int i = 0; i < p->GetByteCount(); ++i) k.bajty.push_back(p->GetByte(i));
            for (int i = 0; i < p->GetBitCount(); ++i) k.bity.push_back(p->GetBit(i));
            kopie_.push_back(std::move(k));
        }
    }

    // True when anything had changed. What was put back is decoded by the model's next cycle.
    bool Przywroc() {
        bool zmiana = false;
        for (Kopia& k : kopie_) {
            zmiana = zmiana || k.p->IsActive() != k.aktywny;
            k.p->SetActive(k.aktywny);
            // The import cleared every edit lock already; a lock would keep the old bytes out.
            k.p->ClearEditLock();
            for (int i = 0; i < static_cast<int>(k.bajty.size()); ++i) {
                zmiana = zmiana || k.p->GetByte(i) != k.bajty[static_cast<size_t>(i)];
                k.p->SetByte(i, k.bajty[static_cast<size_t>(i)]);
            }
            for (int i = 0; i < static_cast<int>(k.bity.size()); ++i) {
                zmiana = zmiana || k.p->GetBit(i) != k.bity[static_cast<size_t>(i)];
                k.p->SetBit(i, k.bity[static_cast<size_t>(i)]);
            }
        }
        return zmiana;
    }

private:
    struct Kopia {
        TVirtualZorvHardParameter* p;
        bool aktywny;
        std::vector<unsigned char> bajty;
        std::vector<unsigned char> bity;
    };
    std::vector<Kopia> kopie_;
};

// While a file is read on trial its messages go nowhere: the import proper tells them.
class TBezKomunikatow {
public:
    TBezKomunikatow() : poprzednie_(SetDialogBox(std::make_shared<TDialogBox>(std::make_shared<Nikt>()))) {}
    ~TBezKomunikatow() { SetDialogBox(poprzednie_); }
    TBezKomunikatow(const TBezKomunikatow&) = delete;
    TBezKomunikatow& operator=(const TBezKomunikatow&) = delete;

private:
    struct Nikt : platform::IMessageBoxPresenter {
        int ShowMessageBox(const std::string&, const std::string&, int) override { return platform::IDOK; }
        std::string ApplicationTitle() override { return {}; }
    };
    std::shared_ptr<TDialogBox> poprzednie_;
};

std::unique_ptr<TVirtualZorvScalarParam> Tymczasowy(TVirtualZorvHardParameter& wzor) {
    if (auto p = JakWzor<TVZPar_template1ByteCustomParam>(wzor, nullptr)) return p;
    if (auto p = JakWzor<TVZPar_template2ByteParam>(wzor)) return p;
    if (auto p = JakWzor<TVZPar_template1ByteParam>(wzor)) return p;
    throw EZorvBlad("error! TKontrolerZorv_v2: identification parameter of an unknown kind");
}

}  // namespace

void TKontrolerZorv_v2::ZapiszUstawienia(TSerializacjaDanych* out) {
    if (!model_) throw EZorvBlad("error! TKontrolerZorv_v2");
    // The identification comes from the controller as it is now; one read earlier could be
    // another controller's.
    if (model_->IsConnected() && !model_->OdczytajObszarInfoIZaczekaj())
        throw EZorvBlad(_LANG("90_V5"));
    out->WriteShortString(std::string(P::kZnacznik), P::kSzerokoscZnacznika);
    out->WriteShortString(std::string(P::kKlasa), P::kSzerokoscKlasy);
    // Generation 3 keeps generation 2's settings, so its files say 2.
    int generacja = static_cast<int>(WartoscPoDekodowaniu(1));
    if (generacja == 3) generacja = 2;
    out->WriteByte(static_cast<unsigned char>(generacja));
    out->WriteByte(P::kBajtZarezerwowany);
    for (const P::RekordIdentyfikacji& r : P::Identyfikacja()) Wymagany(*model_, r.numer).Serialize(out);
    ZapiszParametry(out);
}

void TKontrolerZorv_v2::ZapiszParametry(TSerializacjaDanych* out) {
    if (!model_) throw EZorvBlad("error! TKontrolerZorv_v2");
    for (const P::RekordUstawien& r : P::Rekordy()) {
        TVirtualZorvHardParameter& p = Wymagany(*model_, r.numer);
        if (r.forma == P::Forma::DwaBity) {
            out->WriteInt(2);
            out->WriteByte(p.GetBit(0));
            out->WriteByte(p.GetBit(1));
            out->WriteInt(0);
        } else {
            p.Serialize(out);
        }
    }
}

int TKontrolerZorv_v2::WczytajUstawienia(TSerializacjaDanych* in, TInfoOFirmware* identification) {
    if (!model_ || !in || !identification) return 1;
    TZorv_v2& model = *model_;
    TInfoOFirmware& id = *identification;
    const bool polaczony = model.IsConnected();

    // The older file: fixed positions, read only.
    auto staryPlik = [&]() -> int {
        if (in->GetSize() != P::kRozmiarStarego || in->ReadByte() != P::kWersjaStarego) return 1;
        id.ModelSterownika = 1;
        id.TypSterownika = 0;
        id.WersjaPlytki = 11;
        if (!CzyNazwaZSufiksemEdycji()) {
            if (!pozwolenieImportu_) return 3;
            pozwolenieImportu_ = false;
        }
        if (polaczony) {
            // The file holds only part of the block: the rest must be the controller's own, so
            // without them nothing is written.
            if (const int wynik = OdczytajUstawieniaDoImportu(); wynik != 0) return wynik;
        } else {
            UstawUstawieniaDomyslne();
        }
        KasujBlokadyEdycji();
        std::vector<uint8_t> plik(P::kRozmiarStarego);
        in->SetPosition(0);
        in->ReadBuffer(plik.data(), P::kRozmiarStarego);
        TObrazyModeluV2 obrazy(model);
        DekodujUkladV2(P::UkladStaregoPliku(), plik, obrazy);
        // The values follow the new images before the block is built from them: a packet
        // encodes its parameters' values into their images before it sends them.
        model.RefreshParameters();
        // Connected, the import is stored when the controller has taken the whole write, as a
        // settings file's is: until then a lost link may have left the settings out after the
        // learnt maps were cleared.
        if (polaczony) {
            oczekiwanieNaZapisUstawien_ = true;
            ZapiszUstawieniaWSterowniku();
        }
        KasujBledy();
        if (!polaczony) OnUstawieniaZapisane();
        return 0;
    };

    auto nowyPlik = [&]() -> int {
        if (in->ReadShortString(P::kSzerokoscKlasy) != P::kKlasa) return 1;
        const int generacja = in->ReadByte();
        const bool obslugiwana = inicjalizator_ ? inicjalizator_->CzyGeneracjaObslugiwana(generacja)
                                                : generacja <= TAInicjalizatorWersji::kMaxGeneracja;
        if (!obslugiwana) return 4;
        in->ReadByte();  // reserved
        for (const P::RekordIdentyfikacji& r : P::Identyfikacja()) {
            if (!r.pole) continue;
            std::unique_ptr<TVirtualZorvScalarParam> t = Tymczasowy(Wymagany(model, r.wzor));
            t->Deserialize(in);
            t->Decode();
            id.*r.pole = static_cast<int>(t->GetValue());
        }
        // An offline model takes the file's controller when the brand serves it.
        if (!polaczony) UstawInfoOFirmware(id);
        const bool tenSamSprzet = id.ModelSterownika == static_cast<int>(WartoscPoDekodowaniu(45)) &&
                                  id.TypSterownika == static_cast<int>(WartoscPoDekodowaniu(46)) &&
                                  id.WersjaPlytki == static_cast<int>(WartoscPoDekodowaniu(47)) &&
                                  id.WykonanieIloscCylindrow == static_cast<int>(WartoscPoDekodowaniu(48));
        if (!tenSamSprzet) {
            const unsigned char kodPliku = WyznaczKodModelu(id);
            const unsigned char kodTeraz = PobierzKodModelu();
            // Models 2 and 3 take each other's files.
            const bool para23 = (kodPliku == 2 && kodTeraz == 3) || (kodPliku == 3 && kodTeraz == 2);
            if (kodPliku != kodTeraz && !pozwolenieImportu_ && !para23) return 3;
        }
        pozwolenieImportu_ = false;
        for (const P::RekordIdentyfikacji& r : P::Identyfikacja())
            if (!r.pole) Wymagany(model, r.numer).SkipSerialized(in);
        if (polaczony) {
            // The block written below holds every setting; those the file leaves out must be
            // the controller's own, so without them nothing is written.
            if (const int wynik = OdczytajUstawieniaDoImportu(); wynik != 0) return wynik;
            model.CzekajNaKolejke();
            if (!model.IsConnected()) return kWynikPolaczeniePrzerwane;
        } else {
            UstawUstawieniaDomyslne();
            UstawInfoOFirmware(id);
        }
        KasujBlokadyEdycji();
        WczytajParametry(in, generacja, &id);
        if (polaczony) {
            oczekiwanieNaZapisUstawien_ = true;
            ZapiszUstawieniaWSterowniku();
        }
        KasujBledy();
        model.RefreshParameters();
        return 0;
    };

    // A connected import sends as it goes (the maps cleared, the settings read, the turbo
    // check): a file that would fail partway is refused before the first of it.
    if (polaczony && !CzyPlikUstawienDoWczytania(in)) return 1;

    std::optional<TKopiaModelu> kopia;
    try {
        if (polaczony) model.CzekajNaKolejke();
        kopia.emplace(model);
        wersjaPlikuUstawien_ = 0;
        id.ModelSterownika = 0;
        id.TypSterownika = 0;
        id.WersjaPlytki = 0;
        const std::string znacznik = in->ReadShortString(P::kSzerokoscZnacznika);
        if (znacznik == P::kZnacznikStary) return staryPlik();
        if (znacznik == P::kZnacznik) return nowyPlik();
        return 1;
    } catch (const platform::Exception&) {
        // Damaged or short data: the model goes back to what it held before the import (and
        // an offline model to the controller it stood for); nothing is sent.
        // An offline model that took the file's controller stands for its own again.
        if (kopia && kopia->Przywroc() && !polaczony) ZglosZmianeIdentyfikacji();
        return 1;
    }
}

int TKontrolerZorv_v2::OdczytajUstawieniaDoImportu() {
    // Reads held: nothing was asked of the controller, the file cannot go in now.
    if (CzyFlagaOdczytuWstrzymana()) return 1;
    // The file passed its check: a read that fails is the link's failure, and whatever went out
    // before it (a later generation's clearing of its maps) may have taken effect. So is a link
    // lost by what the read brought after it (a later generation's maps and counters): the
    // settings block cannot go to a controller that is gone.
    if (!model_->OdczytajUstawieniaIZaczekaj() || !model_->IsConnected()) return kWynikPolaczeniePrzerwane;
    return 0;
}

bool TKontrolerZorv_v2::CzyPlikUstawienDoWczytania(TSerializacjaDanych* in) {
    // Without the factory no model of this generation can be made: the file is judged as it is
    // read, as before.
    if (!model_ || !inicjalizator_) return true;
    TInfoOFirmware id = PobierzIdentyfikacjeSprzetu();
    id.MajorFirmwareVersion = static_cast<int>(WartoscPoDekodowaniu(1));
    // A model of this generation that belongs to no controller: whatever its import sends
    // stays in its own queue and goes with it.
    const std::shared_ptr<TZorv_v2> proba = inicjalizator_->UtworzModel(id, nullptr, true);
    TKontrolerZorv_v2* logika = proba ? proba->GetKontroler() : nullptr;
    if (!logika) return true;
    TSerializacjaDanych dane;
    dane.Append(in);
    dane.SetPosition(static_cast<uint32_t>(in->GetPosition()));
    // Here the program's one dialog box is not the one every message goes through: for the
    // length of this read it is swapped for a silent one (and put back on every way out), so
    // that the trial model's messages never reach the user; the import proper tells what
    // matters, once. A message anything else showed meanwhile would go unseen as well.
    TBezKomunikatow cisza;
    // Only whether the file reads to its end is asked here; the model check is the import's.
    logika->WymusImportUstawien();
    TInfoOFirmware idPliku{};
    return logika->WczytajUstawienia(&dane, &idPliku) != 1;
}

void TKontrolerZorv_v2::WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) {
    if (!model_) throw EZorvBlad("error! TKontrolerZorv_v2");
    wersjaPlikuUstawien_ = generation;
    TKontrolerMarkiZorv_v2* marka = Marka();
    const bool tenSamKod = identification && WyznaczKodModelu(*identification) == PobierzKodModelu();
    for (const P::RekordUstawien& r : P::Rekordy()) {
        TVirtualZorvHardParameter& p = Wymagany(*model_, r.numer);
        bool czytaj = true;
        if (r.warunek == P::Warunek::KorekcjaOdObrotow)
            czytaj = tenSamKod || (marka && marka->CzyKorekcjaOdObrotow());
        else if (r.warunek == P::Warunek::KorekcjaOdTemperatury)
            czytaj = tenSamKod || (marka && marka->CzyKorekcjaOdTemperatury());
        if (!czytaj) {
            p.SkipSerialized(in);
        } else if (r.forma == P::Forma::DwaBity) {
            // Read whole before taking it, like an image record.
            in->ReadInt();
            const unsigned char bit0 = in->ReadByte();
            const unsigned char bit1 = in->ReadByte();
            in->ReadInt();
            p.SetBit(0, bit0 & 0x01);
            p.SetBit(1, bit1 & 0x01);
            for (int b = 2; b < p.GetBitCount(); ++b) p.SetBit(b, 0);
        } else {
            p.Deserialize(in);
        }
    }
}

int TKontrolerZorv_v2::PobierzWersjePlikuUstawien() { return wersjaPlikuUstawien_; }

bool TKontrolerZorv_v2::CzyOczekiwanieNaZapisUstawien() { return oczekiwanieNaZapisUstawien_; }

void TKontrolerZorv_v2::WymusImportUstawien() { pozwolenieImportu_ = true; }

void TKontrolerZorv_v2::ZapiszUstawieniaWSterowniku() {
    if (!model_ || !model_->IsConnected()) return;
    TVZTransmissionCombinedPacket_v2* pakiet = model_->Pakiet(PakietV2::Pak_ZapiszUstawienia);
    if (!pakiet) return;
    // Hooked before the send, so that a packet that ends at once is not missed.
    if (oczekiwanieNaZapisUstawien_) {
        blokUstawienPrzyjety_ = false;
        pakiet->OnSuccess.Add(this, &TKontrolerZorv_v2::OnBlokUstawienPrzyjety);
        pakiet->OnSuccess.Add(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
    }
    pakiet->Send();
}

bool TKontrolerZorv_v2::CzyBlokUstawienPrzyjety() const { return blokUstawienPrzyjety_; }

void TKontrolerZorv_v2::OnBlokUstawienPrzyjety() {
    if (TVZTransmissionCombinedPacket_v2* pakiet = model_ ? model_->Pakiet(PakietV2::Pak_ZapiszUstawienia) : nullptr)
        pakiet->OnSuccess.Remove(this, &TKontrolerZorv_v2::OnBlokUstawienPrzyjety);
    blokUstawienPrzyjety_ = true;
}

void TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony() {
    if (!oczekiwanieNaZapisUstawien_) return;
    if (TVZTransmissionCombinedPacket_v2* pakiet = model_ ? model_->Pakiet(PakietV2::Pak_ZapiszUstawienia) : nullptr)
        pakiet->OnSuccess.Remove(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
    oczekiwanieNaZapisUstawien_ = false;
    OnUstawieniaZapisane();
}
