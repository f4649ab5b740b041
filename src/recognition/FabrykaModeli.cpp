/*
 * A fixed table maps each generation from 2 to 11 to a function that builds its model. Every
 * generation but 11 shares one template that ignores the variant flag. The table is static, so the
 * returned span stays valid for the whole run.
 */
#include "recognition/FabrykaModeli.h"

#include <utility>

#include "generations/v11/Zorv_v11.h"

namespace {

template <class Model>
std::shared_ptr<TZorv_v2> Utworz(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile, bool) {
    // The bool is left unnamed because only the generation-11 constructor reads the flag.
    return std::make_shared<Model>(std::move(port), std::move(languageFile));
}

// Generation 11 lays its settings write out by the recogniser's flag, so it gets it before
// InitializeOnce.
std::shared_ptr<TZorv_v2> UtworzV11(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile,
                                    bool krotszyObrazUstawien) {
    auto model = std::make_shared<TZorv_v11>(std::move(port), std::move(languageFile));
    model->UstawKrotszyObrazUstawien(krotszyObrazUstawien);
    return model;
}

// clang-format off
constexpr WierszFabrykiModeli kFabryka[] = {
    {2,  &Utworz<TZorv_v2>},
    {3,  &Utworz<TZorv_v3>},
    {4,  &Utworz<TZorv_v4>},
    {5,  &Utworz<TZorv_v5>},
    {6,  &Utworz<TZorv_v6>},
    {7,  &Utworz<TZorv_v7>},
    {8,  &Utworz<TZorv_v8>},
    {9,  &Utworz<TZorv_v9>},
    {10, &Utworz<TZorv_v10>},
    {11, &UtworzV11},
};
// clang-format on

}  // namespace

std::span<const WierszFabrykiModeli> FabrykaModeli() { return kFabryka; }
