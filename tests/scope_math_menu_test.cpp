// The Math menu: each function on and off (flags, check marks, the result
// button, the buttons it enables on both windows), the fast time/div rule,
// Persist by function and mode, Invert CH2's pens and labels, the result
// button, and the traces each function draws.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scope/windows/main_form.h"
#include "acquisition/sample_buffers.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"
#include "tests/support/front_panel_fixture.h"
#include "tests/support/start_state.h"

namespace {

// Bases are constructed in declaration order, so StartState is set up before FrontPanelTest. The
// constructor then restores the default scope colours, derives the display colours, and asks for
// and performs a screen clear, so each test starts from a blank picture.
class MathMenu : private test::StartState, public test::FrontPanelTest {
protected:
    MathMenu() {
        UserColors.Scope = ScopeColorsT{};
        DeriveDisplayColours(false);
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
    }
    ui::Color FontColour(ui::Control* c) const { return c->GetFont().color; }
    // Reads one pixel of the main scope picture, in bitmap coordinates.
    ui::Color At(int x, int y) { return mainWindow->scopeImage->Picture().At(x, y); }
};

// One Math menu function. It holds pointers to its item on the main window and its twin on the Big
// Screen panel, the flag in MathModeT it sets, the result button's expected caption, and whether
// it is the XY plot.
struct FnCase {
    const char* name;
    ui::MenuItem* MainWindow::*item;
    ui::MenuItem* BigScreenPanel::*twin;
    byte MathModeT::*flag;
    const char* caption;
    bool xy;
};

void PrintTo(const FnCase& c, std::ostream* os) { *os << c.name; }

class MathFunctions : public MathMenu, public ::testing::WithParamInterface<FnCase> {};

// Each function must turn its flag on and NormalView off, check both menu items, and show the
// result button down with its caption on both windows. XY disables the channel on/off switches and
// the markers but enables the fast time/div buttons; the other functions do the reverse.
TEST_P(MathFunctions, OnAndOffSetFlagsMarksResultButtonAndEnabledButtons) {
    const FnCase c = GetParam();
    (mainWindow->*c.item)->Click();
    EXPECT_EQ(ScopeView.Math.*c.flag, 1);
    EXPECT_EQ(ScopeView.Math.NormalView, 0);
    EXPECT_TRUE((mainWindow->*c.item)->Checked());
    EXPECT_TRUE((bigScreenPanel->*c.twin)->Checked());
    for (ui::SpeedButton* b : {mainWindow->displayPanel.mathResultButton, bigScreenPanel->mathResultButton}) {
        EXPECT_TRUE(b->Visible());
        EXPECT_TRUE(b->Down());
        EXPECT_EQ(b->Caption(), c.caption);
    }
    EXPECT_EQ(mainWindow->ch1Panel.offButton->Enabled(), !c.xy);
    EXPECT_EQ(bigScreenPanel->ch2OffButton->Enabled(), !c.xy);
    EXPECT_EQ(mainWindow->ch1Panel.onButton->Enabled(), !c.xy);
    EXPECT_EQ(mainWindow->horizontalPanel.timeDiv100nsButton->Enabled(), c.xy);
    EXPECT_EQ(bigScreenPanel->timeDiv200nsButton->Enabled(), c.xy);
    EXPECT_EQ(mainWindow->dsoMarkersMenuItem->Enabled(), !c.xy);

    (mainWindow->*c.item)->Click();
    EXPECT_EQ(ScopeView.Math.*c.flag, 0);
    EXPECT_EQ(ScopeView.Math.NormalView, 1);
    EXPECT_FALSE((mainWindow->*c.item)->Checked());
    EXPECT_FALSE((bigScreenPanel->*c.twin)->Checked());
    EXPECT_FALSE(mainWindow->displayPanel.mathResultButton->Visible());
    EXPECT_FALSE(bigScreenPanel->mathResultButton->Visible());
    EXPECT_TRUE(mainWindow->ch1Panel.offButton->Enabled());
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv100nsButton->Enabled());
    EXPECT_TRUE(mainWindow->dsoMarkersMenuItem->Enabled());
    EXPECT_EQ(FontColour(mainWindow->ch1Panel.label), UserColors.Scope.Ch1);
    EXPECT_EQ(FontColour(bigScreenPanel->LabelCh2), UserColors.Scope.Ch2);
}

