// What the front panel's handlers call in other features: the math menu
// and result button (math_menu.cpp), the Big Screen (big_screen_links.h)
// and the recorder's twins of the panel's controls (recorder_controls.cpp).
#pragma once
#include <string>
#include <vector>

#include "platform/ui/types.h"
#include "scope/big_screen_links.h"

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
