// The vertical controls of both channels: volts/div, coupling, probe and
// position, and asetus, the common tail of every front-panel handler that
// changes a hardware setting. Each handler mirrors its state into its twin
// on the Big Screen control panel.
#include <string>

#include "acquisition/demo.h"
#include "acquisition/engines.h"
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

byte TriggerSourceOf(int ch) { return ch == 1 ? kTriggerSourceCh1 : kTriggerSourceCh2; }

byte& ProbeX10Of(int ch) { return ch == 1 ? Ch1ProbeX10 : Ch2ProbeX10; }

void VoltsPerDivPressed(TForm1& f, int ch, int row) {
    const auto m = ChannelOf<TForm1>(ch);
    const auto r = std::size_t(row);
    (f.*m.volts[r])->SetDown(true);
    if (Form11) (Form11->*ChannelOf<TForm11>(ch).volts[r])->SetDown(true);
    const VoltsPerDivRow& v = kVoltsPerDiv[r];
    if (ch == 1) {
        ScopeState.Ch1VoltsPerDiv = v.code;
        OffsetDacTerms.Ch1Range = v.calibratedRangeTerm ? CalibrationTable.v5_offs1 : 0;
    } else {
        ScopeState.Ch2VoltsPerDiv = v.code;
        OffsetDacTerms.Ch2Range = v.calibratedRangeTerm ? CalibrationTable.v5_offs2 : 0;
    }
    f.asetus(ProbeX10Of(ch) ? v.labelX10 : v.labelX1, ch);
    // Both channels refresh the voltage-cursor readout: a CH2 range change
    // alters its "dV:" value as much as a CH1 one does.
    kursorivoltit();
    if (ch == 1) {
        BodeCheckVoltageButton(row);
        if (!BodeAutoScaleActive) BodePlotDraw();
    }
}

void CouplingPressed(TForm1& f, int ch, Coupling kind) {
    const auto m = ChannelOf<TForm1>(ch);
    const auto t = ChannelOf<TForm11>(ch);
    ui::SpeedButton* TForm1::*own = kind == Coupling::Ac ? m.ac : kind == Coupling::Dc ? m.dc : m.gnd;
    ui::SpeedButton* TForm11::*twin = kind == Coupling::Ac ? t.ac : kind == Coupling::Dc ? t.dc : t.gnd;
    ui::SpeedButton* pressed = f.*own;
    if (Form11) (Form11->*twin)->SetDown(pressed->Down());

    const byte source = ScopeState.TriggerSource;
    if (TriggerWasOn && pressed->Down() && (source == kTriggerSourceCh1 || source == kTriggerSourceCh2)) {
        if (kind == Coupling::Gnd) {
            // A grounded input switches the trigger off but remembers it was
            // on, so that AC or DC switches it on again.
            const byte wasOn = TriggerWasOn;
            f.SpeedButton8->SetDown(true);
            f.SpeedButton8Click(f.SpeedButton8);
            TriggerWasOn = wasOn;
        } else {
            f.SpeedButton7->SetDown(true);
            f.SpeedButton7Click(f.SpeedButton7);
        }
    }

    byte& ac = ch == 1 ? ScopeState.Ch1AcCoupled : ScopeState.Ch2AcCoupled;
    byte& connected = ch == 1 ? ScopeState.Ch1Connected : ScopeState.Ch2Connected;
    switch (kind) {
        case Coupling::Ac: ac = 1; connected = 1; break;
        case Coupling::Dc: ac = 0; connected = 1; break;
        case Coupling::Gnd: connected = 0; break;
    }
    SetKora();
    const std::string plain = ch == 1 ? ScreenText.Ch1RangePlain : ScreenText.Ch2RangePlain;
    f.asetus(plain, ch);
}

void RelabelVoltsButtons(TForm1& f, int ch, bool x10) {
    const auto m = ChannelOf<TForm1>(ch);
    const auto t = ChannelOf<TForm11>(ch);
    for (std::size_t r = 0; r < kVoltsPerDivRows; ++r) {
        const char* caption = x10 ? kVoltsPerDiv[r].captionX10 : kVoltsPerDiv[r].captionX1;
        (f.*m.volts[r])->SetCaption(caption);
        if (Form11) (Form11->*t.volts[r])->SetCaption(caption);
    }
    RecorderRelabelVoltsButtons(ch, x10);
    if (ch == 1) BodeRelabelVoltageButtons(x10);
}

