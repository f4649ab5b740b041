/*
 * Builds a generation's parameter objects from its `Tables` and registers them in the bucket,
 * while keeping its own index of them by number. `Zarejestruj` first checks that the side tables
 * are sorted. It then walks the rows in order: for each row it builds any working-time counter
 * that names the row as its converter, resolves a replacement, and constructs the object through
 * the first constructor table that knows its class. The object goes into a slot of `obiekty_`,
 * with its hard and scalar casts cached beside it, and `wgNumeru_` maps every number to that slot.
 * The row's set-up runs only after registration, and `DopiszKodyITeksty` works only on objects
 * that are already registered.
 */
#include "generations/v2/RejestracjaParametrowV2.h"

#include <algorithm>
#include <string>

#include "core/VZCmd_templateSimple.h"
#include "core/VZParConv_SekNaHHMMSS.h"
#include "core/VZPar_DataCzas.h"
#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template2ByteBCDParam.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VZPar_templateListaBledow.h"
#include "core/VZPar_templateMultiByteParam.h"
#include "core/VZPar_templateMultiPointOffsetMapa.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VirtZorvParamBucket.h"
#include "core/ZorvBlad.h"
#include "generations/v2/ParametryV2.h"
#include "generations/v2/VZPar_AktywnoscWtrGazowego.h"
#include "generations/v2/VZPar_CzujnikPoziomuGazu_Rodzaj.h"
#include "generations/v2/VZPar_ModelSterownika.h"
#include "generations/v2/VZPar_NwKorekcjaWtryskiwaczaGazowego.h"
#include "generations/v2/VZPar_templateBladAktualny.h"

