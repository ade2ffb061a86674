#include "acquisition/acquisition_controller.h"
#include "bridge/bridge_window.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "common/scope_state.h"
#include "scope/windows/main_form.h"
#include "app/startup_progress.h"
#include "bridge/bridge_commands.h"
#include "bridge/generator_poller.h"
#include "bridge/program_blocks.h"
#include "common/module_state.h"
#include "platform/ui/application.h"
#include "recorder/recorder_form.h"
#include "common/scope_settings.h"
#include "scope/panel/front_panel.h"

BridgeWindow* bridgeWindow = nullptr;
const bool kBridgeWindowKept = module_state::Keep(bridgeWindow);

namespace {

using Handler = void (MainWindow::*)(ui::Object*);

// The timebase row (of kTimebases) of each timebase index, fastest
// reachable 2 us/div.
constexpr std::array<int, 17> kTimebaseRowOfIndex{kTb500ms, kTb200ms, kTb100ms, kTb50ms, kTb20ms, kTb10ms,
                                                  kTb5ms,   kTb2ms,   kTb1ms,   kTb05ms, kTb02ms, kTb01ms,
                                                  kTb50us,  kTb20us,  kTb10us,  kTb5us,  kTb2us};

void CarryOut(const bridge::Command& c, BridgeWindow* sender) {
    MainWindow& f = *mainWindow;
    const int a = c.argument;
    using bridge::Action;
    switch (c.action) {
        case Action::None: break;
        case Action::Ch1Volts: f.ch1Panel.PressVoltsRow(a); break;
        case Action::Ch2Volts: f.ch2Panel.PressVoltsRow(a); break;
        case Action::Timebase: f.horizontalPanel.SelectTimebase(kTimebaseRowOfIndex[std::size_t(a)]); break;
        case Action::Run:
            f.runButton->SetDown(a == 1);
            f.OnRunClick(sender);
            break;
        case Action::Single:
            f.singleButton->SetDown(a == 1);
            f.OnSingleClick(sender);
            break;
        case Action::Ch1Position:
            f.ch1Panel.SetPosition(a);
            break;
        case Action::Ch2Position:
            f.ch2Panel.SetPosition(a);
            break;
        case Action::TriggerOn:
            f.triggerPanel.SetOn(a != 0);
            break;
        case Action::TriggerLevel:
            f.triggerPanel.SetLevel(a);
            break;
        case Action::TriggerSource:
            f.triggerPanel.PressSource(a ? scope_settings::TriggerSource::Ch2 : scope_settings::TriggerSource::Ch1);
            break;
        case Action::TriggerEdge:
            f.triggerPanel.PressEdge(a ? scope_settings::TriggerEdge::Rising : scope_settings::TriggerEdge::Falling);
            break;
        // The argument is the button's index: 0 AC, 1 DC, 2 GND.
        case Action::Ch1Coupling: f.ch1Panel.PressCoupling(scope_settings::Coupling(a)); break;
        case Action::Ch2Coupling: f.ch2Panel.PressCoupling(scope_settings::Coupling(a)); break;
        case Action::ShowMainWindow:
            if (a) {
                f.SetWindowState(ui::WindowState::Normal);
                f.Show();
            } else {
                f.Hide();
            }
            break;
    }
}

// The process id, read once: a system call per look costs more than the
// look.
std::int32_t OwnPid() {
    static const std::int32_t pid = std::int32_t(getpid());
    return pid;
}

}  // namespace

bool ExternalControlHeld(bool scopeCommand) {
    if (SelfCalibration.Running || Acquisition().AutosetRunning() || Acquisition().SweepRunning()) return true;
    return scopeCommand && scopeSettings.Get().recorderShown;
}

