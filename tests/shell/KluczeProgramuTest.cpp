// Every text key the program can ask for is answered by both language files: the keys the
// sources name (read from the sources as the tests run), the keys built from a prefix or a
// base key for each value their table can give, and what every model of the factory, the
// oscilloscope's channels and the error lists show through the two translators.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "controls/QOZorvLangTranslator.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "core/ParamBucketInfo.h"
#include "core/VZPar_templateListaBledow.h"
#include "generations/v2/VZPar_templateBladAktualny.h"
#include "generations/v2/Zorv_v2.h"
#include "recognition/FabrykaModeli.h"
#include "scope/GuiOscyloskop.h"
#include "views/ZakladkaParametrow.h"

namespace {

namespace fs = std::filesystem;

const std::string kKatalogJezykow = ZORV_LANG_DIR;
const std::string kZrodla = ZORV_SOURCE_DIR;

// What a translator gives for a key that no line has, and _LANG before it is installed.
bool Blednie(const std::string& tekst) {
    return tekst.find("Err in transl") != std::string::npos || tekst.find("can't call _LANG() yet") != std::string::npos;
}
bool Nieprzetlumaczony(const std::string& tekst) { return tekst.empty() || Blednie(tekst); }

// ---- Reading the sources

struct Literal {
    std::string tekst;
    std::string przed;  // the code before it, comments left out (a short stretch)
    std::string po;     // and after it
};

// The string literals of a C++ source with a little of the code around each; comments and
// character literals are skipped.
std::vector<Literal> Literaly(const std::string& zrodlo) {
    std::string kod;  // the source with comments and literals blanked, same length
    kod.reserve(zrodlo.size());
    struct Miejsce {
        size_t poczatek, koniec;
        std::string tekst;
    };
    std::vector<Miejsce> miejsca;
    size_t i = 0;
    while (i < zrodlo.size()) {
        const char c = zrodlo[i];
        if (c == '/' && i + 1 < zrodlo.size() && zrodlo[i + 1] == '/') {
            while (i < zrodlo.size() && zrodlo[i] != '\n') {
                kod += ' ';
                ++i;
            }
        } else if (c == '/' && i + 1 < zrodlo.size() && zrodlo[i + 1] == '*') {
            const size_t koniec = zrodlo.find("*/", i + 2);
            const size_t do_ = koniec == std::string::npos ? zrodlo.size() : koniec + 2;
            kod.append(do_ - i, ' ');
            i = do_;
        } else if (c == 'R' && i + 1 < zrodlo.size() && zrodlo[i + 1] == '"' &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(zrodlo[i - 1])))) {
            const size_t nawias = zrodlo.find('(', i + 2);
            const std::string znacznik = ")" + zrodlo.substr(i + 2, nawias - i - 2) + "\"";
            const size_t koniec = zrodlo.find(znacznik, nawias);
            const size_t do_ = koniec == std::string::npos ? zrodlo.size() : koniec + znacznik.size();
            miejsca.push_back({kod.size(), do_, zrodlo.substr(nawias + 1, koniec - nawias - 1)});
            kod.append(do_ - i, ' ');
            i = do_;
        } else if (c == '"' || c == '\'') {
            std::string tekst;
            size_t j = i + 1;
            while (j < zrodlo.size() && zrodlo[j] != c) {
                if (zrodlo[j] == '\\' && j + 1 < zrodlo.size()) tekst += zrodlo[j++];
                tekst += zrodlo[j++];
            }
            if (c == '"') miejsca.push_back({kod.size(), j + 1, tekst});
            kod.append(j + 1 - i, ' ');
            i = j + 1;
        } else {
            kod += c;
            ++i;
        }
    }
    std::vector<Literal> wynik;
    constexpr size_t kOtoczenie = 48;
    for (const Miejsce& m : miejsca) {
        const size_t od = m.poczatek > kOtoczenie ? m.poczatek - kOtoczenie : 0;
        std::string przed = kod.substr(od, m.poczatek - od);
        std::string po = kod.substr(std::min(m.koniec, kod.size()), kOtoczenie);
        // Blanks are of no interest; only the code next to the literal is.
        std::erase_if(przed, [](char z) { return std::isspace(static_cast<unsigned char>(z)) != 0; });
        std::erase_if(po, [](char z) { return std::isspace(static_cast<unsigned char>(z)) != 0; });
        wynik.push_back({m.tekst, przed, po});
    }
    return wynik;
}

