// Settings files and the settings block written to the controller. Reading and writing the
// files is not part of this program yet: a file counts as unreadable and writing one fails.

#include <string>

#include "gen2/KontrolerZorv_v2.h"
#include "gen2/PakietyV2.h"
#include "gen2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"

int TKontrolerZorv_v2::WczytajUstawienia(TSerializacjaDanych* /*in*/, TInfoOFirmware* /*identification*/) { return 1; }

void TKontrolerZorv_v2::ZapiszUstawienia(TSerializacjaDanych* /*out*/) {
    throw std::string("Error! TKontrolerZorv_v2::ZapiszUstawienia(): settings files are not written yet");
}

void TKontrolerZorv_v2::WczytajParametry(TSerializacjaDanych* /*in*/, int /*generation*/,
                                         TInfoOFirmware* /*identification*/) {
    throw std::string("Error! TKontrolerZorv_v2::WczytajParametry(): settings files are not read yet");
}

void TKontrolerZorv_v2::ZapiszParametry(TSerializacjaDanych* /*out*/) {
    throw std::string("Error! TKontrolerZorv_v2::ZapiszParametry(): settings files are not written yet");
}

int TKontrolerZorv_v2::PobierzWersjePlikuUstawien() { return wersjaPlikuUstawien_; }

bool TKontrolerZorv_v2::CzyOczekiwanieNaZapisUstawien() { return oczekiwanieNaZapisUstawien_; }

void TKontrolerZorv_v2::WymusImportUstawien() { pozwolenieImportu_ = true; }

void TKontrolerZorv_v2::ZapiszUstawieniaWSterowniku() {
    if (!model_ || !model_->IsConnected()) return;
    TVZTransmissionCombinedPacket_v2* pakiet = model_->Pakiet(PakietV2::Pak_ZapiszUstawienia);
    if (!pakiet) return;
    pakiet->Send();
    if (oczekiwanieNaZapisUstawien_) pakiet->OnSuccess.Add(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
}

void TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony() {
    if (!oczekiwanieNaZapisUstawien_) return;
    if (TVZTransmissionCombinedPacket_v2* pakiet = model_ ? model_->Pakiet(PakietV2::Pak_ZapiszUstawienia) : nullptr)
        pakiet->OnSuccess.Remove(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
    oczekiwanieNaZapisUstawien_ = false;
    OnUstawieniaZapisane();
}
