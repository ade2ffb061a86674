// Main-window controls not built yet: each does nothing.
#include "scope/panel_options_pending.h"

void SwitchCh1On() {}
