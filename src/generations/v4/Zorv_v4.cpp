#include "generations/v4/Zorv_v4.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v4/KontrolerMarkiZorv_v4.h"
#include "generations/v4/KontrolerZorv_v4.h"

TZorv_v4::TZorv_v4(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v3(std::move(port), std::move(languageFile)) {}

TZorv_v4::~TZorv_v4() = default;

void TZorv_v4::RegisterParameters() {
    TZorv_v3::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(4.0);
}

void TZorv_v4::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v4>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v4>();
    KontrolerV4 = dynamic_cast<TKontrolerZorv_v4*>(Kontroler.get());
    TZorv_v3::Initialize(initialiser);
}
