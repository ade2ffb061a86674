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
#include "scope/panel/front_panel.h"
#include "scope/windows/scope_windows.h"
#include "acquisition/acquisition_controller.h"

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

// Presses a grouped button as a click would: down, then its handler.
void PressAndRunHandler(MainWindow& f, ui::SpeedButton* button, void (MainWindow::*handler)(ui::Object*)) {
    button->SetDown(true);
    (f.*handler)(button);
}

void ShowWaitPanels(bool shown) {
    mainWindow->autosetPanel->SetVisible(shown);
    if (bigScreenWindow) bigScreenWindow->autosetPanel->SetVisible(shown);
}

void EnableWindows(bool enabled) {
    mainWindow->SetEnabled(enabled);
    if (bigScreenPanel) bigScreenPanel->SetEnabled(enabled);
}

class Autoset {
public:
    Autoset(MainWindow& f, int ch) : f_(f), ch_(ch), panel_(f.ChannelPanel(ch)) {}

    void Run() {
        Acquisition().BeginAutoset();
        ShowWaitPanels(true);
        EnableWindows(false);
        ui::App().ProcessMessages();
        InitialState();
        f_.StopAcquisition(false);
        panel_.MovePosition(0);
        const bool done = RangeSearch() && TimebaseSearch() && Trigger();
        ShowWaitPanels(false);
        EnableWindows(true);
        EraseForcedReadouts();
        RestoreCh1();
        if (done) PressAndRunHandler(f_, f_.runButton, &MainWindow::OnRunClick);
        Acquisition().EndAutoset();
    }

private:
    void InitialState() {
        f_.triggerPanel.SetOn(false);
        panel_.PressCoupling(scope_settings::Coupling::Ac);
        if (ch_ == 2) {
            // CH1 off, so that the readout measures CH2.
            ch1WasOff_ = f_.ch1Panel.offButton->Down();
            f_.ch1Panel.SetOff(true);
            f_.ch2Panel.SetOff(false);
        } else {
            f_.ch1Panel.SetOff(false);
        }
        SetRange(0);
        SetStep(StepOf(kTb2ms));
    }

    void SetRange(int row) {
        row_ = row;
        panel_.PressVoltsRow(row);
    }

    void SetStep(std::size_t step) {
        step_ = step;
        const int row = kSearchSteps[step];
        f_.horizontalPanel.PressTimeDivRow(row);
    }

    const std::int32_t* Channel() const { return RecordBuffers.Samples.data() + (ch_ == 1 ? 4096 : 0); }

    // One capture; false when none came and Autoset must end. Run or
    // Single started from elsewhere while the capture waited (the Big
    // Screen's keys, the control library) ends it too: their engine timer
    // is running then, and the next capture would release their button.
    bool Capture() {
        if (!f_.CaptureSingleRecord(CaptureKind::Autoset)) return false;
        return !f_.runEngineTimer->Enabled() && !f_.singleEngineTimer->Enabled();
    }

    static bool Clipped(const RecordSpan& s) { return s.max == 255 || s.min == 0; }

    bool RangeSearch() {
        RecordSpan span;
        for (int pass = 0; pass < kAutosetRangePasses; ++pass) {
            if (!Capture()) return false;
            span = SpanOf(Channel());
            const byte readout = ScopeOptions.RmsReadoutOn;
            ScopeOptions.RmsReadoutOn = 1;
            f_.DrawRmsReadout();
            ScopeOptions.RmsReadoutOn = readout;
            if (!Clipped(span) && row_ + 1 < kVoltsPerDivRows) SetRange(row_ + 1);
            if (!Capture()) return false;
            span = SpanOf(Channel());
            if (Clipped(span) && row_ > 0) SetRange(row_ - 1);
            if (!(span.max <= kSpanHigh && span.min >= kSpanLow)) break;
        }
        return true;
    }

    bool TimebaseSearch() {
        SetStep(StepOf(DeviceLink.Demo ? kTb20us : kTb5us));
        for (int n = 0; n < kAutosetTimebaseCaptures; ++n) {
            if (!Capture()) return false;
            const CentreRuns r = RunsOf(Channel());
            const TimeDivValue before = instrument.settings.TimeDivValue;
            if (r.high > kRunLong || r.low > kRunLong) {
                if (step_ > 0) SetStep(step_ - 1);
            } else if (r.high < kRunShort || r.low < kRunShort) {
                if (step_ + 1 < kSearchSteps.size()) SetStep(step_ + 1);
            } else {
                break;
            }
            if (instrument.settings.TimeDivValue == before) break;
        }
        return true;
    }

    bool Trigger() {
        if (!Capture()) return false;
        const RecordSpan span = SpanOf(Channel());
        if (span.max - span.min <= kTriggerSpanMin) return true;
        f_.triggerPanel.SetLevel(255 - (span.max + span.min) / 2);
        f_.triggerPanel.PressSource(ch_ == 1 ? scope_settings::TriggerSource::Ch1 : scope_settings::TriggerSource::Ch2);
        f_.triggerPanel.SetOn(true);
        return true;
    }

    // The range search drew the readouts whether or not they are switched on.
    void EraseForcedReadouts() {
        ScopePicture& pic = MainPicture;
        const int x0 = pic.Origin.X;
        if (!ScopeOptions.RmsReadoutOn) DrawScreenText(pic, ScopeScreen.Texts.Rms, x0 + 510, pic.TextRow, UserColors.Scope.Background);
        if (!ScopeOptions.DbmReadoutOn) DrawScreenText(pic, ScopeScreen.Texts.Dbm, x0 + 595, pic.TextRow, UserColors.Scope.Background);
    }

    void RestoreCh1() {
        if (ch_ != 2) return;
        f_.ch1Panel.SetOff(ch1WasOff_);
    }

    MainWindow& f_;
    const int ch_;
    VerticalPanel& panel_;
    int row_ = 0;
    std::size_t step_ = 0;
    bool ch1WasOff_ = false;
};

void AutosetClicked(MainWindow& f, int ch) {
    // Only with an instrument that answers, or in demo mode.
    if (!DeviceLink.Demo && (DeviceLink.Failed || !DeviceLink.Open)) return;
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

void MainWindow::OnCh1AutosetClick(ui::Object*) { AutosetClicked(*this, 1); }
void MainWindow::OnCh2AutosetClick(ui::Object*) { AutosetClicked(*this, 2); }

void SetAutosetButtonsEnabled(bool enabled) {
    if (mainWindow && mainWindow->ch1AutosetButton) {
        mainWindow->ch1AutosetButton->SetEnabled(enabled);
        mainWindow->ch2AutosetButton->SetEnabled(enabled);
    }
    if (bigScreenPanel) {
        bigScreenPanel->ch1AutosetButton->SetEnabled(enabled);
        bigScreenPanel->ch2AutosetButton->SetEnabled(enabled);
    }
}
