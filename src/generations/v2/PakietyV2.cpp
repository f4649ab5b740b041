/*
 * Holds the generation-2 packet tables and the lookups over them. kPakiety has one row per
 * PakietV2 enumerator, in enumerator order, giving the command byte, packet class, priority,
 * queue, confirm flag, answer data length, variable-length flag, time-out, attempts, the two
 * delays and the answer handler. kElementy lists what each packet sends as one contiguous run of
 * elements, and kPakietyParametrow pairs packets with parameter or counter numbers.
 * TPakietyModeluV2 makes and sets up packets from the rows of PakietyV2, and ElementyPakietu cuts
 * a packet's run out of an element table. The compile-time order check is what lets WierszPakietu
 * index rows directly by enumerator.
 */
#include "generations/v2/PakietyV2.h"

#include <array>
#include <stdexcept>

#include "generations/v2/TimeoutsV2.h"
#include "link/LinkTimeouts.h"

namespace {

using enum PakietV2;

// The row's enumerator and its member name from one spelling, so the two cannot drift apart.
#define PAK(n) PakietV2::n, #n

// Rows marked Zwykly are made by TPakietyModeluV2::Utworz as a plain
// TVZTransmissionCombinedPacket_v2 with the row's priority and confirm flag; every row except
// Pak_ZapisObszaruInfo uses it.
constexpr KlasaPakietuV2 Zwykly = KlasaPakietuV2::CombinedPacket_v2;
// Marks the one row, Pak_ZapisObszaruInfo, that Utworz makes as a TVZInstrukcjaIOS, whose owner
// Skomponuj then sets. It is also the only row with priority 15 instead of 10, and the only one
// expecting an answer of 255 bytes.
constexpr KlasaPakietuV2 IOS = KlasaPakietuV2::InstrukcjaIOS;
// The queue of every row except Pak_DaneBiezace.
constexpr KolejkaV2 Glowna = KolejkaV2::Glowna;
// Used only by Pak_DaneBiezace, so command 0x01 appears twice: on this queue as Pak_DaneBiezace
// and on the main queue as Pak_DaneBiezaceKolejkaGlowna. The two rows share the class, priority,
// confirm flag and 68-byte answer, and differ only in queue, time-out, attempts, delays and answer
// handler.
constexpr KolejkaV2 Dodatkowa = KolejkaV2::Dodatkowa;
// The time-out of every row except the five that take kDluga and the one that takes kBiez.
constexpr int kOdp = timeouts::Gen2AnswerMs;
// The time-out of exactly five rows: Pak_Identyfikacja, Pak_ZapiszUstawienia, Pak_OdczytUstawien,
// Pak_ZapisObszaruInfo and Pak_MapaKorekcjiOdTemperatury. Pak_MapaKorekcjiOdObrotow also carries a
// whole map, 338 bytes against 26 and 5 for the temperature map, yet keeps kOdp.
constexpr int kDluga = timeouts::Gen2LongAnswerMs;
// The time-out of Pak_DaneBiezace alone, which is also the only row with zero attempts; every
// other row has four.
constexpr int kBiez = timeouts::Gen2LiveDataAnswerMs;
// The delay after a failure for every row except Pak_DaneBiezace.
constexpr int kPoBl = timeouts::Gen2DelayAfterFailureMs;
// Likewise, the delay after an answer for every row except Pak_DaneBiezace.
constexpr int kPoOd = timeouts::Gen2DelayAfterAnswerMs;
// Fills both delay columns of Pak_DaneBiezace, the only row whose two delays are the same
// constant.
constexpr int kBez = timeouts::Gen2LiveDataDelayMs;
using enum ObslugaOdpowiedziV2;

// clang-format off
constexpr std::array<WierszPakietuV2, LiczbaPakietowV2> kPakiety = {{
    // packet, command, class, priority, queue, confirm, answer data, variable, time-out, attempts,
    // delay after failure / after answer, answer handler
    {PAK(Pak_DaneBiezace), 0x01, Zwykly, 10, Dodatkowa, false, 68, false, kBiez, 0, kBez, kBez, OnOdpowiedzDanychBiezacych},
    {PAK(Pak_DaneBiezaceKolejkaGlowna), 0x01, Zwykly, 10, Glowna, false, 68, false, kOdp, 4, kPoBl, kPoOd, OnOdpowiedzDanychBiezacychKolejkiGlownej},
    {PAK(Pak_KoniecKalibracji), 0x02, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworIWtryskiwacze), 0x03, Zwykly, 10, Glowna, false, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_PrzerwanieKalibracji), 0x05, Zwykly, 10, Glowna, true, 1021, false, kOdp, 4, kPoBl, kPoOd, OnOdpowiedzPrzerwaniaKalibracji},
    {PAK(Pak_Identyfikacja), 0x08, Zwykly, 10, Glowna, true, 15, false, kDluga, 4, kPoBl, kPoOd, DekodujIdentyfikacje},
    {PAK(Pak_Silnik_IloscCylindrowNaCewke), 0x0A, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_MapaMnoznika), 0x0B, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ObszarInfoStrona0), 0x0C, Zwykly, 10, Glowna, false, 1021, false, kOdp, 4, kPoBl, kPoOd, OnOdpowiedzObszaruInfo},
    {PAK(Pak_CzujnikPoziomuGazu), 0x0D, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_RodzajWtr), 0x0E, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_ProgTemperaturyReduktora), 0x0F, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_KasujBledy), 0x10, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_CzujnikCisnienia_RodzajCzujnikaGazu), 0x12, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_CzujnikTempReduktora_Rodzaj), 0x13, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Silnik_SilnySygnalObrotow), 0x17, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_CzujnikTempGazu_Rodzaj), 0x18, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ParametryKalibracji), 0x19, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Silnik_IloscCylindrow), 0x1B, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZapiszUstawienia), 0x1A, Zwykly, 10, Glowna, true, 0, false, kDluga, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_MinimalneCisnienie), 0x1E, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia), 0x1F, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_PunktyMapyMnoznika), 0x20, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Silnik_SilnikTurbo), 0x21, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom), 0x22, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr), 0x23, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr), 0x24, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_StartKalibracji), 0x25, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_OdczytUstawien), 0x26, Zwykly, 10, Glowna, true, 1021, false, kDluga, 4, kPoBl, kPoOd, OnOdpowiedzUstawien},
    {PAK(Pak_CzujnikCisnienia_RodzajCzujnikaKolektora), 0x27, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Bledy_SygnalCiagly), 0x28, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Mapa_BlokujMape), 0x29, Zwykly, 10, Glowna, false, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_KasujMapeGazu), 0x2A, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_KasujMapeBenzyny), 0x2A, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Kalibracja_CisnienieRobocze), 0x2B, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_WtrBenzSterPlusem), 0x2D, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_WylaczPrzyPierwszymBledCis), 0x2E, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia), 0x2F, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_CzasRozpoczeciaOgraniczenia), 0x30, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_CzujnikPoziomuGazu_SzybkiOdczyt), 0x31, Zwykly, 10, Glowna, false, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Butla_PaliwoCNG), 0x33, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_KorekcjeWtrGazowych), 0x35, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_MinTemperaturaGazu), 0x37, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_WypelnienieOgraniczeniaWtr), 0x38, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Sonda_LambdaRodzaj), 0x39, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Silnik_ProgDetekcjiObrotow), 0x3A, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZapisObszaruInfo), 0x3B, IOS, 15, Glowna, false, 255, false, kDluga, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_WtrBenzTypuRenix), 0x3D, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_MapaKorekcjiOdObrotow), 0x3E, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_MapaKorekcjiOdTemperatury), 0x3F, Zwykly, 10, Glowna, true, 0, false, kDluga, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz), 0x40, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_MaxObrotyLPG), 0x41, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_MinObrotyLPG), 0x42, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_RodzajSterowania), 0x43, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania), 0x44, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony), 0x45, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
}};
// clang-format on

