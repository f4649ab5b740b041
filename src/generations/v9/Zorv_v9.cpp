#include "generations/v9/Zorv_v9.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v9/KontrolerMarkiZorv_v9.h"
#include "generations/v9/KontrolerZorv_v9.h"

TZorv_v9::TZorv_v9(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v8(std::move(port), std::move(languageFile)) {}

TZorv_v9::~TZorv_v9() = default;

void TZorv_v9::RegisterParameters() {
    TZorv_v8::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(9.0);
}

void TZorv_v9::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v9>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v9>();
    KontrolerV9 = dynamic_cast<TKontrolerZorv_v9*>(Kontroler.get());
    TZorv_v8::Initialize(initialiser);
}