INSTANTIATE_TEST_SUITE_P(
    Items, MathFunctions,
    ::testing::Values(FnCase{"Sum", &MainWindow::ch1PlusCh2MenuItem, &BigScreenPanel::ch1PlusCh2MenuItem, &MathModeT::Add, "CH1+CH2", false},
                      FnCase{"Difference", &MainWindow::ch1MinusCh2MenuItem, &BigScreenPanel::ch1MinusCh2MenuItem, &MathModeT::Subtract, "CH1-CH2",
                             false},
                      FnCase{"Product", &MainWindow::ch1TimesCh2MenuItem, &BigScreenPanel::ch1TimesCh2MenuItem, &MathModeT::Multiply, "CH1*CH2", false},
                      FnCase{"Quotient", &MainWindow::ch1DivCh2MenuItem, &BigScreenPanel::ch1DivCh2MenuItem, &MathModeT::Divide, "CH1/CH2", false},
                      FnCase{"Xy", &MainWindow::xyPlotMenuItem, &BigScreenPanel::xyPlotMenuItem, &MathModeT::XyPlot, "XY Plot", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only one function is on at a time. Subtract clears Invert CH2, XY then clears Subtract, and the
// result caption follows the latest function.
TEST_F(MathMenu, ASecondFunctionSwitchesTheFirstOff) {
    mainWindow->invertCh2MenuItem->Click();
    mainWindow->ch1MinusCh2MenuItem->Click();
    EXPECT_EQ(ScopeView.Math.InvertCh2, 0);
    EXPECT_FALSE(mainWindow->invertCh2MenuItem->Checked());
    EXPECT_EQ(ScopeView.Math.Subtract, 1);
    mainWindow->xyPlotMenuItem->Click();
    EXPECT_EQ(ScopeView.Math.Subtract, 0);
    EXPECT_FALSE(bigScreenPanel->ch1MinusCh2MenuItem->Checked());
    EXPECT_EQ(ScopeView.Math.XyPlot, 1);
    EXPECT_EQ(mainWindow->displayPanel.mathResultButton->Caption(), "XY Plot");
}

// With Multiply at 0.1 us/div, the time/div is moved to 0.5 us/div (TimeDivValue 50, code 0,
// sample step 1) and sent. The 100 ns and 200 ns buttons stay disabled until Multiply is off.
TEST_F(MathMenu, ProductAtTheFastestTimeDivMovesToHalfAMicrosecond) {
    mainWindow->horizontalPanel.PressTimeDiv("0.1us");
    ASSERT_TRUE(mainWindow->horizontalPanel.timeDiv100nsButton->Down());
    Forget();
    mainWindow->ch1TimesCh2MenuItem->Click();
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv500nsButton->Down());
    EXPECT_FALSE(mainWindow->horizontalPanel.timeDiv100nsButton->Down());
    EXPECT_EQ(instrument.settings.TimeDivValue, 50);
    EXPECT_EQ(instrument.settings.TimebaseCode, 0);
    EXPECT_EQ(instrument.settings.SampleStep, 1);
    EXPECT_EQ(ScopeScreen.Texts.TimeDiv, "0.5us");
    EXPECT_GE(Packets(), 1);
    EXPECT_FALSE(mainWindow->horizontalPanel.timeDiv100nsButton->Enabled());
    EXPECT_FALSE(mainWindow->horizontalPanel.timeDiv200nsButton->Enabled());
    mainWindow->ch1TimesCh2MenuItem->Click();
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv100nsButton->Enabled());
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv200nsButton->Enabled());
}

