#pragma once
// One redraw per burst of redraw requests: the subscribers run once the requests pause for
// the delay, or at the latest the maximum delay after the burst's first request.
//     refresh.SetDelayInterval(70);
//     refresh.SetMaxDelayInterval(110);
//     refresh.OnRefresh.Add(this, &TGuiWykresMap::Redraw);
//     refresh.Trigger();   // on every change

#include "core/NotifyEventList.h"
#include "platform/Clock.h"
#include "platform/Object.h"

class TGfxRefreshTimer : public platform::TObject {
public:
    TGfxRefreshTimer();
    ~TGfxRefreshTimer() override;
    TGfxRefreshTimer(const TGfxRefreshTimer&) = delete;
    TGfxRefreshTimer& operator=(const TGfxRefreshTimer&) = delete;

    void SetDelayInterval(int ms);
    void SetMaxDelayInterval(int ms);
    // A redraw is wanted.
    void Trigger();

    // Fired once per burst, with this object as the sender.
    TNotifyEventList OnRefresh;

private:
    void Fire();

    platform::TTimer delay_;
    platform::TTimer maxDelay_;
};
