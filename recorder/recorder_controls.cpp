// The recorder's front panel: 16 time/div buttons that set the sample
// clock and the display zoom, per channel six volts/div and three coupling
// buttons, the position slider and the on/off switch. The input controls
// write the main window's instrument state and send the settings packet,
// since the recorder drives the same input stage as the oscilloscope.
#include <cmath>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "recorder/recorder_form.h"
#include "scope/panel/front_panel.h"
#include "recorder/recorder_controls.h"

namespace {

// ---- time/div ----
struct TimeDivRow {
    std::int32_t intervalMs;
    double baseStep;
    const char* rateText;
    const char* label;
};
enum RecorderTimeDiv : int {
    kRec2000s, kRec1000s, kRec500s, kRec200s, kRec100s, kRec50s, kRec20s, kRec10s, kRec5s, kRec2s, kRec1s,
    kRec05s, kRec02s, kRec01s, kRec50ms, kRec20ms
};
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
    static constexpr std::pair<int, int> kSteps[] = {{1, 1},     {2, 2},     {5, 4},     {10, 10},
                                                     {20, 20},   {50, 40},   {100, 100}, {200, 200},
                                                     {500, 400}, {1000, 1000}, {2000, 2000}};
    for (auto [g, step] : kSteps)
        if (g == tenMs) return step;
    return RecorderDemoStep;
}

// ---- volts/div: the recorder's own range terms ----
enum class RangeTerm { Zero, Calibrated, Alternate };
constexpr RangeTerm kRangeTerms[kVoltsPerDivRows] = {RangeTerm::Zero,       RangeTerm::Calibrated,
                                                     RangeTerm::Alternate,  RangeTerm::Zero,
                                                     RangeTerm::Calibrated, RangeTerm::Alternate};

std::int32_t RangeTermOf(int channel, int row) {
    switch (kRangeTerms[row]) {
        case RangeTerm::Zero: return 0;
        case RangeTerm::Calibrated: return channel == 1 ? CalibrationTable.v5_offs1 : CalibrationTable.v5_offs2;
        case RangeTerm::Alternate: return channel == 1 ? OffsetDacTerms.Ch1RangeAlt : OffsetDacTerms.Ch2RangeAlt;
    }
    return 0;
}

constexpr int kCouplingAc = 0, kCouplingDc = 1, kCouplingGnd = 2;

}  // namespace

// ---- time/div ----

void TForm1_rec::SetTimeBase(std::int32_t intervalMs, double baseStep, const char* rateText, const char* label) {
    RecorderText.SampleRate = rateText;
    RecorderIntervalCode = intervalMs * 50;
    FastTimer1->SetInterval(std::uint32_t(intervalMs));
    RecorderView.BaseStep = baseStep;
    AsetaAika(label);
}

#define RECORDER_TIME_DIV_HANDLER(name, row)                                                \
    void TForm1_rec::name(ui::Object*) {                                                    \
        const TimeDivRow& r = kTimeDiv[row];                                                \
        SetTimeBase(r.intervalMs, r.baseStep, r.rateText, r.label);                         \
    }
RECORDER_TIME_DIV_HANDLER(SpeedButton01sClick, kRec2000s)
RECORDER_TIME_DIV_HANDLER(peedButton50msClick, kRec1000s)
RECORDER_TIME_DIV_HANDLER(SpeedButton20msClick, kRec500s)
RECORDER_TIME_DIV_HANDLER(SpeedButton10msClick, kRec200s)
RECORDER_TIME_DIV_HANDLER(SpeedButton5msClick, kRec100s)
RECORDER_TIME_DIV_HANDLER(SpeedButton2msClick, kRec50s)
RECORDER_TIME_DIV_HANDLER(SpeedButton1msClick, kRec20s)
RECORDER_TIME_DIV_HANDLER(SpeedButton05msClick, kRec10s)
RECORDER_TIME_DIV_HANDLER(SpeedButton02msClick, kRec5s)
RECORDER_TIME_DIV_HANDLER(SpeedButton01msClick, kRec2s)
RECORDER_TIME_DIV_HANDLER(SpeedButton50usClick, kRec1s)
RECORDER_TIME_DIV_HANDLER(SpeedButton20usClick, kRec05s)
RECORDER_TIME_DIV_HANDLER(SpeedButton10usClick, kRec02s)
RECORDER_TIME_DIV_HANDLER(SpeedButton5usClick, kRec01s)
RECORDER_TIME_DIV_HANDLER(SpeedButton2usClick, kRec50ms)
RECORDER_TIME_DIV_HANDLER(SpeedButton1usClick, kRec20ms)
#undef RECORDER_TIME_DIV_HANDLER

