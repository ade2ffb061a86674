// The vertical controls of both channels: volts/div, coupling, probe and
// position, and SendChannelSettings, the common tail of every front-panel handler that
// changes a hardware setting. Each handler mirrors its state into its twin
// on the Big Screen control panel.
#include <string>

#include "acquisition/acquisition_controller.h"
#include "acquisition/demo.h"
#include "acquisition/engines.h"
#include "common/scope_settings.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_entry.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "device/scope_commands.h"
#include "recorder/recorder_form.h"
#include "scope/windows/control_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/math_menu.h"
#include "recorder/recorder_controls.h"
#include "scope/display/ground_markers.h"
#include "scope/panel/panel_handler_tables.h"
#include "scope/panel/panel_startup.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"

namespace {

using panel::ChannelOf;

enum class Coupling { Ac, Dc, Gnd };

// Channel 1 maps to the CH1 trigger source and every other number to CH2; PositionChanged compares
// the result with the current source to decide whether the noise-reject count restarts.
byte TriggerSourceOf(int ch) { return ch == 1 ? kTriggerSourceCh1 : kTriggerSourceCh2; }

// Returns a reference, so ProbePressed can write the channel's x10 flag in place and
// VoltsPerDivPressed can read it to pick the label; any channel other than 1 resolves to CH2's
// flag.
byte& ProbeX10Of(int ch) { return ch == 1 ? Ch1ProbeX10 : Ch2ProbeX10; }

// Handles one volts/div row for one channel: sets its button (and the twin, when the Big Screen
// panel exists) down, stores the row's code and offset term, sends the label, then refreshes the
// cursor readout and, for CH1 only, the Bode plot.
void VoltsPerDivPressed(MainWindow& f, int ch, int row) {
    // Member pointers to the channel's controls, applied to `f` with `.*`, so one body serves both
    // channels.
    const auto m = ChannelOf<MainWindow>(ch);
    const auto r = std::size_t(row);
    (f.*m.volts[r])->SetDown(true);
    if (bigScreenPanel) (bigScreenPanel->*ChannelOf<BigScreenPanel>(ch).volts[r])->SetDown(true);
    const VoltsPerDivRow& v = kVoltsPerDiv[r];
    if (ch == 1) {
        ScopeState.Ch1VoltsPerDiv = v.code;
        // Only rows flagged calibratedRangeTerm take the calibration's 1 V offset; every other row
        // writes 0, which also clears a term left by the previous range.
        OffsetDacTerms.Ch1Range = v.calibratedRangeTerm ? CalibrationTable.Ch1OffsetAt1V : 0;
    } else {
        ScopeState.Ch2VoltsPerDiv = v.code;
        OffsetDacTerms.Ch2Range = v.calibratedRangeTerm ? CalibrationTable.Ch2OffsetAt1V : 0;
    }
    // The label follows the stored probe flag: with x10 set the row's labelX10 is sent, otherwise
    // labelX1, so this must run after ProbePressed has updated the flag.
    f.SendChannelSettings(ProbeX10Of(ch) ? v.labelX10 : v.labelX1, ch);
    // Both channels refresh the voltage-cursor readout: a CH2 range change
    // alters its "dV:" value as much as a CH1 one does.
    DrawVoltCursorReadout(MainPicture);
    if (ch == 1) {
        BodeCheckVoltageButton(row);
        if (!BodeAutoScaleActive) BodePlotDraw();
    }
}

// Handles AC, DC or GND for one channel: mirrors the pressed state to the twin, may switch the
// trigger on or off, writes the coupling and connection flags, sends the scope settings and
// redraws the range label.
void CouplingPressed(MainWindow& f, int ch, Coupling kind) {
    const auto m = ChannelOf<MainWindow>(ch);
    const auto t = ChannelOf<BigScreenPanel>(ch);
    // The nested conditional falls through to GND for any kind that is neither AC nor DC; the twin
    // pointer below is chosen the same way.
    ui::SpeedButton* MainWindow::*own = kind == Coupling::Ac ? m.ac : kind == Coupling::Dc ? m.dc : m.gnd;
    ui::SpeedButton* BigScreenPanel::*twin = kind == Coupling::Ac ? t.ac : kind == Coupling::Dc ? t.dc : t.gnd;
    ui::SpeedButton* pressed = f.*own;
    // The twin copies Down() instead of being forced down, so an up state is mirrored as well.
    if (bigScreenPanel) (bigScreenPanel->*twin)->SetDown(pressed->Down());

    const byte source = ScopeState.TriggerSource;
    // The trigger is touched only when it had been on, the pressed button is down and the source
    // is a channel input rather than Ext; whether that source is this channel is not checked.
    if (TriggerWasOn && pressed->Down() && (source == kTriggerSourceCh1 || source == kTriggerSourceCh2)) {
        if (kind == Coupling::Gnd) {
            // A grounded input switches the trigger off but remembers it was
            // on, so that AC or DC switches it on again.
            const byte wasOn = TriggerWasOn;
            f.triggerPanel.SetOn(false);
            TriggerWasOn = wasOn;
        } else {
            // AC or DC on a channel trigger source switches the trigger on whenever TriggerWasOn
            // is still set, including after a GND press kept it.
            f.triggerPanel.SetOn(true);
        }
    }

    byte& ac = ch == 1 ? ScopeState.Ch1AcCoupled : ScopeState.Ch2AcCoupled;
    byte& connected = ch == 1 ? ScopeState.Ch1Connected : ScopeState.Ch2Connected;
    switch (kind) {
        case Coupling::Ac: ac = 1; connected = 1; break;
        case Coupling::Dc: ac = 0; connected = 1; break;
        // GND clears only the connection flag and leaves the AC flag as it was, so the range label
        // keeps its "~" while grounded if AC was chosen before.
        case Coupling::Gnd: connected = 0; break;
    }
    // The settings go out after the flags change, and SendChannelSettings then rebuilds the label
    // from the plain text so the "~" suffix follows the new AC flag.
    SendScopeSettings();
    const std::string plain = ch == 1 ? ScreenText.Ch1RangePlain : ScreenText.Ch2RangePlain;
    f.SendChannelSettings(plain, ch);
}

// Recaptions every row for x1 or x10 on the main window, the twin panel (when it exists) and the
// recorder; only CH1 also relabels the Bode voltage buttons.
void RelabelVoltsButtons(MainWindow& f, int ch, bool x10) {
    const auto m = ChannelOf<MainWindow>(ch);
    const auto t = ChannelOf<BigScreenPanel>(ch);
    for (std::size_t r = 0; r < kVoltsPerDivRows; ++r) {
        const char* caption = x10 ? kVoltsPerDiv[r].captionX10 : kVoltsPerDiv[r].captionX1;
        (f.*m.volts[r])->SetCaption(caption);
        if (bigScreenPanel) (bigScreenPanel->*t.volts[r])->SetCaption(caption);
    }
    RecorderRelabelVoltsButtons(ch, x10);
    if (ch == 1) BodeRelabelVoltageButtons(x10);
}

// Runs the volts/div handler of the channel's current range again, so the
// label and every readout take the new probe scale.
void RerunVoltsHandler(MainWindow& f, int ch) {
    // The stored code is mapped back to its row; a negative row (a code with no row) leaves label
    // and readouts unchanged.
    const int row = VoltsPerDivRowOf(ch == 1 ? ScopeState.Ch1VoltsPerDiv : ScopeState.Ch2VoltsPerDiv);
    if (row < 0) return;
    (f.*panel::VoltsHandlersOf(ch)[std::size_t(row)])(&f);
}

void ProbePressed(MainWindow& f, int ch, bool x10) {
    if (x10) {
        const double other = ch == 1 ? ProbeScale.Ch2Factor : ProbeScale.Ch1Factor;
        // The warning shows only when this channel goes to x10 while the other channel's factor is
        // still exactly 1.0, the option silencing it is off and the dialog exists.
        if (other == 1.0 && !ScopeOptions.X10WarningOff && probeWarningDialog) {
            // Over the recorder when its probe buttons were pressed.
            probeWarningDialog->SetCentredOn(scopeSettings.Get().recorderShown && recorderWindow ? static_cast<ui::Form*>(recorderWindow)
                                                                   : static_cast<ui::Form*>(&f));
            probeWarningDialog->Show();
        }
    }
    const double factor = x10 ? 10.0 : 1.0;
    // x10 gives factor 10 and a gain of 20 dB (20·log10 10); x1 gives factor 1 and 0 dB.
    const double gain = x10 ? 20.0 : 0.0;
    if (ch == 1) {
        ProbeScale.Ch1Factor = factor;
        ProbeScale.Ch1GainDb = gain;
    } else {
        ProbeScale.Ch2Factor = factor;
        ProbeScale.Ch2GainDb = gain;
    }
    // The flag is written before the relabel and rerun, because the volts handler reads it to
    // choose the x1 or x10 label.
    ProbeX10Of(ch) = x10 ? 1 : 0;
    if (bigScreenPanel) {
        const auto t = ChannelOf<BigScreenPanel>(ch);
        (bigScreenPanel->*(x10 ? t.x10 : t.x1))->SetDown(true);
    }
    RelabelVoltsButtons(f, ch, x10);
    RerunVoltsHandler(f, ch);
}

// Handles a moved position slider: resets noise rejection for the trigger channel, shifts a
// stopped record, mirrors to the recorder and twin, moves the offset DAC and ground marker, and
// redraws the voltage-cursor readout.
void PositionChanged(MainWindow& f, int ch) {
    const auto m = ChannelOf<MainWindow>(ch);
    // From here on only the clamped value is used, also for the recorder and the twin slider.
    const int position = ClampPosition((f.*m.slider)->Position());
    void (*marker)(ScopePicture&) = ch == 1 ? UpdateCh1GroundMarker : UpdateCh2GroundMarker;
    auto mirror = [&] {
        RecorderSetPositionSlider(ch, position);
        if (bigScreenPanel) (bigScreenPanel->*ChannelOf<BigScreenPanel>(ch).slider)->SetPosition(position);
    };
    auto apply = [&] {
        marker(MainPicture);  // removes the ground marker at the old level
        ApplyChannelPosition(ch, position);
        Set_DACs();
        if (DeviceLink.Demo) BuildDemoDisplayTables();
        marker(MainPicture);  // draws it at the new one
    };
    const bool triggerSource = ScopeState.TriggerSource == TriggerSourceOf(ch);

    // During autoset the position is applied without the trace shift, the screen clear, the math
    // redraw or the event suppression around the mirror.
    if (AutosetRunning) {
        if (triggerSource) NoiseRejectState.Count = 0;
        mirror();
        apply();
        DrawVoltCursorReadout(MainPicture);
        return;
    }

    if (triggerSource) NoiseRejectState.Count = 0;
    // A stopped record from the instrument moves with the slider.
    if (TrackBarEventsEnabled && !PersistenceMode.Down && !MathResultButtonShown() && Acquisition().Idle() &&
        (LiveDataFlags & kLiveRecordOnScreen)) {
        EraseTraces(MainPicture);
        std::int32_t& shift = ch == 1 ? TraceShift.Ch1 : TraceShift.Ch2;
        // The shift grows by the stored position minus the new one: stored 10 and new 4 add 6 to
        // the channel's shift.
        shift += (ch == 1 ? PositionSlider.Ch1 : PositionSlider.Ch2) - position;
        DrawTracesAndNotes(MainPicture);
    }
    if (ScopeClearRequest) {
        ClearScreenIfRequested(MainPicture);
        DrawTracesAndNotes(MainPicture);
    }
    // A change echoed back by a twin must not shift the trace again.
    TrackBarEventsEnabled = 0;
    mirror();
    // Events are enabled again at once, so the user's next drag shifts the record again.
    TrackBarEventsEnabled = 1;
    // NormalView 0 counts as the math view being shown; the traces are erased before the change
    // and redrawn after it so they follow the new offset.
    const bool mathShown = MathMode.NormalView == 0;
    if (mathShown) EraseTraces(MainPicture);
    apply();
    if (mathShown) DrawTracesAndNotes(MainPicture);
    DrawVoltCursorReadout(MainPicture);
}

}  // namespace

