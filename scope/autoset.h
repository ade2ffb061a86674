// Autoset buttons of the main window and of the Big Screen control panel.
#pragma once

// Enables or disables Autoset1 and Autoset2 on both windows.
void SetAutosetButtonsEnabled(bool enabled);
