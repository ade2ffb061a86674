// One channel's vertical controls: their layout, their verbs and the
// volts/div, coupling, probe and position handlers (the OFF/On switches'
// handlers are in channel_switches.cpp and channel_on_buttons.cpp). Each
// handler mirrors its state into its twin on the Big Screen control panel.
#include "scope/panel/vertical_panel.h"

#include <string>

#include "acquisition/acquisition_controller.h"
#include "acquisition/demo.h"
#include "acquisition/engines.h"
#include "bode/bode_entry.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "common/scope_settings.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "recorder/recorder_controls.h"
#include "recorder/recorder_form.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/ground_markers.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/math_menu.h"
#include "scope/panel/panel_startup.h"
#include "scope/windows/control_panel.h"
#include "scope/windows/main_form.h"
#include "scope/windows/scope_windows.h"

namespace {

using panel::ChannelOf;

// The font is copied, given the colour and bold, and written back through SetFont.
void ColourChannelLabel(ui::Label* label, ui::Color colour) {
    ui::Font f = label->GetFont();
    f.color = colour;
    f.bold = true;
    label->SetFont(f);
}

// Channel 1 maps to the CH1 source and every other number to CH2; OnPositionChange compares it
// with the current trigger source.
byte VerticalTriggerSourceOf(int ch) { return ch == 1 ? kTriggerSourceCh1 : kTriggerSourceCh2; }

// A reference into VerticalState, written by ProbePressed and read by OnVoltsDivClick to pick the
// x1 or x10 label.
byte& ProbeX10Of(int ch) { return ch == 1 ? VerticalState.ProbeX10.Ch1 : VerticalState.ProbeX10.Ch2; }

}  // namespace

// ---- layout ----

ui::GroupBox* VerticalPanel::Build(MainWindow& window, VerticalPanel& ch1, VerticalPanel& ch2, int left, int top,
                                   int width, int height) {
    using panel::Place;
    ui::GroupBox* box = Place<ui::GroupBox>(window, "verticalGroupBox", &window, left, top, width, height, "Vertical");
    ch1.label = Place<ui::Label>(window, "LabelCh1", box, 8, 19, 32, 16, "CH1");
    // The colours come from a default-constructed ScopeColorsT, not the current ScopeColors, so
    // the labels take the default channel colours.
    ColourChannelLabel(ch1.label, ScopeColorsT{}.Ch1);
    ch2.label = Place<ui::Label>(window, "LabelCh2", box, 166, 19, 32, 16, "CH2");
    ColourChannelLabel(ch2.label, ScopeColorsT{}.Ch2);
    // BuildColumn sets window_ and channel_, which BuildSwitches reads, so each panel's column
    // must be built before its switches.
    ch1.BuildColumn(window, 1, box, 8, 16);
    ch2.BuildColumn(window, 2, box, 166, 16);
    ch1.BuildSwitches(box, 42, 15);
    ch2.BuildSwitches(box, 200, 15);
    return box;
}

void VerticalPanel::BuildColumn(MainWindow& window, int channel, ui::GroupBox* box, int x, int y) {
    window_ = &window;
    channel_ = channel;
    const panel::ChannelColumn c = panel::BuildChannelColumn(window, channel, box, x, y);
    voltsButtons = c.volts;
    acButton = c.ac;
    dcButton = c.dc;
    gndButton = c.gnd;
    probeX1Button = c.x1;
    probeX10Button = c.x10;
    positionSlider = c.slider;
    for (std::size_t r = 0; r < kVoltsPerDivRows; ++r)
        voltsButtons[r]->OnClick = [this, r](ui::Object*) { OnVoltsDivClick(int(r)); };
    acButton->OnClick = ui::Bind(this, &VerticalPanel::OnAcClick);
    dcButton->OnClick = ui::Bind(this, &VerticalPanel::OnDcClick);
    gndButton->OnClick = ui::Bind(this, &VerticalPanel::OnGndClick);
    probeX1Button->OnClick = ui::Bind(this, &VerticalPanel::OnProbeX1Click);
    probeX10Button->OnClick = ui::Bind(this, &VerticalPanel::OnProbeX10Click);
    positionSlider->OnChange = ui::Bind(this, &VerticalPanel::OnPositionChange);
}

