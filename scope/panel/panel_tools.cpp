// The instrument buttons' places on the main window, "Probe Test", the
// digital level grabber "10110010" and "Clear Display on Run/Single Click".
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "generator/generator_panel.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/level_grabber.h"
#include "scope/panel/shortcut_targets.h"
#include "scope/panel/spectrum_view.h"
#include "scope/display/trace_render.h"

namespace {

constexpr int kGroupBigScreen = 30;
constexpr int kGroupGrabber = 31;
constexpr ui::Color kGrabberTextColour = 0x0000FF;

}  // namespace

void MainWindow::BuildSwitchControls() {
    using panel::PlaceButton;
    // The other instruments, in the display box beside the view buttons.
    displayPanel.BuildInstrumentButtons();
    // "Big Screen" and "Probe Test" on the status line, left of Run.
    bigScreenButton = PlaceButton(*this, "bigScreenButton", statusPanel, 296, 2, 96, 26, "Big Screen", kGroupBigScreen);
    bigScreenButton->SetAllowAllUp(true);
    bigScreenButton->OnClick = ui::Bind(this, &MainWindow::OnBigScreenClick);
    probeTestButton = PlaceButton(*this, "probeTestButton", statusPanel, 398, 2, 96, 26, "Probe Test", 0);
    probeTestButton->OnClick = ui::Bind(this, &MainWindow::OnProbeTestClick);
    // The grabber beside S/L in the time/div box.
    levelGrabberButton = PlaceButton(*this, "levelGrabberButton", horizontalPanel.groupBox, 208, 90, 96, 22, "10110010", kGroupGrabber);
    levelGrabberButton->SetAllowAllUp(true);
    levelGrabberButton->SetHint("Digital level grabber for code import");
    levelGrabberButton->SetShowHint(true);
    levelGrabberButton->OnClick = ui::Bind(this, &MainWindow::OnLevelGrabberClick);

    bigScreenReshowTimer = Make<ui::Timer>("bigScreenReshowTimer");
    bigScreenReshowTimer->SetEnabled(false);
    bigScreenReshowTimer->SetInterval(100);
    bigScreenReshowTimer->OnTimer = ui::Bind(this, &MainWindow::OnBigScreenReshowTimer);
}

void MainWindow::OnProbeTestClick(ui::Object*) {
    // 1..3. A 1 kHz square of 8 Vpp from the generator.
    generatorPanel->PressRange("5k");
    if (generatorWindow) generatorWindow->SetOutputValues(1000, 0, 8);
    generatorPanel->PressWave(GenWave::Square);
    GeneratorState.SweepPhase = 1;
    generatorPanel->PressRange("5k");
    // 0.1 ms/div, 0.3 V/div on both channels, trigger off.
    horizontalPanel.OnTimeDiv100usClick(horizontalPanel.timeDiv100usButton);
    ch1Panel.PressVoltsDiv("0.3V");
    ch2Panel.PressVoltsDiv("0.3V");
    triggerPanel.OnOffClick(triggerPanel.offButton);
    // Run starts.
    runButton->SetDown(true);
    OnRunClick(runButton);
    // The user is told where to connect the probe.
    MainWindowMessage("Connect your X10 probe to the generator output for calibration.",
                      ui::MsgDlgType::Information, ui::mbOK, 163);
}

void MainWindow::OnLevelGrabberClick(ui::Object*) {
    if (levelGrabberButton->Down()) {
        EraseTraces(MainPicture);
        RecordPipeline.DigitalGrabberOn = 1;
        TraceBuilder.Linear = 1;
        // The timebase goes to the device again, now with the grabber bit.
        horizontalPanel.ReapplyTimeDiv();
        DrawTracesAndNotes(MainPicture);
        horizontalPanel.interpolationButton->SetDown(true);
        DrawScreenText(MainPicture, DeviceLink.Demo ? "Not supported in Demo Mode" : "Digital function is active",
                      MainPicture.Origin.X + 265, kTopTextRow, kGrabberTextColour);
        if (RecordPipeline.Averaging.On) {
            RecordPipeline.Averaging.On = 0;
            RecordPipeline.Averaging.Primed = 0;
            RecordPipeline.Averaging.Column = 0;
            RecordPipeline.Averaging.Depth = 4;
            CheckAverageMenuOff();
        }
        return;
    }
    RecordPipeline.DigitalGrabberOn = 0;
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    // The timebase goes again without the grabber bit. In the spectrum view
    // (which ends the grabber on every press of its button) that is the
    // frequency range on show, not the scope's hidden time/div choice.
    if (RecordPipeline.FftMode)
        RunDownFreqRangeHandler();
    else
        horizontalPanel.ReapplyTimeDiv();
    DrawTracesAndNotes(MainPicture);
}

void MainWindow::OnClearOnRunSingleClick(ui::Object*) {
    clearOnRunSingleMenuItem->SetChecked(!clearOnRunSingleMenuItem->Checked());
    ScopeOptions.ClearOnRunSingle = clearOnRunSingleMenuItem->Checked() ? 1 : 0;
}

// Every time/div handler enables the grabber outside the spectrum view;
// entering the view disables it.
void SetLevelGrabberButtonsEnabled(bool enabled) {
    if (mainWindow) mainWindow->levelGrabberButton->SetEnabled(enabled);
    if (bigScreenPanel) bigScreenPanel->Digi->SetEnabled(enabled);
}

// Spectrum entry and the data-file reader end the grabber as a click would.
void EndDigitalGrabber() {
    if (!mainWindow) return;
    mainWindow->levelGrabberButton->SetDown(false);
    mainWindow->OnLevelGrabberClick(mainWindow->levelGrabberButton);
}
