// The front panel's controls as both windows that carry them see them: the
// main window TForm1 and the Big Screen control panel TForm11 have
// same-named members, so one table of member pointers serves the handlers
// (a control and its twin) and the builders of both layouts.
#pragma once
#include <array>
#include <string>

#include "platform/ui/component.h"
#include "platform/ui/stdctrls.h"
#include "scope/panel/front_panel.h"

namespace panel {

using Button = ui::SpeedButton;

// ---- placing controls ----
template <class T>
T* Place(ui::Component& owner, const char* name, ui::Control* parent, int left, int top, int width, int height,
         const std::string& caption = {}) {
    T* c = owner.Make<T>(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}

inline Button* PlaceButton(ui::Component& owner, const char* name, ui::Control* parent, int left, int top,
                           int width, int height, const std::string& caption, int group) {
    Button* b = Place<Button>(owner, name, parent, left, top, width, height, caption);
    b->SetGroupIndex(group);
    return b;
}

// ---- radio groups ----
constexpr int kGroupVoltsCh1 = 1;
constexpr int kGroupVoltsCh2 = 2;
constexpr int kGroupTimeDiv = 4;
constexpr int kGroupTriggerSource = 5;
constexpr int kGroupTriggerEdge = 6;
constexpr int kGroupTriggerMode = 7;
constexpr int kGroupInterpolation = 8;
constexpr int kGroupCouplingCh1 = 21;
constexpr int kGroupCouplingCh2 = 22;
constexpr int kGroupFreqRange = 22;
constexpr int kGroupProbeCh1 = 751;
constexpr int kGroupProbeCh2 = 752;
// Widths of the horizontal position bar without and beside the history bar.
constexpr int kHorizontalBarWidth = 625;
constexpr int kHorizontalBarWidthBesideHistory = 507;
// Toggles of the display box.
constexpr int kGroupPersist = 23;
constexpr int kGroupMathResult = 91;

// ---- one channel's vertical controls ----
// Width and height of a channel's column (BuildChannelColumn).
constexpr int kChannelColumnWidth = 140;
constexpr int kChannelColumnHeight = 174;
template <class F>
struct ChannelMembers {
    std::array<Button* F::*, kVoltsPerDivRows> volts;  // rows of kVoltsPerDiv
    std::array<const char*, kVoltsPerDivRows> voltsNames;
    Button* F::*ac;
    Button* F::*dc;
    Button* F::*gnd;
    Button* F::*x1;
    Button* F::*x10;
    ui::TrackBar* F::*slider;
    const char *acName, *dcName, *gndName, *x1Name, *x10Name, *sliderName;
    int voltsGroup, couplingGroup, probeGroup;
};

template <class F>
ChannelMembers<F> ChannelOf(int ch) {
    if (ch == 1)
        return {{&F::SpeedButton28, &F::SpeedButton15v1, &F::SpeedButton5v1, &F::SpeedButton1p5v1,
                 &F::SpeedButton05v1, &F::SpeedButton015v1},
                {"SpeedButton28", "SpeedButton15v1", "SpeedButton5v1", "SpeedButton1p5v1", "SpeedButton05v1",
                 "SpeedButton015v1"},
                &F::SpeedButton_ac1, &F::SpeedButton_dc1, &F::SpeedButton_gnd1, &F::x11, &F::x101, &F::TrackBar1,
                "SpeedButton_ac1", "SpeedButton_dc1", "SpeedButton_gnd1", "x11", "x101", "TrackBar1",
                kGroupVoltsCh1, kGroupCouplingCh1, kGroupProbeCh1};
    return {{&F::SpeedButton29, &F::SpeedButton15v2, &F::SpeedButton5v2, &F::SpeedButton1p5v2, &F::SpeedButton05v2,
             &F::SpeedButton015v2},
            {"SpeedButton29", "SpeedButton15v2", "SpeedButton5v2", "SpeedButton1p5v2", "SpeedButton05v2",
             "SpeedButton015v2"},
            &F::SpeedButton__ac2, &F::SpeedButton_dc2, &F::SpeedButton_gnd2, &F::x12, &F::x102, &F::TrackBar2,
            "SpeedButton__ac2", "SpeedButton_dc2", "SpeedButton_gnd2", "x12", "x102", "TrackBar2",
            kGroupVoltsCh2, kGroupCouplingCh2, kGroupProbeCh2};
}

// Builds a channel's controls in a column from (x, y): a row left free
// for the channel's label and switches, the volts/div buttons in three
// rows of two (3 V first), AC/DC/GND, x1/x10, a row left free for the
// channel's Autoset button, and the vertical position slider on the right.
// Start state: 1 V/div, DC, x1, slider at 0.
template <class F>
void BuildChannelColumn(F& f, int ch, ui::Control* parent, int x, int y) {
    const ChannelMembers<F> m = ChannelOf<F>(ch);
    const int yv = y + 24;
    for (int r = 0; r < kVoltsPerDivRows; ++r) {
        const int col = r % 2, row = r / 2;
        f.*m.volts[std::size_t(r)] = PlaceButton(f, m.voltsNames[std::size_t(r)], parent, x + col * 48,
                                                 yv + row * 24, 46, 22, kVoltsPerDiv[std::size_t(r)].captionX1,
                                                 m.voltsGroup);
    }
    (f.*m.volts[1])->SetDown(true);
    const int yc = yv + 76;
    f.*m.ac = PlaceButton(f, m.acName, parent, x, yc, 30, 22, "AC", m.couplingGroup);
    f.*m.dc = PlaceButton(f, m.dcName, parent, x + 32, yc, 30, 22, "DC", m.couplingGroup);
    f.*m.gnd = PlaceButton(f, m.gndName, parent, x + 64, yc, 30, 22, "GND", m.couplingGroup);
    (f.*m.dc)->SetDown(true);
    const int yp = yc + 26;
    f.*m.x1 = PlaceButton(f, m.x1Name, parent, x, yp, 46, 22, "x1", m.probeGroup);
    f.*m.x10 = PlaceButton(f, m.x10Name, parent, x + 48, yp, 46, 22, "x10", m.probeGroup);
    (f.*m.x1)->SetDown(true);
    ui::TrackBar* s = Place<ui::TrackBar>(f, m.sliderName, parent, x + 100, y, 40, kChannelColumnHeight);
    s->SetOrientation(ui::Orientation::Vertical);
    s->SetRange(kPositionMin, kPositionMax);
    s->SetPosition(0);
    s->SetPageSize(10);
    s->SetFrequency(16);
    f.*m.slider = s;
}

// ---- channel switches ----
constexpr int kGroupOffCh1 = 41;
constexpr int kGroupOffCh2 = 42;
constexpr int kGroupOnCh1 = 43;
constexpr int kGroupOnCh2 = 44;

// The channel's "OFF" and "On" toggles in its label row from (x, y); the
// channel starts shown.
template <class F>
void BuildChannelSwitches(F& f, int ch, ui::Control* parent, int x, int y) {
    Button* off = PlaceButton(f, ch == 1 ? "SpeedButtonCh1" : "SpeedButtonCh2", parent, x, y, 30, 20, "OFF",
                              ch == 1 ? kGroupOffCh1 : kGroupOffCh2);
    Button* on = PlaceButton(f, ch == 1 ? "CH1on" : "CH2on", parent, x + 32, y, 30, 20, "On",
                             ch == 1 ? kGroupOnCh1 : kGroupOnCh2);
    off->SetAllowAllUp(true);
    on->SetAllowAllUp(true);
    on->SetDown(true);
    (ch == 1 ? f.SpeedButtonCh1 : f.SpeedButtonCh2) = off;
    (ch == 1 ? f.CH1on : f.CH2on) = on;
}

// ---- time/div and spectrum range buttons ----
// Per row of kTimebases: the time/div button it sets down in the scope
// view and the frequency-range button in the spectrum view (nullptr: none).
template <class F>
struct TimebaseMembers {
    Button* F::*scope;
    Button* F::*spectrum;
};

template <class F>
std::array<TimebaseMembers<F>, kTimebaseRows> TimebaseMembersOf() {
    return {{
        {&F::SpeedButton500ms, &F::SpeedButton120Hz},
        {&F::SpeedButton200ms, &F::SpeedButton300Hz},
        {&F::SpeedButton50us, &F::SpeedButton01},
        {&F::SpeedButton01s, &F::SpeedButton1},
        {&F::SpeedButton50ms, &F::SpeedButton2},
        {&F::SpeedButton20ms, &F::SpeedButton9},
        {&F::SpeedButton10ms, &F::SpeedButton10},
        {&F::SpeedButton5ms, &F::SpeedButton11},
        {&F::SpeedButton2ms, &F::SpeedButton12},
        {&F::SpeedButton1ms, &F::SpeedButton13},
        {&F::SpeedButton05ms, &F::SpeedButton14},
        {&F::SpeedButton02ms, &F::SpeedButton15},
        {&F::SpeedButton01ms, &F::SpeedButton16},
        {&F::SpeedButton20us, &F::SpeedButton18},
        {nullptr, &F::SpeedButton17},
        {&F::SpeedButton10us, nullptr},
        {&F::SpeedButton10us, &F::SpeedButton19},
        {&F::SpeedButton5us, &F::SpeedButton20},
        {&F::SpeedButton2us, nullptr},
        {&F::SpeedButton1us, nullptr},
        {&F::SpeedButton05us, nullptr},
        {&F::SpeedButton02us, nullptr},
        {&F::SpeedButton01us, nullptr},
    }};
}

// The 21 time/div buttons in panel order (slowest first): row of
// kTimebases, name, caption.
struct TimeDivButtonSpec {
    int row;
    const char* name;
    const char* caption;
};
inline constexpr std::array<TimeDivButtonSpec, 21> kTimeDivButtons{{
    {kTb500ms, "SpeedButton500ms", "500ms"}, {kTb200ms, "SpeedButton200ms", "200ms"},
    {kTb100ms, "SpeedButton50us", "100ms"},  {kTb50ms, "SpeedButton01s", "50ms"},
    {kTb20ms, "SpeedButton50ms", "20ms"},    {kTb10ms, "SpeedButton20ms", "10ms"},
    {kTb5ms, "SpeedButton10ms", "5ms"},      {kTb2ms, "SpeedButton5ms", "2ms"},
    {kTb1ms, "SpeedButton2ms", "1ms"},       {kTb05ms, "SpeedButton1ms", "0.5ms"},
    {kTb02ms, "SpeedButton05ms", "0.2ms"},   {kTb01ms, "SpeedButton02ms", "0.1ms"},
    {kTb50us, "SpeedButton01ms", "50us"},    {kTb20us, "SpeedButton20us", "20us"},
    {kTb10us, "SpeedButton10us", "10us"},    {kTb5us, "SpeedButton5us", "5us"},
    {kTb2us, "SpeedButton2us", "2us"},       {kTb1us, "SpeedButton1us", "1us"},
    {kTb05us, "SpeedButton05us", "0.5us"},   {kTb02us, "SpeedButton02us", "0.2us"},
    {kTb01us, "SpeedButton01us", "0.1us"},
}};

// Builds the time/div buttons six to a row from (x, y) and the S/L toggle
// after the last one; 1 ms/div is down, S/L up and disabled.
template <class F>
void BuildTimeDivButtons(F& f, ui::Control* parent, int x, int y) {
    const auto members = TimebaseMembersOf<F>();
    int i = 0;
    for (const TimeDivButtonSpec& s : kTimeDivButtons) {
        const int col = i % 6, row = i / 6;
        f.*members[std::size_t(s.row)].scope =
            PlaceButton(f, s.name, parent, x + col * 50, y + row * 24, 48, 22, s.caption, kGroupTimeDiv);
        ++i;
    }
    f.SpeedButton2ms->SetDown(true);
    const int col = i % 6, row = i / 6;
    f.SpeedButton005us =
        PlaceButton(f, "SpeedButton005us", parent, x + col * 50 + 4, y + row * 24, 44, 22, "S/L", kGroupInterpolation);
    f.SpeedButton005us->SetAllowAllUp(true);
    f.SpeedButton005us->SetEnabled(false);
}

// Builds the trigger buttons: source Ch1/Ch2 (Ext hidden), edge Up/Dn and
// On/Off in three rows from (x, y). Start: CH1, Up, Off.
template <class F>
void BuildTriggerButtons(F& f, ui::Control* parent, int x, int y) {
    f.SpeedButton3 = PlaceButton(f, "SpeedButton3", parent, x, y, 44, 22, "Ch1", kGroupTriggerSource);
    f.SpeedButton4 = PlaceButton(f, "SpeedButton4", parent, x + 46, y, 44, 22, "Ch2", kGroupTriggerSource);
    f.SpeedButton_ext = PlaceButton(f, "SpeedButton_ext", parent, x + 92, y, 44, 22, "Ext", kGroupTriggerSource);
    f.SpeedButton_ext->SetVisible(false);
    f.SpeedButton3->SetDown(true);
    f.SpeedButton5 = PlaceButton(f, "SpeedButton5", parent, x, y + 26, 44, 22, "Up", kGroupTriggerEdge);
    f.SpeedButton6 = PlaceButton(f, "SpeedButton6", parent, x + 46, y + 26, 44, 22, "Dn", kGroupTriggerEdge);
    f.SpeedButton5->SetDown(true);
    f.SpeedButton7 = PlaceButton(f, "SpeedButton7", parent, x, y + 52, 44, 22, "On", kGroupTriggerMode);
    f.SpeedButton8 = PlaceButton(f, "SpeedButton8", parent, x + 46, y + 52, 44, 22, "Off", kGroupTriggerMode);
    f.SpeedButton8->SetDown(true);
}

// The trigger level slider: vertical, 0..255, start 128.
inline ui::TrackBar* PlaceLevelSlider(ui::Component& owner, ui::Control* parent, int x, int y, int height) {
    ui::TrackBar* s = Place<ui::TrackBar>(owner, "TrackBar3", parent, x, y, 40, height);
    s->SetOrientation(ui::Orientation::Vertical);
    s->SetRange(kTriggerLevelMin, kTriggerLevelMax);
    s->SetPosition(128);
    s->SetPageSize(10);
    s->SetFrequency(16);
    return s;
}

}  // namespace panel
