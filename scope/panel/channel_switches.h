// Switching each channel off and on: its trace, the cursors drawn for it,
// its range text and its label on both windows. In the spectrum view one
// channel is analysed, so the two "OFF" buttons stand opposite there.
#pragma once
#include "platform/ui/graphics.h"

// Colour of a switched-off channel's label.
constexpr ui::Color kSwitchedOffGrey = 0x808080;

// Apply the state of the channel's "OFF" button in the scope view.
void ApplyCh1InScopeView();
void ApplyCh2InScopeView();
// Releases the channel's "OFF" button on both windows (the caller then
// applies it).
void ReleaseChannelOffButton(int channel);
// Shows a channel's switch state on its "OFF" and "On" buttons, on the
// main window and the control panel.
void ShowChannelOnOffButtons(int channel, bool on);
// The channel's label on both windows: its colour while shown, grey while off.
void ShowChannelLabel(int channel, bool on);
// CH1 switched on: its "OFF" button released and its handler run.
void SwitchCh1On();
