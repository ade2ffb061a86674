// The extended calibration wait: with ExtendCalTimeOn set, the first
// calibration waits for 150 Run records (the instrument's inputs settle
// meanwhile), showing the count in its window, then calibrates.
#include "acquisition/calibration.h"
#include "acquisition/calibration_windows.h"
#include "acquisition/engine_calls.h"
#include "acquisition/record_sequence.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"

void AdvanceExtendedCalibrationWait() {
    if (!Form9 || !Form1) return;
    ++ExtendedWaitRecords;
    if (!Form9->Visible()) Form9->Show();
    Form9->ProgressBar1->SetPosition(ExtendedWaitRecords);
    if (ExtendedWaitRecords % 5 == 0) Form1->asetus("", 0);
    if (ExtendedWaitRecords == kExtendedWaitRecords) {
        Form9->Hide();
        Form9->Close();
    }
}

void TForm9::FormClose(ui::Object*, ui::CloseAction&) {
    ExtendCalTimeOn = 0;
    // Run is released through its handler, which stops the Run engine and
    // gives Single back; releasing the button alone would leave Single
    // greyed until Run was pressed again.
    if (Form1->SpeedButtonRun->Down()) {
        Form1->SpeedButtonRun->SetDown(false);
        Form1->SpeedButtonRunClick(Form1->SpeedButtonRun);
    }
    ReleaseRunButtons(*Form1);
    RunStopRequest = 1;
    SingleStopRequest = 1;
    Hide();
    const bool calibrated = Form8 && Form8->calibrate();
    Form1->TrackBar1Change(Form1->TrackBar1);
    Form1->TrackBar2Change(Form1->TrackBar2);
    RecorderResyncNeeded = 1;
    // A calibration that could not finish stays due.
    if (calibrated) CalibrationPending = 0;
    Form1->SpeedButton5v1Click(Form1->SpeedButton5v1);
    Form1->SpeedButton5v2Click(Form1->SpeedButton5v2);
    Form1->SpeedButton2ms->SetDown(true);
    Form1->SpeedButton2msClick(Form1->SpeedButton2ms);
}
