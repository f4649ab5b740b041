#include "generations/v2/PlikUstawienV2.h"

namespace PlikUstawienV2 {

namespace {

using F = TInfoOFirmware;
constexpr Forma O = Forma::Obraz;
constexpr Warunek Z = Warunek::Zawsze;
constexpr Warunek Obr = Warunek::KorekcjaOdObrotow;
constexpr Warunek Temp = Warunek::KorekcjaOdTemperatury;

// clang-format off
constexpr RekordIdentyfikacji kIdentyfikacja[] = {
    {41, &F::MajorFirmwareVersion, 41},
    {42, &F::MinorFirmwareVersion, 42},
    {37, &F::Dzien, 37},
    {36, &F::Miesiac, 36},
    {35, &F::Rok, 35},
    {38, &F::Godzina, 38},
    {39, &F::Minuta, 39},
    {40, &F::Sekunda, 40},
    // the firmware's model, type and board are compared with the loader's (45 to 47)
    {30, &F::ModelSterownika, 45},
    {31, &F::TypSterownika, 46},
    {32, &F::WersjaPlytki, 47},
    {48, &F::WykonanieIloscCylindrow, 48},
    {58, nullptr, 58},  // the program version the controller asks for: not taken from a file
};

constexpr RekordUstawien kRekordy[] = {
    {101, O, Z}, {102, O, Z}, {103, O, Z}, {104, O, Z}, {150, O, Z}, {151, O, Z}, {152, O, Z}, {153, O, Z},
    {160, Forma::DwaBity, Z},
    {161, O, Z}, {162, O, Z}, {163, O, Z}, {164, O, Z},
    {222, O, Z}, {171, O, Z}, {172, O, Z}, {173, O, Z}, {174, O, Z}, {175, O, Z}, {176, O, Z}, {177, O, Z},
    {105, O, Z}, {106, O, Z}, {180, O, Z}, {181, O, Z}, {182, O, Z},
    {107, O, Z}, {108, O, Z}, {115, O, Z}, {110, O, Z}, {111, O, Z}, {112, O, Z},
    {450, O, Z}, {451, O, Z}, {452, O, Z}, {453, O, Z}, {454, O, Z},
    {455, O, Z}, {456, O, Z}, {457, O, Z}, {458, O, Z}, {459, O, Z},
    {405, O, Z},
    {220, O, Z}, {221, O, Z}, {170, O, Z}, {224, O, Z},
    {116, O, Z}, {109, O, Z},
    {300, O, Z}, {301, O, Z}, {302, O, Z}, {303, O, Z}, {304, O, Z}, {305, O, Z}, {306, O, Z}, {307, O, Z},
    {117, O, Z}, {118, O, Z}, {119, O, Z}, {120, O, Z}, {121, O, Z},
    {1210, O, Obr}, {1211, O, Temp}, {1215, O, Temp},
    {223, O, Z}, {226, O, Z},
};

constexpr SekcjaV2 Bez = SekcjaV2::Brak;

constexpr PoleOdpowiedziV2 B(int pozycja, int numer, int indeks = 0, int ile = 1) {
    return {Bez, pozycja, PoleV2::Bajty, ObiektV2::Parametr, numer, indeks, ile, 0, UwagaPolaV2::Brak};
}
constexpr PoleOdpowiedziV2 Bit(int pozycja, int numer, int bit, uint8_t maska) {
    return {Bez, pozycja, PoleV2::Bit, ObiektV2::Parametr, numer, bit, 1, maska, UwagaPolaV2::Brak};
}

// Two-byte fields of which the file uses only the first byte leave their second byte out.
constexpr PoleOdpowiedziV2 kStaryPlik[] = {
    B(12, 101),
    B(13, 102),
    B(14, 103, 1),             // high byte; the low byte is at 695
    B(15, 104, 1),             // high byte; the low byte is at 696
    B(17, 150), B(18, 151), B(19, 152), B(20, 153),
    Bit(21, 160, 0, 0x01),     // the sensor type's two bits; the rest of its code is cleared
    Bit(21, 160, 1, 0x02),
    Bit(21, 160, 2, 0x00), Bit(21, 160, 3, 0x00), Bit(21, 160, 4, 0x00),
    Bit(21, 160, 5, 0x00), Bit(21, 160, 6, 0x00), Bit(21, 160, 7, 0x00),
    B(22, 161), B(23, 162), B(24, 163), B(25, 164),
    Bit(26, 222, 0, 0x01), Bit(26, 171, 0, 0x02), Bit(26, 172, 0, 0x04), Bit(26, 173, 0, 0x08),
    Bit(26, 174, 0, 0x10), Bit(26, 175, 0, 0x20), Bit(26, 176, 0, 0x40), Bit(26, 177, 0, 0x80),
    B(27, 105),
    B(28, 106),
    B(30, 180),
    B(32, 181),
    B(34, 182),
    B(35, 107),
    B(37, 108),
    // 38 is not used: 115 comes from 309
    B(39, 110), B(40, 111), B(41, 112),
    B(42, 450), B(43, 451), B(44, 452), B(45, 453), B(46, 454),
    B(47, 455), B(48, 456), B(49, 457), B(50, 458), B(51, 459),
    B(52, 405, 0, 256),
    Bit(308, 220, 0, 0x01), Bit(308, 221, 0, 0x02), Bit(308, 170, 0, 0x04), Bit(308, 224, 0, 0x08),
    B(309, 115),
    B(310, 116),
    B(311, 109, 0, 2),
    B(313, 300), B(314, 301), B(315, 302), B(316, 303), B(317, 304), B(318, 305), B(319, 306), B(320, 307),
    B(321, 117, 1),            // high byte; the low byte is at 697
    B(322, 118), B(323, 119), B(324, 120), B(325, 121),
    // 326 to 694: the correction maps of the old format, which today's maps do not take
    B(695, 103, 0),
    B(696, 104, 0),
    B(697, 117, 0),
    B(698, 223),
    B(699, 226),
};
// clang-format on

}  // namespace

std::span<const RekordIdentyfikacji> Identyfikacja() { return kIdentyfikacja; }
std::span<const RekordUstawien> Rekordy() { return kRekordy; }
std::span<const PoleOdpowiedziV2> UkladStaregoPliku() { return kStaryPlik; }

}  // namespace PlikUstawienV2
