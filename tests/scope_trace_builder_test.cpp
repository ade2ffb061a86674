// The trace builders' shortcuts against the plain way: a trace drawn
// through DrawChannelTrace must leave the picture, the persistence state,
// the math scale and the canvas exactly as building every point and
// painting them does, also when the points would paint nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "acquisition/acquisition_controller.h"
#include "acquisition/sample_buffers.h"
#include "scope/display/display_view.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"
#include "tests/support/scope_image.h"

namespace {

// Everything a drawn trace may change, taken whole so two ways of drawing
// can be compared and the first one undone before the second.
// The hit counters and point-list rings of both pictures.
std::vector<std::span<std::int32_t>> PersistenceArrays() {
    return {PersistenceBlocks.Main.Counters.Ch1,          PersistenceBlocks.Main.Counters.Ch2,          PersistenceBlocks.BigScreen.Counters.Ch1,
            PersistenceBlocks.BigScreen.Counters.Ch2, PersistenceBlocks.Main.Ring.Ch1,         PersistenceBlocks.Main.Ring.Ch2,
            PersistenceBlocks.BigScreen.Ring.Ch1, PersistenceBlocks.BigScreen.Ring.Ch2};
}

struct DrawnState {
    std::vector<std::uint32_t> pixels;
    std::vector<std::vector<std::int32_t>> persistence;
    int ringIndex[4] = {0, 0, 0, 0};
    MathScaleT mathScale;
    ui::Pen pen;
    ui::Point penPos;
    int penWidth = 0;

