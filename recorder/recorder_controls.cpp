// The recorder's front panel: 16 time/div buttons that set the sample
// clock and the display zoom, per channel six volts/div and three coupling
// buttons, the position slider and the on/off switch. The input controls
// write the main window's instrument state and send the settings packet,
// since the recorder drives the same input stage as the oscilloscope.
#include <cmath>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_settings.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "recorder/recorder_form.h"
#include "scope/panel/front_panel.h"
#include "recorder/recorder_controls.h"

namespace {

// ---- time/div ----
struct TimeDivRow {
    // Sample timer period in milliseconds.
    std::int32_t intervalMs;
    // Display step per sample; ApplyTimeDiv scales it by the ratio of the run interval to the
    // stored record's interval.
    double baseStep;
    // Shown on screen as the sample rate.
    const char* rateText;
    const char* label;
};
// Row indexes of kTimeDiv, in the same order as the table.
enum RecorderTimeDiv : int {
    kRec2000s, kRec1000s, kRec500s, kRec200s, kRec100s, kRec50s, kRec20s, kRec10s, kRec5s, kRec2s, kRec1s,
    kRec05s, kRec02s, kRec01s, kRec50ms, kRec20ms
};
// From 1s down the interval stays 10 ms and only the base step shrinks, so faster settings zoom
// the display instead of sampling faster. 0.5s halves 6.25 to 3.125, and 20ms gives 6.25 / 50 =
// 0.125.
constexpr TimeDivRow kTimeDiv[] = {
    {20000, 6.25, "1S/20s", "2000s"}, {10000, 6.25, "1S/10s", "1000s"}, {5000, 6.25, "1S/5s", "500s"},
    {2000, 6.25, "1S/2s", "200s"},    {1000, 6.25, "1S/s", "100s"},     {500, 6.25, "2S/s", "50s"},
    {200, 6.25, "5S/s", "20s"},       {100, 6.25, "10S/s", "10s"},      {50, 6.25, "20S/s", "5s"},
    {20, 6.25, "50S/s", "2s"},        {10, 6.25, "100S/s", "1s"},       {10, 3.125, "100S/s", "0.5s"},
    {10, 1.25, "100S/s", "0.2s"},     {10, 0.625, "100S/s", "0.1s"},    {10, 0.3125, "100S/s", "50ms"},
    {10, 0.125, "100S/s", "20ms"},
};

// Demo table elements per sample by the interval in 10 ms units.
int DemoStepFor(int tenMs) {
    // Pairs of interval in 10 ms units and demo step. 200 ms gives 20 and step 20, 50 ms gives 5
    // and step 4; an interval not listed keeps the current step.
    static constexpr std::pair<int, int> kSteps[] = {{1, 1},     {2, 2},     {5, 4},     {10, 10},
                                                     {20, 20},   {50, 40},   {100, 100}, {200, 200},
                                                     {500, 400}, {1000, 1000}, {2000, 2000}};
    for (auto [g, step] : kSteps)
        if (g == tenMs) return step;
    return Recorder.Demo.Step;
}

// ---- volts/div: the recorder's own range terms ----
enum class RangeTerm { Zero, Calibrated, Alternate };
// Extra term each volts/div row passes to SetVoltsPerDiv, in button order. 3V and 100mV pass none,
// 1V and 30mV the channel's calibrated offset at 1 V, and 300mV and 10mV its alternate range term.
constexpr RangeTerm kRangeTerms[kVoltsPerDivRows] = {RangeTerm::Zero,       RangeTerm::Calibrated,
                                                     RangeTerm::Alternate,  RangeTerm::Zero,
                                                     RangeTerm::Calibrated, RangeTerm::Alternate};

// Any channel other than 1 reads channel 2's values; row must be 0 to 5.
std::int32_t RangeTermOf(int channel, int row) {
    switch (kRangeTerms[row]) {
        case RangeTerm::Zero: return 0;
        case RangeTerm::Calibrated: return channel == 1 ? instrument.calibration.Ch1OffsetAt1V : instrument.calibration.Ch2OffsetAt1V;
        case RangeTerm::Alternate: return channel == 1 ? instrument.offsetTerms.Ch1RangeAlt : instrument.offsetTerms.Ch2RangeAlt;
    }
    return 0;
}

// Indexes into SetCoupling's button and coupling arrays.
constexpr int kCouplingAc = 0, kCouplingDc = 1, kCouplingGnd = 2;

}  // namespace

