#pragma once
// One try of the automatic port search: recognition on one port, and whether the search may
// stop there. A newer controller, another device of the family and a controller in its loader
// count as found too: the application tells them apart through the recogniser afterwards.

#include <memory>
#include <string>

#include "core/ImprovedVCLTimer.h"
#include "core/NotifyEventList.h"
#include "link/AInicjalizatorWersji.h"

class TVirtualZorvCommPort;
class TZorv_v2;

class TPortAutoSearch {
public:
    // The recogniser is not owned.
    explicit TPortAutoSearch(TAInicjalizatorWersji* initializer);
    // A try that was started and missed its tick runs first.
    virtual ~TPortAutoSearch();
    TPortAutoSearch(const TPortAutoSearch&) = delete;
    TPortAutoSearch& operator=(const TPortAutoSearch&) = delete;

    // The try runs on the next timer tick, or when the caller runs OnTimer itself.
    virtual void Start(std::shared_ptr<TVirtualZorvCommPort> port, std::string path);
    virtual bool IsAborted() { return aborted_; }
    virtual bool IsFound() { return found_; }
    virtual bool IsFinished() { return finished_; }
    // Stops a recognition under way at its next step, closes and lets go of the port.
    virtual void Abort();

    // Runs the try once per Start; later calls do nothing.
    void OnTimer();
    void OnFound();
    void OnNotFound();

    // The model recognition built; may be empty.
    std::shared_ptr<TZorv_v2> GetModel() const { return model_; }

    // Fired with a null sender when the try found something; the port then stays open.
    TNotifyEventList OnPortFound;

private:
    std::shared_ptr<TVirtualZorvCommPort> port_;
    std::shared_ptr<TZorv_v2> model_;
    std::string path_;
    bool aborted_ = false;
    bool found_ = false;
    bool finished_ = false;
    TAInicjalizatorWersji* initializer_;
    TImprovedVCLTimer timer_;
};
