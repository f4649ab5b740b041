#include "scope/StrukturaPlikuRejestratora.h"

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/ZorvBlad.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/FileTime.h"
#include "recognition/InicjalizatorWersji.h"

namespace {

// Set to 1.0 in every playback model that has them.
constexpr int kParametryWlaczone[] = {720, 1232};
constexpr int kBajtyDlugosciRamki = 3;  // the request code, then the length big-endian

}  // namespace

TStrukturaPlikuRejestratora_v1_0::TStrukturaPlikuRejestratora_v1_0(std::span<const WierszFabrykiModeli> fabryka)
    : TStrukturaPlikuOscyloskopu(std::string(), 1.0), inicjalizator_(std::make_unique<TInicjalizatorWersji>(fabryka)) {}

TStrukturaPlikuRejestratora_v1_0::~TStrukturaPlikuRejestratora_v1_0() {
    model_.reset();  // before the recogniser it knows
}

void TStrukturaPlikuRejestratora_v1_0::Wczytaj(TSerializacjaDanych&) {
    throw EZorvBlad("error! TStrukturaPlikuRejestratora_v1_0::Wczytaj");
}

void TStrukturaPlikuRejestratora_v1_0::WczytajBajty(std::shared_ptr<const void>, std::span<const unsigned char>) {
    throw EZorvBlad("error! TStrukturaPlikuRejestratora_v1_0::Wczytaj");
}

void TStrukturaPlikuRejestratora_v1_0::Wyczysc() {
    throw EZorvBlad("error! TStrukturaPlikuRejestratora_v1_0::Wyczysc");
}

void TStrukturaPlikuRejestratora_v1_0::CzytajNaglowek(std::shared_ptr<TSerializacjaDanychNaPliku> strumien) {
    plik_ = std::move(strumien);
    bajtyNaglowka_.assign(kRozmiarBajtowNaglowka, 0);
    plik_->ReadBuffer(bajtyNaglowka_.data(), kRozmiarBajtowNaglowka);
    std::vector<unsigned char> identyfikacja(kRozmiarIdentyfikacji, 0);
    plik_->ReadBuffer(identyfikacja.data(), kRozmiarIdentyfikacji);

    TInfoOFirmware info;
    if (inicjalizator_->DekodujInfoOFirmware(identyfikacja, &info))
        model_ = inicjalizator_->UtworzModel(info, nullptr, true);
    if (!model_) {
        // Also a generation the factory has no model for: nothing could play it back.
        nieobslugiwany_ = true;
        GetDialogBox()->ReplaceInNextShow("%s", adresWWW_);
        GetDialogBox()->Show(TDialogBox::mkWarning, _LANG("581"), platform::MB_OK);
        return;
    }

    if (plik_->GetRemainingSize() >= kBajtyDlugosciRamki) {
        poczatekDanych_ = static_cast<uint32_t>(plik_->GetPosition());
        plik_->Skip(1);
        const int starszy = plik_->ReadByte();
        const int mlodszy = plik_->ReadByte();
        plik_->Skip(-kBajtyDlugosciRamki);
        rekord_.assign(static_cast<size_t>(starszy * 256 + mlodszy), 0);
    }

    tytul_ += "  " + model_->GetKontroler()->PobierzNazweModelu() + " " + _LANG("1010_4") + " " +
              std::to_string(info.MajorFirmwareVersion) + "." + std::to_string(info.MinorFirmwareVersion);
    for (int numer : kParametryWlaczone) {
        TAVirtualZorvScalarParam* parametr = nullptr;
        if (model_->GetScalarParam(numer, &parametr) && parametr) parametr->SetValue(1.0);
    }
}

int TStrukturaPlikuRejestratora_v1_0::PobierzLiczbeRekordow() {
    const int64_t dlugosc = static_cast<int64_t>(rekord_.size());
    if (!plik_ || dlugosc < kNajkrotszyRekord) return 0;
    const int64_t dane = plik_->GetSize() - poczatekDanych_;
    return dane > 0 ? static_cast<int>(dane / dlugosc) : 0;
}

bool TStrukturaPlikuRejestratora_v1_0::CzytajRekordNr(int indeks) {
    // The count is taken from the file's size (one stat): a whole record lies at any index below it.
    if (!model_ || indeks < 0 || indeks >= PobierzLiczbeRekordow()) return false;
    const int64_t dlugosc = static_cast<int64_t>(rekord_.size());
    const int64_t pozycja = poczatekDanych_ + static_cast<int64_t>(indeks) * dlugosc;
    if (plik_->GetPosition() != pozycja) plik_->SetPosition(static_cast<uint32_t>(pozycja));
    plik_->ReadBuffer(rekord_.data(), static_cast<int>(dlugosc));

    TVZTransmissionCombinedPacket_v2* pakiet = model_->Pakiet(PakietV2::Pak_DaneBiezace);
    if (!pakiet) return false;
    // One bad frame is enough to stop judging: recordings of a controller whose frames the
    // packet does not expect are still played back as well as they decode.
    if (!sprawdzanieNieudane_ && !pakiet->CheckAnswer(rekord_)) sprawdzanieNieudane_ = true;
    pakiet->SetAnswer(rekord_);
    model_->Process();
    return true;
}

bool TStrukturaPlikuRejestratora_v1_0::ZapiszKopie(const std::string& nazwa) {
    if (!plik_ || !plik_->SaveToFile(nazwa)) return false;
    if (!sciezka_.empty()) platform::CopyModificationTime(sciezka_, nazwa);
    return true;
}