void VerticalPanel::BuildSwitches(ui::GroupBox* box, int x, int y) {
    const panel::ChannelSwitches s = panel::BuildChannelSwitches(*window_, channel_, box, x, y);
    offButton = s.off;
    onButton = s.on;
    offButton->OnClick = ui::Bind(this, &VerticalPanel::OnOffClick);
    onButton->OnClick = ui::Bind(this, &VerticalPanel::OnOnClick);
}

// 3 - channel_ maps 1 to 2 and 2 to 1; it needs window_ and channel_ set by BuildColumn.
VerticalPanel& VerticalPanel::Other() const { return window_->ChannelPanel(3 - channel_); }

// ---- verbs ----

// Down, then its click: the handler bound to the button runs.
void VerticalPanel::Press(ui::SpeedButton* button) {
    // Setting the button down before the click lets the handler read Down() as true, as
    // CouplingPressed does when mirroring the twin.
    button->SetDown(true);
    button->Click();
}

void VerticalPanel::PressVoltsDiv(std::string_view x1Caption) {
    // The caption is matched against the x1 captions whatever the current probe; an unknown
    // caption yields nullptr and nothing is pressed.
    if (ui::SpeedButton* b = VoltsButton(x1Caption)) Press(b);
}

void VerticalPanel::PressVoltsRow(int row) {
    // Out-of-range rows are dropped here, before indexing the array.
    if (row >= 0 && row < kVoltsPerDivRows) Press(voltsButtons[std::size_t(row)]);
}

void VerticalPanel::PressCoupling(scope_settings::Coupling coupling) {
    switch (coupling) {
        case scope_settings::Coupling::Ac: Press(acButton); break;
        case scope_settings::Coupling::Dc: Press(dcButton); break;
        case scope_settings::Coupling::Gnd: Press(gndButton); break;
        case scope_settings::Coupling::None: break;
    }
}

void VerticalPanel::PressProbe(scope_settings::Probe probe) {
    switch (probe) {
        case scope_settings::Probe::X1: Press(probeX1Button); break;
        case scope_settings::Probe::X10: Press(probeX10Button); break;
        case scope_settings::Probe::None: break;
    }
}

// Only moves the slider; the change handler runs only if the slider reports a change.
void VerticalPanel::MovePosition(int position) { positionSlider->SetPosition(position); }

void VerticalPanel::SetPosition(int position) {
    MovePosition(position);
    // ApplyPosition runs the handler even when the slider already stood at `position`, so the
    // offset is sent either way.
    ApplyPosition();
}

// Calls the change handler directly, with the slider as Sender.
void VerticalPanel::ApplyPosition() { OnPositionChange(positionSlider); }

void VerticalPanel::SetOn(bool on) {
    // Unlike Press, the state given may be up; the click runs the bound handler in both cases.
    onButton->SetDown(on);
    onButton->Click();
}

void VerticalPanel::SetOff(bool off) {
    offButton->SetDown(off);
    offButton->Click();
}

// Linear search in row order; the first row whose x1 caption matches wins.
ui::SpeedButton* VerticalPanel::VoltsButton(std::string_view x1Caption) const {
    for (std::size_t r = 0; r < kVoltsPerDivRows; ++r)
        if (x1Caption == kVoltsPerDiv[r].captionX1) return voltsButtons[r];
    return nullptr;
}

// Returns the first down row from the top, or -1 when no button is down.
int VerticalPanel::DownVoltsRow() const {
    for (std::size_t r = 0; r < kVoltsPerDivRows; ++r)
        if (voltsButtons[r]->Down()) return int(r);
    return -1;
}

// ---- volts/div ----

