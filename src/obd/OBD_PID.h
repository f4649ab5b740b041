#pragma once
// One OBD-II parameter of a freeze frame (PIDs numbered as in SAE J1979): the frame byte it
// came with, its raw data bytes, and what the known PIDs 0x00 to 0x53 make of them: names,
// value(s), display text and units. PIDs the table lacks keep no data and empty texts.

#include <cstddef>
#include <string>
#include <vector>

class TOBD_PID {
public:
    TOBD_PID() = default;

    // Takes the PID's row: data length with zero bytes, names, formats, units; the frame
    // byte goes back to 0.
    void UstawPID(unsigned char pid);
    unsigned char PobierzPID() const { return PID; }

    void UstawNumerRamki(unsigned char numer) { NumerRamki = numer; }
    unsigned char PobierzNumerRamki() const { return NumerRamki; }

    // Bytes of another count than the PID's data length are refused; the old bytes stay.
    void UstawDane(std::vector<unsigned char> dane);

    std::string PobierzNazweAng() const;
    std::string PobierzNazwePl() const;
    double PobierzWartosc() const;
    // The second value of the PIDs that carry two (oxygen sensors); 0 for the others.
    double PobierzWartosc2() const;
    std::string PobierzTekstWartosci() const;
    // The first unit, a line feed, the second unit (empty for most PIDs).
    std::string PobierzJednostke() const;

    // False for a mask of other than exactly one bit.
    static bool CzyBitUstawiony(unsigned char bajt, unsigned char maska);

private:
    struct TWiersz;
    static const TWiersz* ZnajdzWiersz(unsigned char pid);

    // Data byte i (A = 0, B = 1 ...); 0 beyond the data.
    unsigned Bajt(size_t i) const;

    unsigned char PID = 0;
    unsigned char NumerRamki = 0;
    std::vector<unsigned char> Dane;
    const TWiersz* Wiersz = nullptr;  // null: a PID without entry
};
