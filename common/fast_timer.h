// Periodic timer component with a millisecond interval and a resolution,
// delivering OnTimer on the GUI thread.
#pragma once
#include <memory>

#include "platform/ui/timer.h"

class TFastTimer : public ui::Component {
public:
    explicit TFastTimer(ui::Component* owner, std::string name = {});
    bool Enabled() const { return timer_->Enabled(); }
    void SetEnabled(bool e);
    int Interval() const { return timer_->Interval(); }
    void SetInterval(int ms) { timer_->SetInterval(ms); }
    int Resolution() const { return resolution_; }
    void SetResolution(int r) { resolution_ = r; }
    ui::NotifyEvent OnTimer;

private:
    ui::Timer* timer_;
    int resolution_ = 1;
};
