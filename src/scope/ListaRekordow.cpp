#include "scope/ListaRekordow.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/DynamicAnsiString.h"
#include "core/Lang.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/ExceptionReport.h"
#include "platform/FileTime.h"
#include "platform/Stream.h"

namespace fs = std::filesystem;

namespace {

// "INFO.LOG" holds a line of some 70 bytes per event; a recorder logs a handful per recording,
// some hundreds of kilobytes in a recorder's life. A longer log is not read.
constexpr int64_t kNajdluzszyLog = 16 * 1024 * 1024;

constexpr int kRodzajZnacznika = 4;
constexpr int kOstatniRodzaj = 11;

std::string Przytnij(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

std::string Male(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string PoOstatnimUkosniku(const std::string& s) {
    const size_t p = s.find_last_of('/');
    return p == std::string::npos ? s : s.substr(p + 1);
}

// A whole field as a decimal number; false for anything else.
bool Liczba(const std::string& s, long long& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    const auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// A file of this path, or of this name in another case in its folder; empty when none.
std::string ZnajdzPlik(const std::string& sciezka) {
    std::error_code ec;
    if (fs::is_regular_file(sciezka, ec)) return sciezka;
    const fs::path p(sciezka);
    const std::string szukana = Male(p.filename().string());
    for (fs::directory_iterator it(p.parent_path(), ec), koniec; !ec && it != koniec; it.increment(ec))
        if (Male(it->path().filename().string()) == szukana && it->is_regular_file(ec)) return it->path().string();
    return {};
}

struct LiniaLogu {
    platform::TDateTime czas;
    std::string sciezka;  // as written, trimmed
    int8_t rodzaj = 0;
    int32_t pozycja = 0;
};

// The fields of a log line that qualifies; false for any other line.
bool PolaLinii(const std::string& linia, std::vector<std::string>& pola) {
    if (linia.empty() || linia[0] != '#') return false;
    pola = PodzielTekst(linia, ";");
    if (pola.size() < 5) return false;
    for (const std::string& p : pola)
        if (Przytnij(p).empty()) return false;
    return true;
}

// False when the line is skipped; an impossible date is reported and keeps time 0.
bool RozbierzLinie(const std::string& linia, LiniaLogu& out) {
    std::vector<std::string> pola;
    if (!PolaLinii(linia, pola)) return false;
    const std::string czas = Przytnij(pola[0].substr(1));
    struct Kawalek {
        size_t od, dlugosc;
    };
    static constexpr Kawalek kKawalki[6] = {{0, 2}, {3, 2}, {6, 4}, {11, 2}, {14, 2}, {17, 2}};
    long long v[6];
    for (int i = 0; i < 6; ++i) {
        if (kKawalki[i].od + kKawalki[i].dlugosc > czas.size()) return false;
        if (!Liczba(czas.substr(kKawalki[i].od, kKawalki[i].dlugosc), v[i])) return false;
    }
    platform::TDateTime data, godzina;
    if (v[2] > 9999 || v[1] > 99 || v[0] > 99 ||
        !platform::TryEncodeDate(static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[0]), data) ||
        !platform::TryEncodeTime(static_cast<int>(v[3]), static_cast<int>(v[4]), static_cast<int>(v[5]), 0, godzina)) {
        platform::ShowException(TDynamicAnsiString(_LANG("1550_D")).Replace("%s", czas));
        out.czas = platform::TDateTime();
    } else {
        out.czas = platform::ComposeDateTime(data, godzina);
    }
    out.sciezka = Przytnij(pola[1]);
    long long rodzaj = 0, pozycja = 0;
    if (Liczba(Przytnij(pola[2]), rodzaj)) {
        out.rodzaj = static_cast<int8_t>(static_cast<uint8_t>(rodzaj & 0xFF));
        if (Liczba(Przytnij(pola[3]), pozycja)) out.pozycja = static_cast<int32_t>(pozycja);
    }
    return true;
}

std::string Tekst(int liczba) { return std::to_string(liczba); }

std::string ZamienPierwsze(std::string tekst, const std::string& znacznik, const std::string& wartosc) {
    const size_t p = tekst.find(znacznik);
    if (p != std::string::npos) tekst.replace(p, znacznik.size(), wartosc);
    return tekst;
}

}  // namespace

std::string TZdarzenieRekordu::OpisRodzaju() const {
    if (Rodzaj < 1 || Rodzaj > kOstatniRodzaj) return {};
    return _LANG("563_" + std::to_string(Rodzaj));
}

void TRekordRejestratora::PrzygotujOpisy() {
    if (Zdarzenia.empty()) {
        TZdarzenieRekordu z;
        z.Rekord = this;
        platform::TDateTime czas;
        if (platform::FileModificationTime(Sciezka, czas)) {
            z.Czas = czas;
            z.TekstCzasu = platform::DateTimeToStr(czas);
        }
        Zdarzenia.push_back(z);
    }
    for (TZdarzenieRekordu& z : Zdarzenia)
        z.Opis = z.Rodzaj == kRodzajZnacznika ? ZamienPierwsze(_LANG("563_4"), "%s", Tekst(z.Pozycja)) : z.OpisRodzaju();
    TZdarzenieRekordu& pierwsze = Zdarzenia.front();
    pierwsze.Pierwsze = true;
    if (pierwsze.Rodzaj == 0 || pierwsze.Rodzaj == kRodzajZnacznika) {
        pierwsze.Opis = _LANG("563_START");
    } else {
        pierwsze.Opis = _LANG("563_START") + ": " + pierwsze.OpisRodzaju();
        Wartosc = Tekst(Zdarzenia.back().Pozycja);
    }
    if (Zdarzenia.size() >= 2) {
        TZdarzenieRekordu& ostatnie = Zdarzenia.back();
        // A closing marker still names its position.
        const std::string rodzaj = ostatnie.Rodzaj == kRodzajZnacznika
                                       ? ZamienPierwsze(_LANG("563_4"), "%s", Tekst(ostatnie.Pozycja))
                                       : ostatnie.OpisRodzaju();
        ostatnie.Opis = _LANG("563_STOP") + ": " + rodzaj;
    }
}

std::vector<std::string> ZnajdzPlikiOsc(const std::string& folder) {
    std::vector<std::string> nazwy;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), koniec; !ec && it != koniec; it.increment(ec)) {
        const std::string nazwa = it->path().filename().string();
        if (nazwa.size() > 4 && Male(nazwa.substr(nazwa.size() - 4)) == ".osc" && it->is_regular_file(ec))
            nazwy.push_back(nazwa);
    }
    std::sort(nazwy.begin(), nazwy.end());
    std::vector<std::string> wynik;
    for (const std::string& n : nazwy) wynik.push_back(folder + n);
    return wynik;
}

