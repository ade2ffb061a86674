// Autoset. Both windows are disabled while it searches; message processing
// goes on inside the captures, so the image is redrawn and the Big Screen's
// keys, the control library and a close request can still end it: a
// capture that brings no record (stopped, closing, device gone, no answer)
// ends Autoset at once with the settings reached so far and without
// starting Run.
#include "scope/panel/autoset.h"

#include <algorithm>
#include <array>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/panel_handler_tables.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"

namespace {

constexpr int kWindowFirst = 4;
constexpr int kWindowLast = 4004;
constexpr int kCentreCode = 128;
// A signal spanning less than the middle four divisions is looked at with
// a more sensitive range.
constexpr int kSpanHigh = 192;
constexpr int kSpanLow = 64;
// Half periods of 50..200 samples are what the time base search aims at.
constexpr int kRunShort = 50;
constexpr int kRunLong = 200;
// Less than this peak to peak is no signal to trigger on.
constexpr int kTriggerSpanMin = 16;

// The time/div settings the search steps through, slowest first.
constexpr std::array<int, 15> kSearchSteps{kTb100ms, kTb50ms, kTb20ms, kTb10ms, kTb5ms,  kTb2ms,  kTb1ms, kTb05ms,
                                           kTb02ms,  kTb01ms, kTb50us, kTb20us, kTb10us, kTb5us, kTb2us};
constexpr std::size_t StepOf(int row) {
    for (std::size_t i = 0; i < kSearchSteps.size(); ++i)
        if (kSearchSteps[i] == row) return i;
    return 0;
}

using Handler = panel::Handler;

using panel::PressButton;

void Release(TForm1& f, ui::SpeedButton* button, Handler handler) {
    button->SetDown(false);
    (f.*handler)(button);
}

void ShowWaitPanels(bool shown) {
    Form1->Panel1->SetVisible(shown);
    if (Form10) Form10->Panel2->SetVisible(shown);
}

void EnableWindows(bool enabled) {
    Form1->SetEnabled(enabled);
    if (Form11) Form11->SetEnabled(enabled);
}

class Autoset {
public:
    Autoset(TForm1& f, int ch) : f_(f), ch_(ch), m_(panel::ChannelOf<TForm1>(ch)), volts_(panel::VoltsHandlersOf(ch)) {}

    void Run() {
        AutosetRunning = 1;
        ShowWaitPanels(true);
        EnableWindows(false);
        ui::App().ProcessMessages();
        InitialState();
        f_.StopAcquisition(false);
        (f_.*m_.slider)->SetPosition(0);
        const bool done = RangeSearch() && TimebaseSearch() && Trigger();
        ShowWaitPanels(false);
        EnableWindows(true);
        EraseForcedReadouts();
        RestoreCh1();
        if (done) PressButton(f_, f_.SpeedButtonRun, &TForm1::SpeedButtonRunClick);
        AutosetRunning = 0;
    }

private:
    void InitialState() {
        PressButton(f_, f_.SpeedButton8, &TForm1::SpeedButton8Click);
        PressButton(f_, f_.*m_.ac, ch_ == 1 ? &TForm1::SpeedButton_ac1Click : &TForm1::SpeedButton__ac2Click);
        if (ch_ == 2) {
            // CH1 off, so that the readout measures CH2.
            ch1WasOff_ = f_.SpeedButtonCh1->Down();
            PressButton(f_, f_.SpeedButtonCh1, &TForm1::SpeedButtonCh1Click);
            Release(f_, f_.SpeedButtonCh2, &TForm1::SpeedButtonCh2Click);
        } else {
            Release(f_, f_.SpeedButtonCh1, &TForm1::SpeedButtonCh1Click);
        }
        SetRange(0);
        SetStep(StepOf(kTb2ms));
    }

    void SetRange(int row) {
        row_ = row;
        PressButton(f_, f_.*m_.volts[std::size_t(row)], volts_[std::size_t(row)]);
    }

    void SetStep(std::size_t step) {
        step_ = step;
        const int row = kSearchSteps[step];
        PressButton(f_, f_.*panel::TimebaseMembersOf<TForm1>()[std::size_t(row)].scope,
              panel::kTimebaseHandlers[std::size_t(row)]);
    }

    const std::int32_t* Channel() const { return SampleStore.data() + (ch_ == 1 ? 4096 : 0); }

    // One capture; false when none came and Autoset must end. Run or
    // Single started from elsewhere while the capture waited (the Big
    // Screen's keys, the control library) ends it too: their engine timer
    // is running then, and the next capture would release their button.
    bool Capture() {
        if (!f_.SingleClick()) return false;
        return !f_.Fasttimer1->Enabled() && !f_.Fasttimer2->Enabled();
    }

