#pragma once
// A generation-6 model whose logic answers that the controller offers lambda emulation, as a
// later generation's does.

#include <memory>

#include "generations/v5/ModelOffline.h"
#include "generations/v6/KontrolerZorv_v6.h"
#include "generations/v6/Zorv_v6.h"

class TKontrolerZEmulacja : public TKontrolerZorv_v6 {
public:
    bool CzyEmulacjaSondyLambdaDostepna() override { return true; }
};
class TZorvZEmulacja : public TZorv_v6 {
public:
    using TZorv_v6::TZorv_v6;
    void Initialize(TAInicjalizatorWersji* initialiser) override {
        if (!Kontroler) Kontroler = std::make_unique<TKontrolerZEmulacja>();
        TZorv_v6::Initialize(initialiser);
    }
};
using ModelZEmulacja = testsupport::ModelOffline<TZorvZEmulacja, TKontrolerZorv_v6>;
