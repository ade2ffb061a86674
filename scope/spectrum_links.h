// What the spectrum view and the measurements call in other features (the
// horizontal controls, math view, persistence, the Big Screen control
// panel and notes).
#pragma once
#include <string>

#include "platform/ui/component.h"
#include "scope/big_screen_links.h"
#include "scope/spectrum_state.h"

// ---- horizontal controls ----
// The time/div handlers the frequency-range buttons share with the
// "Time/div" panel.
enum class TimebaseHandler {
    SpeedButton500ms,
    SpeedButton200ms,
    SpeedButton50us,
    SpeedButton01s,
    peedButton50ms,
    SpeedButton20ms,
    SpeedButton10ms,
    SpeedButton5ms,
    SpeedButton2ms,
    SpeedButton1ms,
    SpeedButton05ms,
    SpeedButton02ms,
    SpeedButton01ms,
    SpeedButton20us,
    SpeedButton55,
    SpeedButton10us,
    SpeedButton5us,
};
// Runs the main window's time/div handler `h` with `sender`.
void RunTimebaseHandler(TimebaseHandler h, ui::Object* sender);
// Runs the handler of the "Time/div" button that is down.
void RunDownTimeDivHandler();
// Runs the time/div handler of the frequency-range button that is down, so
// the acquisition uses that range (the spectrum view does so on entry).
void RunDownFreqRangeHandler();
// The horizontal slider ScrollBar2 of the main window, and its settings
// on the main window and the Big Screen.
int HorizontalSliderPosition();
void SetHorizontalSliders(int min, int max, int position);
void SetHorizontalSliderMax(int max);
void SetHorizontalSliderPosition(int position);

// ---- other panel features ----
// Enables or disables the "Ch1 + Ch2" button on both windows.
void SetMathViewButtonEnabled(bool enabled);
// Puts an active math view's button up on both windows and returns to the
// plain channel view.
void ReturnToPlainChannelView();
// The history bars of both windows.
void SetHistoryBarsEnabled(bool enabled);
// Items usable only in the scope view that belong to the math functions:
// the six Math items and the grabber button, on the main window and the
// control panel (SetOtherScopeOnlyItemsEnabled runs it).
void SetMathScopeOnlyItemsEnabled(bool scopeView);

// ---- Big Screen control panel twins (control_panel_twins.cpp) ----
void MirrorFftWindowToControlPanel(FftWindowKind kind);
// Puts the panel's "Spectrum Analyzer" (true) or "Oscilloscope" button down.
void MirrorSpectrumViewToControlPanel(bool spectrum);
// Mirrors the Down state of a "Freq. Range" button (Lin, Log, x1 .. x8).
void MirrorSpectrumButtonToControlPanel(const std::string& name, bool down);