// XY keeps the 0.1 us/div button down. It forces the markers off and disables their item; turning
// XY off re-enables the item but leaves the markers off.
TEST_F(MathMenu, XyLeavesTheFastTimeDivAndTurnsTheCursorsOff) {
    mainWindow->horizontalPanel.PressTimeDiv("0.1us");
    mainWindow->dsoMarkersMenuItem->Click();
    ASSERT_EQ(ScopeView.Markers.Scope, 1);
    mainWindow->xyPlotMenuItem->Click();
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv100nsButton->Down());
    EXPECT_EQ(ScopeView.Markers.Scope, 0);
    EXPECT_FALSE(mainWindow->dsoMarkersMenuItem->Checked());
    EXPECT_FALSE(mainWindow->dsoMarkersMenuItem->Enabled());
    mainWindow->xyPlotMenuItem->Click();
    EXPECT_TRUE(mainWindow->dsoMarkersMenuItem->Enabled());
    EXPECT_EQ(ScopeView.Markers.Scope, 0);
}

// ---- Persist ----

struct PersistCase {
    const char* name;
    ui::MenuItem* MainWindow::*item;
    // Persistence mode from 1 to 3, used as index mode-1 into {infinite, colour graded, variable}.
    int mode;
    // The expected outcome after the function is on: Persist released, the Persist button enabled,
    // and the graded and variable items enabled.
    bool released, persistEnabled, itemsEnabled;
};

void PrintTo(const PersistCase& c, std::ostream* os) { *os << c.name; }

class MathPersist : public MathMenu, public ::testing::WithParamInterface<PersistCase> {};

// Every function ends by redrawing at the horizontal position, which
// releases Persist; what stays enabled follows the function and the mode.
TEST_P(MathPersist, FunctionOnReleasesAndDisablesAsItsModeAsks) {
    const PersistCase c = GetParam();
    ui::MenuItem* modes[] = {mainWindow->infinitePersistenceMenuItem, mainWindow->colorGradedPersistenceMenuItem,
                             mainWindow->variablePersistenceMenuItem};
    // The mode is chosen first and Persist pressed down, so the function is switched on with
    // Persist active.
    modes[c.mode - 1]->Click();
    mainWindow->displayPanel.persistButton->UserClick();
    ASSERT_TRUE(mainWindow->displayPanel.persistButton->Down());
    (mainWindow->*c.item)->Click();
    EXPECT_EQ(!mainWindow->displayPanel.persistButton->Down(), c.released);
    EXPECT_EQ(PersistenceMode.Down == 0, c.released);
    EXPECT_EQ(mainWindow->displayPanel.persistButton->Enabled(), c.persistEnabled);
    EXPECT_EQ(bigScreenPanel->persistButton->Enabled(), c.persistEnabled);
    EXPECT_EQ(mainWindow->colorGradedPersistenceMenuItem->Enabled(), c.itemsEnabled);
    EXPECT_EQ(bigScreenPanel->variablePersistenceMenuItem->Enabled(), c.itemsEnabled);
    (mainWindow->*c.item)->Click();
    EXPECT_TRUE(mainWindow->displayPanel.persistButton->Enabled());
    EXPECT_TRUE(mainWindow->variablePersistenceMenuItem->Enabled());
}