// The shapes of the program's text keys: "1550_1", "580", "Par1514_V1", "HelpForError_15",
// "ParCustom2_No".
bool KsztaltKlucza(const std::string& t) {
    if (t.empty()) return false;
    const auto cyfry = [&](size_t od) {
        size_t k = od;
        while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) ++k;
        return k;
    };
    const auto reszta = [&](size_t od) {
        // (_[A-Za-z0-9]+)*
        size_t k = od;
        while (k < t.size()) {
            if (t[k] != '_' || k + 1 == t.size()) return false;
            ++k;
            const size_t start = k;
            while (k < t.size() && std::isalnum(static_cast<unsigned char>(t[k]))) ++k;
            if (k == start) return false;
        }
        return true;
    };
    // "0", "0.0": number formats; no key starts with a zero.
    if (std::isdigit(static_cast<unsigned char>(t[0]))) return t[0] != '0' && reszta(cyfry(0));
    if (t.starts_with("Par") && t.size() > 3 && std::isdigit(static_cast<unsigned char>(t[3]))) {
        const size_t k = cyfry(3);
        return t.compare(k, 2, "_V") == 0 && k + 2 < t.size() && cyfry(k + 2) == t.size();
    }
    if (t.starts_with("HelpForError")) return reszta(12);
    if (t.starts_with("ParCustom") && t.size() > 9 && std::isdigit(static_cast<unsigned char>(t[9])))
        return reszta(cyfry(9));
    return false;
}

// Calls whose first argument is a text key.
constexpr std::string_view kWywolaniaZKluczem[] = {
    "_LANG(",           "Translate(",        "SetCaptionTranslate(", "SetHintTranslate(",
    "AddTranslatedText(", "SetTranslatedText(", "UstawKluczNazwy(",     "UstawKluczOpisu(",
};

// Files whose number-shaped literals are figures shown as they are, not keys: the service
// distances and the OBD decoder's number formats.
constexpr std::string_view kLiczbyJakoTekst[] = {"views/CzasPrzegladu.cpp", "obd/OBD_PID.cpp"};
// The stand-in layers sit below the text lookup: their texts are no keys.
constexpr std::string_view kBezKluczy = "platform/";

// A key built at run time: in a file, a literal prefix before " + " or a literal suffix after
// it, with every key the construction can give.
struct Zbudowany {
    std::string plik;
    std::string czesc;  // the literal part, as written
    std::vector<std::string> klucze;
};

std::vector<std::string> Numerowane(const std::string& prefiks, int od, int do_) {
    std::vector<std::string> k;
    for (int n = od; n <= do_; ++n) k.push_back(prefiks + std::to_string(n));
    return k;
}

// The parameters tab's table: captions, hints (the caption key + "_H" where a row names none),
// unit keys and second captions.
std::vector<std::string> KluczeZakladkiParametrow() {
    std::vector<std::string> k;
    for (const ZakladkaParametrow::TGrupa& g : ZakladkaParametrow::Grupy())
        if (g.klucz) k.emplace_back(g.klucz);
    for (const ZakladkaParametrow::TWiersz& w : ZakladkaParametrow::Wiersze()) {
        k.emplace_back(w.klucz);
        if (const std::string podpowiedz = ZakladkaParametrow::KluczPodpowiedzi(w); !podpowiedz.empty())
            k.push_back(podpowiedz);
        if (w.jednostka && *w.jednostka && *w.jednostka != '[') k.emplace_back(w.jednostka);
        if (w.klucz2) k.emplace_back(w.klucz2);
    }
    return k;
}

constexpr int kCylindry = 8;         // injection times, corrections: one per cylinder
constexpr int kNazwaneKodyBledow = 18;  // the registered-error list names codes 0 to 18
constexpr int kKolumnyRamkiZamrozonej = 6;
constexpr int kRodzajeZdarzen = 11;  // a recorder's event kinds 1 to 11

