#pragma once
// The generation-2 packet table as data: one row per packet with its transmission settings,
// a side table of payload entries (one element per line, in payload order) and the relation
// "parameter -> the packet that writes it". The model turns the rows into packet objects with
// the loops of PakietyModeluV2.h; the request builder in ZapytaniaPakietowV2.h reads the same
// rows, and both walk the elements with ElementyPakietuV2.h. Rows name packets and answer
// handlers by id (model/IdTabeli.h), so the row types serve the later generations' tables too.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "generations/v2/ObrazyParametrowV2.h"
#include "model/IdTabeli.h"

// The packets, in table order; also the members' names in the original model.
enum class PakietV2 : uint8_t {
    Pak_DaneBiezace,
    Pak_DaneBiezaceKolejkaGlowna,
    Pak_KoniecKalibracji,
    Pak_ZaworIWtryskiwacze,
    Pak_PrzerwanieKalibracji,
    Pak_Identyfikacja,
    Pak_Silnik_IloscCylindrowNaCewke,
    Pak_MapaMnoznika,
    Pak_ObszarInfoStrona0,
    Pak_CzujnikPoziomuGazu,
    Pak_Wtrysk_RodzajWtr,
    Pak_ZaworLPG_ProgTemperaturyReduktora,
    Pak_KasujBledy,
    Pak_CzujnikCisnienia_RodzajCzujnikaGazu,
    Pak_CzujnikTempReduktora_Rodzaj,
    Pak_Silnik_SilnySygnalObrotow,
    Pak_CzujnikTempGazu_Rodzaj,
    Pak_ParametryKalibracji,
    Pak_Silnik_IloscCylindrow,
    Pak_ZapiszUstawienia,
    Pak_ZaworLPG_MinimalneCisnienie,
    Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia,
    Pak_PunktyMapyMnoznika,
    Pak_Silnik_SilnikTurbo,
    Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom,
    Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr,
    Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr,
    Pak_StartKalibracji,
    Pak_OdczytUstawien,
    Pak_CzujnikCisnienia_RodzajCzujnikaKolektora,
    Pak_Bledy_SygnalCiagly,
    Pak_Mapa_BlokujMape,
    Pak_KasujMapeGazu,
    Pak_KasujMapeBenzyny,
    Pak_Kalibracja_CisnienieRobocze,
    Pak_Wtrysk_WtrBenzSterPlusem,
    Pak_ZaworLPG_WylaczPrzyPierwszymBledCis,
    Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia,
    Pak_Wtrysk_CzasRozpoczeciaOgraniczenia,
    Pak_CzujnikPoziomuGazu_SzybkiOdczyt,
    Pak_Butla_PaliwoCNG,
    Pak_Wtrysk_KorekcjeWtrGazowych,
    Pak_ZaworLPG_MinTemperaturaGazu,
    Pak_Wtrysk_WypelnienieOgraniczeniaWtr,
    Pak_Sonda_LambdaRodzaj,
    Pak_Silnik_ProgDetekcjiObrotow,
    Pak_ZapisObszaruInfo,
    Pak_Wtrysk_WtrBenzTypuRenix,
    Pak_MapaKorekcjiOdObrotow,
    Pak_MapaKorekcjiOdTemperatury,
    Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz,
    Pak_ZaworLPG_MaxObrotyLPG,
    Pak_ZaworLPG_MinObrotyLPG,
    Pak_Wtrysk_RodzajSterowania,
    Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania,
    Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony,
};
inline constexpr int LiczbaPakietowV2 = 56;
template <>
struct EnumTabeli<PakietV2> : EnumGeneracji<IdPakietu, 2> {};

enum class KlasaPakietuV2 : uint8_t {
    CombinedPacket_v2,  // TVZTransmissionCombinedPacket_v2(queue, priority, confirmation)
    InstrukcjaIOS,      // TVZInstrukcjaIOS(main queue): priority 15, owner := the model
};

enum class KolejkaV2 : uint8_t {
    Glowna,     // the model's main queue
    Dodatkowa,  // KolejkaDodatkowa, the live-data queue
};

// The model's answer handler hooked on the packet's OnSuccess (virtual, so later generations
// receive the answers through their overrides).
enum class ObslugaOdpowiedziV2 : uint8_t {
    Brak,
    OnOdpowiedzDanychBiezacych,
    OnOdpowiedzDanychBiezacychKolejkiGlownej,
    OnOdpowiedzPrzerwaniaKalibracji,
    DekodujIdentyfikacje,
    OnOdpowiedzObszaruInfo,
    OnOdpowiedzUstawien,
};
template <>
struct EnumTabeli<ObslugaOdpowiedziV2> : EnumGeneracji<IdObslugiOdpowiedzi, 2> {};

struct WierszPakietuV2 {
    IdPakietu pakiet;
    const char* nazwa;             // the member name, "Pak_..."
    uint8_t komenda;               // payload byte 1, after the address byte
    KlasaPakietuV2 klasa;
    unsigned priorytet;            // constructor priority (10, or 15 from TVZInstrukcjaIOS)
    KolejkaV2 kolejka;
    bool potwierdzenie;            // confirmation required (constructor argument)
    int dlugoscDanychOdpowiedzi;   // SetAnswerDataLength; the whole answer is 5 bytes longer
    bool zmiennaDlugosc;           // SetVariableLength
    int timeout;                   // SetTimeout, ms
    int proby;                     // SetRetryCount (0 and 1: a single transmission)
    int opoznieniePoBledzie;       // SetDelayAfterFailure, ms
    int opoznieniePoOdpowiedzi;    // SetDelayAfterAnswer, ms
    IdObslugiOdpowiedzi obsluga;   // Brak (or no id): none
};

