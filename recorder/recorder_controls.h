// The recorder's twins of the main window's channel controls, set by the
// main window's handlers (recorder_controls.cpp).
#pragma once

// Captions of the channel's six volts/div buttons on the recorder window.
void RecorderRelabelVoltsButtons(int channel, bool x10);
// The recorder's position slider of the channel.
void RecorderSetPositionSlider(int channel, int position);