    static DrawnState Take(ScopePicture& pic) {
        ui::Bitmap& bm = pic.Bitmap();
        DrawnState s;
        s.pixels.assign(bm.Words(), bm.Words() + std::size_t(bm.Width()) * std::size_t(bm.Height()));
        for (std::span<std::int32_t> a : PersistenceArrays()) s.persistence.emplace_back(a.begin(), a.end());
        s.ringIndex[0] = PersistenceBlocks.Main.RingIndex.Ch1;
        s.ringIndex[1] = PersistenceBlocks.Main.RingIndex.Ch2;
        s.ringIndex[2] = PersistenceBlocks.BigScreen.RingIndex.Ch1;
        s.ringIndex[3] = PersistenceBlocks.BigScreen.RingIndex.Ch2;
        s.mathScale = TraceBuilder.MathScale;
        s.pen = bm.GetCanvas().pen;
        s.penPos = bm.GetCanvas().PenPos();
        s.penWidth = TraceBuilder.PenWidth;
        return s;
    }
    void Restore(ScopePicture& pic) const {
        ui::Bitmap& bm = pic.Bitmap();
        std::copy(pixels.begin(), pixels.end(), bm.Words());
        bm.Touch();
        const auto arrays = PersistenceArrays();
        for (std::size_t i = 0; i < arrays.size(); ++i)
            std::copy(persistence[i].begin(), persistence[i].end(), arrays[i].begin());
        PersistenceBlocks.Main.RingIndex.Ch1 = ringIndex[0];
        PersistenceBlocks.Main.RingIndex.Ch2 = ringIndex[1];
        PersistenceBlocks.BigScreen.RingIndex.Ch1 = ringIndex[2];
        PersistenceBlocks.BigScreen.RingIndex.Ch2 = ringIndex[3];
        TraceBuilder.MathScale = mathScale;
        bm.GetCanvas().pen = pen;
        bm.GetCanvas().MoveTo(penPos.x, penPos.y);
        TraceBuilder.PenWidth = penWidth;
    }
};

// Where two states differ, or "" when they do not.
std::string Difference(const DrawnState& a, const DrawnState& b) {
    if (a.pixels != b.pixels) {
        const auto at = std::mismatch(a.pixels.begin(), a.pixels.end(), b.pixels.begin()).first - a.pixels.begin();
        return "pixel " + std::to_string(at);
    }
    if (a.persistence != b.persistence) return "hit counters or point-list rings";
    if (!std::equal(std::begin(a.ringIndex), std::end(a.ringIndex), std::begin(b.ringIndex))) return "ring index";
    if (a.mathScale.Ch1MvPerDiv != b.mathScale.Ch1MvPerDiv || a.mathScale.Ch2MvPerDiv != b.mathScale.Ch2MvPerDiv ||
        a.mathScale.Ratio != b.mathScale.Ratio)
        return "math scale";
    if (a.pen.color != b.pen.color || a.pen.width != b.pen.width || a.pen.mode != b.pen.mode ||
        a.pen.style != b.pen.style)
        return "pen";
    if (a.penPos.x != b.penPos.x || a.penPos.y != b.penPos.y) return "pen position";
    if (a.penWidth != b.penWidth) return "builder pen width";
    return "";
}

enum class Trace { Ch1, Ch2, Sum, Xy };

struct SkipCase {
    const char* name;
    bool bigScreen;
    int persistence;  // 0 off, else the mode: 1 infinite, 2 colour graded, 3 variable
    bool plainTraces;
    Trace trace;
    bool onScreen;  // the trace is on the picture: this is its removal pass
    bool dotJoin;
    bool spectrum;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class TraceSkip : public test::TwoPicturesTest, public ::testing::WithParamInterface<SkipCase> {
protected:
    void SetUp() override {
        TwoPicturesTest::SetUp();
        ClearBoth();
        for (int k = 0; k < kPersistenceRampSize; ++k) {
            PersistenceBlocks.Ramp.Ch1[std::size_t(k)] = ui::Color(0x300000 + k);
            PersistenceBlocks.Ramp.Ch2[std::size_t(k)] = ui::Color(0x500000 + 2 * k);
        }
        PersistenceSettings.LowColor = 1;
        PersistenceSettings.HighColor = 20;
        PersistenceSettings.RampTop = 19;
        PersistenceSettings.GradedDuration = 3;
        PersistenceSettings.VariableDuration = 3;
        // Triangles from rail to rail in both halves: the bottom rail's
        // points go onto the frame row.
        for (int k = 0; k < 2 * kChannelSamples; ++k)
            RecordBuffers.Samples[std::size_t(k)] = std::clamp(std::abs(k % 300 - 150) * 2 - 20, 0, 255);
    }
};

TEST_P(TraceSkip, DrawsWhatBuildingAndPaintingEveryPointDraws) {
    const SkipCase& c = GetParam();
    ScopePicture& pic = c.bigScreen ? BigPicture : MainPicture;
    ScopeOptions.DotJoin = c.dotJoin ? 1 : 0;
    RecordPipeline.FftMode = c.spectrum ? 1 : 0;
    ScopeView.Horizontal.SpectrumDrawCount = 1500;
    ScopeView.Horizontal.FftZoomStep = 2;
    ScopeView.Horizontal.Start = 100;
    ScopeView.Horizontal.Zoom = 3;
    instrument.settings.DisplayStretch = 2;
    TraceBuilder.Interpolation = 0;
    PersistenceMode.Down = c.persistence != 0;
    PersistenceSettings.Mode = c.persistence;
    PersistenceMode.PlainTraces = c.plainTraces ? 1 : 0;
    ScopeView.Math.NormalView = c.trace == Trace::Sum || c.trace == Trace::Xy ? 0 : 1;
    ScopeView.Math.Add = c.trace == Trace::Sum;
    ScopeView.Math.XyPlot = c.trace == Trace::Xy;
    // Ranges unlike the math scale's: its drawing pass takes them over.
    instrument.settings.Ch1VoltsPerDiv = 1;
    instrument.settings.Ch2VoltsPerDiv = 29;
    TraceBuilder.MathScale = MathScaleT{};
    const byte channel = c.trace == Trace::Ch1 ? 1 : c.trace == Trace::Ch2 ? 2 : 3;
    pic.OnScreen.Ch1 = c.onScreen && channel == 1;
    pic.OnScreen.Ch2 = c.onScreen && channel == 2;
    pic.OnScreen.Math = c.onScreen && channel == 3;
    ui::Bitmap& bm = pic.Bitmap();
    ui::Canvas& cv = bm.GetCanvas();
    cv.pen = ui::Pen{0x123456, 3, ui::PenStyle::Solid, ui::PenMode::NotXor};
    cv.MoveTo(7, 9);
    const DisplayPolicy& v = pic.View();
    // Marks on both frame rows for the painter to repair.
    for (int x = pic.Origin.X; x < pic.Origin.X + v.width; x += 37) {
        bm.Words()[std::size_t(pic.Origin.Y - 1) * std::size_t(bm.Width()) + std::size_t(x)] = 0xFF00FF00u;
        bm.Words()[std::size_t(pic.Origin.Y + v.frameBottom) * std::size_t(bm.Width()) + std::size_t(x)] = 0xFF0000FFu;
    }
    // Two records on the picture already, so a removal pass forgets one.
    for (int k = 0; k < 2 && c.onScreen; ++k) {
        TraceBuilder.Channel = channel;
        cv.pen.color = channel == 1 ? ScopeScreen.Pens.Ch1 : ScopeScreen.Pens.Ch2;
        DrawChannelTrace(pic, channel);
        cv.pen = ui::Pen{0x123456, 3, ui::PenStyle::Solid, ui::PenMode::NotXor};
    }
    const DrawnState before = DrawnState::Take(pic);

    // Every point built and painted: the builder itself, as the drawing
    // chooses it for these settings.
    TraceBuilder.Channel = channel;
    cv.pen.color = channel == 1 ? ScopeScreen.Pens.Ch1 : ScopeScreen.Pens.Ch2;
    const int start = channel == 1 ? kChannelSamples : 0;
    if (c.spectrum)
        BuildPlainTrace(pic, start, start + ScopeView.Horizontal.SpectrumDrawCount);
    else
        BuildPlainTrace(pic, start, start + kChannelSamples);
    const DrawnState built = DrawnState::Take(pic);

    before.Restore(pic);
    DrawChannelTrace(pic, channel);
    const DrawnState drawn = DrawnState::Take(pic);
    EXPECT_EQ(Difference(built, drawn), "");
    // The frame rows were repaired whichever way.
    EXPECT_EQ(bm.At(pic.Origin.X + 37, pic.Origin.Y - 1), ScopeScreen.Grid.Bright);
    EXPECT_EQ(bm.At(pic.Origin.X + 37, pic.Origin.Y + v.frameBottom), ScopeScreen.Grid.Bright);
    RecordPipeline.FftMode = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Traces, TraceSkip,
    ::testing::Values(
        // Points painted nowhere: the drawing pass under a picture, the
        // math trace and the XY figure, the spectrum.
        SkipCase{"GradedDrawingPass", false, 2, false, Trace::Ch1, false, true, false},
        SkipCase{"GradedDrawingPassOnTheBigScreen", true, 2, false, Trace::Ch2, false, true, false},
        SkipCase{"VariableDrawingPassOfDots", false, 3, false, Trace::Ch2, false, false, false},
        SkipCase{"GradedSumDrawnTakesTheRanges", false, 2, false, Trace::Sum, false, true, false},
        SkipCase{"GradedSumRemovedOnTheBigScreen", true, 2, false, Trace::Sum, true, true, false},
        SkipCase{"VariableXyFigure", false, 3, false, Trace::Xy, false, true, false},
        SkipCase{"GradedSpectrum", false, 2, false, Trace::Ch1, false, true, true},
        // Points painted: the removal pass feeds the picture, the plain
        // trace is drawn, infinite or no persistence.
        SkipCase{"GradedRemovalPass", false, 2, false, Trace::Ch1, true, true, false},
        SkipCase{"VariableRemovalPassOnTheBigScreen", true, 3, false, Trace::Ch2, true, true, false},
        SkipCase{"GradedWithThePlainTrace", false, 2, true, Trace::Ch1, false, true, false},
        SkipCase{"GradedDotsWithThePlainTraceFlag", false, 2, true, Trace::Ch2, false, false, false},
        SkipCase{"InfiniteSum", false, 1, false, Trace::Sum, false, true, false},
        SkipCase{"NoPersistenceXyFigure", true, 0, false, Trace::Xy, false, true, false},
        SkipCase{"NoPersistenceDots", false, 0, false, Trace::Ch1, false, false, false}),
    [](const ::testing::TestParamInfo<SkipCase>& i) { return i.param.name; });

// ---- frame repair ----

// Where the frame rows were drawn over before a trace is painted: offsets
// from the graticule's left edge on the bottom and top frame rows, or from
// its right edge for kLast (the last pixel repaired) and kRightOf (the
// first one right of it).
constexpr int kLast = -1, kRightOf = -2;
struct FrameDamage {
    const char* name;
    bool bigScreen;
    std::vector<int> bottom, top;
};
void PrintTo(const FrameDamage& c, std::ostream* os) { *os << c.name; }

class FrameRepair : public test::TwoPicturesTest, public ::testing::WithParamInterface<FrameDamage> {};

// The painter's frame repair against the two lines the canvas draws.
TEST_P(FrameRepair, LeavesWhatTheCanvasLinesLeave) {
    const FrameDamage& c = GetParam();
    ClearBoth();
    ScopePicture& pic = c.bigScreen ? BigPicture : MainPicture;
    ui::Bitmap& bm = pic.Bitmap();
    const DisplayPolicy& v = pic.View();
    const int X = pic.Origin.X, bottom = pic.Origin.Y + v.frameBottom, top = pic.Origin.Y - 1;
    auto column = [&](int dx) { return X + (dx == kLast ? v.width - 1 : dx == kRightOf ? v.width : dx); };
    for (int dx : c.bottom) bm.Words()[std::size_t(bottom) * std::size_t(bm.Width()) + std::size_t(column(dx))] = 0xFF123456u;
    for (int dx : c.top) bm.Words()[std::size_t(top) * std::size_t(bm.Width()) + std::size_t(column(dx))] = 0xFF654321u;
    std::vector<ui::Rect> told;
    bm.TakeChanged(told);

    ui::Bitmap lines(bm);
    lines.TakeChanged(told);
    ui::Canvas& lc = lines.GetCanvas();
    lc.pen = ui::Pen{ScopeScreen.Grid.Bright, 1, ui::PenStyle::Solid, ui::PenMode::Copy};
    lc.MoveTo(X, bottom);
    lc.LineTo(X + v.width, bottom);
    lc.MoveTo(X, top);
    lc.LineTo(X + v.width, top);
    std::vector<ui::Rect> linesTold;
    lines.TakeChanged(linesTold);

    const ui::Pen pen{0x00FF00, 1, ui::PenStyle::Solid, ui::PenMode::NotXor};
    bm.GetCanvas().pen = pen;
    PaintTrace(pic, 0);
    bm.TakeChanged(told);
    EXPECT_TRUE(std::equal(bm.Words(), bm.Words() + std::size_t(bm.Width()) * std::size_t(bm.Height()), lines.Words()));
    EXPECT_EQ(told, linesTold);
    EXPECT_EQ(bm.GetCanvas().PenPos().x, X + v.width);
    EXPECT_EQ(bm.GetCanvas().PenPos().y, top);
    EXPECT_EQ(bm.GetCanvas().pen.color, pen.color);
    EXPECT_EQ(bm.GetCanvas().pen.mode, pen.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Traces, FrameRepair,
    ::testing::Values(FrameDamage{"Untouched", false, {}, {}},
                      FrameDamage{"FirstPixel", false, {0}, {}},
                      FrameDamage{"SecondPixel", false, {}, {1}},
                      FrameDamage{"LastPixel", true, {kLast}, {}},
                      FrameDamage{"MiddleOfBothRows", true, {300}, {301, 302}},
                      FrameDamage{"RightOfTheRepairedPart", false, {kRightOf}, {kRightOf}},
                      FrameDamage{"AllAlongTheTopRow", false, {}, {0, 7, 100, 333, kLast}}),
    [](const ::testing::TestParamInfo<FrameDamage>& i) { return i.param.name; });

// ---- the plain builder ----

struct PlainCase {
    const char* name;
    double zoom;
    int stretch;
    bool dotJoin;
    int start;
};
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

class PlainBuilder : public test::ScopeImageTest, public ::testing::WithParamInterface<PlainCase> {};

// The channel trace built point by point as first written: each point the
// code between two entries at the fraction reached, rounded half to even.
int PlainPoints(const ScopePicture& pic, int start, int end) {
    const DisplayPolicy& v = pic.View();
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    const int stretch = instrument.settings.DisplayStretch;
    const bool halfStep = stretch >= 2 && (ScopeView.Horizontal.Zoom > 1.001 || ScopeOptions.DotJoin == 0);
    auto code = [](int i) { return std::clamp(RecordBuffers.Samples[std::size_t(i)], 0, 255); };
    double p = ScopeView.Horizontal.Start + start;
    int d = int(p), x = X, n = 0;
    while (d < end - 2 && x < X + v.width + 1 && n < kPointListSize) {
        const double f = p - d;
        const double between = f * code(d + 1) + (1 - f) * code(d);
        TraceBuilder.Points[std::size_t(n++)] = {x, Y + 255 - int(std::nearbyint(between))};
        x += halfStep ? stretch / 2 : stretch;
        p += halfStep ? ScopeView.Horizontal.Zoom / 2 : ScopeView.Horizontal.Zoom;
        d = int(p);
    }
    return n;
}

TEST_P(PlainBuilder, BuildsThePointsOfThePlainWay) {
    const PlainCase& c = GetParam();
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    // Codes over the whole range, the rails and runs of odd and even sums.
    for (int k = 0; k < 2 * kChannelSamples; ++k)
        RecordBuffers.Samples[std::size_t(k)] = k % 97 == 0 ? 255 : k % 89 == 0 ? 0 : (k * 37 + k / 7) % 256;
    RecordBuffers.Samples[std::size_t(kChannelSamples + 1500)] = 300;  // from a file: limited to 255
    RecordBuffers.Samples[std::size_t(kChannelSamples + 1501)] = -4;
    ScopeView.Horizontal.Zoom = c.zoom;
    ScopeView.Horizontal.Start = c.start;
    instrument.settings.DisplayStretch = std::uint16_t(c.stretch);
    ScopeOptions.DotJoin = c.dotJoin ? 1 : 0;
    ScopeView.Math.NormalView = 1;
    ui::Canvas& cv = image.GetCanvas();
    const std::vector<std::uint32_t> before(image.Words(), image.Words() + image.Width() * image.Height());

    TraceBuilder.Channel = 1;
    cv.pen.color = ScopeScreen.Pens.Ch1;
    BuildPlainTrace(MainPicture, kChannelSamples, 2 * kChannelSamples);
    const std::vector<std::uint32_t> built(image.Words(), image.Words() + image.Width() * image.Height());
    const std::vector<ui::Point> builtPoints(TraceBuilder.Points.begin(), TraceBuilder.Points.end());

    std::copy(before.begin(), before.end(), image.Words());
    TraceBuilder.Channel = 1;
    cv.pen.color = ScopeScreen.Pens.Ch1;
    const int count = PlainPoints(MainPicture, kChannelSamples, 2 * kChannelSamples);
    ASSERT_GT(count, 20);
    PaintTrace(MainPicture, std::uint16_t(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(builtPoints[std::size_t(i)].x, TraceBuilder.Points[std::size_t(i)].x) << "point " << i;
        ASSERT_EQ(builtPoints[std::size_t(i)].y, TraceBuilder.Points[std::size_t(i)].y) << "point " << i;
    }
    EXPECT_TRUE(std::equal(built.begin(), built.end(), image.Words()));
}

INSTANTIATE_TEST_SUITE_P(Traces, PlainBuilder,
                         ::testing::Values(PlainCase{"WholeStepsJoined", 1, 1, true, 1024},
                                           PlainCase{"OddZoomInHalfSteps", 5, 2, true, 0},
                                           PlainCase{"EvenZoomInHalfSteps", 2, 2, true, 300},
                                           PlainCase{"DotsInHalfStepsOfOne", 1, 2, false, 1400},
                                           PlainCase{"HalfZoomOfAStoredRecord", 0.5, 1, true, 1490},
                                           PlainCase{"FractionalZoom", 1.3, 2, true, 7},
                                           PlainCase{"SmallFractionalZoom", 0.37, 4, false, 2000},
                                           PlainCase{"WideStretch", 3, 4, true, 3000}),
                         [](const ::testing::TestParamInfo<PlainCase>& i) { return i.param.name; });

}  // namespace
