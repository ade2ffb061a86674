// The stop handshake: quiets Run and Single before modal work (calibration,
// Autoset, opening data files and images, switching instruments).
#include "acquisition/acquisition_controller.h"
#include "acquisition/engines.h"
#include "acquisition/record_sequence.h"
#include "scope/windows/main_form.h"

void MainWindow::StopAcquisition(bool runHandlers) {
    Acquisition().RequestStop(StopReason::ModalWork);
    const bool runWasDown = runButton->Down();
    const bool singleWasDown = singleButton->Down();
    ReleaseRunButtons(*this);
    ReleaseSingleButtons(*this);
    if (runHandlers) {
        if (runWasDown) OnRunClick(runButton);
        if (singleWasDown) OnSingleClick(singleButton);
    }
    runEngineTimer->SetEnabled(false);
    singleEngineTimer->SetEnabled(false);
    WaitStopHandshake();
    // Both engine timers are off: nothing acquires any more, whether or not
    // the release handlers ran. Left busy, the flag would refuse a later
    // close or instrument switch for ever.
    EngineProgress.RunTickState = kTickStopped;
    EngineProgress.SingleTickState = kTickStopped;
    Acquisition().MarkIdle();
}
