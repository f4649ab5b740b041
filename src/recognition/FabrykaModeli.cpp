#include "recognition/FabrykaModeli.h"

#include <utility>

#include "generations/v2/Zorv_v2.h"

namespace {

template <class Model>
std::shared_ptr<TZorv_v2> Utworz(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile, bool) {
    return std::make_shared<Model>(std::move(port), std::move(languageFile));
}

constexpr WierszFabrykiModeli kFabryka[] = {
    {2, &Utworz<TZorv_v2>},
};

}  // namespace

std::span<const WierszFabrykiModeli> FabrykaModeli() { return kFabryka; }
