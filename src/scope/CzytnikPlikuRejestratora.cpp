/*
 * Opens a recorder file for playback. OtworzPlik drops any earlier structure, loads the whole file
 * into a file stream, refuses files under five bytes, and rewinds to the start before CzytajPlik
 * reads the head. CzytajPlik compares a 17-byte marker, then reads one major and one minor version
 * byte. Only version 1.0 builds a structure; any other version shows a warning and still counts as
 * a recorder file. An exception thrown while reading is caught and gives false, with no structure
 * and the file closed.
 */
#include "scope/CzytnikPlikuRejestratora.h"

#include <cstring>
#include <exception>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/SerializacjaDanych.h"
#include "scope/StrukturaPlikuRejestratora.h"

namespace {

constexpr char kZnacznik[] = "Plik rejestratora";
constexpr int kDlugoscZnacznika = sizeof kZnacznik - 1;  // 17, without a terminator
// Files below five bytes are refused in OtworzPlik before anything is read from them.
constexpr int kNajkrotszyPlik = 5;

// Only '/' counts as a separator: "a/b/c.rej" gives "c.rej", and a path without one comes back
// whole.
std::string NazwaBezFolderu(const std::string& sciezka) {
    const size_t ukosnik = sciezka.find_last_of('/');
    return ukosnik == std::string::npos ? sciezka : sciezka.substr(ukosnik + 1);
}

}  // namespace

TCzytnikPlikuRejestratora::TCzytnikPlikuRejestratora(DaneMarki marka, std::span<const WierszFabrykiModeli> fabryka)
    : marka_(std::move(marka)), fabryka_(fabryka) {}

TCzytnikPlikuRejestratora::~TCzytnikPlikuRejestratora() {
    // The structure is dropped before the stream it read from is closed.
    struktura_.reset();
    ZamknijPlik();
}

void TCzytnikPlikuRejestratora::ZamknijPlik() {
    if (plik_) plik_->Close();
}

bool TCzytnikPlikuRejestratora::OtworzPlik(const std::string& nazwa) {
    try {
        struktura_.reset();
        ZamknijPlik();
        plik_ = std::make_shared<TSerializacjaDanychNaPliku>();
        // A load failure or a too-short file returns here with struktura_ already reset and nazwa_
        // still holding the previous name.
        if (!plik_->LoadFromFile(nazwa) || plik_->GetSize() < kNajkrotszyPlik) return false;
        nazwa_ = nazwa;
        plik_->SetPosition(0);
        // False means the file is no recorder file, so it is closed; true leaves the file open,
        // even when the version was refused.
        if (!CzytajPlik()) {
            ZamknijPlik();
            return false;
        }
        return true;
    } catch (const std::exception&) {
        // Not readable as a recorder file: the hub tries the oscilloscope reader, whose message
        // alone tells the user; the raw stream text is no message of its own.
        struktura_.reset();
        ZamknijPlik();
        return false;
    }
}

bool TCzytnikPlikuRejestratora::CzytajPlik() {
    struktura_.reset();
    // Shorter than the marker: not a recorder file, and nothing to complain about.
    if (plik_->GetRemainingSize() < kDlugoscZnacznika) return false;
    char znacznik[kDlugoscZnacznika];
    plik_->ReadBuffer(znacznik, kDlugoscZnacznika);
    if (std::memcmp(znacznik, kZnacznik, kDlugoscZnacznika) != 0) return false;
    const int major = plik_->ReadByte();
    const int minor = plik_->ReadByte();
    // Major 0 gets "582" with the controller name. Any other pair except 1.0 gets "581" with the
    // web address; for example, 1.1 or 2.0. Both return true, so the caller does not pass the file
    // on to another reader.
    if (major == 0) {
        GetDialogBox()->ReplaceInNextShow("%s", marka_.nazwaSterownika);
        GetDialogBox()->Show(TDialogBox::mkWarning, _LANG("582"), platform::MB_OK);
        return true;
    }
    if (major != 1 || minor != 0) {
        GetDialogBox()->ReplaceInNextShow("%s", marka_.adresWWW);
        GetDialogBox()->Show(TDialogBox::mkWarning, _LANG("581"), platform::MB_OK);
        return true;
    }
    auto struktura = std::make_unique<TStrukturaPlikuRejestratora_v1_0>(fabryka_);
    struktura->UstawSciezke(nazwa_);
    struktura->UstawAdresWWW(marka_.adresWWW);
    struktura->UstawTytul(_LANG("580") + "  \"" + NazwaBezFolderu(nazwa_) + "\"");
    struktura->CzytajNaglowek(plik_);
    // A header the structure marks as unsupported leaves struktura_ null, but the result is still
    // true.
    if (!struktura->CzyNieobslugiwany()) struktura_ = std::move(struktura);
    return true;
}
