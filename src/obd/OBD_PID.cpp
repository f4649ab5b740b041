/*
 * Decodes the data bytes of one OBD-II parameter (PID) into a number, a second number where the
 * PID carries one, its names, its units and a display text. A constant table gives each known PID
 * its byte count, formula, second formula, text kind, number patterns, units, and English and
 * Polish names, and ZnajdzWiersz looks the row up. UstawPID must come first: it stores the row and
 * sizes the data buffer, and UstawDane then accepts only data of exactly that size. The getters
 * read bytes through Bajt, which yields 0 past the end, and pass them to Wartosc, Wartosc2 and
 * Sformatuj. With no row, every getter returns an empty or zero result.
 */
#include "obd/OBD_PID.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/FormatFloat.h"

namespace {

// How a PID's value is made from its data bytes A, B, C, D.
enum class TWzor {
    Bity32,                      // A + 256·B + 65536·C + 16777216·D as a signed 32-bit number
    SlowoOdMlodszego,            // A + 256·B
    Bajt,                        // A
    Bit0,                        // A AND 1
    Slowo,                       // 256·A + B
    Procent,                     // A · 100 / 255
    Temperatura,                 // A - 40
    KorektaMieszanki,            // (A - 128) · 100 / 128
    CisnieniePaliwa,             // A · 3
    Obroty,                      // (256·A + B) / 4
    Wyprzedzenie,                // A / 2 - 64
    PrzeplywPowietrza,           // (256·A + B) · 0.01
    NapiecieSondy,               // A · 0.005
    CisnienieListwy,             // (256·A + B) · 10 / 128
    CisnienieListwyDiesel,       // (256·A + B) · 10
    Lambda,                      // (256·A + B) / 32768
    CisnienieOparow,             // (256·A + B) / 4, A signed
    TemperaturaKatalizatora,     // (256·A + B) · 0.1 - 40
    NapiecieModulu,              // (256·A + B) · 0.001
    ObciazenieBezwzgledne,       // (256·A + B) · 100 / 255
    CisnienieOparowBezwzgledne,  // (256·A + B) · 0.005
};

// The second value of the oxygen sensors.
enum class TWzor2 {
    // Used by every row with one value; Wartosc2 then returns 0, and the row's second pattern and
    // unit are empty.
    Brak,
    KorektaSondy,    // (B - 128) · 100 / 128; 0 for B = 0xFF, a sensor outside the trim
    NapiecieLambdy,  // (256·C + D) / 8192
    PradLambdy,      // (256·C + D) / 256 - 128
};

// What the value text shows.
enum class TTekst {
    Liczba,           // the value in its format
    DwieLiczby,       // both values in their formats, one a line
    LiczbaNiepewna,   // the value in its format, then " ???"
    Hex,              // the 32 bits in hexadecimal
    Monitor,          // MIL, available and completed tests
    MonitorCyklu,     // available and completed tests
    KodDTC,           // a trouble code (SAE J2012)
    UkladPaliwa,      // the highest set bit of A names the fuel system's state
    PowietrzeWtorne,  // the same for the secondary air
    Sondy2Banki,      // oxygen sensors present: two banks of four
    Sondy4Banki,      // oxygen sensors present: four banks of two
    NormaOBD,         // the standard A names
    PTO,              // power take-off in bit 0 of A
};

}  // namespace

// One row of the PID table. The three enum fields choose the formula for the first value, the
// formula for the second value and the kind of text. The pattern and unit pairs serve the first
// and second value, matching the two-line text of DwieLiczby.
struct TOBD_PID::TWiersz {
    unsigned char pid;
    // Number of data bytes the PID sends. UstawPID sizes Dane to this, and UstawDane refuses any
    // other length.
    unsigned char bajty;
    TWzor wzor;
    TWzor2 wzor2;
    TTekst tekst;
    const char* format;  // FormatFloat pattern: decimals as zeros after the point; empty: general
    const char* jednostka;
    // Pattern and unit of the second value. They are read only by the DwieLiczby text and by
    // PobierzJednostke's second line.
    const char* format2;
    const char* jednostka2;
    const char* nazwaAng;
    const char* nazwaPl;  // null: the English name
};

