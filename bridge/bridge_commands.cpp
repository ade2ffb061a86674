/*
 * Turns a command code and value left in the shared block into one front-panel action with a
 * checked argument, and reads the panel back as status slots. Volts and timebase indexes outside
 * their table give no action, while other arguments are clamped or reduced to 0/1. ReadPanelStatus
 * takes its first three slots from ReadDeviceSlots and the rest from scopeSettings.
 */
#include "bridge/bridge_commands.h"

#include <algorithm>

#include "common/scope_settings.h"
#include "common/scope_state.h"
#include "bridge/shared_layout.h"

namespace bridge {

Command PlanCommand(std::int32_t code, std::int32_t v) {
    // Out-of-range values are pinned, not refused: code 6 with v = 200 gives position 127, and v =
    // -300 gives -128.
    const auto clamp = [](std::int32_t x, int lo, int hi) { return int(std::clamp<std::int32_t>(x, lo, hi)); };
    const bool volts = v >= 0 && v < int(shm::kVoltsCodes.size());
    switch (code) {
        case 1: return volts ? Command{Action::Ch1Volts, v} : Command{};
        case 2: return volts ? Command{Action::Ch2Volts, v} : Command{};
        case 3: return v >= 0 && v <= shm::kFastTimebaseIndex ? Command{Action::Timebase, v} : Command{};
        // Only exactly 1 runs: v = 2 or -1 gives 0, a stop.
        case 4: return {Action::Run, v == 1 ? 1 : 0};
        case 5: return {Action::Single, v == 1 ? 1 : 0};
        case 6: return {Action::Ch1Position, clamp(v, -128, 127)};
        case 7: return {Action::Ch2Position, clamp(v, -128, 127)};
        case 8: return {Action::TriggerOn, v != 0 ? 1 : 0};
        // Levels below 1 become 0, above 254 become 254.
        case 9: return {Action::TriggerLevel, v < 1 ? 0 : std::min<std::int32_t>(v, 254)};
        case 10: return {Action::TriggerSource, clamp(v, 0, 1)};
        case 11: return {Action::TriggerEdge, v != 0 ? 1 : 0};
        case 12: return {Action::Ch1Coupling, clamp(v, 0, 2)};
        case 13: return {Action::Ch2Coupling, clamp(v, 0, 2)};
        case 14: return {Action::ShowMainWindow, v == 1 ? 1 : 0};
        default: return {};
    }
}

namespace {
// The index of a group's button that is down (-1: none) as a status value.
template <class E>
std::optional<std::int32_t> IndexOf(E e) {
    // A group with no button down holds a negative value, which becomes an empty slot, so the
    // writer leaves the slot as it was.
    return int(e) >= 0 ? std::optional<std::int32_t>(int(e)) : std::nullopt;
}
std::optional<std::int32_t> VoltsIndex(int code) {
    const auto i = shm::VoltsIndexOfCode(code);
    return i ? std::optional<std::int32_t>(*i) : std::nullopt;
}
}  // namespace

DeviceSlots ReadDeviceSlots() {
    DeviceSlots s;
    s[0] = VoltsIndex(instrument.settings.Ch1VoltsPerDiv);
    s[1] = VoltsIndex(instrument.settings.Ch2VoltsPerDiv);
    // Sample steps 1 and 2 report the fast index whatever TimebaseCode holds; otherwise a code
    // without an index leaves slot 2 empty.
    if (instrument.settings.SampleStep == 1 || instrument.settings.SampleStep == 2)
        s[2] = shm::kFastTimebaseIndex;
    else if (const auto i = shm::TimebaseIndexOfCode(instrument.settings.TimebaseCode))
        s[2] = *i;
    return s;
}

Status ReadPanelStatus() {
    const scope_settings::Values& p = scopeSettings.Get();
    Status s;
    const DeviceSlots device = ReadDeviceSlots();
    // The three device slots fill status slots 0..2; the panel values follow from slot 3.
    std::copy(device.begin(), device.end(), s.begin());
    s[3] = p.Ch(1).position;
    s[4] = p.Ch(2).position;
    s[5] = IndexOf(p.Ch(1).coupling);
    s[6] = IndexOf(p.Ch(2).coupling);
    s[7] = IndexOf(p.triggerSwitch);
    // The external source has no value of its own: the slot keeps its last one.
    if (p.triggerSource != scope_settings::TriggerSource::Ext) s[8] = IndexOf(p.triggerSource);
    s[9] = IndexOf(p.triggerEdge);
    s[10] = p.triggerLevel;
    return s;
}

}  // namespace bridge
