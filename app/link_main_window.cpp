/*
 * Helpers for the device link: loading panels on the main and big-screen windows, an information
 * box placed relative to the main window, calibration after a link is made, start ranges pressed
 * on the front panel, and the stop after the link is lost, which releases Run and Single through
 * their own click handlers.
 */
#include "acquisition/acquisition_controller.h"
#include "device/link_main_window.h"

#include "acquisition/calibration_windows.h"
#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/scope_windows.h"

void ShowLoadingPanels(bool visible) {
    // The upload blocks the event loop, so the panels are painted at once.
    for (ui::Panel* p : {mainWindow ? mainWindow->loadingPanel : nullptr, bigScreenWindow ? bigScreenWindow->loadingPanel : nullptr}) {
        if (!p) continue;
        p->SetVisible(visible);
        p->Repaint();
    }
}

void ShowLinkMessage(const std::string& text, int dx) {
    MainWindowMessage(text, ui::MsgDlgType::Information, ui::mbOK, dx);
}

void CalibrateAfterLink() {
    ShowLinkMessage(
        "The oscilloscope will now be calibrated.\rPlease make sure that the oscilloscope inputs CH1 "
        "and CH2\rare disconnected from external circuits.",
        155);
    // A calibration that could not finish stays due.
    const bool calibrated = calibrationDialog && calibrationDialog->calibrate();
    if (mainWindow) {
        mainWindow->ch1Panel.ApplyPosition();
        mainWindow->ch2Panel.ApplyPosition();
    }
    RecorderSwitch.ResyncNeeded = 1;
    // With no calibration dialog the result is false; the positions are reapplied and the recorder
    // resync is requested in every case.
    if (calibrated) SelfCalibration.Pending = 0;
}

void PressStartRanges() {
    if (!mainWindow) return;
    mainWindow->ch1Panel.PressVoltsDiv("1V");
    mainWindow->ch2Panel.PressVoltsDiv("1V");
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
}

void StopAcquisitionAfterLinkLoss() {
    Acquisition().RequestStop(StopReason::DeviceLost);
    if (!mainWindow) return;
    // Taken before Run and Single are released, so the stopped status is shown only when
    // acquisition was not idle at that point.
    const bool acquiring = !Acquisition().Idle();
    if (mainWindow->runButton->Down()) {
        mainWindow->runButton->SetDown(false);
        mainWindow->OnRunClick(mainWindow->runButton);
    }
    if (mainWindow->singleButton->Down()) {
        mainWindow->singleButton->SetDown(false);
        mainWindow->OnSingleClick(mainWindow->singleButton);
    }
    if (acquiring) SetAcquisitionStatus(kTextStopped);
}

