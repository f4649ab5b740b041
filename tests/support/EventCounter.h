#pragma once
// Counts how often the model events it watches fire.

#include "core/VirtualZorvEvent.h"

namespace testsupport {

struct EventCounter {
    int count = 0;
    void Hit() { ++count; }
    EventCounter& Watch(TVirtualZorvEvent& event) {
        event.Add(this, &EventCounter::Hit);
        return *this;
    }
};

}  // namespace testsupport