std::vector<std::string> PodzielTekst(const std::string& text, const std::string& separator) {
    std::vector<std::string> wynik;
    if (separator.empty()) {
        if (!text.empty()) wynik.push_back(text);
        return wynik;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t p = text.find(separator, pos);
        if (p == std::string::npos) {
            wynik.push_back(text.substr(pos));
            break;
        }
        wynik.push_back(text.substr(pos, p - pos));
        pos = p + separator.size();
    }
    return wynik;
}

std::string NazwaRekordu(const std::string& sciezka) {
    const std::string plik = Przytnij(PoOstatnimUkosniku(sciezka));
    const size_t spacja = plik.find(' ');
    return spacja == std::string::npos ? std::string() : Przytnij(plik.substr(0, spacja + 1));
}

bool TaSamaNazwa(const std::string& a, const std::string& b) { return Male(a) == Male(b); }

bool PorownajRekordy(const std::shared_ptr<TRekordRejestratora>& a, const std::shared_ptr<TRekordRejestratora>& b) {
    if (a->Zdarzenia.empty() || b->Zdarzenia.empty()) return false;
    return a->Zdarzenia.front().Czas.Value() < b->Zdarzenia.front().Czas.Value();
}

TRekordy WczytajRekordy(const TZrodloRekordow& zrodlo) {
    TRekordy rekordy;
    try {
        for (const std::string& plik : ZnajdzPlikiOsc(zrodlo.katalogDanych)) {
            auto r = std::make_shared<TRekordRejestratora>();
            r->Sciezka = plik;
            r->Nazwa = NazwaRekordu(plik);
            rekordy.push_back(r);
        }
        std::vector<unsigned char> bajty;
        const std::string log = zrodlo.katalogDanych + "INFO.LOG";
        // A log that cannot be read, no regular file or too long adds no events, as a missing one.
        if (platform::ReadWholeFile(log, bajty, kNajdluzszyLog)) {
            const std::string tekst(bajty.begin(), bajty.end());
            for (std::string linia : PodzielTekst(tekst, "\n")) {
                if (!linia.empty() && linia.back() == '\r') linia.pop_back();
                try {
                    LiniaLogu l;
                    if (!RozbierzLinie(linia, l)) continue;
                    const std::string nazwaPliku = PoOstatnimUkosniku(l.sciezka);
                    std::string doSprawdzenia;
                    if (zrodlo.trybKatalogu)
                        doSprawdzenia = zrodlo.katalogDanych + nazwaPliku;
                    else if (l.sciezka.size() >= 2 && l.sciezka[1] == ':')
                        doSprawdzenia = zrodlo.katalogGlowny + l.sciezka.substr(2);
                    else
                        doSprawdzenia = zrodlo.katalogDanych + nazwaPliku;
                    if (ZnajdzPlik(doSprawdzenia).empty()) continue;
                    const std::string nazwa = NazwaRekordu(l.sciezka);
                    for (auto& r : rekordy) {
                        if (!TaSamaNazwa(r->Nazwa, nazwa)) continue;
                        TZdarzenieRekordu z;
                        z.Rekord = r.get();
                        z.Czas = l.czas;
                        z.Rodzaj = l.rodzaj;
                        z.Pozycja = l.pozycja;
                        z.TekstCzasu = platform::DateTimeToStr(l.czas);
                        r->Zdarzenia.push_back(std::move(z));
                        break;
                    }
                } catch (const std::exception&) {
                    // One bad line costs only itself.
                }
            }
        }
        for (auto& r : rekordy) r->PrzygotujOpisy();
        std::stable_sort(rekordy.begin(), rekordy.end(), PorownajRekordy);
    } catch (const std::exception&) {
        rekordy.clear();
    }
    return rekordy;
}

