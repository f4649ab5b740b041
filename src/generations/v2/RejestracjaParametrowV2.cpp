#include "generations/v2/RejestracjaParametrowV2.h"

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

std::string Blad(int numer, const std::string& what) {
    return "Error! TParametryV2::Zarejestruj(): parameter " + std::to_string(numer) + ": " + what;
}

// A row whose packet the model lacks would make a read-only parameter of a setting.
Packet* PakietWiersza(int numer, const PacketRef& ref, const PakietDlaV2& pakietDla) {
    if (!ref.has()) return nullptr;
    Packet* pakiet = pakietDla ? pakietDla(ref.id) : nullptr;
    if (!pakiet)
        throw Blad(numer, "the model has no packet " + std::to_string(ref.id.Generacja()) + ":" +
                              std::to_string(ref.id.Indeks()));
    return pakiet;
}

// The constructor call of each class, with the row's arguments; `zrodlo` is the working-time
// counter of a converter.
Object Utworz(const Row& row, Packet* p, TVirtZorvLangTranslator* t, TVirtualZorvScalarParam* zrodlo) {
    const Conversion& c = row.conv;
    const int n = row.image.count;
    const unsigned char inv = c.inverted ? 1 : 0;
    switch (row.cls) {
        case C::TVZPar_template1ByteParam: return std::make_shared<TVZPar_template1ByteParam>(p, c.min, c.max, c.step);
        case C::TVZPar_template1ByteZnakParam: return std::make_shared<TVZPar_template1ByteZnakParam>(p, c.min, c.max, c.step);
        case C::TVZPar_template2ByteParam: return std::make_shared<TVZPar_template2ByteParam>(p, c.min, c.max, c.step);
        case C::TVZPar_template4ByteParam: return std::make_shared<TVZPar_template4ByteParam>(p, c.min, c.max, c.step);
        case C::TVZPar_template2ByteBCDParam:
            return std::make_shared<TVZPar_template2ByteBCDParam>(p, c.min, c.max, c.lowStep, c.highStep);
        case C::TVZPar_templateMultiByteParam:
            return std::make_shared<TVZPar_templateMultiByteParam>(p, n, c.factor, c.min, c.max);
        case C::TVZPar_templateMultiByteWithOffsetParam:
            return std::make_shared<TVZPar_templateMultiByteWithOffsetParam>(p, n, c.offset, c.factor, c.min, c.max);
        case C::TVZPar_template1BitParam: return std::make_shared<TVZPar_template1BitParam>(p, inv);
        case C::TVZPar_template1BitStringParam: return std::make_shared<TVZPar_template1BitStringParam>(p, inv, t);
        case C::TVZPar_template1BitParamWithRemoteSetValue:
            return std::make_shared<TVZPar_template1BitParamWithRemoteSetValue>(p, inv);
        case C::TVZPar_templateMultiBitParam: return std::make_shared<TVZPar_templateMultiBitParam>(p, n);
        case C::TVZPar_templateMultiBitStringParam: return std::make_shared<TVZPar_templateMultiBitStringParam>(p, n, t);
        case C::TVZPar_template1ByteCustomStringParam: return std::make_shared<TVZPar_template1ByteCustomStringParam>(p, t);
        case C::TVZPar_templateListaBledowString: return std::make_shared<TVZPar_templateListaBledowString>(n, t);
        case C::TVZPar_ObszarCzas: return std::make_shared<TVZPar_ObszarCzas>(p);
        case C::TVZPar_ObszarCzasDataZBlokadaZapisu: return std::make_shared<TVZPar_ObszarCzasDataZBlokadaZapisu>(p);
        case C::TVZParConv_SekNaHHMMSS: return std::make_shared<TVZParConv_SekNaHHMMSS>(zrodlo, c.sourceIndex);
        case C::TVZCmd_templateSimple: return std::make_shared<TVZCmd_templateSimple>(p);
        case C::TVZPar_templateMultiPointOffsetMapa:
            return std::make_shared<TVZPar_templateMultiPointOffsetMapa>(p, c.points, c.xStep, c.yStep);
        case C::TVZPar_ModelSterownika: return std::make_shared<TVZPar_ModelSterownika>(p, t, c.linked);
        case C::TVZPar_NwKorekcjaWtryskiwaczaGazowego: return std::make_shared<TVZPar_NwKorekcjaWtryskiwaczaGazowego>(p);
        case C::TVZPar_AktywnoscWtrGazowego: return std::make_shared<TVZPar_AktywnoscWtrGazowego>(p, inv);
        case C::TVZPar_CzujnikPoziomuGazu_Rodzaj: return std::make_shared<TVZPar_CzujnikPoziomuGazu_Rodzaj>(p, n, t);
        case C::TVZPar_templateBladAktualny: return std::make_shared<TVZPar_templateBladAktualny>(p, inv, t);
    }
    throw Blad(row.number, "unknown class");
}

