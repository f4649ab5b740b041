#include "update/CzytnikAktualizacjiZDysku.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "update/WpisAktualizacji.h"

namespace {

// An image that does not compress is stored a little longer than it is. That much of an entry's
// compressed data is not counted, so that the package of the largest images the bound was made
// for stays within it; it leaves a small fraction of the work uncounted.
std::uint64_t BezNarzutu(std::uint64_t skompresowane) {
    const std::uint64_t narzut = skompresowane / kCzescNarzutu + kStalyNarzut;
    return skompresowane > narzut ? skompresowane - narzut : 0;
}

std::string MaleLitery(std::string tekst) {
    for (char& c : tekst)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tekst;
}

}  // namespace

std::string KatalogFirmware(const std::string& katalogProgramu) {
    std::string katalog = katalogProgramu;
    if (!katalog.empty() && katalog.back() != '/') katalog += '/';
    return katalog + "Firmware/";
}

bool CzyPlikDoWczytania(const std::string& sciezka) {
    std::error_code blad;
    const std::filesystem::file_status stan = std::filesystem::status(sciezka, blad);
    return std::filesystem::exists(stan) && !std::filesystem::is_directory(stan);
}

bool TCzytnikAktualizacjiZDysku::PorownajSciezki::operator()(const std::string& a, const std::string& b) const {
    const std::string maleA = MaleLitery(a);
    const std::string maleB = MaleLitery(b);
    if (maleA != maleB) return maleA < maleB;
    return a < b;
}

TCzytnikAktualizacjiZDysku::TCzytnikAktualizacjiZDysku(std::string hasloPakietow) : haslo_(std::move(hasloPakietow)) {}

TCzytnikAktualizacjiZDysku::~TCzytnikAktualizacjiZDysku() = default;

void TCzytnikAktualizacjiZDysku::UstawMaskePlikow(std::string maska) { maska_ = std::move(maska); }

void TCzytnikAktualizacjiZDysku::PrzeszukajKatalog(const std::string& katalog) {
    // "*.*" takes names without a dot too, as it always has for the package folder.
    const std::string wzorzec = maska_ == "*.*" ? "*" : maska_;
    std::error_code blad;
    for (std::filesystem::directory_iterator it(katalog, blad), end; !blad && it != end; it.increment(blad)) {
        if (!it->is_regular_file(blad)) continue;
        const std::string nazwa = it->path().filename().string();
        if (::fnmatch(wzorzec.c_str(), nazwa.c_str(), FNM_CASEFOLD) != 0) continue;
        archiwa_.insert((std::filesystem::path(katalog) / nazwa).string());
    }
}

bool TCzytnikAktualizacjiZDysku::OtworzArchiwum(const std::string& sciezka) {
    // Nothing of the package before stays, even when this one fails to open: the scan would
    // otherwise tell it refused for that one's bound.
    zip_.CloseReading();
    nazwyWpisow_.clear();
    dlugosciWpisow_.clear();
    otwarcie_ = TSerializacjaDanychZPlikuZip::Opening::Failed;
    skompresowaneDluzszeNizPlik_ = false;
    zajeteZPakietu_ = 0;
    wypakowaneZPakietu_ = 0;
    ponadGranice_ = false;
    std::error_code blad;
    if (!std::filesystem::is_regular_file(sciezka, blad)) return false;
    zip_.SetZipFile(sciezka, haslo_);
    // One opening lists the package and serves all its entries: an opening reads the whole
    // directory, so one for each entry made a package's scan grow with the square of them.
    // The zip layer lists no entries both for an empty archive and for a file that is none;
    // only the latter fails to open, and is refused. One of a shape no zip tool writes, or past
    // what a reader may read, is not opened at all, yet kept: reading it tells why it is bad.
    otwarcie_ = zip_.KeepOpenForReading(kGranicaKataloguPakietu);
    if (otwarcie_ == TSerializacjaDanychZPlikuZip::Opening::Failed) return false;
    if (otwarcie_ == TSerializacjaDanychZPlikuZip::Opening::Opened) {
        nazwyWpisow_ = zip_.GetFileNames();
        dlugosciWpisow_ = zip_.StoredSizes();
    }
    skompresowaneDluzszeNizPlik_ = zip_.StoredSizesPassFileSize(dlugosciWpisow_);
    archiwa_.insert(sciezka);
    return true;
}

