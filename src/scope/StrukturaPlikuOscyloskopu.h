#pragma once
// One recording in memory: a vector per channel with one entry per sample, the petrol and gas
// map point sets, and for a recording being made, the bytes of the file so far. A class per
// family and version stands for each layout of UkladPlikuOscyloskopu.h; the two family
// classes (_v1_10 for "Z200Osc", _ZorvOscV2_v2 for "ZorvOscV2") do the work by walking the
// layout rows of their version, the later classes only name their version.
//
// Channels are known by their live parameter's number (1030 engine speed, 680 the OBD
// activity flag, ...). Fields stored as flags or raw bytes are the byte channels, all others
// the number channels; every channel keeps its values in the width its field has. A file read
// whole stays as its bytes: the channels look at the records in place. Only version 14
// records: construct it, RozpocznijZapis, then per sample one value pushed into every channel
// and DodajRekord; ZapiszDoPliku saves.

#include <map>
#include <span>
#include <string>
#include <vector>

#include <memory>

#include "core/SerializacjaDanych.h"
#include "scope/KanalNagrania.h"
#include "scope/UkladPlikuOscyloskopu.h"

class TStrukturaPlikuOscyloskopu {
public:
    virtual ~TStrukturaPlikuOscyloskopu();
    TStrukturaPlikuOscyloskopu(const TStrukturaPlikuOscyloskopu&) = delete;
    TStrukturaPlikuOscyloskopu& operator=(const TStrukturaPlikuOscyloskopu&) = delete;

    // A whole recording from the stream's current position: its header, then every record.
    virtual void Wczytaj(TSerializacjaDanych& strumien) = 0;
    // The same from a file's bytes; the channels read them in place and keep wlasciciel,
    // which holds them, alive.
    virtual void WczytajBajty(std::shared_ptr<const void> wlasciciel, std::span<const unsigned char> bajty);
    // False when the class does not write files or the file cannot be written.
    virtual bool ZapiszDoPliku(const std::string& nazwa);
    virtual void RozpocznijZapis();
    virtual void DodajRekord() {}
    virtual void Wyczysc() {}
    // The recording carries adaptation data (OBD values in at least one sample).
    virtual bool CzyDaneAdaptacji() const { return false; }

    // The channels of this version; null for a channel the version does not hold.
    TKanalNagrania* Kanal(int parametr);
    TKanalNagrania* KanalBajtow(int parametr);
    // Whether the channel has a point at the sample: it holds a value there and, where an
    // activity flag of this version qualifies it, that flag is 1.
    bool CzyPunkt(int parametr, size_t probka) const;
    // The numbers of this version's double channels and byte channels, ascending.
    std::vector<int> ParametryKanalow() const;
    std::vector<int> ParametryKanalowBajtow() const;
    // Samples read or pending: the entries of the first channel (LPG valve).
    size_t LiczbaProbek() const;

    // The map point sets, 256 entries each; an entry with x = 0 is an empty point.
    std::vector<double> MapaBenzynyX, MapaBenzynyY, MapaGazuX, MapaGazuY;

    const std::string& PobierzTag() const { return tag_; }
    const std::string& PobierzTytul() const { return tytul_; }
    void UstawTytul(std::string tytul) { tytul_ = std::move(tytul); }
    double PobierzWersjeZapisywana() const { return wersjaZapisywana_; }
    double PobierzWersjeOdczytana() const { return wersjaOdczytana_; }
    void UstawWersjeOdczytana(double wersja) { wersjaOdczytana_ = wersja; }
    bool CzyZapisRozpoczety() const { return rozpoczety_; }
    // The bytes of the recording being made.
    TSerializacjaDanych& Strumien() { return strumien_; }

protected:
    // A structure without channels (the recorder file's).
    TStrukturaPlikuOscyloskopu(std::string tag, double wersja);
    // A structure of a family's version, with that version's channels.
    TStrukturaPlikuOscyloskopu(osc::Rodzina rodzina, int wersja);

