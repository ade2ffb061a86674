// The Bode sweep: Start takes over the oscilloscope and the generator,
// steps a sine through the range, measures CH1 (and CH2 for the phase and
// for Normalize) at each step, writes a data line and draws the point, and
// hands both instruments back at the end or at Stop. It runs inside the
// Start handler and waits by processing window messages.
#include <cmath>
#include <optional>

#include "acquisition/acquisition_controller.h"
#include "common/scope_settings.h"
#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_entry.h"
#include "bode/bode_plot.h"
#include "bode/bode_scale.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel.h"
#include "generator/generator_panel.h"
#include "generator/gen_state.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/measure.h"
#include "scope/panel/panel_startup.h"
#include "scope/display/view_state.h"

namespace {

// Turns a peak value into a sine's RMS. With the extra division by 2 it turns a peak-to-peak value
// into an RMS value, as the generator amplitude and the DC step difference are used below.
constexpr double kSqrt2 = 1.4142135623730950488;
// Above 1 MHz (in 0.1 Hz) the sweep ends whatever the plot shows.
constexpr double kTopTenths = 10000001;
// Reading of NoScope mode (no acquisitions).
constexpr double kNoScopeReading = 2.0;

// The waits below check this so that no window message is handled once the application object is
// gone or is terminating.
bool Closing() { return !ui::Application::Instance() || ui::App().Terminated(); }

// Waits for the next window message (the sweep's waits).
void WaitForMessage() {
    if (!Closing()) ui::App().HandleMessage();
}

// Handles the messages already queued. This way a Stop or Pause clicked during a capture is seen
// before the flags are read.
void ProcessMessages() {
    if (!Closing()) ui::App().ProcessPending();
}

// The sweep's Stop was pressed (or the program is closing).
bool StopRequested() { return Acquisition().SweepStopRequested(); }

// The generator's range buttons, their time/div and the range index they
// stand for, highest first.
struct RangeStep {
    // Lowest frequency, in 0.1 Hz, at which this range is chosen.
    double fromTenths;
    // Generator window click handler that selects the range, called as if its button had been
    // clicked.
    void (GeneratorWindow::*range)(ui::Object*);
    // Timebase row selected together with the range.
    int timebase;
    // Ranges only move upwards within a sweep. A row is used only when its index is above the
    // sweep's rangeIndex_.
    int index;
};
// Worked example: at 60000 tenths (6 kHz) with rangeIndex_ 0, the 500k row is skipped because
// 60000 < 1000000. The 50k row is taken, which sets rangeIndex_ to 5. Every later row then has an
// index of 5 or less and is skipped.
constexpr RangeStep kRangeSteps[] = {
    {1000000, &GeneratorWindow::OnRange500kClick, kTb5us, 6},  // "500k"
    {50000, &GeneratorWindow::OnRange50kClick, kTb50us, 5},   // "50k"
    {5000, &GeneratorWindow::OnRange5kClick, kTb05ms, 4},    // "5k"
    {500, &GeneratorWindow::OnRange500HzClick, kTb5ms, 3},      // "500Hz"
    {50, &GeneratorWindow::OnRange50HzClick, kTb100ms, 2},     // "50Hz"
    {5, &GeneratorWindow::OnRange5HzClick, kTb100ms, 1},      // "5Hz"
};

// A faster timebase once the frequency reaches a bound at a given one.
struct TimebaseStep {
    double fromTenths;
    TimeDivValue now;
    int next;
};
// After the range choice, each row whose frequency bound is reached and whose `now` equals the
// current time/div value switches to the faster `next`. Rows are checked in table order within one
// call.
constexpr TimebaseStep kTimebaseSteps[] = {
    {200, 10000000, kTb50ms}, {500, 5000000, kTb20ms}, {2000, 500000, kTb2ms},  {5000, 200000, kTb1ms},
    {20000, 50000, kTb02ms},  {50000, 20000, kTb01ms}, {200000, 5000, kTb20us}, {500000, 2000, kTb10us},
};

void RunTimebase(int row) { mainWindow->horizontalPanel.SelectTimebase(row); }

// Row of the CH1 volts/div table (3 V first) of a code.
int Ch1Row() { return VoltsPerDivRowOf(instrument.settings.Ch1VoltsPerDiv); }
void PressCh1Range(int row) { mainWindow->ch1Panel.PressVoltsRow(row); }

// The generator's nominal RMS in CH1's unit.
double GeneratorRmsInCh1Unit() {
    // Amplitude / 2 / √2 treats the amplitude as peak-to-peak. The result is multiplied by 1000
    // when CH1 is on a millivolt range. Example: an amplitude of 2 gives 0.7071 V, or 707.1 on a
    // mV range.
    return GeneratorState.Amplitude / 2 / kSqrt2 * (bode::MillivoltRange(instrument.settings.Ch1VoltsPerDiv) ? 1000.0 : 1.0);
}

// A CH2 reading expressed in CH1's unit.
double Ch2InCh1Unit(double ch2) {
    const bool ch1mV = bode::MillivoltRange(instrument.settings.Ch1VoltsPerDiv);
    const bool ch2mV = bode::MillivoltRange(instrument.settings.Ch2VoltsPerDiv);
    // Converts only when the two channels use different units. Example: CH1 on mV and CH2 on volts
    // turns a 0.5 reading into 500.
    if (ch1mV == ch2mV) return ch2;
    return ch1mV ? ch2 * 1000 : ch2 / 1000;
}

// DrawRmsReadout with its readout forced on for the call, of CH1 or of CH2.
void MeasureChannel(bool ch1) {
    // The readout flag is saved and forced on, then restored afterwards, so the user's readout
    // setting survives the measurement. For a CH2 reading, scope channel 1 is switched off around
    // the readout and back on after it. Callers read the result from MeasuredValues.
    const byte readout = ScopeOptions.RmsReadoutOn;
    ScopeOptions.RmsReadoutOn = 1;
    if (!ch1) instrument.SetScopeChannelOn(1, 0);
    mainWindow->DrawRmsReadout();
    if (!ch1) instrument.SetScopeChannelOn(1, 1);
    ScopeOptions.RmsReadoutOn = readout;
}

// One object per Start. Run calls TakeOver and Prepare once, then calls Step and Advance until a
// step ends the sweep or Ended holds, and finally always calls End.
class Sweep {
public:
    explicit Sweep(BodeWindow& b) : b_(b) {}
    void Run();

private:
    enum class Outcome { Continue, End };
    void TakeOver();
    void Prepare();
    Outcome Step();
    void SetFrequency();
    void ChooseRangeAndTimebase();
    Outcome Measure();
    Outcome MeasureDc();
    Outcome MeasureAc();
    // One acquisition; End when a stop was requested or no record came.
    Outcome Acquire();
    Outcome DcLevel(void (GeneratorWindow::*fill)(), const char* text, double& ch1, double& ch2);
    Outcome WaitWhilePaused();
    // The automatic voltage scale: true when the range changed and the
    // step is measured again.
    bool RangeChanged();
    void RecordAndPlot();
    void ShowStatus(int y);
    void Advance();
    bool Ended() const;
    void End();