// ---- SendChannelSettings ----

void MainWindow::SendChannelSettings(const std::string& text, int channel) {
    // Channel 0 always restarts noise rejection; channels 1 and 2 restart it only when they are
    // the trigger source; any other number redraws no label.
    if (channel == 0) NoiseRejectState.Count = 0;
    ::ClearScreenIfRequested(MainPicture);
    if (FftMode) DrawLevelMarkerReadout(MainPicture);
    const int x0 = MainPicture.Origin.X;
    const ui::Color background = ScopeColors.Background;
    if (channel == 1) {
        if (ScopeState.TriggerSource == kTriggerSourceCh1) NoiseRejectState.Count = 0;
        // The old label is erased by drawing the stored text in the background colour before the
        // stored text is replaced.
        DrawScreenText(MainPicture, ScreenText.Ch1Range, x0 + kCh1RangeX, kTopTextRow, background);
        StoreScreenText(ScreenText.Ch1RangePlain, text);
        // An AC-coupled channel's label is the sent text with "~" appended.
        const std::string label = text + (ScopeState.Ch1AcCoupled ? "~" : "");
        if (ScopeChannelsOn.Ch1) DrawScreenText(MainPicture, label, x0 + kCh1RangeX, kTopTextRow, ScopeColors.Ch1);
        // The label is stored even when the channel is hidden, so the next call erases exactly
        // what this one may have drawn.
        StoreScreenText(ScreenText.Ch1Range, label);
    } else if (channel == 2) {
        if (ScopeState.TriggerSource == kTriggerSourceCh2) NoiseRejectState.Count = 0;
        DrawScreenText(MainPicture, ScreenText.Ch2Range, x0 + kCh2RangeX, kTopTextRow, background);
        StoreScreenText(ScreenText.Ch2RangePlain, text);
        const std::string label = text + (ScopeState.Ch2AcCoupled ? "~" : "");
        if (ScopeChannelsOn.Ch2) {
            DrawScreenText(MainPicture, label, x0 + kCh2RangeX, kTopTextRow, ScopeColors.Ch2);
            // With CH2 inverted in the math view the label is drawn a second time, in the Math2
            // colour, over the CH2-coloured one.
            if (MathMode.InvertCh2 && MathMode.NormalView == 0)
                DrawScreenText(MainPicture, label, x0 + kCh2RangeX, kTopTextRow, ScopeColors.Math2);
        }
        StoreScreenText(ScreenText.Ch2Range, label);
    }
    // The DACs, the changed flag and the demo tables are updated for every channel value, 0
    // included.
    Set_DACs();
    LastSettings.Changed = 1;
    if (DeviceLink.Demo) BuildDemoDisplayTables();
    // A readout that is switched off must not stay on the image.
    if (!ScopeOptions.RmsReadoutOn) DrawScreenText(MainPicture, ScreenText.Rms, x0 + kRmsX, MainPicture.TextRow, background);
    if (!ScopeOptions.DbmReadoutOn) DrawScreenText(MainPicture, ScreenText.Dbm, x0 + kDbmX, MainPicture.TextRow, background);
}