// Every case releases Persist. Persist stays enabled only in infinite mode and with Invert in
// graded mode. The mode items stay enabled only for Quotient and XY in infinite mode and for
// Invert.
INSTANTIATE_TEST_SUITE_P(
    Table, MathPersist,
    ::testing::Values(PersistCase{"SumInfinite", &MainWindow::ch1PlusCh2MenuItem, 1, true, true, false},
                      PersistCase{"SumGraded", &MainWindow::ch1PlusCh2MenuItem, 2, true, false, false},
                      PersistCase{"ProductVariable", &MainWindow::ch1TimesCh2MenuItem, 3, true, false, false},
                      PersistCase{"QuotientInfinite", &MainWindow::ch1DivCh2MenuItem, 1, true, true, true},
                      PersistCase{"QuotientGraded", &MainWindow::ch1DivCh2MenuItem, 2, true, false, false},
                      PersistCase{"XyInfinite", &MainWindow::xyPlotMenuItem, 1, true, true, true},
                      PersistCase{"XyGraded", &MainWindow::xyPlotMenuItem, 2, true, false, false},
                      PersistCase{"InvertGraded", &MainWindow::invertCh2MenuItem, 2, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Invert CH2 ----

TEST_F(MathMenu, InvertTakesTheMathPenAndColoursWithTheTriggerOnCh2) {
    // The trigger source is CH2 and the trigger is on, so the status label follows CH2's colour.
    // Inverting then moves CH2's pen, label and status colour to Math2 while CH1 keeps its base
    // pen.
    mainWindow->triggerPanel.PressSource(scope_settings::TriggerSource::Ch2);  // source CH2
    mainWindow->triggerPanel.SetOn(true);  // trigger on
    mainWindow->invertCh2MenuItem->Click();
    EXPECT_EQ(ScopeScreen.Pens.Ch2, ScopeScreen.Pens.Math2);
    EXPECT_EQ(ScopeScreen.Pens.Ch1, ScopeScreen.Pens.Ch1Base);
    EXPECT_EQ(FontColour(mainWindow->ch2Panel.label), UserColors.Scope.Math2);
    EXPECT_EQ(FontColour(bigScreenPanel->LabelCh2), UserColors.Scope.Math2);
    EXPECT_EQ(FontColour(mainWindow->ch1Panel.label), UserColors.Scope.Ch1);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), UserColors.Scope.Math2);
    EXPECT_EQ(FontColour(bigScreenPanel->statusLabel), UserColors.Scope.Math2);
    mainWindow->invertCh2MenuItem->Click();
    EXPECT_EQ(ScopeScreen.Pens.Ch2, ScopeScreen.Pens.Ch2Base);
    EXPECT_EQ(FontColour(mainWindow->ch2Panel.label), UserColors.Scope.Ch2);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), UserColors.Scope.Ch2);
}

// The trigger source is not changed here, and the status label is expected in CH1's colour after
// inverting.
TEST_F(MathMenu, InvertWithTheTriggerOnCh1KeepsTheStatusInCh1Colour) {
    mainWindow->triggerPanel.SetOn(true);
    mainWindow->invertCh2MenuItem->Click();
    EXPECT_EQ(FontColour(mainWindow->statusLabel), UserColors.Scope.Ch1);
}

TEST_F(MathMenu, InvertSwitchesBothChannelsOnInThePanelToo) {
    mainWindow->ch1Panel.offButton->UserClick();
    mainWindow->ch2Panel.offButton->UserClick();
    ASSERT_EQ(instrument.scopeChannelsOn.Ch1, 0);
    // 0x808080 is the label colour read from CH2's label after its off button is pressed.
    ASSERT_EQ(FontColour(mainWindow->ch2Panel.label), 0x808080u);
    // Invert CH2 switches both channels back on. The on/off buttons follow on both windows, and
    // both channels are marked on screen.
    mainWindow->invertCh2MenuItem->Click();
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 1);
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 1);
    for (ui::SpeedButton* off : {mainWindow->ch1Panel.offButton, mainWindow->ch2Panel.offButton, bigScreenPanel->ch1OffButton})
        EXPECT_FALSE(off->Down()) << off->Name();
    EXPECT_TRUE(mainWindow->ch1Panel.onButton->Down());
    EXPECT_TRUE(bigScreenPanel->ch2OnButton->Down());
    EXPECT_EQ(FontColour(mainWindow->ch1Panel.label), UserColors.Scope.Ch1);
    EXPECT_EQ(FontColour(mainWindow->ch2Panel.label), UserColors.Scope.Math2);
    EXPECT_EQ(MainPicture.OnScreen.Ch1, 1);
    EXPECT_EQ(MainPicture.OnScreen.Ch2, 1);
}

