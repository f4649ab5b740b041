/*
 * Encodes the lambda-emulation threshold into its single byte, so an image past the byte's top
 * saturates instead of wrapping.
 */
#include "generations/v6/VZPar_ProgEmulacjiSondyLambda.h"

#include "core/RawValue.h"

TVZPar_ProgEmulacjiSondyLambda::~TVZPar_ProgEmulacjiSondyLambda() = default;

void TVZPar_ProgEmulacjiSondyLambda::Encode() {
    EncodeValue(false, [this] {
        // Example: 1.25 / 0.0048828125 = 256, which is out of range and stored as 255; 0.5 gives
        // 102.4, which rounds to 102.
        const int64_t raw = rawvalue::RoundHalfUp(values_.at(0) / step_);
        bytes_.at(0) = raw < 0 || raw > 255 ? 255 : static_cast<unsigned char>(raw);
    });
}
