// Buttons of the main window's generator panel that other front-panel
// features press as a user would.
#pragma once

// "5k": its button down on both windows, then its range handler.
void PressMainGenRange5k();
// "Sqr": its button down, then its handler (the square wave is chosen).
void PressMainGenSquare();
// The main window's generator controls: the "Output" and "Frequency" group
// boxes, the range and waveform buttons and the sliders, all enabled or
// all disabled.
void EnableMainGeneratorControls(bool enabled);
// Releases the waveform buttons of the More Waveforms dialog.
void ReleaseMoreWaveformsButtons();

// What the generator request poller presses on the main window's panel:
// PanelButton<number> (3..10 the ranges "500k" .. "0.05Hz", 11..14
// "Sine", "Sqr", "Tri", "More..") set down or up on both panel copies, or
// pressed as a user would; the Sweep button of "More Waveforms"; the panel's Start Sweep.
void SetPanelButtonDown(int number, bool down);
void ClickPanelButton(int number);
void MoreWaveformsSweepSetDown(bool down);
void MoreWaveformsSweepClick();
void StartSweepClick();