// Returns a pointer into a function-local static table, so it stays valid for the whole program,
// or nullptr for a PID with no row. The search is linear with find_if, so the rows need no order,
// and with duplicate PIDs the first row wins.
const TOBD_PID::TWiersz* TOBD_PID::ZnajdzWiersz(unsigned char pid) {
    using W = TWzor;
    using W2 = TWzor2;
    using T = TTekst;
    // Marks rows whose Polish name is absent, so PobierzNazwePl falls back to the English name.
    constexpr const char* kJakAng = nullptr;

    // One row per PID; 0x4F and 0x50 have none.
    // clang-format off
    static constexpr TWiersz kTabela[] = {
        {0x00, 4, W::Bity32,                     W2::Brak,            T::Hex,              "", "", "", "", "PIDs supported [01 - 20]", kJakAng},
        {0x01, 4, W::Bity32,                     W2::Brak,            T::Monitor,          "", "", "", "", "Monitor status since DTCs cleared. (Includes malfunction indicator lamp (MIL) status and number of DTCs.)", kJakAng},
        {0x02, 2, W::SlowoOdMlodszego,           W2::Brak,            T::KodDTC,           "", "", "", "", "Freeze DTC", kJakAng},
        {0x03, 2, W::SlowoOdMlodszego,           W2::Brak,            T::UkladPaliwa,      "", "", "", "", "Fuel system status", kJakAng},
        {0x04, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Calculated engine load value", "Szacowane obciążenie silnika"},
        {0x05, 1, W::Temperatura,                W2::Brak,            T::Liczba,           "0", "C", "", "", "Engine coolant temperature", "Temperatura chłodziwa silnika"},
        {0x06, 1, W::KorektaMieszanki,           W2::Brak,            T::Liczba,           "0.0", "%", "", "", "Short term fuel % trim - Bank 1", "Krótkoterminowa korekcja mieszanki - BANK 1"},
        {0x07, 1, W::KorektaMieszanki,           W2::Brak,            T::Liczba,           "0.0", "%", "", "", "Long term fuel % trim - Bank 1", "Długoterminowa korekcja mieszanki - BANK 1"},
        {0x08, 1, W::KorektaMieszanki,           W2::Brak,            T::Liczba,           "0.0", "%", "", "", "Short term fuel % trim - Bank 2", "Krótkoterminowa korekcja mieszanki - BANK 2"},
        {0x09, 1, W::KorektaMieszanki,           W2::Brak,            T::Liczba,           "0.0", "%", "", "", "Long term fuel % trim - Bank 2", "Długoterminowa korekcja mieszanki - BANK 2"},
        {0x0A, 1, W::CisnieniePaliwa,            W2::Brak,            T::Liczba,           "0", "kPa (gauge)", "", "", "Fuel pressure", "Ciśnienie paliwa"},
        {0x0B, 1, W::Bajt,                       W2::Brak,            T::Liczba,           "0", "kPa (absolute)", "", "", "Intake manifold absolute", "Ciśnienie powietrza w kolektorze ssącym"},
        {0x0C, 2, W::Obroty,                     W2::Brak,            T::Liczba,           "0", "rpm", "", "", "Engine RPM", "Prędkość obrotowa silnika"},
        {0x0D, 1, W::Bajt,                       W2::Brak,            T::Liczba,           "0", "km/h", "", "", "Vehicle speed", "Prędkość pojazdu"},
        {0x0E, 1, W::Wyprzedzenie,               W2::Brak,            T::Liczba,           "0.0", "degree realtive to #1 cylinder", "", "", "Timing advance", "Wyprzedzenie zapłonu"},
        {0x0F, 1, W::Temperatura,                W2::Brak,            T::Liczba,           "0", "C", "", "", "Intake air temperature", "Temperatura powietrza wlotowego"},
        {0x10, 2, W::PrzeplywPowietrza,          W2::Brak,            T::Liczba,           "0.00", "g/s", "", "", "MAF air flow rate", "Przepływ masowy powietrza wlotowego"},
        {0x11, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Throttle position", "Pozycja przepustnicy"},
        {0x12, 1, W::Bajt,                       W2::Brak,            T::PowietrzeWtorne,  "0", "", "", "", "Commanded secondary air status", kJakAng},
        {0x13, 1, W::Bajt,                       W2::Brak,            T::Sondy2Banki,      "", "", "", "", "Oxygen sensors present", kJakAng},
        {0x14, 2, W::NapiecieSondy,              W2::KorektaSondy,    T::DwieLiczby,       "0.000", "Volts", "0.0", "%", "Bank 1, Sensor 1: \nOxygen sensor voltage, \nShort term fuel trim", "Napięcie czujnika tlenu - Bank 1, czujnik 1"},
        {0x15, 2, W::NapiecieSondy,              W2::KorektaSondy,    T::DwieLiczby,       "0.000", "Volts", "0.0", "%", "Bank 1, Sensor 2: \nOxygen sensor voltage, \nShort term fuel trim", "Napięcie czujnika tlenu - Bank 1, czujnik 2"},
        {0x16, 2, W::NapiecieSondy,              W2::KorektaSondy,    T::DwieLiczby,       "0.000", "Volts", "0.0", "%", "Bank 1, Sensor 3: \nOxygen sensor voltage, \nShort term fuel trim", "Napięcie czujnika tlenu - Bank 1, czujnik 3"},
        {0x17, 2, W::NapiecieSondy,              W2::KorektaSondy,    T::DwieLiczby,       "0.000", "Volts", "0.0", "%", "Bank 1, Sensor 4: \nOxygen sensor voltage, \nShort term fuel trim", "Napięcie czujnika tlenu - Bank 1, czujnik 4"},
        {0x18, 2, W::NapiecieSondy,              W2::KorektaSondy,    T::DwieLiczby,       "0.000", "Volts", "0.0", "%", "Bank 2, Sensor 1: \nOxygen sensor voltage, \nShort term fuel trim", "Napięcie czujnika tlenu - Bank 2, czujnik 1"},
        {0x19, 2, W::NapiecieSondy,              W2::KorektaSondy,    T::DwieLiczby,       "0.000", "Volts", "0.0", "%", "Bank 2, Sensor 2: \nOxygen sensor voltage, \nShort term fuel trim", "Napięcie czujnika tlenu - Bank 2, czujnik 2"},
        {0x1A, 2, W::NapiecieSondy,              W2::KorektaSondy,    T::DwieLiczby,       "0.000", "Volts", "0.0", "%", "Bank 2, Sensor 3: \nOxygen sensor voltage, \nShort term fuel trim", "Napięcie czujnika tlenu - Bank 2, czujnik 3"},
        {0x1B, 2, W::NapiecieSondy,              W2::KorektaSondy,    T::DwieLiczby,       "0.000", "Volts", "0.0", "%", "Bank 2, Sensor 4: \nOxygen sensor voltage, \nShort term fuel trim", "Napięcie czujnika tlenu - Bank 2, czujnik 4"},
        {0x1C, 1, W::Bajt,                       W2::Brak,            T::NormaOBD,         "", "", "", "", "OBD standards this vehicle conforms to", kJakAng},
        {0x1D, 1, W::Bajt,                       W2::Brak,            T::Sondy4Banki,      "", "", "", "", "Oxygen sensors present", kJakAng},
        {0x1E, 1, W::Bit0,                       W2::Brak,            T::PTO,              "", "", "", "", "Auxiliary input status", kJakAng},
        {0x1F, 2, W::Slowo,                      W2::Brak,            T::Liczba,           "0", "seconds", "", "", "Run time since engine start", "Czas pracy od uruchomienia silnika"},
        {0x20, 4, W::Bity32,                     W2::Brak,            T::Liczba,           "", "", "", "", "PIDs supported [21-40]", kJakAng},
        {0x21, 2, W::Slowo,                      W2::Brak,            T::Liczba,           "0", "km", "", "", "Distance traveled with malfunction indicator lamp (MIL) on", "Dystans przebyty z włączonym MIL"},
        {0x22, 2, W::CisnienieListwy,            W2::Brak,            T::Liczba,           "0.000", "kPa", "", "", "Fuel Rail Pressure (relative to manifold vacuum)", "Ciśnienie listwy paliwowej"},
        {0x23, 2, W::CisnienieListwyDiesel,      W2::Brak,            T::Liczba,           "0", "kPa (gauge)", "", "", "Fuel Rail Pressure (diesel)", "Ciśnienie listwy paliwowej (diesel)"},
        {0x24, 4, W::Lambda,                     W2::NapiecieLambdy,  T::DwieLiczby,       "0", "", "0", "V", "O2S1_WR_lambda(1): \nEquivalence Ratio \nVoltage", "Szerokopasmowy czujnik tlenu - czujnik 1"},
        {0x25, 4, W::Lambda,                     W2::NapiecieLambdy,  T::DwieLiczby,       "0", "", "0", "V", "O2S2_WR_lambda(1): \nEquivalence Ratio \nVoltage", "Szerokopasmowy czujnik tlenu - czujnik 2"},
        {0x26, 4, W::Lambda,                     W2::NapiecieLambdy,  T::DwieLiczby,       "0", "", "0", "V", "O2S3_WR_lambda(1): \nEquivalence Ratio \nVoltage", "Szerokopasmowy czujnik tlenu - czujnik 3"},
        {0x27, 4, W::Lambda,                     W2::NapiecieLambdy,  T::DwieLiczby,       "0", "", "0", "V", "O2S4_WR_lambda(1): \nEquivalence Ratio \nVoltage", "Szerokopasmowy czujnik tlenu - czujnik 4"},
        {0x28, 4, W::Lambda,                     W2::NapiecieLambdy,  T::DwieLiczby,       "0", "", "0", "V", "O2S5_WR_lambda(1): \nEquivalence Ratio \nVoltage", "Szerokopasmowy czujnik tlenu - czujnik 5"},
        {0x29, 4, W::Lambda,                     W2::NapiecieLambdy,  T::DwieLiczby,       "0", "", "0", "V", "O2S6_WR_lambda(1): \nEquivalence Ratio \nVoltage", "Szerokopasmowy czujnik tlenu - czujnik 6"},
        {0x2A, 4, W::Lambda,                     W2::NapiecieLambdy,  T::DwieLiczby,       "0", "", "0", "V", "O2S7_WR_lambda(1): \nEquivalence Ratio \nVoltage", "Szerokopasmowy czujnik tlenu - czujnik 7"},
        {0x2B, 4, W::Lambda,                     W2::NapiecieLambdy,  T::DwieLiczby,       "0", "", "0", "V", "O2S8_WR_lambda(1): \nEquivalence Ratio \nVoltage", "Szerokopasmowy czujnik tlenu - czujnik 8"},
        {0x2C, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Commanded EGR", "Zadane EGR"},
        {0x2D, 1, W::KorektaMieszanki,           W2::Brak,            T::Liczba,           "0.00", "%", "", "", "EGR Error", "Błąd EGR"},
        {0x2E, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Commanded evaporative purge", "Zadane położenie zaworu EVAP"},
        {0x2F, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Fuel Level Input", "Poziom paliwa"},
        {0x30, 1, W::Bajt,                       W2::Brak,            T::Liczba,           "0", "", "", "", "Number of warm-ups since codes cleared", "Liczba rozruchów od kasowania usterek"},
        {0x31, 2, W::Slowo,                      W2::Brak,            T::Liczba,           "0", "", "", "", "Distance traveled since codes cleared", "Dystans przebyty od kasowania usterek"},
        {0x32, 2, W::CisnienieOparow,            W2::Brak,            T::Liczba,           "0", "Pa", "", "", "Evap. System Vapor Pressure", "Ciśnienie systemu odprowadzania par paliwa"},
        {0x33, 1, W::Bajt,                       W2::Brak,            T::Liczba,           "0", "kPa (absolute)", "", "", "Barometric pressure", "Ciśnienie atmosferyczne"},
        {0x34, 4, W::Lambda,                     W2::PradLambdy,      T::DwieLiczby,       "0", "", "0", "mA", "O2S1_WR_lambda(1): \nEquivalence Ratio \nCurrent", "Prąd szerokopasmowego czujnika tlenu - czujnik 1"},
        {0x35, 4, W::Lambda,                     W2::PradLambdy,      T::DwieLiczby,       "0", "", "0", "mA", "O2S2_WR_lambda(1): \nEquivalence Ratio \nCurrent", "Prąd szerokopasmowego czujnika tlenu - czujnik 2"},
        {0x36, 4, W::Lambda,                     W2::PradLambdy,      T::DwieLiczby,       "0", "", "0", "mA", "O2S3_WR_lambda(1): \nEquivalence Ratio \nCurrent", "Prąd szerokopasmowego czujnika tlenu - czujnik 3"},
        {0x37, 4, W::Lambda,                     W2::PradLambdy,      T::DwieLiczby,       "0", "", "0", "mA", "O2S4_WR_lambda(1): \nEquivalence Ratio \nCurrent", "Prąd szerokopasmowego czujnika tlenu - czujnik 4"},
        {0x38, 4, W::Lambda,                     W2::PradLambdy,      T::DwieLiczby,       "0", "", "0", "mA", "O2S5_WR_lambda(1): \nEquivalence Ratio \nCurrent", "Prąd szerokopasmowego czujnika tlenu - czujnik 5"},
        {0x39, 4, W::Lambda,                     W2::PradLambdy,      T::DwieLiczby,       "0", "", "0", "mA", "O2S6_WR_lambda(1): \nEquivalence Ratio \nCurrent", "Prąd szerokopasmowego czujnika tlenu - czujnik 6"},
        {0x3A, 4, W::Lambda,                     W2::PradLambdy,      T::DwieLiczby,       "0", "", "0", "mA", "O2S7_WR_lambda(1): \nEquivalence Ratio \nCurrent", "Prąd szerokopasmowego czujnika tlenu - czujnik 7"},
        {0x3B, 4, W::Lambda,                     W2::PradLambdy,      T::DwieLiczby,       "0", "", "0", "mA", "O2S8_WR_lambda(1): \nEquivalence Ratio \nCurrent", "Prąd szerokopasmowego czujnika tlenu - czujnik 8"},
        {0x3C, 2, W::TemperaturaKatalizatora,    W2::Brak,            T::Liczba,           "0.0", "C", "", "", "Catalyst Temperature Bank 1, Sensor 1", "Temperatura katalizatora - Bank 1, czujnik 1"},
        {0x3D, 2, W::TemperaturaKatalizatora,    W2::Brak,            T::Liczba,           "0.0", "C", "", "", "Catalyst Temperature Bank 2, Sensor 1", "Temperatura katalizatora - Bank 2, czujnik 1"},
        {0x3E, 2, W::TemperaturaKatalizatora,    W2::Brak,            T::Liczba,           "0.0", "C", "", "", "Catalyst Temperature Bank 1, Sensor 2", "Temperatura katalizatora - Bank 1, czujnik 2"},
        {0x3F, 2, W::TemperaturaKatalizatora,    W2::Brak,            T::Liczba,           "0.0", "C", "", "", "Catalyst Temperature Bank 2, Sensor 2", "Temperatura katalizatora - Bank 2, czujnik 2"},
        {0x40, 4, W::Bity32,                     W2::Brak,            T::Liczba,           "", "", "", "", "PIDs supported [41-60]", kJakAng},
        {0x41, 4, W::Bity32,                     W2::Brak,            T::MonitorCyklu,     "", "", "", "", "Monitor status this drive cycle", kJakAng},
        {0x42, 2, W::NapiecieModulu,             W2::Brak,            T::Liczba,           "0.000", "V", "", "", "Control module voltage", "Napięcie zasilania modułu kontrolnego"},
        {0x43, 2, W::ObciazenieBezwzgledne,      W2::Brak,            T::Liczba,           "0", "%", "", "", "Absolute load value", "Obciążenie bezwzględne"},
        {0x44, 2, W::Lambda,                     W2::Brak,            T::Liczba,           "0", "", "", "", "Command equivalence ratio", "Zadany współczynnik składu mieszkanki"},
        {0x45, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Relative throttle position", "Względna pozycja przepustnicy"},
        {0x46, 1, W::Temperatura,                W2::Brak,            T::Liczba,           "0", "C", "", "", "Ambient air temperature", "Temperatura otoczenia"},
        {0x47, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Absolute throttle position B", "Bezwzględna pozycja przepustnicy B"},
        {0x48, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Absolute throttle position C", "Bezwzględna pozycja przepustnicy C"},
        {0x49, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Accelerator pedal position D", "Bezwzględna pozycja przepustnicy D"},
        {0x4A, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Accelerator pedal position E", "Bezwzględna pozycja przepustnicy E"},
        {0x4B, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Accelerator pedal position F", "Bezwzględna pozycja przepustnicy F"},
        {0x4C, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Commanded throttle actuator", "Zadana pozycja silnika przepustnicy"},
        {0x4D, 2, W::Slowo,                      W2::Brak,            T::Liczba,           "0", "minutes", "", "", "Time run with MIL on", "Czas pracy z włączonym MIL"},
        {0x4E, 2, W::Slowo,                      W2::Brak,            T::Liczba,           "0", "minutes", "", "", "Time since trouble codes cleared", "Czas od ostatniego kasowania usterek"},
        {0x51, 1, W::Bajt,                       W2::Brak,            T::Liczba,           "0", "", "", "", "Fuel Type", kJakAng},
        {0x52, 1, W::Procent,                    W2::Brak,            T::Liczba,           "0", "%", "", "", "Ethanol fuel %", kJakAng},
        {0x53, 2, W::CisnienieOparowBezwzgledne, W2::Brak,            T::LiczbaNiepewna,   "0.0", "kpa", "", "", "Absolute Evap system Vapour Pressure", kJakAng},
    };
    // clang-format on
    const TWiersz* wiersz =
        std::find_if(std::begin(kTabela), std::end(kTabela), [pid](const TWiersz& w) { return w.pid == pid; });
    // Comparing with end() turns "not found" into nullptr, which every getter checks before
    // touching the row.
    return wiersz == std::end(kTabela) ? nullptr : wiersz;
}

namespace {

// Assembles A as the lowest byte and D as the highest. For example, A=0xBE, B=0x1F, C=0xA8, D=0x13
// gives 0x13A81FBE.
uint32_t Bity32(unsigned a, unsigned b, unsigned c, unsigned d) { return a | b << 8 | c << 16 | d << 24; }

// Applies the row's formula to bytes A to D. Bytes the PID does not send arrive as 0 through Bajt.
// Examples: Obroty with A=0x1A, B=0xF8 gives (6656+248)/4 = 1726; Temperatura with A=123 gives 83;
// KorektaMieszanki with A=0 gives -100 and with A=128 gives 0; Wyprzedzenie with A=255 gives 63.5.
double Wartosc(TWzor wzor, unsigned a, unsigned b, unsigned c, unsigned d) {
    // 256·A + B is computed once in double, because most two-byte formulas start from it.
    const double ab = 256.0 * a + b;
    switch (wzor) {
    // The unsigned pattern is reinterpreted as int32_t, so all four bytes 0xFF give -1 rather than
    // 4294967295.
    case TWzor::Bity32: return static_cast<int32_t>(Bity32(a, b, c, d));
    case TWzor::SlowoOdMlodszego: return a + 256.0 * b;
    case TWzor::Bajt: return a;
    case TWzor::Bit0: return a & 1;
    case TWzor::Slowo: return ab;
    case TWzor::Procent: return a * 100.0 / 255;
    case TWzor::Temperatura: return a - 40.0;
    case TWzor::KorektaMieszanki: return (a - 128.0) * 100 / 128;
    case TWzor::CisnieniePaliwa: return a * 3.0;
    case TWzor::Obroty: return ab / 4;
    case TWzor::Wyprzedzenie: return a / 2.0 - 64;
    case TWzor::PrzeplywPowietrza: return ab * 0.01;
    case TWzor::NapiecieSondy: return a * 0.005;
    case TWzor::CisnienieListwy: return ab * 10 / 128;
    case TWzor::CisnienieListwyDiesel: return ab * 10;
    case TWzor::Lambda: return ab / 32768;
    // Only A is read as signed, through signed char, so the pressure can be negative. For example,
    // A=0xFF, B=0 gives (-256+0)/4 = -64.
    case TWzor::CisnienieOparow: return (256.0 * static_cast<signed char>(a) + b) / 4;
    case TWzor::TemperaturaKatalizatora: return ab * 0.1 - 40;
    case TWzor::NapiecieModulu: return ab * 0.001;
    case TWzor::ObciazenieBezwzgledne: return ab * 100 / 255;
    case TWzor::CisnienieOparowBezwzgledne: return ab * 0.005;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

// Computes the second value from bytes B, C and D. Examples: KorektaSondy with B=0 gives -100 and
// with B=0x80 gives 0; NapiecieLambdy with C=0x40, D=0 gives 16384/8192 = 2; PradLambdy with
// C=0x80, D=0 gives 128-128 = 0.
double Wartosc2(TWzor2 wzor, unsigned b, unsigned c, unsigned d) {
    switch (wzor) {
    case TWzor2::Brak: return 0;
    // B = 0xFF is tested before the formula, so it yields 0 and not (255-128)·100/128 ≈ 99.2.
    case TWzor2::KorektaSondy: return b == 0xFF ? 0 : (b - 128.0) * 100 / 128;
    case TWzor2::NapiecieLambdy: return (256.0 * c + d) / 8192;
    case TWzor2::PradLambdy: return (256.0 * c + d) / 256 - 128;
    }
    return 0;
}

// A number by a FormatFloat pattern of the table: "0", "0.0" ... keep that many decimals,
// trailing zeros included; the empty pattern gives the general form.
std::string Sformatuj(double wartosc, const char* format) {
    // The empty pattern skips FormatFloat and uses shortest-general notation with at most 15
    // significant digits. The result then goes through WithDecimalSeparator.
    if (*format == '\0') {
        char tekst[32];
        // 32 chars hold a 15-digit general form, including sign, point and exponent. Only the
        // written range [tekst, ptr) is copied, because to_chars writes no terminator.
        char* koniec = std::to_chars(tekst, tekst + sizeof tekst, wartosc, std::chars_format::general, 15).ptr;
        return WithDecimalSeparator(std::string(tekst, koniec));
    }
    const char* kropka = std::strchr(format, '.');
    // The number of decimals is the count of characters after the first '.', so "0" gives 0 and
    // "0.000" gives 3.
    const size_t miejsca = kropka == nullptr ? 0 : std::strlen(kropka + 1);
    std::string tekst = FormatFloat(wartosc, static_cast<int>(miejsca));
    if (miejsca == 0) return tekst;
    // The separator is searched as DecimalSeparator(), not '.', so the padding matches whatever
    // FormatFloat wrote.
    size_t punkt = tekst.find(DecimalSeparator());
    // FormatFloat may return a whole number without a separator. The separator is then appended so
    // the padding below has a point to count from.
    if (punkt == std::string::npos) {
        punkt = tekst.size();
        tekst += DecimalSeparator();
    }
    // Pads with zeros up to the required decimals. For pattern "0.00" and "12.5", punkt is 2 and
    // size is 4, so 2-(4-2-1) = 1 zero gives "12.50". From "12", the separator is added first,
    // giving "12." with 2-0 = 2 zeros, so "12.00".
    tekst.append(miejsca - (tekst.size() - punkt - 1), '0');
    return tekst;
}

// The state names of the fuel system and of the secondary air, by bit of A.
const char* const kUkladPaliwa[] = {
    "Open Loop due to insufficient engine temperature",
    "Closed Loop, using oxygen sensor feedback to determine fuel mix",
    "Open Loop due to engine load OR fuel cut due to deacceleration",
    "Open Loop due to system failure",
    "Closed Loop,using at least 1 oxygen sensor but there is fault in feedback",
};
// Indexed by bit number of A like kUkladPaliwa; bits 3 and up are not read for this PID.
const char* const kPowietrzeWtorne[] = {
    "Upstream of catalytic converter",
    "Downstream of catalytic converter",
    "From the outside atmosphere or off",
};

// The standards by the value of A, from 1.
const char* const kNormyOBD[] = {
    "OBD-II as defined by the CARB",
    "OBD as defined by the EPA",
    "OBD and OBD-II",
    "OBD-I",
    "Not meant to comply with any OBD standard",
    "EOBD (Europe)",
    "EOBD and OBD-II",
    "EOBD and OBD",
    "EOBD, OBD and OBD II",
    "JOBD (Japan)",
    "JOBD and OBD II",
    "JOBD and EOBD",
    "JOBD, EOBD, and OBD II",
};

// The readiness tests of the monitor status: available when their bit is set, complete when
// their other bit is clear. Bytes: 1 = B, 2 = C, 3 = D.
struct TTest {
    // Text appended as is. The trailing comma or space in each name is the only separator between
    // listed tests.
    const char* nazwa;
    // bajtDostepny and bajtNiegotowy are indexes passed to Bajt, so 1 means B. maskaDostepny and
    // maskaNiegotowy each select one bit in that byte.
    unsigned char bajtDostepny;
    unsigned char maskaDostepny;
    unsigned char bajtNiegotowy;
    unsigned char maskaNiegotowy;
};
// clang-format off
constexpr TTest kTesty[] = {
    {"Misfire,",               1, 0x01, 1, 0x10},
    {"Fuel System,",           1, 0x02, 1, 0x20},
    {"Components,",            1, 0x04, 1, 0x40},
    {"Reserved,",              1, 0x08, 1, 0x80},
    {"Catalyst,",              2, 0x01, 3, 0x01},
    {"Heated Catalyst,",       2, 0x02, 3, 0x02},
    {"Evaporative System,",    2, 0x04, 3, 0x04},
    {"Secondary Air System,",  2, 0x08, 3, 0x08},
    {"A/C Refrigerant,",       2, 0x10, 3, 0x10},
    {"Oxygen Sensor,",         2, 0x20, 3, 0x20},
    {"Oxygen Sensor Heater,",  2, 0x40, 3, 0x40},
    {"EGR System ",            2, 0x80, 3, 0x80},
};
// clang-format on

}  // namespace

// Must be called before data or getters. It also resets NumerRamki to 0 and refills Dane with
// zeros of the row's length, so the getters read a zero response until UstawDane succeeds. An
// unknown PID leaves Wiersz null and Dane empty.
void TOBD_PID::UstawPID(unsigned char pid) {
    PID = pid;
    NumerRamki = 0;
    Wiersz = ZnajdzWiersz(pid);
    Dane.assign(Wiersz == nullptr ? 0 : Wiersz->bajty, 0);
}

// Data of any other length than the PID's byte count is dropped without notice, and the previous
// bytes stay. For an unknown PID only an empty vector is accepted.
void TOBD_PID::UstawDane(std::vector<unsigned char> dane) {
    if (dane.size() == Dane.size()) Dane = std::move(dane);
}

std::string TOBD_PID::PobierzNazweAng() const { return Wiersz == nullptr ? "" : Wiersz->nazwaAng; }

// Rows marked kJakAng carry no Polish name, so the English one is returned for them.
std::string TOBD_PID::PobierzNazwePl() const {
    if (Wiersz == nullptr) return "";
    return Wiersz->nazwaPl == nullptr ? Wiersz->nazwaAng : Wiersz->nazwaPl;
}

double TOBD_PID::PobierzWartosc() const {
    if (Wiersz == nullptr) return 0;
    return Wartosc(Wiersz->wzor, Bajt(0), Bajt(1), Bajt(2), Bajt(3));
}

double TOBD_PID::PobierzWartosc2() const {
    if (Wiersz == nullptr) return 0;
    return Wartosc2(Wiersz->wzor2, Bajt(1), Bajt(2), Bajt(3));
}

// Always two lines joined by '\n', the second possibly empty, so the units line up with the
// two-line text of DwieLiczby. With no row it is just "\n".
std::string TOBD_PID::PobierzJednostke() const {
    if (Wiersz == nullptr) return "\n";
    return std::string(Wiersz->jednostka) + "\n" + Wiersz->jednostka2;
}

// True only when maska has exactly one bit set and that bit is set in bajt. maska & (maska-1)
// clears the lowest bit, so it is 0 only for a power of two, for example 0x10 but not 0x30. A zero
// mask gives false.
bool TOBD_PID::CzyBitUstawiony(unsigned char bajt, unsigned char maska) {
    const bool jedenBit = maska != 0 && (maska & (maska - 1)) == 0;
    return jedenBit && (bajt & maska) != 0;
}

// Reading past the received bytes yields 0, so the formulas may always ask for B, C and D whatever
// the PID's length.
unsigned TOBD_PID::Bajt(size_t i) const { return i < Dane.size() ? Dane[i] : 0; }

std::string TOBD_PID::PobierzTekstWartosci() const {
    // With no row the text is the general form of 0 from Sformatuj's empty pattern.
    if (Wiersz == nullptr) return Sformatuj(0, "");
    const unsigned a = Bajt(0);
    // Computed for every kind of text, though only the numeric kinds use it.
    const double wartosc = PobierzWartosc();
    std::string tekst;

    // The highest set bit of A that names a state wins.
    const auto stan = [&](const char* const* nazwy, size_t ile) {
        for (size_t bit = 0; bit < ile; ++bit)
            if (a & (1u << bit)) tekst = nazwy[bit];
    };
    // Sensors S1, S2 ... of each bank, one bit each from bit 0 of A up.
    const auto sondy = [&](unsigned naBank) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (bit % naBank == 0) tekst += (bit == 0 ? "Bank" : "\nBank") + std::to_string(bit / naBank + 1) + ": ";
            if (a & (1u << bit)) tekst += "S" + std::to_string(bit % naBank + 1);
        }
    };
    // Lists the available tests and then the complete ones. A test counts as complete whenever its
    // incomplete bit is clear, whether or not its available bit is set.
    const auto testy = [&] {
        tekst += "Tests avaible: ";
        for (const TTest& t : kTesty)
            if (Bajt(t.bajtDostepny) & t.maskaDostepny) tekst += t.nazwa;
        tekst += "\nTests complete: ";
        for (const TTest& t : kTesty)
            if (!(Bajt(t.bajtNiegotowy) & t.maskaNiegotowy)) tekst += t.nazwa;
    };

    switch (Wiersz->tekst) {
    case TTekst::Liczba: return Sformatuj(wartosc, Wiersz->format);
    case TTekst::DwieLiczby:
        return Sformatuj(wartosc, Wiersz->format) + "\n" + Sformatuj(PobierzWartosc2(), Wiersz->format2);
    case TTekst::LiczbaNiepewna: return Sformatuj(wartosc, Wiersz->format) + " ???";
    // The four bytes are printed as one number with A as the lowest byte. %04X pads to at least 4
    // digits, and 16 chars hold all 8 digits plus the terminator.
    case TTekst::Hex: {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(Bity32(a, Bajt(1), Bajt(2), Bajt(3))));
        return hex;
    }
    case TTekst::Monitor:
        // The MIL flag is bit 7 of A; the tests then follow from B, C and D.
        tekst = (a & 0x80) ? "MIL=1 " : "MIL=0 ";
        testy();
        return tekst;
    case TTekst::MonitorCyklu: testy(); return tekst;
    case TTekst::KodDTC: {
        // A and B both zero give an empty text rather than "P0000".
        if (a == 0 && Bajt(1) == 0) return "";
        static const char kUklady[] = {'P', 'C', 'B', 'U'};
        char kod[8];
        // The top two bits of A pick the letter P, C, B or U. The low six bits and B follow in
        // hexadecimal. For example, A=0x01, B=0x33 give "P0133". Because a is at most 255, a>>6
        // stays within the four letters.
        std::snprintf(kod, sizeof kod, "%c%02X%02X", kUklady[a >> 6], a & 0x3F, Bajt(1));
        return kod;
    }
    case TTekst::UkladPaliwa: stan(kUkladPaliwa, std::size(kUkladPaliwa)); return tekst;
    case TTekst::PowietrzeWtorne: stan(kPowietrzeWtorne, std::size(kPowietrzeWtorne)); return tekst;
    case TTekst::Sondy2Banki: sondy(4); return tekst;
    case TTekst::Sondy4Banki: sondy(2); return tekst;
    // A counts from 1, so 6 gives kNormyOBD[5], "EOBD (Europe)". A value of 0 or beyond the list
    // gives an empty text.
    case TTekst::NormaOBD: return a >= 1 && a <= std::size(kNormyOBD) ? kNormyOBD[a - 1] : "";
    case TTekst::PTO: return std::string("Power Take Off (PTO) status") + ((a & 1) ? "=1 (active)" : "=0 (not active)");
    }
    // Reached only for a value outside the enumerators; tekst is still empty then.
    return tekst;
}