// ---- time/div ----

void RecorderWindow::SetTimeBase(std::int32_t intervalMs, double baseStep, const char* rateText, const char* label) {
    Recorder.Screen.Text.SampleRate = rateText;
    // The interval times 50: 10 ms gives 500. ApplyTimeDiv divides by 500 to get tens of
    // milliseconds.
    Recorder.Run.IntervalCode = intervalMs * 50;
    sampleTimer->SetInterval(std::uint32_t(intervalMs));
    Recorder.Screen.View.BaseStep = baseStep;
    // Called last because ApplyTimeDiv reads IntervalCode and BaseStep.
    ApplyTimeDiv(label);
}

// Each handler looks up its own row, so kTimeDiv and the enum must stay in the same order.
#define RECORDER_TIME_DIV_HANDLER(name, row)                                                \
    void RecorderWindow::name(ui::Object*) {                                                    \
        const TimeDivRow& r = kTimeDiv[row];                                                \
        SetTimeBase(r.intervalMs, r.baseStep, r.rateText, r.label);                         \
    }
RECORDER_TIME_DIV_HANDLER(OnTimeDiv2000sClick, kRec2000s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv1000sClick, kRec1000s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv500sClick, kRec500s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv200sClick, kRec200s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv100sClick, kRec100s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv50sClick, kRec50s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv20sClick, kRec20s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv10sClick, kRec10s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv5sClick, kRec5s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv2sClick, kRec2s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv1sClick, kRec1s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv500msClick, kRec05s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv200msClick, kRec02s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv100msClick, kRec01s)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv50msClick, kRec50ms)
RECORDER_TIME_DIV_HANDLER(OnTimeDiv20msClick, kRec20ms)
#undef RECORDER_TIME_DIV_HANDLER

void RecorderWindow::ApplyTimeDiv(const std::string& label) {
    ClearScreenIfRequested();
    EraseTraces();
    const int L = Recorder.Screen.View.GridLeft;
    // The old rate text is erased by redrawing it in the background colour; the text shown is
    // remembered for the next erase.
    DrawScreenText(Recorder.Screen.Text.SampleRateShown, L + 352, 3, UserColors.Scope.Background);
    if (Recorder.Screen.SampleRateOn) DrawScreenText(Recorder.Screen.Text.SampleRate, L + 352, 3, UserColors.Scope.TimeMarker);
    Recorder.Screen.Text.SampleRateShown = Recorder.Screen.Text.SampleRate;
    // The stored record keeps its own interval.
    Recorder.Screen.View.DisplayStep = double(Recorder.Run.IntervalCode) / Recorder.Record.IntervalCode * Recorder.Screen.View.BaseStep;
    // Same erase-then-draw pattern for the time/div label at its own position.
    DrawScreenText(Recorder.Screen.Text.TimeDiv, L + 151, 3, UserColors.Recorder.Background);
    DrawScreenText(label, L + 151, 3, UserColors.Recorder.TimeMarker);
    Recorder.Screen.Text.TimeDiv = label.substr(0, 50);
    DrawTimeReadout();
    DrawTraces();
    if (DeviceLink.Demo) {
        // Rounded to whole tens of milliseconds: code 500 gives 1, code 25000 gives 50 and demo
        // step 40.
        const int g = int(Recorder.Run.IntervalCode / 500.0 + 0.5);
        Recorder.Demo.Step = std::uint16_t(DemoStepFor(g));
        ScaleDemoTables();
    }
    ShowPicture();
}

// ---- volts/div and coupling ----

