// FastTimer: a non-visual component delivering a periodic OnTimer on the
// GUI thread, at a finer interval than the plain timer. Ticks come from a
// timer library (FastTimerLibrary); each tick is handled like a posted
// message, so a handler that processes messages can be entered again by
// the next tick.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include "platform/ui/component.h"

namespace ui {
class Timer;
}

// The periodic timer service behind FastTimer.
class FastTimerLibrary {
public:
    virtual ~FastTimerLibrary() = default;
    // Starts a periodic timer calling `tick` every `interval` ms; returns
    // its identifier, 0 when none is available. The tick's argument is the
    // number of periods it stands for: 1, or more when a tick came so late
    // that the periods after it had passed too (they get no tick of their
    // own).
    virtual std::uint32_t Start(std::uint32_t resolution, std::uint32_t interval,
                                std::function<void(std::uint32_t periods)> tick) = 0;
    virtual void Stop(std::uint32_t id) = 0;
    virtual std::uint32_t MinResolution() = 0;
    virtual std::uint32_t MaxResolution() = 0;
};

// The library in use; nullptr means it could not be loaded (fast timers
// then stay silent). Tests may install their own.
FastTimerLibrary* GetFastTimerLibrary();
void SetFastTimerLibrary(FastTimerLibrary* lib);

// The built-in library: ticks from the window layer's timers, resolution
// 1..1000 ms (it bounds how late a tick may come, which the event loop
// keeps within a millisecond anyway).
class PlatformFastTimerLibrary : public FastTimerLibrary {
public:
    PlatformFastTimerLibrary();
    ~PlatformFastTimerLibrary() override;
    std::uint32_t Start(std::uint32_t resolution, std::uint32_t interval,
                        std::function<void(std::uint32_t periods)> tick) override;
    void Stop(std::uint32_t id) override;
    std::uint32_t MinResolution() override { return 1; }
    std::uint32_t MaxResolution() override { return 1000; }

private:
    std::map<std::uint32_t, std::unique_ptr<ui::Timer>> timers_;
    // Timers stopped from inside their own tick, freed once they have returned.
    std::vector<std::unique_ptr<ui::Timer>> retired_;
    // Stopped timers kept for the next Start.
    std::vector<std::unique_ptr<ui::Timer>> spare_;
    void FreeRetired();
    std::uint32_t nextId_ = 1;
};

class FastTimer : public ui::Component {
public:
    explicit FastTimer(ui::Component* owner, std::string name = {});
    ~FastTimer() override;

    ui::NotifyEvent OnTimer;
    bool Enabled() const { return enabled_; }
    // Raises std::runtime_error "No FastTimers available." when the library
    // has no timer left (Enabled then stays false).
    void SetEnabled(bool e);
    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t ms);
    std::uint32_t Resolution() const { return resolution_; }
    void SetResolution(std::uint32_t r);

    // Runs OnTimer once (a tick standing for `periods` periods).
    void DoTimer(std::uint32_t periods = 1);
    // While OnTimer runs: the periods of the interval its tick stands for,
    // 1 unless ticks before it were missed (the GUI thread was held up for
    // longer than an interval). A handler that keeps time by counting
    // ticks counts these.
    std::uint32_t Periods() const { return periods_; }

private:
    void Restart(const std::function<void()>& change);

    bool enabled_ = false;
    std::uint32_t interval_ = 1000;
    std::uint32_t resolution_ = 10;
    std::uint32_t timerId_ = 0;
    std::uint32_t periods_ = 1;
    std::uint32_t minResolution_ = 0;
    std::uint32_t maxResolution_ = 0;
    std::shared_ptr<bool> alive_;
};
