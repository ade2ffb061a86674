// What the front panel's handlers call in features not built yet: the Big
// Screen window's pens and horizontal slider, the math menu and result
// button. Each is a named function that does nothing yet
// (front_panel_pending.cpp) apart from noting the call, so the handlers'
// calls into them can be checked until they are built. The recorder's twins
// of the panel's controls are declared here too (recorder_controls.cpp).
#pragma once
#include <string>
#include <vector>

#include "platform/ui/types.h"

// ---- Big Screen window ----
// Pen colour of the Big Screen's image (the main image's is set directly).
void SetBigScreenPen(ui::Color colour);
// The Big Screen's horizontal slider: its range, its position.
void SetBigScreenHorizontalRange(int min, int max);
void SetBigScreenHorizontalPosition(int position);

// ---- other panel features ----
// The math result button (SpeedButton21) is visible.
bool MathResultButtonShown();

// ---- math functions ----
// Unticks the Math menu's Add, Subtract, Invert CH2 and XY Plot items.
void UntickMathMenuItems();
// Hides the math result button (SpeedButton21).
void HideMathResultButton();

// ---- recorder twins (built with the recorder window, recorder_controls.cpp) ----
// Captions of the channel's six volts/div buttons on the recorder window.
void RecorderRelabelVoltsButtons(int channel, bool x10);
// The recorder's position slider of the channel.
void RecorderSetPositionSlider(int channel, int position);
