#include "common/fast_timer.h"

TFastTimer::TFastTimer(ui::Component* owner, std::string name) : ui::Component(owner, std::move(name)) {
    timer_ = Make<ui::Timer>(Name() + "_tick");
    timer_->SetEnabled(false);
    timer_->SetInterval(10);
    timer_->OnTimer = [this](ui::Object*) {
        if (OnTimer) OnTimer(this);
    };
}

void TFastTimer::SetEnabled(bool e) {
    // Without a handler there is nothing to deliver: the timer does not start.
    timer_->SetEnabled(e && bool(OnTimer));
}
