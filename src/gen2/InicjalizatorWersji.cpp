/*
 * Keeps one process-wide table of model constructors, indexed by the firmware's major version.
 * UtworzModel looks up the entry and builds the model with this recogniser's language file, then
 * optionally initialises it.
 */
#include "gen2/InicjalizatorWersji.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "gen2/KontrolerZorv_v2.h"
#include "gen2/Zorv_v2.h"

namespace {

std::shared_ptr<TZorv_v2> UtworzZorv_v2(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile) {
    return std::make_shared<TZorv_v2>(std::move(port), std::move(languageFile));
}

// Indexed by generation; 0 and 1 stay empty.
std::array<TInicjalizatorWersji::TKonstruktorModelu, TInicjalizatorWersji::kMaxGeneracja + 1>& Konstruktory() {
    // Being a function-local static, the table is built on first use, so a registration made
    // during another library's start-up finds it ready. Entries 3 to 11 start null.
    static std::array<TInicjalizatorWersji::TKonstruktorModelu, TInicjalizatorWersji::kMaxGeneracja + 1> tabela{
        nullptr, nullptr, &UtworzZorv_v2};
    return tabela;
}

}  // namespace

void TInicjalizatorWersji::UstawKonstruktorGeneracji(int generation, TKonstruktorModelu constructor) {
    // Generation 2 is rejected here, so its constructor cannot be replaced. A null constructor is
    // accepted and removes a generation.
    if (generation < 3 || generation > kMaxGeneracja)
        throw std::out_of_range("no model constructor for generation " + std::to_string(generation));
    Konstruktory()[static_cast<size_t>(generation)] = constructor;
}

std::shared_ptr<TZorv_v2> TInicjalizatorWersji::UtworzModel(TInfoOFirmware identification,
                                                            std::shared_ptr<TVirtualZorvCommPort> port,
                                                            bool initialise) {
    const int generacja = identification.MajorFirmwareVersion;
    // The range is checked before indexing; negative versions also get no model.
    if (generacja < 0 || generacja > kMaxGeneracja) return nullptr;
    const TKonstruktorModelu konstruktor = Konstruktory()[static_cast<size_t>(generacja)];
    if (!konstruktor) return nullptr;
    // The port is moved in, but the language file is passed as a copy, because the recogniser
    // keeps its own.
    std::shared_ptr<TZorv_v2> model = konstruktor(std::move(port), plikJezyka_);
    // A null result from the constructor is returned as it is, without initialisation.
    if (model && initialise) {
        model->InitializeOnce(this);
        if (TKontrolerZorv_v2* kontroler = model->GetKontroler()) kontroler->UstawInfoOFirmware(identification);
    }
    return model;
}
