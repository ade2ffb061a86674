// Big Screen control panel features not built yet: each does nothing.
#include "common/pending_calls.h"
#include "scope/control_panel_entry.h"

void PressControlPanelOscilloscope() { NotePendingCall("ControlPanel.SpeedButton22Click"); }
