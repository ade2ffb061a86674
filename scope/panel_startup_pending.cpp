// Start-up steps of panel features not built yet: each does nothing.
#include "scope/panel_startup.h"

void MirrorStartupStateToControlPanel() {}
void ReleaseControlPanelRunSingle() {}
