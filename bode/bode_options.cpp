// The Bode plotter's Options and View menu handlers that open dialogs or
// reach the main window, the "V Range" radios that follow the main
// window's CH1 range, and the wiring helps.
#include <algorithm>
#include <string>

#include "acquisition/acquisition_controller.h"
#include "common/scope_settings.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_entry.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "platform/ui/dialogs.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/help_links.h"

namespace {

// Ticks or unticks a menu item as a click toggles it; the new state.
bool Toggle(ui::MenuItem* item) {
    // Returns the new state, so callers store it straight into a setting.
    item->SetChecked(!item->Checked());
    return item->Checked();
}

constexpr const char* kAverageInfo =
    "You may now use the averaging option of the oscilloscope.\r"
    "Averaging reduces noise and increases the dynamic range of the Bode Plotter.\r"
    "Please do following:\r"
    "1. Connect CH2 of the oscilloscope to the input of the device under test.\r"
    "2. Select the Volt/div setting of CH2 to get maximum swing of the trace on the screen.\r"
    "Avoid clipping if you are using the options \"Phase Plot\" or \"Normalize Output by Input\".\r"
    "3. Put triggering on.\r"
    "4. Select trigger source CH2.\r"
    "5. Select proper number of averages using the Options/Average menu option of the oscilloscope.\r"
    "6. Select proper wait time using Options/Wait Time menu option of the Bode Plotter.\r"
    "The wait time must be long enough to allow the waveform stabilize on the oscilloscope screen after "
    "every frequency step.";

// Shows a wiring help modally; its "Do not show this again" clears `show`.
void ShowWiringHelp(BodeWiringHelpDialog* help, byte& show) {
    if (!help) return;
    // The box starts unticked each time. Ticking it sets `show` to 0.
    help->dontShowAgainCheckBox->SetChecked(false);
    help->ShowModal();
    show = !help->dontShowAgainCheckBox->Checked();
}

}  // namespace

// ---- Options menu ----

// Shows one of the plotter's dialogs at its own place, kept above the
// plotter: both stay on top, and a click on the plotter must not hide it.
void BodeWindow::ShowAbove(ui::Form& dialog) {
    // Non-modal: the caller continues at once.
    dialog.SetCentredOn(this);
    dialog.Show();
}

void BodeWindow::OnAutomaticVoltageScaleClick(ui::Object*) {
    Bode.Settings.AutoScale = Toggle(automaticVoltageScaleMenuItem);
    // Turning the option off changes nothing else.
    if (!Bode.Settings.AutoScale || !mainWindow) return;
    // The scale is set from the scope's CH1 trace: oscilloscope view, free
    // running, CH1 on.
    if (!scopeSettings.Get().oscilloscopeView) {
        // Auto scale reads the scope's CH1 trace. The main window is switched to the oscilloscope
        // view if needed, its trigger is turned off (free running) and CH1 is turned on.
        mainWindow->displayPanel.ShowOscilloscope();
    }
    mainWindow->triggerPanel.SetOn(false);
    mainWindow->ch1Panel.SetOff(false);
    mainWindow->Show();
    autoScaleNoticeTimer->SetEnabled(true);
    if (bodeAutoScaleNoticeDialog) ShowAbove(*bodeAutoScaleNoticeDialog);
}

void BodeWindow::OnNormalizeOutputByInputClick(ui::Object*) { Bode.Settings.Normalize = Toggle(normalizeOutputByInputMenuItem); }

void BodeWindow::OnMultipleTracesClick(ui::Object*) {
    Bode.Settings.MultiTrace = Toggle(multipleTracesMenuItem);
    // The clear buttons are visible only in multi-trace mode.
    clearAllButton->SetVisible(Bode.Settings.MultiTrace);
    clearLastButton->SetVisible(Bode.Settings.MultiTrace);
    draw();
}

void BodeWindow::OnAllowAveragingClick(ui::Object*) {
    Bode.Settings.AllowAveraging = Toggle(allowAveragingMenuItem);
    if (Bode.Settings.AllowAveraging)
        ui::MessageBox(kAverageInfo, "Average Info:", ui::MsgDlgType::Information, ui::MsgDlgButtons{ui::mbOK});
}

void BodeWindow::OnFrequencyStepClick(ui::Object*) {
    if (!bodeFrequencyStepDialog) return;
    // The list is filled before showing, so it reflects the current settings. The dialog is
    // non-modal, so draw() runs right away, not after a choice.
    FillFrequencyStepList();
    ShowAbove(*bodeFrequencyStepDialog);
    draw();
}

void BodeWindow::OnWaitTimeClick(ui::Object*) {
    if (!bodeWaitTimeDialog) return;
    // A wait time with no matching item (-1) leaves the combo box's selection as it was.
    if (const int item = BodeWaitItemOf(Bode.Settings.WaitSeconds); item >= 0) bodeWaitTimeDialog->itemComboBox->SetItemIndex(item);
    ShowAbove(*bodeWaitTimeDialog);
    draw();
}