#undef PAK

// The packets are found by their rows' places.
constexpr bool RowsInEnumOrder() {
    // Compares each row's id with the enumerator whose value is the row's index; PAK puts the
    // enumerator in the first field, so a row that is moved, missed or added out of place fails
    // here. Rows follow the enumerators, not the command bytes: Pak_ZapiszUstawienia, command
    // 0x1A, sits after Pak_Silnik_IloscCylindrow, command 0x1B.
    for (size_t i = 0; i < kPakiety.size(); ++i)
        if (kPakiety[i].pakiet != IdPakietu(static_cast<PakietV2>(i))) return false;
    return true;
}
// Evaluated at compile time, so a table out of order stops the build instead of letting
// WierszPakietu hand back another packet's row.
static_assert(RowsInEnumOrder());

// A literal byte, naming no parameter. For example, Pak_Identyfikacja sends 0x08, equal to its
// command byte, and Pak_KasujBledy, Pak_PrzerwanieKalibracji and Pak_ObszarInfoStrona0 each send a
// single 0x00 as their only element.
constexpr ElementPakietuV2 Bajt(PakietV2 p, uint8_t v) {
    return {p, ElementV2::Bajt, ObiektV2::Parametr, 0, 0, 0, v, nullptr};
}
// A literal bit, counted into the current group of eight. Worked example: Pak_KasujMapeGazu lists
// 0,0,0,0,0,0,1,0, most significant first, giving 0x02, while Pak_KasujMapeBenzyny lists seven
// zeros and a final 1, giving 0x01. The two rows are identical in kPakiety, command 0x2A included,
// so these bits are the only difference in what they send. Pak_ZaworIWtryskiwacze starts with six
// zero bits, so parameters 172 and 1310 land in bits 1 and 0 of its first byte.
constexpr ElementPakietuV2 Bit(PakietV2 p, uint8_t v) {
    return {p, ElementV2::Bit, ObiektV2::Parametr, 0, 0, 0, v, nullptr};
}
// One byte: byte indeks of parameter numer's image, reached through IZrodloObrazowV2::Bajt.
// Multi-byte values are listed byte by byte. The single-setting packets for 103, 104, 109 and 117
// send index 1 before index 0. Pak_ZapiszUstawienia sends index 1 of 103, 104 and 117 early in the
// block and their index 0 near its end, but for 109 sends index 0 first.
constexpr ElementPakietuV2 BajtPar(PakietV2 p, int numer, int indeks, const char* nazwa) {
    return {p, ElementV2::BajtParametru, ObiektV2::Parametr, numer, indeks, 0, 0, nazwa};
}
// One bit: bit indeks of parameter numer's image, reached through IZrodloObrazowV2::Bit, so only
// ObiektV2::Parametr is possible. Parameter 160 is listed as bits 7 down to 0, which sends its
// byte in the image's own bit order. In Pak_ZapiszUstawienia the flags 177, 176, 175, 174, 173,
// 172, 171 and 222 make up one byte, with 177 in bit 7 and 222 in bit 0.
constexpr ElementPakietuV2 BitPar(PakietV2 p, int numer, int indeks, const char* nazwa) {
    return {p, ElementV2::BitParametru, ObiektV2::Parametr, numer, indeks, 0, 0, nazwa};
}
// All ile bytes of parameter numer in one element: 256 for map 405, 338 for 1210, 26 for 1211, 5
// for 1215 and 11 for each of 610 to 615 and 620 to 624. Map 405 is sent this way both alone in
// Pak_MapaMnoznika and inside Pak_ZapiszUstawienia.
constexpr ElementPakietuV2 CalyPar(PakietV2 p, int numer, int ile, const char* nazwa) {
    return {p, ElementV2::WszystkieBajty, ObiektV2::Parametr, numer, 0, ile, 0, nazwa};
}
// The counter shown by converter `numer`; the name is the converter's.
constexpr ElementPakietuV2 CalyLicznik(PakietV2 p, int numer, int ile, const char* nazwa) {
    // Only Pak_ZapisObszaruInfo uses this, once for each converter 600 to 604 at four bytes each,
    // so the counters take the first 20 bytes of that packet's run, ahead of the 11-byte records.
    return {p, ElementV2::WszystkieBajty, ObiektV2::Licznik, numer, 0, ile, 0, nazwa};
}
// Carries only a size, in the same field CalyPar uses for ile, and names no parameter or byte
// value; its one use, with 257, closes the run of Pak_ZapisObszaruInfo after the brand code byte
// of 640.
constexpr ElementPakietuV2 Dopelnij(PakietV2 p, int rozmiar) {
    return {p, ElementV2::Dopelnienie, ObiektV2::Parametr, 0, 0, rozmiar, 0, nullptr};
}
// A setting of one bit, sent alone as a byte: bit 0 of the image in bit 0 of the byte, the
// seven bits above it 0.
constexpr ElementPakietuV2 FlagaPar(PakietV2 p, int numer, const char* nazwa) {
    // Serves packets that carry one flag on its own, such as Pak_Silnik_SilnikTurbo for 173 or
    // Pak_CzujnikPoziomuGazu_SzybkiOdczyt for 1091. Inside Pak_ZapiszUstawienia the same kind of
    // flag goes as a BitPar element, packed eight to a byte.
    return {p, ElementV2::FlagaWBajcie, ObiektV2::Parametr, numer, 0, 0, 0, nazwa};
}