namespace {

using namespace ParametryV2;
using C = ParamClass;
using Packet = TAVirtualZorvTransmissionPacket;
using Object = std::shared_ptr<TVirtualZorvInternalParam>;

// Every registration error names the number. For example, `Blad(160, "its class has no code
// list")` gives "Error! TParametryV2::Zarejestruj(): parameter 160: its class has no code list".
EZorvBlad Blad(int numer, const std::string& what) {
    return EZorvBlad("Error! TParametryV2::Zarejestruj(): parameter " + std::to_string(numer) + ": " + what);
}

// A row whose packet the model lacks would make a read-only parameter of a setting.
Packet* PakietWiersza(int numer, const PacketRef& ref, const PakietDlaV2& pakietDla) {
    // A row that names no packet is legal and gets a null packet pointer; only a named packet has
    // to be found.
    if (!ref.has()) return nullptr;
    // An empty lookup function counts as a model with no packets, so any row that names a packet
    // then throws instead of silently getting null.
    Packet* pakiet = pakietDla ? pakietDla(ref.id) : nullptr;
    if (!pakiet)
        throw Blad(numer, "the model has no packet " + std::to_string(ref.id.Generacja()) + ":" +
                              std::to_string(ref.id.Indeks()));
    return pakiet;
}

// Generation 2's constructors, one line per class, each with its row's arguments.
using A = ArgumentyKonstruktora;
// The bit constructors take the inversion flag as a 0/1 byte rather than a bool.
constexpr unsigned char Odwr(const Row& r) { return r.conv.inverted ? 1 : 0; }

// clang-format off
constexpr KonstruktorParametru kKonstruktory[] = {
    {C::TVZPar_template1ByteParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template1ByteParam>(a.pakiet, r.conv.min, r.conv.max, r.conv.step); }},
    {C::TVZPar_template1ByteZnakParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template1ByteZnakParam>(a.pakiet, r.conv.min, r.conv.max, r.conv.step); }},
    {C::TVZPar_template2ByteParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template2ByteParam>(a.pakiet, r.conv.min, r.conv.max, r.conv.step); }},
    {C::TVZPar_template4ByteParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template4ByteParam>(a.pakiet, r.conv.min, r.conv.max, r.conv.step); }},
    {C::TVZPar_template2ByteBCDParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template2ByteBCDParam>(a.pakiet, r.conv.min, r.conv.max, r.conv.lowStep, r.conv.highStep); }},
    {C::TVZPar_templateMultiByteParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_templateMultiByteParam>(a.pakiet, r.image.count, r.conv.factor, r.conv.min, r.conv.max); }},
    {C::TVZPar_templateMultiByteWithOffsetParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_templateMultiByteWithOffsetParam>(a.pakiet, r.image.count, r.conv.offset, r.conv.factor, r.conv.min, r.conv.max); }},
    {C::TVZPar_template1BitParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template1BitParam>(a.pakiet, Odwr(r)); }},
    {C::TVZPar_template1BitStringParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template1BitStringParam>(a.pakiet, Odwr(r), a.tlumacz); }},
    {C::TVZPar_template1BitParamWithRemoteSetValue, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template1BitParamWithRemoteSetValue>(a.pakiet, Odwr(r)); }},
    {C::TVZPar_templateMultiBitParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_templateMultiBitParam>(a.pakiet, r.image.count); }},
    {C::TVZPar_templateMultiBitStringParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_templateMultiBitStringParam>(a.pakiet, r.image.count, a.tlumacz); }},
    {C::TVZPar_template1ByteCustomStringParam, [](const Row&, const A& a) -> Object { return std::make_shared<TVZPar_template1ByteCustomStringParam>(a.pakiet, a.tlumacz); }},
    {C::TVZPar_templateListaBledowString, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_templateListaBledowString>(r.image.count, a.tlumacz); }},
    {C::TVZPar_ObszarCzas, [](const Row&, const A& a) -> Object { return std::make_shared<TVZPar_ObszarCzas>(a.pakiet); }},
    {C::TVZPar_ObszarCzasDataZBlokadaZapisu, [](const Row&, const A& a) -> Object { return std::make_shared<TVZPar_ObszarCzasDataZBlokadaZapisu>(a.pakiet); }},
    {C::TVZParConv_SekNaHHMMSS, [](const Row& r, const A& a) -> Object {
        // The counter arrives through `a.zrodlo` only when `Zarejestruj` found a counter whose
        // `convertedBy` is this row's number; without one the converter has no source.
        if (!a.zrodlo) throw Blad(r.number, "no working-time counter");
        return std::make_shared<TVZParConv_SekNaHHMMSS>(a.zrodlo, r.conv.sourceIndex); }},
    {C::TVZCmd_templateSimple, [](const Row&, const A& a) -> Object { return std::make_shared<TVZCmd_templateSimple>(a.pakiet); }},
    {C::TVZPar_templateMultiPointOffsetMapa, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_templateMultiPointOffsetMapa>(a.pakiet, r.conv.points, r.conv.xStep, r.conv.yStep); }},
    {C::TVZPar_ModelSterownika, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_ModelSterownika>(a.pakiet, a.tlumacz, r.conv.linked); }},
    {C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, [](const Row&, const A& a) -> Object { return std::make_shared<TVZPar_NwKorekcjaWtryskiwaczaGazowego>(a.pakiet); }},
    {C::TVZPar_AktywnoscWtrGazowego, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_AktywnoscWtrGazowego>(a.pakiet, Odwr(r)); }},
    {C::TVZPar_CzujnikPoziomuGazu_Rodzaj, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_CzujnikPoziomuGazu_Rodzaj>(a.pakiet, r.image.count, a.tlumacz); }},
    {C::TVZPar_templateBladAktualny, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_templateBladAktualny>(a.pakiet, Odwr(r), a.tlumacz); }},
};
// clang-format on

constexpr bool KazdaKlasaRaz() {
    // Compile-time check that every enumerator has exactly one constructor line. Adding a class to
    // the X-list without a line, or giving a class two lines, fails the build.
    for (int i = 0; i < ParamClassCount; ++i) {
        int ile = 0;
        for (const KonstruktorParametru& k : kKonstruktory) ile += k.klasa == static_cast<ParamClass>(i) ? 1 : 0;
        if (ile != 1) return false;
    }
    // Each class is counted exactly once above, so any extra entries must carry values outside the
    // enum, and the size comparison catches them.
    return std::size(kKonstruktory) == ParamClassCount;
}
static_assert(KazdaKlasaRaz(), "one constructor per generation-2 class");

// The constructor of the row's class in the first table that has one.
Object Utworz(const Row& row, std::initializer_list<std::span<const KonstruktorParametru>> konstruktory,
              const ArgumentyKonstruktora& a) {
    // The tables are searched in the order the caller lists them. An entry in an earlier table
    // therefore wins over a later table's entry for the same class.
    for (std::span<const KonstruktorParametru> tabela : konstruktory)
        for (const KonstruktorParametru& k : tabela)
            if (k.klasa == row.cls) return k.utworz(row, a);
    throw Blad(row.number, "no constructor for class " + std::to_string(row.cls.Generacja()) + ":" +
                               std::to_string(row.cls.Indeks()) + " " + std::string(ParamClassName(row.cls)));
}

