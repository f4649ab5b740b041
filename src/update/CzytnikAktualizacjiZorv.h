#pragma once
// Controller firmware images from update packages: only those made for the hardware the
// connected controller's loader reports (parameters 45 to 47) and for a generation the
// program knows. Newest first; the same image (hardware and release date) listed once.

#include <string>
#include <vector>

#include "link/AInicjalizatorWersji.h"
#include "platform/DateTime.h"
#include "update/CzytnikAktualizacjiZDysku.h"

class TCzytnikAktualizacjiZorv : public TCzytnikAktualizacjiZDysku {
public:
    struct sortingStruct {
        int typSprzetu;             // hardware byte 1: the controller model code
        std::string wersjaSprzetu;  // the three hardware bytes, "m.t.b"
        platform::TDateTime dataWydania;
        int major;
        int minor;
        std::vector<unsigned char> obraz;
    };

    // maxGeneracja: the newest generation the program supports (the recogniser's
    // PobierzMaxGeneracje); images for a later one are not listed.
    explicit TCzytnikAktualizacjiZorv(std::string hasloPakietow,
                                      int maxGeneracja = TAInicjalizatorWersji::kMaxGeneracja);

    bool PrzeszukajWszystko(TAVirtualZorv* model) override;
    // Without a model, or one that lacks the loader's parameters, nothing is listed.
    bool CzytajWpis(TAVirtualZorv* model) override;
    void Przebuduj() override;
    void Uporzadkuj() override;

    // Index 0 .. count − 1; another index throws std::out_of_range.
    int PobierzIloscAktualizacji() const { return static_cast<int>(obrazy_.size()); }
    int PobierzTypSprzetu(int i) const { return Obraz(i).typSprzetu; }
    std::string PobierzWersjeSprzetu(int i) const { return Obraz(i).wersjaSprzetu; }
    platform::TDateTime PobierzDateWydania(int i) const { return Obraz(i).dataWydania; }
    std::string PobierzTekstWersji(int i) const;
    int PobierzWersjeMajor(int i) const { return Obraz(i).major; }
    int PobierzWersjeMinor(int i) const { return Obraz(i).minor; }
    std::vector<unsigned char> PobierzObraz(int i) const { return Obraz(i).obraz; }

private:
    const sortingStruct& Obraz(int i) const { return obrazy_.at(static_cast<size_t>(i)); }

    int maxGeneracja_;
    std::vector<sortingStruct> obrazy_;
};