// Bit elements always come in eights, most significant bit first; a bit element of a
// parameter without a bit index in the table is its bit 0.
// clang-format off
constexpr ElementPakietuV2 kElementy[] = {
    Bajt(Pak_DaneBiezace, 0x01),
    Bajt(Pak_DaneBiezaceKolejkaGlowna, 0x01),
    BajtPar(Pak_KoniecKalibracji, 106, 0, "Par_Kalibracja_CisnienieRobocze"),
    BajtPar(Pak_KoniecKalibracji, 180, 0, "Par_Kalibracja_CzasWtrysku"),
    BajtPar(Pak_KoniecKalibracji, 181, 0, "Par_Kalibracja_Mnoznik"),
    BajtPar(Pak_KoniecKalibracji, 182, 0, "Par_Kalibracja_TemperaturaGazu"),
    BajtPar(Pak_KoniecKalibracji, 107, 0, "Par_ZaworLPG_MinimalneCisnienie"),
    Bit(Pak_ZaworIWtryskiwacze, 0),
    Bit(Pak_ZaworIWtryskiwacze, 0),
    Bit(Pak_ZaworIWtryskiwacze, 0),
    Bit(Pak_ZaworIWtryskiwacze, 0),
    Bit(Pak_ZaworIWtryskiwacze, 0),
    Bit(Pak_ZaworIWtryskiwacze, 0),
    BitPar(Pak_ZaworIWtryskiwacze, 172, 0, "Par_Wtrysk_PrzelaczanieSynchroniczne"),
    BitPar(Pak_ZaworIWtryskiwacze, 1310, 0, "Par_ZaworLPG_Otwarty"),
    BitPar(Pak_ZaworIWtryskiwacze, 1068, 0, "Par_Wtrysk_AktywnoscWtrGazowego8"),
    BitPar(Pak_ZaworIWtryskiwacze, 1067, 0, "Par_Wtrysk_AktywnoscWtrGazowego7"),
    BitPar(Pak_ZaworIWtryskiwacze, 1066, 0, "Par_Wtrysk_AktywnoscWtrGazowego6"),
    BitPar(Pak_ZaworIWtryskiwacze, 1065, 0, "Par_Wtrysk_AktywnoscWtrGazowego5"),
    BitPar(Pak_ZaworIWtryskiwacze, 1064, 0, "Par_Wtrysk_AktywnoscWtrGazowego4"),
    BitPar(Pak_ZaworIWtryskiwacze, 1063, 0, "Par_Wtrysk_AktywnoscWtrGazowego3"),
    BitPar(Pak_ZaworIWtryskiwacze, 1062, 0, "Par_Wtrysk_AktywnoscWtrGazowego2"),
    BitPar(Pak_ZaworIWtryskiwacze, 1061, 0, "Par_Wtrysk_AktywnoscWtrGazowego1"),
    Bajt(Pak_PrzerwanieKalibracji, 0x00),
    Bajt(Pak_Identyfikacja, 0x08),
    BajtPar(Pak_Silnik_IloscCylindrowNaCewke, 101, 0, "Par_Silnik_IloscCylindrowNaCewke"),
    CalyPar(Pak_MapaMnoznika, 405, 256, "Par_MapaMnoznika"),
    Bajt(Pak_ObszarInfoStrona0, 0x00),
    BajtPar(Pak_CzujnikPoziomuGazu, 150, 0, "Par_Centralka_ProgLED1"),
    BajtPar(Pak_CzujnikPoziomuGazu, 151, 0, "Par_Centralka_ProgLED2"),
    BajtPar(Pak_CzujnikPoziomuGazu, 152, 0, "Par_Centralka_ProgLED3"),
    BajtPar(Pak_CzujnikPoziomuGazu, 153, 0, "Par_Centralka_ProgLED4"),
    BitPar(Pak_CzujnikPoziomuGazu, 160, 7, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_CzujnikPoziomuGazu, 160, 6, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_CzujnikPoziomuGazu, 160, 5, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_CzujnikPoziomuGazu, 160, 4, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_CzujnikPoziomuGazu, 160, 3, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_CzujnikPoziomuGazu, 160, 2, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_CzujnikPoziomuGazu, 160, 1, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_CzujnikPoziomuGazu, 160, 0, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BajtPar(Pak_Wtrysk_RodzajWtr, 112, 0, "Par_Wtrysk_RodzajWtr"),
    BajtPar(Pak_ZaworLPG_ProgTemperaturyReduktora, 105, 0, "Par_ZaworLPG_ProgTemperaturyReduktora"),
    Bajt(Pak_KasujBledy, 0x00),
    BajtPar(Pak_CzujnikCisnienia_RodzajCzujnikaGazu, 163, 0, "Par_CzujnikCisnienia_RodzajCzujnikaGazu"),
    BajtPar(Pak_CzujnikTempReduktora_Rodzaj, 161, 0, "Par_CzujnikTempReduktora_Rodzaj"),
    FlagaPar(Pak_Silnik_SilnySygnalObrotow, 171, "Par_Silnik_SilnySygnalObrotow"),
    BajtPar(Pak_CzujnikTempGazu_Rodzaj, 162, 0, "Par_CzujnikTempGazu_Rodzaj"),
    BajtPar(Pak_ParametryKalibracji, 180, 0, "Par_Kalibracja_CzasWtrysku"),
    BajtPar(Pak_ParametryKalibracji, 183, 0, "Par_Kalibracja_HisterezaCzasuWtrysku"),
    BajtPar(Pak_ParametryKalibracji, 181, 0, "Par_Kalibracja_Mnoznik"),
    BajtPar(Pak_Silnik_IloscCylindrow, 102, 0, "Par_Silnik_IloscCylindrow"),
    BajtPar(Pak_ZapiszUstawienia, 101, 0, "Par_Silnik_IloscCylindrowNaCewke"),
    BajtPar(Pak_ZapiszUstawienia, 102, 0, "Par_Silnik_IloscCylindrow"),
    BajtPar(Pak_ZapiszUstawienia, 103, 1, "Par_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz"),
    BajtPar(Pak_ZapiszUstawienia, 104, 1, "Par_ZaworLPG_MaxObrotyLPG"),
    BajtPar(Pak_ZapiszUstawienia, 150, 0, "Par_Centralka_ProgLED1"),
    BajtPar(Pak_ZapiszUstawienia, 151, 0, "Par_Centralka_ProgLED2"),
    BajtPar(Pak_ZapiszUstawienia, 152, 0, "Par_Centralka_ProgLED3"),
    BajtPar(Pak_ZapiszUstawienia, 153, 0, "Par_Centralka_ProgLED4"),
    BitPar(Pak_ZapiszUstawienia, 160, 7, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_ZapiszUstawienia, 160, 6, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_ZapiszUstawienia, 160, 5, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_ZapiszUstawienia, 160, 4, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_ZapiszUstawienia, 160, 3, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_ZapiszUstawienia, 160, 2, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_ZapiszUstawienia, 160, 1, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BitPar(Pak_ZapiszUstawienia, 160, 0, "Par_CzujnikPoziomuGazu_Rodzaj"),
    BajtPar(Pak_ZapiszUstawienia, 161, 0, "Par_CzujnikTempReduktora_Rodzaj"),
    BajtPar(Pak_ZapiszUstawienia, 162, 0, "Par_CzujnikTempGazu_Rodzaj"),
    BajtPar(Pak_ZapiszUstawienia, 163, 0, "Par_CzujnikCisnienia_RodzajCzujnikaGazu"),
    BajtPar(Pak_ZapiszUstawienia, 164, 0, "Par_CzujnikCisnienia_RodzajCzujnikaKolektora"),
    BitPar(Pak_ZapiszUstawienia, 177, 0, "Par_Wtrysk_WtrBenzSterPlusem"),
    BitPar(Pak_ZapiszUstawienia, 176, 0, "Par_Mapa_BlokujMape"),
    BitPar(Pak_ZapiszUstawienia, 175, 0, "Par_Bledy_SygnalCiagly"),
    BitPar(Pak_ZapiszUstawienia, 174, 0, "Par_Kalibracja_SterownikSkalibrowany"),
    BitPar(Pak_ZapiszUstawienia, 173, 0, "Par_Silnik_SilnikTurbo"),
    BitPar(Pak_ZapiszUstawienia, 172, 0, "Par_Wtrysk_PrzelaczanieSynchroniczne"),
    BitPar(Pak_ZapiszUstawienia, 171, 0, "Par_Silnik_SilnySygnalObrotow"),
    BitPar(Pak_ZapiszUstawienia, 222, 0, "Par_Wtrysk_OgrPraduWtryskiwacza"),
    BajtPar(Pak_ZapiszUstawienia, 105, 0, "Par_ZaworLPG_ProgTemperaturyReduktora"),
    BajtPar(Pak_ZapiszUstawienia, 106, 0, "Par_Kalibracja_CisnienieRobocze"),
    BajtPar(Pak_ZapiszUstawienia, 180, 0, "Par_Kalibracja_CzasWtrysku"),
    BajtPar(Pak_ZapiszUstawienia, 181, 0, "Par_Kalibracja_Mnoznik"),
    BajtPar(Pak_ZapiszUstawienia, 182, 0, "Par_Kalibracja_TemperaturaGazu"),
    BajtPar(Pak_ZapiszUstawienia, 107, 0, "Par_ZaworLPG_MinimalneCisnienie"),
    BajtPar(Pak_ZapiszUstawienia, 108, 0, "Par_ZaworLPG_CzasWylPrzyBledzieCisnienia"),
    BajtPar(Pak_ZapiszUstawienia, 109, 0, "Par_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom"),
    BajtPar(Pak_ZapiszUstawienia, 110, 0, "Par_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr"),
    BajtPar(Pak_ZapiszUstawienia, 111, 0, "Par_Wtrysk_CzasOtwarciaOrazZamknieciaWtr"),
    BajtPar(Pak_ZapiszUstawienia, 112, 0, "Par_Wtrysk_RodzajWtr"),
    BajtPar(Pak_ZapiszUstawienia, 450, 0, "Par_MapaMnoznikaPunkt1"),
    BajtPar(Pak_ZapiszUstawienia, 451, 0, "Par_MapaMnoznikaPunkt2"),
    BajtPar(Pak_ZapiszUstawienia, 452, 0, "Par_MapaMnoznikaPunkt3"),
    BajtPar(Pak_ZapiszUstawienia, 453, 0, "Par_MapaMnoznikaPunkt4"),
    BajtPar(Pak_ZapiszUstawienia, 454, 0, "Par_MapaMnoznikaPunkt5"),
    BajtPar(Pak_ZapiszUstawienia, 455, 0, "Par_MapaMnoznikaPunkt6"),
    BajtPar(Pak_ZapiszUstawienia, 456, 0, "Par_MapaMnoznikaPunkt7"),
    BajtPar(Pak_ZapiszUstawienia, 457, 0, "Par_MapaMnoznikaPunkt8"),
    BajtPar(Pak_ZapiszUstawienia, 458, 0, "Par_MapaMnoznikaPunkt9"),
    BajtPar(Pak_ZapiszUstawienia, 459, 0, "Par_MapaMnoznikaPunkt10"),
    CalyPar(Pak_ZapiszUstawienia, 405, 256, "Par_MapaMnoznika"),
    Bit(Pak_ZapiszUstawienia, 0),
    Bit(Pak_ZapiszUstawienia, 0),
    Bit(Pak_ZapiszUstawienia, 0),
    Bit(Pak_ZapiszUstawienia, 0),
    BitPar(Pak_ZapiszUstawienia, 224, 0, "Par_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony"),
    BitPar(Pak_ZapiszUstawienia, 170, 0, "Par_Wtrysk_WtrBenzTypuRenix"),
    BitPar(Pak_ZapiszUstawienia, 221, 0, "Par_Butla_PaliwoCNG"),
    BitPar(Pak_ZapiszUstawienia, 220, 0, "Par_ZaworLPG_WylaczPrzyPierwszymBledCis"),
    BajtPar(Pak_ZapiszUstawienia, 115, 0, "Par_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia"),
    BajtPar(Pak_ZapiszUstawienia, 116, 0, "Par_Wtrysk_CzasRozpoczeciaOgraniczenia"),
    BajtPar(Pak_ZapiszUstawienia, 109, 1, "Par_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom"),
    BajtPar(Pak_ZapiszUstawienia, 300, 0, "Par_Wtrysk_KorekcjaWtrGazowego1"),
    BajtPar(Pak_ZapiszUstawienia, 301, 0, "Par_Wtrysk_KorekcjaWtrGazowego2"),
    BajtPar(Pak_ZapiszUstawienia, 302, 0, "Par_Wtrysk_KorekcjaWtrGazowego3"),
    BajtPar(Pak_ZapiszUstawienia, 303, 0, "Par_Wtrysk_KorekcjaWtrGazowego4"),
    BajtPar(Pak_ZapiszUstawienia, 304, 0, "Par_Wtrysk_KorekcjaWtrGazowego5"),
    BajtPar(Pak_ZapiszUstawienia, 305, 0, "Par_Wtrysk_KorekcjaWtrGazowego6"),
    BajtPar(Pak_ZapiszUstawienia, 306, 0, "Par_Wtrysk_KorekcjaWtrGazowego7"),
    BajtPar(Pak_ZapiszUstawienia, 307, 0, "Par_Wtrysk_KorekcjaWtrGazowego8"),
    BajtPar(Pak_ZapiszUstawienia, 117, 1, "Par_ZaworLPG_MinObrotyLPG"),
    BajtPar(Pak_ZapiszUstawienia, 118, 0, "Par_ZaworLPG_MinTemperaturaGazu"),
    BajtPar(Pak_ZapiszUstawienia, 119, 0, "Par_Wtrysk_WypelnienieOgraniczeniaWtr"),
    BajtPar(Pak_ZapiszUstawienia, 120, 0, "Par_Sonda_LambdaRodzaj"),
    BajtPar(Pak_ZapiszUstawienia, 121, 0, "Par_Silnik_ProgDetekcjiObrotow"),
    CalyPar(Pak_ZapiszUstawienia, 1210, 338, "Par_MapaKorekcjiOdObrotow"),
    CalyPar(Pak_ZapiszUstawienia, 1211, 26, "Par_MapaKorekcjiOdTemperatury"),
    CalyPar(Pak_ZapiszUstawienia, 1215, 5, "Par_MapaKorekcjiOdTemperatury_PunktyZaczepienia"),
    BajtPar(Pak_ZapiszUstawienia, 103, 0, "Par_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz"),
    BajtPar(Pak_ZapiszUstawienia, 104, 0, "Par_ZaworLPG_MaxObrotyLPG"),
    BajtPar(Pak_ZapiszUstawienia, 117, 0, "Par_ZaworLPG_MinObrotyLPG"),
    BajtPar(Pak_ZapiszUstawienia, 223, 0, "Par_Wtrysk_RodzajSterowania"),
    BajtPar(Pak_ZapiszUstawienia, 226, 0, "Par_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania"),
    BajtPar(Pak_ZaworLPG_MinimalneCisnienie, 107, 0, "Par_ZaworLPG_MinimalneCisnienie"),
    BajtPar(Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia, 108, 0, "Par_ZaworLPG_CzasWylPrzyBledzieCisnienia"),
    BajtPar(Pak_PunktyMapyMnoznika, 450, 0, "Par_MapaMnoznikaPunkt1"),
    BajtPar(Pak_PunktyMapyMnoznika, 451, 0, "Par_MapaMnoznikaPunkt2"),
    BajtPar(Pak_PunktyMapyMnoznika, 452, 0, "Par_MapaMnoznikaPunkt3"),
    BajtPar(Pak_PunktyMapyMnoznika, 453, 0, "Par_MapaMnoznikaPunkt4"),
    BajtPar(Pak_PunktyMapyMnoznika, 454, 0, "Par_MapaMnoznikaPunkt5"),
    BajtPar(Pak_PunktyMapyMnoznika, 455, 0, "Par_MapaMnoznikaPunkt6"),
    BajtPar(Pak_PunktyMapyMnoznika, 456, 0, "Par_MapaMnoznikaPunkt7"),
    BajtPar(Pak_PunktyMapyMnoznika, 457, 0, "Par_MapaMnoznikaPunkt8"),
    BajtPar(Pak_PunktyMapyMnoznika, 458, 0, "Par_MapaMnoznikaPunkt9"),
    BajtPar(Pak_PunktyMapyMnoznika, 459, 0, "Par_MapaMnoznikaPunkt10"),
    FlagaPar(Pak_Silnik_SilnikTurbo, 173, "Par_Silnik_SilnikTurbo"),
    BajtPar(Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, 109, 1, "Par_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom"),
    BajtPar(Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, 109, 0, "Par_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom"),
    BajtPar(Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr, 110, 0, "Par_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr"),
    BajtPar(Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr, 111, 0, "Par_Wtrysk_CzasOtwarciaOrazZamknieciaWtr"),
    BajtPar(Pak_CzujnikCisnienia_RodzajCzujnikaKolektora, 164, 0, "Par_CzujnikCisnienia_RodzajCzujnikaKolektora"),
    FlagaPar(Pak_Bledy_SygnalCiagly, 175, "Par_Bledy_SygnalCiagly"),
    FlagaPar(Pak_Mapa_BlokujMape, 176, "Par_Mapa_BlokujMape"),
    Bit(Pak_KasujMapeGazu, 0),
    Bit(Pak_KasujMapeGazu, 0),
    Bit(Pak_KasujMapeGazu, 0),
    Bit(Pak_KasujMapeGazu, 0),
    Bit(Pak_KasujMapeGazu, 0),
    Bit(Pak_KasujMapeGazu, 0),
    Bit(Pak_KasujMapeGazu, 1),
    Bit(Pak_KasujMapeGazu, 0),
    Bit(Pak_KasujMapeBenzyny, 0),
    Bit(Pak_KasujMapeBenzyny, 0),
    Bit(Pak_KasujMapeBenzyny, 0),
    Bit(Pak_KasujMapeBenzyny, 0),
    Bit(Pak_KasujMapeBenzyny, 0),
    Bit(Pak_KasujMapeBenzyny, 0),
    Bit(Pak_KasujMapeBenzyny, 0),
    Bit(Pak_KasujMapeBenzyny, 1),
    BajtPar(Pak_Kalibracja_CisnienieRobocze, 106, 0, "Par_Kalibracja_CisnienieRobocze"),
    FlagaPar(Pak_Wtrysk_WtrBenzSterPlusem, 177, "Par_Wtrysk_WtrBenzSterPlusem"),
    FlagaPar(Pak_ZaworLPG_WylaczPrzyPierwszymBledCis, 220, "Par_ZaworLPG_WylaczPrzyPierwszymBledCis"),
    BajtPar(Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia, 115, 0, "Par_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia"),
    BajtPar(Pak_Wtrysk_CzasRozpoczeciaOgraniczenia, 116, 0, "Par_Wtrysk_CzasRozpoczeciaOgraniczenia"),
    FlagaPar(Pak_CzujnikPoziomuGazu_SzybkiOdczyt, 1091, "Par_CzujnikPoziomuGazu_SzybkiOdczyt"),
    FlagaPar(Pak_Butla_PaliwoCNG, 221, "Par_Butla_PaliwoCNG"),
    BajtPar(Pak_Wtrysk_KorekcjeWtrGazowych, 300, 0, "Par_Wtrysk_KorekcjaWtrGazowego1"),
    BajtPar(Pak_Wtrysk_KorekcjeWtrGazowych, 301, 0, "Par_Wtrysk_KorekcjaWtrGazowego2"),
    BajtPar(Pak_Wtrysk_KorekcjeWtrGazowych, 302, 0, "Par_Wtrysk_KorekcjaWtrGazowego3"),
    BajtPar(Pak_Wtrysk_KorekcjeWtrGazowych, 303, 0, "Par_Wtrysk_KorekcjaWtrGazowego4"),
    BajtPar(Pak_Wtrysk_KorekcjeWtrGazowych, 304, 0, "Par_Wtrysk_KorekcjaWtrGazowego5"),
    BajtPar(Pak_Wtrysk_KorekcjeWtrGazowych, 305, 0, "Par_Wtrysk_KorekcjaWtrGazowego6"),
    BajtPar(Pak_Wtrysk_KorekcjeWtrGazowych, 306, 0, "Par_Wtrysk_KorekcjaWtrGazowego7"),
    BajtPar(Pak_Wtrysk_KorekcjeWtrGazowych, 307, 0, "Par_Wtrysk_KorekcjaWtrGazowego8"),
    BajtPar(Pak_ZaworLPG_MinTemperaturaGazu, 118, 0, "Par_ZaworLPG_MinTemperaturaGazu"),
    BajtPar(Pak_Wtrysk_WypelnienieOgraniczeniaWtr, 119, 0, "Par_Wtrysk_WypelnienieOgraniczeniaWtr"),
    BajtPar(Pak_Sonda_LambdaRodzaj, 120, 0, "Par_Sonda_LambdaRodzaj"),
    BajtPar(Pak_Silnik_ProgDetekcjiObrotow, 121, 0, "Par_Silnik_ProgDetekcjiObrotow"),
    CalyLicznik(Pak_ZapisObszaruInfo, 600, 4, "Par_Sterownik_CzasPracyBenzyna - format HHMMSS"),
    CalyLicznik(Pak_ZapisObszaruInfo, 601, 4, "Par_Sterownik_CzasPracyGaz - format HHMMSS"),
    CalyLicznik(Pak_ZapisObszaruInfo, 602, 4, "Par_Sterownik_CzasPracyBenzynaDoOstPol - format HHMMSS"),
    CalyLicznik(Pak_ZapisObszaruInfo, 603, 4, "Par_Sterownik_CzasPracyGazDoOstPol - format HHMMSS"),
    CalyLicznik(Pak_ZapisObszaruInfo, 604, 4, "Par_Sterownik_CzasPrzegladu - format HHMMSS"),
    CalyPar(Pak_ZapisObszaruInfo, 610, 11, "Par_Sterownik_DataPierwszegoTestu"),
    CalyPar(Pak_ZapisObszaruInfo, 611, 11, "Par_Sterownik_DataOstatniegoTestu"),
    CalyPar(Pak_ZapisObszaruInfo, 612, 11, "Par_Sterownik_DataPierwszegoPolZPC"),
    CalyPar(Pak_ZapisObszaruInfo, 613, 11, "Par_Sterownik_DataOstatniegoPolZPC"),
    CalyPar(Pak_ZapisObszaruInfo, 614, 11, "Par_Sterownik_DataPierwszejModUst"),
    CalyPar(Pak_ZapisObszaruInfo, 615, 11, "Par_Sterownik_NieznanaModUst"),
    CalyPar(Pak_ZapisObszaruInfo, 620, 11, "Par_Sterownik_ListModUstawien_Modyfikacja1"),
    CalyPar(Pak_ZapisObszaruInfo, 621, 11, "Par_Sterownik_ListModUstawien_Modyfikacja2"),
    CalyPar(Pak_ZapisObszaruInfo, 622, 11, "Par_Sterownik_ListModUstawien_Modyfikacja3"),
    CalyPar(Pak_ZapisObszaruInfo, 623, 11, "Par_Sterownik_ListModUstawien_Modyfikacja4"),
    CalyPar(Pak_ZapisObszaruInfo, 624, 11, "Par_Sterownik_ListModUstawien_Modyfikacja5"),
    Bit(Pak_ZapisObszaruInfo, 0),
    Bit(Pak_ZapisObszaruInfo, 0),
    Bit(Pak_ZapisObszaruInfo, 0),
    Bit(Pak_ZapisObszaruInfo, 0),
    Bit(Pak_ZapisObszaruInfo, 0),
    Bit(Pak_ZapisObszaruInfo, 0),
    BitPar(Pak_ZapisObszaruInfo, 631, 0, "Par_Sterownik_BylBladObszaruInfo"),
    BitPar(Pak_ZapisObszaruInfo, 630, 0, "Par_Sterownik_CzasPrzegladu_Wlaczony"),
    BajtPar(Pak_ZapisObszaruInfo, 640, 0, "Par_Sterownik_KodMarki"),
    Dopelnij(Pak_ZapisObszaruInfo, 257),
    FlagaPar(Pak_Wtrysk_WtrBenzTypuRenix, 170, "Par_Wtrysk_WtrBenzTypuRenix"),
    CalyPar(Pak_MapaKorekcjiOdObrotow, 1210, 338, "Par_MapaKorekcjiOdObrotow"),
    CalyPar(Pak_MapaKorekcjiOdTemperatury, 1211, 26, "Par_MapaKorekcjiOdTemperatury"),
    CalyPar(Pak_MapaKorekcjiOdTemperatury, 1215, 5, "Par_MapaKorekcjiOdTemperatury_PunktyZaczepienia"),
    BajtPar(Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz, 103, 1, "Par_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz"),
    BajtPar(Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz, 103, 0, "Par_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz"),
    BajtPar(Pak_ZaworLPG_MaxObrotyLPG, 104, 1, "Par_ZaworLPG_MaxObrotyLPG"),
    BajtPar(Pak_ZaworLPG_MaxObrotyLPG, 104, 0, "Par_ZaworLPG_MaxObrotyLPG"),
    BajtPar(Pak_ZaworLPG_MinObrotyLPG, 117, 1, "Par_ZaworLPG_MinObrotyLPG"),
    BajtPar(Pak_ZaworLPG_MinObrotyLPG, 117, 0, "Par_ZaworLPG_MinObrotyLPG"),
    BajtPar(Pak_Wtrysk_RodzajSterowania, 223, 0, "Par_Wtrysk_RodzajSterowania"),
    BajtPar(Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania, 226, 0, "Par_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania"),
    FlagaPar(Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony, 224, "Par_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony"),
};
// clang-format on

constexpr PakietParametruV2 kPakietyParametrow[] = {
    {Pak_KoniecKalibracji, ObiektV2::Parametr, 189},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 172},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 1061},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 1062},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 1063},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 1064},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 1065},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 1066},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 1067},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 1068},
    {Pak_ZaworIWtryskiwacze, ObiektV2::Parametr, 1310},
    {Pak_PrzerwanieKalibracji, ObiektV2::Parametr, 187},
    {Pak_Silnik_IloscCylindrowNaCewke, ObiektV2::Parametr, 101},
    {Pak_MapaMnoznika, ObiektV2::Parametr, 405},
    {Pak_CzujnikPoziomuGazu, ObiektV2::Parametr, 150},
    {Pak_CzujnikPoziomuGazu, ObiektV2::Parametr, 151},
    {Pak_CzujnikPoziomuGazu, ObiektV2::Parametr, 152},
    {Pak_CzujnikPoziomuGazu, ObiektV2::Parametr, 153},
    {Pak_CzujnikPoziomuGazu, ObiektV2::Parametr, 160},
    {Pak_Wtrysk_RodzajWtr, ObiektV2::Parametr, 112},
    {Pak_ZaworLPG_ProgTemperaturyReduktora, ObiektV2::Parametr, 105},
    {Pak_KasujBledy, ObiektV2::Parametr, 1500},
    {Pak_KasujBledy, ObiektV2::Parametr, 1501},
    {Pak_KasujBledy, ObiektV2::Parametr, 1502},
    {Pak_KasujBledy, ObiektV2::Parametr, 1503},
    {Pak_KasujBledy, ObiektV2::Parametr, 1504},
    {Pak_KasujBledy, ObiektV2::Parametr, 1505},
    {Pak_KasujBledy, ObiektV2::Parametr, 1506},
    {Pak_KasujBledy, ObiektV2::Parametr, 1507},
    {Pak_KasujBledy, ObiektV2::Parametr, 1508},
    {Pak_KasujBledy, ObiektV2::Parametr, 1509},
    {Pak_KasujBledy, ObiektV2::Parametr, 1510},
    {Pak_KasujBledy, ObiektV2::Parametr, 1511},
    {Pak_KasujBledy, ObiektV2::Parametr, 1521},
    {Pak_KasujBledy, ObiektV2::Parametr, 1522},
    {Pak_KasujBledy, ObiektV2::Parametr, 1523},
    {Pak_KasujBledy, ObiektV2::Parametr, 1524},
    {Pak_KasujBledy, ObiektV2::Parametr, 1525},
    {Pak_KasujBledy, ObiektV2::Parametr, 1526},
    {Pak_KasujBledy, ObiektV2::Parametr, 1527},
    {Pak_KasujBledy, ObiektV2::Parametr, 1528},
    {Pak_CzujnikCisnienia_RodzajCzujnikaGazu, ObiektV2::Parametr, 163},
    {Pak_CzujnikTempReduktora_Rodzaj, ObiektV2::Parametr, 161},
    {Pak_Silnik_SilnySygnalObrotow, ObiektV2::Parametr, 171},
    {Pak_CzujnikTempGazu_Rodzaj, ObiektV2::Parametr, 162},
    {Pak_Silnik_IloscCylindrow, ObiektV2::Parametr, 102},
    {Pak_ZaworLPG_MinimalneCisnienie, ObiektV2::Parametr, 107},
    {Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia, ObiektV2::Parametr, 108},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 450},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 451},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 452},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 453},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 454},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 455},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 456},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 457},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 458},
    {Pak_PunktyMapyMnoznika, ObiektV2::Parametr, 459},
    {Pak_Silnik_SilnikTurbo, ObiektV2::Parametr, 173},
    {Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, ObiektV2::Parametr, 109},
    {Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr, ObiektV2::Parametr, 110},
    {Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr, ObiektV2::Parametr, 111},
    {Pak_StartKalibracji, ObiektV2::Parametr, 185},
    {Pak_CzujnikCisnienia_RodzajCzujnikaKolektora, ObiektV2::Parametr, 164},
    {Pak_Bledy_SygnalCiagly, ObiektV2::Parametr, 175},
    {Pak_Mapa_BlokujMape, ObiektV2::Parametr, 176},
    {Pak_KasujMapeGazu, ObiektV2::Parametr, 1205},
    {Pak_KasujMapeBenzyny, ObiektV2::Parametr, 1204},
    {Pak_Kalibracja_CisnienieRobocze, ObiektV2::Parametr, 106},
    {Pak_Wtrysk_WtrBenzSterPlusem, ObiektV2::Parametr, 177},
    {Pak_ZaworLPG_WylaczPrzyPierwszymBledCis, ObiektV2::Parametr, 220},
    {Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia, ObiektV2::Parametr, 115},
    {Pak_Wtrysk_CzasRozpoczeciaOgraniczenia, ObiektV2::Parametr, 116},
    {Pak_CzujnikPoziomuGazu_SzybkiOdczyt, ObiektV2::Parametr, 1091},
    {Pak_Butla_PaliwoCNG, ObiektV2::Parametr, 221},
    {Pak_Wtrysk_KorekcjeWtrGazowych, ObiektV2::Parametr, 300},
    {Pak_Wtrysk_KorekcjeWtrGazowych, ObiektV2::Parametr, 301},
    {Pak_Wtrysk_KorekcjeWtrGazowych, ObiektV2::Parametr, 302},
    {Pak_Wtrysk_KorekcjeWtrGazowych, ObiektV2::Parametr, 303},
    {Pak_Wtrysk_KorekcjeWtrGazowych, ObiektV2::Parametr, 304},
    {Pak_Wtrysk_KorekcjeWtrGazowych, ObiektV2::Parametr, 305},
    {Pak_Wtrysk_KorekcjeWtrGazowych, ObiektV2::Parametr, 306},
    {Pak_Wtrysk_KorekcjeWtrGazowych, ObiektV2::Parametr, 307},
    {Pak_ZaworLPG_MinTemperaturaGazu, ObiektV2::Parametr, 118},
    {Pak_Wtrysk_WypelnienieOgraniczeniaWtr, ObiektV2::Parametr, 119},
    {Pak_Sonda_LambdaRodzaj, ObiektV2::Parametr, 120},
    {Pak_Silnik_ProgDetekcjiObrotow, ObiektV2::Parametr, 121},
    {Pak_ZapisObszaruInfo, ObiektV2::Licznik, 600},
    {Pak_ZapisObszaruInfo, ObiektV2::Licznik, 601},
    {Pak_ZapisObszaruInfo, ObiektV2::Licznik, 602},
    {Pak_ZapisObszaruInfo, ObiektV2::Licznik, 603},
    {Pak_ZapisObszaruInfo, ObiektV2::Licznik, 604},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 610},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 611},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 612},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 613},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 614},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 615},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 620},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 621},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 622},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 623},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 624},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 630},
    {Pak_ZapisObszaruInfo, ObiektV2::Parametr, 640},
    {Pak_Wtrysk_WtrBenzTypuRenix, ObiektV2::Parametr, 170},
    {Pak_MapaKorekcjiOdObrotow, ObiektV2::Parametr, 1210},
    {Pak_MapaKorekcjiOdTemperatury, ObiektV2::Parametr, 1211},
    {Pak_MapaKorekcjiOdTemperatury, ObiektV2::Parametr, 1215},
    {Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz, ObiektV2::Parametr, 103},
    {Pak_ZaworLPG_MaxObrotyLPG, ObiektV2::Parametr, 104},
    {Pak_ZaworLPG_MinObrotyLPG, ObiektV2::Parametr, 117},
    {Pak_Wtrysk_RodzajSterowania, ObiektV2::Parametr, 223},
    {Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania, ObiektV2::Parametr, 226},
    {Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony, ObiektV2::Parametr, 224},
};

}  // namespace

