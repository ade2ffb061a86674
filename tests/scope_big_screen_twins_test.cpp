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
    EraseTraces(MainPicture);
    std::fill(RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + kChannelSamples, ch2);
    std::fill(RecordBuffers.Samples.begin() + kChannelSamples, RecordBuffers.Samples.begin() + 2 * kChannelSamples, ch1);
    RecordPipeline.TraceDataValid = 1;
    DrawTracesAndNotes(MainPicture);
}

class BigScreenTwins : public test::FrontPanelTest {
protected:
    BigScreenTwins() {
        // The deferred start-up, which draws the first picture, has not run.
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
        mainWindow->bigScreenButton->UserClick();  // "Big Screen"
        NewRecord(150, 60);
    }
    static ui::Bitmap& Main() { return mainWindow->scopeImage->Picture(); }
    static ui::Bitmap& Big() { return bigScreenWindow->scopeImage->Picture(); }

    // Lowest row (below the origin) of each trace colour over the first 640
    // columns off the vertical grid lines, on one picture.
    static std::map<ui::Color, int> TraceRows(ui::Bitmap& bm, int X, int Y, int rows) {
        std::map<ui::Color, int> lowest;
        for (ui::Color c : {UserColors.Scope.Ch1, UserColors.Scope.Ch2, UserColors.Scope.Math1, UserColors.Scope.Math2})
            for (int i = 1; i < 640; ++i) {
                if (i % 50 == 0) continue;
                for (int r = 0; r <= rows; ++r)
                    if (bm.At(X + i, Y + r) == c) lowest[c] = std::max(lowest[c], r);
            }
        return lowest;
    }
    // Both pictures show the same traces, the Big Screen's rows doubled.
    static void ExpectSameTraces() {
        const auto main = TraceRows(Main(), MainPicture.Origin.X, MainPicture.Origin.Y, 255);
        auto big = TraceRows(Big(), kBigOriginX, kBigOriginY, 511);
        std::map<ui::Color, int> doubled;
        for (auto [colour, row] : main) doubled[colour] = 2 * row;
        EXPECT_EQ(big, doubled);
    }
    // Every status text now on the main picture is on the Big Screen at its
    // mirrored place, in the same colour (the readouts are the Big Screen's own).
    static void ExpectMirroredTexts() {
        const ui::Canvas& main = mainWindow->scopeImage->GetCanvas();
        const ui::Canvas& big = bigScreenWindow->scopeImage->GetCanvas();
        for (const ui::TextRecord& t : main.Texts()) {
            if (main.LastTextAt(t.x, t.y) != &t || t.text.empty() || t.color == UserColors.Scope.Background) continue;
            if (t.text.find_first_of("f") != std::string::npos || t.text.find("dV") != std::string::npos ||
                t.text.find("dt") != std::string::npos)
                continue;
            if (t.y > kTopTextRow && t.y < MainPicture.TextRow) continue;  // notes and tables have their own places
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
        ActionCase{"ARangeChange", [] { mainWindow->ch1Panel.PressVoltsDiv("30mV"); }},
        ActionCase{"ChannelTwoOff", [] { mainWindow->ch2Panel.offButton->UserClick(); }},
        ActionCase{"SumOfTheChannels", [] { mainWindow->ch1PlusCh2MenuItem->Click(); }},
        ActionCase{"InvertedCh2", [] { mainWindow->invertCh2MenuItem->Click(); }},
        ActionCase{"Persist", [] { mainWindow->displayPanel.SetPersist(true); }},
        ActionCase{"HorizontalPosition", [] { mainWindow->horizontalPositionBar->SetPosition(40); }},
        ActionCase{"BrightGrid", [] { mainWindow->brightGridMenuItem->Click(); }},
        ActionCase{"SampleRateReadout", [] { mainWindow->sampleRateMenuItem->Click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BigScreenTwins, ShowingTheWindowRedrawsWhatChangedWhileItWasHidden) {
    mainWindow->bigScreenButton->UserClick();  // hidden
    NewRecord(200, 30);
    mainWindow->ch1Panel.PressVoltsDiv("0.3V");
    // The hidden picture still shows the old record.
    ASSERT_EQ(TraceRows(Big(), kBigOriginX, kBigOriginY, 511)[UserColors.Scope.Ch1], 2 * (255 - 150));
    mainWindow->bigScreenButton->UserClick();  // shown again
    ExpectSameTraces();
    ExpectMirroredTexts();
    EXPECT_EQ(TraceRows(Big(), kBigOriginX, kBigOriginY, 511)[UserColors.Scope.Ch1], 2 * (255 - 200));
}

TEST_F(BigScreenTwins, ItsCursorsAreDraggedOnItsOwnImageWithinItsLimits) {
    mainWindow->dsoMarkersMenuItem->Click();
    const CursorStateT mainBefore = MainPicture.Cursors;
    ui::Image& image = *bigScreenWindow->scopeImage;
    // The first time cursor (kBigOriginX + 16) dragged past the right edge.
    image.MouseDown(ui::MouseButton::Left, {}, kBigOriginX + 18, kBigOriginY + 300);
    image.MouseMove(ui::ssLeft, kBigOriginX + 400, kBigOriginY + 300);
    image.MouseMove(ui::ssLeft, kBigOriginX + 2000, kBigOriginY + 300);
    image.MouseUp(ui::MouseButton::Left, {}, kBigOriginX + 2000, kBigOriginY + 300);
    EXPECT_EQ(BigPicture.Cursors.TimeAX, kBigOriginX + 950);
    EXPECT_EQ(BigPicture.DragActive, 0);
    EXPECT_EQ(MainPicture.Cursors.TimeAX, mainBefore.TimeAX);
    EXPECT_EQ(MainPicture.Cursors.TimeBX, mainBefore.TimeBX);
    // The first voltage cursor (kBigOriginY + 16) dragged above the top: held at kBigOriginY.
    image.MouseDown(ui::MouseButton::Left, {}, kBigOriginX + 600, kBigOriginY + 20);
    image.MouseMove(ui::ssLeft, kBigOriginX + 600, kBigOriginY - 50);
    image.MouseUp(ui::MouseButton::Left, {}, kBigOriginX + 600, kBigOriginY - 50);
    EXPECT_EQ(BigPicture.Cursors.VoltAY, kBigOriginY);
    EXPECT_EQ(MainPicture.Cursors.VoltAY, mainBefore.VoltAY);
    // Readouts at 50 px per division across and 64 px per division up.
    ASSERT_EQ(instrument.settings.Ch1VoltsPerDiv, 27);  // 1 V/div
    const ui::Canvas& big = image.GetCanvas();
    const ui::TextRecord* dt = big.LastTextAt(kBigOriginX + 185, 535);
    ASSERT_NE(dt, nullptr);
    EXPECT_EQ(dt->text, TimeCursorTexts(kBigOriginX + 934, kBigOriginX + 950, ScopeScreen.Texts.TimeDiv).dt);
    const ui::TextRecord* dv = big.LastTextAt(kBigOriginX + 0, 535);
    ASSERT_NE(dv, nullptr);
    EXPECT_EQ(dv->text.substr(0, 10), "dV: 7.75V ");  // 496 rows at 1 V per 64 rows
}

TEST_F(BigScreenTwins, RightClickPlacesTheNoteInMainPictureCoordinates) {
    bigScreenWindow->scopeImage->MouseDown(ui::MouseButton::Right, {}, 205, 151);
    EXPECT_EQ(ScopeScreen.Note.X, 200);
    EXPECT_EQ(ScopeScreen.Note.Y, 70);
    EXPECT_TRUE(noteWindow->Visible());
}

TEST_F(BigScreenTwins, EachHorizontalBarMovesTheOther) {
    bigScreenWindow->horizontalPositionBar->SetPosition(40);
    EXPECT_EQ(mainWindow->horizontalPositionBar->Position(), 40);
    const int start = ScopeView.Horizontal.Start;
    mainWindow->horizontalPositionBar->SetPosition(60);
    EXPECT_EQ(bigScreenWindow->horizontalPositionBar->Position(), 60);
    EXPECT_NE(ScopeView.Horizontal.Start, start);
    ExpectSameTraces();
}

TEST_F(BigScreenTwins, EachHistoryBarMovesTheOther) {
    bigScreenWindow->History->Click();
    EXPECT_TRUE(mainWindow->historyBar->Visible());
    EXPECT_TRUE(bigScreenWindow->historyBar->Visible());
    EXPECT_FALSE(bigScreenWindow->History->Visible());
    EXPECT_EQ(bigScreenWindow->horizontalPositionBar->Width(), 729);
    bigScreenWindow->historyBar->SetPosition(990);
    EXPECT_EQ(mainWindow->historyBar->Position(), 990);
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Trace: -10");
    mainWindow->historyBar->SetPosition(995);
    EXPECT_EQ(bigScreenWindow->historyBar->Position(), 995);
}

TEST_F(BigScreenTwins, FocusTimerGivesTheWindowTheFocusOnceHalfASecondLater) {
    const int before = bigScreenWindow->FocusRequests();
    EnableBigScreenFocusTimer();
    program.app().RunFor(450);
    EXPECT_EQ(bigScreenWindow->FocusRequests(), before);
    program.app().RunFor(100);
    EXPECT_EQ(bigScreenWindow->FocusRequests(), before + 1);
    EXPECT_FALSE(bigScreenWindow->focusTimer->Enabled());
}

}  // namespace