void TForm1_rec::AsetaAika(const std::string& label) {
    putsataanko();
    poisto();
    const int L = RecorderView.GridLeft;
    TulostaTeksti(RecorderText.SampleRateShown, L + 352, 3, ScopeColors.Background);
    if (RecorderSampleRateOn) TulostaTeksti(RecorderText.SampleRate, L + 352, 3, ScopeColors.TimeMarker);
    RecorderText.SampleRateShown = RecorderText.SampleRate;
    // The stored record keeps its own interval.
    RecorderView.DisplayStep = double(RecorderIntervalCode) / RecordedIntervalCode * RecorderView.BaseStep;
    TulostaTeksti(RecorderText.TimeDiv, L + 151, 3, RecorderColors.Background);
    TulostaTeksti(label, L + 151, 3, RecorderColors.TimeMarker);
    RecorderText.TimeDiv = label.substr(0, 50);
    kursoriaika();
    piirrot();
    if (DemoMode) {
        const int g = int(RecorderIntervalCode / 500.0 + 0.5);
        RecorderDemoStep = std::uint16_t(DemoStepFor(g));
        tee_demo();
    }
    ShowPicture();
}

// ---- volts/div and coupling ----

void TForm1_rec::SetVolts(int channel, int row) {
    ui::SpeedButton* const buttons[2][kVoltsPerDivRows] = {
        {SpeedButton9, SpeedButton15v1, SpeedButton5v1, SpeedButton1p5v1, SpeedButton05v1, SpeedButton015v1},
        {SpeedButton10, SpeedButton15v2, SpeedButton5v2, SpeedButton1p5v2, SpeedButton05v2, SpeedButton015v2}};
    buttons[channel - 1][row]->SetDown(true);
    const VoltsPerDivRow& v = kVoltsPerDiv[std::size_t(row)];
    const bool x10 = (channel == 1 ? Ch1ProbeX10 : Ch2ProbeX10) != 0;
    if (channel == 1) {
        ScopeState.Ch1VoltsPerDiv = v.code;
        OffsetDacTerms.Ch1Range = RangeTermOf(1, row);
    } else {
        ScopeState.Ch2VoltsPerDiv = v.code;
        OffsetDacTerms.Ch2Range = RangeTermOf(2, row);
    }
    asetus(x10 ? v.labelX10 : v.labelX1, channel);
    kursorivoltit();
}

void TForm1_rec::SpeedButton9Click(ui::Object*) { SetVolts(1, 0); }
void TForm1_rec::SpeedButton15v1Click(ui::Object*) { SetVolts(1, 1); }
void TForm1_rec::SpeedButton5v1Click(ui::Object*) { SetVolts(1, 2); }
void TForm1_rec::SpeedButton1p5v1Click(ui::Object*) { SetVolts(1, 3); }
void TForm1_rec::SpeedButton05v1Click(ui::Object*) { SetVolts(1, 4); }
void TForm1_rec::SpeedButton015v1Click(ui::Object*) { SetVolts(1, 5); }
void TForm1_rec::SpeedButton10Click(ui::Object*) { SetVolts(2, 0); }
void TForm1_rec::SpeedButton15v2Click(ui::Object*) { SetVolts(2, 1); }
void TForm1_rec::SpeedButton5v2Click(ui::Object*) { SetVolts(2, 2); }
void TForm1_rec::SpeedButton1p5v2Click(ui::Object*) { SetVolts(2, 3); }
void TForm1_rec::SpeedButton05v2Click(ui::Object*) { SetVolts(2, 4); }
void TForm1_rec::SpeedButton015v2Click(ui::Object*) { SetVolts(2, 5); }

