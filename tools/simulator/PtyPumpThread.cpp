#include "simulator/PtyPumpThread.h"

#include <pthread.h>
#include <sched.h>

#include <utility>

namespace testsupport {

PtyPumpThread::PtyPumpThread(PtyController& pty, int waitMs, std::function<void()> eachPass)
    : thread_([this, &pty, waitMs, eachPass = std::move(eachPass)] {
          while (!stop_) {
              if (eachPass) eachPass();
              pty.Wait(waitMs);
              pty.Pump();
          }
      }) {
    // A device has a processor of its own: its line goes on at its pace however busy the
    // machine is. Where the system allows it, the pump runs ahead of every ordinary thread;
    // it sleeps between passes, so it takes only what the line needs.
    sched_param priorytet{};
    priorytet.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(thread_.native_handle(), SCHED_FIFO, &priorytet);
}

PtyPumpThread::~PtyPumpThread() { Stop(); }

void PtyPumpThread::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace testsupport