// ---- volts/div ----

void MainWindow::OnCh1Volts3VClick(ui::Object*) { VoltsPerDivPressed(*this, 1, 0); }
// Rows follow kVoltsPerDiv, row 0 bound to the 3V click through row 5 for the 10mV one, with the
// same row numbers for both channels.
void MainWindow::OnCh1Volts1VClick(ui::Object*) { VoltsPerDivPressed(*this, 1, 1); }
void MainWindow::OnCh1Volts300mVClick(ui::Object*) { VoltsPerDivPressed(*this, 1, 2); }
void MainWindow::OnCh1Volts100mVClick(ui::Object*) { VoltsPerDivPressed(*this, 1, 3); }
void MainWindow::OnCh1Volts30mVClick(ui::Object*) { VoltsPerDivPressed(*this, 1, 4); }
void MainWindow::OnCh1Volts10mVClick(ui::Object*) { VoltsPerDivPressed(*this, 1, 5); }
void MainWindow::OnCh2Volts3VClick(ui::Object*) { VoltsPerDivPressed(*this, 2, 0); }
void MainWindow::OnCh2Volts1VClick(ui::Object*) { VoltsPerDivPressed(*this, 2, 1); }
void MainWindow::OnCh2Volts300mVClick(ui::Object*) { VoltsPerDivPressed(*this, 2, 2); }
void MainWindow::OnCh2Volts100mVClick(ui::Object*) { VoltsPerDivPressed(*this, 2, 3); }
void MainWindow::OnCh2Volts30mVClick(ui::Object*) { VoltsPerDivPressed(*this, 2, 4); }
void MainWindow::OnCh2Volts10mVClick(ui::Object*) { VoltsPerDivPressed(*this, 2, 5); }

