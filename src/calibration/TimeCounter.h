#pragma once
// The time counter the calibration steps carry.

#include "core/VirtualZorvTimeCounter.h"

class TTimeCounter : public TVirtualZorvTimeCounter {};
