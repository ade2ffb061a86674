// The last-settings file and user settings files.
#pragma once

// Saves the oscilloscope and generator settings to the last-settings file.
void SaveSettings();
// Recalls the last-settings file.
void RecallSettings();
// Recalls the file named in the settings-file dialog, after asking the user.
void RecallSettings2();