// This is a checked downcast. A set-up item given to a class that lacks the operation throws
// instead of being ignored.
template <class T>
T& Jako(TVirtualZorvInternalParam& obiekt, int numer, const char* operacja) {
    auto* found = dynamic_cast<T*>(&obiekt);
    if (!found) throw Blad(numer, std::string("its class has no ") + operacja);
    return *found;
}

// The two value-list kinds share their list operations but no base.
template <class Step>
void NaLiscieKodow(TVirtualZorvInternalParam& obiekt, int numer, Step step) {
    // The byte kind is tried first and the multi-bit kind second. An object matching neither
    // cannot take defaults or codes.
    if (auto* bajt = dynamic_cast<TVZPar_template1ByteCustomParam*>(&obiekt)) return step(*bajt);
    if (auto* bity = dynamic_cast<TVZPar_templateMultiBitParam*>(&obiekt)) return step(*bity);
    throw Blad(numer, "its class has no code list");
}

void DodajKody(TVirtualZorvInternalParam& obiekt, int numer, std::span<const CodeRange> kody) {
    for (const CodeRange& r : kody)
        NaLiscieKodow(obiekt, numer, [&](auto& lista) {
            // Values rise by one per code from `firstValue`. For example, codes 2..4 with
            // `firstValue` 10 give code 3 the value 10 + (3 − 2) = 11. If `lastCode` is below
            // `firstCode`, nothing is added.
            for (int code = r.firstCode; code <= r.lastCode; ++code)
                lista.AddCode(static_cast<unsigned char>(code), r.firstValue + (code - r.firstCode));
        });
}

void DodajTeksty(TVirtualZorvInternalParam& obiekt, int numer, std::span<const ValueText> teksty) {
    // The cast sits inside the loop, so a number with no texts never needs a string class.
    for (const ValueText& text : teksty) {
        auto& zTekstem = Jako<TVirtualZorvParamWithString>(obiekt, numer, "value texts");
        if (text.kind == TextKind::Key)
            zTekstem.AddTranslatedText(std::string(text.text), text.value);
        else
            zTekstem.AddLiteralText(std::string(text.text), text.value);
    }
}

// The side tables are searched by number: out of order, entries would be skipped unseen.
void SprawdzPorzadek(std::span<const CodeRange> kody, std::span<const ValueText> teksty) {
    // Equal numbers may sit next to each other; only a descending step fails. `Codes`/`Texts` rely
    // on this order to find all of a number's entries.
    if (!std::ranges::is_sorted(kody, {}, &CodeRange::number) || !std::ranges::is_sorted(teksty, {}, &ValueText::number))
        throw EZorvBlad("Error! TParametryV2: code and text tables must be sorted by parameter number");
}

// The row's set-up, in the order the table's rows write it (ParametryV2.h).
void Ustaw(const Row& row, const Tables& tabela, TVirtualZorvInternalParam& obiekt, TVirtZorvParamBucket& rejestr) {
    // The order of the steps below follows the `Setup` list in `ParametryV2.h`. Codes are added
    // after the default value and before the texts.
    const Setup& s = row.setup;
    const int numer = row.number;
    if (s.defaultValue) NaLiscieKodow(obiekt, numer, [&](auto& lista) { lista.SetDefaultValue(*s.defaultValue); });
    if (s.writesDefaultOnUnlisted) NaLiscieKodow(obiekt, numer, [](auto& lista) { lista.SetWriteDefaultOnUnknown(true); });
    // Deactivation goes through the registry with the object and number just registered. This is
    // why `Ustaw` runs after `RegisterParam`.
    if (s.deactivated) rejestr.DeactivateParam(&obiekt, numer);
    DodajKody(obiekt, numer, Codes(tabela.codes, numer));
    DodajTeksty(obiekt, numer, Texts(tabela.texts, numer));
    if (s.forcedValue)
        Jako<TVZPar_template1BitParam>(obiekt, numer, "forced value").SetForcedValue(true, static_cast<char>(*s.forcedValue));
    if (s.valueSetTo) Jako<TVirtualZorvScalarParam>(obiekt, numer, "value").SetValue(*s.valueSetTo);
    if (s.units != Units::None)
        Jako<TVirtualZorvScalarParam>(obiekt, numer, "units").SetUnits(s.units == Units::Temperature ? 0 : 1);
    // An empty key means no key, so nothing is set and no cast is tried.
    if (!s.nameKey.empty())
        Jako<TVZPar_templateBladAktualny>(obiekt, numer, "name key").UstawKluczNazwy(std::string(s.nameKey));
    if (!s.descriptionKey.empty())
        Jako<TVZPar_templateBladAktualny>(obiekt, numer, "description key").UstawKluczOpisu(std::string(s.descriptionKey));
}

}  // namespace

