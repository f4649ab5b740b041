#pragma once
// The controller firmware update window as the main window and the brand controller reach it:
// the menu opens it, the menu's switch turns its newer-image notice on and off, and a
// controller answering in its loader mode opens it with that model.

#include "shell/qt/FormaZorv.h"

class TAOknoAktualizacjiSterownika : public TAFormaZorv {
public:
    virtual void PokazOkno() = 0;
    virtual void UstawAutopowiadamianie(bool wlaczone) = 0;
};
