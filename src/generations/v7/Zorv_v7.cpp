#include "generations/v7/Zorv_v7.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v7/KontrolerMarkiZorv_v7.h"
#include "generations/v7/KontrolerZorv_v7.h"

TZorv_v7::TZorv_v7(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v6(std::move(port), std::move(languageFile)) {}

TZorv_v7::~TZorv_v7() = default;

void TZorv_v7::RegisterParameters() {
    TZorv_v6::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(7.0);
}

void TZorv_v7::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v7>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v7>();
    KontrolerV7 = dynamic_cast<TKontrolerZorv_v7*>(Kontroler.get());
    KontrolerMarkiV7 = dynamic_cast<TKontrolerMarkiZorv_v7*>(KontrolerMarki.get());
    TZorv_v6::Initialize(initialiser);
}