    // The header of the family's version at the stream's position: version, second field,
    // map blocks. Throws the stream's read error when it is cut short.
    void CzytajNaglowekRodziny(TSerializacjaDanych& strumien);
    // One record part by part; false, with the parts so far kept, at the first part the
    // stream no longer holds whole.
    bool CzytajCzesciRekordu(TSerializacjaDanych& strumien);
    // Every record of the bytes from poczatek on, in place: whole records, then the whole
    // parts of a last record cut short.
    void UstawRekordy(const std::shared_ptr<const void>& wlasciciel, std::span<const unsigned char> rekordy);
    // Once the records are in place (the adaptation flag of "ZorvOscV2").
    virtual void PoWczytaniu() {}
    // Wczytaj of both families: the rest of the stream in one read, then WczytajBajty.
    void WczytajReszteStrumienia(TSerializacjaDanych& strumien);
    TKanalNagrania& KanalPola(const osc::PoleRekordu& pole);
    // Empties every channel (the pending values of a sample).
    void OproznijKanaly();

    bool rozpoczety_ = false;
    // Entries every channel reserves, so that reading a long recording does not reallocate.
    const int rezerwa_ = 50000;
    TSerializacjaDanych strumien_;
    double wersjaZapisywana_;
    std::string tag_;
    std::string tytul_;
    double wersjaOdczytana_ = 0;
    // The second header field: "Z200Osc"'s (10 for version 10), "ZorvOscV2"'s writer major version.
    double drugiePole_ = 0;

    osc::Rodzina rodzina_ = osc::Rodzina::ZorvOscV2;
    std::vector<osc::CzescRekordu> czesci_;
    std::map<int, TKanalNagrania> kanaly_;
    std::map<int, TKanalNagrania> kanalyBajtow_;
};

// ---- "Z200Osc": read only

class TStrukturaPlikuOscyloskopu_v1_10 : public TStrukturaPlikuOscyloskopu {
public:
    TStrukturaPlikuOscyloskopu_v1_10() : TStrukturaPlikuOscyloskopu_v1_10(10) {}
    void Wczytaj(TSerializacjaDanych& strumien) override;
    virtual void CzytajNaglowek(TSerializacjaDanych& strumien);
    virtual bool CzytajRekord(TSerializacjaDanych& strumien);
    double PobierzDrugiePole() const { return drugiePole_; }

protected:
    explicit TStrukturaPlikuOscyloskopu_v1_10(int wersja) : TStrukturaPlikuOscyloskopu(osc::Rodzina::Z200Osc, wersja) {}
};

class TStrukturaPlikuOscyloskopu_v1_11 : public TStrukturaPlikuOscyloskopu_v1_10 {
public:
    TStrukturaPlikuOscyloskopu_v1_11() : TStrukturaPlikuOscyloskopu_v1_10(11) {}

protected:
    using TStrukturaPlikuOscyloskopu_v1_10::TStrukturaPlikuOscyloskopu_v1_10;
};

class TStrukturaPlikuOscyloskopu_v1_13 : public TStrukturaPlikuOscyloskopu_v1_11 {
public:
    TStrukturaPlikuOscyloskopu_v1_13() : TStrukturaPlikuOscyloskopu_v1_11(13) {}

protected:
    using TStrukturaPlikuOscyloskopu_v1_11::TStrukturaPlikuOscyloskopu_v1_11;
};

class TStrukturaPlikuOscyloskopu_v1_14 : public TStrukturaPlikuOscyloskopu_v1_13 {
public:
    TStrukturaPlikuOscyloskopu_v1_14() : TStrukturaPlikuOscyloskopu_v1_13(14) {}

protected:
    using TStrukturaPlikuOscyloskopu_v1_13::TStrukturaPlikuOscyloskopu_v1_13;
};

class TStrukturaPlikuOscyloskopu_v1_15 : public TStrukturaPlikuOscyloskopu_v1_14 {
public:
    TStrukturaPlikuOscyloskopu_v1_15() : TStrukturaPlikuOscyloskopu_v1_14(15) {}
};

