#pragma once
// The PC's power state, behind an interface: the program asks the desktop's session manager,
// tests and machines without one get a service that reports nothing.

#include <functional>

namespace platform {

class IPowerService {
public:
    virtual ~IPowerService() = default;
    // suspend: the PC is about to sleep (the sleep waits until it returns);
    // resume: the PC has woken up.
    virtual void SetHandlers(std::function<void()> suspend, std::function<void()> resume) = 0;
    // Keeps the PC from sleeping for idleness while the program runs; called periodically,
    // so a session manager that restarted is asked again.
    virtual void KeepAwake() = 0;
};

// No session manager: no events, nothing kept awake.
class NoPowerService : public IPowerService {
public:
    void SetHandlers(std::function<void()>, std::function<void()>) override {}
    void KeepAwake() override {}
};

}  // namespace platform
