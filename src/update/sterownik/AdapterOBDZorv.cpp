#include "update/sterownik/AdapterOBDZorv.h"

#include "core/AVirtualZorv.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/KontrolerZorv_v4.h"

std::shared_ptr<TAdapterOBDZorv> TAdapterOBDZorv::Z(std::shared_ptr<TAVirtualZorv> model) {
    auto v2 = std::dynamic_pointer_cast<TZorv_v2>(model);
    if (!v2 || !v2->GetKontroler()) return nullptr;
    return std::make_shared<TAdapterOBDZorv>(std::move(v2));
}

TAdapterOBDZorv::TAdapterOBDZorv(std::shared_ptr<TZorv_v2> model)
    : model_(std::move(model)), v4_(dynamic_cast<TKontrolerZorv_v4*>(model_->GetKontroler())) {}

TAdapterOBDZorv::~TAdapterOBDZorv() {
    if (TKontrolerZorv_v2* k = model_->GetKontroler())
        for (auto& u : uchwyty_) k->OnUtrataPolaczenia.Remove(u.get(), &Uchwyt::Wywolaj);
}

TAVirtualZorv* TAdapterOBDZorv::Model() { return model_.get(); }
bool TAdapterOBDZorv::CzyPolaczony() { return model_->IsConnected(); }
bool TAdapterOBDZorv::CzyPolaczenieNawiazane() { return model_->GetKontroler()->CzyPolaczenieNawiazane(); }

bool TAdapterOBDZorv::Parametr(int numer, double& wartosc) {
    TAVirtualZorvScalarParam* p = nullptr;
    if (!model_->GetScalarParam(numer, &p) || !p) return false;
    wartosc = p->GetValue();
    return true;
}

bool TAdapterOBDZorv::CzyZmieniony(int numer) {
    TAVirtualZorvParamHandler* p = nullptr;
    return model_->GetParamHandler(numer, &p) && p && p->IsChanged();
}

std::string TAdapterOBDZorv::TekstDlaWartosci(int numer, double wartosc) {
    TAVirtualZorvParamWithString* p = nullptr;
    if (!model_->GetParamWithString(numer, &p) || !p) return {};
    return p->GetTextForValue(wartosc);
}

void TAdapterOBDZorv::PodepnijUtratePolaczenia(std::function<void()> handler) {
    uchwyty_.push_back(std::make_unique<Uchwyt>(Uchwyt{std::move(handler)}));
    model_->GetKontroler()->OnUtrataPolaczenia.Add(uchwyty_.back().get(), &Uchwyt::Wywolaj);
}

void TAdapterOBDZorv::RefreshParameters() { model_->RefreshParameters(); }
void TAdapterOBDZorv::ProcessLogiki() {
    // Once the link is lost the program closes the port in its own step; ticked before that, the
    // logic would take the port still open for a second loss and have it told again.
    if (model_->IsConnected()) model_->GetKontroler()->Process();
}

void TAdapterOBDZorv::UstawTimeryMonitoraOBD(bool wlacz) {
    if (v4_) v4_->UstawTimeryMonitoraOBD(wlacz);
}
bool TAdapterOBDZorv::CzyAdapterOBDZajety() { return v4_ && v4_->CzyAdapterOBDZajety(); }
bool TAdapterOBDZorv::CzyMonitorAdapteraOBDWlaczony() { return v4_ && v4_->CzyMonitorAdapteraOBDWlaczony(); }

void TAdapterOBDZorv::RozpocznijAktualizacjeAdapteraOBD(std::vector<unsigned char> obraz) {
    if (v4_) v4_->RozpocznijAktualizacjeAdapteraOBD(std::move(obraz));
}
bool TAdapterOBDZorv::CzyWysylanieBezczynne() { return !v4_ || v4_->CzyWysylanieBezczynne(); }
bool TAdapterOBDZorv::CzyTrwaWysylanie() { return v4_ && v4_->CzyTrwaWysylanie(); }
void TAdapterOBDZorv::PrzerwijAktualizacjeAdapteraOBD() {
    if (v4_) v4_->PrzerwijAktualizacjeAdapteraOBD();
}
double TAdapterOBDZorv::PobierzPostepAktualizacji() { return v4_ ? v4_->PobierzPostepAktualizacji() : 1.0; }
bool TAdapterOBDZorv::CzyAktualizacjaUdana() { return v4_ && v4_->CzyAktualizacjaUdana(); }
