#pragma once
// The lambda-emulation threshold (901): one byte whose image saturates. Its top value 1.25 is
// 256 steps, one past the byte; the plain byte kind would re-encode it as 0, this one as 255.

#include "core/VZPar_template1ByteParam.h"

class TVZPar_ProgEmulacjiSondyLambda : public TVZPar_template1ByteParam {
public:
    using TVZPar_template1ByteParam::TVZPar_template1ByteParam;
    ~TVZPar_ProgEmulacjiSondyLambda() override;

    void Encode() override;
};
