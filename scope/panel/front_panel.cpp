// Tables and arithmetic of the front panel.
#include "scope/panel/front_panel.h"

#include <algorithm>
#include <cmath>

#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/display/view_state.h"

// TimebaseIndex indexes these rows, so the order here must match it. The 6 MHz span row and the
// two 10 us rows share a time/div but differ in code, sample step or fastTerms, and the span row's
// null rateText keeps the pending rate text.
const std::array<TimebaseRow, kTimebaseRows> kTimebases{{
    {"OnTimeDiv500msClick", 50000000, 5, 5, 2, "500ms", "250S/s", false},
    {"OnTimeDiv200msClick", 20000000, 2, 5, 2, "200ms", "625S/s", false},
    {"OnTimeDiv100msClick", 10000000, 93, 5, 2, "100ms", "1.25kS/s", false},
    {"OnTimeDiv50msClick", 5000000, 64, 5, 2, "50ms", "2.5kS/s", false},
    {"OnTimeDiv20msClick", 2000000, 65, 5, 2, "20ms", "6.25kS/s", false},
    {"OnTimeDiv10msClick", 1000000, 66, 5, 2, "10ms", "12.5kS/s", false},
    {"OnTimeDiv5msClick", 500000, 80, 5, 2, "5ms", "25kS/s", false},
    {"OnTimeDiv2msClick", 200000, 81, 5, 2, "2ms", "62.5kS/s", false},
    {"OnTimeDiv1msClick", 100000, 82, 5, 2, "1ms", "125kS/s", false},
    {"OnTimeDiv500usClick", 50000, 88, 5, 2, "0.5ms", "250kS/s", false},
    {"OnTimeDiv200usClick", 20000, 89, 5, 2, "0.2ms", "625kS/s", false},
    {"OnTimeDiv100usClick", 10000, 90, 5, 2, "0.1ms", "1.25MS/s", false},
    {"OnTimeDiv50usClick", 5000, 92, 5, 2, "50us", "2.5MS/s", false},
    {"OnTimeDiv20usClick", 2000, 85, 5, 2, "20us", "6.25MS/s", false},
    {"OnFreqRange6MHzClick", 1000, 94, 10, 2, "10us", nullptr, false},
    {"OnTimeDiv10usClick", 1000, 94, 5, 2, "10us", "12.5MS/s", true},
    {"OnTimeDiv10usClick", 500, 32, 10, 2, "10us", "12.5MS/s", true},
    {"OnTimeDiv5usClick", 500, 32, 5, 2, "5us", "25MS/s", true},
    {"OnTimeDiv2usClick", 500, 32, 2, 2, "2us", "25MS/s", true},
    {"OnTimeDiv1usClick", 500, 32, 1, 2, "1us", "25MS/s", true},
    {"OnTimeDiv500nsClick", 500, 32, 1, 4, "0.5us", "25MS/s", true},
    {"OnTimeDiv200nsClick", 500, 32, 1, 10, "0.2us", "25MS/s", true},
    {"OnTimeDiv100nsClick", 500, 32, 1, 20, "0.1us", "25MS/s", true},
}};

// This is a linear search over the six rows. For example, code 27 gives row 1, and a code with no
// row gives -1, which callers must not use as an index.
int VoltsPerDivRowOf(VoltsPerDivCode code) {
    for (int i = 0; i < kVoltsPerDivRows; ++i)
        if (kVoltsPerDiv[std::size_t(i)].code == code) return i;
    return -1;
}

int ClampPosition(int position) { return std::clamp(position, kPositionMin, kPositionMax); }

int ClampTriggerLevel(int position) { return std::clamp(position, kTriggerLevelMin, kTriggerLevelMax); }

// Example with base 250: position 20 gives a sum of 270, so the term is 20-270+255=5 and base+term
// stays at 255. With base 10 and position -30 the sum is -20, so the term is -10 and base+term is
// 0.
int PositionTerm(int offs, int rangeTerm, int timebaseTerm, int position) {
    const int base = (offs + rangeTerm + timebaseTerm) & 0xFF;
    const int sum = base + position;
    int term = position;
    if (sum > 255) term = position - sum + 255;
    if (sum < 0) term = position - sum;
    return term;
}

