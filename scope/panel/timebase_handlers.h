// The time/div handlers by name, and the horizontal position bar on the
// main window and the Big Screen (timebase_handlers.cpp).
#pragma once
#include "platform/ui/component.h"

// The time/div handlers the frequency-range buttons share with the
// "Time/div" panel.
enum class TimebaseHandler {
    TimeDiv500ms,
    TimeDiv200ms,
    TimeDiv100ms,
    TimeDiv50ms,
    TimeDiv20ms,
    TimeDiv10ms,
    TimeDiv5ms,
    TimeDiv2ms,
    TimeDiv1ms,
    TimeDiv500us,
    TimeDiv200us,
    TimeDiv100us,
    TimeDiv50us,
    TimeDiv20us,
    Span6MHz,
    TimeDiv10us,
    TimeDiv5us,
};
// Runs the main window's time/div handler `h` with `sender`.
void RunTimebaseHandler(TimebaseHandler h, ui::Object* sender);
// Runs the handler of the "Time/div" button that is down.
void RunDownTimeDivHandler();
// The horizontal slider horizontalPositionBar of the main window, and its settings
// on the main window and the Big Screen.
int HorizontalSliderPosition();
void SetHorizontalSliders(int min, int max, int position);
void SetHorizontalSliderMax(int max);
void SetHorizontalSliderPosition(int position);
