// The extended calibration wait: with SelfCalibration.ExtendTime set, the first
// calibration waits for 150 Run records (the instrument's inputs settle
// meanwhile), showing the count in its window, then calibrates.
#include "acquisition/acquisition_controller.h"
#include "acquisition/calibration.h"
#include "acquisition/calibration_windows.h"
#include "acquisition/engine_calls.h"
#include "acquisition/record_sequence.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"

void AdvanceExtendedCalibrationWait() {
    if (!extendedCalibrationWaitDialog || !mainWindow) return;
    ++SelfCalibration.ExtendedWaitRecords;
    if (!extendedCalibrationWaitDialog->Visible()) extendedCalibrationWaitDialog->Show();
    extendedCalibrationWaitDialog->waitProgressBar->SetPosition(SelfCalibration.ExtendedWaitRecords);
    if (SelfCalibration.ExtendedWaitRecords % 5 == 0) mainWindow->SendChannelSettings("", 0);
    if (SelfCalibration.ExtendedWaitRecords == kExtendedWaitRecords) {
        extendedCalibrationWaitDialog->Hide();
        extendedCalibrationWaitDialog->Close();
    }
}

void ExtendedCalibrationWaitDialog::FormClose(ui::Object*, ui::CloseAction&) {
    SelfCalibration.ExtendTime = 0;
    // Run is released through its handler, which stops the Run engine and
    // gives Single back; releasing the button alone would leave Single
    // greyed until Run was pressed again.
    if (mainWindow->runButton->Down()) {
        mainWindow->runButton->SetDown(false);
        mainWindow->OnRunClick(mainWindow->runButton);
    }
    ReleaseRunButtons(*mainWindow);
    Acquisition().RequestStop(StopReason::Calibration);
    Hide();
    // In demo mode there is no instrument to calibrate (as for the Calibrate
    // item): the calibration stays due.
    const bool calibrated = !DeviceLink.Demo && calibrationDialog && calibrationDialog->calibrate();
    mainWindow->ch1Panel.ApplyPosition();
    mainWindow->ch2Panel.ApplyPosition();
    RecorderSwitch.ResyncNeeded = 1;
    // A calibration that could not finish stays due.
    if (calibrated) SelfCalibration.Pending = 0;
    mainWindow->ch1Panel.PressVoltsDiv("0.3V");
    mainWindow->ch2Panel.PressVoltsDiv("0.3V");
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
}
