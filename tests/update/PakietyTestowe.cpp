#include "PakietyTestowe.h"

#include <zip.h>

#include <cstdio>
#include <stdexcept>

#include "core/SerializacjaDanych.h"

namespace updatetest {

namespace {

void Znacznik(Bytes& bajty, unsigned char pierwszy, const std::string& znacznik) {
    bajty.push_back(pierwszy);
    for (size_t i = 0; i < 30; ++i) bajty.push_back(i < znacznik.size() ? znacznik[i] : 0);
}

void Data_(Bytes& bajty, const Data& data) {
    for (const int pole :
         {data.dzien, data.miesiac, data.rok >> 8, data.rok & 0xFF, data.godzina, data.minuta, data.sekunda})
        bajty.push_back(static_cast<unsigned char>(pole));
}

void Obraz(Bytes& bajty, const Bytes& obraz, uint32_t dlugosc) {
    for (int i = 0; i < 4; ++i) bajty.push_back(static_cast<unsigned char>(dlugosc >> (8 * i)));
    bajty.insert(bajty.end(), obraz.begin(), obraz.end());
}

}  // namespace

Bytes Sterownik(const WpisSterownika& wpis) {
    Bytes bajty;
    Znacznik(bajty, static_cast<unsigned char>(wpis.znacznik.size()), wpis.znacznik);
    bajty.push_back(0xEE);  // reserved
    bajty.push_back(static_cast<unsigned char>(wpis.major));
    bajty.push_back(static_cast<unsigned char>(wpis.minor));
    Data_(bajty, wpis.data);
    bajty.insert(bajty.end(), wpis.sprzet.begin(), wpis.sprzet.end());
    bajty.push_back(0xEE);  // reserved
    Obraz(bajty, wpis.obraz, wpis.dlugosc.value_or(static_cast<uint32_t>(wpis.obraz.size())));
    return bajty;
}

Bytes AdapterOBD(const WpisAdaptera& wpis) {
    Bytes bajty;
    const std::string znacznik = "QOOBDFirmwareObraz";
    Znacznik(bajty, static_cast<unsigned char>(znacznik.size()), znacznik);
    bajty.push_back(0xEE);
    bajty.push_back(static_cast<unsigned char>(wpis.major));
    bajty.push_back(static_cast<unsigned char>(wpis.minor));
    Data_(bajty, wpis.data);
    bajty.push_back(0xEE);
    bajty.push_back(0xEE);
    bajty.push_back(wpis.sprzet);
    bajty.push_back(0xEE);
    Obraz(bajty, wpis.obraz, static_cast<uint32_t>(wpis.obraz.size()));
    return bajty;
}

Bytes Rejestrator(const WpisRejestratora& wpis) {
    Bytes bajty;
    Znacznik(bajty, 0x5A, "QORejestratorFirmwareObraz");
    bajty.push_back(static_cast<unsigned char>(wpis.formatWersji));
    bajty.push_back(static_cast<unsigned char>(wpis.wersja));
    bajty.push_back(static_cast<unsigned char>(wpis.build));
    Data_(bajty, wpis.data);
    bajty.insert(bajty.end(), wpis.reszta.begin(), wpis.reszta.end());
    return bajty;
}

void ZapiszPakiet(const std::string& sciezka, const std::vector<std::pair<std::string, Bytes>>& wpisy,
                  const std::string& haslo) {
    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(sciezka, haslo);
    for (const auto& [nazwa, bajty] : wpisy) {
        zip.Clear();
        if (!bajty.empty()) zip.WriteBuffer(bajty.data(), static_cast<int>(bajty.size()));
        if (!zip.SaveToFile(nazwa)) throw std::runtime_error("cannot write the test package " + sciezka);
    }
}

void ZapiszPakietPowtorzen(const std::string& sciezka, const Bytes& wpis, int ile) {
    int blad = 0;
    zip_t* archiwum = zip_open(sciezka.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    if (!archiwum) throw std::runtime_error("cannot make the test package " + sciezka);
    for (int i = 0; i < ile; ++i) {
        zip_source_t* zrodlo = zip_source_buffer(archiwum, wpis.data(), wpis.size(), 0);
        char nazwa[32];
        std::snprintf(nazwa, sizeof nazwa, "obraz%04d.bin", i);
        const zip_int64_t indeks = zrodlo ? zip_file_add(archiwum, nazwa, zrodlo, ZIP_FL_ENC_UTF_8) : -1;
        if (indeks < 0 || zip_file_set_encryption(archiwum, static_cast<zip_uint64_t>(indeks), ZIP_EM_TRAD_PKWARE,
                                                  kHasloTestowe.c_str()) != 0) {
            if (zrodlo && indeks < 0) zip_source_free(zrodlo);
            zip_discard(archiwum);
            throw std::runtime_error("cannot add to the test package " + sciezka);
        }
    }
    if (zip_close(archiwum) != 0) {
        zip_discard(archiwum);
        throw std::runtime_error("cannot write the test package " + sciezka);
    }
}

}  // namespace updatetest
