#include "core/VirtualZorvEvent.h"

void TVirtualZorvEvent::Fire() {
    if (firing_) return;
    if (!enabled_) return;
    firing_ = true;
    // A handler that throws must not leave the event deaf for good.
    struct Reset {
        bool* firing;
        ~Reset() {
            if (firing) *firing = false;
        }
    } reset{&firing_};
    if (!handlers_.CallAll()) reset.firing = nullptr;  // a handler destroyed this event
}
