// The scope image: graticule, screen texts and the erase/redraw cycle.
#pragma once
#include "common/types.h"

// Set by a handler that changes geometry or mode before it calls putsataanko.
inline byte ScopeClearRequest = 0;

void ComputeGraticuleOrigin();
void DoGrid();
void putsataanko();
void DrawTimeDivText();
void DrawSampleRateText();
void DrawRangeTexts();
// Interpolation kernels of the trace builders.
void BuildInterpolationKernels();
