// Generator panel buttons not built yet: each notes its call; the range
// buttons and Start Sweep run the generator window's handlers.
#include "generator/gen_panel_pending.h"

#include "common/module_state.h"
#include "generator/fgen_window.h"

namespace {
std::vector<std::string> g_calls;
const bool kCallsKept = module_state::Register([] { g_calls.clear(); });
void Note(std::string call) { g_calls.push_back(std::move(call)); }
}  // namespace

void GrSpeedButtonSetDown(int number, bool down) {
    Note("GrSpeedButton" + std::to_string(number) + (down ? ".down" : ".up"));
}

void GrSpeedButtonClick(int number) {
    Note("GrSpeedButton" + std::to_string(number) + ".click");
    // "500k" (3) is the generator's top range 8, "0.05Hz" (10) its range 1.
    if (number >= 3 && number <= 10 && Form1_fgen) Form1_fgen->SelectRange(11 - number);
}

void MoreWaveformsSweepSetDown(bool down) { Note(down ? "MoreWaveformsSweep.down" : "MoreWaveformsSweep.up"); }

void MoreWaveformsSweepClick() { Note("MoreWaveformsSweep.click"); }

void StartSweepClick() {
    Note("StartSweepClick");
    if (Form1_fgen) Form1_fgen->read_edit34();
}

void NoteGenPanelPendingCall(std::string call) { Note(std::move(call)); }

const std::vector<std::string>& GenPanelPendingCalls() { return g_calls; }
void ClearGenPanelPendingCalls() { g_calls.clear(); }
