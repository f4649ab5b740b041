// Writing new firmware into the controller over the update channel. The transfer itself is
// not part of this program yet: every request is refused (CzyWysylanieFirmwareWToku stays
// false), so the tick's transfer step never finds an active transfer.

#include "gen2/KontrolerZorv_v2.h"

void TKontrolerZorv_v2::RozpocznijWysylanieFirmware(double /*hardwareModel*/, std::vector<unsigned char> /*image*/) {}

void TKontrolerZorv_v2::PrzygotujWysylanieFirmware() {}

void TKontrolerZorv_v2::WysylajSegmentyFirmware() {}

void TKontrolerZorv_v2::PoWyslaniuFirmware() {}

void TKontrolerZorv_v2::PrzerwijWysylanieFirmware() {}

bool TKontrolerZorv_v2::CzyWysylanieFirmwareBezczynne() { return !wysylanieZlecone_; }

bool TKontrolerZorv_v2::CzyWysylanieFirmwareWToku() { return wysylanieZlecone_; }

double TKontrolerZorv_v2::PobierzPostepWysylaniaFirmware() {
    if (liczbaSegmentow_ == 0) return 1.0;
    return 1.0 + 99.0 * static_cast<double>(wyslaneSegmenty_) / static_cast<double>(liczbaSegmentow_);
}

bool TKontrolerZorv_v2::CzyFirmwareWyslany() { return wysylanieUdane_; }
