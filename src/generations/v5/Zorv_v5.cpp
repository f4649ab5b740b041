#include "generations/v5/Zorv_v5.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v5/KontrolerMarkiZorv_v5.h"
#include "generations/v5/KontrolerZorv_v5.h"

TZorv_v5::TZorv_v5(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v4(std::move(port), std::move(languageFile)) {}

TZorv_v5::~TZorv_v5() = default;

void TZorv_v5::RegisterParameters() {
    TZorv_v4::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(5.0);
}

void TZorv_v5::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v5>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v5>();
    TZorv_v4::Initialize(initialiser);
}
