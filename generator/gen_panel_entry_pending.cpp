// The main window's generator panel buttons are not built yet: each does
// nothing but note the call.
#include "common/pending_calls.h"
#include "generator/gen_panel_entry.h"

void PressMainGenRange5k() { NotePendingCall("GenPanel.5k"); }
void PressMainGenSquare() { NotePendingCall("GenPanel.Sqr"); }
void EnableMainGeneratorControls(bool enabled) {
    NotePendingCall(enabled ? "GenPanel.EnableControls(1)" : "GenPanel.EnableControls(0)");
}
void ReleaseMoreWaveformsButtons() { NotePendingCall("GenPanel.ReleaseMoreWaveformsButtons"); }
