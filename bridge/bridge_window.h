// The hidden bridge window: every 10 ms it refreshes the scope status in
// "QuorraData", takes a command that the control library left there and
// carries it out by pressing the main window's own front-panel handlers.
// Commands that come while the program starts are taken and carried out
// once its start-up has finished. It also keeps Lumetra's presence in the
// block (process id and heartbeat) and closes the program when the library
// asks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "bridge/bridge_commands.h"
#include "common/fast_timer.h"
#include "platform/ui/form.h"

class TFormx1 : public ui::Form {
public:
    explicit TFormx1(ui::Component* owner);
    ~TFormx1() override;

    TFastTimer* FastTimer1;  // 10 ms poll

    void FormCreate(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    // One poll.
    void FastTimer1Timer(ui::Object* Sender);

    // One-slot access to "QuorraData".
    std::int32_t GetShareDatax(int slot);
    void SetShareDatax(int slot, std::int32_t value);

private:
    void WriteStatus();
    void WritePresence();

    // Commands taken but not yet carried out (those that came while the
    // start-up ran); a command that finds the list full stays in the block.
    static constexpr std::size_t kMaxWaitingCommands = 256;
    std::deque<bridge::Command> waiting_;
};
extern TFormx1* Formx1;

// Commands and generator requests wait while calibration, Autoset or a
// Bode sweep has the instrument; scope commands also wait while the
// recorder has it.
bool ExternalControlHeld(bool scopeCommand);
