// Main-window features the recorder window reaches that are not built yet:
// each does nothing.
#include "recorder/recorder_links.h"

bool WaveformParametersItemChecked() { return false; }
void ReshowBigScreen() {}
void PressCircuitAnalyzer() {}
bool StartFamilyLauncher() { return false; }
void ScopeColorsDialog() {}
void LoadDefaultColorScheme() {}
