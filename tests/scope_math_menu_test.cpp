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

class MathMenu : private test::StartState, public test::FrontPanelTest {
protected:
    MathMenu() {
        ScopeColors = ScopeColorsT{};
        DeriveDisplayColours(false);
        ScopeClearRequest = 1;
        putsataanko();
    }
    ui::Color FontColour(ui::Control* c) const { return c->GetFont().color; }
    ui::Color At(int x, int y) { return Form1->Image1->Picture().At(x, y); }
};

struct FnCase {
    const char* name;
    ui::MenuItem* TForm1::*item;
    ui::MenuItem* TForm11::*twin;
    byte MathModeT::*flag;
    const char* caption;
    bool xy;
};

void PrintTo(const FnCase& c, std::ostream* os) { *os << c.name; }

class MathFunctions : public MathMenu, public ::testing::WithParamInterface<FnCase> {};

TEST_P(MathFunctions, OnAndOffSetFlagsMarksResultButtonAndEnabledButtons) {
    const FnCase c = GetParam();
    (Form1->*c.item)->Click();
    EXPECT_EQ(MathMode.*c.flag, 1);
    EXPECT_EQ(MathMode.NormalView, 0);
    EXPECT_TRUE((Form1->*c.item)->Checked());
    EXPECT_TRUE((Form11->*c.twin)->Checked());
    for (ui::SpeedButton* b : {Form1->SpeedButton21, Form11->SpeedButton21}) {
        EXPECT_TRUE(b->Visible());
        EXPECT_TRUE(b->Down());
        EXPECT_EQ(b->Caption(), c.caption);
    }
    EXPECT_EQ(Form1->SpeedButtonCh1->Enabled(), !c.xy);
    EXPECT_EQ(Form11->SpeedButtonCh2->Enabled(), !c.xy);
    EXPECT_EQ(Form1->CH1on->Enabled(), !c.xy);
    EXPECT_EQ(Form1->SpeedButton01us->Enabled(), c.xy);
    EXPECT_EQ(Form11->SpeedButton02us->Enabled(), c.xy);
    EXPECT_EQ(Form1->Markers1->Enabled(), !c.xy);

    (Form1->*c.item)->Click();
    EXPECT_EQ(MathMode.*c.flag, 0);
    EXPECT_EQ(MathMode.NormalView, 1);
    EXPECT_FALSE((Form1->*c.item)->Checked());
    EXPECT_FALSE((Form11->*c.twin)->Checked());
    EXPECT_FALSE(Form1->SpeedButton21->Visible());
    EXPECT_FALSE(Form11->SpeedButton21->Visible());
    EXPECT_TRUE(Form1->SpeedButtonCh1->Enabled());
    EXPECT_TRUE(Form1->SpeedButton01us->Enabled());
    EXPECT_TRUE(Form1->Markers1->Enabled());
    EXPECT_EQ(FontColour(Form1->LabelCh1), ScopeColors.Ch1);
    EXPECT_EQ(FontColour(Form11->LabelCh2), ScopeColors.Ch2);
}

