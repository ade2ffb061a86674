// What the generator's other features and the request poller press on the
// generator panel copies.
#pragma once

// Releases the waveform buttons of the More Waveforms dialog.
void ReleaseMoreWaveformsButtons();

// What the generator request poller presses on the main window's panel:
// PanelButton<number> (3..10 the ranges "500k" .. "0.05Hz", 11..14
// "Sine", "Sqr", "Tri", "More..") set down or up on both panel copies, or
// pressed as a user would; the Sweep button of "More Waveforms".
void SetPanelButtonDown(int number, bool down);
void ClickPanelButton(int number);
void MoreWaveformsSweepSetDown(bool down);
void MoreWaveformsSweepClick();
