// What the front panel's handlers call in features not built yet: the
// ground-level markers, the cursor readouts, the Big Screen window's pens
// and horizontal slider, the level grabber buttons, the math menu and
// result button, the channel switches, and the recorder's and the Bode
// plotter's twins of the panel's controls. Each is a named function that does nothing yet
// (front_panel_pending.cpp) apart from noting the call, so the handlers'
// calls into them can be checked until they are built.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/types.h"

// ---- ground-level markers ----
// XOR-draws the channel's ground marker at its level computed from the
// effective offset: one call removes it, the next draws it again.
void y1_viiva();
void y2_viiva();

// ---- cursor readouts ----
// The "dV:" readout of the voltage cursors, after a range or position change.
void kursorivoltit();
// The time-cursor readout, after a timebase change.
void kursoriaika();

// ---- Big Screen window ----
// Pen colour of the Big Screen's image (the main image's is set directly).
void SetBigScreenPen(ui::Color colour);
// The Big Screen's horizontal slider: its range, its position.
void SetBigScreenHorizontalRange(int min, int max);
void SetBigScreenHorizontalPosition(int position);

// ---- other panel features ----
// Enables the digital level grabber button and its control-panel twin.
void EnableLevelGrabberButtons();
// The math result button (SpeedButton21) is visible.
bool MathResultButtonShown();

// ---- math functions and channel switches ----
// Unticks the Math menu's Add, Subtract, Invert CH2 and XY Plot items.
void UntickMathMenuItems();
// Hides the math result button (SpeedButton21).
void HideMathResultButton();
// Releases the channel's "OFF" button (SpeedButtonCh1 or SpeedButtonCh2).
void ReleaseChannelOffButton(int channel);
// Apply the state of the CH1 / CH2 "OFF" button in the oscilloscope view.
void ch1_dso();
void ch2_dso();

// ---- recorder twins ----
// Captions of the channel's six volts/div buttons on the recorder window.
void RecorderRelabelVoltsButtons(int channel, bool x10);
// The recorder's position slider of the channel.
void RecorderSetPositionSlider(int channel, int position);

// ---- Bode plotter twins ----
// Captions of the voltage radio buttons RadioButton13..RadioButton18.
void BodeRelabelVoltageButtons(bool x10);
// Checks RadioButton13 + row (row of the volts/div table, 3 V first).
void BodeCheckVoltageButton(int row);

// Calls made to the functions above, oldest first, as "name" or
// "name(arguments)".
const std::vector<std::string>& FrontPanelPendingCalls();
void ClearFrontPanelPendingCalls();