std::span<const KonstruktorParametru> KonstruktoryV2() { return kKonstruktory; }

void TParametryV2::Zarejestruj(const Tables& tabela,
                               std::initializer_list<std::span<const KonstruktorParametru>> konstruktory,
                               TVirtZorvParamBucket& rejestr, TVirtZorvLangTranslator* tlumacz,
                               const PakietDlaV2& pakietDla) {
    // The check runs before any object is created, so badly ordered tables throw before anything
    // is registered.
    SprawdzPorzadek(tabela.codes, tabela.texts);
    for (const Row& row : tabela.rows) {
        // `licznik` stays null for a row that no counter names, and it goes to the row's
        // constructor as its source.
        TVZPar_template4ByteParam* licznik = nullptr;
        // If two counters named the same converter, both would be kept in `liczniki_`, but the
        // later one would become the source and the one found by `Licznik`.
        for (const WorkingTimeCounter& counter : tabela.counters) {
            if (counter.convertedBy != row.number) continue;
            // The counter is built through the same constructor tables by dressing it as a row. It
            // takes the converter's number and name, so errors name that number, and an empty
            // set-up.
            const Row jakoWiersz{row.number, row.name, counter.cls, counter.image, counter.conv, counter.packet, {}};
            // `dynamic_pointer_cast` yields an empty pointer when the constructed class is not the
            // four-byte kind; that case is caught just below.
            auto utworzony = std::dynamic_pointer_cast<TVZPar_template4ByteParam>(
                Utworz(jakoWiersz, konstruktory, {PakietWiersza(row.number, counter.packet, pakietDla), tlumacz, nullptr}));
            if (!utworzony) throw Blad(row.number, "a working-time counter of another class than the four-byte one");
            licznik = utworzony.get();
            // The index is taken before `push_back`, so it equals the new element's position. For
            // example, with 2 counters held, the new one is at 2.
            licznikWgKonwertera_[row.number] = liczniki_.size();
            liczniki_.push_back(std::move(utworzony));
        }

        // If several replacements name this row, the last one in table order applies.
        const Replacement* zastepuje = nullptr;
        for (const Replacement& z : tabela.replacements)
            if (z.by == row.number) zastepuje = &z;
        // The replaced number must already be in `wgNumeru_`, that is, registered by an earlier
        // row. This is checked before the new object is built.
        const auto stary = zastepuje ? wgNumeru_.find(zastepuje->replaced) : wgNumeru_.end();
        if (zastepuje && stary == wgNumeru_.end())
            throw Blad(row.number, "no object " + std::to_string(zastepuje->replaced) + " to take the place of");

        Object obiekt = Utworz(row, konstruktory, {PakietWiersza(row.number, row.packet, pakietDla), tlumacz, licznik});
        ++wersja_;
        size_t miejsce = obiekty_.size();
        // A replacement reuses the old slot, so every number already mapped to that slot reaches
        // the new object without being remapped.
        if (zastepuje) {
            miejsce = stary->second;
            rejestr.UnregisterParam(obiekty_[miejsce].get(), static_cast<unsigned>(zastepuje->replaced));
            // Held, not let go: the packets built so far point at it until they are rebuilt.
            zastapione_.push_back(std::move(obiekty_[miejsce]));
            obiekty_[miejsce] = obiekt;
            // The cached casts are recomputed because the new class may have a different set of
            // bases than the one it replaces.
            sprzetowe_[miejsce] = dynamic_cast<TVirtualZorvHardParameter*>(obiekt.get());
            skalarne_[miejsce] = dynamic_cast<TVirtualZorvScalarParam*>(obiekt.get());
        } else {
            obiekty_.push_back(obiekt);
            sprzetowe_.push_back(dynamic_cast<TVirtualZorvHardParameter*>(obiekt.get()));
            skalarne_.push_back(dynamic_cast<TVirtualZorvScalarParam*>(obiekt.get()));
        }
        // In the replacement case this maps the new number to the old slot. Otherwise it maps it
        // to the slot just appended.
        wgNumeru_[row.number] = miejsce;
        UstawWgNumeru(row.number, miejsce);
        // The replaced number, and any it replaced before, finds the new object too.
        if (zastepuje)
            for (const auto& [numer, m] : wgNumeru_)
                if (m == miejsce) UstawWgNumeru(numer, miejsce);
        // `.data()` is passed as a C string, which relies on the header's rule that names point at
        // NUL-terminated literals.
        rejestr.RegisterParam(obiekt.get(), static_cast<unsigned>(row.number), row.name.data());
        // Set-up comes last because deactivation needs the registration done just above.
        Ustaw(row, tabela, *obiekt, rejestr);
    }
}

