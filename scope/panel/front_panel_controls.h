// The front panel's controls as both windows that carry them see them: the
// main window MainWindow and the Big Screen control panel BigScreenPanel have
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
// Toggles of the display box, each in a group of its own: a number no
// other button of the box (the view buttons are group 23) or of the Big
// Screen control panel uses, so pressing one raises nothing else.
constexpr int kGroupPersist = 123;
constexpr int kGroupMathResult = 91;

// ---- one channel's vertical controls ----
// Width and height of a channel's column (BuildChannelColumn).
constexpr int kChannelColumnWidth = 140;
constexpr int kChannelColumnHeight = 174;

// The component names and button groups of a channel's column, the same on
// both windows that carry it.
struct ChannelColumnNames {
    std::array<const char*, kVoltsPerDivRows> volts;  // rows of kVoltsPerDiv
    const char *ac, *dc, *gnd, *x1, *x10, *slider;
    int voltsGroup, couplingGroup, probeGroup;
};

inline ChannelColumnNames ChannelColumnNamesOf(int ch) {
    if (ch == 1)
        return {{"ch1Volts3VButton", "ch1Volts1VButton", "ch1Volts300mVButton", "ch1Volts100mVButton", "ch1Volts30mVButton",
                 "ch1Volts10mVButton"},
                "ch1AcButton", "ch1DcButton", "ch1GndButton", "ch1ProbeX1Button", "ch1ProbeX10Button", "ch1PositionSlider",
                kGroupVoltsCh1, kGroupCouplingCh1, kGroupProbeCh1};
    return {{"ch2Volts3VButton", "ch2Volts1VButton", "ch2Volts300mVButton", "ch2Volts100mVButton", "ch2Volts30mVButton",
             "ch2Volts10mVButton"},
            "ch2AcButton", "ch2DcButton", "ch2GndButton", "ch2ProbeX1Button", "ch2ProbeX10Button", "ch2PositionSlider",
            kGroupVoltsCh2, kGroupCouplingCh2, kGroupProbeCh2};
}

// A channel's same-named members on a window that carries them as members
// (the Big Screen control panel), for the handlers that keep its twins.
template <class F>
struct ChannelMembers {
    std::array<Button* F::*, kVoltsPerDivRows> volts;  // rows of kVoltsPerDiv
    Button* F::*ac;
    Button* F::*dc;
    Button* F::*gnd;
    Button* F::*x1;
    Button* F::*x10;
    ui::TrackBar* F::*slider;
};

template <class F>
ChannelMembers<F> ChannelOf(int ch) {
    if (ch == 1)
        return {{&F::ch1Volts3VButton, &F::ch1Volts1VButton, &F::ch1Volts300mVButton, &F::ch1Volts100mVButton,
                 &F::ch1Volts30mVButton, &F::ch1Volts10mVButton},
                &F::ch1AcButton, &F::ch1DcButton, &F::ch1GndButton, &F::ch1ProbeX1Button, &F::ch1ProbeX10Button, &F::ch1PositionSlider};
    return {{&F::ch2Volts3VButton, &F::ch2Volts1VButton, &F::ch2Volts300mVButton, &F::ch2Volts100mVButton, &F::ch2Volts30mVButton,
             &F::ch2Volts10mVButton},
            &F::ch2AcButton, &F::ch2DcButton, &F::ch2GndButton, &F::ch2ProbeX1Button, &F::ch2ProbeX10Button, &F::ch2PositionSlider};
}

// A channel's column as built.
struct ChannelColumn {
    std::array<Button*, kVoltsPerDivRows> volts;  // rows of kVoltsPerDiv
    Button *ac, *dc, *gnd;
    Button *x1, *x10;
    ui::TrackBar* slider;
};