void RecorderWindow::SetVolts(int channel, int row) {
    ui::SpeedButton* const buttons[2][kVoltsPerDivRows] = {
        {ch1Volts3VButton, ch1Volts1VButton, ch1Volts300mVButton, ch1Volts100mVButton, ch1Volts30mVButton, ch1Volts10mVButton},
        {ch2Volts3VButton, ch2Volts1VButton, ch2Volts300mVButton, ch2Volts100mVButton, ch2Volts30mVButton, ch2Volts10mVButton}};
    buttons[channel - 1][row]->SetDown(true);
    const VoltsPerDivRow& v = kVoltsPerDiv[std::size_t(row)];
    // Only the label follows the probe setting; the volts code and range term are the same for x1
    // and x10.
    const bool x10 = (channel == 1 ? VerticalState.ProbeX10.Ch1 : VerticalState.ProbeX10.Ch2) != 0;
    // The row's volts code goes out together with that row's extra term from RangeTermOf.
    instrument.SetVoltsPerDiv(channel, v.code, RangeTermOf(channel, row));
    ApplyChannelSettings(x10 ? v.labelX10 : v.labelX1, channel);
    DrawVoltReadout();
}

void RecorderWindow::OnCh1Volts3VClick(ui::Object*) { SetVolts(1, 0); }
void RecorderWindow::OnCh1Volts1VClick(ui::Object*) { SetVolts(1, 1); }
void RecorderWindow::OnCh1Volts300mVClick(ui::Object*) { SetVolts(1, 2); }
void RecorderWindow::OnCh1Volts100mVClick(ui::Object*) { SetVolts(1, 3); }
void RecorderWindow::OnCh1Volts30mVClick(ui::Object*) { SetVolts(1, 4); }
void RecorderWindow::OnCh1Volts10mVClick(ui::Object*) { SetVolts(1, 5); }
void RecorderWindow::OnCh2Volts3VClick(ui::Object*) { SetVolts(2, 0); }
void RecorderWindow::OnCh2Volts1VClick(ui::Object*) { SetVolts(2, 1); }
void RecorderWindow::OnCh2Volts300mVClick(ui::Object*) { SetVolts(2, 2); }
void RecorderWindow::OnCh2Volts100mVClick(ui::Object*) { SetVolts(2, 3); }
void RecorderWindow::OnCh2Volts30mVClick(ui::Object*) { SetVolts(2, 4); }
void RecorderWindow::OnCh2Volts10mVClick(ui::Object*) { SetVolts(2, 5); }

void RecorderWindow::SetCoupling(int channel, int kind) {
    ui::SpeedButton* const buttons[2][3] = {{ch1AcButton, ch1DcButton, ch1GndButton},
                                            {ch2AcButton, ch2DcButton, ch2GndButton}};
    // kind is kCouplingAc, kCouplingDc or kCouplingGnd and indexes both the buttons and the
    // coupling values.
    buttons[channel - 1][kind]->SetDown(true);
    using scope_settings::Coupling;
    constexpr Coupling kCouplingOfButton[3] = {Coupling::Ac, Coupling::Dc, Coupling::Gnd};
    instrument.SetCoupling(channel, kCouplingOfButton[kind]);
    // The coupling is sent at once. The label is then redrawn from the channel's plain range text,
    // which gets its AC mark again if needed.
    SendScopeSettings();
    ApplyChannelSettings(channel == 1 ? Recorder.Screen.Text.Ch1RangePlain : Recorder.Screen.Text.Ch2RangePlain, channel);
}

void RecorderWindow::OnCh1AcClick(ui::Object*) { SetCoupling(1, kCouplingAc); }
void RecorderWindow::OnCh1DcClick(ui::Object*) { SetCoupling(1, kCouplingDc); }
void RecorderWindow::OnCh1GndClick(ui::Object*) { SetCoupling(1, kCouplingGnd); }
void RecorderWindow::OnCh2AcClick(ui::Object*) { SetCoupling(2, kCouplingAc); }
void RecorderWindow::OnCh2DcClick(ui::Object*) { SetCoupling(2, kCouplingDc); }
void RecorderWindow::OnCh2GndClick(ui::Object*) { SetCoupling(2, kCouplingGnd); }

