#include "scope/StrukturaPlikuOscyloskopu.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ZorvBlad.h"
#include "platform/Stream.h"
#include "scope/WersjaProgramu.h"

using namespace osc;

namespace {

constexpr double kProgPunktuMapyF64 = 0.01;
constexpr double kKrokXMapy = 0.1;
constexpr unsigned char kFlagaAktywna = 1;
constexpr int kParametrZaworu = 1310;  // the first channel: a sample exists when it has a value
constexpr int kParametrAktywnosciObd = 680;
constexpr int kWersjaZawszeZAdaptacja = 5;  // its OBD fields have no flag: every sample counts

uint64_t CzytajLE(const unsigned char* p, int rozmiar) {
    uint64_t v = 0;
    for (int i = 0; i < rozmiar; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

void ZapiszLE(unsigned char* p, uint64_t v, int rozmiar) {
    for (int i = 0; i < rozmiar; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Nearest integer (halves to even) held to a byte; a value that is not a number counts as 0.
unsigned char BajtMapy(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<unsigned char>(std::nearbyint(v));
}

unsigned CzytajU16(TSerializacjaDanych& s) {
    unsigned char b[2];
    s.ReadBuffer(b, 2);
    return static_cast<unsigned>(CzytajLE(b, 2));
}

void ZapiszU16(TSerializacjaDanych& s, unsigned v) {
    unsigned char b[2];
    ZapiszLE(b, v, 2);
    s.WriteBuffer(b, 2);
}

}  // namespace

// ---- base

TStrukturaPlikuOscyloskopu::TStrukturaPlikuOscyloskopu(std::string tag, double wersja)
    : MapaBenzynyX(kPunktyMapy),
      MapaBenzynyY(kPunktyMapy),
      MapaGazuX(kPunktyMapy),
      MapaGazuY(kPunktyMapy),
      wersjaZapisywana_(wersja),
      tag_(std::move(tag)) {}

TStrukturaPlikuOscyloskopu::TStrukturaPlikuOscyloskopu(Rodzina rodzina, int wersja)
    : TStrukturaPlikuOscyloskopu(std::string(Tag(rodzina)), wersja) {
    rodzina_ = rodzina;
    czesci_ = CzesciRekordu(rodzina, wersja);
    for (const CzescRekordu& c : czesci_)
        for (const PoleRekordu* p : c.pola) {
            auto& kanaly = p->rodzaj == RodzajPola::Flaga || p->rodzaj == RodzajPola::Surowy ? kanalyBajtow_ : kanaly_;
            kanaly.try_emplace(p->parametr, p->typ, p->skala, p->rodzaj);
        }
}

TStrukturaPlikuOscyloskopu::~TStrukturaPlikuOscyloskopu() = default;

bool TStrukturaPlikuOscyloskopu::ZapiszDoPliku(const std::string&) { return false; }

void TStrukturaPlikuOscyloskopu::RozpocznijZapis() { rozpoczety_ = true; }

TKanalNagrania* TStrukturaPlikuOscyloskopu::Kanal(int parametr) {
    auto it = kanaly_.find(parametr);
    return it == kanaly_.end() ? nullptr : &it->second;
}

TKanalNagrania* TStrukturaPlikuOscyloskopu::KanalBajtow(int parametr) {
    auto it = kanalyBajtow_.find(parametr);
    return it == kanalyBajtow_.end() ? nullptr : &it->second;
}

bool TStrukturaPlikuOscyloskopu::CzyPunkt(int parametr, size_t probka) const {
    for (const CzescRekordu& c : czesci_)
        for (const PoleRekordu* p : c.pola) {
            if (p->parametr != parametr) continue;
            const auto liczby = kanaly_.find(parametr);
            const auto bajty = kanalyBajtow_.find(parametr);
            const size_t ile = liczby != kanaly_.end() ? liczby->second.size() : bajty->second.size();
            if (probka >= ile) return false;
            if (p->flaga == 0) return true;
            const auto flaga = kanalyBajtow_.find(p->flaga);
            if (flaga == kanalyBajtow_.end()) return true;  // this version has no such flag
            return probka < flaga->second.size() && flaga->second.Surowe(probka) == kFlagaAktywna;
        }
    return false;
}

std::vector<int> TStrukturaPlikuOscyloskopu::ParametryKanalow() const {
    std::vector<int> numery;
    for (const auto& [parametr, kanal] : kanaly_) numery.push_back(parametr);
    return numery;
}

std::vector<int> TStrukturaPlikuOscyloskopu::ParametryKanalowBajtow() const {
    std::vector<int> numery;
    for (const auto& [parametr, kanal] : kanalyBajtow_) numery.push_back(parametr);
    return numery;
}

size_t TStrukturaPlikuOscyloskopu::LiczbaProbek() const {
    const auto it = kanaly_.find(kParametrZaworu);
    return it == kanaly_.end() ? 0 : it->second.size();
}

void TStrukturaPlikuOscyloskopu::CzytajNaglowekRodziny(TSerializacjaDanych& strumien) {
    strumien.ReadShortString(kSzerokoscTagu);
    const int wersja = static_cast<int>(CzytajU16(strumien));
    wersjaOdczytana_ = wersja;
    const NaglowekWersji* naglowek = Naglowek(rodzina_, static_cast<int>(wersjaZapisywana_));
    if (!naglowek) throw EZorvBlad("error! TStrukturaPlikuOscyloskopu: no header layout");
    drugiePole_ = naglowek->drugiePole ? CzytajU16(strumien) : wersja;
    for (auto [x, y] : {std::pair{&MapaBenzynyX, &MapaBenzynyY}, std::pair{&MapaGazuX, &MapaGazuY}}) {
        x->assign(kPunktyMapy, 0.0);
        y->assign(kPunktyMapy, 0.0);
        for (int i = 0; i < kPunktyMapy && naglowek->mapy != BlokMap::Brak; ++i) {
            const size_t k = static_cast<size_t>(i);
            if (naglowek->mapy == BlokMap::F64) {
                (*y)[k] = strumien.ReadDouble();
                (*x)[k] = (*y)[k] > kProgPunktuMapyF64 ? i * kKrokXMapy : 0.0;
            } else {
                (*x)[k] = strumien.ReadByte() / 10.0;
                (*y)[k] = i;
            }
        }
    }
}

TKanalNagrania& TStrukturaPlikuOscyloskopu::KanalPola(const PoleRekordu& p) {
    return p.rodzaj == RodzajPola::Flaga || p.rodzaj == RodzajPola::Surowy ? kanalyBajtow_.at(p.parametr)
                                                                          : kanaly_.at(p.parametr);
}

bool TStrukturaPlikuOscyloskopu::CzytajCzesciRekordu(TSerializacjaDanych& strumien) {
    std::vector<unsigned char> bufor;
    for (const CzescRekordu& c : czesci_) {
        if (strumien.GetRemainingSize() < c.rozmiar) return false;
        bufor.resize(static_cast<size_t>(c.rozmiar));
        strumien.ReadBuffer(bufor.data(), c.rozmiar);
        int pozycja = 0;
        for (const PoleRekordu* p : c.pola) {
            KanalPola(*p).DopiszSurowe(bufor.data() + pozycja);
            pozycja += RozmiarTypu(p->typ);
        }
    }
    return true;
}

void TStrukturaPlikuOscyloskopu::WczytajReszteStrumienia(TSerializacjaDanych& strumien) {
    auto bajty = std::make_shared<std::vector<unsigned char>>(static_cast<size_t>(strumien.GetRemainingSize()));
    if (!bajty->empty()) strumien.ReadBuffer(bajty->data(), static_cast<int>(bajty->size()));
    const std::span<const unsigned char> widok(*bajty);
    WczytajBajty(std::move(bajty), widok);
}

void TStrukturaPlikuOscyloskopu::WczytajBajty(std::shared_ptr<const void> wlasciciel, std::span<const unsigned char> bajty) {
    // The header goes through a stream of its own bytes, so that a header cut short fails
    // with the stream's read error exactly as a header read from the whole file would.
    const size_t glowa = std::min<size_t>(bajty.size(), kNajwiekszyNaglowek);
    TSerializacjaDanych naglowek;
    if (glowa > 0) naglowek.WriteBuffer(bajty.data(), static_cast<int>(glowa));
    naglowek.SetPosition(0);
    CzytajNaglowekRodziny(naglowek);
    UstawRekordy(wlasciciel, bajty.subspan(std::min(bajty.size(), static_cast<size_t>(naglowek.GetPosition()))));
    PoWczytaniu();
}

void TStrukturaPlikuOscyloskopu::UstawRekordy(const std::shared_ptr<const void>& wlasciciel,
                                              std::span<const unsigned char> rekordy) {
    size_t rozmiar = 0;
    for (const CzescRekordu& c : czesci_) rozmiar += static_cast<size_t>(c.rozmiar);
    const size_t cale = rozmiar ? rekordy.size() / rozmiar : 0;
    const size_t reszta = rozmiar ? rekordy.size() % rozmiar : 0;
    // A field lies where the parts before it and the fields before it in its part end; the
    // parts of a last record cut short that are whole count as one value more.
    size_t pozycja = 0;
    for (const CzescRekordu& c : czesci_) {
        const size_t liczba = cale + (pozycja + static_cast<size_t>(c.rozmiar) <= reszta ? 1 : 0);
        for (const PoleRekordu* p : c.pola) {
            KanalPola(*p).Widok(wlasciciel, rekordy.data() + pozycja, rozmiar, liczba);
            pozycja += static_cast<size_t>(RozmiarTypu(p->typ));
        }
    }
}

void TStrukturaPlikuOscyloskopu::OproznijKanaly() {
    for (auto& [parametr, kanal] : kanaly_) kanal.clear();
    for (auto& [parametr, kanal] : kanalyBajtow_) kanal.clear();
}

// ---- "Z200Osc"

void TStrukturaPlikuOscyloskopu_v1_10::Wczytaj(TSerializacjaDanych& strumien) { WczytajReszteStrumienia(strumien); }

void TStrukturaPlikuOscyloskopu_v1_10::CzytajNaglowek(TSerializacjaDanych& strumien) {
    CzytajNaglowekRodziny(strumien);
}

bool TStrukturaPlikuOscyloskopu_v1_10::CzytajRekord(TSerializacjaDanych& strumien) {
    return CzytajCzesciRekordu(strumien);
}

// ---- "ZorvOscV2"

void TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::Wczytaj(TSerializacjaDanych& strumien) { WczytajReszteStrumienia(strumien); }

void TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::CzytajNaglowek(TSerializacjaDanych& strumien) {
    CzytajNaglowekRodziny(strumien);
}

bool TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::CzytajRekord(TSerializacjaDanych& strumien) {
    const bool caly = CzytajCzesciRekordu(strumien);
    if (const TKanalNagrania* flagi = KanalBajtow(kParametrAktywnosciObd);
        flagi && flagi->size() == LiczbaProbek() && !flagi->empty() && flagi->back() == kFlagaAktywna)
        daneAdaptacji_ = true;
    return caly;
}

void TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::PoWczytaniu() {
    // One sample with OBD active is enough.
    const TKanalNagrania* flagi = KanalBajtow(kParametrAktywnosciObd);
    daneAdaptacji_ = false;
    for (size_t i = 0; flagi && i < flagi->size() && !daneAdaptacji_; ++i)
        daneAdaptacji_ = *flagi->Pole(i) == kFlagaAktywna;
}

bool TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::CzyDaneAdaptacji() const {
    return wersjaZapisywana_ == kWersjaZawszeZAdaptacja || daneAdaptacji_;
}

void TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::ZapiszNaglowek(TSerializacjaDanych& strumien) {
    for (const std::vector<double>* mapa : {&MapaBenzynyX, &MapaBenzynyY, &MapaGazuX, &MapaGazuY})
        if (mapa->size() != kPunktyMapy) throw EZorvBlad("error! TStrukturaPlikuOscyloskopu_ZorvOscV2_v2");
    std::vector<unsigned char> bloki(2 * kPunktyMapy, 0);
    for (int m = 0; m < 2; ++m) {
        const std::vector<double>& x = m == 0 ? MapaBenzynyX : MapaGazuX;
        const std::vector<double>& y = m == 0 ? MapaBenzynyY : MapaGazuY;
        // In ascending order: a later entry landing on the same position wins.
        for (size_t i = 0; i < kPunktyMapy; ++i) bloki[m * kPunktyMapy + BajtMapy(y[i])] = BajtMapy(x[i] * 10);
    }
    strumien.WriteShortString(tag_, kSzerokoscTagu);
    ZapiszU16(strumien, static_cast<unsigned>(static_cast<uint16_t>(std::trunc(wersjaZapisywana_))));
    drugiePole_ = PobierzMajorWersjiProgramu();
    ZapiszU16(strumien, static_cast<unsigned>(drugiePole_));
    strumien.WriteBuffer(bloki.data(), static_cast<int>(bloki.size()));
}

bool TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::ZapiszRekord(TSerializacjaDanych& strumien, size_t indeks) {
    const TKanalNagrania* zawor = Kanal(kParametrZaworu);
    if (!zawor || indeks >= zawor->size()) return false;
    std::vector<unsigned char> rekord;
    for (const CzescRekordu& c : czesci_)
        for (const PoleRekordu* p : c.pola) {
            // The channels keep their values as the record holds them.
            const TKanalNagrania& kanal = KanalPola(*p);
            if (indeks >= kanal.size())
                throw EZorvBlad("error! ZapiszRekord: no value in channel " + std::to_string(p->parametr));
            const unsigned char* pole = kanal.Pole(indeks);
            rekord.insert(rekord.end(), pole, pole + kanal.Szerokosc());
        }
    strumien.WriteBuffer(rekord.data(), static_cast<int>(rekord.size()));
    OproznijKanaly();
    return true;
}

void TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::RozpocznijZapis() {
    if (rozpoczety_ || !CzyZapisywana()) return;
    rozpoczety_ = true;
    strumien_.SetPosition(0);
    ZapiszNaglowek(strumien_);
}

void TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::DodajRekord() {
    if (!rozpoczety_) {
        // No header yet to append to: the sample has nowhere to go.
        OproznijKanaly();
        return;
    }
    strumien_.SetPosition(static_cast<uint32_t>(strumien_.GetSize()));
    try {
        ZapiszRekord(strumien_, 0);
    } catch (const EZorvBlad&) {
        // One incomplete sample costs that sample, not the recording.
        OproznijKanaly();
    }
}

void TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::Wyczysc() {
    if (!CzyZapisywana()) return;
    strumien_.Clear();
    strumien_.SetPosition(0);
    ZapiszNaglowek(strumien_);
}

bool TStrukturaPlikuOscyloskopu_ZorvOscV2_v2::ZapiszDoPliku(const std::string& nazwa) {
    if (!CzyZapisywana()) return false;
    strumien_.SetPosition(0);
    ZapiszNaglowek(strumien_);
    const bool zapisany = strumien_.SaveToFile(nazwa);
    strumien_.SetPosition(static_cast<uint32_t>(strumien_.GetSize()));
    if (!zapisany) return false;
    Wyczysc();
    return true;
}