// A stretch of zero or less counts as 1, so there is no division by zero. For example, step 5 and
// stretch 2 give 0.5 analog and 0.125 digital.
double HorizontalUnit(int sampleStep, int stretch, bool digital) {
    if (stretch <= 0) stretch = 1;
    return double(sampleStep) / (double(stretch) * (digital ? 20.0 : 5.0));
}

double CurrentHorizontalUnit() {
    return HorizontalUnit(instrument.settings.SampleStep, instrument.settings.DisplayStretch, RecordPipeline.DigitalGrabberOn != 0);
}

int DisplayStartFor(int position, double unit) {
    return int(std::nearbyint(double(position - kHorizontalCentre) * unit * 32.0)) + kDisplayStartCentre;
}

// The range maps to display starts 0..4096. For example, unit 0.5 gives cell 16 and the range
// -32..224, and DisplayStartFor(-32, 0.5) is 0.
SliderRange HorizontalSliderRange(double unit) {
    const double cell = 32.0 * unit;
    return {int(std::nearbyint((1024.0 * unit - 1024.0) / cell)),
            int(std::nearbyint((1024.0 * unit + 3072.0) / cell))};
}

double DisplayZoomFor(TimeDivValue timeDiv, std::int32_t recordTimeDiv, int sampleStep) {
    // Before the first record there is nothing to rescale: the view is
    // the current timebase's own.
    if (recordTimeDiv <= 0) recordTimeDiv = timeDiv;
    // Both times being unset leaves a ratio of 1, so the zoom is the sample step itself. For
    // example, 100000 over 50000 at step 5 gives 10.
    if (recordTimeDiv <= 0) return double(sampleStep);
    const double zoom = double(timeDiv) / double(recordTimeDiv) * double(sampleStep);
    return zoom >= 65535.0 ? 100.0 : zoom;
}

void ResetFrontPanelStartValues() {
    VerticalState = VerticalStateT{};
    // Code 27 is row 1, the "1V" row, and its x1 label fills all four channel range texts.
    const VoltsPerDivRow& oneVolt = kVoltsPerDiv[std::size_t(VoltsPerDivRowOf(27))];
    for (std::string* slot : {&ScopeScreen.Texts.Ch1Range, &ScopeScreen.Texts.Ch1RangePlain, &ScopeScreen.Texts.Ch2Range,
                              &ScopeScreen.Texts.Ch2RangePlain})
        StoreScreenText(*slot, oneVolt.labelX1);
    // Both the pending and the current sample-rate text get the 1 ms row's "125kS/s".
    const TimebaseRow& oneMs = kTimebases[kTb1ms];
    StoreScreenText(ScopeScreen.Texts.TimeDiv, oneMs.label);
    StoreScreenText(ScopeScreen.Texts.PendingSampleRate, oneMs.rateText);
    StoreScreenText(ScopeScreen.Texts.SampleRate, oneMs.rateText);
    // Cursors and markers hidden, at their start positions.
    MainPicture.Cursors = CursorStateT{};
    ScopeView.Markers.Scope = 0;
    ScopeView.Markers.Spectrum = 0;
    MainPicture.DragActive = 0;
    MainPicture.MarkerBin = 0;
    MainPicture.FftMarker = 0;
}

// Any ch other than 1 is handled as channel 2. The clamped value is what gets stored and fed to
// PositionTerm.
void ApplyChannelPosition(int ch, int position) {
    position = ClampPosition(position);
    const CalibrationTableT& c = instrument.calibration;
    const OffsetDacTermsT& t = instrument.offsetTerms;
    if (ch == 1) {
        VerticalState.Position.Ch1 = position;
        instrument.SetPositionTerm(1, PositionTerm(c.Ch1OffsetAt3V, t.Ch1Range, t.Ch1Timebase, position));
    } else {
        VerticalState.Position.Ch2 = position;
        instrument.SetPositionTerm(2, PositionTerm(c.Ch2OffsetAt3V, t.Ch2Range, t.Ch2Timebase, position));
    }
    // This runs after the position term is set, for the same channel number the caller passed.
    instrument.UpdateEffectiveOffset(ch);
}