// Builds a channel's controls on `owner` in a column from (x, y): a row
// left free for the channel's label and switches, the volts/div buttons in
// three rows of two (3 V first), AC/DC/GND, x1/x10, a row left free for the
// channel's Autoset button, and the vertical position slider on the right.
// Start state: 1 V/div, DC, x1, slider at 0.
inline ChannelColumn BuildChannelColumn(ui::Component& owner, int ch, ui::Control* parent, int x, int y) {
    const ChannelColumnNames n = ChannelColumnNamesOf(ch);
    ChannelColumn c{};
    const int yv = y + 24;
    for (int r = 0; r < kVoltsPerDivRows; ++r) {
        const int col = r % 2, row = r / 2;
        c.volts[std::size_t(r)] = PlaceButton(owner, n.volts[std::size_t(r)], parent, x + col * 48, yv + row * 24, 46, 22,
                                              kVoltsPerDiv[std::size_t(r)].captionX1, n.voltsGroup);
    }
    c.volts[1]->SetDown(true);
    const int yc = yv + 76;
    c.ac = PlaceButton(owner, n.ac, parent, x, yc, 30, 22, "AC", n.couplingGroup);
    c.dc = PlaceButton(owner, n.dc, parent, x + 32, yc, 30, 22, "DC", n.couplingGroup);
    c.gnd = PlaceButton(owner, n.gnd, parent, x + 64, yc, 30, 22, "GND", n.couplingGroup);
    c.dc->SetDown(true);
    const int yp = yc + 26;
    c.x1 = PlaceButton(owner, n.x1, parent, x, yp, 46, 22, "x1", n.probeGroup);
    c.x10 = PlaceButton(owner, n.x10, parent, x + 48, yp, 46, 22, "x10", n.probeGroup);
    c.x1->SetDown(true);
    ui::TrackBar* s = Place<ui::TrackBar>(owner, n.slider, parent, x + 100, y, 40, kChannelColumnHeight);
    s->SetOrientation(ui::Orientation::Vertical);
    s->SetRange(kPositionMin, kPositionMax);
    s->SetPosition(0);
    s->SetPageSize(10);
    s->SetFrequency(16);
    c.slider = s;
    return c;
}

// ---- channel switches ----
constexpr int kGroupOffCh1 = 41;
constexpr int kGroupOffCh2 = 42;
constexpr int kGroupOnCh1 = 43;
constexpr int kGroupOnCh2 = 44;

// A channel's switches as built.
struct ChannelSwitches {
    Button *off, *on;
};

// The channel's "OFF" and "On" toggles on `owner` in its label row from
// (x, y); the channel starts shown.
inline ChannelSwitches BuildChannelSwitches(ui::Component& owner, int ch, ui::Control* parent, int x, int y) {
    Button* off = PlaceButton(owner, ch == 1 ? "ch1OffButton" : "ch2OffButton", parent, x, y, 30, 20, "OFF",
                              ch == 1 ? kGroupOffCh1 : kGroupOffCh2);
    Button* on = PlaceButton(owner, ch == 1 ? "ch1OnButton" : "ch2OnButton", parent, x + 32, y, 30, 20, "On",
                             ch == 1 ? kGroupOnCh1 : kGroupOnCh2);
    off->SetAllowAllUp(true);
    on->SetAllowAllUp(true);
    on->SetDown(true);
    return {off, on};
}

// ---- time/div and spectrum range buttons ----
// Per row of kTimebases: the time/div button it sets down in the scope
// view (nullptr: none). The main window's time/div buttons are its
// horizontal panel's; the Big Screen control panel holds same-named twins.
template <class F>
std::array<Button* F::*, kTimebaseRows> TimeDivMembersOf() {
    return {{
        &F::timeDiv500msButton, &F::timeDiv200msButton, &F::timeDiv100msButton, &F::timeDiv50msButton,
        &F::timeDiv20msButton,  &F::timeDiv10msButton,  &F::timeDiv5msButton,   &F::timeDiv2msButton,
        &F::timeDiv1msButton,   &F::timeDiv500usButton, &F::timeDiv200usButton, &F::timeDiv100usButton,
        &F::timeDiv50usButton,  &F::timeDiv20usButton,  nullptr,                &F::timeDiv10usButton,
        &F::timeDiv10usButton,  &F::timeDiv5usButton,   &F::timeDiv2usButton,   &F::timeDiv1usButton,
        &F::timeDiv500nsButton, &F::timeDiv200nsButton, &F::timeDiv100nsButton,
    }};
}