// Runs the volts/div handler of the channel's current range again, so the
// label and every readout take the new probe scale.
void RerunVoltsHandler(TForm1& f, int ch) {
    const int row = VoltsPerDivRowOf(ch == 1 ? ScopeState.Ch1VoltsPerDiv : ScopeState.Ch2VoltsPerDiv);
    if (row < 0) return;
    (f.*panel::VoltsHandlersOf(ch)[std::size_t(row)])(&f);
}

void ProbePressed(TForm1& f, int ch, bool x10) {
    if (x10) {
        const double other = ch == 1 ? ProbeScale.Ch2Factor : ProbeScale.Ch1Factor;
        if (other == 1.0 && !X10WarningOff && Form12) {
            // Over the recorder when its probe buttons were pressed.
            Form12->SetCentredOn(Form1_rec && Form1_rec->Visible() ? static_cast<ui::Form*>(Form1_rec)
                                                                   : static_cast<ui::Form*>(&f));
            Form12->Show();
        }
    }
    const double factor = x10 ? 10.0 : 1.0;
    const double gain = x10 ? 20.0 : 0.0;
    if (ch == 1) {
        ProbeScale.Ch1Factor = factor;
        ProbeScale.Ch1GainDb = gain;
    } else {
        ProbeScale.Ch2Factor = factor;
        ProbeScale.Ch2GainDb = gain;
    }
    ProbeX10Of(ch) = x10 ? 1 : 0;
    if (Form11) {
        const auto t = ChannelOf<TForm11>(ch);
        (Form11->*(x10 ? t.x10 : t.x1))->SetDown(true);
    }
    RelabelVoltsButtons(f, ch, x10);
    RerunVoltsHandler(f, ch);
}

void PositionChanged(TForm1& f, int ch) {
    const auto m = ChannelOf<TForm1>(ch);
    const int position = ClampPosition((f.*m.slider)->Position());
    void (*marker)() = ch == 1 ? y1_viiva : y2_viiva;
    auto mirror = [&] {
        RecorderSetPositionSlider(ch, position);
        if (Form11) (Form11->*ChannelOf<TForm11>(ch).slider)->SetPosition(position);
    };
    auto apply = [&] {
        marker();  // removes the ground marker at the old level
        ApplyChannelPosition(ch, position);
        Set_DACs();
        if (DemoMode) tee_demo();
        marker();  // draws it at the new one
    };
    const bool triggerSource = ScopeState.TriggerSource == TriggerSourceOf(ch);

    if (AutosetRunning) {
        if (triggerSource) NoiseRejectCount = 0;
        mirror();
        apply();
        kursorivoltit();
        return;
    }

    if (triggerSource) NoiseRejectCount = 0;
    // A stopped record from the instrument moves with the slider.
    if (TrackBarEventsEnabled && !PersistDown && !MathResultButtonShown() && AcquisitionIdle &&
        (LiveDataFlags & kLiveRecordOnScreen)) {
        poisto();
        std::int32_t& shift = ch == 1 ? TraceShift.Ch1 : TraceShift.Ch2;
        shift += (ch == 1 ? PositionSlider.Ch1 : PositionSlider.Ch2) - position;
        piirrot();
    }
    if (ScopeClearRequest) {
        putsataanko();
        piirrot();
    }
    // A change echoed back by a twin must not shift the trace again.
    TrackBarEventsEnabled = 0;
    mirror();
    TrackBarEventsEnabled = 1;
    const bool mathShown = MathMode.NormalView == 0;
    if (mathShown) poisto();
    apply();
    if (mathShown) piirrot();
    kursorivoltit();
}

}  // namespace

// ---- asetus ----

