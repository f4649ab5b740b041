#pragma once
// The recogniser and model factory: builds the model of a controller's generation. So far it
// holds the factory that models ask for a model of another version, and the language file
// every model is built with.
//
// Generation 2 is built here; the models of generations 3 to 11 live in a library built on
// this one, which hands the factory their constructors (UstawKonstruktorGeneracji) when it
// starts. A generation without a constructor gets no model.

#include <memory>
#include <string>

#include "core/InfoOFirmware.h"

class TVirtualZorvCommPort;
class TZorv_v2;

class TInicjalizatorWersji {
public:
    using TKonstruktorModelu = std::shared_ptr<TZorv_v2> (*)(std::shared_ptr<TVirtualZorvCommPort> port,
                                                            std::string languageFile);
    static constexpr int kMaxGeneracja = 11;

    TInicjalizatorWersji() = default;
    virtual ~TInicjalizatorWersji() = default;
    TInicjalizatorWersji(const TInicjalizatorWersji&) = delete;
    TInicjalizatorWersji& operator=(const TInicjalizatorWersji&) = delete;

    // For every recogniser of the process. Generation 2 has its constructor from the start
    // and keeps it; a generation outside 3 to 11 throws std::out_of_range.
    static void UstawKonstruktorGeneracji(int generation, TKonstruktorModelu constructor);

    void UstawPlikJezyka(std::string path) { plikJezyka_ = std::move(path); }
    const std::string& PobierzPlikJezyka() const { return plikJezyka_; }
    int PobierzMaxGeneracje() const { return kMaxGeneracja; }

    // The model of the identification's generation (its major version) on the port; none for
    // generations 0, 1, above 11 and those without a constructor. With initialise the model
    // is set up (InitializeOnce with this recogniser) and given the identification.
    std::shared_ptr<TZorv_v2> UtworzModel(TInfoOFirmware identification, std::shared_ptr<TVirtualZorvCommPort> port,
                                          bool initialise);

private:
    std::string plikJezyka_;
};
