// The recorder window's life cycle: its state at creation, the way back to
// the oscilloscope, closing (which ends the program unless the scope takes
// over again) and the File and Options items it shares with the main window.
#include <algorithm>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_settings.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "platform/ui/application.h"
#include "recorder/recorder_form.h"
#include "scope/panel/recorder_links.h"
#include "recorder/recorder_windows.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/front_panel.h"
#include "scope/windows/scope_windows.h"

void RecorderWindow::FormCreate(ui::Object*) {
    Recorder.Screen.TraceShift = {};
    Recorder.Screen.LastSlider = {ch1PositionSlider->Position(), ch2PositionSlider->Position()};
    previousPageButton->SetEnabled(false);
    nextPageButton->SetEnabled(false);
    Recorder.Record.FileRow = 2000;
    Recorder.Run.LoadingPage = Recorder.Run.KeepStep = Recorder.Run.LiveOverlay = Recorder.Run.Single = Recorder.Run.AutoSave = 0;
    Recorder.Screen.MarkersOn = Recorder.Screen.MarkerDrag = Recorder.Screen.SampleRateOn = 0;
    Recorder.Record.WriteIndex = 0;
    Recorder.Screen.View.RecordLength = kRecorderSweep;
    closeTimer->SetEnabled(false);
    overlayRepairTimer->SetEnabled(false);
    statusLabel->SetCaption("      Ready");

    const int w = recordImage->Width(), h = recordImage->Height();
    Recorder.Screen.View.GridLeft = w / 2 - 320;
    Recorder.Screen.View.GridTop = h / 2 - 129;
    Recorder.Screen.View.TextRow = h - 20;
    Recorder.Screen.View.GridBottom = h - Recorder.Screen.View.GridTop - 2;
    Recorder.Screen.View.GridRight = w - Recorder.Screen.View.GridLeft;
    const int L = Recorder.Screen.View.GridLeft, T = Recorder.Screen.View.GridTop;
    Recorder.Screen.Marker = {L + 16, L + 624, T + 16, T + 240};
    Recorder.Screen.Text.VoltReadout = "0.0V";

    Recorder.Run.IntervalCode = Recorder.Record.IntervalCode = 500;
    sampleTimer->SetInterval(10);
    Recorder.Screen.View.BaseStep = Recorder.Screen.View.DisplayStep = 6.25;

    instrument.SetRecorderChannelsOn(1, 1);
    Acquisition().EndRecording();
    SetChannelLabelColours(UserColors.Recorder.Ch1, UserColors.Recorder.Ch2);
    Recorder.Screen.Scroll = 0;

    instrument.SetRecorderStartCodes();

    Recorder.Screen.Text.TimeDiv = "1s";
    Recorder.Screen.Text.Ch1Range = Recorder.Screen.Text.Ch2Range = "5V";
    HideLiveOverlay();
    Recorder.Screen.ZeroBase = {instrument.calibration.Ch1OffsetAt3V + instrument.offsetTerms.Ch1Position,
                        instrument.calibration.Ch2OffsetAt3V + instrument.offsetTerms.Ch2Position};
    Recorder.Record.Samples.fill(kRecorderEmpty);
    DoGrid();
    ShowPicture();
}

void RecorderWindow::SetChannelLabelColours(ui::Color ch1, ui::Color ch2) {
    for (auto [label, colour] : {std::pair{ch1Label, ch1}, std::pair{ch2Label, ch2}}) {
        ui::Font f = label->GetFont();
        f.color = colour;
        label->SetFont(f);
    }
}

void RecorderWindow::RunDownVoltsHandler(int channel) {
    using H = void (RecorderWindow::*)(ui::Object*);
    const std::array<std::pair<ui::SpeedButton*, H>, 6> ch1{{{ch1Volts3VButton, &RecorderWindow::OnCh1Volts3VClick},
                                                             {ch1Volts1VButton, &RecorderWindow::OnCh1Volts1VClick},
                                                             {ch1Volts300mVButton, &RecorderWindow::OnCh1Volts300mVClick},
                                                             {ch1Volts100mVButton, &RecorderWindow::OnCh1Volts100mVClick},
                                                             {ch1Volts30mVButton, &RecorderWindow::OnCh1Volts30mVClick},
                                                             {ch1Volts10mVButton, &RecorderWindow::OnCh1Volts10mVClick}}};
    const std::array<std::pair<ui::SpeedButton*, H>, 6> ch2{{{ch2Volts3VButton, &RecorderWindow::OnCh2Volts3VClick},
                                                             {ch2Volts1VButton, &RecorderWindow::OnCh2Volts1VClick},
                                                             {ch2Volts300mVButton, &RecorderWindow::OnCh2Volts300mVClick},
                                                             {ch2Volts100mVButton, &RecorderWindow::OnCh2Volts100mVClick},
                                                             {ch2Volts30mVButton, &RecorderWindow::OnCh2Volts30mVClick},
                                                             {ch2Volts10mVButton, &RecorderWindow::OnCh2Volts10mVClick}}};
    for (const auto& [button, handler] : channel == 1 ? ch1 : ch2)
        if (button->Down()) (this->*handler)(button);
}