    BodeWindow& b_;
    // Multiplier of f0_: the current frequency in 0.1 Hz is f0_ * m_.Value(). A value of 0 (IsDc)
    // is the DC point.
    bode::StepMultiplier m_;
    // Highest generator range index chosen so far in this sweep; 0 before any is chosen.
    int rangeIndex_ = 0;
    // Set when a range button was pressed during this step; MeasureAc then skips its own generator
    // apply.
    bool rangeChanged_ = false;
    // last_ is the latest reading and previous_ the one before it. They are compared for settling,
    // and they carry over from one step to the next.
    double last_ = 0;
    double previous_ = 0;
    // CH1 volts/div at the start. With auto scale, its full scale is the plot reference, and End
    // presses this row again.
    VoltsPerDivCode startCode_ = 27;
    double startFullScale_ = 2.0;
    // Unit written in the header. RecordAndPlot converts each reading to it.
    std::string unit_;
    ui::Color pen_ = 0;
    int width_ = 0;
    int height_ = 0;
    // True until the first point is plotted, so PlotPoint can tell it has no earlier point to
    // join.
    bool first_ = true;
    // Picture x of the last point, which Ended compares with the right edge.
    int lastX_ = 0;
    // Start frequency in 0.1 Hz, from an integer division. Example: 100000 / 1000 = 100, that is
    // 10 Hz.
    double f0_ = 0;
};

void Sweep::Run() {
    TakeOver();
    Prepare();
    // Step runs before the first Ended test, so the start frequency is always measured. A step
    // that returns End skips Advance.
    while (Step() == Outcome::Continue) {
        Advance();
        if (Ended()) break;
    }
    End();
}

void Sweep::TakeOver() {
    BodeWindow& b = b_;
    // The sweep holds the instrument until End; its start clears the
    // sweep's stop.
    Acquisition().BeginSweep();
    // Under auto scale, the main window's range changes leave the plot alone for the whole sweep.
    Bode.Sweep.AutoScaleActive = Bode.Settings.AutoScale;
    // A single trace clears the data text and the plot. With multiple traces, the plot is redrawn
    // and earlier traces stay.
    if (!Bode.Settings.MultiTrace) {
        b.dataMemo->Clear();
        b.DrawEmptyPlot();
        b.DrawScaleLegends();
    } else {
        b.draw();
    }
    b.SaveMargins();
    // End enables this same list of items again.
    for (ui::MenuItem* item : {b.automaticVoltageScaleMenuItem, b.traceColorsMenuItem, b.openImageMenuItem, b.saveImageMenuItem, b.saveDataMenuItem,
                               b.openDataMenuItem, b.multipleTracesMenuItem, b.colorsMenuItem, b.editMenu, b.viewMenu})
        item->SetEnabled(false);
    b.sweepStatusLabel->SetCaption("");
    b.warningLabel->SetCaption("");
    b.sweepStatusLabel->SetVisible(true);
    b.startButton->SetDown(true);
    b.pauseButton->SetDown(false);
    b.clearAllButton->SetVisible(false);
    b.clearLastButton->SetVisible(false);
    // The pause and the settle wait are reset here, so state left over from an earlier sweep does
    // not hold up the first step.
    Bode.Sweep.Paused = 0;
    b.settleTimer->SetEnabled(false);
    Bode.Sweep.WaitElapsed = 1;
    b.startFromDcCheckBox->SetEnabled(false);
    if (Bode.Settings.AutoScale)
        for (ui::RadioButton* r : {b.scaleVoltsRadio, b.scale10dBRadio, b.scale5dBRadio, b.scale1dBRadio})
            r->SetEnabled(false);
    for (ui::RadioButton* r : {b.frequencyRange1kHzRadio, b.frequencyRange10kHzRadio, b.frequencyRange100kHzRadio, b.frequencyRange1MHzRadio, b.start4DecadesRadio,
                               b.start3DecadesRadio, b.start2DecadesRadio, b.start1DecadeRadio})
        r->SetEnabled(false);
    // Plot size in pixels, used for the point positions and for the right-edge end test.
    const bode::PlotSize size = bode::PlotSizeOf(b.plotImage->Picture());
    width_ = size.width;
    height_ = size.height;

    // The oscilloscope free-running in its time view, CH1 on; the sine on.
    if (!scopeSettings.Get().oscilloscopeView) {
        mainWindow->displayPanel.ShowOscilloscope();
    }
    if (!Bode.Settings.AllowAveraging) {
        mainWindow->triggerPanel.SetOn(false);
    }
    mainWindow->ch1Panel.SetOff(false);
    genpanel::Show(mainWindow->generatorPanel->frequencyDisplay, false);
    GeneratorState.FrequencyDisplayOn = 0;
    for (GenPanel* p : GenPanels())
        if (p->sineButton) p->sineButton->SetDown(true);
    // Makes the generator put out a sine for the AC steps.
    generatorWindow->OnSineClick(generatorWindow);
}

void Sweep::Prepare() {
    // With multiple traces, the colour cycles by TraceIndex modulo the trace colour count, so any
    // index is valid.
    pen_ = Bode.Settings.MultiTrace ? UserColors.BodeTraces[size_t(Bode.Plot.TraceIndex % kBodeTraceColorCount)] : UserColors.Bode.Trace;
    startCode_ = instrument.settings.Ch1VoltsPerDiv;
    startFullScale_ = bode::FullScale(startCode_);
    unit_ = bode::UnitText(startCode_);
    b_.vrmsColumnLabel->SetCaption(unit_);
    // Column order of the header. Every data line below follows it with tabs: frequency, value,
    // dBV and, with the phase plot, degrees.
    b_.dataMemo->AddLine(std::string(bode::kHeaderField) + "\t" + unit_ + "\tdBV\tdeg");
    // Item 0 is used without the step dialog. An item outside the tables keeps the current step
    // setting.
    const int item = bodeFrequencyStepDialog ? bodeFrequencyStepDialog->itemComboBox->ItemIndex() : 0;
    if (item >= 0 && item < bode::kStepItems) {
        if (Bode.Settings.OctaveSteps)
            Bode.Settings.OctaveStepRatio = bode::kOctaveRatios[size_t(item)];
        else
            Bode.Settings.StepFraction = bode::kStepFractions[size_t(item)];
    }
    // The sweep starts at DC (multiplier 0) only with Start From DC on a linear scale.
    m_.Set(Bode.Settings.StartFromDc && !Bode.Settings.LogScale ? 0.0 : 1.0);
    rangeIndex_ = 0;
    f0_ = double(Bode.Settings.RangeTenths / Bode.Settings.SpanRatio);
}

Sweep::Outcome Sweep::Step() {
    rangeChanged_ = false;
    SetFrequency();
    ChooseRangeAndTimebase();
    // Tenths divided by 10 gives Hz for the status caption.
    const double hz = f0_ * m_.Value() / 10;
    b_.sweepStatusLabel->SetCaption("Running " + bode::FrequencyText(hz) + "Hz");
    if (Measure() == Outcome::End) return Outcome::End;
    RecordAndPlot();
    // A Stop noticed after the point was recorded ends the sweep with that point kept.
    return StopRequested() ? Outcome::End : Outcome::Continue;
}

void Sweep::SetFrequency() {
    const double tenths = f0_ * m_.Value();
    GeneratorState.Frequency.Value = tenths / 10;
    // Frequency.Value holds Hz below 5000 and kHz from 5000 up. Example: 60000 tenths → 6000 Hz →
    // 6.0.
    if (GeneratorState.Frequency.Value >= 5000) GeneratorState.Frequency.Value /= 1000;
    // The DC point runs the generator on the 5 Hz range at 1 Hz, with the slider at 10, the busy
    // image shown and a 100 ms timebase. MeasureDc then sets the levels itself.
    if (m_.IsDc()) {
        GeneratorState.Frequency.Value = 1.0;
        for (GenPanel* p : GenPanels()) genpanel::SetPosition(p->frequencySlider, 10);
        generatorWindow->OnRange5HzClick(generatorWindow);
        genpanel::Show(mainWindow->generatorPanel->frequencyBusyImage, true);
        RunTimebase(kTb100ms);
    } else {
        GeneratorState.Mode = genmode::Sine;
    }
}

void Sweep::ChooseRangeAndTimebase() {
    const double ft = f0_ * m_.Value();
    for (const RangeStep& r : kRangeSteps) {
        if (ft < r.fromTenths || rangeIndex_ >= r.index) continue;
        // Before each range button is pressed, the sweep phase is reset and the sine master is
        // rebuilt.
        GeneratorState.SweepPhase = 0;
        generatorWindow->BuildSineMaster();
        for (GenPanel* p : GenPanels()) genpanel::SetPosition(p->frequencySlider, 10);
        (generatorWindow->*r.range)(generatorWindow);
        RunTimebase(r.timebase);
        // The panel shows Ch2 as trigger source from here on, without its
        // handler: the source in use stays as it was.
        if (r.index == 5) mainWindow->triggerPanel.ch2Button->SetDown(true);
        rangeChanged_ = true;
        rangeIndex_ = r.index;
    }
    // The timebase rows are applied whether or not a range was changed, so the timebase keeps up
    // between range changes.
    for (const TimebaseStep& t : kTimebaseSteps)
        if (ft >= t.fromTenths && instrument.settings.TimeDivValue == t.now) RunTimebase(t.next);
}

// Each pass measures and handles a pause, then lets auto scale try a new CH1 range. A pass that
// changes the range measures the same frequency again, so a point is recorded only at a range auto
// scale leaves unchanged.
Sweep::Outcome Sweep::Measure() {
    for (;;) {
        if ((m_.IsDc() ? MeasureDc() : MeasureAc()) == Outcome::End) return Outcome::End;
        if (Bode.Sweep.Paused) {
            b_.warningLabel->SetCaption("        Click \"Pause\" to continue.");
            // A Stop while paused still records the point measured before
            // the pause, as it stands (no range change, no new capture);
            // the sweep ends after it.
            WaitWhilePaused();
            if (Closing()) return Outcome::End;
            // Returning Continue records the point already measured, and Step then ends the sweep
            // on the Stop.
            if (StopRequested()) return Outcome::Continue;
        }
        if (!RangeChanged()) return Outcome::Continue;
    }
}

Sweep::Outcome Sweep::Acquire() {
    if (ScopeOptions.NoScopeMode) {
        // No capture to wait for; a Stop seen now still ends the step.
        ProcessMessages();
        return StopRequested() ? Outcome::End : Outcome::Continue;
    }
    // Starts one capture and returns whether a record came. The loop below handles messages until
    // the acquisition is idle, a Stop is requested or the program closes.
    const bool record = mainWindow->CaptureSingleRecord(CaptureKind::Bode);
    while (!Acquisition().Idle() && !StopRequested() && !Closing()) WaitForMessage();
    ProcessMessages();
    if (StopRequested()) return Outcome::End;
    // No record (time-out, device gone): nothing new to measure.
    return record ? Outcome::Continue : Outcome::End;
}

// `fill` builds one DC level's master; the generator is switched to DC mode and applied, and the
// display shows `text`. The mean is read only after the third capture. With Normalize, CH2's mean
// is also read, converted to CH1's unit.
Sweep::Outcome Sweep::DcLevel(void (GeneratorWindow::*fill)(), const char* text, double& ch1, double& ch2) {
    (generatorWindow->*fill)();
    GeneratorState.Mode = genmode::Dc;
    generatorWindow->OnApplyTimer(generatorWindow);
    genpanel::DrawText(mainWindow->generatorPanel->frequencyDisplay, 10, 5, text);
    genpanel::Show(mainWindow->generatorPanel->frequencyDisplay, true);
    GeneratorState.FrequencyDisplayOn = 1;
    for (int i = 0; i < 3; ++i)
        if (Acquire() == Outcome::End) return Outcome::End;
    MeasureChannel(true);
    ch1 = MeasuredValues.Mean;
    if (Bode.Settings.Normalize) {
        MeasureChannel(false);
        ch2 = Ch2InCh1Unit(MeasuredValues.Mean);
    }
    return Outcome::Continue;
}

// The two DC levels stand in for the sine's peaks: half their difference divided by √2. Example:
// -1 and +1 give 2 / 2 / 1.414 = 0.707. With Normalize, the generator RMS is scaled by the CH1
// swing over the CH2 swing. Example: 0.707 × 1 / 2 = 0.354.
Sweep::Outcome Sweep::MeasureDc() {
    double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    if (DcLevel(&GeneratorWindow::BuildDcNegativeMaster, "+DC               ", a1, b1) == Outcome::End) return Outcome::End;
    if (DcLevel(&GeneratorWindow::BuildDcPositiveMaster, "-DC               ", a2, b2) == Outcome::End) return Outcome::End;
    if (!Bode.Settings.Normalize)
        MeasuredValues.Rms = std::fabs(a2 - a1) / 2 / kSqrt2;
    else if (b2 == b1)
        MeasuredValues.Rms = 0;  // no input swing: recorded as no reading
    else
        MeasuredValues.Rms = GeneratorRmsInCh1Unit() * std::fabs(a2 - a1) / std::fabs(b2 - b1);
    if (ScopeOptions.NoScopeMode) MeasuredValues.Rms = kNoScopeReading;
    return Outcome::Continue;
}

// Captures are repeated until three tests pass. First, while the multiplier is above 1 and the
// step fraction is not 1.0, readings must settle, giving up after the 21st capture. Second, the
// settle wait must be over. Third, the trace level must lie between 64 and 192, giving up after
// the 31st capture.
Sweep::Outcome Sweep::MeasureAc() {
    genpanel::Show(mainWindow->generatorPanel->frequencyDisplay, true);
    GeneratorState.FrequencyDisplayOn = 1;
    // After a range change this step, the generator is not applied again here.
    if (!rangeChanged_) generatorWindow->OnApplyTimer(generatorWindow);
    int n = 0;
    // The settle timer's handler sets WaitElapsed back to 1 when the interval ends.
    if (Bode.Settings.WaitSeconds > 0) {
        b_.settleTimer->SetInterval(Bode.Settings.WaitSeconds * 1000);
        Bode.Sweep.WaitElapsed = 0;
        b_.settleTimer->SetEnabled(true);
    }
    for (;;) {
        if (Acquire() == Outcome::End) return Outcome::End;
        previous_ = last_;
        MeasureChannel(true);
        last_ = MeasuredValues.Rms;
        if (Bode.Settings.Normalize) {
            MeasureChannel(false);
            const double input = Ch2InCh1Unit(MeasuredValues.Rms);
            // Output is scaled by generator RMS over input. A zero input gives 0, which
            // RecordAndPlot writes as -80 dB.
            last_ = input > 0 ? GeneratorRmsInCh1Unit() * last_ / input : 0;
            MeasuredValues.Rms = last_;
        }
        ++n;
        bool settled = false;
        if (ScopeOptions.NoScopeMode) {
            MeasuredValues.Rms = kNoScopeReading;
            // A level of 128 passes the trace-level test at once.
            MeasuredValues.TraceLevel = 128;
        }
        if (previous_ > 0) {
            const double r = std::fabs(MeasuredValues.Rms) / std::fabs(previous_);
            // Settled when the new reading is within ±5% of the one before. Example: 1.03 after
            // 1.00 has settled, but 1.06 has not.
            settled = 0.95 < r && r < 1.05;
        }
        if (m_.Value() > 1 && !settled && n <= 20 && Bode.Settings.StepFraction != 1.0) continue;
        if (!Bode.Sweep.WaitElapsed) {
            // Without acquisitions nothing else lets time pass.
            if (ScopeOptions.NoScopeMode) WaitForMessage();
            if (StopRequested()) return Outcome::End;
            continue;
        }
        if ((MeasuredValues.TraceLevel <= 64 || MeasuredValues.TraceLevel >= 192) && n <= 30) continue;
        return Outcome::Continue;
    }
}

// Returns End on Stop or closing. Callers check those flags again themselves after the wait.
Sweep::Outcome Sweep::WaitWhilePaused() {
    while (Bode.Sweep.Paused && !StopRequested() && !Closing()) WaitForMessage();
    return StopRequested() || Closing() ? Outcome::End : Outcome::Continue;
}

// Table rows run from 3 V down, so row + 1 is a more sensitive range. Below 10% of full scale the
// sweep moves one row down the table, and at 75% or more one row up. Example: with full scale 2.0,
// a reading of 0.15 moves to the next row. At either end of the table, or for a code not in it,
// nothing changes.
bool Sweep::RangeChanged() {
    if (!Bode.Settings.AutoScale) return false;
    const int row = Ch1Row();
    if (row < 0) return false;
    const double F = bode::FullScale(instrument.settings.Ch1VoltsPerDiv);
    const int lastRow = kVoltsPerDivRows - 1;
    if (F * 0.1 > MeasuredValues.Rms) {
        if (row == lastRow) return false;
        PressCh1Range(row + 1);
    } else if (MeasuredValues.Rms >= F * 0.75) {
        if (row == 0) return false;
        PressCh1Range(row - 1);
    } else {
        return false;
    }
    b_.sweepStatusLabel->SetCaption("Changing Voltage Scale...");
    return true;
}

// v is the reading converted to the header unit. The dB value uses the raw reading against the
// current range's full scale plus its DbTop. The y position uses v against the starting full scale
// with auto scale, or the raw reading against the current full scale without it. A reading of 0 or
// less gives "-80" and the bottom row. Example: a " mVrms" header and a reading of 0.25 on a volts
// range give v = 250.
void Sweep::RecordAndPlot() {
    const VoltsPerDivCode code = instrument.settings.Ch1VoltsPerDiv;
    const bool headerMv = unit_ == " mVrms";
    double v = MeasuredValues.Rms;
    if (headerMv && !bode::MillivoltRange(code)) v *= 1000;
    if (!headerMv && bode::MillivoltRange(code)) v /= 1000;
    const double F = bode::FullScale(code);
    const double value = Bode.Settings.AutoScale ? v : MeasuredValues.Rms;
    const double reference = Bode.Settings.AutoScale ? startFullScale_ : F;
    std::string db = "-80";
    int y = height_;
    if (MeasuredValues.Rms > 0) {
        db = bode::Fixed(20 * std::log10(MeasuredValues.Rms / F) + bode::DbTop(code), 3);
        y = bode::AmplitudeY(value, reference, height_, Bode.Settings.VerticalScale);
    }
    std::string line = (m_.IsDc() ? std::string("  0") : bode::FrequencyText(f0_ * m_.Value() / 10)) + "\t" +
                       bode::ValueText(v) + "\t" + db;
    std::optional<int> phaseY;
    if (Bode.Settings.PhasePlot) {
        // No measurable phase is recorded as 0.0 and drawn on the centre
        // line, as the re-plot reads a missing phase.
        const double phase = m_.IsDc() ? 0.0 : mainWindow->calculate_phase().value_or(0.0);
        line += "\t" + bode::Fixed(phase, 1);
        // Both y values are offset by the margin, as x is below, to leave room for the plot
        // border.
        phaseY = bode::PhaseY(phase, height_) + Bode.Settings.Margin;
    }
    b_.dataMemo->AddLine(line);
    const int x = bode::PlotX(m_.Value(), width_, Bode.Settings.SpanRatio, Bode.Settings.LogScale) + Bode.Settings.Margin;
    bode::PlotPoint(b_.plotImage->GetCanvas(), pen_, first_, x, y + Bode.Settings.Margin, phaseY, Bode.Plot.LastAmplitudePoint,
                    Bode.Plot.LastPhasePoint);
    first_ = false;
    lastX_ = x;
    ShowStatus(y);
}

void Sweep::ShowStatus(int y) {
    ui::Label* l = b_.warningLabel;
    l->SetCaption("");
    if (y > height_) l->SetCaption("Trace is below the display area!");
    if (y < 0) l->SetCaption("Trace is above the display area!");
    // Later captions replace earlier ones, so a trace-level warning wins over the out-of-area
    // warnings, and the pause caption wins over all of them.
    if (MeasuredValues.TraceLevel <= 50) l->SetCaption("Adjust oscilloscope trace Y position upwards!");
    if (MeasuredValues.TraceLevel >= 205) l->SetCaption("Adjust oscilloscope trace Y position downwards!");
    if (Bode.Sweep.Paused) {
        l->SetCaption("     Click Pause to continue.");
        WaitWhilePaused();
    }
}

void Sweep::Advance() {
    // After the DC point the sweep goes to the start frequency (multiplier 1). Otherwise log steps
    // come first, then octave steps, then linear steps.
    if (m_.IsDc())
        m_.Set(1.0);
    else if (Bode.Settings.LogSteps)
        m_.AddDecade(Bode.Settings.StepFraction);
    else if (Bode.Settings.OctaveSteps)
        m_.MultiplyOctave(Bode.Settings.OctaveStepRatio);
    else
        m_.AddLinear(Bode.Settings.StepFraction);
}

bool Sweep::Ended() const {
    // The last point was drawn at the right edge, or the range is passed.
    return lastX_ >= width_ + Bode.Settings.Margin || StopRequested() || f0_ * m_.Value() >= kTopTenths;
}

// Stop is pressed through OnStopClick before EndSweep, so a stop request also covers a sweep that
// reached its end. With auto scale, CH1 goes back to its starting row before the redraw. Start
// From DC is enabled only on a linear scale.
void Sweep::End() {
    BodeWindow& b = b_;
    GeneratorState.SweepPhase = 0;
    b.sweepStatusLabel->SetCaption("");
    b.stopButton->SetDown(true);
    b.OnStopClick(b.stopButton);
    Acquisition().EndSweep();
    b.RestoreMargins();
    b.startFromDcCheckBox->SetEnabled(!b.logFrequencyScaleCheckBox->Checked());
    for (ui::RadioButton* r :
         {b.scaleVoltsRadio, b.scale10dBRadio, b.scale5dBRadio, b.scale1dBRadio, b.frequencyRange1kHzRadio, b.frequencyRange10kHzRadio,
          b.frequencyRange100kHzRadio, b.frequencyRange1MHzRadio, b.start4DecadesRadio, b.start3DecadesRadio, b.start2DecadesRadio, b.start1DecadeRadio})
        r->SetEnabled(true);
    for (ui::MenuItem* item : {b.automaticVoltageScaleMenuItem, b.traceColorsMenuItem, b.openImageMenuItem, b.saveImageMenuItem, b.saveDataMenuItem,
                               b.openDataMenuItem, b.multipleTracesMenuItem, b.colorsMenuItem, b.editMenu, b.viewMenu})
        item->SetEnabled(true);
    if (Bode.Settings.MultiTrace) {
        b.clearAllButton->SetVisible(true);
        b.clearLastButton->SetVisible(true);
    }
    if (Bode.Settings.AutoScale) {
        const int row = VoltsPerDivRowOf(startCode_);
        if (row >= 0) PressCh1Range(row);
    }
    b.draw();
    Bode.Sweep.AutoScaleActive = 0;
    if (mainWindow) mainWindow->generatorPanel->SetControlsEnabled(true);
}

}  // namespace