std::vector<TZdarzenieRekordu*> WierszeRekordow(const TRekordy& rekordy) {
    std::vector<TZdarzenieRekordu*> wiersze;
    for (const auto& r : rekordy) {
        for (size_t i = 0; i < r->Zdarzenia.size(); ++i)
            if (i == 0 || r->Zdarzenia[i].Rodzaj == kRodzajZnacznika) wiersze.push_back(&r->Zdarzenia[i]);
    }
    return wiersze;
}

void UsunLinieRekordu(const std::string& plikLogu, const std::string& nazwa) {
    if (!platform::FileExists(plikLogu)) return;
    std::vector<unsigned char> bajty;
    if (const platform::FileReadResult odczyt = platform::ReadWholeFile(plikLogu, bajty, kNajdluzszyLog); !odczyt)
        throw platform::Exception(platform::NameAndReason("Cannot read file " + plikLogu, platform::RefusalReason(odczyt)));
    if (nazwa.empty()) return;
    const std::string tekst(bajty.begin(), bajty.end());
    std::string wynik;
    size_t pos = 0;
    bool zmiana = false;
    while (pos < tekst.size()) {
        size_t koniec = tekst.find('\n', pos);
        koniec = koniec == std::string::npos ? tekst.size() : koniec + 1;
        const std::string cala = tekst.substr(pos, koniec - pos);
        pos = koniec;
        std::string linia = cala;
        while (!linia.empty() && (linia.back() == '\n' || linia.back() == '\r')) linia.pop_back();
        const std::vector<std::string> pola = PodzielTekst(linia, ";");
        // Only the line's own recording counts: "0001" is not the recording "00010".
        if (!linia.empty() && linia[0] == '#' && pola.size() >= 2 && TaSamaNazwa(NazwaRekordu(Przytnij(pola[1])), nazwa)) {
            zmiana = true;
            continue;
        }
        wynik += cala;
    }
    if (zmiana) platform::WriteFileAtomically(plikLogu, wynik.data(), wynik.size());
}
