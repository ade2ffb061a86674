// Main-window controls not built yet: each does nothing but note the call.
#include "scope/panel_options_pending.h"

#include "common/pending_calls.h"

void SwitchCh1On() { NotePendingCall("Scope.SwitchCh1On"); }
