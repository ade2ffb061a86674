// Main-window features the recorder window reaches that are not built yet:
// the Waveform Parameters item's check mark and the colour dialog with its
// built-in schemes. Each does nothing.
#include "recorder/recorder_links.h"

bool WaveformParametersItemChecked() { return false; }
void ScopeColorsDialog() {}
void LoadDefaultColorScheme() {}
