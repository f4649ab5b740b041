#pragma once
// What the generation-2 parameter classes ask of the model that owns them beyond the model
// interface. The generation-2 model implements it; the parameters find it by a cast of their
// owner, so that an owner of another kind simply does without.

#include <string>

class TAZorvParamOwner_v2 {
public:
    virtual ~TAZorvParamOwner_v2() = default;

    // The controller logic's name of the connected controller's model (from its model code
    // and the brand table).
    virtual std::string PobierzNazweModelu() = 0;
};