template <class T>
T& Jako(TVirtualZorvInternalParam& obiekt, int numer, const char* operacja) {
    auto* found = dynamic_cast<T*>(&obiekt);
    if (!found) throw Blad(numer, std::string("its class has no ") + operacja);
    return *found;
}

// The two value-list kinds share their list operations but no base.
template <class Step>
void NaLiscieKodow(TVirtualZorvInternalParam& obiekt, int numer, Step step) {
    if (auto* bajt = dynamic_cast<TVZPar_template1ByteCustomParam*>(&obiekt)) return step(*bajt);
    if (auto* bity = dynamic_cast<TVZPar_templateMultiBitParam*>(&obiekt)) return step(*bity);
    throw Blad(numer, "its class has no code list");
}

// The row's set-up, in the order the table's rows write it (ParametryV2.h).
void Ustaw(const Row& row, TVirtualZorvInternalParam& obiekt, TVirtZorvParamBucket& rejestr) {
    const Setup& s = row.setup;
    const int numer = row.number;
    if (s.defaultValue) NaLiscieKodow(obiekt, numer, [&](auto& lista) { lista.SetDefaultValue(*s.defaultValue); });
    if (s.writesDefaultOnUnlisted) NaLiscieKodow(obiekt, numer, [](auto& lista) { lista.SetWriteDefaultOnUnknown(true); });
    if (s.deactivated) rejestr.DeactivateParam(&obiekt, numer);
    for (const CodeRange& r : Codes(numer))
        NaLiscieKodow(obiekt, numer, [&](auto& lista) {
            for (int code = r.firstCode; code <= r.lastCode; ++code)
                lista.AddCode(static_cast<unsigned char>(code), r.firstValue + (code - r.firstCode));
        });
    for (const ValueText& text : Texts(numer)) {
        auto& teksty = Jako<TVirtualZorvParamWithString>(obiekt, numer, "value texts");
        if (text.kind == TextKind::Key)
            teksty.AddTranslatedText(std::string(text.text), text.value);
        else
            teksty.AddLiteralText(std::string(text.text), text.value);
    }
    if (s.forcedValue)
        Jako<TVZPar_template1BitParam>(obiekt, numer, "forced value").SetForcedValue(true, static_cast<char>(*s.forcedValue));
    if (s.valueSetTo) Jako<TVirtualZorvScalarParam>(obiekt, numer, "value").SetValue(*s.valueSetTo);
    if (s.units != Units::None)
        Jako<TVirtualZorvScalarParam>(obiekt, numer, "units").SetUnits(s.units == Units::Temperature ? 0 : 1);
    if (!s.nameKey.empty())
        Jako<TVZPar_templateBladAktualny>(obiekt, numer, "name key").UstawKluczNazwy(std::string(s.nameKey));
    if (!s.descriptionKey.empty())
        Jako<TVZPar_templateBladAktualny>(obiekt, numer, "description key").UstawKluczOpisu(std::string(s.descriptionKey));
}

}  // namespace

void TParametryV2::Zarejestruj(TVirtZorvParamBucket& rejestr, TVirtZorvLangTranslator* tlumacz,
                               const PakietDlaV2& pakietDla) {
    for (const Row& row : Rows()) {
        TVZPar_template4ByteParam* licznik = nullptr;
        for (const WorkingTimeCounter& counter : WorkingTimeCounters()) {
            if (counter.convertedBy != row.number) continue;
            const Conversion& c = counter.conv;
            auto utworzony = std::make_shared<TVZPar_template4ByteParam>(
                PakietWiersza(row.number, counter.packet, pakietDla), c.min, c.max, c.step);
            licznik = utworzony.get();
            licznikWgKonwertera_[row.number] = liczniki_.size();
            liczniki_.push_back(std::move(utworzony));
        }
        if (row.cls == C::TVZParConv_SekNaHHMMSS && !licznik) throw Blad(row.number, "no working-time counter");

        Object obiekt = Utworz(row, PakietWiersza(row.number, row.packet, pakietDla), tlumacz, licznik);
        wgNumeru_[row.number] = obiekty_.size();
        obiekty_.push_back(obiekt);
        rejestr.RegisterParam(obiekt.get(), static_cast<unsigned>(row.number), row.name.data());
        Ustaw(row, *obiekt, rejestr);
    }
}

TVirtualZorvInternalParam* TParametryV2::Obiekt(int numer) const { return Wspolny(numer).get(); }

std::shared_ptr<TVirtualZorvInternalParam> TParametryV2::Wspolny(int numer) const {
    const auto found = wgNumeru_.find(numer);
    return found == wgNumeru_.end() ? nullptr : obiekty_[found->second];
}

TVZPar_template4ByteParam* TParametryV2::Licznik(int numerKonwertera) const {
    const auto found = licznikWgKonwertera_.find(numerKonwertera);
    return found == licznikWgKonwertera_.end() ? nullptr : liczniki_[found->second].get();
}