// Every row in PakietV2 order, so index i of the span is the row of enumerator i; TPakietyModeluV2
// walks it in this order.
std::span<const WierszPakietuV2> PakietyV2() { return kPakiety; }

// Throws std::out_of_range when the id is not a generation-2 packet. Otherwise the enumerator's
// value is used directly as the row index, which RowsInEnumOrder guarantees.
const WierszPakietuV2& WierszPakietu(IdPakietu pakiet) {
    const std::optional<PakietV2> v2 = pakiet.Jako<PakietV2>();
    if (!v2) throw std::out_of_range("WierszPakietu(): not a generation-2 packet");
    // at() also throws out_of_range for an enumerator value past the table's end.
    return kPakiety.at(static_cast<size_t>(*v2));
}

// Finds a packet by the spelling that PAK stored in its row, for example "Pak_KasujBledy". The
// match is exact and case-sensitive, and every call scans the rows from the first.
std::optional<PakietV2> ZnajdzPakietV2(std::string_view nazwa) {
    for (const WierszPakietuV2& w : kPakiety) {
        // Names cannot repeat, since each row holds a different enumerator, so the first match is
        // the only one.
        if (nazwa == w.nazwa) return w.pakiet.Jako<PakietV2>();
    }
    // An unknown or empty name gives nullopt rather than throwing, unlike WierszPakietu.
    return std::nullopt;
}

