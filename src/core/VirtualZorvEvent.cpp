/*
 * Runs the handlers unless the event is disabled or already firing.
 */
#include "core/VirtualZorvEvent.h"

void TVirtualZorvEvent::Fire() {
    if (firing_ || !enabled_) return;
    TFiringGuard guard(firing_);
    if (!handlers_.CallAll()) guard.OwnerDestroyed();
}
