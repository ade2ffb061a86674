// Self-calibration is not built yet: calibrate does nothing.
#include "acquisition/calibration_windows.h"

void TForm8::calibrate() {}
