// What the generator request poller presses on the main window's generator
// panel, whose buttons are not built yet: the waveform buttons
// GrSpeedButton11..14 ("Sine", "Sqr", "Tri", "More.."), the range buttons
// GrSpeedButton3..10 ("500k" .. "0.05Hz"), the Sweep button of "More
// Waveforms" and the panel's Start Sweep. Each notes its call; the range
// buttons already select their range on the generator window, and Start
// Sweep already starts the sweep from the panel fields.
#pragma once
#include <string>
#include <vector>

// Sets a generator panel button (GrSpeedButton<number>) down or up.
void GrSpeedButtonSetDown(int number, bool down);
// Presses GrSpeedButton<number>.
void GrSpeedButtonClick(int number);
// The Sweep button of the "More Waveforms" dialog.
void MoreWaveformsSweepSetDown(bool down);
void MoreWaveformsSweepClick();
// The main window's Start Sweep.
void StartSweepClick();

// Notes a call of another generator seam (loading a library file).
void NoteGenPanelPendingCall(std::string call);

// Calls made to the functions above, oldest first, as "name(arguments)".
const std::vector<std::string>& GenPanelPendingCalls();
void ClearGenPanelPendingCalls();
