#include "generations/v6/Zorv_v6.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v6/KontrolerMarkiZorv_v6.h"
#include "generations/v6/KontrolerZorv_v6.h"

TZorv_v6::TZorv_v6(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v5(std::move(port), std::move(languageFile)) {}

TZorv_v6::~TZorv_v6() = default;

void TZorv_v6::RegisterParameters() {
    TZorv_v5::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(6.0);
}

void TZorv_v6::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v6>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v6>();
    TZorv_v5::Initialize(initialiser);
}