    static bool Clipped(const RecordSpan& s) { return s.max == 255 || s.min == 0; }

    bool RangeSearch() {
        RecordSpan span;
        for (int pass = 0; pass < kAutosetRangePasses; ++pass) {
            if (!Capture()) return false;
            span = SpanOf(Channel());
            const byte readout = RmsReadoutOn;
            RmsReadoutOn = 1;
            f_.rms_out();
            RmsReadoutOn = readout;
            if (!Clipped(span) && row_ + 1 < kVoltsPerDivRows) SetRange(row_ + 1);
            if (!Capture()) return false;
            span = SpanOf(Channel());
            if (Clipped(span) && row_ > 0) SetRange(row_ - 1);
            if (!(span.max <= kSpanHigh && span.min >= kSpanLow)) break;
        }
        return true;
    }

    bool TimebaseSearch() {
        SetStep(StepOf(DemoMode ? kTb20us : kTb5us));
        for (int n = 0; n < kAutosetTimebaseCaptures; ++n) {
            if (!Capture()) return false;
            const CentreRuns r = RunsOf(Channel());
            const TimeDivValue before = ScopeState.TimeDivValue;
            if (r.high > kRunLong || r.low > kRunLong) {
                if (step_ > 0) SetStep(step_ - 1);
            } else if (r.high < kRunShort || r.low < kRunShort) {
                if (step_ + 1 < kSearchSteps.size()) SetStep(step_ + 1);
            } else {
                break;
            }
            if (ScopeState.TimeDivValue == before) break;
        }
        return true;
    }

    bool Trigger() {
        if (!Capture()) return false;
        const RecordSpan span = SpanOf(Channel());
        if (span.max - span.min <= kTriggerSpanMin) return true;
        f_.TrackBar3->SetPosition(255 - (span.max + span.min) / 2);
        f_.TrackBar3Change(f_.TrackBar3);
        if (ch_ == 1)
            PressButton(f_, f_.SpeedButton3, &TForm1::SpeedButton3Click);
        else
            PressButton(f_, f_.SpeedButton4, &TForm1::SpeedButton4Click);
        PressButton(f_, f_.SpeedButton7, &TForm1::SpeedButton7Click);
        return true;
    }

    // The range search drew the readouts whether or not they are switched on.
    void EraseForcedReadouts() {
        const int x0 = GraticuleOrigin.X;
        if (!RmsReadoutOn) TulostaTeksti(ScreenText.Rms, x0 + 510, TextRowY, ScopeColors.Background);
        if (!DbmReadoutOn) TulostaTeksti(ScreenText.Dbm, x0 + 595, TextRowY, ScopeColors.Background);
    }

    void RestoreCh1() {
        if (ch_ != 2) return;
        f_.SpeedButtonCh1->SetDown(ch1WasOff_);
        f_.SpeedButtonCh1Click(f_.SpeedButtonCh1);
    }

    TForm1& f_;
    const int ch_;
    const panel::ChannelMembers<TForm1> m_;
    const std::array<Handler, kVoltsPerDivRows> volts_;
    int row_ = 0;
    std::size_t step_ = 0;
    bool ch1WasOff_ = false;
};

void AutosetClicked(TForm1& f, int ch) {
    // Only with an instrument that answers, or in demo mode.
    if (!DemoMode && (DeviceLinkFailed || !DeviceOpen)) return;
    Autoset(f, ch).Run();
}

}  // namespace

RecordSpan SpanOf(const std::int32_t* channel) {
    RecordSpan s;
    for (int i = kWindowFirst; i <= kWindowLast; ++i) {
        s.min = std::min(s.min, int(channel[i]));
        s.max = std::max(s.max, int(channel[i]));
    }
    return s;
}

CentreRuns RunsOf(const std::int32_t* channel) {
    CentreRuns r;
    int high = 0, low = 0;
    for (int i = kWindowFirst; i <= kWindowLast; ++i) {
        if (channel[i] >= kCentreCode) {
            ++high;
            low = 0;
        } else {
            ++low;
            high = 0;
        }
        r.high = std::max(r.high, high);
        r.low = std::max(r.low, low);
    }
    return r;
}

void TForm1::Autoset1Click(ui::Object*) { AutosetClicked(*this, 1); }
void TForm1::Autoset2Click(ui::Object*) { AutosetClicked(*this, 2); }

void SetAutosetButtonsEnabled(bool enabled) {
    if (Form1 && Form1->Autoset1) {
        Form1->Autoset1->SetEnabled(enabled);
        Form1->Autoset2->SetEnabled(enabled);
    }
    if (Form11) {
        Form11->Autoset1->SetEnabled(enabled);
        Form11->Autoset2->SetEnabled(enabled);
    }
}
