// Controls the engines reach that are not built yet: each does nothing
// (the fast time/div buttons are never down).
#include "acquisition/engine_calls.h"

void ControlPanelSetRunDown(bool) {}
void ControlPanelSetSingleDown(bool) {}
void ControlPanelEnableSingle(bool) {}
void ControlPanelStatusText(const std::string&) {}
void SetHistoryBarPositions(int) {}
byte FastTimebaseInterpolation() { return 0; }
void ClearLoadedDataFileName() {}
void AdvanceExtendedCalibrationWait() {}
