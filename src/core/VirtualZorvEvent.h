#pragma once
// The multicast event of the model: a value decoded, a value sent, a command done, a packet
// answered or lost. Subscribers are member functions bound to their objects:
//     param->OnChanged.Add(this, &TView::OnParamChanged);
//     param->OnChanged.Remove(this, &TView::OnParamChanged);
//     OnChanged();

#include "core/BoundMethod.h"

using TVirtualZorvHandler = TBoundMethod<>;

class TVirtualZorvEvent {
public:
    TVirtualZorvEvent() = default;
    TVirtualZorvEvent(const TVirtualZorvEvent&) = delete;
    TVirtualZorvEvent& operator=(const TVirtualZorvEvent&) = delete;

    // A handler already listed is not listed again.
    void Add(const TVirtualZorvHandler& handler) { handlers_.Add(handler); }
    template <class T, class C>
    void Add(T* object, void (C::*method)()) {
        Add(TVirtualZorvHandler(object, method));
    }
    // Removing a handler that is not listed is no error.
    void Remove(const TVirtualZorvHandler& handler) { handlers_.Remove(handler); }
    template <class T, class C>
    void Remove(T* object, void (C::*method)()) {
        Remove(TVirtualZorvHandler(object, method));
    }

    // Calls the handlers in the order they were added. Fired again from inside one of its
    // handlers it calls nobody: notifications do not recurse.
    void Fire();
    void operator()() { Fire(); }

    // The transmission queue silences its own events while it cancels everything.
    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    bool IsEnabled() const { return enabled_; }
    bool IsFiring() const { return firing_; }

    int Count() const { return static_cast<int>(handlers_.Size()); }

private:
    TBoundMethodList<> handlers_;
    bool enabled_ = true;
    bool firing_ = false;
};
