#pragma once
// Recorder firmware images from update packages. Each keeps the whole entry, from its first
// byte: the recorder update decides what of it goes to the recorder. Newest first; images of
// the same major, minor and build listed once.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "update/CzytnikAktualizacjiZDysku.h"

class TCzytnikAktualizacjiRejestratora : public TCzytnikAktualizacjiZDysku {
public:
    struct dataStruct {
        std::string tekstWersji;  // "major.minor.build"
        int major;
        int minor;
        int build;
        platform::TDateTime dataWydania;  // zero when the entry's date is none of the calendar
        std::shared_ptr<TSerializacjaDanych> dane;
    };

    explicit TCzytnikAktualizacjiRejestratora(std::string hasloPakietow);

    bool PrzeszukajWszystko(TAVirtualZorv* model) override;
    // The model is not needed: recorder images are listed with or without one.
    bool CzytajWpis(TAVirtualZorv* model) override;
    void Przebuduj() override;
    void Uporzadkuj() override;

    // Index 0 .. count − 1; another index throws std::out_of_range.
    int PobierzIloscAktualizacji() const { return static_cast<int>(obrazy_.size()); }
    std::string PobierzTekstWersji(int i) const { return Obraz(i).tekstWersji; }
    int PobierzWersjeMajor(int i) const { return Obraz(i).major; }
    int PobierzWersjeMinor(int i) const { return Obraz(i).minor; }
    int PobierzWersjeBuild(int i) const { return Obraz(i).build; }
    platform::TDateTime PobierzDateWydania(int i) const { return Obraz(i).dataWydania; }
    // Shared, not copied: the data at position 0.
    std::shared_ptr<TSerializacjaDanych> PobierzDane(int i) const { return Obraz(i).dane; }

protected:
    // A recorder entry's data run to its end, of no fixed length: only the package's bounds
    // hold it.
    std::optional<std::size_t> NajdluzszyWpis() const override { return std::nullopt; }

private:
    const dataStruct& Obraz(int i) const { return obrazy_.at(static_cast<size_t>(i)); }

    std::vector<dataStruct> obrazy_;
};
