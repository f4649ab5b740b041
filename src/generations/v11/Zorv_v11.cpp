#include "generations/v11/Zorv_v11.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v11/KontrolerMarkiZorv_v11.h"
#include "generations/v11/KontrolerZorv_v11.h"

TZorv_v11::TZorv_v11(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v10(std::move(port), std::move(languageFile)) {}

TZorv_v11::~TZorv_v11() = default;

void TZorv_v11::RegisterParameters() {
    TZorv_v10::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(11.0);
}

void TZorv_v11::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v11>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v11>();
    KontrolerV11 = dynamic_cast<TKontrolerZorv_v11*>(Kontroler.get());
    TZorv_v10::Initialize(initialiser);
}