INSTANTIATE_TEST_SUITE_P(
    Items, MathFunctions,
    ::testing::Values(FnCase{"Sum", &TForm1::CH1CH21, &TForm11::CH1CH21, &MathModeT::Add, "CH1+CH2", false},
                      FnCase{"Difference", &TForm1::CH1CH22, &TForm11::CH1CH22, &MathModeT::Subtract, "CH1-CH2",
                             false},
                      FnCase{"Product", &TForm1::Multi, &TForm11::Multi, &MathModeT::Multiply, "CH1*CH2", false},
                      FnCase{"Quotient", &TForm1::Divi, &TForm11::Divi, &MathModeT::Divide, "CH1/CH2", false},
                      FnCase{"Xy", &TForm1::XYplot1, &TForm11::XYplot1, &MathModeT::XyPlot, "XY Plot", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MathMenu, ASecondFunctionSwitchesTheFirstOff) {
    Form1->InvertCH21->Click();
    Form1->CH1CH22->Click();
    EXPECT_EQ(MathMode.InvertCh2, 0);
    EXPECT_FALSE(Form1->InvertCH21->Checked());
    EXPECT_EQ(MathMode.Subtract, 1);
    Form1->XYplot1->Click();
    EXPECT_EQ(MathMode.Subtract, 0);
    EXPECT_FALSE(Form11->CH1CH22->Checked());
    EXPECT_EQ(MathMode.XyPlot, 1);
    EXPECT_EQ(Form1->SpeedButton21->Caption(), "XY Plot");
}

TEST_F(MathMenu, ProductAtTheFastestTimeDivMovesToHalfAMicrosecond) {
    Form1->SpeedButton01us->UserClick();
    ASSERT_TRUE(Form1->SpeedButton01us->Down());
    Forget();
    Form1->Multi->Click();
    EXPECT_TRUE(Form1->SpeedButton05us->Down());
    EXPECT_FALSE(Form1->SpeedButton01us->Down());
    EXPECT_EQ(ScopeState.TimeDivValue, 50);
    EXPECT_EQ(ScopeState.TimebaseCode, 0);
    EXPECT_EQ(ScopeState.SampleStep, 1);
    EXPECT_EQ(ScreenText.TimeDiv, "0.5us");
    EXPECT_GE(Packets(), 1);
    EXPECT_FALSE(Form1->SpeedButton01us->Enabled());
    EXPECT_FALSE(Form1->SpeedButton02us->Enabled());
    Form1->Multi->Click();
    EXPECT_TRUE(Form1->SpeedButton01us->Enabled());
    EXPECT_TRUE(Form1->SpeedButton02us->Enabled());
}

TEST_F(MathMenu, XyLeavesTheFastTimeDivAndTurnsTheCursorsOff) {
    Form1->SpeedButton01us->UserClick();
    Form1->Markers1->Click();
    ASSERT_EQ(DsoMarkersOn, 1);
    Form1->XYplot1->Click();
    EXPECT_TRUE(Form1->SpeedButton01us->Down());
    EXPECT_EQ(DsoMarkersOn, 0);
    EXPECT_FALSE(Form1->Markers1->Checked());
    EXPECT_FALSE(Form1->Markers1->Enabled());
    Form1->XYplot1->Click();
    EXPECT_TRUE(Form1->Markers1->Enabled());
    EXPECT_EQ(DsoMarkersOn, 0);
}

// ---- Persist ----

struct PersistCase {
    const char* name;
    ui::MenuItem* TForm1::*item;
    int mode;
    bool released, persistEnabled, itemsEnabled;
};

void PrintTo(const PersistCase& c, std::ostream* os) { *os << c.name; }

class MathPersist : public MathMenu, public ::testing::WithParamInterface<PersistCase> {};

// Every function ends by redrawing at the horizontal position, which
// releases Persist; what stays enabled follows the function and the mode.
TEST_P(MathPersist, FunctionOnReleasesAndDisablesAsItsModeAsks) {
    const PersistCase c = GetParam();
    ui::MenuItem* modes[] = {Form1->NormalPersistence1, Form1->PersistencewithIntensityGrading1,
                             Form1->VariablePersistence1};
    modes[c.mode - 1]->Click();
    Form1->SpeedButton23->UserClick();
    ASSERT_TRUE(Form1->SpeedButton23->Down());
    (Form1->*c.item)->Click();
    EXPECT_EQ(!Form1->SpeedButton23->Down(), c.released);
    EXPECT_EQ(PersistDown == 0, c.released);
    EXPECT_EQ(Form1->SpeedButton23->Enabled(), c.persistEnabled);
    EXPECT_EQ(Form11->SpeedButton23->Enabled(), c.persistEnabled);
    EXPECT_EQ(Form1->PersistencewithIntensityGrading1->Enabled(), c.itemsEnabled);
    EXPECT_EQ(Form11->VariablePersistence1->Enabled(), c.itemsEnabled);
    (Form1->*c.item)->Click();
    EXPECT_TRUE(Form1->SpeedButton23->Enabled());
    EXPECT_TRUE(Form1->VariablePersistence1->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MathPersist,
    ::testing::Values(PersistCase{"SumInfinite", &TForm1::CH1CH21, 1, true, true, false},
                      PersistCase{"SumGraded", &TForm1::CH1CH21, 2, true, false, false},
                      PersistCase{"ProductVariable", &TForm1::Multi, 3, true, false, false},
                      PersistCase{"QuotientInfinite", &TForm1::Divi, 1, true, true, true},
                      PersistCase{"QuotientGraded", &TForm1::Divi, 2, true, false, false},
                      PersistCase{"XyInfinite", &TForm1::XYplot1, 1, true, true, true},
                      PersistCase{"XyGraded", &TForm1::XYplot1, 2, true, false, false},
                      PersistCase{"InvertGraded", &TForm1::InvertCH21, 2, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Invert CH2 ----

TEST_F(MathMenu, InvertTakesTheMathPenAndColoursWithTheTriggerOnCh2) {
    Form1->SpeedButton4->UserClick();  // source CH2
    Form1->SpeedButton7->UserClick();  // trigger on
    Form1->InvertCH21->Click();
    EXPECT_EQ(XorPen.Ch2, XorPen.Math2);
    EXPECT_EQ(XorPen.Ch1, XorPen.Ch1Base);
    EXPECT_EQ(FontColour(Form1->LabelCh2), ScopeColors.Math2);
    EXPECT_EQ(FontColour(Form11->LabelCh2), ScopeColors.Math2);
    EXPECT_EQ(FontColour(Form1->LabelCh1), ScopeColors.Ch1);
    EXPECT_EQ(FontColour(Form1->Label3), ScopeColors.Math2);
    EXPECT_EQ(FontColour(Form11->Label3), ScopeColors.Math2);
    Form1->InvertCH21->Click();
    EXPECT_EQ(XorPen.Ch2, XorPen.Ch2Base);
    EXPECT_EQ(FontColour(Form1->LabelCh2), ScopeColors.Ch2);
    EXPECT_EQ(FontColour(Form1->Label3), ScopeColors.Ch2);
}

TEST_F(MathMenu, InvertWithTheTriggerOnCh1KeepsTheStatusInCh1Colour) {
    Form1->SpeedButton7->UserClick();
    Form1->InvertCH21->Click();
    EXPECT_EQ(FontColour(Form1->Label3), ScopeColors.Ch1);
}

TEST_F(MathMenu, InvertSwitchesBothChannelsOnInThePanelToo) {
    Form1->SpeedButtonCh1->UserClick();
    Form1->SpeedButtonCh2->UserClick();
    ASSERT_EQ(ScopeCh1On, 0);
    ASSERT_EQ(FontColour(Form1->LabelCh2), 0x808080u);
    Form1->InvertCH21->Click();
    EXPECT_EQ(ScopeCh1On, 1);
    EXPECT_EQ(ScopeCh2On, 1);
    for (ui::SpeedButton* off : {Form1->SpeedButtonCh1, Form1->SpeedButtonCh2, Form11->SpeedButtonCh1})
        EXPECT_FALSE(off->Down()) << off->Name();
    EXPECT_TRUE(Form1->CH1on->Down());
    EXPECT_TRUE(Form11->CH2on->Down());
    EXPECT_EQ(FontColour(Form1->LabelCh1), ScopeColors.Ch1);
    EXPECT_EQ(FontColour(Form1->LabelCh2), ScopeColors.Math2);
    EXPECT_EQ(TraceOnScreen.Ch1, 1);
    EXPECT_EQ(TraceOnScreen.Ch2, 1);
}

// ---- the result button ----

TEST_F(MathMenu, ResultButtonFlipsToThePlainViewAndBack) {
    Form1->SpeedButton4->UserClick();
    Form1->SpeedButton7->UserClick();
    Form1->InvertCH21->Click();
    Form1->SpeedButton21->UserClick();  // up
    EXPECT_FALSE(Form11->SpeedButton21->Down());
    EXPECT_EQ(MathMode.NormalView, 1);
    EXPECT_EQ(MathMode.InvertCh2, 1) << "the function stays chosen";
    EXPECT_EQ(XorPen.Ch2, XorPen.Ch2Base);
    EXPECT_EQ(FontColour(Form1->LabelCh2), ScopeColors.Ch2);
    EXPECT_EQ(FontColour(Form1->Label3), ScopeColors.Ch2);
    EXPECT_TRUE(Form1->SpeedButton01us->Enabled());
    Form1->SpeedButton21->UserClick();  // down
    EXPECT_TRUE(Form11->SpeedButton21->Down());
    EXPECT_EQ(MathMode.NormalView, 0);
    EXPECT_EQ(XorPen.Ch2, XorPen.Math2);
    EXPECT_EQ(FontColour(Form1->LabelCh2), ScopeColors.Math2);
    EXPECT_EQ(FontColour(Form1->Label3), ScopeColors.Math2);
}

TEST_F(MathMenu, ResultButtonOfTheSumGovernsTheFastTimeDivs) {
    Form1->CH1CH21->Click();
    Form1->SpeedButton21->UserClick();  // plain view
    EXPECT_FALSE(Form1->SpeedButton01us->Enabled());
    EXPECT_TRUE(Form1->SpeedButtonCh1->Enabled());
    Form1->SpeedButton21->UserClick();
    EXPECT_FALSE(Form1->SpeedButton02us->Enabled());
}

TEST_F(MathMenu, ResultButtonOfXyKeepsTheChannelSwitchesOffInTheResult) {
    Form1->XYplot1->Click();
    Form1->SpeedButton21->UserClick();
    EXPECT_TRUE(Form1->SpeedButtonCh2->Enabled());
    Form1->SpeedButton21->UserClick();
    EXPECT_FALSE(Form1->SpeedButtonCh2->Enabled());
    EXPECT_FALSE(Form1->CH2on->Enabled());
}

// ---- traces ----

TEST_F(MathMenu, XyDrawsOnTheSquareGrid) {
    Form1->XYplot1->Click();
    const int X = GraticuleOrigin.X, Y = GraticuleOrigin.Y;
    EXPECT_EQ(At(X + 454, Y + 10), GridColor);
    EXPECT_NE(At(X + 50, Y + 10), GridColor) << "the Y-T grid is gone";
    Form1->XYplot1->Click();
    EXPECT_EQ(At(X + 50, Y + 10), GridColor);
}

// A known record drawn as each function's trace: the math trace in the
// Math1 colour, two pixels high (the row of its code and the one above),
// the XY plot one pixel wide at (CH2, CH1). Ground is at code 127 on both
// channels, so a code's distance from ground is code - 127.
struct MathTraceCase {
    const char* name;
    ui::MenuItem* TForm1::*item;
    VoltsPerDivCode ch1Range, ch2Range;
    int ch1, ch2;  // the record's codes; -1: a ramp over the record
    std::vector<std::pair<int, int>> math;   // pixels (from X, Y) in the Math1 colour
    std::vector<std::pair<int, int>> blank;  // pixels (from X, Y) left as background
};

void PrintTo(const MathTraceCase& c, std::ostream* os) { *os << c.name; }

class MathTraces : public MathMenu, public ::testing::WithParamInterface<MathTraceCase> {
protected:
    static void Fill(int base, int code) {
        for (int k = 0; k < 4096; ++k) SampleStore[std::size_t(base + k)] = code < 0 ? k / 16 : code;
    }
    std::vector<ui::Color> Snapshot() {
        std::vector<ui::Color> v;
        const ui::Bitmap& bm = Form1->Image1->Picture();
        for (int y = 0; y < bm.Height(); ++y)
            for (int x = 0; x < bm.Width(); ++x) v.push_back(bm.At(x, y));
        return v;
    }
};

TEST_P(MathTraces, KnownRecordDrawsTheFunctionsTraceAndTheSecondPassRemovesIt) {
    const MathTraceCase c = GetParam();
    const int X = GraticuleOrigin.X, Y = GraticuleOrigin.Y;
    (Form1->*c.item)->Click();
    poisto();
    const std::vector<ui::Color> empty = Snapshot();
    GroundLevel.Ch1 = GroundLevel.Ch2 = 128;
    ScopeState.Ch1VoltsPerDiv = c.ch1Range;
    ScopeState.Ch2VoltsPerDiv = c.ch2Range;
    Fill(4096, c.ch1);
    Fill(0, c.ch2);
    TraceDataValid = 1;
    piirrot();
    for (auto [dx, dy] : c.math) EXPECT_EQ(At(X + dx, Y + dy), ScopeColors.Math1) << "at X+" << dx << ", Y+" << dy;
    for (auto [dx, dy] : c.blank)
        EXPECT_EQ(At(X + dx, Y + dy), ScopeColors.Background) << "at X+" << dx << ", Y+" << dy;
    if (MathMode.XyPlot && c.ch1 >= 0 && c.ch2 >= 0) {
        // Steady inputs: the one dot is all that changed.
        const std::vector<ui::Color> now = Snapshot();
        int changed = 0;
        for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != empty[i];
        EXPECT_EQ(changed, 1);
    }
    poisto();
    EXPECT_TRUE(Snapshot() == empty);
}

INSTANTIATE_TEST_SUITE_P(
    Functions, MathTraces,
    ::testing::Values(
        // 20 + 10 + 127 = 157.
        MathTraceCase{"Sum_1V_1V", &TForm1::CH1CH21, 27, 27, 147, 137,
                      {{5, 98}, {5, 97}, {305, 98}}, {{5, 99}}},
        // CH2 is the coarse channel: Rnd(20 * 0.3) + 10 + 127 = 143.
        MathTraceCase{"Sum_Ch1At300mV", &TForm1::CH1CH21, 11, 27, 147, 137, {{5, 112}, {5, 111}}, {{5, 113}}},
        // 20 - 5 + 127 = 142.
        MathTraceCase{"Difference_1V_1V", &TForm1::CH1CH22, 27, 27, 147, 132, {{5, 113}, {5, 112}}, {{5, 114}}},
        // CH1 is the coarse channel: 20 - Rnd(15 * 0.3) + 127, the half going to 4.
        MathTraceCase{"Difference_Ch2At300mV_HalfToEven", &TForm1::CH1CH22, 27, 11, 147, 142,
                      {{5, 112}, {5, 111}}, {{5, 110}}},
        // 0.625 V * 0.3125 V = 0.195 V: 6.25 codes at 1 V/div, 127 + 6.
        MathTraceCase{"Product_1V_1V", &TForm1::Multi, 27, 27, 147, 137, {{5, 122}, {5, 121}}, {{5, 123}}},
        // 0.625 V / 0.25 V = 2.5: 80 codes above the centre.
        MathTraceCase{"Quotient_1V_1V", &TForm1::Divi, 27, 27, 147, 135, {{5, 48}, {5, 47}}, {{5, 49}}},
        MathTraceCase{"Quotient_Negative", &TForm1::Divi, 27, 27, 107, 135, {{5, 208}, {5, 207}}, {{5, 209}}},
        // CH2 across, CH1 up: (198 + 100, 255 - 50).
        MathTraceCase{"Xy_SteadyInputsShowADot", &TForm1::XYplot1, 27, 27, 50, 100, {{298, 205}}, {{298, 204}}},
        MathTraceCase{"Xy_EqualRampsDrawTheDiagonal", &TForm1::XYplot1, 27, 27, -1, -1,
                      {{198 + 100, 155}, {198 + 180, 75}}, {{198 + 100, 154}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what other features reach ----

TEST_F(MathMenu, SpectrumViewReturnsToThePlainView) {
    Form1->CH1CH21->Click();
    Form1->fft1->UserClick();
    EXPECT_FALSE(Form1->SpeedButton21->Enabled());
    EXPECT_FALSE(Form1->SpeedButton21->Down());
    EXPECT_EQ(MathMode.NormalView, 1);
    EXPECT_FALSE(Form1->CH1CH22->Enabled());
    Form1->SpeedButton22->UserClick();
    EXPECT_TRUE(Form1->SpeedButton21->Enabled());
    EXPECT_TRUE(Form1->CH1CH22->Enabled());
}

}  // namespace
