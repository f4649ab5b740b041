#include "views/AGuiOscyloskop.h"

std::shared_ptr<TAGuiOscyloskop>& GuiOscyloskop() {
    static std::shared_ptr<TAGuiOscyloskop> hub;
    return hub;
}
