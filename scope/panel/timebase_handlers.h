// The time/div handlers by name, and the horizontal position bar on the
// main window and the Big Screen (timebase_handlers.cpp).
#pragma once
#include "platform/ui/component.h"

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
// The horizontal slider ScrollBar2 of the main window, and its settings
// on the main window and the Big Screen.
int HorizontalSliderPosition();
void SetHorizontalSliders(int min, int max, int position);
void SetHorizontalSliderMax(int max);
void SetHorizontalSliderPosition(int position);
