// Settings files are not built yet: these do nothing.
#include "settings/settings_files.h"

void SaveSettings() {}
void RecallSettings() {}
void RecallSettings2() {}

// The recorder's "Save Settings..." and "Recall Settings..." run the main
// window's dialogs, which are not built yet either.
#include "recorder/recorder_links.h"

void SaveSettingsFileDialog() {}
void RecallSettingsFileDialog() {}
