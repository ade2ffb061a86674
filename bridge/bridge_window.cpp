#include "bridge/bridge_window.h"

#include <time.h>
#include <unistd.h>

#include <array>

#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "app/startup_progress.h"
#include "bode/bode_state.h"
#include "bridge/bridge_commands.h"
#include "bridge/generator_poller.h"
#include "bridge/program_blocks.h"
#include "common/module_state.h"
#include "platform/ui/application.h"
#include "recorder/recorder_windows.h"
#include "scope/display/view_state.h"

TFormx1* Formx1 = nullptr;
const bool kFormx1Kept = module_state::Keep(Formx1);

namespace {

using Handler = void (TForm1::*)(ui::Object*);

// The time/div button of each timebase index, fastest reachable 2 us/div.
constexpr std::array<Handler, 17> kTimeHandlers{
    &TForm1::SpeedButton500msClick, &TForm1::SpeedButton200msClick, &TForm1::SpeedButton50usClick,
    &TForm1::SpeedButton01sClick,   &TForm1::peedButton50msClick,   &TForm1::SpeedButton20msClick,
    &TForm1::SpeedButton10msClick,  &TForm1::SpeedButton5msClick,   &TForm1::SpeedButton2msClick,
    &TForm1::SpeedButton1msClick,   &TForm1::SpeedButton05msClick,  &TForm1::SpeedButton02msClick,
    &TForm1::SpeedButton01msClick,  &TForm1::SpeedButton20usClick,  &TForm1::SpeedButton10usClick,
    &TForm1::SpeedButton5usClick,   &TForm1::SpeedButton2usClick};

constexpr std::array<Handler, 6> kCh1Volts{&TForm1::SpeedButton28Click,    &TForm1::SpeedButton15v1Click,
                                           &TForm1::SpeedButton5v1Click,   &TForm1::SpeedButton1p5v1Click,
                                           &TForm1::SpeedButton05v1Click,  &TForm1::SpeedButton015v1Click};
constexpr std::array<Handler, 6> kCh2Volts{&TForm1::SpeedButton29Click,    &TForm1::SpeedButton15v2Click,
                                           &TForm1::SpeedButton5v2Click,   &TForm1::SpeedButton1p5v2Click,
                                           &TForm1::SpeedButton05v2Click,  &TForm1::SpeedButton015v2Click};

// Sets the button down and runs its handler, as a click does.
void Press(TForm1& f, ui::SpeedButton* b, Handler h, TFormx1* sender) {
    b->SetDown(true);
    (f.*h)(sender);
}

void CarryOut(const bridge::Command& c, TFormx1* sender) {
    TForm1& f = *Form1;
    const int a = c.argument;
    using bridge::Action;
    switch (c.action) {
        case Action::None: break;
        case Action::Ch1Volts: (f.*kCh1Volts[a])(sender); break;
        case Action::Ch2Volts: (f.*kCh2Volts[a])(sender); break;
        case Action::Timebase: (f.*kTimeHandlers[a])(sender); break;
        case Action::Run:
            f.SpeedButtonRun->SetDown(a == 1);
            f.SpeedButtonRunClick(sender);
            break;
        case Action::Single:
            f.SpeedButtonSingle->SetDown(a == 1);
            f.SpeedButtonSingleClick(sender);
            break;
        case Action::Ch1Position:
            f.TrackBar1->SetPosition(a);
            f.TrackBar1Change(sender);
            break;
        case Action::Ch2Position:
            f.TrackBar2->SetPosition(a);
            f.TrackBar2Change(sender);
            break;
        case Action::TriggerOn:
            if (a)
                Press(f, f.SpeedButton7, &TForm1::SpeedButton7Click, sender);
            else
                Press(f, f.SpeedButton8, &TForm1::SpeedButton8Click, sender);
            break;
        case Action::TriggerLevel:
            f.TrackBar3->SetPosition(a);
            f.TrackBar3Change(sender);
            break;
        case Action::TriggerSource:
            if (a)
                Press(f, f.SpeedButton4, &TForm1::SpeedButton4Click, sender);
            else
                Press(f, f.SpeedButton3, &TForm1::SpeedButton3Click, sender);
            break;
        case Action::TriggerEdge:
            if (a)
                Press(f, f.SpeedButton5, &TForm1::SpeedButton5Click, sender);
            else
                Press(f, f.SpeedButton6, &TForm1::SpeedButton6Click, sender);
            break;
        case Action::Ch1Coupling: {
            ui::SpeedButton* b[3] = {f.SpeedButton_ac1, f.SpeedButton_dc1, f.SpeedButton_gnd1};
            constexpr Handler h[3] = {&TForm1::SpeedButton_ac1Click, &TForm1::SpeedButton_dc1Click,
                                      &TForm1::SpeedButton_gnd1Click};
            Press(f, b[a], h[a], sender);
            break;
        }
        case Action::Ch2Coupling: {
            ui::SpeedButton* b[3] = {f.SpeedButton__ac2, f.SpeedButton_dc2, f.SpeedButton_gnd2};
            constexpr Handler h[3] = {&TForm1::SpeedButton__ac2Click, &TForm1::SpeedButton_dc2Click,
                                      &TForm1::SpeedButton_gnd2Click};
            Press(f, b[a], h[a], sender);
            break;
        }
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
    if (Calibrating || AutosetRunning || BodeSweepRunning) return true;
    return scopeCommand && Form1_rec && Form1_rec->Visible();
}

TFormx1::TFormx1(ui::Component* owner) : ui::Form(owner, "Formx1") {
    SetCaption("Vantor-I/O");
    SetBounds(0, 0, 141, 98);
    SetWindowState(ui::WindowState::Minimized);
    FastTimer1 = Make<TFastTimer>("FastTimer1");
    FastTimer1->SetInterval(10);
    FastTimer1->SetResolution(1);
    FastTimer1->OnTimer = ui::Bind(this, &TFormx1::FastTimer1Timer);
    OnCreate = ui::Bind(this, &TFormx1::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& c) { FormCloseQuery(s, c); };
}

TFormx1::~TFormx1() {
    FastTimer1->SetEnabled(false);
    StopListening();
    // Lumetra is no longer there for the library.
    if (GetShareDatax(shm::quorra::kProgramPid) == OwnPid()) {
        SetShareDatax(shm::quorra::kProgramPid, 0);
        SetShareDatax(shm::quorra::kHeartbeat, 0);
    }
}

void TFormx1::FormCreate(ui::Object*) {
    WritePresence();
    // The first poll takes what the library left before Lumetra started.
    FastTimer1->SetEnabled(true);
    if (!ui::Application::Instance() || !QuorraBlock.IsOpen()) return;
    doorbellSeen_ = doorbellHeard_ = QuorraBlock.Acquire(shm::quorra::kDoorbell);
    doorbell_.Start(QuorraBlock, [this] { AnswerDoorbell(); });
    afterPending_ = ui::App().AddAfterPending([this] {
        if (closed_ || !Form1) return;
        AnswerDoorbell();
        WriteStatus();
    });
}

void TFormx1::FormCloseQuery(ui::Object*, bool& CanClose) {
    FastTimer1->SetEnabled(false);
    closed_ = true;
    CanClose = true;
}

void TFormx1::StopListening() {
    doorbell_.Stop();
    if (afterPending_ && ui::Application::Instance()) ui::App().RemoveAfterPending(afterPending_);
    afterPending_ = 0;
}

void TFormx1::AnswerDoorbell() {
    if (closed_) return;
    const std::int32_t bell = QuorraBlock.Acquire(shm::quorra::kDoorbell);
    if (bell == doorbellHeard_) return;
    doorbellHeard_ = bell;
    WakeGeneratorPoller();
    // The tick comes early: the library is waiting. A ring during a poll
    // is seen at its end, which keeps the timer going.
    if (!polling_ && bell != doorbellSeen_) FastTimer1Timer(this);
}

bool TFormx1::PollAgain() const {
    if (closed_) return false;
    // Without the doorbell the bridge polls all the time.
    if (!doorbell_.Listening()) return true;
    namespace q = shm::quorra;
    return !Form1 || !waiting_.empty() || QuorraBlock.Acquire(q::kCommand) != 0 ||
           QuorraBlock.Get(q::kCloseRequest) == OwnPid() || QuorraBlock.Acquire(q::kDoorbell) != doorbellSeen_;
}

std::int32_t TFormx1::GetShareDatax(int slot) { return QuorraBlock.Get(slot); }

void TFormx1::SetShareDatax(int slot, std::int32_t value) { QuorraBlock.Set(slot, value); }

void TFormx1::WritePresence() {
    SetShareDatax(shm::quorra::kProgramPid, OwnPid());
    QuorraBlock.Release(shm::quorra::kHeartbeat, bridge::HeartbeatClockMs());
}

void TFormx1::WriteStatus() {
    const bridge::Status s = bridge::ReadPanelStatus();
    for (int i = 0; i < shm::quorra::kStatusCount; ++i)
        if (s[i]) SetShareDatax(shm::quorra::kStatusFirst + i, *s[i]);
}

void TFormx1::FastTimer1Timer(ui::Object*) {
    FastTimer1->SetEnabled(false);
    // Rings up to here are answered by this poll.
    doorbellSeen_ = QuorraBlock.Acquire(shm::quorra::kDoorbell);
    polling_ = true;
    // The poll ends with the timer running again while there is work,
    // whatever a pressed handler does, unless the program ended meanwhile
    // (a close request or a handler closed the main window).
    struct Reenable {
        TFormx1* f;
        ~Reenable() {
            f->polling_ = false;
            try {
                if ((!ui::Application::Instance() || !ui::App().Terminated()) && f->PollAgain())
                    f->FastTimer1->SetEnabled(true);
            } catch (...) {
            }
        }
    } reenable{this};
    const std::int32_t code = QuorraBlock.Acquire(shm::quorra::kCommand);
    const std::int32_t value = GetShareDatax(shm::quorra::kValue);
    (void)GetShareDatax(shm::quorra::kThird);
    if (!Form1) return;
    WriteStatus();
    WritePresence();
    if (ExternalControlHeld(true)) return;
    if (GetShareDatax(shm::quorra::kCloseRequest) == OwnPid()) {
        SetShareDatax(shm::quorra::kCloseRequest, 0);
        // During the start-up the main window keeps the close and carries
        // it out when the start-up has finished.
        Form1->Exit1Click(Form1->Exit1);
        return;
    }
    // A command is taken at once, also while the start-up runs (the library
    // need not wait for it); it is carried out in the order taken, one per
    // poll, once the start-up has set its own state.
    if (code != 0 && waiting_.size() < kMaxWaitingCommands) {
        QuorraBlock.Release(shm::quorra::kCommand, 0);
        QuorraBlock.WakeAll(shm::quorra::kCommand);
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