// Every construction the sources hold. One that is not here fails the scan: its keys could
// not be checked.
std::vector<Zbudowany> Zbudowane() {
    std::vector<std::string> ramka;
    for (int c = 0; c < kKolumnyRamkiZamrozonej; ++c) ramka.push_back(std::to_string(1971 + c));
    return {
        {"views/qt/FrameWskaznikiCzasuWtr.cpp", "611_V", Numerowane("611_V", 1, kCylindry)},
        {"views/qt/FrameWskaznikiCzasuWtr.cpp", "612_V", Numerowane("612_V", 1, kCylindry)},
        {"maps/qt/FormKorekcjeWtr.cpp", "73_V", Numerowane("73_V", 1, kCylindry)},
        {"core/VZPar_templateListaBledow.cpp", "Par80_V", Numerowane("Par80_V", 0, kNazwaneKodyBledow)},
        {"views/qt/FormRamkaZamrozona.cpp", "1971", ramka},
        {"scope/ListaRekordow.cpp", "563_", Numerowane("563_", 1, kRodzajeZdarzen)},
        {"views/qt/FrameTabParametry.cpp", "_H", {"90_H", "91_H", "92_H"}},
        {"maps/qt/GuiWykresMap.cpp", "_H", {"430_H", "431_H", "432_H", "433_H"}},
        {"calibration/qt/FormAutoAdaptacja.cpp", "_H", {"1911_H", "1912_H"}},
        {"views/ZakladkaParametrow.cpp", "_H", KluczeZakladkiParametrow()},
    };
}

struct Skan {
    std::map<std::string, std::string> klucze;  // key -> where it was found
    std::vector<std::string> nieznaneBudowy;    // constructions Zbudowane() does not list
};

Skan SkanujZrodla() {
    Skan skan;
    const std::vector<Zbudowany> zbudowane = Zbudowane();
    for (const fs::directory_entry& wpis : fs::recursive_directory_iterator(kZrodla)) {
        const std::string rozszerzenie = wpis.path().extension().string();
        if (!wpis.is_regular_file() || (rozszerzenie != ".cpp" && rozszerzenie != ".h")) continue;
        const std::string plik = fs::relative(wpis.path(), kZrodla).generic_string();
        if (plik.starts_with(kBezKluczy)) continue;
        std::ifstream in(wpis.path(), std::ios::binary);
        std::stringstream bufor;
        bufor << in.rdbuf();
        const bool liczbyJakoTekst = std::ranges::find(kLiczbyJakoTekst, plik) != std::end(kLiczbyJakoTekst);
        for (const Literal& l : Literaly(bufor.str())) {
            const bool prefiks = l.po.starts_with("+");
            const bool sufiks = l.przed.ends_with("+");
            if (prefiks || sufiks) {
                // Only parts of keys are constructions; other joined texts are no keys.
                const bool czescKlucza = (prefiks && (KsztaltKlucza(l.tekst + "1") || KsztaltKlucza(l.tekst))) ||
                                         (sufiks && l.tekst.starts_with("_") && KsztaltKlucza("1" + l.tekst));
                if (!czescKlucza || (liczbyJakoTekst && !l.tekst.starts_with("_"))) continue;
                const bool znana = std::ranges::any_of(zbudowane, [&](const Zbudowany& z) {
                    return z.plik == plik && z.czesc == l.tekst;
                });
                if (!znana) skan.nieznaneBudowy.push_back(plik + ": \"" + l.tekst + "\"");
                continue;
            }
            const bool wywolanie = (l.po.starts_with(")") || l.po.starts_with(",")) &&
                                   std::ranges::any_of(kWywolaniaZKluczem, [&](std::string_view w) {
                                       if (!l.przed.ends_with(w)) return false;
                                       if (l.przed.size() == w.size()) return true;
                                       const char z = l.przed[l.przed.size() - w.size() - 1];
                                       return !std::isalnum(static_cast<unsigned char>(z)) && z != '_';
                                   });
            if (wywolanie || (!liczbyJakoTekst && KsztaltKlucza(l.tekst))) skan.klucze.emplace(l.tekst, plik);
        }
        // A key made of a number the code counts from.
        const std::string tekst = bufor.str();
        for (size_t p = tekst.find("_LANG(std::to_string("); p != std::string::npos;
             p = tekst.find("_LANG(std::to_string(", p + 1)) {
            const size_t od = p + std::string_view("_LANG(std::to_string(").size();
            size_t k = od;
            while (k < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[k]))) ++k;
            const std::string liczba = tekst.substr(od, k - od);
            const bool znana = std::ranges::any_of(zbudowane, [&](const Zbudowany& z) {
                return z.plik == plik && z.czesc == liczba;
            });
            if (!znana) skan.nieznaneBudowy.push_back(plik + ": _LANG(std::to_string(" + liczba + "...");
        }
    }
    for (const Zbudowany& z : zbudowane)
        for (const std::string& k : z.klucze) skan.klucze.emplace(k, z.plik + " (built)");
    return skan;
}

