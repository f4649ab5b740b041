#include "generations/v3/Zorv_v3.h"

#include <utility>

#include "core/VZPar_templateStringParams.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v3/KontrolerMarkiZorv_v3.h"
#include "generations/v3/KontrolerZorv_v3.h"

namespace {

constexpr int kParRodzajWtryskiwacza = 112;

struct RodzajWtryskiwacza {
    unsigned char kod;
    const char* tekst;
};
constexpr RodzajWtryskiwacza kRodzajeWtryskiwaczy[] = {
    {12, "RAIL HORIZON 2 Ohm"},
    {13, "RAIL HORIZON 2.8 Ohm"},
};

}  // namespace

TZorv_v3::TZorv_v3(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v2(std::move(port), std::move(languageFile)) {}

TZorv_v3::~TZorv_v3() = default;

void TZorv_v3::RegisterParameters() {
    TZorv_v2::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(3.0);
    // Two injector types of this generation, with their names as the controller's maker gives them.
    if (auto* rodzaj = dynamic_cast<TVZPar_template1ByteCustomStringParam*>(Parametr(kParRodzajWtryskiwacza))) {
        for (const RodzajWtryskiwacza& r : kRodzajeWtryskiwaczy) rodzaj->AddCode(r.kod, r.kod);
        for (const RodzajWtryskiwacza& r : kRodzajeWtryskiwaczy) rodzaj->AddLiteralText(r.tekst, r.kod);
    }
}

void TZorv_v3::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v3>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v3>();
    TZorv_v2::Initialize(initialiser);
}
