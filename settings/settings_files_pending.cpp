// Settings files are not built yet: these do nothing.
#include "settings/settings_files.h"

void SaveSettings() {}
void RecallSettings() {}
void RecallSettings2() {}