void TForm1::asetus(const std::string& text, int channel) {
    if (channel == 0) NoiseRejectCount = 0;
    ::putsataanko();
    if (FftMode) kursoridb();
    const int x0 = GraticuleOrigin.X;
    const ui::Color background = ScopeColors.Background;
    if (channel == 1) {
        if (ScopeState.TriggerSource == kTriggerSourceCh1) NoiseRejectCount = 0;
        TulostaTeksti(ScreenText.Ch1Range, x0 + kCh1RangeX, kTopTextRow, background);
        StoreScreenText(ScreenText.Ch1RangePlain, text);
        const std::string label = text + (ScopeState.Ch1AcCoupled ? "~" : "");
        if (ScopeCh1On) TulostaTeksti(label, x0 + kCh1RangeX, kTopTextRow, ScopeColors.Ch1);
        StoreScreenText(ScreenText.Ch1Range, label);
    } else if (channel == 2) {
        if (ScopeState.TriggerSource == kTriggerSourceCh2) NoiseRejectCount = 0;
        TulostaTeksti(ScreenText.Ch2Range, x0 + kCh2RangeX, kTopTextRow, background);
        StoreScreenText(ScreenText.Ch2RangePlain, text);
        const std::string label = text + (ScopeState.Ch2AcCoupled ? "~" : "");
        if (ScopeCh2On) {
            TulostaTeksti(label, x0 + kCh2RangeX, kTopTextRow, ScopeColors.Ch2);
            if (MathMode.InvertCh2 && MathMode.NormalView == 0)
                TulostaTeksti(label, x0 + kCh2RangeX, kTopTextRow, ScopeColors.Math2);
        }
        StoreScreenText(ScreenText.Ch2Range, label);
    }
    Set_DACs();
    SettingsChanged = 1;
    if (DemoMode) tee_demo();
    // A readout that is switched off must not stay on the image.
    if (!RmsReadoutOn) TulostaTeksti(ScreenText.Rms, x0 + kRmsX, TextRowY, background);
    if (!DbmReadoutOn) TulostaTeksti(ScreenText.Dbm, x0 + kDbmX, TextRowY, background);
}

// ---- volts/div ----

void TForm1::SpeedButton28Click(ui::Object*) { VoltsPerDivPressed(*this, 1, 0); }
void TForm1::SpeedButton15v1Click(ui::Object*) { VoltsPerDivPressed(*this, 1, 1); }
void TForm1::SpeedButton5v1Click(ui::Object*) { VoltsPerDivPressed(*this, 1, 2); }
void TForm1::SpeedButton1p5v1Click(ui::Object*) { VoltsPerDivPressed(*this, 1, 3); }
void TForm1::SpeedButton05v1Click(ui::Object*) { VoltsPerDivPressed(*this, 1, 4); }
void TForm1::SpeedButton015v1Click(ui::Object*) { VoltsPerDivPressed(*this, 1, 5); }
void TForm1::SpeedButton29Click(ui::Object*) { VoltsPerDivPressed(*this, 2, 0); }
void TForm1::SpeedButton15v2Click(ui::Object*) { VoltsPerDivPressed(*this, 2, 1); }
void TForm1::SpeedButton5v2Click(ui::Object*) { VoltsPerDivPressed(*this, 2, 2); }
void TForm1::SpeedButton1p5v2Click(ui::Object*) { VoltsPerDivPressed(*this, 2, 3); }
void TForm1::SpeedButton05v2Click(ui::Object*) { VoltsPerDivPressed(*this, 2, 4); }
void TForm1::SpeedButton015v2Click(ui::Object*) { VoltsPerDivPressed(*this, 2, 5); }

// ---- coupling ----

void TForm1::SpeedButton_ac1Click(ui::Object*) { CouplingPressed(*this, 1, Coupling::Ac); }
void TForm1::SpeedButton_dc1Click(ui::Object*) { CouplingPressed(*this, 1, Coupling::Dc); }
void TForm1::SpeedButton_gnd1Click(ui::Object*) { CouplingPressed(*this, 1, Coupling::Gnd); }
void TForm1::SpeedButton__ac2Click(ui::Object*) { CouplingPressed(*this, 2, Coupling::Ac); }
void TForm1::SpeedButton_dc2Click(ui::Object*) { CouplingPressed(*this, 2, Coupling::Dc); }
void TForm1::SpeedButton_gnd2Click(ui::Object*) { CouplingPressed(*this, 2, Coupling::Gnd); }

// ---- probes ----

void TForm1::x11Click(ui::Object*) { ProbePressed(*this, 1, false); }
void TForm1::x101Click(ui::Object*) { ProbePressed(*this, 1, true); }
void TForm1::x12Click(ui::Object*) { ProbePressed(*this, 2, false); }
void TForm1::x102Click(ui::Object*) { ProbePressed(*this, 2, true); }

void PressX10ProbeButton(int ch) {
    if (!Form1) return;
    ui::SpeedButton* b = ch == 1 ? Form1->x101 : Form1->x102;
    b->SetDown(true);
    if (ch == 1)
        Form1->x101Click(b);
    else
        Form1->x102Click(b);
}

// ---- position ----

void TForm1::TrackBar1Change(ui::Object*) { PositionChanged(*this, 1); }
void TForm1::TrackBar2Change(ui::Object*) { PositionChanged(*this, 2); }