// ---- coupling ----

void MainWindow::OnCh1AcClick(ui::Object*) { CouplingPressed(*this, 1, Coupling::Ac); }
void MainWindow::OnCh1DcClick(ui::Object*) { CouplingPressed(*this, 1, Coupling::Dc); }
void MainWindow::OnCh1GndClick(ui::Object*) { CouplingPressed(*this, 1, Coupling::Gnd); }
void MainWindow::OnCh2AcClick(ui::Object*) { CouplingPressed(*this, 2, Coupling::Ac); }
void MainWindow::OnCh2DcClick(ui::Object*) { CouplingPressed(*this, 2, Coupling::Dc); }
void MainWindow::OnCh2GndClick(ui::Object*) { CouplingPressed(*this, 2, Coupling::Gnd); }

// ---- probes ----

void MainWindow::OnCh1ProbeX1Click(ui::Object*) { ProbePressed(*this, 1, false); }
void MainWindow::OnCh1ProbeX10Click(ui::Object*) { ProbePressed(*this, 1, true); }
void MainWindow::OnCh2ProbeX1Click(ui::Object*) { ProbePressed(*this, 2, false); }
void MainWindow::OnCh2ProbeX10Click(ui::Object*) { ProbePressed(*this, 2, true); }

// Sets CH1's or CH2's x10 button down and runs its handler with the button as Sender; it does
// nothing without a main window, and any number other than 1 means CH2.
void PressX10ProbeButton(int ch) {
    if (!mainWindow) return;
    ui::SpeedButton* b = ch == 1 ? mainWindow->ch1ProbeX10Button : mainWindow->ch2ProbeX10Button;
    b->SetDown(true);
    if (ch == 1)
        mainWindow->OnCh1ProbeX10Click(b);
    else
        mainWindow->OnCh2ProbeX10Click(b);
}

// ---- position ----

void MainWindow::OnCh1PositionChange(ui::Object*) { PositionChanged(*this, 1); }
void MainWindow::OnCh2PositionChange(ui::Object*) { PositionChanged(*this, 2); }
