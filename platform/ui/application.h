// The application object: one GUI thread, the message loop, timers on the
// backend's clock, posted work, the forms and their creation order.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/backend.h"

namespace ui {

class Form;
class Timer;

class Application {
public:
    // The application takes ownership of the backend.
    explicit Application(std::unique_ptr<Backend> backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Instance() { return instance_; }
    Backend& GetBackend() { return *backend_; }

    const std::string& Title() const { return title_; }
    void SetTitle(std::string t) { title_ = std::move(t); }

    // Creates a form, stores it in `ref` before its OnCreate runs, and makes
    // the first created form the main form.
    template <class T>
    T* CreateForm(T*& ref) {
        auto p = std::make_unique<T>(nullptr);
        ref = p.get();
        Form* f = p.get();
        AdoptForm(std::move(p));
        StartForm(f);
        return ref;
    }
    Form* MainForm() const { return mainForm_; }
    const std::vector<std::unique_ptr<Form>>& Forms() const { return forms_; }
    // Destroys every form, last created first.
    void DestroyForms();

    // Runs the message loop until Terminate (the main form closing).
    void Run();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // Handles pending input, posted work and due timers, then returns.
    // When nothing at all was pending, a backend with virtual time lets it
    // run to the next timer (that is what a waiting program sees); with the
    // real clock the call returns at once.
    void ProcessMessages();
    // Handles pending input, posted work and due timers without waiting;
    // true when anything ran.
    bool ProcessPending();
    // Waits for the next piece of work and handles it (used by modal loops).
    void HandleMessage();

    void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

    // Work that runs at the end of every look at pending work
    // (ProcessPending), also when nothing was pending, so that it sees what
    // the handlers have just done before the loop goes to sleep. It must be
    // cheap and must never wait. Returns an id for RemoveAfterPending.
    int AddAfterPending(std::function<void()> fn);
    void RemoveAfterPending(int id);

    // ---- ending on a signal (os/termination_signals.h) ----
    // Once the loop has seen a termination signal: modal forms end as
    // cancelled, message boxes answer by themselves without showing (see
    // QuietMessageAnswer), and as soon as no modal form is open any more
    // the main form is closed as File > Exit closes it.
    bool TerminationRequested() const;
    // Modal form loops now running (Form::ShowModal counts itself).
    void EnterModalLoop() { ++modalLoops_; }
    void LeaveModalLoop() { --modalLoops_; }

    std::int64_t NowMs() { return backend_->NowMs(); }
    void Sleep(int ms) { backend_->Sleep(ms); }

    // Timer registry (used by Timer).
    void AddTimer(Timer* t);
    void RemoveTimer(Timer* t);
    // Earliest due time of an enabled timer, or -1.
    std::int64_t NextTimerDue() const;
    // Runs timers due at the current time. Returns true when any ran.
    bool RunDueTimers();

private:
    void AdoptForm(std::unique_ptr<Form> f);
    void StartForm(Form* f);
    bool RunPosted();
    // Takes a termination signal and closes the main form when it may;
    // true when it did anything.
    bool HandleTerminationSignal();

    static Application* instance_;
    std::unique_ptr<Backend> backend_;
    std::string title_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
    bool terminationSeen_ = false;
    bool terminationCloseIssued_ = false;
    int modalLoops_ = 0;
    std::deque<std::function<void()>> posted_;
    std::vector<Timer*> timers_;
    std::vector<std::pair<int, std::function<void()>>> afterPending_;
    int nextAfterPending_ = 1;
};

// Shortcut to the one application object.
inline Application& App() { return *Application::Instance(); }

}  // namespace ui