// Per row of kTimebases: the frequency-range button it sets down in the
// spectrum view (nullptr: none).
template <class F>
std::array<Button* F::*, kTimebaseRows> FreqRangeMembersOf() {
    return {{
        &F::freqRange120HzButton,  &F::freqRange300HzButton,  &F::freqRange600HzButton, &F::freqRange1200HzButton,
        &F::freqRange3kHzButton,   &F::freqRange6kHzButton,   &F::freqRange12kHzButton, &F::freqRange30kHzButton,
        &F::freqRange60kHzButton,  &F::freqRange120kHzButton, &F::freqRange300kHzButton, &F::freqRange600kHzButton,
        &F::freqRange1200kHzButton, &F::freqRange3MHzButton,  &F::freqRange6MHzButton,  nullptr,
        &F::freqRange12MHzButton,  &F::freqRange25MHzButton,  nullptr,                  nullptr,
        nullptr,                   nullptr,                   nullptr,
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
    {kTb500ms, "timeDiv500msButton", "500ms"}, {kTb200ms, "timeDiv200msButton", "200ms"},
    {kTb100ms, "timeDiv100msButton", "100ms"},  {kTb50ms, "timeDiv50msButton", "50ms"},
    {kTb20ms, "timeDiv20msButton", "20ms"},    {kTb10ms, "timeDiv10msButton", "10ms"},
    {kTb5ms, "timeDiv5msButton", "5ms"},      {kTb2ms, "timeDiv2msButton", "2ms"},
    {kTb1ms, "timeDiv1msButton", "1ms"},       {kTb05ms, "timeDiv500usButton", "0.5ms"},
    {kTb02ms, "timeDiv200usButton", "0.2ms"},   {kTb01ms, "timeDiv100usButton", "0.1ms"},
    {kTb50us, "timeDiv50usButton", "50us"},    {kTb20us, "timeDiv20usButton", "20us"},
    {kTb10us, "timeDiv10usButton", "10us"},    {kTb5us, "timeDiv5usButton", "5us"},
    {kTb2us, "timeDiv2usButton", "2us"},       {kTb1us, "timeDiv1usButton", "1us"},
    {kTb05us, "timeDiv500nsButton", "0.5us"},   {kTb02us, "timeDiv200nsButton", "0.2us"},
    {kTb01us, "timeDiv100nsButton", "0.1us"},
}};

// Builds the time/div buttons six to a row from (x, y) and the S/L toggle
// after the last one into the same-named members of `f`, made on `owner`;
// 1 ms/div is down, S/L up and disabled.
template <class F>
void BuildTimeDivButtons(F& f, ui::Component& owner, ui::Control* parent, int x, int y) {
    const auto members = TimeDivMembersOf<F>();
    int i = 0;
    for (const TimeDivButtonSpec& s : kTimeDivButtons) {
        const int col = i % 6, row = i / 6;
        f.*members[std::size_t(s.row)] =
            PlaceButton(owner, s.name, parent, x + col * 50, y + row * 24, 48, 22, s.caption, kGroupTimeDiv);
        ++i;
    }
    f.timeDiv1msButton->SetDown(true);
    const int col = i % 6, row = i / 6;
    f.interpolationButton = PlaceButton(owner, "interpolationButton", parent, x + col * 50 + 4, y + row * 24, 44, 22,
                                        "S/L", kGroupInterpolation);
    f.interpolationButton->SetAllowAllUp(true);
    f.interpolationButton->SetEnabled(false);
}

// The trigger buttons as built: source, edge and On/Off.
struct TriggerButtons {
    Button *ch1, *ch2, *ext;
    Button *edgeUp, *edgeDown;
    Button *on, *off;
};

// Builds the trigger buttons on `owner`: source Ch1/Ch2 (Ext hidden), edge
// Up/Dn and On/Off in three rows from (x, y). Start: CH1, Up, Off.
inline TriggerButtons BuildTriggerButtons(ui::Component& owner, ui::Control* parent, int x, int y) {
    TriggerButtons b{};
    b.ch1 = PlaceButton(owner, "triggerCh1Button", parent, x, y, 44, 22, "Ch1", kGroupTriggerSource);
    b.ch2 = PlaceButton(owner, "triggerCh2Button", parent, x + 46, y, 44, 22, "Ch2", kGroupTriggerSource);
    b.ext = PlaceButton(owner, "triggerExtButton", parent, x + 92, y, 44, 22, "Ext", kGroupTriggerSource);
    b.ext->SetVisible(false);
    b.ch1->SetDown(true);
    b.edgeUp = PlaceButton(owner, "triggerEdgeUpButton", parent, x, y + 26, 44, 22, "Up", kGroupTriggerEdge);
    b.edgeDown = PlaceButton(owner, "triggerEdgeDownButton", parent, x + 46, y + 26, 44, 22, "Dn", kGroupTriggerEdge);
    b.edgeUp->SetDown(true);
    b.on = PlaceButton(owner, "triggerOnButton", parent, x, y + 52, 44, 22, "On", kGroupTriggerMode);
    b.off = PlaceButton(owner, "triggerOffButton", parent, x + 46, y + 52, 44, 22, "Off", kGroupTriggerMode);
    b.off->SetDown(true);
    return b;
}

// The trigger level slider: vertical, 0..255, start 128.
inline ui::TrackBar* PlaceLevelSlider(ui::Component& owner, ui::Control* parent, int x, int y, int height) {
    ui::TrackBar* s = Place<ui::TrackBar>(owner, "triggerLevelSlider", parent, x, y, 40, height);
    s->SetOrientation(ui::Orientation::Vertical);
    s->SetRange(kTriggerLevelMin, kTriggerLevelMax);
    s->SetPosition(128);
    s->SetPageSize(10);
    s->SetFrequency(16);
    return s;
}

}  // namespace panel
