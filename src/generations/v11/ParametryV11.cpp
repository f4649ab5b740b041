#include "generations/v11/ParametryV11.h"

#include <memory>

#include "core/RawValue.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_templateMultiByteParam.h"
#include "generations/v11/PakietyV11.h"
#include "generations/v11/VZPar_SekwencjaWtrysku.h"
#include "generations/v11/VZPar_ZubozeniePrzyPolsekwencji.h"
#include "generations/v11/VZPar_reserverd1ByteForParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/ParametryV4.h"
#include "generations/v8/ParametryV8.h"

namespace ParametryV11 {

namespace {

using ParametryV2::Bits;
using ParametryV2::Bytes;
using ParametryV2::CodeRange;
using ParametryV2::NoPacket;
using ParametryV2::PacketRef;
using ParametryV2::Row;
using ParametryV2::Setup;
using ParametryV2::TextKind;
using ParametryV2::ValueText;
using C2 = ParametryV2::ParamClass;
using C4 = ParametryV4::ParamClass;
using C8 = ParametryV8::ParamClass;
using C11 = ParamClass;
using enum PakietV11;

constexpr auto Blad = C2::TVZPar_templateBladAktualny;
constexpr auto Bajt = C4::TVZPar_template1ByteWithOffsetParam;
// Every current error queues the fixed clearing request F0 10 00 when set.
constexpr PacketRef kKasujBledy{PakietV2::Pak_KasujBledy, 16, 0};
constexpr ParametryV2::Conversion kOdwrocony{.inverted = true};
// Raw 0..255 reads -128..127.
constexpr ParametryV2::Conversion kEmulacja{.min = -128, .max = 127, .step = 1, .offset = -128};
constexpr PacketRef kPakietEmulacji{Pak_UstawieniaEmulacjiLambda, 182};
// The freeze-frame copies take their scales from the live parameters after registration.
constexpr ParametryV2::Conversion kSkalaZZywego{};

constexpr Setup Klucze(const char* nazwa, const char* opis) { return {.nameKey = nazwa, .descriptionKey = opis}; }

#define EMUL(k) {2400 + (k), "Par_UstawienieEmulacjiLambda_B" #k, Bajt, Bytes(1), kEmulacja, kPakietEmulacji}
#define BENZ(k) {3000 + (k), "Par_Bledy_RamkaZamrozona_Wtrysk_CzasWtrBenz" #k, C2::TVZPar_template2ByteParam, Bytes(2), kSkalaZZywego, NoPacket}
#define GAZ(k) {3020 + (k), "Par_Bledy_RamkaZamrozona_Wtrysk_CzasWtrGazu" #k, C2::TVZPar_template2ByteParam, Bytes(2), kSkalaZZywego, NoPacket}
#define WTR(k) {1530 + (k), "Par_Bledy_BladWtryskiwaczaBenzynowego" #k, Blad, Bits(1), kOdwrocony, kKasujBledy}

// clang-format off
constexpr Row kRows[] = {
    {703, "Par_ZubozeniePrzyPolsekwencji", C11::TVZPar_ZubozeniePrzyPolsekwencji, Bytes(1), {}, {PakietV4::Pak_ZubozeniePrzyPolsekwencji, 74}},
    // 1514 and 1516 fill their help with the pressure-sensor type.
    {1514, "Par_Bledy_BladCzujnikaTempGazu", C8::TVZPar_BladZHelpem_13_14_16, Bits(1), kOdwrocony, kKasujBledy, Klucze("Par1514_V1", "HelpForError_13_14_16")},
    {2999, "Par_Dolewanie_Benzyny", Bajt, Bytes(1), {.min = 0, .max = 25, .step = 1, .offset = 0}, {Pak_Dolewanie_Benzyny, 131}},
    {1515, "Par_Bledy_BladCzujnikaTempReduktora", Blad, Bits(1), kOdwrocony, kKasujBledy, Klucze("Par1515_V1", "HelpForError_15")},
    {1516, "Par_Bledy_CzujnikaCisnieniaKol", C8::TVZPar_BladZHelpem_13_14_16, Bits(1), kOdwrocony, NoPacket, Klucze("Par1516_V1", "HelpForError_13_14_16")},
    {1517, "Par_Bledy_BladZasilaniaWtrGaz", Blad, Bits(1), kOdwrocony, NoPacket, Klucze("Par1517_V1", "HelpForError_0_17")},
    {1518, "Par_Bledy_BrakSygnaluObrotow", Blad, Bits(1), kOdwrocony, NoPacket, Klucze("Par1518_V1", "HelpForError_18_19")},
    {1519, "Par_Bledy_BrakSygnaluLambda", Blad, Bits(1), kOdwrocony, NoPacket, Klucze("Par1519_V1", "HelpForError_18_19")},
    WTR(1), WTR(2), WTR(3), WTR(4), WTR(5), WTR(6), WTR(7), WTR(8),
    {2206, "Par_PracaTylkoNaGazie", C2::TVZPar_template1BitStringParam, Bits(1), {}, {Pak_PracaTylkoNaGazie, 126}},
    {2208, "Par_AccelerationEnleanment", C11::TVZPar_template1OffsetByteWithDisable, Bytes(1), {.min = 0, .max = 255, .step = 1, .offset = 0}, {Pak_AccelerationEnleanment, 127}},
    {2209, "Par_ReservedByte_1", C11::TVZPar_reserverd1ByteForParam, Bytes(1), {}, NoPacket},
    {2210, "Par_ReservedByte_2", C11::TVZPar_reserverd1ByteForParam, Bytes(1), {}, NoPacket},
    {2240, "Par_SekwencjaWtrysku", C11::TVZPar_SekwencjaWtrysku, Bytes(3), {}, {Pak_SekwencjaWtrysku, 129}},
    {2247, "Par_BledyWymagajaSynchronizacjiPC", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    // The petrol injection times' scale.
    {1601, "Par_CzasWtryskuBenzMazda", C2::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    // Value = raw x 1.25/256.
    {905, "Par_Sonda_MapaEmulacji", C11::TVZPar_templateMultiByteWithOffsetParam, Bytes(RozmiarMapyEmulacjiV11), {.min = 0, .max = 1.25, .factor = 0.0048828125, .offset = 0}, {Pak_Sonda_MapaEmulacji, 180}},
    EMUL(0), EMUL(1), EMUL(2), EMUL(3), EMUL(4), EMUL(5), EMUL(6), EMUL(7), EMUL(8), EMUL(9), EMUL(10), EMUL(11), EMUL(12),
    EMUL(13), EMUL(14), EMUL(15), EMUL(16), EMUL(17), EMUL(18), EMUL(19), EMUL(20), EMUL(21), EMUL(22), EMUL(23), EMUL(24), EMUL(25),
    {2990, "Par_Bledy_RamkaZamrozona_Poprawna", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    {2991, "Par_Bledy_RamkaZamrozona_NumerBledu", C2::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    BENZ(1), BENZ(2), BENZ(3), BENZ(4), BENZ(5), BENZ(6), BENZ(7), BENZ(8),
    GAZ(1), GAZ(2), GAZ(3), GAZ(4), GAZ(5), GAZ(6), GAZ(7), GAZ(8),
    {3030, "Par_Bledy_RamkaZamrozona_Silnik_Obroty", C2::TVZPar_template2ByteBCDParam, Bytes(2), kSkalaZZywego, NoPacket},
    {3050, "Par_Bledy_RamkaZamrozona_CzujnikCisnienia_CisnienieGazu", C2::TVZPar_template2ByteParam, Bytes(2), kSkalaZZywego, NoPacket},
    {3051, "Par_Bledy_RamkaZamrozona_CzujnikCisnienia_CisnienieWKolektorze", C2::TVZPar_template2ByteParam, Bytes(2), kSkalaZZywego, NoPacket},
    {3110, "Par_Bledy_RamkaZamrozona_CzujnikTempReduktora_Wartosc", C2::TVZPar_template1ByteZnakParam, Bytes(1), kSkalaZZywego, NoPacket},
    {3111, "Par_Bledy_RamkaZamrozona_CzujnikTempGazu_Wartosc", C2::TVZPar_template1ByteZnakParam, Bytes(1), kSkalaZZywego, NoPacket},
    {3080, "Par_Bledy_RamkaZamrozona_NapiecieZasilania", C2::TVZPar_template1ByteParam, Bytes(1), kSkalaZZywego, NoPacket},
    {3600, "Par_Bledy_RamkaZamrozona_CzasPracyBenzyna", C2::TVZPar_template4ByteParam, Bytes(4), kSkalaZZywego, NoPacket},
    {3601, "Par_Bledy_RamkaZamrozona_CzasPracyGaz", C2::TVZPar_template4ByteParam, Bytes(4), kSkalaZZywego, NoPacket},
};
#undef EMUL
#undef BENZ
#undef GAZ
#undef WTR

// The enleanment at half-sequence becomes a switch: a new class under a new number, in the
// object generation 4's tables still name by the old one.
constexpr ParametryV2::Replacement kZastapienia[] = {{kZubozenieGeneracji4, kZubozeniePrzyPolsekwencji}};

constexpr ValueText kTexts[] = {
    {2206, 0.0, TextKind::Key, "ParCustom2_No"},
    {2206, 1.0, TextKind::Key, "ParCustom3_Yes"},
};

constexpr CodeRange kKodyDziedziczonych[] = {
    {112, 44, 44, 44.0, 44.0},
    {160, 129, 129, 19.0, 19.0},
};
// Both texts end in a blank, as the controller's lists show them.
constexpr ValueText kTekstyDziedziczonych[] = {
    {112, 44.0, TextKind::Literal, "LOVATO JLP4 "},
    {160, 19.0, TextKind::Literal, "43PP8-15 CNG "},
};

constexpr ObiektV2 Par = ObiektV2::Parametr;
constexpr KopiaUstawien kKopie[] = {
    {3001, Par, 1001}, {3002, Par, 1002}, {3003, Par, 1003}, {3004, Par, 1004},
    {3005, Par, 1005}, {3006, Par, 1006}, {3007, Par, 1007}, {3008, Par, 1008},
    {3021, Par, 1021}, {3022, Par, 1022}, {3023, Par, 1023}, {3024, Par, 1024},
    {3025, Par, 1025}, {3026, Par, 1026}, {3027, Par, 1027}, {3028, Par, 1028},
    {3030, Par, 1030}, {3050, Par, 1050}, {3051, Par, 1051}, {3110, Par, 1110}, {3111, Par, 1111},
    {3080, Par, 1080},
    {3600, ObiektV2::Licznik, 600}, {3601, ObiektV2::Licznik, 601},
};
// clang-format on

}  // namespace

ParametryV2::Tables Generation11() { return {kRows, {}, kTexts, {}, kZastapienia}; }
std::span<const CodeRange> KodyDoDziedziczonych() { return kKodyDziedziczonych; }
std::span<const ValueText> TekstyDoDziedziczonych() { return kTekstyDziedziczonych; }
std::span<const KopiaUstawien> KopieUstawien() { return kKopie; }

}  // namespace ParametryV11

namespace {

using Object = std::shared_ptr<TVirtualZorvInternalParam>;
using A = ArgumentyKonstruktora;
using ParametryV2::Row;
using C11 = ParametryV11::ParamClass;

// The map as the setter writes it: the encoding before a send limits each byte as the setter
// does, where the base keeps the low 8 bits and a top cell (1.25, raw 256) would go out as 0.
class TMapaOgraniczonaDoBajtu : public TVZPar_templateMultiByteWithOffsetParam {
public:
    TMapaOgraniczonaDoBajtu(TAVirtualZorvTransmissionPacket* packet, int byteCount, double offset, double step,
                            double min, double max)
        : TVZPar_templateMultiByteWithOffsetParam(packet, byteCount, offset, step, min, max),
          offset_(offset), step_(step) {}

    void Encode() override {
        if (!TakeEncodeNeeded()) return;
        for (size_t i = 0; i < bytes_.size(); ++i) {
            const int64_t raw = rawvalue::RoundHalfUp((values_.at(i) - offset_) / step_);
            bytes_[i] = raw > 255 ? 255 : raw < 0 ? 0 : static_cast<unsigned char>(raw);
        }
    }

private:
    double offset_;
    double step_;
};

// clang-format off
constexpr KonstruktorParametru kKonstruktory[] = {
    {C11::TVZPar_ZubozeniePrzyPolsekwencji, [](const Row&, const A& a) -> Object { return std::make_shared<TVZPar_ZubozeniePrzyPolsekwencji>(a.pakiet); }},
    {C11::TVZPar_reserverd1ByteForParam, [](const Row&, const A& a) -> Object { return std::make_shared<TVZPar_reserverd1ByteForParam>(a.pakiet); }},
    {C11::TVZPar_SekwencjaWtrysku, [](const Row&, const A& a) -> Object { return std::make_shared<TVZPar_SekwencjaWtrysku>(a.pakiet, nullptr); }},
    {C11::TVZPar_template1OffsetByteWithDisable, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template1OffsetByteWithDisable>(a.pakiet, r.conv.min, r.conv.max, r.conv.step, r.conv.offset); }},
    {C11::TVZPar_templateMultiByteWithOffsetParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TMapaOgraniczonaDoBajtu>(a.pakiet, r.image.count, r.conv.offset, r.conv.factor, r.conv.min, r.conv.max); }},
};
// clang-format on

}  // namespace

std::span<const KonstruktorParametru> KonstruktoryV11() { return kKonstruktory; }