void TForm1_rec::SetCoupling(int channel, int kind) {
    byte& ac = channel == 1 ? ScopeState.Ch1AcCoupled : ScopeState.Ch2AcCoupled;
    byte& connected = channel == 1 ? ScopeState.Ch1Connected : ScopeState.Ch2Connected;
    ui::SpeedButton* const buttons[2][3] = {{SpeedButton_ac1, SpeedButton_dc1, SpeedButton_gnd1},
                                            {SpeedButton__ac2, SpeedButton_dc2, SpeedButton_gnd2}};
    buttons[channel - 1][kind]->SetDown(true);
    if (kind == kCouplingAc) ac = 1, connected = 1;
    if (kind == kCouplingDc) ac = 0, connected = 1;
    if (kind == kCouplingGnd) connected = 0;
    SetKora();
    asetus(channel == 1 ? RecorderText.Ch1RangePlain : RecorderText.Ch2RangePlain, channel);
}

void TForm1_rec::SpeedButton_ac1Click(ui::Object*) { SetCoupling(1, kCouplingAc); }
void TForm1_rec::SpeedButton_dc1Click(ui::Object*) { SetCoupling(1, kCouplingDc); }
void TForm1_rec::SpeedButton_gnd1Click(ui::Object*) { SetCoupling(1, kCouplingGnd); }
void TForm1_rec::SpeedButton__ac2Click(ui::Object*) { SetCoupling(2, kCouplingAc); }
void TForm1_rec::SpeedButton_dc2Click(ui::Object*) { SetCoupling(2, kCouplingDc); }
void TForm1_rec::SpeedButton_gnd2Click(ui::Object*) { SetCoupling(2, kCouplingGnd); }

void TForm1_rec::asetus(const std::string& label, int channel) {
    putsataanko();
    const int L = RecorderView.GridLeft;
    if (channel == 1 || channel == 2) {
        const bool one = channel == 1;
        std::string& shown = one ? RecorderText.Ch1Range : RecorderText.Ch2Range;
        const int x = L + (one ? 10 : 70);
        TulostaTeksti(shown, x, 3, RecorderColors.Background);
        (one ? RecorderText.Ch1RangePlain : RecorderText.Ch2RangePlain) = label.substr(0, 50);
        std::string text = label;
        if ((one ? ScopeState.Ch1AcCoupled : ScopeState.Ch2AcCoupled) == 1) text += "~";
        if (one ? RecorderCh1On : RecorderCh2On) TulostaTeksti(text, x, 3, one ? RecorderColors.Ch1 : RecorderColors.Ch2);
        shown = text.substr(0, 50);
    }
    Set_DACs();
    if (DemoMode) tee_demo();
    ShowPicture();
}

void TForm1_rec::RelabelVoltsButtons(int channel, bool x10) {
    ui::SpeedButton* const buttons[2][kVoltsPerDivRows] = {
        {SpeedButton9, SpeedButton15v1, SpeedButton5v1, SpeedButton1p5v1, SpeedButton05v1, SpeedButton015v1},
        {SpeedButton10, SpeedButton15v2, SpeedButton5v2, SpeedButton1p5v2, SpeedButton05v2, SpeedButton015v2}};
    for (int r = 0; r < kVoltsPerDivRows; ++r)
        buttons[channel - 1][r]->SetCaption(x10 ? kVoltsPerDiv[std::size_t(r)].captionX10
                                                : kVoltsPerDiv[std::size_t(r)].captionX1);
}

// ---- position sliders ----

void TForm1_rec::SetPositionSlider(int channel, int position) {
    (channel == 1 ? TrackBar1 : TrackBar2)->SetPosition(position);
}

void TForm1_rec::TrackBar1Change(ui::Object*) { SliderChange(1); }
void TForm1_rec::TrackBar2Change(ui::Object*) { SliderChange(2); }