// The whole sweep runs inside this handler. The window stays responsive only through the message
// handling in the sweep's waits.
void BodeWindow::OnStartClick(ui::Object*) {
    // A second Start during a sweep changes nothing: the running sweep
    // keeps the oscilloscope and its capture.
    if (Acquisition().SweepRunning() || !mainWindow || !generatorWindow) return;
    mainWindow->generatorPanel->SetControlsEnabled(false);
    if (!Bode.Settings.AllowAveraging) AveragingOff();
    // Trace shifts are cleared between erasing and redrawing the main picture.
    if (ScopeView.TraceShift.Ch1 != 0 || ScopeView.TraceShift.Ch2 != 0) {
        EraseTraces(MainPicture);
        ScopeView.TraceShift = {};
        DrawTracesAndNotes(MainPicture);
    }
    // The Run button is set up and its handler called before the sweep's captures begin.
    mainWindow->runButton->SetDown(false);
    mainWindow->OnRunClick(mainWindow->runButton);
    Sweep(*this).Run();
}

// Clearing Paused releases every pause wait. The stop request is what StopRequested reports to the
// running sweep.
void BodeWindow::OnStopClick(ui::Object*) {
    pauseButton->SetDown(false);
    warningLabel->SetCaption("");
    Bode.Sweep.Paused = 0;
    Acquisition().RequestStop(StopReason::SweepStopped);
}

void BodeWindow::OnPauseClick(ui::Object*) {
    // The pause follows the button's down state, so a second click resumes the sweep.
    Bode.Sweep.Paused = pauseButton->Down();
    if (!Bode.Sweep.Paused) warningLabel->SetCaption("");
}

// Presses Stop as a click would; does nothing when the Bode window does not exist.
void BodePressStop() {
    if (!bodeWindow) return;
    bodeWindow->stopButton->SetDown(true);
    bodeWindow->OnStopClick(bodeWindow->stopButton);
}

void BodeWindow::OnSettleTimer(ui::Object*) {
    // Fires once per wait: it disables itself and marks the wait over, which lets MeasureAc go on.
    settleTimer->SetEnabled(false);
    Bode.Sweep.WaitElapsed = 1;
}