void TParametryV2::UstawWgNumeru(int numer, size_t miejsce) {
    // Only numbers in [0, kNumerowWprost) get direct-array entries. Every other number is
    // reachable only through `wgNumeru_`.
    if (numer < 0 || numer >= kNumerowWprost) return;
    const auto i = static_cast<size_t>(numer);
    // Both arrays grow together and are filled with nulls, so index `i` is valid in each.
    // Unregistered numbers below `i` read as null.
    if (sprzetoweWgNumeru_.size() <= i) {
        sprzetoweWgNumeru_.resize(i + 1, nullptr);
        skalarneWgNumeru_.resize(i + 1, nullptr);
    }
    sprzetoweWgNumeru_[i] = sprzetowe_[miejsce];
    skalarneWgNumeru_[i] = skalarne_[miejsce];
}

void TParametryV2::Zarejestruj(TVirtZorvParamBucket& rejestr, TVirtZorvLangTranslator* tlumacz,
                               const PakietDlaV2& pakietDla) {
    // Generation 2 on its own: its own table, with its own constructors as the only constructor
    // table.
    Zarejestruj(ParametryV2::Generation2(), {KonstruktoryV2()}, rejestr, tlumacz, pakietDla);
}

void TParametryV2::DopiszKodyITeksty(std::span<const CodeRange> kody, std::span<const ValueText> teksty) {
    SprawdzPorzadek(kody, teksty);
    // The numbers from both tables are gathered, sorted and deduplicated. Each object is then
    // visited once, and gets its codes before its texts.
    std::vector<int> numery;
    for (const CodeRange& r : kody) numery.push_back(r.number);
    for (const ValueText& t : teksty) numery.push_back(t.number);
    std::sort(numery.begin(), numery.end());
    numery.erase(std::unique(numery.begin(), numery.end()), numery.end());
    for (int numer : numery) {
        TVirtualZorvInternalParam* obiekt = Obiekt(numer);
        // Codes and texts can only be added to numbers that a registration has already placed.
        if (!obiekt) throw Blad(numer, "no object to add codes or texts to");
        DodajKody(*obiekt, numer, Codes(kody, numer));
        DodajTeksty(*obiekt, numer, Texts(teksty, numer));
    }
}

// Without a shared copy: decoding a frame looks up every byte's parameter.
TVirtualZorvInternalParam* TParametryV2::Obiekt(int numer) const {
    // Returns a raw pointer; ownership stays in `obiekty_` (or in `zastapione_` for objects that
    // were replaced).
    const auto found = wgNumeru_.find(numer);
    return found == wgNumeru_.end() ? nullptr : obiekty_[found->second].get();
}

TVirtualZorvScalarParam* TParametryV2::SkalarSpozaTablicy(int numer) const {
    const auto found = wgNumeru_.find(numer);
    return found == wgNumeru_.end() ? nullptr : skalarne_[found->second];
}

TVirtualZorvHardParameter* TParametryV2::SprzetowySpozaTablicy(int numer) const {
    const auto found = wgNumeru_.find(numer);
    return found == wgNumeru_.end() ? nullptr : sprzetowe_[found->second];
}

// Same lookup as `Obiekt`, but hands out shared ownership for callers that keep the object.
std::shared_ptr<TVirtualZorvInternalParam> TParametryV2::Wspolny(int numer) const {
    const auto found = wgNumeru_.find(numer);
    return found == wgNumeru_.end() ? nullptr : obiekty_[found->second];
}

// Returns null for a converter that no working-time counter named during registration.
TVZPar_template4ByteParam* TParametryV2::Licznik(int numerKonwertera) const {
    const auto found = licznikWgKonwertera_.find(numerKonwertera);
    return found == licznikWgKonwertera_.end() ? nullptr : liczniki_[found->second].get();
}
