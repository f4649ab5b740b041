#include "scope/StrukturaPlikuRejestratora.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/ZorvBlad.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/FileTime.h"
#include "recognition/InicjalizatorWersji.h"

namespace {

// Set to 1.0 in every playback model that has them.
constexpr int kParametryWlaczone[] = {720, 1232};
constexpr int kBajtyDlugosciRamki = 3;  // the request code, then the length big-endian

}  // namespace

TStrukturaPlikuRejestratora_v1_0::TStrukturaPlikuRejestratora_v1_0(std::span<const WierszFabrykiModeli> fabryka)
    : TStrukturaPlikuOscyloskopu(std::string(), 1.0), inicjalizator_(std::make_unique<TInicjalizatorWersji>(fabryka)) {}

TStrukturaPlikuRejestratora_v1_0::~TStrukturaPlikuRejestratora_v1_0() {
    model_.reset();  // before the recogniser it knows
}

void TStrukturaPlikuRejestratora_v1_0::Wczytaj(TSerializacjaDanych&) {
    throw EZorvBlad("error! TStrukturaPlikuRejestratora_v1_0::Wczytaj");
}

void TStrukturaPlikuRejestratora_v1_0::WczytajBajty(std::shared_ptr<const void>, std::span<const unsigned char>) {
    throw EZorvBlad("error! TStrukturaPlikuRejestratora_v1_0::Wczytaj");
}

void TStrukturaPlikuRejestratora_v1_0::Wyczysc() {
    throw EZorvBlad("error! TStrukturaPlikuRejestratora_v1_0::Wyczysc");
}

void TStrukturaPlikuRejestratora_v1_0::CzytajNaglowek(std::shared_ptr<TSerializacjaDanychNaPliku> strumien) {
    plik_ = std::move(strumien);
    bajtyNaglowka_.assign(kRozmiarBajtowNaglowka, 0);
    plik_->ReadBuffer(bajtyNaglowka_.data(), kRozmiarBajtowNaglowka);
    std::vector<unsigned char> identyfikacja(kRozmiarIdentyfikacji, 0);
    plik_->ReadBuffer(identyfikacja.data(), kRozmiarIdentyfikacji);

    TInfoOFirmware info;
    if (inicjalizator_->DekodujInfoOFirmware(identyfikacja, &info))
        model_ = inicjalizator_->UtworzModel(info, nullptr, true);
    if (!model_) {
        // Also a generation the factory has no model for: nothing could play it back.
        nieobslugiwany_ = true;
        GetDialogBox()->ReplaceInNextShow("%s", adresWWW_);
        GetDialogBox()->Show(TDialogBox::mkWarning, _LANG("581"), platform::MB_OK);
        return;
    }

    if (plik_->GetRemainingSize() >= kBajtyDlugosciRamki) {
        poczatekDanych_ = plik_->GetPosition();
        plik_->Skip(1);
        const int starszy = plik_->ReadByte();
        const int mlodszy = plik_->ReadByte();
        plik_->Skip(-kBajtyDlugosciRamki);
        rekord_.assign(static_cast<size_t>(starszy * 256 + mlodszy), 0);
        if (LiczbaRekordow() > std::numeric_limits<int>::max()) {
            nieobslugiwany_ = true;
            GetDialogBox()->Show(TDialogBox::mkError, _LANG("1550_2"), platform::MB_OK);
            return;
        }
    }

    tytul_ += "  " + model_->GetKontroler()->PobierzNazweModelu() + " " + _LANG("1010_4") + " " +
              std::to_string(info.MajorFirmwareVersion) + "." + std::to_string(info.MinorFirmwareVersion);
    for (int numer : kParametryWlaczone) {
        TAVirtualZorvScalarParam* parametr = nullptr;
        if (model_->GetScalarParam(numer, &parametr) && parametr) parametr->SetValue(1.0);
    }
}

int64_t TStrukturaPlikuRejestratora_v1_0::LiczbaRekordow() {
    const int64_t dlugosc = static_cast<int64_t>(rekord_.size());
    if (!plik_ || dlugosc < kNajkrotszyRekord) return 0;
    const int64_t dane = plik_->GetSize() - poczatekDanych_;
    return dane > 0 ? dane / dlugosc : 0;
}