// ---- the result button ----

TEST_F(MathMenu, ResultButtonFlipsToThePlainViewAndBack) {
    mainWindow->triggerPanel.PressSource(scope_settings::TriggerSource::Ch2);
    mainWindow->triggerPanel.SetOn(true);
    mainWindow->invertCh2MenuItem->Click();
    // Releasing the result button returns to the plain view: NormalView 1 and the normal CH2 pen
    // and colours. InvertCh2 stays 1, so pressing the button down brings the Math2 pen and colours
    // back.
    mainWindow->displayPanel.ShowMathResult(false);  // up
    EXPECT_FALSE(bigScreenPanel->mathResultButton->Down());
    EXPECT_EQ(ScopeView.Math.NormalView, 1);
    EXPECT_EQ(ScopeView.Math.InvertCh2, 1) << "the function stays chosen";
    EXPECT_EQ(ScopeScreen.Pens.Ch2, ScopeScreen.Pens.Ch2Base);
    EXPECT_EQ(FontColour(mainWindow->ch2Panel.label), UserColors.Scope.Ch2);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), UserColors.Scope.Ch2);
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv100nsButton->Enabled());
    mainWindow->displayPanel.ShowMathResult(true);  // down
    EXPECT_TRUE(bigScreenPanel->mathResultButton->Down());
    EXPECT_EQ(ScopeView.Math.NormalView, 0);
    EXPECT_EQ(ScopeScreen.Pens.Ch2, ScopeScreen.Pens.Math2);
    EXPECT_EQ(FontColour(mainWindow->ch2Panel.label), UserColors.Scope.Math2);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), UserColors.Scope.Math2);
}

// For the sum, the fast time/div buttons stay disabled in the plain view and in the result view
// alike. The channel off switch is enabled in the plain view.
TEST_F(MathMenu, ResultButtonOfTheSumGovernsTheFastTimeDivs) {
    mainWindow->ch1PlusCh2MenuItem->Click();
    mainWindow->displayPanel.ShowMathResult(false);  // plain view
    EXPECT_FALSE(mainWindow->horizontalPanel.timeDiv100nsButton->Enabled());
    EXPECT_TRUE(mainWindow->ch1Panel.offButton->Enabled());
    mainWindow->displayPanel.ShowMathResult(true);
    EXPECT_FALSE(mainWindow->horizontalPanel.timeDiv200nsButton->Enabled());
}

// For XY, the plain view enables CH2's off switch, and the result view disables both CH2 switches
// again.
TEST_F(MathMenu, ResultButtonOfXyKeepsTheChannelSwitchesOffInTheResult) {
    mainWindow->xyPlotMenuItem->Click();
    mainWindow->displayPanel.ShowMathResult(false);
    EXPECT_TRUE(mainWindow->ch2Panel.offButton->Enabled());
    mainWindow->displayPanel.ShowMathResult(true);
    EXPECT_FALSE(mainWindow->ch2Panel.offButton->Enabled());
    EXPECT_FALSE(mainWindow->ch2Panel.onButton->Enabled());
}

// ---- traces ----

TEST_F(MathMenu, XyDrawsOnTheSquareGrid) {
    mainWindow->xyPlotMenuItem->Click();
    const int X = MainPicture.Origin.X, Y = MainPicture.Origin.Y;
    // (X+454, Y+10) lies on a line of the XY grid and (X+50, Y+10) on a line of the Y-T grid only,
    // so the two pixels show which grid is drawn.
    EXPECT_EQ(At(X + 454, Y + 10), ScopeScreen.Grid.InUse);
    EXPECT_NE(At(X + 50, Y + 10), ScopeScreen.Grid.InUse) << "the Y-T grid is gone";
    mainWindow->xyPlotMenuItem->Click();
    EXPECT_EQ(At(X + 50, Y + 10), ScopeScreen.Grid.InUse);
}