// Returns the first contiguous run of one packet's elements, in table order, which is the order
// the packet's content is listed. Elements of the same packet listed again further down, after
// other packets, would be left out. The runs themselves need not follow the enumerators: in
// kElementy, Pak_ZaworLPG_MinimalneCisnienie's run comes after Pak_ZapiszUstawienia's.
std::span<const ElementPakietuV2> ElementyPakietu(std::span<const ElementPakietuV2> tabela, IdPakietu pakiet) {
    // Skips to the packet's first element, and reaches the end when the packet has none.
    auto begin = tabela.begin();
    while (begin != tabela.end() && begin->pakiet != pakiet) ++begin;
    // Grows while elements still belong to the packet. When begin is already at the end this does
    // nothing, so a packet without elements, such as Pak_StartKalibracji or Pak_OdczytUstawien in
    // kElementy, gets an empty span.
    auto end = begin;
    while (end != tabela.end() && end->pakiet == pakiet) ++end;
    // Worked example: for kElementy and Pak_KoniecKalibracji the span holds the five bytes of
    // parameters 106, 180, 181, 182 and 107, in that order.
    return {begin, end};
}

// Searches the generation-2 element table; a table of another generation goes through the
// two-argument form instead.
std::span<const ElementPakietuV2> ElementyPakietu(IdPakietu pakiet) { return ElementyPakietu(ElementyPakietowV2(), pakiet); }

// All packets' runs, one after another.
std::span<const ElementPakietuV2> ElementyPakietowV2() { return kElementy; }

// Pairs packets with parameter or counter numbers, independently of the elements.
// Pak_KoniecKalibracji lists only 189 while its elements send 106, 180, 181, 182 and 107.
// Pak_KasujBledy lists 1500 to 1511 and 1521 to 1528 while it sends one literal 0x00.
// Pak_ZapiszUstawienia has no entry at all, and Pak_ZapisObszaruInfo lists 630 but not 631,
// although it sends both bits. Counters appear as ObiektV2::Licznik under converter numbers 600 to
// 604.
std::span<const PakietParametruV2> PakietyParametrowV2() { return kPakietyParametrow; }
