// Controls the engines reach that are not built yet: each does nothing.
#include "acquisition/engine_calls.h"

void ControlPanelSetRunDown(bool) {}
void ControlPanelSetSingleDown(bool) {}
void ControlPanelEnableSingle(bool) {}