int TStrukturaPlikuRejestratora_v1_0::PobierzLiczbeRekordow() {
    // A file grown past an index's reach since it was opened plays what an index reaches.
    return static_cast<int>(std::min<int64_t>(LiczbaRekordow(), std::numeric_limits<int>::max()));
}

bool TStrukturaPlikuRejestratora_v1_0::CzytajRekordNr(int indeks) {
    // The count is taken from the file's size (one stat): a whole record lies at any index below it.
    if (!model_ || indeks < 0 || indeks >= PobierzLiczbeRekordow()) return false;
    const int64_t dlugosc = static_cast<int64_t>(rekord_.size());
    const int64_t pozycja = poczatekDanych_ + static_cast<int64_t>(indeks) * dlugosc;
    if (plik_->GetPosition() != pozycja) plik_->Seek(pozycja);
    plik_->ReadBuffer(rekord_.data(), static_cast<int>(dlugosc));

    TVZTransmissionCombinedPacket_v2* pakiet = model_->Pakiet(PakietV2::Pak_DaneBiezace);
    if (!pakiet) return false;
    // One bad frame is enough to stop judging: recordings of a controller whose frames the
    // packet does not expect are still played back as well as they decode.
    if (!sprawdzanieNieudane_ && !pakiet->CheckAnswer(rekord_)) sprawdzanieNieudane_ = true;
    pakiet->SetAnswer(rekord_);
    model_->Process();
    return true;
}

