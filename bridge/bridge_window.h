// The hidden bridge window: it keeps the scope status in "QuorraData" up
// to date, takes a command that the control library left there and carries
// it out by pressing the main window's own front-panel handlers. Commands
// that come while the program starts are taken and carried out once its
// start-up has finished. It also keeps Lumetra's presence in the block
// (process id and heartbeat) and closes the program when the library asks.
//
// Polls run on the 10 ms timer only while there is something to do (a
// command taken and not yet carried out, or one left waiting in the block
// while the instrument is busy); otherwise the bridge sleeps until the
// library rings the doorbell, and a ring polls at once. Every poll writes
// the status; between polls it is written when the event loop has looked
// at its work and something it shows has changed since it was last
// written (scopeSettings told of a change, or the device codes moved), so
// it shows a change as soon as it is made.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "bridge/bridge_commands.h"
#include "bridge/doorbell.h"
#include "common/fast_timer.h"
#include "platform/ui/form.h"

class BridgeWindow : public ui::Form {
public:
    explicit BridgeWindow(ui::Component* owner);
    ~BridgeWindow() override;

    FastTimer* pollTimer;  // 10 ms poll while there is work

    void FormCreate(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    // One poll.
    void OnPollTimer(ui::Object* Sender);

    // One-slot access to "QuorraData".
    std::int32_t ReadSharedSlot(int slot);
    void WriteSharedSlot(int slot, std::int32_t value);

    // What a ring of the doorbell does: a poll now when the doorbell has
    // changed since the last look (one right away, or one on the timer when
    // a poll is running).
    void AnswerDoorbell();
    // The doorbell is heard: polls wait for it.
    bool Listening() const { return doorbell_.Listening() && !closed_; }

private:
    void WriteStatus();
    // Writes the status when it may no longer show the panel.
    void WriteStatusIfChanged();
    void WritePresence();
    // After a poll: whether another one has work (the timer then runs on).
    bool PollAgain() const;
    void StopListening();

    // Commands taken but not yet carried out (those that came while the
    // start-up ran); a command that finds the list full stays in the block.
    static constexpr std::size_t kMaxWaitingCommands = 256;
    std::deque<bridge::Command> waiting_;
    bridge::DoorbellListener doorbell_;
    std::int32_t doorbellSeen_ = 0;   // at the start of the last poll
    std::int32_t doorbellHeard_ = 0;  // at the last answer
    int afterPending_ = 0;
    bool polling_ = false;
    bool closed_ = false;
    // scopeSettings told of a change since the status was last written.
    bool statusStale_ = true;
    int settingsObserver_ = 0;
    // The device codes' slots as last written.
    bridge::DeviceSlots writtenDeviceSlots_{};
};
extern BridgeWindow* bridgeWindow;

// Commands and generator requests wait while calibration, Autoset or a
// Bode sweep has the instrument; scope commands also wait while the
// recorder has it.
bool ExternalControlHeld(bool scopeCommand);
