// The Big Screen's picture drawn by the display engine on its own bitmap:
// geometry, graticule in both layouts, code-to-row mapping with the rails,
// the text mirror, the interpolating builders' point counts and the
// colour-graded persistence picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "acquisition/acquisition_controller.h"
#include "acquisition/sample_buffers.h"
#include "scope/display/cursors.h"
#include "scope/display/display_view.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"
#include "tests/support/scope_image.h"

namespace {

constexpr int BX = 16;
constexpr int BY = 21;

class BigScreenPicture : public test::TwoPicturesTest {
protected:
    void SetUp() override {
        TwoPicturesTest::SetUp();
        DrawRunningTraces(false);
    }
    static void FillHalf(int first, int code) {
        std::fill(RecordBuffers.Samples.begin() + first, RecordBuffers.Samples.begin() + first + kChannelSamples, code);
    }
    ui::Color Big(int x, int y) const { return big.At(x, y); }
    // Columns of `row` (from x0) painted in `colour` on the Big Screen, up to
    // the first one that is not.
    int PaintedRun(int x0, int row, ui::Color colour) const {
        int x = x0;
        while (x < kBigScreenImageWidth && big.At(x, row) == colour) ++x;
        return x - x0;
    }
};

TEST_F(BigScreenPicture, GeometryAndCursorStartsComeFromTheImageSize) {
    const ScopePicture& s = BigPicture;
    EXPECT_EQ(s.Origin.X, BX);
    EXPECT_EQ(s.Origin.Y, BY);
    EXPECT_EQ(s.TextRow, 535);
    EXPECT_EQ(s.Cursors.TimeAX, BX + 16);
    EXPECT_EQ(s.Cursors.TimeBX, BX + 934);
    EXPECT_EQ(s.Cursors.VoltAY, BY + 16);
    EXPECT_EQ(s.Cursors.VoltBY, BY + 496);
    EXPECT_EQ(s.Cursors.FftFreqX, BX + 16);
    EXPECT_EQ(s.Cursors.FftLevelAY, BY + 16);
    EXPECT_EQ(s.Cursors.FftLevelBY, BY + 496);
    EXPECT_EQ(GraticuleRight(BigPicture), BX + 950);
    EXPECT_EQ(GraticuleBottom(BigPicture), BY + 513);
    // The main picture keeps its own geometry.
    EXPECT_EQ(MainPicture.Origin.X, X);
    EXPECT_EQ(GraticuleRight(MainPicture), X + 650);
}

enum class Pixel { Grid, Frame, Background };

struct GridCase {
    const char* name;
    bool xy;
    int dx, dy;  // from the Big Screen's origin
    Pixel expected;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class BigScreenGrid : public BigScreenPicture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(BigScreenGrid, PixelOfTheEmptyGraticule) {
    const GridCase& c = GetParam();
    if (c.xy) {
        ScopeView.Math.XyPlot = 1;
        ScopeView.Math.NormalView = 0;
    }
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(BigPicture);
    const ui::Color want = c.expected == Pixel::Grid    ? ScopeScreen.Grid.InUse
                           : c.expected == Pixel::Frame ? ScopeScreen.Grid.Bright
                                                        : UserColors.Scope.Background;
    EXPECT_EQ(Big(BX + c.dx, BY + c.dy), want);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BigScreenGrid,
    ::testing::Values(
        GridCase{"FirstVerticalLine", false, 0, 30, Pixel::Grid},
        GridCase{"TwentiethVerticalLine", false, 950, 30, Pixel::Grid},
        GridCase{"VerticalLinesEndAbove511", false, 50, 510, Pixel::Grid},
        GridCase{"CentreRow", false, 25, 256, Pixel::Grid},
        GridCase{"RowsEvery64", false, 25, 448, Pixel::Grid},
        GridCase{"ExtraRow511", false, 25, 511, Pixel::Grid},
        GridCase{"BottomFrame512", false, 25, 512, Pixel::Frame},
        GridCase{"TopFrame", false, 25, -1, Pixel::Frame},
        GridCase{"LeftFrame", false, -1, 30, Pixel::Frame},
        GridCase{"RightFrame951", false, 951, 30, Pixel::Frame},
        GridCase{"CentreTickTop", false, 10, 254, Pixel::Grid},
        GridCase{"CentreTickBottom", false, 940, 258, Pixel::Grid},
        GridCase{"BelowCentreTick", false, 10, 259, Pixel::Background},
        GridCase{"EdgeTickLeft", false, 2, 13, Pixel::Grid},
        GridCase{"EdgeTickRightLastGroup", false, 948, 64 * 7 + 52, Pixel::Grid},
        GridCase{"EdgeTickIsThreePixels", false, 4, 13, Pixel::Background},
        GridCase{"NoTickBetweenFifths", false, 2, 14, Pixel::Background},
        GridCase{"InsideADivision", false, 25, 30, Pixel::Background},
        GridCase{"XyFourthLine", true, 220 + 64 * 3, 30, Pixel::Grid},
        GridCase{"XyNinthLine", true, 732, 30, Pixel::Grid},
        GridCase{"XyRowEnd", true, 731, 64, Pixel::Grid},
        GridCase{"XyRowStopsAtTheSquare", true, 100, 64, Pixel::Background},
        GridCase{"XyCentreColumnTick", true, 476, 13, Pixel::Grid},
        GridCase{"XyCentreRowTick", true, 220 + 26, 256 + 2, Pixel::Grid},
        GridCase{"XyInnerFrameLeft", true, 219, 30, Pixel::Frame},
        GridCase{"XyInnerFrameRight", true, 733, 30, Pixel::Frame},
        GridCase{"XyOuterFrameStays", true, 951, 30, Pixel::Frame}),
    [](const auto& info) { return std::string(info.param.name); });

struct RowCase {
    const char* name;
    int code;
    int mainRow;  // from the main picture's origin
    int bigRow;   // from the Big Screen's origin
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class BigScreenRows : public BigScreenPicture, public ::testing::WithParamInterface<RowCase> {};

// The painter's rows of a flat CH1 trace on both pictures.
TEST_P(BigScreenRows, CodeToRowWithBothRails) {
    const RowCase& c = GetParam();
    FillHalf(kChannelSamples, c.code);
    ClearBoth();
    DrawChannelTrace(MainPicture, 1);
    EXPECT_EQ(TraceBuilder.Points[40].y, Y + c.mainRow);
    DrawChannelTrace(BigPicture, 1);
    EXPECT_EQ(TraceBuilder.Points[40].y, BY + c.bigRow);
    EXPECT_EQ(TraceBuilder.Points[40].x, BX + 40);
}

INSTANTIATE_TEST_SUITE_P(Codes, BigScreenRows,
                         ::testing::Values(RowCase{"CentreLine", 127, 128, 256}, RowCase{"AboveCentre", 128, 127, 254},
                                           RowCase{"BottomRailOnTheFrame", 0, 257, 512},
                                           RowCase{"LowestCode", 1, 254, 508},
                                           RowCase{"TopRailOnTheFrame", 255, -1, -1},
                                           RowCase{"HighestCode", 254, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BigScreenPicture, TopRailGoesOnTheFrameOutsideTheNormalViewToo) {
    // Inverted CH2 shown: the main picture keeps code 255 on its top row,
    // the Big Screen puts it on the frame row whatever the view.
    ScopeView.Math.InvertCh2 = 1;
    ScopeView.Math.NormalView = 0;
    FillHalf(kChannelSamples, 255);
    ClearBoth();
    DrawChannelTrace(MainPicture, 1);
    EXPECT_EQ(TraceBuilder.Points[40].y, Y);
    DrawChannelTrace(BigPicture, 1);
    EXPECT_EQ(TraceBuilder.Points[40].y, BY - 1);
}

TEST_F(BigScreenPicture, FrameRepairCoversATraceOnTheBottomRail) {
    FillHalf(kChannelSamples, 0);
    RecordPipeline.TraceDataValid = 1;
    ClearBoth();
    DrawTracesAndNotes(BigPicture);
    EXPECT_EQ(PaintedRun(BX, BY + 512, ScopeScreen.Grid.Bright), 952);
    for (int x = BX; x <= BX + 950; x += 7) EXPECT_NE(Big(x, BY + 510), UserColors.Scope.Ch1) << x;
}

struct TextPlaceCase {
    const char* name;
    int dx;  // from the main picture's origin
    int y;
    int bigX, bigY;
};
void PrintTo(const TextPlaceCase& c, std::ostream* os) { *os << c.name; }

class BigScreenTextMirror : public BigScreenPicture, public ::testing::WithParamInterface<TextPlaceCase> {};

TEST_P(BigScreenTextMirror, MainTextPlaceToBigScreenPlace) {
    const TextPlaceCase& c = GetParam();
    const ui::Point at = MirroredTextPlace(X + c.dx, c.y);
    EXPECT_EQ(at.x, c.bigX);
    EXPECT_EQ(at.y, c.bigY);
}

INSTANTIATE_TEST_SUITE_P(Places, BigScreenTextMirror,
                         ::testing::Values(TextPlaceCase{"TimeDiv", 592, 3, BX + 892, 3},
                                           TextPlaceCase{"SampleRate", 492, 3, BX + 792, 3},
                                           TextPlaceCase{"Ch1Range", 10, 3, BX + 10, 3},
                                           TextPlaceCase{"Ch2Range", 70, 3, BX + 70, 3},
                                           TextPlaceCase{"RmsOnTheBottomRow", 510, 279, BX + 810, 535},
                                           TextPlaceCase{"DbmOnTheBottomRow", 595, 279, BX + 895, 535},
                                           TextPlaceCase{"MiddleMovedPastTheGap", 300, 3, 16 + 300 + 150, 3},
                                           TextPlaceCase{"GrabberTextStays", 265, 3, BX + 265, 3},
                                           TextPlaceCase{"RowFourIsABottomText", 100, 4, BX + 100, 535}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BuilderCase {
    const char* name;
    byte interpolation;  // 1 at 0.2 us/div, 2 at 0.1 us/div
    byte linear;
    int displayStart;
    int mainPoints;
    int bigPoints;
};
void PrintTo(const BuilderCase& c, std::ostream* os) { *os << c.name; }

class BigScreenBuilders : public BigScreenPicture, public ::testing::WithParamInterface<BuilderCase> {};

// A flat trace drawn as a polyline paints every point but the last.
TEST_P(BigScreenBuilders, PointCountsAtTheFastTimebases) {
    const BuilderCase& c = GetParam();
    TraceBuilder.Interpolation = c.interpolation;
    TraceBuilder.Linear = c.linear;
    ScopeView.Horizontal.Start = c.displayStart;
    FillHalf(kChannelSamples, 100);
    RecordPipeline.TraceDataValid = 1;
    ClearBoth();
    const ui::Bitmap mainEmpty = image, bigEmpty = big;
    DrawTracesAndNotes(MainPicture);
    DrawTracesAndNotes(BigPicture);
    // Columns of the trace's row that changed from the empty picture.
    int mainPainted = 0, bigPainted = 0;
    for (int x = X; x <= X + 650; ++x) mainPainted += At(x, Y + 155) != mainEmpty.At(x, Y + 155);
    for (int x = BX; x <= BX + 950; ++x) bigPainted += Big(x, BY + 310) != bigEmpty.At(x, BY + 310);
    EXPECT_EQ(mainPainted, c.mainPoints - 1);
    EXPECT_EQ(bigPainted, c.bigPoints - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fast, BigScreenBuilders,
    ::testing::Values(BuilderCase{"SineAt01usWholeWidth", 2, 0, 1024, 651, 951},
                      BuilderCase{"SineAt01usNearTheEnd", 2, 0, 4096 - 90, 651, 800},
                      BuilderCase{"SineAt02usNearTheEnd", 1, 0, 4096 - 60, 235, 235},
                      BuilderCase{"LinearAt01usWholeWidth", 2, 1, 1024, 651, 951},
                      BuilderCase{"LinearAt01usNearTheEnd", 2, 1, 4096 - 90, 651, 830}),
    [](const auto& info) { return std::string(info.param.name); });

// Near the end of the record the sine builder's window reaches past CH1's
// half, which ends the sample store: only the channel's own samples are
// read (the sanitizer build fails on a read past the store), and the drawn
// points are those of the record.
TEST_F(BigScreenPicture, SineBuilderNearTheRecordEndReadsOnlyItsChannelsHalf) {
    TraceBuilder.Interpolation = 2;
    TraceBuilder.Linear = 0;
    ScopeView.Horizontal.Start = 4050;
    FillHalf(0, 200);
    FillHalf(kChannelSamples, 100);
    RecordPipeline.TraceDataValid = 1;
    ClearBoth();
    const ui::Bitmap empty = big;
    DrawTracesAndNotes(BigPicture);
    std::set<int> rows;
    int columns = 0;
    for (int y = BY; y <= BY + 512; ++y)
        for (int x = BX + 1; x < BX + 950; ++x)
            if (Big(x, y) == UserColors.Scope.Ch1) rows.insert(y);
    for (int x = BX; x <= BX + 950; ++x) columns += Big(x, BY + 310) != empty.At(x, BY + 310);
    EXPECT_EQ(rows, std::set<int>{BY + 310});
    // 46 samples left: (46 - 5) x 10 - 20 - 30 points.
    EXPECT_EQ(columns, 360 - 1);
}

TEST_F(BigScreenPicture, GradedPersistenceRestoresCentreTicksOnADarkBackground) {
    UserColors.Scope.Background = 0x000000;
    DeriveDisplayColours(false);
    PersistenceSettings.GradedDuration = 1;  // the hits of a list are forgotten two lists later
    PersistenceSettings.LowColor = 0;
    PersistenceSettings.HighColor = 10;
    PersistenceBlocks.Ramp.Ch1.fill(0x00FF00);
    ClearBoth();
    // A horizontal list over the centre-line ticks (row BY + 255 is a tick
    // row but no grid row), then two lists elsewhere.
    auto list = [&](int row) {
        for (int i = 0; i < 40; ++i) TraceBuilder.Points[std::size_t(i)] = {BX + 100 + 5 * i, row};
    };
    list(BY + 255);
    PaintColourGraded(BigPicture, 1, 40);
    EXPECT_EQ(Big(BX + 130, BY + 255), 0x00FF00u);
    list(BY + 400);
    PaintColourGraded(BigPicture, 1, 40);
    list(BY + 420);
    PaintColourGraded(BigPicture, 1, 40);
    EXPECT_EQ(Big(BX + 130, BY + 255), ScopeScreen.Grid.InUse);                // a centre tick
    EXPECT_EQ(Big(BX + 135, BY + 255), UserColors.Scope.Background);  // between ticks
    EXPECT_EQ(Big(BX + 150, BY + 255), ScopeScreen.Grid.InUse);                // a grid line
    EXPECT_EQ(PersistenceBlocks.BigScreen.RingIndex.Ch1, 1);
    EXPECT_EQ(PersistenceBlocks.Main.RingIndex.Ch1, 0);  // the main picture's ring is untouched
}

}  // namespace