// ---- back to the oscilloscope ----

namespace {

// The handlers of the main window's volts/div, coupling (and, for the scope
// view, time/div) settings in force run again, so the scope's own settings
// reach the device.
void RestoreScopeSettings(MainWindow& f, bool timeDiv) {
    // The owner's values as they are after each handler that ran before.
    const scope_settings::Values& p = scopeSettings.Get();
    for (int ch : {1, 2}) {
        const int r = p.Ch(ch).voltsRow;
        if (r < 0) continue;
        f.ChannelPanel(ch).PressVoltsRow(r);
    }
    // AC on both channels first, then DC, then GND; the button in force is
    // down already.
    using scope_settings::Coupling;
    for (Coupling coupling : {Coupling::Ac, Coupling::Dc, Coupling::Gnd})
        for (int ch : {1, 2})
            if (p.Ch(ch).coupling == coupling) f.ChannelPanel(ch).PressCoupling(coupling);
    if (!timeDiv) return;
    const int row = p.timeDivRow;
    if (row < 0) return;
    f.horizontalPanel.SelectTimebase(row);
}

// Leaves for the main window's scope view or, with `spectrum`, its
// spectrum view.
void LeaveForScope(RecorderWindow& r, bool spectrum) {
    if (!mainWindow) return;
    MainWindow& f = *mainWindow;
    if (WaveformParametersItemChecked() && measurementsWindow) measurementsWindow->Show();
    RestoreScopeSettings(f, !spectrum);
    instrument.SetTimebaseCode(RecorderSwitch.SavedTimebaseCode);
    instrument.SetTriggerMode(RecorderSwitch.SavedTriggerMode);
    if (!(spectrum ? scopeSettings.Get().spectrumView : scopeSettings.Get().oscilloscopeView)) {
        if (spectrum)
            f.displayPanel.ShowSpectrum();
        else
            f.displayPanel.ShowOscilloscope();
    }
    RecorderSwitch.Returning = 1;
    if (recorderNoteWindow) recorderNoteWindow->Hide();
    r.Close();
    if (ScopeOptions.BigScreenShown) ReshowBigScreen();
    SendScopeSettings();
}

}  // namespace

void RecorderWindow::OnOscilloscopeClick(ui::Object*) { LeaveForScope(*this, false); }

void RecorderWindow::OnSpectrumAnalyzerClick(ui::Object*) { LeaveForScope(*this, true); }

void RecorderWindow::OnCircuitAnalyzerClick(ui::Object*) {
    transientRecorderButton->SetDown(true);
    PressCircuitAnalyzer();
}

void RecorderWindow::OnTransientRecorderClick(ui::Object*) { transientRecorderButton->SetDown(true); }

// ---- closing ----

void RecorderWindow::FormCloseQuery(ui::Object*, bool& CanClose) {
    // StopRecording turns the sample timer off before anything else, so no
    // tick is left to wait for.
    if (Acquisition().RecorderHoldsInstrument()) StopRecording();
    CanClose = !Acquisition().RecorderHoldsInstrument();
}

void RecorderWindow::FormClose(ui::Object*, ui::CloseAction& Action) {
    // The window is only hidden: it lives until the program ends, so a
    // close of the main window that is refused or cancelled leaves a
    // working program behind.
    Action = ui::CloseAction::Hide;
    if (!mainWindow) return;
    mainWindow->Show();
    mainWindow->SetBounds(Left(), Top(), mainWindow->Width(), Height());
    if (RecorderSwitch.Returning != 1) mainWindow->Close();
}

void RecorderWindow::OnCloseTimer(ui::Object*) {
    closeTimer->SetEnabled(false);
    Close();
}

void RecorderWindow::FormPaint(ui::Object*) { overlayRepairTimer->SetEnabled(true); }

void RecorderWindow::OnExitClick(ui::Object*) { Close(); }

void RecorderWindow::OnExitToLauncherClick(ui::Object*) {
    // Whether the launcher started is not reported; the window closes anyway.
    StartFamilyLauncher();
    Close();
}

void RecorderWindow::OnFileMenuClick(ui::Object*) { saveDataMenuItem->SetEnabled(Recorder.Record.WriteIndex > 1); }

void RecorderWindow::OnSaveSettingsClick(ui::Object*) { SaveSettingsFileDialog(); }

void RecorderWindow::OnRecallSettingsClick(ui::Object*) { RecallSettingsFileDialog(); }

void RecorderWindow::OnColorsClick(ui::Object*) { ScopeColorsDialog(); }