BridgeWindow::BridgeWindow(ui::Component* owner) : ui::Form(owner, "bridgeWindow") {
    SetCaption("Vantor-I/O");
    SetBounds(0, 0, 141, 98);
    SetWindowState(ui::WindowState::Minimized);
    pollTimer = Make<FastTimer>("pollTimer");
    pollTimer->SetInterval(10);
    pollTimer->SetResolution(1);
    pollTimer->OnTimer = ui::Bind(this, &BridgeWindow::OnPollTimer);
    OnCreate = ui::Bind(this, &BridgeWindow::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& c) { FormCloseQuery(s, c); };
    settingsObserver_ = scopeSettings.Subscribe([this](const scope_settings::Values&) { statusStale_ = true; });
}

BridgeWindow::~BridgeWindow() {
    scopeSettings.Unsubscribe(settingsObserver_);
    pollTimer->SetEnabled(false);
    StopListening();
    // Lumetra is no longer there for the library.
    if (ReadSharedSlot(shm::quorra::kProgramPid) == OwnPid()) {
        WriteSharedSlot(shm::quorra::kProgramPid, 0);
        WriteSharedSlot(shm::quorra::kHeartbeat, 0);
    }
}

void BridgeWindow::FormCreate(ui::Object*) {
    // A library that finds the program here finds the panel's state too.
    if (mainWindow) WriteStatus();
    WritePresence();
    // The first poll takes what the library left before Lumetra started.
    pollTimer->SetEnabled(true);
    if (!ui::Application::Instance() || !BridgeLink.Blocks.Quorra.IsOpen()) return;
    doorbellSeen_ = doorbellHeard_ = BridgeLink.Blocks.Quorra.Acquire(shm::quorra::kDoorbell);
    // A request written into the blocks without a ring (by a program that
    // writes them itself) is rung for by the listener's look: a command
    // waiting in slot 0, or a generator request whose slots changed.
    const auto generatorRequest = [] {
        namespace fx = shm::fenrix;
        std::array<std::int32_t, 5> r{};
        int i = 0;
        for (int slot : {fx::kWave, fx::kFrequency, fx::kAmplitude, fx::kOffset, fx::kRunCode})
            r[std::size_t(i++)] = BridgeLink.Blocks.Fenrix.Acquire(slot);
        return r;
    };
    doorbell_.Start(BridgeLink.Blocks.Quorra, [this] { AnswerDoorbell(); },
                    [generatorRequest, seen = generatorRequest()]() mutable {
                        if (BridgeLink.Blocks.Quorra.Acquire(shm::quorra::kCommand) != 0) return true;
                        const auto now = generatorRequest();
                        if (now == seen) return false;
                        seen = now;
                        return true;
                    });
    afterPending_ = ui::App().AddAfterPending([this] {
        if (closed_ || !mainWindow) return;
        AnswerDoorbell();
        WriteStatusIfChanged();
    });
}

void BridgeWindow::FormCloseQuery(ui::Object*, bool& CanClose) {
    pollTimer->SetEnabled(false);
    closed_ = true;
    CanClose = true;
}

void BridgeWindow::StopListening() {
    doorbell_.Stop();
    if (afterPending_ && ui::Application::Instance()) ui::App().RemoveAfterPending(afterPending_);
    afterPending_ = 0;
}

void BridgeWindow::AnswerDoorbell() {
    if (closed_) return;
    const std::int32_t bell = BridgeLink.Blocks.Quorra.Acquire(shm::quorra::kDoorbell);
    if (bell == doorbellHeard_) return;
    doorbellHeard_ = bell;
    WakeGeneratorPoller();
    // The tick comes early: the library is waiting. A ring during a poll
    // is seen at its end, which keeps the timer going.
    if (!polling_ && bell != doorbellSeen_) OnPollTimer(this);
}

bool BridgeWindow::PollAgain() const {
    if (closed_) return false;
    // Without the doorbell the bridge polls all the time.
    if (!doorbell_.Listening()) return true;
    namespace q = shm::quorra;
    return !mainWindow || !waiting_.empty() || BridgeLink.Blocks.Quorra.Acquire(q::kCommand) != 0 ||
           BridgeLink.Blocks.Quorra.Get(q::kCloseRequest) == OwnPid() || BridgeLink.Blocks.Quorra.Acquire(q::kDoorbell) != doorbellSeen_;
}