// A known record drawn as each function's trace: the math trace in the
// Math1 colour, two pixels high (the row of its code and the one above),
// the XY plot one pixel wide at (CH2, CH1). Ground is at code 127 on both
// channels, so a code's distance from ground is code - 127.
struct MathTraceCase {
    const char* name;
    ui::MenuItem* MainWindow::*item;
    VoltsPerDivCode ch1Range, ch2Range;
    // -1 makes Fill write a ramp, k / 16 for sample k, which rises from 0 to 255 over the 4096
    // samples.
    int ch1, ch2;  // the record's codes; -1: a ramp over the record
    std::vector<std::pair<int, int>> math;   // pixels (from X, Y) in the Math1 colour
    std::vector<std::pair<int, int>> blank;  // pixels (from X, Y) left as background
};

void PrintTo(const MathTraceCase& c, std::ostream* os) { *os << c.name; }

class MathTraces : public MathMenu, public ::testing::WithParamInterface<MathTraceCase> {
protected:
    // Writes 4096 samples starting at `base`. CH1's record is at base 4096 and CH2's at base 0, as
    // the test fills them.
    static void Fill(int base, int code) {
        for (int k = 0; k < 4096; ++k) RecordBuffers.Samples[std::size_t(base + k)] = code < 0 ? k / 16 : code;
    }
    // Copies the whole picture row by row, so two snapshots can be compared pixel by pixel.
    std::vector<ui::Color> Snapshot() {
        std::vector<ui::Color> v;
        const ui::Bitmap& bm = mainWindow->scopeImage->Picture();
        for (int y = 0; y < bm.Height(); ++y)
            for (int x = 0; x < bm.Width(); ++x) v.push_back(bm.At(x, y));
        return v;
    }
};

TEST_P(MathTraces, KnownRecordDrawsTheFunctionsTraceAndTheSecondPassRemovesIt) {
    const MathTraceCase c = GetParam();
    const int X = MainPicture.Origin.X, Y = MainPicture.Origin.Y;
    (mainWindow->*c.item)->Click();
    // The traces are erased before the empty snapshot, so it is the baseline for both the XY pixel
    // count and the final erase check.
    EraseTraces(MainPicture);
    const std::vector<ui::Color> empty = Snapshot();
    instrument.groundLevel.Ch1 = instrument.groundLevel.Ch2 = 128;
    instrument.settings.Ch1VoltsPerDiv = c.ch1Range;
    instrument.settings.Ch2VoltsPerDiv = c.ch2Range;
    Fill(4096, c.ch1);
    Fill(0, c.ch2);
    // TraceDataValid is set so that DrawTracesAndNotes draws from the record just filled.
    RecordPipeline.TraceDataValid = 1;
    DrawTracesAndNotes(MainPicture);
    for (auto [dx, dy] : c.math) EXPECT_EQ(At(X + dx, Y + dy), UserColors.Scope.Math1) << "at X+" << dx << ", Y+" << dy;
    for (auto [dx, dy] : c.blank)
        EXPECT_EQ(At(X + dx, Y + dy), UserColors.Scope.Background) << "at X+" << dx << ", Y+" << dy;
    // With steady inputs on XY, every sample lands on the same point, so exactly one pixel may
    // differ from the empty picture.
    if (ScopeView.Math.XyPlot && c.ch1 >= 0 && c.ch2 >= 0) {
        // Steady inputs: the one dot is all that changed.
        const std::vector<ui::Color> now = Snapshot();
        int changed = 0;
        for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != empty[i];
        EXPECT_EQ(changed, 1);
    }
    // A second erase must restore the picture exactly, with no pixel left behind.
    EraseTraces(MainPicture);
    EXPECT_TRUE(Snapshot() == empty);
}

