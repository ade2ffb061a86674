#include "acquisition/calibration_windows.h"
#include "app/main_form.h"
#include "app/scope_state.h"

// Releases Run and Single (without their handlers) and raises both stop
// requests, so the engines go idle.
void TForm8::Power_on_off() {
    if (Form1) {
        Form1->SpeedButtonRun->SetDown(false);
        Form1->SpeedButtonSingle->SetDown(false);
    }
    RunStopRequest = 1;
    SingleStopRequest = 1;
}
