// Display routines not built yet: each does nothing.
#include "scope/display.h"

void ComputeGraticuleOrigin() {}
void DoGrid() {}
void putsataanko() {}
void DrawTimeDivText() {}
void DrawSampleRateText() {}
void DrawRangeTexts() {}
void BuildInterpolationKernels() {}
