#include "platform/ui/timer.h"

#include "platform/ui/application.h"
#include "platform/ui/timer_ticks.h"

namespace ui {

namespace {
// The count of the innermost tick being handled.
std::int64_t g_missedByThisTick = 0;
}  // namespace

std::int64_t MissedByThisTick() { return g_missedByThisTick; }

Timer::Timer(Component* owner, std::string name) : Component(owner, std::move(name)) {
    if (Application::Instance()) {
        App().AddTimer(this);
        registered_ = true;
        Restart();
    }
}

Timer::~Timer() {
    if (registered_ && Application::Instance()) App().RemoveTimer(this);
}

void Timer::Restart() {
    if (Application::Instance()) due_ = App().NowMs() + interval_;
}

void Timer::SetEnabled(bool e) {
    enabled_ = e;
    Restart();
}

void Timer::SetInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    Restart();
}

void Timer::Fire(std::int64_t now) {
    // The next tick is due one interval after this one was due, whenever
    // this one runs. Periods that have passed by now as well are merged
    // into this tick rather than delivered in a burst: the next tick is the
    // first one of the schedule still ahead.
    const std::int64_t interval = interval_ > 0 ? interval_ : 1;
    std::int64_t missed = 0;
    due_ += interval;
    if (due_ <= now) {
        missed = (now - due_) / interval + 1;
        due_ += missed * interval;
    }
    ++running_;
    // A re-entrant tick inside the handler has its own count; this one's
    // comes back when it returns.
    const std::int64_t outer = g_missedByThisTick;
    g_missedByThisTick = missed;
    struct Guard {
        int& r;
        std::int64_t outer;
        ~Guard() {
            --r;
            g_missedByThisTick = outer;
        }
    } guard{running_, outer};
    if (OnTimer) OnTimer(this);
}

}  // namespace ui
