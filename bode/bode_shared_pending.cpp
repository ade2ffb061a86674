// Bode plotter controls not built yet: each does nothing.
#include "bode/bode_shared.h"

int BodeFrequencyStepIndex() { return 0; }
bool BodeOctaveStepsTicked() { return false; }
void BodeSelectOctaveSteps(const std::string&) {}
void BodeShowPhasePlotState() {}
void BodeDrawEmptyPlot() {}
