#include "bridge/bridge_commands.h"

#include <algorithm>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bridge/shared_layout.h"

namespace bridge {

Command PlanCommand(std::int32_t code, std::int32_t v) {
    const auto clamp = [](std::int32_t x, int lo, int hi) { return int(std::clamp<std::int32_t>(x, lo, hi)); };
    const bool volts = v >= 0 && v < int(shm::kVoltsCodes.size());
    switch (code) {
        case 1: return volts ? Command{Action::Ch1Volts, v} : Command{};
        case 2: return volts ? Command{Action::Ch2Volts, v} : Command{};
        case 3: return v >= 0 && v <= shm::kFastTimebaseIndex ? Command{Action::Timebase, v} : Command{};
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
std::optional<std::int32_t> IndexOfDownButton(const ui::SpeedButton* a, const ui::SpeedButton* b, const ui::SpeedButton* c) {
    if (a->Down()) return 0;
    if (b->Down()) return 1;
    if (c && c->Down()) return 2;
    return std::nullopt;
}
std::optional<std::int32_t> VoltsIndex(int code) {
    const auto i = shm::VoltsIndexOfCode(code);
    return i ? std::optional<std::int32_t>(*i) : std::nullopt;
}
}  // namespace

Status ReadPanelStatus() {
    MainWindow& f = *mainWindow;
    Status s;
    s[0] = VoltsIndex(ScopeState.Ch1VoltsPerDiv);
    s[1] = VoltsIndex(ScopeState.Ch2VoltsPerDiv);
    if (ScopeState.SampleStep == 1 || ScopeState.SampleStep == 2)
        s[2] = shm::kFastTimebaseIndex;
    else if (const auto i = shm::TimebaseIndexOfCode(ScopeState.TimebaseCode))
        s[2] = *i;
    s[3] = f.ch1PositionSlider->Position();
    s[4] = f.ch2PositionSlider->Position();
    s[5] = IndexOfDownButton(f.ch1AcButton, f.ch1DcButton, f.ch1GndButton);
    s[6] = IndexOfDownButton(f.ch2AcButton, f.ch2DcButton, f.ch2GndButton);
    if (f.triggerOnButton->Down())
        s[7] = 1;
    else if (f.triggerOffButton->Down())
        s[7] = 0;
    // The external source has no value of its own: the slot keeps its last one.
    if (f.triggerCh1Button->Down())
        s[8] = 0;
    else if (f.triggerCh2Button->Down())
        s[8] = 1;
    if (f.triggerEdgeUpButton->Down())
        s[9] = 1;
    else if (f.triggerEdgeDownButton->Down())
        s[9] = 0;
    s[10] = f.triggerLevelSlider->Position();
    return s;
}

}  // namespace bridge