void RecorderWindow::ApplyChannelSettings(const std::string& label, int channel) {
    ClearScreenIfRequested();
    const int L = Recorder.Screen.View.GridLeft;
    // Other channel numbers skip the label but still set the DACs and redraw.
    if (channel == 1 || channel == 2) {
        const bool one = channel == 1;
        std::string& shown = one ? Recorder.Screen.Text.Ch1Range : Recorder.Screen.Text.Ch2Range;
        const int x = L + (one ? 10 : 70);
        // Erases the label shown now before it is replaced.
        DrawScreenText(shown, x, 3, UserColors.Recorder.Background);
        (one ? Recorder.Screen.Text.Ch1RangePlain : Recorder.Screen.Text.Ch2RangePlain) = label.substr(0, 50);
        std::string text = label;
        // AC coupling is marked by a trailing "~". The plain text is stored without it, so the
        // next call starts from the unmarked label.
        if ((one ? instrument.settings.Ch1AcCoupled : instrument.settings.Ch2AcCoupled) == 1) text += "~";
        // Drawn only while the recorder shows the channel, but `shown` is updated either way, so
        // the next erase covers the right text.
        if (one ? instrument.recorderChannelsOn.Ch1 : instrument.recorderChannelsOn.Ch2) DrawScreenText(text, x, 3, one ? UserColors.Recorder.Ch1 : UserColors.Recorder.Ch2);
        shown = text.substr(0, 50);
    }
    Set_DACs();
    if (DeviceLink.Demo) ScaleDemoTables();
    ShowPicture();
}

void RecorderWindow::RelabelVoltsButtons(int channel, bool x10) {
    ui::SpeedButton* const buttons[2][kVoltsPerDivRows] = {
        {ch1Volts3VButton, ch1Volts1VButton, ch1Volts300mVButton, ch1Volts100mVButton, ch1Volts30mVButton, ch1Volts10mVButton},
        {ch2Volts3VButton, ch2Volts1VButton, ch2Volts300mVButton, ch2Volts100mVButton, ch2Volts30mVButton, ch2Volts10mVButton}};
    // Every caption of the channel switches between its x1 and x10 form.
    for (int r = 0; r < kVoltsPerDivRows; ++r)
        buttons[channel - 1][r]->SetCaption(x10 ? kVoltsPerDiv[std::size_t(r)].captionX10
                                                : kVoltsPerDiv[std::size_t(r)].captionX1);
}

// ---- position sliders ----

void RecorderWindow::SetPositionSlider(int channel, int position) {
    (channel == 1 ? ch1PositionSlider : ch2PositionSlider)->SetPosition(position);
}

void RecorderWindow::OnCh1PositionChange(ui::Object*) { SliderChange(1); }
void RecorderWindow::OnCh2PositionChange(ui::Object*) { SliderChange(2); }

void RecorderWindow::SliderChange(int channel) {
    const bool one = channel == 1;
    ui::TrackBar* slider = one ? ch1PositionSlider : ch2PositionSlider;
    const int position = slider->Position();
    std::int32_t& last = one ? Recorder.Screen.LastSlider.Ch1 : Recorder.Screen.LastSlider.Ch2;
    // A stopped record from the instrument follows the slider.
    if (!Acquisition().RecorderHoldsInstrument() && (RecordPipeline.LiveDataFlags & kRecorderLiveRecord)) {
        EraseTraces();
        (one ? Recorder.Screen.TraceShift.Ch1 : Recorder.Screen.TraceShift.Ch2) += last - position;
        DrawTraces();
    }
    if (Recorder.Run.ClearRequest) {
        ClearScreenIfRequested();
        DrawTraces();
    }
    // The main window's slider computes and sends the offset DAC byte;
    // when it moved this slider itself it is doing so already.
    if (mainWindow && TrackBarEventsEnabled) {
        VerticalPanel& main = mainWindow->ChannelPanel(channel);
        // Moves the main window's slider only when its setting differs; otherwise the same
        // position is re-applied, with no second move.
        if (scopeSettings.Get().Ch(channel).position != position)
            main.MovePosition(position);
        else
            main.ApplyPosition();
    }
    // Drawn once with the old zero base here and once with the new one below.
    ZeroMark(channel);
    last = position;
    const int offs = one ? instrument.calibration.Ch1OffsetAt3V : instrument.calibration.Ch2OffsetAt3V;
    const std::int32_t range = one ? instrument.offsetTerms.Ch1Range : instrument.offsetTerms.Ch2Range;
    const std::int32_t timebase = one ? instrument.offsetTerms.Ch1Timebase : instrument.offsetTerms.Ch2Timebase;
    std::int32_t term = position;
    // The term is clamped so the low byte of the offset sum plus the position stays within 0 to
    // 255. A low byte of 200 with position 80 gives s = 280 and a term of 55; a low byte of 10
    // with position -30 gives s = -20 and a term of -10.
    const int s = ((offs + range + timebase) & 0xFF) + position;
    if (s > 255) term -= s - 255;
    if (s < 0) term += -s;
    instrument.SetPositionTerm(channel, term);
    (one ? Recorder.Screen.ZeroBase.Ch1 : Recorder.Screen.ZeroBase.Ch2) = offs + term;
    if (DeviceLink.Demo) ScaleDemoTables();
    ZeroMark(channel);
    DrawVoltReadout();
    ShowPicture();
}

