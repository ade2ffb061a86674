// The scope's front panel: the state its vertical, horizontal and trigger
// handlers keep, the tables behind their buttons, and the arithmetic of the
// position sliders and the horizontal view. The horizontal position bar's
// handlers are MainWindow's (horizontal_controls.cpp); the vertical ones are
// VerticalPanel's (vertical_panel.cpp), the time/div group's
// HorizontalPanel's (horizontal_panel.cpp), the trigger's TriggerPanel's
// (trigger_panel.cpp).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/module_state.h"
#include "common/types.h"

class MainWindow;
namespace ui {
class SpeedButton;
class Object;
}  // namespace ui

// ---- vertical state ----
// Position slider values as last applied (-128..127).
struct PositionSliderT {
    int Ch1 = 0;
    int Ch2 = 0;
};
constexpr int kPositionMin = -128;
constexpr int kPositionMax = 127;

// 1 while the channel's x10 probe button is down.
struct ProbeX10T {
    byte Ch1 = 0;
    byte Ch2 = 0;
};

// The channels' vertical settings as the vertical panels applied them, which
// the demo source, the ground markers and the recorder read.
struct VerticalStateT {
    PositionSliderT Position;
    ProbeX10T ProbeX10;
};
inline VerticalStateT VerticalState;
inline const bool kVerticalStateKept = module_state::Keep(VerticalState);

// ---- trigger ----
constexpr byte kTriggerSourceCh1 = 0x10;
constexpr byte kTriggerSourceCh2 = 0x00;
constexpr byte kTriggerSourceExt = 0x01;
constexpr byte kTriggerEdgeUp = 0x20;
constexpr byte kTriggerEdgeDown = 0x00;
constexpr byte kTriggerModeOn = 0x00;
constexpr byte kTriggerModeOff = 0x40;
constexpr int kTriggerLevelMin = 0;
constexpr int kTriggerLevelMax = 255;
// Panel2's colour while the trigger is on.
constexpr std::uint32_t kTriggerOnPanelColour = 12628144;

// ---- horizontal state ----
// horizontalPositionBar at this position shows the record from sample 1024 on.
constexpr int kHorizontalCentre = 32;
constexpr int kDisplayStartCentre = 1024;
constexpr int kDisplayStartMax = 4066;
constexpr int kDigitalDisplayStartMax = 4080;

// ---- volts/div table ----
// One row per button, CH1 and CH2 alike. The range term is 0 or the
// channel's 1 V/div offset correction from calibration (Ch1OffsetAt1V/2).
struct VoltsPerDivRow {
    VoltsPerDivCode code;
    bool calibratedRangeTerm;
    const char* captionX1;
    const char* captionX10;
    const char* labelX1;
    const char* labelX10;  // ends in a blank
};
constexpr int kVoltsPerDivRows = 6;
inline constexpr std::array<VoltsPerDivRow, kVoltsPerDivRows> kVoltsPerDiv{{
    {1, false, "3V", "30V", "3V", "30V "},
    {27, true, "1V", "10V", "1V", "10V "},
    {11, false, "0.3V", "3V", "0.3V", "3V "},
    {29, true, "0.1V", "1V", "0.1V", "1V "},
    {13, false, "30mV", "0.3V", "30mV", "0.3V "},
    {30, true, "10mV", "0.1V", "10mV", "0.1V "},
}};
// Row of a code, or -1 for a code without a button.
int VoltsPerDivRowOf(VoltsPerDivCode code);

// ---- timebase table ----
// One row per time/div handler. `rateText` nullptr leaves the pending
// sample-rate text as it was; `fastTerms` copies the fast timebase offset
// terms into the timebase terms (10 us/div and faster), else they are 0.
struct TimebaseRow {
    const char* handler;
    TimeDivValue timeDiv;
    TimebaseCode code;
    std::uint16_t sampleStep;
    std::uint16_t stretch;
    const char* label;
    const char* rateText;
    bool fastTerms;
};
// Indexes of the rows (the order of the buttons, slowest first).
enum TimebaseIndex : int {
    kTb500ms, kTb200ms, kTb100ms, kTb50ms, kTb20ms, kTb10ms, kTb5ms, kTb2ms, kTb1ms, kTb05ms, kTb02ms,
    kTb01ms, kTb50us, kTb20us, kTb6MHzSpan, kTb10us, kTb10usSpectrum, kTb5us, kTb2us, kTb1us, kTb05us,
    kTb02us, kTb01us, kTimebaseRows
};
extern const std::array<TimebaseRow, kTimebaseRows> kTimebases;

// ---- arithmetic ----
// A slider position from any caller brought into the slider's range.
int ClampPosition(int position);
int ClampTriggerLevel(int position);

// The position term of a channel's offset DAC: the position itself, cut
// so that base + term stays within 0..255, base being the low byte of
// offs + range term + timebase term.
int PositionTerm(int offs, int rangeTerm, int timebaseTerm, int position);

// Record samples per horizontal slider unit / 32 at a sample step and a
// stretch (the digital level display packs four times as many).
double HorizontalUnit(int sampleStep, int stretch, bool digital);
// The unit of the timebase in instrument.settings, with or without the level grabber.
double CurrentHorizontalUnit();
// First record sample drawn for a slider position, before clamping.
int DisplayStartFor(int position, double unit);
// The horizontal slider's range at a unit.
struct SliderRange {
    int min;
    int max;
};
SliderRange HorizontalSliderRange(double unit);
// Record samples per drawn point for a record taken at `recordTimeDiv`
// and shown at `timeDiv`; 100 when the ratio is 65535 or more. A record
// time/div that is not set yet (0 or less) counts as the current one.
double DisplayZoomFor(TimeDivValue timeDiv, std::int32_t recordTimeDiv, int sampleStep);

// Applies a channel's position slider value (clamped into -128..127
// whatever the caller passes): VerticalState.Position, the position term of the
// offset DAC (cut so the DAC byte cannot wrap) and the effective offset the
// ground level is computed from. The caller sends the packet (Set_DACs).
void ApplyChannelPosition(int ch, int position);

// Start values of the panel's state and screen texts (1 V/div on both
// channels, 1 ms/div, sliders at their start positions).
void ResetFrontPanelStartValues();
