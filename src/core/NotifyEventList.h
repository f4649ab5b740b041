#pragma once
// The application layer's multicast notification: handlers that receive the sender, and
// handlers without arguments, fired together (all of the first kind before any of the second).
//     app.OnConnected.Add(this, &TFormSearch::Connected);   // void Connected(platform::TObject*)
//     app.OnConnected.Add(this, &TFormSearch::Refresh);     // void Refresh()
//     app.OnConnected(this);

#include "core/BoundMethod.h"
#include "platform/Object.h"

using TNotifyEvent = TBoundMethod<platform::TObject*>;
using TNotifyPlainEvent = TBoundMethod<>;

class TNotifyEventList {
public:
    TNotifyEventList() = default;
    TNotifyEventList(const TNotifyEventList&) = delete;
    TNotifyEventList& operator=(const TNotifyEventList&) = delete;

    // A handler already listed is not listed again.
    void Add(const TNotifyEvent& handler) { notify_.Add(handler); }
    void Add(const TNotifyPlainEvent& handler) { plain_.Add(handler); }
    template <class T, class C>
    void Add(T* object, void (C::*method)(platform::TObject*)) {
        Add(TNotifyEvent(object, method));
    }
    template <class T, class C>
    void Add(T* object, void (C::*method)()) {
        Add(TNotifyPlainEvent(object, method));
    }

    // Only handlers without arguments can leave; the others stay for the life of the list.
    void Remove(const TNotifyPlainEvent& handler) { plain_.Remove(handler); }
    template <class T, class C>
    void Remove(T* object, void (C::*method)()) {
        Remove(TNotifyPlainEvent(object, method));
    }

    // Fired again from inside one of its handlers it calls nobody.
    void Fire(platform::TObject* Sender);
    void operator()(platform::TObject* Sender) { Fire(Sender); }

    int NotifyCount() const { return static_cast<int>(notify_.Size()); }
    int PlainCount() const { return static_cast<int>(plain_.Size()); }

private:
    TBoundMethodList<platform::TObject*> notify_;
    TBoundMethodList<> plain_;
    bool firing_ = false;
};
