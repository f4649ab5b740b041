#pragma once
// The loader of a controller with model code 5, type 2, board version 1 by default, as the
// packages' controller images are made for (parameters 45 to 47).

#include <array>
#include <cstddef>
#include <memory>

#include "core/VZPar_template1ByteParam.h"
#include "support/FakeModel.h"

namespace updatetest {

class ModelZLoaderem {
public:
    explicit ModelZLoaderem(std::array<double, 3> sprzet = {5, 2, 1}) {
        for (size_t i = 0; i < 3; ++i) {
            params_[i] = std::make_unique<TVZPar_template1ByteParam>(nullptr, 0.0, 255.0, 1.0);
            params_[i]->SetValue(sprzet[i]);
            model.Put(45 + static_cast<int>(i), params_[i].get());
        }
    }
    testsupport::FakeModel model;

private:
    std::unique_ptr<TVZPar_template1ByteParam> params_[3];
};

}  // namespace updatetest
