/*
 * Chooses the timer library, pools the built-in library's window timers and drives FastTimer
 * ticks. SetEnabled asks the library for a timer whose tick checks the component's shared alive
 * flag and then calls DoTimer. DoTimer publishes the period count through Periods while OnTimer
 * runs. The built-in library keeps each running timer in timers_ by id. A stopped timer moves to
 * spare_ for reuse, or to retired_ while its own tick is still running, until the next Start frees
 * it.
 */
#include "common/fast_timer.h"

#include <algorithm>
#include <stdexcept>

#include "common/module_state.h"
#include "platform/ui/application.h"
#include "platform/ui/timer.h"
#include "platform/ui/timer_ticks.h"

namespace {
FastTimerLibrary* g_library = nullptr;
bool g_libraryChosen = false;
// The built-in library, made on first use.
std::unique_ptr<PlatformFastTimerLibrary> g_platformLibrary;
// The registered reset drops the built-in library when module_state::ResetAll runs.
const bool kFastTimerKept = module_state::Keep(g_library, g_libraryChosen) &&
                            module_state::Register([] { g_platformLibrary.reset(); });
}  // namespace

FastTimerLibrary* GetFastTimerLibrary() {
    // Until SetFastTimerLibrary chooses, the first call makes the built-in library. Once a choice
    // is made it stands, even a nullptr one, and fast timers then stay silent.
    if (!g_libraryChosen) {
        if (!g_platformLibrary) g_platformLibrary = std::make_unique<PlatformFastTimerLibrary>();
        g_library = g_platformLibrary.get();
        g_libraryChosen = true;
    }
    return g_library;
}

void SetFastTimerLibrary(FastTimerLibrary* lib) {
    g_library = lib;
    g_libraryChosen = true;
}

PlatformFastTimerLibrary::PlatformFastTimerLibrary() = default;
PlatformFastTimerLibrary::~PlatformFastTimerLibrary() = default;

std::uint32_t PlatformFastTimerLibrary::Start(std::uint32_t, std::uint32_t interval,
                                              std::function<void(std::uint32_t periods)> tick) {
    FreeRetired();
    // Without an application object no timer can tick, so 0 tells the caller that none is
    // available.
    if (!ui::Application::Instance()) return 0;
    // A timer stopped earlier is used again: a handler that stops and
    // restarts its timer on every tick makes no new one.
    std::unique_ptr<ui::Timer> t;
    if (!spare_.empty()) {
        t = std::move(spare_.back());
        spare_.pop_back();
    } else {
        t = std::make_unique<ui::Timer>(nullptr, "fasttimer");
    }
    t->SetReentrant(true);
    // Clamped to int: an interval of 4294967295 ms becomes 2147483647.
    t->SetInterval(int(std::min<std::uint32_t>(interval, 0x7FFFFFFF)));
    t->OnTimer = [tick = std::move(tick)](ui::Object*) {
        const std::int64_t periods = 1 + ui::MissedByThisTick();
        tick(std::uint32_t(std::min<std::int64_t>(periods, 0xFFFFFFFF)));
    };
    t->SetEnabled(true);
    // Ids count from 1, which keeps 0 free as the failure value.
    const std::uint32_t id = nextId_++;
    timers_[id] = std::move(t);
    return id;
}

void PlatformFastTimerLibrary::FreeRetired() {
    for (auto it = retired_.begin(); it != retired_.end();) {
        if ((*it)->Running()) {
            ++it;
            continue;
        }
        (*it)->OnTimer = nullptr;
        spare_.push_back(std::move(*it));
        it = retired_.erase(it);
    }
}

void PlatformFastTimerLibrary::Stop(std::uint32_t id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // A timer may be stopped from inside its own tick: keep the object until
    // the tick has returned.
    ui::Timer* t = it->second.release();
    // Released before erasing, so removing the map entry does not destroy a timer whose tick may
    // still be on the stack.
    timers_.erase(it);
    t->SetEnabled(false);
    if (t->Running()) {
        retired_.emplace_back(t);
        return;
    }
    t->OnTimer = nullptr;
    spare_.emplace_back(t);
}

FastTimer::FastTimer(ui::Component* owner, std::string name)
    : ui::Component(owner, std::move(name)), alive_(std::make_shared<bool>(true)) {
    if (FastTimerLibrary* lib = GetFastTimerLibrary()) {
        minResolution_ = lib->MinResolution();
        maxResolution_ = lib->MaxResolution();
    }
}

FastTimer::~FastTimer() {
    *alive_ = false;
    if (enabled_) {
        enabled_ = false;
        if (FastTimerLibrary* lib = GetFastTimerLibrary()) lib->Stop(timerId_);
    }
}

void FastTimer::SetEnabled(bool e) {
    FastTimerLibrary* lib = GetFastTimerLibrary();
    if (!lib || e == enabled_) return;
    enabled_ = e;
    // Enabling without an interval, resolution or handler only records Enabled. No timer runs
    // until a change of interval or resolution restarts it.
    if (e && interval_ > 0 && resolution_ > 0 && OnTimer) {
        std::weak_ptr<bool> alive = alive_;
        timerId_ = lib->Start(resolution_, interval_, [this, alive](std::uint32_t periods) {
            if (auto a = alive.lock(); a && *a) DoTimer(periods);
        });
        if (timerId_ == 0) {
            // A timer that did not start is not enabled.
            enabled_ = false;
            throw std::runtime_error("No FastTimers available.");
        }
    } else {
        lib->Stop(timerId_);
        timerId_ = 0;
    }
}

void FastTimer::Restart(const std::function<void()>& change) {
    const bool wasEnabled = enabled_;
    if (wasEnabled) SetEnabled(false);
    change();
    if (wasEnabled) SetEnabled(true);
}

void FastTimer::SetInterval(std::uint32_t ms) {
    if (ms == interval_) return;
    Restart([&] { interval_ = ms; });
}

void FastTimer::SetResolution(std::uint32_t r) {
    // With the built-in library, 0 becomes 1 and 5000 becomes 1000.
    r = std::max(r, minResolution_);
    r = std::min(r, maxResolution_);
    if (r == resolution_) return;
    Restart([&] { resolution_ = r; });
}

void FastTimer::DoTimer(std::uint32_t periods) {
    if (!OnTimer) return;
    // A tick that enters the handler again has its own count; this one's
    // comes back when it returns.
    const std::uint32_t outer = periods_;
    // A count of 0 is taken as 1. Restore puts the outer count back even when OnTimer throws.
    periods_ = std::max<std::uint32_t>(periods, 1);
    struct Restore {
        std::uint32_t& p;
        std::uint32_t v;
        ~Restore() { p = v; }
    } restore{periods_, outer};
    OnTimer(this);
}
