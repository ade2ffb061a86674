// Generator features not built yet: each does nothing (the calls from other
// windows are noted).
#include "common/pending_calls.h"
#include "generator/gen_panel.h"
#include "generator/generator_windows.h"

// Output preview plots of the main and recorder panels.
void TForm1_fgen::Curve() {}
void TForm1_fgen::curve_rec() {}

// The Wave Editor's preview plot.
void TWave_editor1::curve_1() {}

// Sweep progress bars and their timer on the main window.
void SetSweepProgress(int) {}
void StartSweepProgress() {}

// The main window's generator panel and the More Waveforms buttons.
void EnableMainGeneratorControls(bool enabled) {
    NotePendingCall(enabled ? "Generator.EnableMainControls(1)" : "Generator.EnableMainControls(0)");
}
void ReleaseMoreWaveformsButtons() { NotePendingCall("Generator.ReleaseMoreWaveformsButtons"); }
