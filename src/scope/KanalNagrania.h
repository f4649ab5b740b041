#pragma once
// One channel of a recording: its values in the width the file stores them (a byte stays a
// byte, a uint16 two bytes), little-endian as in the file. A channel read from a file looks at
// the file's bytes in place (one value per record, a record apart); a channel being recorded
// keeps its own bytes, a value encoded as the file will hold it when it is pushed. Reading
// gives the value as a double (the stored integer times the field's scale; float64 as it is).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "scope/UkladPlikuOscyloskopu.h"

class TKanalNagrania {
public:
    TKanalNagrania(osc::TypPola typ, double skala, osc::RodzajPola rodzaj);

    size_t size() const { return liczba_; }
    bool empty() const { return liczba_ == 0; }
    // Throws std::out_of_range past the last value.
    double at(size_t i) const;
    double operator[](size_t i) const { return Wartosc(Surowe(i)); }
    double back() const { return at(liczba_ - 1); }
    // The value as the file stores it: rounded (or truncated) to the field and held to its
    // range; a byte channel keeps the low byte of the value truncated toward zero.
    void push_back(double v);
    void assign(std::initializer_list<double> wartosci);
    void clear();
    void reserve(size_t n) { wlasne_.reserve(n * static_cast<size_t>(szerokosc_)); }
    std::vector<double> Wartosci() const;

    // The values of a file's records in place: the first at dane, each krok bytes after the
    // one before; wlasciciel keeps the bytes alive.
    void Widok(std::shared_ptr<const void> wlasciciel, const unsigned char* dane, size_t krok, size_t liczba);
    // Appends one value given as the file's bytes.
    void DopiszSurowe(const unsigned char* pole);
    // The bytes of value i as the file stores them.
    const unsigned char* Pole(size_t i) const { return dane_ + i * krok_; }

    osc::TypPola Typ() const { return typ_; }
    // A flag or raw byte: its value is the byte, without the field's scale.
    bool CzyBajtowy() const { return rodzaj_ == osc::RodzajPola::Flaga || rodzaj_ == osc::RodzajPola::Surowy; }
    double Skala() const { return skala_; }
    int Szerokosc() const { return szerokosc_; }
    const unsigned char* Dane() const { return dane_; }
    size_t Krok() const { return krok_; }
    const std::shared_ptr<const void>& Wlasciciel() const { return wlasciciel_; }

    // The stored integer (or the float64's bits) of value i.
    uint64_t Surowe(size_t i) const;
    double Wartosc(uint64_t surowe) const;

    friend bool operator==(const TKanalNagrania& a, const std::vector<double>& b);

private:
    // From here on the channel keeps its own bytes (a view is copied first).
    void Wlasne();

    osc::TypPola typ_;
    double skala_;
    osc::RodzajPola rodzaj_;
    int szerokosc_;
    std::vector<unsigned char> wlasne_;
    std::shared_ptr<const void> wlasciciel_;
    const unsigned char* dane_ = nullptr;
    size_t krok_;
    size_t liczba_ = 0;
};
