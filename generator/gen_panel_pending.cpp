// Generator panel buttons not built yet: each notes its call; those whose
// generator handler exists run it.
#include "generator/gen_panel_pending.h"

#include <string>

#include "common/pending_calls.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel.h"

void GrSpeedButtonSetDown(int number, bool down) {
    NotePendingCall("GrSpeedButton" + std::to_string(number) + (down ? ".down" : ".up"));
    if (number == 11 && MainGenPanel.GrSpeedButton11) MainGenPanel.GrSpeedButton11->SetDown(down);
}

void GrSpeedButtonClick(int number) {
    NotePendingCall("GrSpeedButton" + std::to_string(number) + ".click");
    if (!Form1_fgen) return;
    // "500k" (3) is the generator's top range 8, "0.05Hz" (10) its range 1.
    if (number >= 3 && number <= 10) Form1_fgen->SelectRange(11 - number);
    if (number == 11) Form1_fgen->SpeedButton10Click(Form1_fgen);
}

void MoreWaveformsSweepSetDown(bool down) { NotePendingCall(down ? "MoreWaveformsSweep.down" : "MoreWaveformsSweep.up"); }

void MoreWaveformsSweepClick() { NotePendingCall("MoreWaveformsSweep.click"); }

void StartSweepClick() {
    NotePendingCall("StartSweepClick");
    if (Form1_fgen) Form1_fgen->read_edit34();
}