// One payload element, as the packet's description operations append it.
enum class ElementV2 : uint8_t {
    Bajt,            // AddByte(wartosc)
    Bit,             // AddBit(wartosc)
    BajtParametru,   // AssignByte(p, indeks)
    BitParametru,    // AssignBit(p, indeks)
    WszystkieBajty,  // AssignAllBytes(p): `ile` elements, image bytes 0 .. ile-1
    Dopelnienie,     // AddByte(0x00) while GetSize() < ile
    FlagaWBajcie,    // one byte of eight bits: AssignBit(p, indeks) at bit `wartosc` (0 the
                     // least significant), AddBit(0) at the seven others
};

struct ElementPakietuV2 {
    IdPakietu pakiet;
    ElementV2 rodzaj;
    ObiektV2 obiekt;     // parameter or working-time counter (parameter elements only)
    int numer;           // parameter number; 0 for literals and padding
    int indeks;          // byte or bit index within the image
    int ile;             // WszystkieBajty: the image size; Dopelnienie: the payload size reached
    uint8_t wartosc;     // Bajt, Bit: the literal; FlagaWBajcie: the flag's bit in the byte
    const char* nazwa;   // registered name of `numer` (for cross-checks); nullptr for literals
};

// Whether row i of a packet table is the packet of enumerator i, as the lookups by place need.
template <class E>
constexpr bool WierszeWKolejnosciEnum(std::span<const WierszPakietuV2> wiersze) {
    for (size_t i = 0; i < wiersze.size(); ++i)
        if (wiersze[i].pakiet != IdPakietu(static_cast<E>(i))) return false;
    return true;
}

// Row helpers of the element tables, for the tables of every generation.
namespace ElementyV2 {

inline constexpr ElementPakietuV2 Bajt(IdPakietu p, uint8_t v) {
    return {p, ElementV2::Bajt, ObiektV2::Parametr, 0, 0, 0, v, nullptr};
}
inline constexpr ElementPakietuV2 Bit(IdPakietu p, uint8_t v) {
    return {p, ElementV2::Bit, ObiektV2::Parametr, 0, 0, 0, v, nullptr};
}
inline constexpr ElementPakietuV2 BajtPar(IdPakietu p, int numer, int indeks, const char* nazwa) {
    return {p, ElementV2::BajtParametru, ObiektV2::Parametr, numer, indeks, 0, 0, nazwa};
}
inline constexpr ElementPakietuV2 BitPar(IdPakietu p, int numer, int indeks, const char* nazwa) {
    return {p, ElementV2::BitParametru, ObiektV2::Parametr, numer, indeks, 0, 0, nazwa};
}
inline constexpr ElementPakietuV2 CalyPar(IdPakietu p, int numer, int ile, const char* nazwa) {
    return {p, ElementV2::WszystkieBajty, ObiektV2::Parametr, numer, 0, ile, 0, nazwa};
}
// The counter shown by converter `numer`; the name is the converter's.
inline constexpr ElementPakietuV2 CalyLicznik(IdPakietu p, int numer, int ile, const char* nazwa) {
    return {p, ElementV2::WszystkieBajty, ObiektV2::Licznik, numer, 0, ile, 0, nazwa};
}
inline constexpr ElementPakietuV2 Dopelnij(IdPakietu p, int rozmiar) {
    return {p, ElementV2::Dopelnienie, ObiektV2::Parametr, 0, 0, rozmiar, 0, nullptr};
}
// A setting of one bit, sent alone as a byte: bit 0 of the image in bit 0 of the byte, the
// seven bits above it 0.
inline constexpr ElementPakietuV2 FlagaPar(IdPakietu p, int numer, const char* nazwa) {
    return {p, ElementV2::FlagaWBajcie, ObiektV2::Parametr, numer, 0, 0, 0, nazwa};
}

}  // namespace ElementyV2

// "Packet of": the packet a parameter (or a counter) is constructed with and sends when set.
struct PakietParametruV2 {
    IdPakietu pakiet;
    ObiektV2 obiekt;
    int numer;
};

// Every row, in table order: PakietyV2()[i].pakiet == PakietV2(i).
std::span<const WierszPakietuV2> PakietyV2();
// The row of a generation-2 packet; std::out_of_range for another id.
const WierszPakietuV2& WierszPakietu(IdPakietu pakiet);
// By member name, for tools and diagnostics; the tables join by id.
std::optional<PakietV2> ZnajdzPakietV2(std::string_view nazwa);

// The data entries of one packet, after its address and command bytes, in payload order: its
// run in a side table grouped by packet (empty when it has none).
std::span<const ElementPakietuV2> ElementyPakietu(std::span<const ElementPakietuV2> tabela, IdPakietu pakiet);
// The same in the generation-2 side table.
std::span<const ElementPakietuV2> ElementyPakietu(IdPakietu pakiet);
// The whole side table, grouped by packet in table order.
std::span<const ElementPakietuV2> ElementyPakietowV2();

std::span<const PakietParametruV2> PakietyParametrowV2();