void BodeWindow::OnColorsClick(ui::Object*) {
    // Colours cannot change while a sweep runs.
    if (Acquisition().SweepRunning() || !bodeColorsDialog) return;
    bodeColorsDialog->SetCentredOn(this);
    bodeColorsDialog->ShowModal();
    if (bodeColorsDialog->Accepted) {
        // The xor pens are recomputed from the new marker and background colours, because
        // MarkerLine draws with them in NotXor mode.
        UserColors.Bode.VMarkerXor = BodeXorPen(UserColors.Bode.VMarker, UserColors.Bode.Background);
        UserColors.Bode.FMarkerXor = BodeXorPen(UserColors.Bode.FMarker, UserColors.Bode.Background);
    }
    // A defaults request replaces all of the Bode colours, including the xor pens just computed.
    if (bodeColorsDialog->DefaultsRequested) UserColors.Bode = BodeColorsT{};
    // TraceIndex is 1-based here: trace 1 takes slot 0. Index 0, or one past kBodeTraceColorCount,
    // leaves the trace colours alone.
    if (Bode.Settings.MultiTrace && Bode.Plot.TraceIndex > 0 && Bode.Plot.TraceIndex <= kBodeTraceColorCount)
        UserColors.BodeTraces[size_t(Bode.Plot.TraceIndex - 1)] = UserColors.Bode.Trace;
    draw();
}

void BodeWindow::OnTraceColorsClick(ui::Object*) {
    if (Acquisition().SweepRunning() || !bodeTraceColorsDialog) return;
    auto& working = bodeTraceColorsDialog->Working;
    // The dialog edits a copy; the trace colours change only when it is accepted.
    std::copy_n(UserColors.BodeTraces.begin(), working.size(), working.begin());
    bodeTraceColorsDialog->SetCentredOn(this);
    bodeTraceColorsDialog->ShowModal();
    if (!bodeTraceColorsDialog->Accepted) return;
    std::copy(working.begin(), working.end(), UserColors.BodeTraces.begin());
    draw();
}

void BodeWindow::OnHelpClick(ui::Object*) { OpenHelpFile("Fenrix.chm", 109); }

// ---- View menu ----

void BodeWindow::OnAudioRange30kHzClick(ui::Object*) {
    Bode.Settings.AudioRange = Toggle(audioRange30kHzMenuItem);
    frequencyRange100kHzRadio->SetCaption(Bode.Settings.AudioRange ? "30kHz" : "100kHz");
    // Selecting the button runs its handler; an already selected one is run
    // here, so the span is rescaled exactly once.
    if (frequencyRange100kHzRadio->Checked())
        OnFrequencyRange100kHzClick(frequencyRange100kHzRadio);
    else
        frequencyRange100kHzRadio->SetChecked(true);
    // Clicking the checked start radio reruns its handler, so the span follows the new range.
    for (ui::RadioButton* start : {start4DecadesRadio, start3DecadesRadio, start2DecadesRadio, start1DecadeRadio})
        if (start->Checked()) start->Click();
}

// ---- "V Range" ----

void BodeWindow::FormPaint(ui::Object*) {
    // On each paint the radios follow the main window's CH1 volts/div. A row of -1 leaves none
    // checked.
    for (ui::RadioButton* r : VoltageRadios()) r->SetChecked(false);
    const int row = VoltsPerDivRowOf(instrument.settings.Ch1VoltsPerDiv);
    if (row >= 0) VoltageRadios()[size_t(row)]->SetChecked(true);
}

void BodeWindow::VoltageRadioPressed(int row) {
    // Only the main window's CH1 panel is pressed; the radio's check follows at the next paint.
    if (mainWindow) mainWindow->ch1Panel.PressVoltsRow(row);
}

void BodeWindow::OnVoltRange3VMouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    // Row numbers follow the handler names, from 3 V at 0 down to 10 mV at 5.
    VoltageRadioPressed(0);
}
void BodeWindow::OnVoltRange1VMouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(1);
}
void BodeWindow::OnVoltRange300mVMouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(2);
}
void BodeWindow::OnVoltRange100mVMouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(3);
}
void BodeWindow::OnVoltRange30mVMouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(4);
}
void BodeWindow::OnVoltRange10mVMouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(5);
}

void BodeRelabelVoltageButtons(bool x10) {
    if (!bodeWindow) return;
    const auto radios = bodeWindow->VoltageRadios();
    for (size_t r = 0; r < radios.size(); ++r)
        radios[r]->SetCaption(x10 ? kVoltsPerDiv[r].captionX10 : kVoltsPerDiv[r].captionX1);
}

void BodeCheckVoltageButton(int row) {
    // Out-of-range rows and a missing plotter window are ignored.
    if (!bodeWindow || row < 0 || row >= kVoltsPerDivRows) return;
    bodeWindow->VoltageRadios()[size_t(row)]->SetChecked(true);
}

// ---- wiring helps ----

void ShowPhasePlotHelp() { ShowWiringHelp(bodePhasePlotHelpDialog, ScopeOptions.ShowPhaseHelp); }
void BodeShowPlotHelp() { ShowWiringHelp(bodePlotHelpDialog, ScopeOptions.ShowBodeHelp); }
