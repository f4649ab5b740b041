#include "generations/v10/Zorv_v10.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v10/KontrolerMarkiZorv_v10.h"
#include "generations/v10/KontrolerZorv_v10.h"

TZorv_v10::TZorv_v10(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v9(std::move(port), std::move(languageFile)) {}

TZorv_v10::~TZorv_v10() = default;

void TZorv_v10::RegisterParameters() {
    TZorv_v9::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(10.0);
}

void TZorv_v10::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v10>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v10>();
    KontrolerV10 = dynamic_cast<TKontrolerZorv_v10*>(Kontroler.get());
    TZorv_v9::Initialize(initialiser);
}