std::int32_t BridgeWindow::ReadSharedSlot(int slot) { return BridgeLink.Blocks.Quorra.Get(slot); }

void BridgeWindow::WriteSharedSlot(int slot, std::int32_t value) { BridgeLink.Blocks.Quorra.Set(slot, value); }

void BridgeWindow::WritePresence() {
    WriteSharedSlot(shm::quorra::kProgramPid, OwnPid());
    BridgeLink.Blocks.Quorra.Release(shm::quorra::kHeartbeat, bridge::HeartbeatClockMs());
}

void BridgeWindow::WriteStatus() {
    const bridge::Status s = bridge::ReadPanelStatus();
    for (int i = 0; i < shm::quorra::kStatusCount; ++i)
        if (s[i]) WriteSharedSlot(shm::quorra::kStatusFirst + i, *s[i]);
    statusStale_ = false;
    std::copy_n(s.begin(), writtenDeviceSlots_.size(), writtenDeviceSlots_.begin());
}

void BridgeWindow::WriteStatusIfChanged() {
    // Only this window writes the status slots: unchanged values are in
    // them already.
    if (statusStale_ || bridge::ReadDeviceSlots() != writtenDeviceSlots_) WriteStatus();
}

void BridgeWindow::OnPollTimer(ui::Object*) {
    pollTimer->SetEnabled(false);
    // Rings up to here are answered by this poll.
    doorbellSeen_ = BridgeLink.Blocks.Quorra.Acquire(shm::quorra::kDoorbell);
    polling_ = true;
    // The poll ends with the timer running again while there is work,
    // whatever a pressed handler does, unless the program ended meanwhile
    // (a close request or a handler closed the main window).
    struct Reenable {
        BridgeWindow* f;
        ~Reenable() {
            f->polling_ = false;
            try {
                if ((!ui::Application::Instance() || !ui::App().Terminated()) && f->PollAgain())
                    f->pollTimer->SetEnabled(true);
            } catch (...) {
            }
        }
    } reenable{this};
    const std::int32_t code = BridgeLink.Blocks.Quorra.Acquire(shm::quorra::kCommand);
    const std::int32_t value = ReadSharedSlot(shm::quorra::kValue);
    (void)ReadSharedSlot(shm::quorra::kThird);
    if (!mainWindow) return;
    WriteStatus();
    WritePresence();
    if (ExternalControlHeld(false)) return;
    if (ReadSharedSlot(shm::quorra::kCloseRequest) == OwnPid()) {
        WriteSharedSlot(shm::quorra::kCloseRequest, 0);
        // The window in use is closed as its user would: the recorder in
        // the main window's place stops a recording and ends the program.
        // During the start-up the main window keeps the close and carries
        // it out when the start-up has finished.
        if (scopeSettings.Get().recorderShown && recorderWindow)
            recorderWindow->Close();
        else
            mainWindow->OnExitClick(mainWindow->exitMenuItem);
        return;
    }
    if (ExternalControlHeld(true)) return;
    // A command is taken at once, also while the start-up runs (the library
    // need not wait for it); it is carried out in the order taken, one per
    // poll, once the start-up has set its own state.
    if (code != 0 && waiting_.size() < kMaxWaitingCommands) {
        BridgeLink.Blocks.Quorra.Release(shm::quorra::kCommand, 0);
        BridgeLink.Blocks.Quorra.WakeAll(shm::quorra::kCommand);
        const bridge::Command planned = bridge::PlanCommand(code, value);
        if (planned.action != bridge::Action::None) waiting_.push_back(planned);
    }
    if (waiting_.empty() || startup::Pending()) return;
    const bridge::Command next = waiting_.front();
    waiting_.pop_front();
    try {
        CarryOut(next, this);
    } catch (...) {
        // A failing handler costs its command, never the bridge.
    }
}