void VerticalPanel::OnVoltsDivClick(int row) {
    MainWindow& f = *window_;
    const int ch = channel_;
    const auto r = std::size_t(row);
    voltsButtons[r]->SetDown(true);
    if (bigScreenPanel) (bigScreenPanel->*ChannelOf<BigScreenPanel>(ch).volts[r])->SetDown(true);
    const VoltsPerDivRow& v = kVoltsPerDiv[r];
    // The calibration's 1 V offset is read for the channel but passed only for rows flagged
    // calibratedRangeTerm; every other row passes 0.
    const int calibratedTerm = ch == 1 ? instrument.calibration.Ch1OffsetAt1V : instrument.calibration.Ch2OffsetAt1V;
    instrument.SetVoltsPerDiv(ch, v.code, v.calibratedRangeTerm ? calibratedTerm : 0);
    // The stored x10 flag picks labelX10 or labelX1, so ProbePressed sets that flag before calling
    // this handler.
    f.SendChannelSettings(ProbeX10Of(ch) ? v.labelX10 : v.labelX1, ch);
    // Both channels refresh the voltage-cursor readout: a CH2 range change
    // alters its "dV:" value as much as a CH1 one does.
    DrawVoltCursorReadout(MainPicture);
    // Only CH1 drives the Bode plot: its voltage button follows the row, and the plot redraws
    // unless autoscaling is active.
    if (ch == 1) {
        BodeCheckVoltageButton(row);
        if (!Bode.Sweep.AutoScaleActive) BodePlotDraw();
    }
}

// ---- coupling ----

void VerticalPanel::CouplingPressed(scope_settings::Coupling kind, ui::SpeedButton* pressed) {
    using scope_settings::Coupling;
    MainWindow& f = *window_;
    const int ch = channel_;
    const auto t = ChannelOf<BigScreenPanel>(ch);
    ui::SpeedButton* BigScreenPanel::*twin = kind == Coupling::Ac ? t.ac : kind == Coupling::Dc ? t.dc : t.gnd;
    // The twin copies the pressed button's Down() state, so an up state is mirrored too.
    if (bigScreenPanel) (bigScreenPanel->*twin)->SetDown(pressed->Down());

    const byte source = instrument.settings.TriggerSource;
    // The user's own switch-on is tested, not the On button, so a trigger switched off by GND
    // comes back on with AC or DC; Ext as source leaves the trigger alone.
    if (f.triggerPanel.SwitchedOnByUser() && pressed->Down() &&
        (source == kTriggerSourceCh1 || source == kTriggerSourceCh2)) {
        if (kind == Coupling::Gnd)
            f.triggerPanel.SwitchOffForGroundedInput();
        else
            f.triggerPanel.SetOn(true);
    }

    // The coupling is stored before the settings are sent and the label is redrawn, so the "~"
    // suffix follows the new coupling.
    instrument.SetCoupling(ch, kind);
    SendScopeSettings();
    // The plain range text without the AC mark is sent again; SendChannelSettings adds the suffix
    // for the new coupling.
    const std::string plain = ch == 1 ? ScopeScreen.Texts.Ch1RangePlain : ScopeScreen.Texts.Ch2RangePlain;
    f.SendChannelSettings(plain, ch);
}

// Each handler passes its own button as `pressed`, so the twin mirrors that button's Down state.
void VerticalPanel::OnAcClick(ui::Object*) { CouplingPressed(scope_settings::Coupling::Ac, acButton); }
void VerticalPanel::OnDcClick(ui::Object*) { CouplingPressed(scope_settings::Coupling::Dc, dcButton); }
void VerticalPanel::OnGndClick(ui::Object*) { CouplingPressed(scope_settings::Coupling::Gnd, gndButton); }

// ---- probes ----

void VerticalPanel::RelabelVoltsButtons(bool x10) {
    // Recaptions every row on this panel, the twin panel (when it exists) and the recorder; only
    // channel 1 also relabels the Bode voltage buttons.
    const auto t = ChannelOf<BigScreenPanel>(channel_);
    for (std::size_t r = 0; r < kVoltsPerDivRows; ++r) {
        const char* caption = x10 ? kVoltsPerDiv[r].captionX10 : kVoltsPerDiv[r].captionX1;
        voltsButtons[r]->SetCaption(caption);
        if (bigScreenPanel) (bigScreenPanel->*t.volts[r])->SetCaption(caption);
    }
    RecorderRelabelVoltsButtons(channel_, x10);
    if (channel_ == 1) BodeRelabelVoltageButtons(x10);
}