// ---- "ZorvOscV2": read in every version, written in version 14

class TStrukturaPlikuOscyloskopu_ZorvOscV2_v2 : public TStrukturaPlikuOscyloskopu {
public:
    TStrukturaPlikuOscyloskopu_ZorvOscV2_v2() : TStrukturaPlikuOscyloskopu_ZorvOscV2_v2(2) {}

    void Wczytaj(TSerializacjaDanych& strumien) override;
    // Saves the recording with the current map vectors, atomically; on success the stream
    // starts again with a fresh header. False for every version but 14, and when the file is
    // read-only; other write failures are thrown.
    bool ZapiszDoPliku(const std::string& nazwa) override;
    // The first call writes the header; later calls do nothing.
    void RozpocznijZapis() override;
    // Appends the pending sample as a record. A sample some channel has no value for is
    // skipped whole: nothing is written and the pending values go, the records before stay.
    void DodajRekord() override;
    // The stream holds only a fresh header.
    void Wyczysc() override;
    bool CzyDaneAdaptacji() const override;

    virtual void CzytajNaglowek(TSerializacjaDanych& strumien);
    // The version-4-and-later header at the stream's position. Throws
    // "error! TStrukturaPlikuOscyloskopu_ZorvOscV2_v2", writing nothing, unless every map
    // vector has 256 entries.
    virtual void ZapiszNaglowek(TSerializacjaDanych& strumien);
    virtual bool CzytajRekord(TSerializacjaDanych& strumien);
    // Entry `indeks` of every channel as one record at the stream's position, then every
    // channel emptied. False, nothing written, when the first channel has no such entry;
    // EZorvBlad, nothing written and nothing emptied, when another channel has none.
    // Values beyond a field's range are held to it.
    virtual bool ZapiszRekord(TSerializacjaDanych& strumien, size_t indeks);

    double PobierzWersjeZapisujacego() const { return drugiePole_; }

protected:
    explicit TStrukturaPlikuOscyloskopu_ZorvOscV2_v2(int wersja)
        : TStrukturaPlikuOscyloskopu(osc::Rodzina::ZorvOscV2, wersja) {}
    void PoWczytaniu() override;
    bool CzyZapisywana() const { return wersjaZapisywana_ == osc::kWersjaZapisywana; }

    bool daneAdaptacji_ = false;
};

// Each later version appends its record part; the class only names its version.
#define ZORV_STRUKTURA_OSC_V2(N, POPRZEDNIA)                                                                          \
    class TStrukturaPlikuOscyloskopu_ZorvOscV2_v##N : public TStrukturaPlikuOscyloskopu_ZorvOscV2_v##POPRZEDNIA {     \
    public:                                                                                                           \
        TStrukturaPlikuOscyloskopu_ZorvOscV2_v##N() : TStrukturaPlikuOscyloskopu_ZorvOscV2_v##POPRZEDNIA(N) {}        \
                                                                                                                      \
    protected:                                                                                                        \
        using TStrukturaPlikuOscyloskopu_ZorvOscV2_v##POPRZEDNIA::TStrukturaPlikuOscyloskopu_ZorvOscV2_v##POPRZEDNIA; \
    };
ZORV_STRUKTURA_OSC_V2(4, 2)
ZORV_STRUKTURA_OSC_V2(5, 4)
ZORV_STRUKTURA_OSC_V2(6, 5)
ZORV_STRUKTURA_OSC_V2(7, 6)
ZORV_STRUKTURA_OSC_V2(8, 7)
ZORV_STRUKTURA_OSC_V2(9, 8)
ZORV_STRUKTURA_OSC_V2(10, 9)
ZORV_STRUKTURA_OSC_V2(11, 10)
ZORV_STRUKTURA_OSC_V2(12, 11)
ZORV_STRUKTURA_OSC_V2(13, 12)
ZORV_STRUKTURA_OSC_V2(14, 13)
#undef ZORV_STRUKTURA_OSC_V2
