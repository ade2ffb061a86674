#include "device/link_main_window.h"

#include "acquisition/calibration_windows.h"
#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "recorder/recorder_windows.h"
#include "scope/windows/scope_windows.h"

void ShowLoadingPanels(bool visible) {
    // The upload blocks the event loop, so the panels are painted at once.
    for (ui::Panel* p : {Form1 ? Form1->Panel4 : nullptr, Form10 ? Form10->Panel4 : nullptr}) {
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
    const bool calibrated = Form8 && Form8->calibrate();
    if (Form1) {
        Form1->TrackBar1Change(Form1->TrackBar1);
        Form1->TrackBar2Change(Form1->TrackBar2);
    }
    RecorderResyncNeeded = 1;
    if (calibrated) CalibrationPending = 0;
}

void PressStartRanges() {
    if (!Form1) return;
    Form1->SpeedButton15v1Click(Form1);
    Form1->SpeedButton15v2Click(Form1);
    Form1->SpeedButton2ms->SetDown(true);
    Form1->SpeedButton2msClick(Form1->SpeedButton2ms);
}

void StopAcquisitionAfterLinkLoss() {
    RunStopRequest = 1;
    SingleStopRequest = 1;
    if (!Form1) return;
    const bool acquiring = AcquisitionIdle == 0;
    if (Form1->SpeedButtonRun->Down()) {
        Form1->SpeedButtonRun->SetDown(false);
        Form1->SpeedButtonRunClick(Form1->SpeedButtonRun);
    }
    if (Form1->SpeedButtonSingle->Down()) {
        Form1->SpeedButtonSingle->SetDown(false);
        Form1->SpeedButtonSingleClick(Form1->SpeedButtonSingle);
    }
    if (acquiring) SetAcquisitionStatus(kTextStopped);
}

bool RecorderWindowShown() { return Form1_rec && Form1_rec->Visible(); }
