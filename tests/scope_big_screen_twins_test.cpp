// The Big Screen following the main window: after each kind of main-window
// action both pictures show the same record and texts at their own places;
// its own cursors, the right-click note, both bars and the focus timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/big_screen_window.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"
#include "tests/support/front_panel_fixture.h"

namespace {

constexpr int kBigOriginX = 16;
constexpr int kBigOriginY = 21;

// A record of flat traces, taken in as the engines do.
void NewRecord(int ch1, int ch2) {
    poisto();
    std::fill(SampleStore.begin(), SampleStore.begin() + kChannelSamples, ch2);
    std::fill(SampleStore.begin() + kChannelSamples, SampleStore.begin() + 2 * kChannelSamples, ch1);
    TraceDataValid = 1;
    piirrot();
}

class BigScreenTwins : public test::FrontPanelTest {
protected:
    BigScreenTwins() {
        // The deferred start-up, which draws the first picture, has not run.
        ScopeClearRequest = 1;
        putsataanko();
        Form1->GrSpeedButton1->UserClick();  // "Big Screen"
        NewRecord(150, 60);
    }
    static ui::Bitmap& Main() { return Form1->Image1->Picture(); }
    static ui::Bitmap& Big() { return Form10->Image10->Picture(); }

    // Lowest row (below the origin) of each trace colour over the first 640
    // columns off the vertical grid lines, on one picture.
    static std::map<ui::Color, int> TraceRows(ui::Bitmap& bm, int X, int Y, int rows) {
        std::map<ui::Color, int> lowest;
        for (ui::Color c : {ScopeColors.Ch1, ScopeColors.Ch2, ScopeColors.Math1, ScopeColors.Math2})
            for (int i = 1; i < 640; ++i) {
                if (i % 50 == 0) continue;
                for (int r = 0; r <= rows; ++r)
                    if (bm.At(X + i, Y + r) == c) lowest[c] = std::max(lowest[c], r);
            }
        return lowest;
    }
    // Both pictures show the same traces, the Big Screen's rows doubled.
    static void ExpectSameTraces() {
        const auto main = TraceRows(Main(), GraticuleOrigin.X, GraticuleOrigin.Y, 255);
        auto big = TraceRows(Big(), kBigOriginX, kBigOriginY, 511);
        std::map<ui::Color, int> doubled;
        for (auto [colour, row] : main) doubled[colour] = 2 * row;
        EXPECT_EQ(big, doubled);
    }
    // Every status text now on the main picture is on the Big Screen at its
    // mirrored place, in the same colour (the readouts are the Big Screen's own).
    static void ExpectMirroredTexts() {
        const ui::Canvas& main = Form1->Image1->GetCanvas();
        const ui::Canvas& big = Form10->Image10->GetCanvas();
        for (const ui::TextRecord& t : main.Texts()) {
            if (main.LastTextAt(t.x, t.y) != &t || t.text.empty() || t.color == ScopeColors.Background) continue;
            if (t.text.find_first_of("f") != std::string::npos || t.text.find("dV") != std::string::npos ||
                t.text.find("dt") != std::string::npos)
                continue;
            if (t.y > kTopTextRow && t.y < TextRowY) continue;  // notes and tables have their own places
            const ui::Point at = MirroredTextPlace(t.x, t.y);
            const ui::TextRecord* b = big.LastTextAt(at.x, at.y);
            ASSERT_NE(b, nullptr) << t.text;
            EXPECT_EQ(b->text, t.text);
            EXPECT_EQ(b->color, t.color) << t.text;
        }
    }
};

struct ActionCase {
    const char* name;
    std::function<void()> act;
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class BigScreenFollowsAction : public BigScreenTwins, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(BigScreenFollowsAction, BothPicturesShowTheSameRecordAndTexts) {
    GetParam().act();
    ExpectSameTraces();
    ExpectMirroredTexts();
}

INSTANTIATE_TEST_SUITE_P(
    MainWindowActions, BigScreenFollowsAction,
    ::testing::Values(
        ActionCase{"ARecord", [] { NewRecord(180, 40); }},
        ActionCase{"ARangeChange", [] { Form1->SpeedButton05v1->UserClick(); }},
        ActionCase{"ChannelTwoOff", [] { Form1->SpeedButtonCh2->UserClick(); }},
        ActionCase{"SumOfTheChannels", [] { Form1->CH1CH21->Click(); }},
        ActionCase{"InvertedCh2", [] { Form1->InvertCH21->Click(); }},
        ActionCase{"Persist", [] { Form1->SpeedButton23->UserClick(); }},
        ActionCase{"HorizontalPosition", [] { Form1->ScrollBar2->SetPosition(40); }},
        ActionCase{"BrightGrid", [] { Form1->BrightGrid1->Click(); }},
        ActionCase{"SampleRateReadout", [] { Form1->SampleRate1->Click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BigScreenTwins, ShowingTheWindowRedrawsWhatChangedWhileItWasHidden) {
    Form1->GrSpeedButton1->UserClick();  // hidden
    NewRecord(200, 30);
    Form1->SpeedButton5v1->UserClick();
    // The hidden picture still shows the old record.
    ASSERT_EQ(TraceRows(Big(), kBigOriginX, kBigOriginY, 511)[ScopeColors.Ch1], 2 * (255 - 150));
    Form1->GrSpeedButton1->UserClick();  // shown again
    ExpectSameTraces();
    ExpectMirroredTexts();
    EXPECT_EQ(TraceRows(Big(), kBigOriginX, kBigOriginY, 511)[ScopeColors.Ch1], 2 * (255 - 200));
}

TEST_F(BigScreenTwins, ItsCursorsAreDraggedOnItsOwnImageWithinItsLimits) {
    Form1->Markers1->Click();
    const CursorStateT mainBefore = CursorState;
    ui::Image& image = *Form10->Image10;
    // The first time cursor (kBigOriginX + 16) dragged past the right edge.
    image.MouseDown(ui::MouseButton::Left, {}, kBigOriginX + 18, kBigOriginY + 300);
    image.MouseMove(ui::ssLeft, kBigOriginX + 400, kBigOriginY + 300);
    image.MouseMove(ui::ssLeft, kBigOriginX + 2000, kBigOriginY + 300);
    image.MouseUp(ui::MouseButton::Left, {}, kBigOriginX + 2000, kBigOriginY + 300);
    EXPECT_EQ(BigScreenState().Cursors.TimeAX, kBigOriginX + 950);
    EXPECT_EQ(BigScreenState().DragActive, 0);
    EXPECT_EQ(CursorState.TimeAX, mainBefore.TimeAX);
    EXPECT_EQ(CursorState.TimeBX, mainBefore.TimeBX);
    // The first voltage cursor (kBigOriginY + 16) dragged above the top: held at kBigOriginY.
    image.MouseDown(ui::MouseButton::Left, {}, kBigOriginX + 600, kBigOriginY + 20);
    image.MouseMove(ui::ssLeft, kBigOriginX + 600, kBigOriginY - 50);
    image.MouseUp(ui::MouseButton::Left, {}, kBigOriginX + 600, kBigOriginY - 50);
    EXPECT_EQ(BigScreenState().Cursors.VoltAY, kBigOriginY);
    EXPECT_EQ(CursorState.VoltAY, mainBefore.VoltAY);
    // Readouts at 50 px per division across and 64 px per division up.
    ASSERT_EQ(ScopeState.Ch1VoltsPerDiv, 27);  // 1 V/div
    const ui::Canvas& big = image.GetCanvas();
    const ui::TextRecord* dt = big.LastTextAt(kBigOriginX + 185, 535);
    ASSERT_NE(dt, nullptr);
    EXPECT_EQ(dt->text, TimeCursorTexts(kBigOriginX + 934, kBigOriginX + 950, ScreenText.TimeDiv).dt);
    const ui::TextRecord* dv = big.LastTextAt(kBigOriginX + 0, 535);
    ASSERT_NE(dv, nullptr);
    EXPECT_EQ(dv->text.substr(0, 10), "dV: 7.75V ");  // 496 rows at 1 V per 64 rows
}

TEST_F(BigScreenTwins, RightClickPlacesTheNoteInMainPictureCoordinates) {
    Form10->Image10->MouseDown(ui::MouseButton::Right, {}, 205, 151);
    EXPECT_EQ(ScopeNote.X, 200);
    EXPECT_EQ(ScopeNote.Y, 70);
    EXPECT_TRUE(Form_9->Visible());
}

TEST_F(BigScreenTwins, EachHorizontalBarMovesTheOther) {
    Form10->ScrollBar2->SetPosition(40);
    EXPECT_EQ(Form1->ScrollBar2->Position(), 40);
    const int start = DisplayStart;
    Form1->ScrollBar2->SetPosition(60);
    EXPECT_EQ(Form10->ScrollBar2->Position(), 60);
    EXPECT_NE(DisplayStart, start);
    ExpectSameTraces();
}

TEST_F(BigScreenTwins, EachHistoryBarMovesTheOther) {
    Form10->History->Click();
    EXPECT_TRUE(Form1->ScrollBar1->Visible());
    EXPECT_TRUE(Form10->ScrollBar1->Visible());
    EXPECT_FALSE(Form10->History->Visible());
    EXPECT_EQ(Form10->ScrollBar2->Width(), 729);
    Form10->ScrollBar1->SetPosition(990);
    EXPECT_EQ(Form1->ScrollBar1->Position(), 990);
    EXPECT_EQ(Form1->Label3->Caption(), "Trace: -10");
    Form1->ScrollBar1->SetPosition(995);
    EXPECT_EQ(Form10->ScrollBar1->Position(), 995);
}

TEST_F(BigScreenTwins, FocusTimerGivesTheWindowTheFocusOnceHalfASecondLater) {
    const int before = Form10->FocusRequests();
    EnableBigScreenFocusTimer();
    program.app().RunFor(450);
    EXPECT_EQ(Form10->FocusRequests(), before);
    program.app().RunFor(100);
    EXPECT_EQ(Form10->FocusRequests(), before + 1);
    EXPECT_FALSE(Form10->Timer1->Enabled());
}

}  // namespace
