#include "platform/ui/timer.h"

#include "platform/ui/application.h"

namespace ui {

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
    // The next period counts from this tick; ticks missed while a handler
    // ran are merged, never delivered in a burst.
    due_ = now + interval_;
    ++running_;
    struct Guard {
        int& r;
        ~Guard() { --r; }
    } guard{running_};
    if (OnTimer) OnTimer(this);
}

}  // namespace ui