namespace {

// One row of the live-data decode on the image it writes, at its offset in the block.
struct TZapisWiersza {
    TVirtualZorvHardParameter* obraz;
    const PoleOdpowiedziV2* pole;
    int offset;
};

bool Zawiera(const std::vector<int>& lista, int numer) {
    return std::find(lista.begin(), lista.end(), numer) != lista.end();
}

bool WPolach(const std::vector<PoleOdpowiedziV2>& pola, int numer) {
    return std::any_of(pola.begin(), pola.end(), [numer](const PoleOdpowiedziV2& p) {
        return p.obiekt == ObiektV2::Parametr && p.numer == numer;
    });
}

// As DekodujUkladV2 writes them, each through the image's own incoming-data operation.
void Zapisz(const std::vector<TZapisWiersza>& zapisy, const unsigned char* dane) {
    for (const TZapisWiersza& z : zapisy) {
        const PoleOdpowiedziV2& p = *z.pole;
        if (p.rodzaj == PoleV2::Bit) {
            z.obraz->SetBitFromFlags(p.indeks, dane[z.offset], p.maska);
        } else {
            for (int i = 0; i < p.ile; ++i) z.obraz->SetByte(p.indeks + i, dane[z.offset + i]);
        }
    }
}

constexpr int kBajtyRamki = 5;  // what GetAnswerData leaves out: four header bytes and the checksum
constexpr int kPoczatekDanych = 4;
// Records read from the file at once: a long recording is never in memory whole.
constexpr int kRekordowNaOdczyt = 4096;

// What CzytajKanaly writes and decodes for its parameters.
struct TPlanOdczytu {
    TZorv_v2::TDekodowanieDanychBiezacych d;
    TVZTransmissionCombinedPacket_v2* pakiet = nullptr;
    bool blok = false;
    std::vector<TZapisWiersza> przed, wBloku, po;
    std::vector<TVirtualZorvHardParameter*> dekodowane;
    TVirtualZorvHardParameter* bramka = nullptr;
};

bool Zaplanuj(TZorv_v2& model, int dlugosc, const std::vector<int>& parametry, TPlanOdczytu& plan) {
    TVZTransmissionCombinedPacket_v2* pakiet = model.Pakiet(PakietV2::Pak_DaneBiezace);
    // A packet that adopts the length it checks, or records too short for it, decode as the
    // checks have it: that is the model's own business.
    if (!pakiet || pakiet->IsVariableLength() || dlugosc - kBajtyRamki < pakiet->GetAnswerDataLength()) return false;
    plan.pakiet = pakiet;
    plan.d = model.DekodowanieDanychBiezacych();
    const TZorv_v2::TDekodowanieDanychBiezacych& d = plan.d;
    int zasieg = dlugosc - kBajtyRamki;
    if (d.dlugoscRamki > 0) {
        if (zasieg < d.dlugoscRamki) return false;
        zasieg = d.dlugoscRamki;
    }
    // The model writes nothing of a table a row of which reaches past the block.
    for (const auto* pola : {&d.wiersze, &d.wierszeBramki, &d.wierszePo})
        for (const PoleOdpowiedziV2& p : *pola) {
            const int offset = OffsetPolaV2(p);
            if (offset < 0 || p.ile < 0 || offset + p.ile > zasieg) return false;
        }

    // The parameters to follow: the channels' own, and with the OBD block all it writes.
    std::vector<int> sledzone;
    for (int numer : parametry) {
        // No parameter: the keeper reads 0 throughout. (A switched-off one is still decoded.)
        if (!model.Parametr(numer)) continue;
        if (Zawiera(d.inne, numer)) return false;
        if (Zawiera(d.zapisyKazdego, numer)) continue;  // followed anyway
        if (d.bramka && (WPolach(d.wierszeBramki, numer) || Zawiera(d.zapisyBramki, numer)))
            plan.blok = true;
        else if (WPolach(d.wiersze, numer) || WPolach(d.wierszePo, numer))
            sledzone.push_back(numer);
        else
            return false;
    }
    if (d.bramka) sledzone.push_back(d.bramka);
    // What keeps a history of its own is followed whatever is asked.
    if (d.kazdy) sledzone.insert(sledzone.end(), d.zapisyKazdego.begin(), d.zapisyKazdego.end());
    if (plan.blok) {
        for (const PoleOdpowiedziV2& p : d.wierszeBramki)
            if (p.obiekt == ObiektV2::Parametr) sledzone.push_back(p.numer);
        sledzone.insert(sledzone.end(), d.zapisyBramki.begin(), d.zapisyBramki.end());
    }
    std::sort(sledzone.begin(), sledzone.end());
    sledzone.erase(std::unique(sledzone.begin(), sledzone.end()), sledzone.end());

    // Every image must be there (the model's decode stops at one that is not) and none held by
    // an edit (the model would drop the record's bytes for it).
    for (int numer : sledzone) {
        TVirtualZorvHardParameter* obraz = model.Parametr(numer);
        if (!obraz || obraz->IsEditLocked()) return false;
        plan.dekodowane.push_back(obraz);
    }
    auto zapisy = [&](const std::vector<PoleOdpowiedziV2>& pola, bool wszystkie, std::vector<TZapisWiersza>& wynik) {
        for (const PoleOdpowiedziV2& p : pola) {
            if (!wszystkie &&
                (p.obiekt != ObiektV2::Parametr || !std::binary_search(sledzone.begin(), sledzone.end(), p.numer)))
                continue;
            TVirtualZorvHardParameter* obraz = model.Obraz(p.obiekt, p.numer);
            if (!obraz || obraz->IsEditLocked()) return false;
            wynik.push_back({obraz, &p, OffsetPolaV2(p)});
        }
        return true;
    };
    if (!zapisy(d.wiersze, false, plan.przed) || !zapisy(d.wierszePo, false, plan.po) ||
        (plan.blok && !zapisy(d.wierszeBramki, true, plan.wBloku)))
        return false;
    plan.bramka = d.bramka ? model.Parametr(d.bramka) : nullptr;
    return true;
}

}  // namespace

bool TStrukturaPlikuRejestratora_v1_0::CzyKanalyWprost(const std::vector<int>& parametry) {
    TPlanOdczytu plan;
    return model_ && Zaplanuj(*model_, static_cast<int>(rekord_.size()), parametry, plan);
}

