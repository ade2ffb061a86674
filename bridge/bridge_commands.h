// The bridge's command table: a (code, value) pair left by the control
// library becomes one action on the main window's front panel with its
// argument already limited; and the status slots read back from the panel.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace bridge {

enum class Action {
    None,
    Ch1Volts,        // argument: volts/div index 0..5
    Ch2Volts,        // argument: volts/div index 0..5
    Timebase,        // argument: timebase index 0..16
    Run,             // argument: 1 run, 0 stop
    Single,          // argument: 1 single, 0 stop
    Ch1Position,     // argument: -128..127
    Ch2Position,     // argument: -128..127
    TriggerOn,       // argument: 1 on, 0 off
    TriggerLevel,    // argument: 0..254
    TriggerSource,   // argument: 0 CH1, 1 CH2
    TriggerEdge,     // argument: 1 rising, 0 falling
    Ch1Coupling,     // argument: 0 AC, 1 DC, 2 GND
    Ch2Coupling,     // argument: 0 AC, 1 DC, 2 GND
    ShowMainWindow,  // argument: 1 show, 0 hide
};

struct Command {
    Action action = Action::None;
    int argument = 0;
    bool operator==(const Command&) const = default;
};

// What a command code and its value ask for; codes outside 1..14 and
// indexes outside their table ask for nothing.
Command PlanCommand(std::int32_t code, std::int32_t value);

// The eleven status slots 10..20; an empty entry keeps the slot's value
// (timebase codes without an index, the external trigger source, no
// coupling button down).
using Status = std::array<std::optional<std::int32_t>, 11>;
// Status of the main window's front panel now.
Status ReadPanelStatus();

// The first three slots (volts/div of each channel, timebase) show the
// codes last set for the device, which the recorder and calibration also
// set without the panel changing; the other slots show scopeSettings.
using DeviceSlots = std::array<std::optional<std::int32_t>, 3>;
DeviceSlots ReadDeviceSlots();

}  // namespace bridge