bool TCzytnikAktualizacjiZDysku::PrzeszukajWszystko(TAVirtualZorv* model) {
    WlaczTrybCichy();
    ponadGranicaPakietu_.clear();
    for (auto it = archiwa_.begin(); it != archiwa_.end();) {
        czytane_ = *it;
        if (OtworzArchiwum(*it) && CzytajWpis(model)) {
            ++it;
        } else {
            if (ponadGranice_) ponadGranicaPakietu_.insert(*it);
            it = archiwa_.erase(it);
        }
    }
    zip_.CloseReading();
    Przebuduj();
    Uporzadkuj();
    WylaczTrybCichy();
    return true;
}

bool TCzytnikAktualizacjiZDysku::PierwszaOcenaDaty() { return ocenioneDaty_.insert(czytane_).second; }

std::vector<std::string> TCzytnikAktualizacjiZDysku::PobierzArchiwa() const {
    return {archiwa_.begin(), archiwa_.end()};
}

const char* TCzytnikAktualizacjiZDysku::KluczOdrzucenia(const std::string& sciezka) const {
    if (archiwa_.count(sciezka)) return nullptr;
    return ponadGranicaPakietu_.count(sciezka) ? "1031_L" : "1031_1";
}

bool TCzytnikAktualizacjiZDysku::ZmiescWPakiecie(std::size_t dlugoscWpisu) {
    // Each entry is capped, but not how many a package has: a small package of many valid
    // images of zeros would otherwise hold its hundreds of megabytes, and one of many empty
    // images would take minutes to list.
    const std::size_t udzial = std::max(dlugoscWpisu, kUdzialObrazu);
    if (udzial > kNajwiecejZPakietu - zajeteZPakietu_) return PonadGranica();
    zajeteZPakietu_ += udzial;
    return true;
}

bool TCzytnikAktualizacjiZDysku::KatalogWGranicach() {
    switch (otwarcie_) {
    case TSerializacjaDanychZPlikuZip::Opening::TooLarge: return PonadGranica();
    case TSerializacjaDanychZPlikuZip::Opening::Damaged: return Uszkodzony();
    case TSerializacjaDanychZPlikuZip::Opening::Opened:
    case TSerializacjaDanychZPlikuZip::Opening::Failed: break;
    }
    return true;
}

bool TCzytnikAktualizacjiZDysku::Uszkodzony() {
    if (!cichy_) GetDialogBox()->Show(TDialogBox::mkError, _LANG("1031_1"), platform::MB_OK);
    return false;
}

bool TCzytnikAktualizacjiZDysku::PonadGranica() {
    ponadGranice_ = true;
    if (!cichy_) GetDialogBox()->Show(TDialogBox::mkError, _LANG("1031_L"), platform::MB_OK);
    return false;
}

bool TCzytnikAktualizacjiZDysku::WczytajWpis(std::size_t indeks, std::vector<unsigned char>& bajty) {
    // Records pointing at one stream are each read through it: a package of a megabyte may
    // make every one of thousands of entries run through it. When reading them all would read
    // more than the file holds, the package is refused before any is read.
    if (skompresowaneDluzszeNizPlik_) return PonadGranica();
    // What is left of the package's inflating bounds the read itself, so that the last entry
    // read stops where the package's share ends.
    const std::size_t zostalo = kNajwiecejWypakowanegoZPakietu - wypakowaneZPakietu_;
    if (zostalo < kUdzialObrazu) return PonadGranica();
    // An entry's compressed data are read to their end whatever they make (a stream of empty
    // blocks makes nothing), so they count as what it inflates to does; one longer than what is
    // left is not read at all.
    const std::uint64_t skompresowane = BezNarzutu(indeks < dlugosciWpisow_.size() ? dlugosciWpisow_[indeks] : 0);
    if (skompresowane > zostalo) return PonadGranica();
    const std::optional<std::size_t> najdluzszy = NajdluzszyWpis();
    const std::size_t granica = std::min(najdluzszy.value_or(kNajwiecejZPakietu), zostalo);
    switch (zip_.LoadEntryAt(indeks, bajty, granica)) {
    case TSerializacjaDanychZPlikuZip::EntryRead::Read:
        wypakowaneZPakietu_ += std::max({bajty.size(), static_cast<std::size_t>(skompresowane), kUdzialObrazu});
        return true;
    case TSerializacjaDanychZPlikuZip::EntryRead::PastLimit:
        // Past what is left of the package, or past what it may keep of an entry bounded by it
        // alone; past an entry's own cap is damage (or a trap) of its own.
        if (!najdluzszy || granica < *najdluzszy) return PonadGranica();
        break;
    case TSerializacjaDanychZPlikuZip::EntryRead::Failed: break;
    }
    return Uszkodzony();
}
