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

    // Scheduler side.
    bool Armed() const { return enabled_ && interval_ > 0 && bool(OnTimer); }
    std::int64_t Due() const { return due_; }
    bool Running() const { return running_; }
    void Fire(std::int64_t now);

private:
    void Restart();
    bool enabled_ = true;
    int interval_ = 1000;
    std::int64_t due_ = 0;
    bool running_ = false;
    bool registered_ = false;
};

}  // namespace ui