const Skan& Zrodla() {
    static const Skan skan = SkanujZrodla();
    return skan;
}

// ---- The two language files

class KluczeProgramu : public ::testing::TestWithParam<const char*> {
protected:
    KluczeProgramu() {
        formy_.SetLanguageFileName(Plik());
        poprzedni_ = SetLangTranslator([this](const std::string& klucz) { return formy_.Translate(klucz); });
    }
    ~KluczeProgramu() override { SetLangTranslator(std::move(poprzedni_)); }

    std::string Plik() const { return kKatalogJezykow + "/" + GetParam(); }

    TQOZorvLangTranslator formy_;
    TLangTranslator poprzedni_;
};

TEST_P(KluczeProgramu, EveryKeyTheSourcesNameOrBuildIsInTheFile) {
    const Skan& skan = Zrodla();
    EXPECT_TRUE(skan.nieznaneBudowy.empty()) << "keys built where no table says what they can be: "
                                             << ::testing::PrintToString(skan.nieznaneBudowy);
    // The scan reads what it should: the keys of messages, tables and built names alike.
    for (const char* klucz : {"1550_1", "580", "845", "Par1514_V1", "1826_1", "611_V8", "Par80_V18", "1976", "90_H"})
        EXPECT_TRUE(skan.klucze.contains(klucz)) << klucz;
    ASSERT_GT(skan.klucze.size(), 500u);
    for (const auto& [klucz, gdzie] : skan.klucze)
        EXPECT_FALSE(Nieprzetlumaczony(formy_.Translate(klucz))) << klucz << " (" << gdzie << ")";
}

