// What the generator request poller presses on the main window's generator
// panel, whose buttons are not built yet: the waveform buttons
// GrSpeedButton11..14 ("Sine", "Sqr", "Tri", "More.."), the range buttons
// GrSpeedButton3..10 ("500k" .. "0.05Hz"), the Sweep button of "More
// Waveforms" and the panel's Start Sweep. Each notes its call
// (common/pending_calls.h); those whose generator handler exists run it
// already: the range buttons select their range, "Sine" chooses the sine,
// Start Sweep starts the sweep from the panel fields.
#pragma once

// Sets a generator panel button (GrSpeedButton<number>) down or up.
void GrSpeedButtonSetDown(int number, bool down);
// Presses GrSpeedButton<number>.
void GrSpeedButtonClick(int number);
// The Sweep button of the "More Waveforms" dialog.
void MoreWaveformsSweepSetDown(bool down);
void MoreWaveformsSweepClick();
// The main window's Start Sweep.
void StartSweepClick();
