#include "update/sterownik/SterownikZorv.h"

#include "core/AVirtualZorv.h"
#include "core/SerializacjaDanych.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/PlikUstawienV2.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v8/Zorv_v8.h"

std::shared_ptr<TSterownikZorv> TSterownikZorv::Z(std::shared_ptr<TAVirtualZorv> model) {
    auto v2 = std::dynamic_pointer_cast<TZorv_v2>(model);
    if (!v2 || !v2->GetKontroler()) return nullptr;
    return std::make_shared<TSterownikZorv>(std::move(v2));
}

TSterownikZorv::TSterownikZorv(std::shared_ptr<TZorv_v2> model) : model_(std::move(model)) {}

TSterownikZorv::~TSterownikZorv() {
    if (TKontrolerZorv_v2* k = model_->GetKontroler())
        for (auto& u : uchwyty_) k->OnUstawieniaZapisane.Remove(u.get(), &Uchwyt::Wywolaj);
}

TAVirtualZorv* TSterownikZorv::Model() { return model_.get(); }
bool TSterownikZorv::CzyPolaczony() { return model_->IsConnected(); }

bool TSterownikZorv::Parametr(int numer, double& wartosc) {
    TAVirtualZorvScalarParam* p = nullptr;
    if (!model_->GetScalarParam(numer, &p) || !p) return false;
    wartosc = p->GetValue();
    return true;
}

void TSterownikZorv::UstawParametr(int numer, double wartosc) {
    TAVirtualZorvScalarParam* p = nullptr;
    if (model_->GetScalarParam(numer, &p) && p) p->SetValue(wartosc);
}

std::string TSterownikZorv::TekstWartosci(int numer, double wartosc) {
    TAVirtualZorvParamWithString* p = nullptr;
    if (!model_->GetParamWithString(numer, &p) || !p) return {};
    return p->GetTextForValue(wartosc);
}

std::string TSterownikZorv::PobierzNumerSeryjny() { return model_->GetKontroler()->PobierzNumerSeryjny(); }
std::string TSterownikZorv::PobierzNazweWyswietlana() { return model_->GetKontroler()->PobierzNazweWyswietlana(); }
bool TSterownikZorv::CzyGeneracjaOd8() { return dynamic_cast<TZorv_v8*>(model_.get()) != nullptr; }
int TSterownikZorv::PobierzWersjePlikuUstawien() { return model_->GetKontroler()->PobierzWersjePlikuUstawien(); }

void TSterownikZorv::PodepnijZapisUstawien(std::function<void()> handler) {
    uchwyty_.push_back(std::make_unique<Uchwyt>(Uchwyt{std::move(handler)}));
    model_->GetKontroler()->OnUstawieniaZapisane.Add(uchwyty_.back().get(), &Uchwyt::Wywolaj);
}

void TSterownikZorv::ProcessLogiki() { model_->GetKontroler()->Process(); }
void TSterownikZorv::RozpocznijWysylanieFirmware(double modelSprzetu, std::vector<unsigned char> obraz) {
    model_->GetKontroler()->RozpocznijWysylanieFirmware(modelSprzetu, std::move(obraz));
}
bool TSterownikZorv::CzyWysylanieFirmwareBezczynne() { return model_->GetKontroler()->CzyWysylanieFirmwareBezczynne(); }
bool TSterownikZorv::CzyWysylanieFirmwareWToku() { return model_->GetKontroler()->CzyWysylanieFirmwareWToku(); }
void TSterownikZorv::PrzerwijWysylanieFirmware() { model_->GetKontroler()->PrzerwijWysylanieFirmware(); }
double TSterownikZorv::PobierzPostepWysylaniaFirmware() {
    return model_->GetKontroler()->PobierzPostepWysylaniaFirmware();
}
bool TSterownikZorv::CzyFirmwareWyslany() { return model_->GetKontroler()->CzyFirmwareWyslany(); }
bool TSterownikZorv::CzyFlagaOdczytuWstrzymana() { return model_->GetKontroler()->CzyFlagaOdczytuWstrzymana(); }
bool TSterownikZorv::CzyTrybBootloadera() { return model_->GetKontroler()->CzyTrybBootloadera(); }
bool TSterownikZorv::CzyPolaczenieNawiazane() { return model_->GetKontroler()->CzyPolaczenieNawiazane(); }

bool TSterownikZorv::ImportujPlikUstawien(const std::string& plik) {
    TSerializacjaDanych dane;
    if (!dane.LoadFromFileUpTo(plik, PlikUstawienV2::kNajdluzszyPlik)) return false;
    model_->GetKontroler()->WymusImportUstawien();
    return model_->WczytajPlikUstawien(&dane);
}

bool TSterownikZorv::OdczytajUstawieniaIZaczekaj() { return model_->OdczytajUstawieniaIZaczekaj(); }
void TSterownikZorv::RefreshParameters() { model_->RefreshParameters(); }
