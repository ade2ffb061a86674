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
    GeneratorHardware.Active = 1;
    GeneratorState.OutputOnCode = 2;
    if (generatorWindow) generatorWindow->Disable();
}

}  // namespace

void MainWindow::StopBeforeSwitch() {
    if (runButton->Down()) {
        runButton->SetDown(false);
        OnRunClick(runButton);
        WaitStopHandshake();
    }
    if (singleButton->Down()) {
        singleButton->SetDown(false);
        OnSingleClick(singleButton);
        WaitStopHandshake();
    }
}

void DisplayPanel::OnFunctionGeneratorClick(ui::Object*) {
    os::SetCurrentDirectory(Folders.Program);
    const bool wasActive = GeneratorHardware.Active != 0;
    if (!wasActive) GeneratorHardware.Code = DeviceLink.Demo ? 0 : 10;
    if (!generatorWindow) return;
    generatorWindow->Show();
    if (!wasActive) ActivateGenerator();
    RestoreIfMinimized(generatorWindow);
}

void DisplayPanel::OnCircuitAnalyzerClick(ui::Object*) {
    MainWindow& f = *window_;
    EndDigitalGrabber();
    f.StopBeforeSwitch();
    if (!GeneratorHardware.Active) {
        f.ch2Panel.PressVoltsDiv("1V");
        // The generator window and its state were set up when the program
        // started; its creation is not run again, which would re-read the
        // generator ini over the user's settings.
        const int row = VoltsPerDivRowOf(instrument.settings.Ch1VoltsPerDiv);
        if (row > 0) BodeCheckVoltageButton(row);
        ActivateGenerator();
    }
    if (!bodeWindow) return;
    bodeWindow->Show();
    RestoreIfMinimized(bodeWindow);
    if (noteWindow) noteWindow->Hide();
    if (bodeNoteWindow)
        bodeNoteWindow->SetBounds(bodeWindow->Left() + bodeWindow->Width() - bodeNoteWindow->Width(), bodeWindow->Top(),
                              bodeNoteWindow->Width(), bodeNoteWindow->Height());
    if (ScopeOptions.ShowBodeHelp) BodeShowPlotHelp();
}

void DisplayPanel::OnTransientRecorderClick(ui::Object*) {
    MainWindow& f = *window_;
    // The grabber and Noise Reject end, and acquisition stops.
    EndDigitalGrabber();
    RecordPipeline.NoiseReject.Count = 0;
    f.StopBeforeSwitch();
    if (!recorderWindow) return;
    // Slider positions changed by a calibration reach the recorder.
    if (RecorderSwitch.ResyncNeeded) {
        RecorderCh1PositionChange();
        RecorderCh2PositionChange();
        recorderWindow->ClearRequest = true;
        recorderWindow->ClearScreenIfRequested();
        RecorderSwitch.ResyncNeeded = 0;
    }
    // The recorder puts these back when it returns to the scope.
    RecorderSwitch.SavedTimebaseCode = instrument.settings.TimebaseCode;
    RecorderSwitch.SavedTriggerMode = instrument.settings.TriggerMode;
    // The recorder's input settings go to the device.
    RecorderRunDownVoltsHandler(1);
    RecorderRunDownVoltsHandler(2);
    for (RecorderCoupling c : {RecorderCoupling::AC, RecorderCoupling::DC, RecorderCoupling::GND}) {
        RecorderRunDownCouplingHandler(c, 1);
        RecorderRunDownCouplingHandler(c, 2);
    }
    // The recorder takes the main window's place.
    recorderWindow->SetBounds(f.Left(), f.Top(), f.Width(), f.Height());
    // A running sweep ends.
    BodePressStop();
    if (bodeWindow) bodeWindow->Hide();
    // The recorder's colours and grid follow the scope's.
    RecorderSwitch.Returning = 0;
    RecorderSetChannelLabelColours(UserColors.Recorder.Ch1, UserColors.Recorder.Ch2);
    RecorderSetBrightGridChecked(ScopeOptions.RecorderBrightGrid == 0);
    RecorderBrightGridClick();
    // The recorder takes the main window's place.
    RecorderSetModeButtonDown();
    recorderWindow->Show();
    f.Hide();
    if (noteWindow) noteWindow->Hide();
    // The Waveform Parameters window is shown again on return if it was open.
    const bool parametersShown = measurementsWindow && measurementsWindow->Visible();
    SetWaveformParametersItemChecked(parametersShown);
    if (measurementsWindow) measurementsWindow->Hide();
    // In demo mode the recorder's demo tables are built once and its source started.
    if (DeviceLink.Demo && !RecorderSwitch.DemoTablesBuilt) {
        RecorderBuildDemoTables();
        RecorderStartDemoSource();
        RecorderSwitch.DemoTablesBuilt = 1;
    }
    // The recorder's settings go to the device.
    SendScopeSettings();
}