bool TStrukturaPlikuRejestratora_v1_0::CzytajKanaly(const std::vector<TKanalOdczytu>& kanaly,
                                                   std::vector<std::vector<double>>& wartosci,
                                                   std::vector<int>& powtorzyc,
                                                   const std::function<void(int)>& postep) {
    powtorzyc.clear();
    const int n = PobierzLiczbeRekordow();
    const int dlugosc = static_cast<int>(rekord_.size());
    std::vector<int> parametry;
    for (const TKanalOdczytu& k : kanaly) parametry.push_back(k.parametr);
    TPlanOdczytu plan;
    if (!model_ || !Zaplanuj(*model_, dlugosc, parametry, plan)) return false;
    const TZorv_v2::TDekodowanieDanychBiezacych& d = plan.d;
    // The last record of each value of the gate's byte: the OBD block's values come from the
    // last record that ran it active, or were set to 0 by the last that did not.
    std::vector<std::pair<int, uint8_t>> klucze;
    for (const PoleOdpowiedziV2& p : d.wiersze)
        if (d.bramka && p.obiekt == ObiektV2::Parametr && p.numer == d.bramka && p.rodzaj == PoleV2::Bit)
            klucze.push_back({OffsetPolaV2(p), p.maska});
    std::vector<std::array<int, 256>> ostatnie(klucze.size());
    for (auto& o : ostatnie) o.fill(-1);
    for (const auto& k : klucze)
        if (k.first < 0 || k.first >= dlugosc - kBajtyRamki) return false;
    const size_t dlugoscDanych = static_cast<size_t>(d.dlugoscRamki > 0 ? d.dlugoscRamki : dlugosc - kBajtyRamki);
    wartosci.assign(kanaly.size(), std::vector<double>(static_cast<size_t>(std::max(n, 0))));
    std::vector<unsigned char> bufor;
    std::vector<unsigned char> ramka(static_cast<size_t>(dlugosc));
    int licznik = 0;
    for (int i = 0; i < n; ++i) {
        const int wBuforze = i % kRekordowNaOdczyt;
        if (wBuforze == 0) {
            const int ile = std::min(kRekordowNaOdczyt, n - i);
            bufor.resize(static_cast<size_t>(ile) * static_cast<size_t>(dlugosc));
            const int64_t pozycja = poczatekDanych_ + static_cast<int64_t>(i) * dlugosc;
            if (plik_->GetPosition() != pozycja) plik_->Seek(pozycja);
            plik_->ReadBuffer(bufor.data(), static_cast<int>(bufor.size()));
        }
        if (++licznik > 10) {
            licznik = 0;
            if (postep) postep(i);
        }
        const unsigned char* rekord = bufor.data() + static_cast<size_t>(wBuforze) * static_cast<size_t>(dlugosc);
        if (!sprawdzanieNieudane_) {
            ramka.assign(rekord, rekord + dlugosc);
            if (!plan.pakiet->CheckAnswer(ramka)) sprawdzanieNieudane_ = true;
        }
        const unsigned char* dane = rekord + kPoczatekDanych;
        Zapisz(plan.przed, dane);
        if (d.kazdy) d.kazdy(std::span<const uint8_t>(dane, dlugoscDanych));
        if (plan.bramka) {
            const bool aktywny = plan.bramka->GetBit(0) != 0;
            if (plan.blok) {
                if (aktywny) {
                    Zapisz(plan.wBloku, dane);
                    if (d.poAktywnych) d.poAktywnych();
                } else if (d.nieaktywne) {
                    d.nieaktywne();
                }
            }
        }
        Zapisz(plan.po, dane);
        for (TVirtualZorvHardParameter* obraz : plan.dekodowane) obraz->Decode();
        for (size_t k = 0; k < kanaly.size(); ++k) wartosci[k][static_cast<size_t>(i)] = kanaly[k].wartosc();
        for (size_t k = 0; k < klucze.size(); ++k) ostatnie[k][dane[klucze[k].first] & klucze[k].second] = i;
    }
    for (const auto& o : ostatnie)
        for (int r : o)
            if (r >= 0) powtorzyc.push_back(r);
    if (n > 0) powtorzyc.push_back(n - 1);
    std::sort(powtorzyc.begin(), powtorzyc.end());
    powtorzyc.erase(std::unique(powtorzyc.begin(), powtorzyc.end()), powtorzyc.end());
    return true;
}

bool TStrukturaPlikuRejestratora_v1_0::ZapiszKopie(const std::string& nazwa) {
    if (!plik_ || !plik_->SaveToFile(nazwa)) return false;
    if (!sciezka_.empty()) platform::CopyModificationTime(sciezka_, nazwa);
    return true;
}