void VerticalPanel::ProbePressed(bool x10) {
    MainWindow& f = *window_;
    const int ch = channel_;
    if (x10) {
        const double other = ch == 1 ? instrument.probeScale.Ch2Factor : instrument.probeScale.Ch1Factor;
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
    const double gain = x10 ? 20.0 : 0.0;
    // x10 passes factor 10 and a gain of 20 dB (20·log10 10); x1 passes 1 and 0 dB.
    instrument.SetProbe(ch, factor, gain);
    // Written before the relabel and the rerun, because OnVoltsDivClick reads it to pick the
    // label.
    ProbeX10Of(ch) = x10 ? 1 : 0;
    if (bigScreenPanel) {
        const auto t = ChannelOf<BigScreenPanel>(ch);
        (bigScreenPanel->*(x10 ? t.x10 : t.x1))->SetDown(true);
    }
    RelabelVoltsButtons(x10);
    // The volts/div handler of the current range runs again, so the label
    // and every readout take the new probe scale.
    const int row = VoltsPerDivRowOf(ch == 1 ? instrument.settings.Ch1VoltsPerDiv : instrument.settings.Ch2VoltsPerDiv);
    // A stored code with no row (negative result) leaves the label and readouts unchanged.
    if (row >= 0) OnVoltsDivClick(row);
}

void VerticalPanel::OnProbeX1Click(ui::Object*) { ProbePressed(false); }
void VerticalPanel::OnProbeX10Click(ui::Object*) { ProbePressed(true); }

// ---- position ----

void VerticalPanel::OnPositionChange(ui::Object*) {
    const int ch = channel_;
    // Only the clamped value is used from here on, for the recorder, the twin and the offset.
    const int position = ClampPosition(positionSlider->Position());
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
    const bool triggerSource = instrument.settings.TriggerSource == VerticalTriggerSourceOf(ch);

    // During autoset the position is applied without the trace shift, the screen clear, the math
    // redraw or the event suppression around the mirror.
    if (Acquisition().AutosetRunning()) {
        if (triggerSource) RecordPipeline.NoiseReject.Count = 0;
        mirror();
        apply();
        DrawVoltCursorReadout(MainPicture);
        return;
    }

    if (triggerSource) RecordPipeline.NoiseReject.Count = 0;
    // A stopped record from the instrument moves with the slider.
    if (TrackBarEventsEnabled && !PersistenceMode.Down && !MathResultButtonShown() && Acquisition().Idle() &&
        (RecordPipeline.LiveDataFlags & kLiveRecordOnScreen)) {
        EraseTraces(MainPicture);
        std::int32_t& shift = ch == 1 ? ScopeView.TraceShift.Ch1 : ScopeView.TraceShift.Ch2;
        // The shift grows by the stored position minus the new one: stored 10 and new 4 add 6 to
        // the channel's shift.
        shift += (ch == 1 ? VerticalState.Position.Ch1 : VerticalState.Position.Ch2) - position;
        DrawTracesAndNotes(MainPicture);
    }
    if (ScopeScreen.ClearRequest) {
        ClearScreenIfRequested(MainPicture);
        DrawTracesAndNotes(MainPicture);
    }
    // A change echoed back by a twin must not shift the trace again.
    TrackBarEventsEnabled = 0;
    mirror();
    // Events are enabled again at once, so the user's next drag shifts the stopped record again.
    TrackBarEventsEnabled = 1;
    // NormalView 0 counts as the math view being shown; the traces are erased before the change
    // and redrawn after it so they follow the new offset.
    const bool mathShown = ScopeView.Math.NormalView == 0;
    if (mathShown) EraseTraces(MainPicture);
    apply();
    if (mathShown) DrawTracesAndNotes(MainPicture);
    DrawVoltCursorReadout(MainPicture);
}