// Every generation's model as the factory builds it: the value texts of its lists, the names
// and descriptions of its current errors, the names and help of every code its error lists
// accept.
TEST_P(KluczeProgramu, EveryModelOfTheFactoryShowsItsTextsInTheLanguage) {
    constexpr unsigned kNajwyzszyNumer = 9999;
    for (const WierszFabrykiModeli& wiersz : FabrykaModeli()) {
        SCOPED_TRACE("generation " + std::to_string(wiersz.generacja));
        std::shared_ptr<TZorv_v2> model = wiersz.utworz(nullptr, Plik(), false);
        model->InitializeOnce(nullptr);
        int teksty = 0, bledy = 0, listy = 0;
        for (unsigned numer = 0; numer <= kNajwyzszyNumer; ++numer) {
            TAVirtualZorvParamHandler* p = nullptr;
            EParamBucketInfo stan = pbiFree;
            std::string nazwa;
            bool uzywany = false;
            if (!model->GetParamInfo(numer, &p, &stan, &nazwa, &uzywany) || !p) continue;
            if (auto* zTekstami = dynamic_cast<TAVirtualZorvParamWithString*>(p)) {
                std::vector<double> wartosci;
                std::vector<std::string> napisy;
                zTekstami->GetValuesAndTexts(wartosci, napisy);
                for (size_t i = 0; i < napisy.size(); ++i) {
                    EXPECT_EQ(napisy[i].find("Err in transl"), std::string::npos)
                        << numer << " " << nazwa << " value " << wartosci[i] << ": " << napisy[i];
                    ++teksty;
                }
            }
            if (auto* blad = dynamic_cast<TVZPar_templateBladAktualny*>(p)) {
                // The injectors' own bits have neither text (their group's flag names them), and
                // most errors have no description: those texts are empty.
                EXPECT_FALSE(Blednie(blad->PobierzNazwe())) << numer << " " << nazwa << " name";
                EXPECT_FALSE(Blednie(blad->PobierzOpis())) << numer << " " << nazwa << " description";
                ++bledy;
            }
            if (auto* lista = dynamic_cast<TVZPar_templateListaBledow*>(p)) {
                // One code at a time, a flag byte of no flags after it; the list keeps the codes
                // its generation accepts.
                for (int kod = 0; kod < 255; ++kod) {
                    for (int b = 0; b < lista->GetByteCount(); ++b) lista->SetByte(b, 0xFF);
                    lista->SetByte(0, static_cast<unsigned char>(kod));
                    lista->Decode();
                    for (int e = 0; e < lista->GetErrorCount(); ++e) {
                        if (lista->GetErrorCode(e) != kod) continue;
                        EXPECT_FALSE(Nieprzetlumaczony(lista->GetErrorName(e))) << numer << " code " << kod;
                        EXPECT_EQ(lista->GetErrorHelp(e).find("Err in transl"), std::string::npos)
                            << numer << " code " << kod;
                        ++listy;
                    }
                }
            }
        }
        EXPECT_GT(teksty, 50);
        EXPECT_GE(bledy, 10);
        EXPECT_GE(listy, 13);
    }
}

TEST_P(KluczeProgramu, EveryOscilloscopeChannelIsNamedInTheLanguage) {
    int nazwane = 0;
    for (const TKanalOscyloskopu& kanal : KanalyOscyloskopu()) {
        if (!kanal.nazwa || !*kanal.nazwa) continue;
        const std::string nazwa = NazwaKanalu(kanal.nazwa);
        EXPECT_EQ(nazwa.find("Err in transl"), std::string::npos) << kanal.seria << ": " << nazwa;
        ++nazwane;
    }
    EXPECT_GT(nazwane, 40);
}

INSTANTIATE_TEST_SUITE_P(Pliki, KluczeProgramu, ::testing::Values("English.lng", "Polish.lng"));

// The scanner itself, on a small source: what counts as a key and what as a construction.
TEST(KluczeProgramuSkaner, FindsKeysAtCallsAndByShapeAndPartsOfBuiltKeys) {
    const std::string zrodlo = R"src(
// _LANG("w komentarzu")
/* "1234" */
void f() {
    Show(_LANG("Language"));
    x = _LANG(warunek ? "1826" : "1826_1");
    const char* t = "hello world";
    etykieta("611_V" + n);
    tip(_LANG(baza + "_H"));
    c = 'x';
}
)src";
    std::set<std::string> klucze, czesci;
    for (const Literal& l : Literaly(zrodlo)) {
        if (l.po.starts_with("+") || l.przed.ends_with("+"))
            czesci.insert(l.tekst);
        else if (KsztaltKlucza(l.tekst) || l.przed.ends_with("_LANG("))
            klucze.insert(l.tekst);
    }
    EXPECT_EQ(klucze, (std::set<std::string>{"Language", "1826", "1826_1"}));
    EXPECT_EQ(czesci, (std::set<std::string>{"611_V", "_H"}));
    const struct {
        const char* tekst;
        bool klucz;
    } ksztalty[] = {
        {"580", true},          {"1550_1", true},      {"90_V2", true},        {"Par1514_V1", true},
        {"HelpForError_13_14_16", true}, {"ParCustom2_No", true}, {"Par80_V", false}, {"611_V", true},
        {"hello", false},       {"1.0", false},        {"12_", false},         {"CP1250", false},
        {"0", false},
    };
    for (const auto& k : ksztalty) EXPECT_EQ(KsztaltKlucza(k.tekst), k.klucz) << k.tekst;
}

}  // namespace
