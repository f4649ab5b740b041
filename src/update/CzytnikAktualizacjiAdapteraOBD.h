#pragma once
// OBD-adapter firmware images from update packages: those whose hardware byte has its two
// top bits clear. Newest first; images of the same release date listed once.

#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "update/CzytnikAktualizacjiZDysku.h"

class TCzytnikAktualizacjiAdapteraOBD : public TCzytnikAktualizacjiZDysku {
public:
    struct dataStruct {
        platform::TDateTime dataWydania;
        std::string wersjaSprzetu;  // top two bits, then the low six, "0.h"
        std::string tekstWersji;    // "major.minor"
        int major;
        int minor;
        std::vector<unsigned char> obraz;
    };

    explicit TCzytnikAktualizacjiAdapteraOBD(std::string hasloPakietow);

    bool PrzeszukajWszystko(TAVirtualZorv* model) override;
    // Without a model nothing is listed.
    bool CzytajWpis(TAVirtualZorv* model) override;
    void Przebuduj() override;
    void Uporzadkuj() override;

    // Index 0 .. count − 1; another index throws std::out_of_range.
    int PobierzIloscAktualizacji() const { return static_cast<int>(obrazy_.size()); }
    int PobierzTypSprzetu(int i) const {
        Obraz(i);
        return 0;
    }
    std::string PobierzWersjeSprzetu(int i) const { return Obraz(i).wersjaSprzetu; }
    platform::TDateTime PobierzDateWydania(int i) const { return Obraz(i).dataWydania; }
    std::string PobierzTekstWersji(int i) const { return Obraz(i).tekstWersji; }
    int PobierzWersjeMajor(int i) const { return Obraz(i).major; }
    int PobierzWersjeMinor(int i) const { return Obraz(i).minor; }
    std::vector<unsigned char> PobierzObraz(int i) const { return Obraz(i).obraz; }

private:
    const dataStruct& Obraz(int i) const { return obrazy_.at(static_cast<size_t>(i)); }

    std::vector<dataStruct> obrazy_;
};
