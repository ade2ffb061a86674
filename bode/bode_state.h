// Bode sweep flags the rest of the program reads.
#pragma once
#include "common/types.h"

inline byte BodeSweepRunning = 0;
inline byte BodeStopRequest = 0;
inline byte BodeAutoScaleActive = 0;