// Quotient_Negative: (107 - 127) / (135 - 127) = -2.5, 80 codes below the centre. Its rows 208/207
// mirror the positive quotient's rows 48/47 about row 128. XY ramp: code 100 lands at (198 + 100,
// 255 - 100) = (298, 155), and code 180 at (378, 75).
INSTANTIATE_TEST_SUITE_P(
    Functions, MathTraces,
    ::testing::Values(
        // 20 + 10 + 127 = 157.
        MathTraceCase{"Sum_1V_1V", &MainWindow::ch1PlusCh2MenuItem, 27, 27, 147, 137,
                      {{5, 98}, {5, 97}, {305, 98}}, {{5, 99}}},
        // CH2 is the coarse channel: Rnd(20 * 0.3) + 10 + 127 = 143.
        MathTraceCase{"Sum_Ch1At300mV", &MainWindow::ch1PlusCh2MenuItem, 11, 27, 147, 137, {{5, 112}, {5, 111}}, {{5, 113}}},
        // 20 - 5 + 127 = 142.
        MathTraceCase{"Difference_1V_1V", &MainWindow::ch1MinusCh2MenuItem, 27, 27, 147, 132, {{5, 113}, {5, 112}}, {{5, 114}}},
        // CH1 is the coarse channel: 20 - Rnd(15 * 0.3) + 127, the half going to 4.
        MathTraceCase{"Difference_Ch2At300mV_HalfToEven", &MainWindow::ch1MinusCh2MenuItem, 27, 11, 147, 142,
                      {{5, 112}, {5, 111}}, {{5, 110}}},
        // 0.625 V * 0.3125 V = 0.195 V: 6.25 codes at 1 V/div, 127 + 6.
        MathTraceCase{"Product_1V_1V", &MainWindow::ch1TimesCh2MenuItem, 27, 27, 147, 137, {{5, 122}, {5, 121}}, {{5, 123}}},
        // 0.625 V / 0.25 V = 2.5: 80 codes above the centre.
        MathTraceCase{"Quotient_1V_1V", &MainWindow::ch1DivCh2MenuItem, 27, 27, 147, 135, {{5, 48}, {5, 47}}, {{5, 49}}},
        MathTraceCase{"Quotient_Negative", &MainWindow::ch1DivCh2MenuItem, 27, 27, 107, 135, {{5, 208}, {5, 207}}, {{5, 209}}},
        // CH2 across, CH1 up: (198 + 100, 255 - 50).
        MathTraceCase{"Xy_SteadyInputsShowADot", &MainWindow::xyPlotMenuItem, 27, 27, 50, 100, {{298, 205}}, {{298, 204}}},
        MathTraceCase{"Xy_EqualRampsDrawTheDiagonal", &MainWindow::xyPlotMenuItem, 27, 27, -1, -1,
                      {{198 + 100, 155}, {198 + 180, 75}}, {{198 + 100, 154}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what other features reach ----

TEST_F(MathMenu, SpectrumViewReturnsToThePlainView) {
    // The spectrum view disables the result button, releases it, returns to the plain view and
    // disables the other function items. Going back to the oscilloscope enables them again.
    mainWindow->ch1PlusCh2MenuItem->Click();
    mainWindow->displayPanel.ShowSpectrum();
    EXPECT_FALSE(mainWindow->displayPanel.mathResultButton->Enabled());
    EXPECT_FALSE(mainWindow->displayPanel.mathResultButton->Down());
    EXPECT_EQ(ScopeView.Math.NormalView, 1);
    EXPECT_FALSE(mainWindow->ch1MinusCh2MenuItem->Enabled());
    mainWindow->displayPanel.ShowOscilloscope();
    EXPECT_TRUE(mainWindow->displayPanel.mathResultButton->Enabled());
    EXPECT_TRUE(mainWindow->ch1MinusCh2MenuItem->Enabled());
}

}  // namespace
