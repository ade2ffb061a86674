// Recorder features not built yet: each does nothing.
#include "recorder/recorder_windows.h"

void TForm1_rec::putsataanko() {}
