#pragma once
// Opens recorder files for playback. The hub tries this reader first for every file: a file
// that does not start with "Plik rejestratora" gives false without a word, and the
// oscilloscope reader gets its turn. A recorder file of another version is told ("582" for
// 0.x with the controller name, "581" otherwise with the web address) and opens nothing, but
// counts as handled (true).

#include <memory>
#include <span>
#include <string>

#include "recognition/FabrykaModeli.h"

class TSerializacjaDanychNaPliku;
class TStrukturaPlikuRejestratora_v1_0;

class TCzytnikPlikuRejestratora {
public:
    // What the brand puts into the messages: its web address and its controller designation.
    struct DaneMarki {
        std::string adresWWW;
        std::string nazwaSterownika;
    };

    // Playback models come from these factory rows (they must outlive the reader).
    explicit TCzytnikPlikuRejestratora(DaneMarki marka = {},
                                       std::span<const WierszFabrykiModeli> fabryka = FabrykaModeli());
    virtual ~TCzytnikPlikuRejestratora();
    TCzytnikPlikuRejestratora(const TCzytnikPlikuRejestratora&) = delete;
    TCzytnikPlikuRejestratora& operator=(const TCzytnikPlikuRejestratora&) = delete;

    // True when the file is a recorder file, whether or not it could be opened for playback.
    // A fault while reading is shown by the exception display; the result is then false.
    bool OtworzPlik(const std::string& nazwa);
    // The open file's structure; null when its version or controller is not supported.
    TStrukturaPlikuRejestratora_v1_0* PobierzStrukture() const { return struktura_.get(); }
    void ZamknijPlik();

private:
    bool CzytajPlik();

    DaneMarki marka_;
    std::span<const WierszFabrykiModeli> fabryka_;
    std::shared_ptr<TSerializacjaDanychNaPliku> plik_;
    std::unique_ptr<TStrukturaPlikuRejestratora_v1_0> struktura_;
    std::string nazwa_;
};
