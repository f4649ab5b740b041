#include "generations/v8/Zorv_v8.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v8/KontrolerMarkiZorv_v8.h"
#include "generations/v8/KontrolerZorv_v8.h"

TZorv_v8::TZorv_v8(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v7(std::move(port), std::move(languageFile)) {}

TZorv_v8::~TZorv_v8() = default;

void TZorv_v8::RegisterParameters() {
    TZorv_v7::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(8.0);
}

void TZorv_v8::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v8>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v8>();
    KontrolerV8 = dynamic_cast<TKontrolerZorv_v8*>(Kontroler.get());
    TZorv_v7::Initialize(initialiser);
}
