// The buttons that bring up the other instruments: "Function Generator",
// "Circuit Analyzer" (the Bode plotter) and "Transient Recorder".
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_entry.h"
#include "bode/bode_windows.h"
#include "device/scope_commands.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "platform/os/folders.h"
#include "recorder/recorder_entry.h"
#include "recorder/recorder_windows.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/level_grabber.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/shortcut_targets.h"

namespace {

void RestoreIfMinimized(ui::Form* f) {
    if (f->GetWindowState() == ui::WindowState::Minimized) f->SetWindowState(ui::WindowState::Normal);
}

// The generator is made active the first time another instrument needs it:
// its output starts switched off.
void ActivateGenerator() {
    GeneratorActive = 1;
    GenOutputOnCode = 2;
    if (Form1_fgen) Form1_fgen->Disable();
}

}  // namespace

void TForm1::StopBeforeSwitch() {
    if (SpeedButtonRun->Down()) {
        SpeedButtonRun->SetDown(false);
        SpeedButtonRunClick(SpeedButtonRun);
        WaitStopHandshake();
    }
    if (SpeedButtonSingle->Down()) {
        SpeedButtonSingle->SetDown(false);
        SpeedButtonSingleClick(SpeedButtonSingle);
        WaitStopHandshake();
    }
}

void TForm1::SpeedButton25Click(ui::Object*) {
    os::SetCurrentDirectory(ProgramFolder);
    const bool wasActive = GeneratorActive != 0;
    if (!wasActive) GenHardwareCode = DemoMode ? 0 : 10;
    if (!Form1_fgen) return;
    Form1_fgen->Show();
    if (!wasActive) ActivateGenerator();
    RestoreIfMinimized(Form1_fgen);
}

void TForm1::SpeedButton26Click(ui::Object*) {
    EndDigitalGrabber();
    StopBeforeSwitch();
    if (!GeneratorActive) {
        SpeedButton15v2Click(SpeedButton15v2);
        // The generator window and its state were set up when the program
        // started; its creation is not run again, which would re-read the
        // generator ini over the user's settings.
        const int row = VoltsPerDivRowOf(ScopeState.Ch1VoltsPerDiv);
        if (row > 0) BodeCheckVoltageButton(row);
        ActivateGenerator();
    }
    if (!Bode_plot) return;
    Bode_plot->Show();
    RestoreIfMinimized(Bode_plot);
    if (Form_9) Form_9->Hide();
    if (form_9bode)
        form_9bode->SetBounds(Bode_plot->Left() + Bode_plot->Width() - form_9bode->Width(), Bode_plot->Top(),
                              form_9bode->Width(), form_9bode->Height());
    if (ShowBodeHelp) BodeShowPlotHelp();
}

void TForm1::SpeedButton27Click(ui::Object*) {
    // The grabber and Noise Reject end, and acquisition stops.
    EndDigitalGrabber();
    NoiseRejectCount = 0;
    StopBeforeSwitch();
    if (!Form1_rec) return;
    // Slider positions changed by a calibration reach the recorder.
    if (RecorderResyncNeeded) {
        RecorderTrackBar1Change();
        RecorderTrackBar2Change();
        Form1_rec->ClearRequest = true;
        Form1_rec->putsataanko();
        RecorderResyncNeeded = 0;
    }
    // The recorder puts these back when it returns to the scope.
    SavedTimebaseCode = ScopeState.TimebaseCode;
    SavedTriggerMode = ScopeState.TriggerMode;
    // The recorder's input settings go to the device.
    RecorderRunDownVoltsHandler(1);
    RecorderRunDownVoltsHandler(2);
    for (RecorderCoupling c : {RecorderCoupling::AC, RecorderCoupling::DC, RecorderCoupling::GND}) {
        RecorderRunDownCouplingHandler(c, 1);
        RecorderRunDownCouplingHandler(c, 2);
    }
    // The recorder takes the main window's place.
    Form1_rec->SetBounds(Left(), Top(), Width(), Height());
    // A running sweep ends.
    BodePressStop();
    if (Bode_plot) Bode_plot->Hide();
    // The recorder's colours and grid follow the scope's.
    ReturningFromRecorder = 0;
    RecorderSetChannelLabelColours(RecorderColors.Ch1, RecorderColors.Ch2);
    RecorderSetBrightGridChecked(RecorderBrightGrid == 0);
    RecorderBrightGrid1Click();
    // The recorder takes the main window's place.
    RecorderSetModeButtonDown();
    Form1_rec->Show();
    Hide();
    if (Form_9) Form_9->Hide();
    // The Waveform Parameters window is shown again on return if it was open.
    const bool parametersShown = Form_99 && Form_99->Visible();
    SetWaveformParametersItemChecked(parametersShown);
    if (Form_99) Form_99->Hide();
    // In demo mode the recorder's demo tables are built once and its source started.
    if (DemoMode && !RecorderDemoTablesBuilt) {
        RecorderBuildDemoTables();
        RecorderStartDemoSource();
        RecorderDemoTablesBuilt = 1;
    }
    // The recorder's settings go to the device.
    SetKora();
}
