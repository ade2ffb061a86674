// Averaging, noise reject, spectrum options and the View menu's readout
// items of the main window, and their twins on the Big Screen control panel.
#pragma once

#include "platform/ui/menus.h"

class BigScreenPanel;

// Adds the control panel's twins of the main window's option items (the
// same names and captions; the main window's handlers set their marks).
void BuildControlPanelViewOptions(BigScreenPanel& panel);
// Ticks "RMS Value", "dBm Value", "Sample Rate" and "Dot Join" of one
// window's menu by the readout flags (read from the settings ini).
void CheckReadoutItems(const ui::Menu& menu);
// The "Average..." item of both windows.
void SetAverageMenuEnabled(bool enabled);
// Items usable only in the scope view besides the marker items: "RMS
// Value" and "dBm Value" here, then the math items (SetScopeOnlyItemsEnabled
// runs it).
void SetOtherScopeOnlyItemsEnabled(bool scopeView);
