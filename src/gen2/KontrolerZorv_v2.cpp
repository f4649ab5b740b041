/*
 * Handles a generation-2 model's identification. It reads the bootloader parameters of the
 * attached model into a record and maps that record to a model code through a first-match table.
 * An unconnected model takes on a new identification only when its brand policy accepts the
 * resulting code. PodlaczModel must run first: while no model is attached, every other method here
 * returns an empty result or does nothing. The model name and the edition-suffix question are both
 * derived from that same model code.
 */
#include "gen2/KontrolerZorv_v2.h"

#include <array>
#include <climits>
#include <string>

#include "core/AVirtualZorv.h"
#include "core/VirtualZorvScalarParam.h"
#include "gen2/KontrolerMarkiZorv_v2.h"
#include "gen2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"

namespace {

// The model code of an identification: the first row whose type, controller model and board
// version range match.
struct KodModelu {
    int typ;
    int model;
    // Inclusive board-version range; INT_MIN to INT_MAX accepts every board.
    int plytkaOd, plytkaDo;
    unsigned char kod;
};
// clang-format off
constexpr std::array<KodModelu, 11> kKodyModeli = {{
    {0, 1, 9, 12, 2},
    {0, 1, INT_MIN, INT_MAX, 1},
    {0, 2, INT_MIN, INT_MAX, 1},
    {0, 3, INT_MIN, INT_MAX, 3},
    {0, 4, INT_MIN, INT_MAX, 3},
    {0, 5, INT_MIN, INT_MAX, 4},
    {0, 6, INT_MIN, INT_MAX, 6},
    {0, 7, INT_MIN, INT_MAX, 7},
    {0, 8, INT_MIN, INT_MAX, 5},
    {1, 6, INT_MIN, INT_MAX, 6},
    {1, 7, INT_MIN, INT_MAX, 7},
}};
// clang-format on

}  // namespace

// Also marks the connection as established, so CzyPolaczenieNawiazane reports true from this point
// on.
void TKontrolerZorv_v2::UstawFlageOdczytuWstrzymana() {
    odczytWstrzymany_ = true;
    polaczenieNawiazane_ = true;
}

void TKontrolerZorv_v2::PodlaczModel(TZorv_v2* model, TInicjalizatorWersji* initialiser) {
    model_ = model;
    inicjalizator_ = initialiser;
}

TInfoOFirmware TKontrolerZorv_v2::PobierzIdentyfikacjeSprzetu() {
    TInfoOFirmware info;
    if (!model_) return info;
    // 45 to 48 may have new images that no tick has decoded yet.
    for (int numer : {45, 46, 47, 48})
        if (TVirtualZorvScalarParam* p = model_->Skalar(numer)) p->Decode();
    auto wartosc = [this](int numer) {
        TVirtualZorvScalarParam* p = model_->Skalar(numer);
        return p ? static_cast<int>(p->GetValue()) : 0;
    };
    info.ModelSterownika = wartosc(45);
    info.TypSterownika = wartosc(46);
    info.WersjaPlytki = wartosc(47);
    info.WykonanieIloscCylindrow = wartosc(48);
    // 56 and 57 are not decoded in the loop above, so they give whatever value was last decoded
    // for them.
    info.MajorFirmwareVersion = wartosc(56);
    info.MinorFirmwareVersion = wartosc(57);
    return info;
}

unsigned char TKontrolerZorv_v2::WyznaczKodModelu(const TInfoOFirmware& identification) {
    // Rows are tried in table order, so the narrow row for type 0, model 1 (boards 9 to 12, code
    // 2) must stay ahead of its catch-all row (code 1). For example, board 10 gives 2 and board 13
    // gives 1.
    for (const KodModelu& k : kKodyModeli) {
        if (identification.TypSterownika == k.typ && identification.ModelSterownika == k.model &&
            identification.WersjaPlytki >= k.plytkaOd && identification.WersjaPlytki <= k.plytkaDo)
            return k.kod;
    }
    return 0;
}

void TKontrolerZorv_v2::UstawInfoOFirmware(const TInfoOFirmware& identification) {
    if (!model_ || model_->IsConnected()) return;
    TKontrolerMarkiZorv_v2* marka = model_->GetKontrolerMarki();
    // The brand is asked about the code this identification would produce before any parameter
    // changes, so a refused code leaves all seven parameters untouched.
    if (!marka || !marka->CzyModelObslugiwany(static_cast<char>(WyznaczKodModelu(identification)))) return;
    // Each of the first three values goes to two parameters, 30 to 32 and 45 to 47; 48 gets the
    // cylinder value alone.
    const std::pair<int, int> wartosci[] = {
        {30, identification.ModelSterownika}, {45, identification.ModelSterownika},
        {31, identification.TypSterownika},   {46, identification.TypSterownika},
        {32, identification.WersjaPlytki},    {47, identification.WersjaPlytki},
        {48, identification.WykonanieIloscCylindrow},
    };
    for (const auto& [numer, wartosc] : wartosci)
        if (TVirtualZorvScalarParam* p = model_->Skalar(numer)) p->SetValue(wartosc);
    ZglosZmianeIdentyfikacji();
}

std::string TKontrolerZorv_v2::PobierzNazweModelu() {
    TKontrolerMarkiZorv_v2* marka = model_ ? model_->GetKontrolerMarki() : nullptr;
    // Empty without a model or brand policy; otherwise the code is recomputed from the current
    // parameters on every call.
    return marka ? marka->PobierzNazweModelu(static_cast<char>(PobierzKodModelu())) : std::string();
}

bool TKontrolerZorv_v2::CzyNazwaZSufiksemEdycji() {
    const unsigned char kod = PobierzKodModelu();
    return kod == 2 || kod == 3 || kod == 6 || kod == 7;
}

int TKontrolerZorv_v2::WczytajUstawienia(TSerializacjaDanych* /*in*/, TInfoOFirmware* /*identification*/) {
    // Settings files are not read yet: the file counts as unreadable, nothing is changed.
    return 1;
}

void TKontrolerZorv_v2::ZapiszUstawienia(TSerializacjaDanych* /*out*/) {
    throw std::string("Error! TKontrolerZorv_v2::ZapiszUstawienia(): settings files are not written yet");
}

void TKontrolerZorv_v2::ZapiszUstawieniaWSterowniku() {
    if (!model_ || !model_->IsConnected()) return;
    if (auto* pakiet = model_->Pakiet(PakietV2::Pak_ZapiszUstawienia)) pakiet->Send();
}