// ---- channel switches ----

void RecorderWindow::OnCh1OnClick(ui::Object*) { ChannelSwitch(1); }
void RecorderWindow::OnCh2OnClick(ui::Object*) { ChannelSwitch(2); }
void RecorderWindow::OnCh1OffClick(ui::Object*) { ApplyCh1OnOff(); }
void RecorderWindow::OnCh2OffClick(ui::Object*) { ApplyCh2OnOff(); }

void RecorderWindow::ChannelSwitch(int channel) {
    ui::SpeedButton* on = channel == 1 ? ch1OnButton : ch2OnButton;
    ui::SpeedButton* off = channel == 1 ? ch1OffButton : ch2OffButton;
    DrawZeroMarks();
    // Off is set from On, ChannelDso reads Off, then On is set from Off, so the two buttons always
    // end up opposite. The zero marks are drawn before and after the change.
    off->SetDown(!on->Down());
    ChannelDso(channel);
    on->SetDown(!off->Down());
    DrawZeroMarks();
    // Sends the instrument state that ChannelDso just changed.
    SendScopeSettings();
}

void RecorderWindow::ApplyCh1OnOff() { ChannelDso(1); }
void RecorderWindow::ApplyCh2OnOff() { ChannelDso(2); }

void RecorderWindow::ChannelDso(int channel) {
    const bool one = channel == 1;
    // The channel counts as on whenever its Off button is up.
    const bool on = !(one ? ch1OffButton : ch2OffButton)->Down();
    byte& drawn = one ? Recorder.Screen.TraceDrawn.Ch1 : Recorder.Screen.TraceDrawn.Ch2;
    ClearScreenIfRequested();
    // DrawChannelTrace runs only when the on state and the drawn flag disagree, and the flag then
    // records the new state.
    if (!on && drawn) {
        DrawChannelTrace(channel);
        drawn = 0;
    } else if (on && !drawn) {
        DrawChannelTrace(channel);
        drawn = 1;
    }
    // The markers are drawn before and after the instrument change.
    DrawMarkers();
    instrument.SetRecorderChannelOn(one ? 1 : 2, on ? 1 : 0);
    DrawMarkers();
    ShowLabelCh(channel, on);
    DrawVoltReadout();
    ShowPicture();
}

void RecorderWindow::ShowLabelCh(int channel, bool on) {
    const bool one = channel == 1;
    const ui::Color colour = one ? UserColors.Recorder.Ch1 : UserColors.Recorder.Ch2;
    // When off, the range text is drawn in the background colour.
    DrawScreenText(one ? Recorder.Screen.Text.Ch1Range : Recorder.Screen.Text.Ch2Range, Recorder.Screen.View.GridLeft + (one ? 10 : 70), 3,
                  on ? colour : UserColors.Recorder.Background);
    ui::Label* label = one ? ch1Label : ch2Label;
    ui::Font f = label->GetFont();
    // Grey when off.
    f.color = on ? colour : ui::RGB(128, 128, 128);
    label->SetFont(f);
}

// ---- the main window's twins ----

void RecorderRelabelVoltsButtons(int channel, bool x10) {
    // Does nothing while no recorder window exists.
    if (recorderWindow) recorderWindow->RelabelVoltsButtons(channel, x10);
}

void RecorderSetPositionSlider(int channel, int position) {
    // Does nothing while no recorder window exists.
    if (recorderWindow) recorderWindow->SetPositionSlider(channel, position);
}
