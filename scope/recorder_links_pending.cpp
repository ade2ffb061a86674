// Main-window features the recorder window reaches that are not built yet:
// the Waveform Parameters item's check mark. It does nothing.
#include "recorder/recorder_links.h"

bool WaveformParametersItemChecked() { return false; }
