// The stop handshake: quiets Run and Single before modal work (calibration,
// Autoset, opening data files and images, switching instruments).
#include "acquisition/engines.h"
#include "acquisition/record_sequence.h"
#include "scope/windows/main_form.h"

void TForm1::StopAcquisition(bool runHandlers) {
    RunStopRequest = 1;
    SingleStopRequest = 1;
    const bool runWasDown = SpeedButtonRun->Down();
    const bool singleWasDown = SpeedButtonSingle->Down();
    ReleaseRunButtons(*this);
    ReleaseSingleButtons(*this);
    if (runHandlers) {
        if (runWasDown) SpeedButtonRunClick(SpeedButtonRun);
        if (singleWasDown) SpeedButtonSingleClick(SpeedButtonSingle);
    }
    Fasttimer1->SetEnabled(false);
    Fasttimer2->SetEnabled(false);
    WaitStopHandshake();
    // Both engine timers are off: nothing acquires any more, whether or not
    // the release handlers ran. Left busy, the flag would refuse a later
    // close or instrument switch for ever.
    RunTickState = kTickStopped;
    SingleTickState = kTickStopped;
    MarkAcquisitionIdle();
}