void TForm1_rec::SliderChange(int channel) {
    const bool one = channel == 1;
    ui::TrackBar* slider = one ? TrackBar1 : TrackBar2;
    const int position = slider->Position();
    std::int32_t& last = one ? RecorderLastSlider.Ch1 : RecorderLastSlider.Ch2;
    // A stopped record from the instrument follows the slider.
    if (RecorderIdle == 1 && (LiveDataFlags & kRecorderLiveRecord)) {
        poisto();
        (one ? RecorderTraceShift.Ch1 : RecorderTraceShift.Ch2) += last - position;
        piirrot();
    }
    if (RecorderClearRequest) {
        putsataanko();
        piirrot();
    }
    // The main window's slider computes and sends the offset DAC byte;
    // when it moved this slider itself it is doing so already.
    if (Form1 && TrackBarEventsEnabled) {
        ui::TrackBar* main = one ? Form1->TrackBar1 : Form1->TrackBar2;
        if (main->Position() != position)
            main->SetPosition(position);
        else if (one)
            Form1->TrackBar1Change(main);
        else
            Form1->TrackBar2Change(main);
    }
    ZeroMark(channel);
    last = position;
    const int offs = one ? CalibrationTable.offs_1 : CalibrationTable.offs_2;
    const std::int32_t range = one ? OffsetDacTerms.Ch1Range : OffsetDacTerms.Ch2Range;
    const std::int32_t timebase = one ? OffsetDacTerms.Ch1Timebase : OffsetDacTerms.Ch2Timebase;
    std::int32_t& term = one ? OffsetDacTerms.Ch1Position : OffsetDacTerms.Ch2Position;
    term = position;
    const int s = ((offs + range + timebase) & 0xFF) + position;
    if (s > 255) term -= s - 255;
    if (s < 0) term += -s;
    (one ? RecorderZeroBase.Ch1 : RecorderZeroBase.Ch2) = offs + term;
    if (DemoMode) tee_demo();
    ZeroMark(channel);
    kursorivoltit();
    ShowPicture();
}

// ---- channel switches ----

void TForm1_rec::CH1onClick(ui::Object*) { ChannelSwitch(1); }
void TForm1_rec::CH2onClick(ui::Object*) { ChannelSwitch(2); }
void TForm1_rec::SpeedButtonCh1Click(ui::Object*) { ch1_dso(); }
void TForm1_rec::SpeedButtonCh2Click(ui::Object*) { ch2_dso(); }

void TForm1_rec::ChannelSwitch(int channel) {
    ui::SpeedButton* on = channel == 1 ? CH1on : CH2on;
    ui::SpeedButton* off = channel == 1 ? SpeedButtonCh1 : SpeedButtonCh2;
    y_viivat();
    off->SetDown(!on->Down());
    ChannelDso(channel);
    on->SetDown(!off->Down());
    y_viivat();
    SetKora();
}

void TForm1_rec::ch1_dso() { ChannelDso(1); }
void TForm1_rec::ch2_dso() { ChannelDso(2); }

void TForm1_rec::ChannelDso(int channel) {
    const bool one = channel == 1;
    const bool on = !(one ? SpeedButtonCh1 : SpeedButtonCh2)->Down();
    byte& drawn = one ? RecorderTraceDrawn.Ch1 : RecorderTraceDrawn.Ch2;
    putsataanko();
    if (!on && drawn) {
        piirra(channel);
        drawn = 0;
    } else if (on && !drawn) {
        piirra(channel);
        drawn = 1;
    }
    kursorit();
    (one ? RecorderCh1On : RecorderCh2On) = on ? 1 : 0;
    kursorit();
    ShowLabelCh(channel, on);
    kursorivoltit();
    ShowPicture();
}

void TForm1_rec::ShowLabelCh(int channel, bool on) {
    const bool one = channel == 1;
    const ui::Color colour = one ? RecorderColors.Ch1 : RecorderColors.Ch2;
    TulostaTeksti(one ? RecorderText.Ch1Range : RecorderText.Ch2Range, RecorderView.GridLeft + (one ? 10 : 70), 3,
                  on ? colour : RecorderColors.Background);
    ui::Label* label = one ? LabelCh1 : LabelCh2;
    ui::Font f = label->GetFont();
    f.color = on ? colour : ui::RGB(128, 128, 128);
    label->SetFont(f);
}

// ---- the main window's twins ----

void RecorderRelabelVoltsButtons(int channel, bool x10) {
    if (Form1_rec) Form1_rec->RelabelVoltsButtons(channel, x10);
}

void RecorderSetPositionSlider(int channel, int position) {
    if (Form1_rec) Form1_rec->SetPositionSlider(channel, position);
}
