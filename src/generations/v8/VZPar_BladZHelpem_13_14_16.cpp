/*
 * Builds the help text of a current error by putting the value text of parameter 164 into the
 * translated text of "HelpForError_13_14_16". It only works while the parameter's owner is a
 * TZorv_v2 model.
 */
#include "generations/v8/VZPar_BladZHelpem_13_14_16.h"

#include "core/DynamicAnsiString.h"
#include "core/Lang.h"
#include "core/VirtualZorvParamWithString.h"
#include "generations/v2/Zorv_v2.h"

namespace {

// The model parameter whose value text names the selected sensor.
constexpr int kRodzajCzujnikaKolektora = 164;
constexpr const char* kKluczPomocy = "HelpForError_13_14_16";
constexpr const char* kMiejsce = "%s";

}  // namespace

TVZPar_BladZHelpem_13_14_16::~TVZPar_BladZHelpem_13_14_16() = default;

// Returns empty when the owner is not a TZorv_v2. When 164 is not a string parameter, the
// placeholders are filled with an empty text.
std::string TVZPar_BladZHelpem_13_14_16::PobierzOpis() {
    auto* model = dynamic_cast<TZorv_v2*>(GetOwner());
    if (!model) return "";
    std::string czujnik;
    if (auto* teksty = dynamic_cast<TVirtualZorvParamWithString*>(model->Parametr(kRodzajCzujnikaKolektora)))
        czujnik = teksty->GetValueText();
    // Replace fills the first placeholder only; the text names the sensor twice.
    TDynamicAnsiString pomoc(_LANG(kKluczPomocy));
    pomoc = pomoc.Replace(kMiejsce, czujnik);
    pomoc = pomoc.Replace(kMiejsce, czujnik);
    return pomoc.Get();
}
