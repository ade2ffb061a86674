#include "platform/ui/application.h"

#include <algorithm>
#include <stdexcept>

#include "platform/os/termination_signals.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace ui {

Application* Application::instance_ = nullptr;

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    if (instance_) throw std::logic_error("only one Application may exist");
    instance_ = this;
}

Application::~Application() {
    DestroyForms();
    instance_ = nullptr;
}

void Application::AdoptForm(std::unique_ptr<Form> f) {
    if (!mainForm_) mainForm_ = f.get();
    forms_.push_back(std::move(f));
}

void Application::StartForm(Form* f) { f->DoCreate(); }

void Application::DestroyForms() {
    while (!forms_.empty()) {
        auto f = std::move(forms_.back());
        forms_.pop_back();
        if (f.get() == mainForm_) mainForm_ = nullptr;
        f.reset();
    }
    mainForm_ = nullptr;
}

bool Application::RunPosted() {
    bool any = false;
    // Only what was posted before this call runs now; work posted by the
    // handlers waits for the next round, so a self-posting handler cannot
    // starve the loop.
    size_t n = posted_.size();
    for (size_t i = 0; i < n && !posted_.empty(); ++i) {
        auto fn = std::move(posted_.front());
        posted_.pop_front();
        fn();
        any = true;
    }
    return any;
}

bool Application::ProcessPending() {
    bool any = backend_->ProcessNativeEvents();
    any = HandleTerminationSignal() || any;
    any = RunPosted() || any;
    any = RunDueTimers() || any;
    // By index: a hook may add or remove hooks.
    for (size_t i = 0; i < afterPending_.size(); ++i) {
        const auto fn = afterPending_[i].second;
        fn();
    }
    return any;
}

int Application::AddAfterPending(std::function<void()> fn) {
    const int id = nextAfterPending_++;
    afterPending_.emplace_back(id, std::move(fn));
    return id;
}

void Application::RemoveAfterPending(int id) {
    afterPending_.erase(std::remove_if(afterPending_.begin(), afterPending_.end(),
                                       [id](const auto& h) { return h.first == id; }),
                        afterPending_.end());
}

bool Application::TerminationRequested() const { return os::TerminationSignal() != 0; }

bool Application::HandleTerminationSignal() {
    bool any = false;
    if (!terminationSeen_) {
        if (!TerminationRequested()) return false;
        terminationSeen_ = true;
        // Native dialogs running their own loops (message boxes, file
        // dialogs) end as cancelled.
        backend_->EndNativeDialogs();
        any = true;
    }
    // A modal form on the stack ends first (its loop sees the request);
    // the caller that showed it finishes before the program closes.
    if (terminationCloseIssued_ || terminated_ || modalLoops_ > 0) return any;
    terminationCloseIssued_ = true;
    if (mainForm_)
        mainForm_->Close();
    else
        Terminate();
    return true;
}

void Application::ProcessMessages() {
    if (!ProcessPending() && backend_->VirtualTime()) {
        // Nothing was pending: a program that keeps asking is waiting, so let
        // virtual time pass up to the next timer (the real clock does that by
        // itself; there the call returns at once).
        std::int64_t due = NextTimerDue();
        if (due >= 0) {
            backend_->WaitForWork(due);
            RunDueTimers();
        }
    }
}

void Application::HandleMessage() {
    if (!ProcessPending() && !terminated_) {
        backend_->WaitForWork(NextTimerDue());
        backend_->ProcessNativeEvents();
        RunDueTimers();
        backend_->TimersRanAfterWait();
    }
}

void Application::Run() {
    while (!terminated_) HandleMessage();
}

void Application::AddTimer(Timer* t) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void Application::RemoveTimer(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

std::int64_t Application::NextTimerDue() const {
    std::int64_t best = -1;
    for (Timer* t : timers_)
        if (t->Armed() && !t->Blocked() && (best < 0 || t->Due() < best)) best = t->Due();
    return best;
}

bool Application::RunDueTimers() {
    bool any = false;
    const std::int64_t now = backend_->NowMs();
    // Fire in order of due time; a handler may enable, disable or destroy
    // timers, so the list is re-read after every tick.
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers_)
            if (t->Armed() && !t->Blocked() && t->Due() <= now && (!next || t->Due() < next->Due()))
                next = t;
        if (!next) break;
        next->Fire(backend_->NowMs());
        any = true;
    }
    return any;
}

}  // namespace ui
