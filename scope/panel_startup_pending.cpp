// Start-up steps of panel features not built yet: each does nothing.
#include "scope/panel_startup.h"

void MirrorStartupStateToControlPanel() {}
void ApplySkin(int) {}
void RunTickedPersistenceItem() {}
void OpenBigScreen() {}
void ReleaseControlPanelRunSingle() {}
void AveragingOff() {}
void BigScreenHotKey() {}
