#pragma once
// The model factory as a table: one row per generation that has a model, its constructor.
// The recogniser builds from these rows; a test may hand a recogniser rows of its own.

#include <memory>
#include <span>
#include <string>

class TVirtualZorvCommPort;
class TZorv_v2;

// Builds the model of one generation on the port (none: a model without a link). The flag is
// the generation-11 variant, the shorter settings image; other generations ignore it.
using TKonstruktorModelu = std::shared_ptr<TZorv_v2> (*)(std::shared_ptr<TVirtualZorvCommPort> port,
                                                        std::string languageFile, bool krotszyObrazUstawien);

struct WierszFabrykiModeli {
    int generacja;
    TKonstruktorModelu utworz;
};

// The generations this program models, oldest first.
std::span<const WierszFabrykiModeli> FabrykaModeli();
