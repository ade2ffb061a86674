#include "acquisition/acquisition_controller.h"
#include "acquisition/calibration_windows.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"

// At shut-down (outside demo mode) releases Run and Single (buttons only)
// and requests a stop, so the engines go idle.
void CalibrationDialog::StopEnginesForShutdown() {
    if (!ProgramLife.ShutdownStarted || DeviceLink.Demo) return;
    if (mainWindow) {
        mainWindow->runButton->SetDown(false);
        mainWindow->singleButton->SetDown(false);
    }
    Acquisition().RequestStop(StopReason::Shutdown);
}
