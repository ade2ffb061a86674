// The last-settings file and user settings files.
#pragma once
#include <string>

// Writes the oscilloscope, recorder and generator settings to `path`, whole
// (a temporary file renamed over the old one); keys of the file that are
// not written stay. False when the file could not be written (the old one
// is then as it was).
bool WriteSettingsFile(const std::string& path);
// Saves the settings to the last-settings file; a failure is reported once
// until a save succeeds again.
void SaveSettings();
// Recalls `path`. A file that is missing, not a file, unreadable, too large,
// binary or without any settings section is refused with a message naming
// it (no message for a missing one when `quietWhenMissing`) and nothing
// changes; false then.
bool RecallSettingsFile(const std::string& path, bool quietWhenMissing);
// Recalls the last-settings file (start-up).
void RecallSettings();
// Recalls the file named in the settings open dialog, after asking the user
// (start-up with a file named on the command line).
void RecallChosenSettingsFile();

namespace settings {
// Why `path` cannot be recalled; empty when it can.
std::string RecallRefusal(const std::string& path);
}  // namespace settings
