// Timer with the class library's semantics: Interval in ms, Enabled,
// OnTimer on the GUI thread; setting Enabled or Interval restarts the
// period; a tick is not delivered while the timer's own handler runs, and
// ticks that fall due meanwhile are merged into one.
#pragma once
#include <cstdint>

#include "platform/ui/component.h"

namespace ui {

class Timer : public Component {
public:
    explicit Timer(Component* owner = nullptr, std::string name = {});
    ~Timer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    NotifyEvent OnTimer;
    // A re-entrant timer delivers its next tick even while its handler is
    // still running (inside the handler's message processing), as posted
    // tick messages do; ticks are still merged, never queued up.
    bool Reentrant() const { return reentrant_; }
    void SetReentrant(bool r) { reentrant_ = r; }

    // Scheduler side.
    bool Armed() const { return enabled_ && interval_ > 0 && bool(OnTimer); }
    bool Blocked() const { return running_ > 0 && !reentrant_; }
    std::int64_t Due() const { return due_; }
    bool Running() const { return running_ > 0; }
    void Fire(std::int64_t now);

private:
    void Restart();
    bool enabled_ = true;
    int interval_ = 1000;
    std::int64_t due_ = 0;
    int running_ = 0;
    bool reentrant_ = false;
    bool registered_ = false;
};

}  // namespace ui
