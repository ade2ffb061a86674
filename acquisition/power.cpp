#include "acquisition/calibration_windows.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"

// At shut-down (outside demo mode) releases Run and Single (buttons only)
// and raises both stop requests, so the engines go idle.
void TForm8::Power_on_off() {
    if (!ShutdownStarted || DemoMode) return;
    if (Form1) {
        Form1->SpeedButtonRun->SetDown(false);
        Form1->SpeedButtonSingle->SetDown(false);
    }
    RunStopRequest = 1;
    SingleStopRequest = 1;
}
