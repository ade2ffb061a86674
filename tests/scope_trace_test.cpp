// Trace rendering: pixels of traces at known codes, the XOR erase, the rail
// rule, the interpolating builders' point counts, math, XY and persistence.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "acquisition/acquisition_controller.h"
#include "acquisition/sample_buffers.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"
#include "tests/support/scope_image.h"

namespace {

void FillCh1(const std::function<int(int)>& code) {
    for (int k = 0; k < 4096; ++k) RecordBuffers.Samples[std::size_t(4096 + k)] = code(k);
}
void FillCh2(const std::function<int(int)>& code) {
    for (int k = 0; k < 4096; ++k) RecordBuffers.Samples[std::size_t(k)] = code(k);
}

int SineCode(int k) { return std::clamp(int(128 + 140 * std::sin(k * 2 * M_PI / 173)), 0, 255); }
int TriangleCode(int k) { return std::abs(k % 200 - 100) * 2 + 20; }

class Traces : public test::ScopeImageTest {
protected:
    void SetUp() override {
        ScopeImageTest::SetUp();
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
        clean = Pixels();
    }
    // Pixels of the image that differ from the empty picture.
    std::set<std::pair<int, int>> Changed() const {
        std::set<std::pair<int, int>> s;
        const auto now = Pixels();
        for (int i = 0; i < int(now.size()); ++i)
            if (now[std::size_t(i)] != clean[std::size_t(i)]) s.insert({i % kScopeImageWidth, i / kScopeImageWidth});
        return s;
    }
    std::set<std::pair<int, int>> Row(int y, int x0, int x1) const {
        std::set<std::pair<int, int>> s;
        for (int x = x0; x <= x1; ++x) s.insert({x, y});
        return s;
    }
    std::vector<std::uint32_t> clean;
};

TEST_F(Traces, FlatTracesAtKnownCodesInTheirColours) {
    struct Case {
        int channel;
        int code;
        ui::Color colour;
    } cases[] = {{1, 100, UserColors.Scope.Ch1}, {2, 50, UserColors.Scope.Ch2}, {1, 1, UserColors.Scope.Ch1}, {2, 254, UserColors.Scope.Ch2}};
    for (const Case& c : cases) {
        RecordBuffers.Samples.fill(0);
        instrument.scopeChannelsOn.Ch1 = c.channel == 1;
        instrument.scopeChannelsOn.Ch2 = c.channel == 2;
        (c.channel == 1 ? FillCh1 : FillCh2)([&](int) { return c.code; });
        DrawTracesAndNotes(MainPicture);
        // From sample 1024, 5 samples per pixel (half steps of 1 ms/div):
        // points at X .. X + 613; the polyline leaves the last one unpainted.
        const int row = Y + 255 - c.code;
        EXPECT_EQ(Changed(), Row(row, X, X + 612)) << "channel " << c.channel << " code " << c.code;
        EXPECT_EQ(At(X + 5, row), c.colour);
        // Over a vertical grid line the pen mixes with the grid colour.
        const ui::Color pen = c.channel == 1 ? ScopeScreen.Pens.Ch1 : ScopeScreen.Pens.Ch2;
        EXPECT_EQ(At(X + 50, row), ~(pen ^ ScopeScreen.Grid.InUse) & 0xFFFFFF);
        EraseTraces(MainPicture);
        EXPECT_TRUE(Changed().empty());
    }
}

TEST_F(Traces, DotsWithoutDotJoinAreWrittenInThePenValueAndStay) {
    ScopeOptions.DotJoin = 0;
    instrument.scopeChannelsOn.Ch2 = 0;
    FillCh1([](int) { return 100; });
    DrawTracesAndNotes(MainPicture);
    const int row = Y + 155;
    EXPECT_EQ(Changed(), Row(row, X, X + 613));  // every point, the last one too
    EXPECT_EQ(At(X + 5, row), ScopeScreen.Pens.Ch1);
    EXPECT_EQ(At(X + 50, row), ScopeScreen.Pens.Ch1);
    EraseTraces(MainPicture);
    EXPECT_EQ(Changed(), Row(row, X, X + 613));  // not removed by the second pass
    EXPECT_EQ(MainPicture.OnScreen.Ch1, 0);
}

struct EraseCase {
    const char* name;
    std::function<void()> setup;
};

TEST_F(Traces, XorEraseRestoresThePictureExactly) {
    const EraseCase cases[] = {
        {"plain, 1 ms/div", [] {}},
        {"plain, 1:1 with Dot Join", [] { ScopeView.Horizontal.Zoom = 1.0; }},
        {"plain, compressed", [] { ScopeView.Horizontal.Zoom = 37.5; }},
        {"sine 0.2 us", [] { TraceBuilder.Interpolation = 1; }},
        {"sine 0.1 us", [] { TraceBuilder.Interpolation = 2; }},
        {"linear 0.2 us", [] { TraceBuilder.Interpolation = 1; TraceBuilder.Linear = 1; }},
        {"linear 0.1 us at the record end", [] { TraceBuilder.Interpolation = 2; TraceBuilder.Linear = 1; ScopeView.Horizontal.Start = 4066; }},
        {"sine 0.1 us at the record end", [] { TraceBuilder.Interpolation = 2; ScopeView.Horizontal.Start = 4066; }},
        {"sum", [] { ScopeView.Math.Add = 1; ScopeView.Math.NormalView = 0; }},
        {"product", [] { ScopeView.Math.Multiply = 1; ScopeView.Math.NormalView = 0; }},
        {"quotient", [] { ScopeView.Math.Divide = 1; ScopeView.Math.NormalView = 0; }},
        {"XY", [] { ScopeView.Math.XyPlot = 1; ScopeView.Math.NormalView = 0; }},
        {"inverted CH2", [] { ScopeView.Math.InvertCh2 = 1; ScopeView.Math.NormalView = 0; DeriveDisplayColours(false); }},
        {"shifted stopped traces", [] { ScopeView.TraceShift.Ch1 = 7; ScopeView.TraceShift.Ch2 = -30; }},
    };
    for (const EraseCase& c : cases) {
        TraceBuilder.Interpolation = 0;
        TraceBuilder.Linear = 0;
        ScopeView.Horizontal.Start = 1024;
        ScopeView.Horizontal.Zoom = 10.0;
        ScopeView.Math = {};
        ScopeView.TraceShift = {};
        DeriveDisplayColours(false);
        c.setup();
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
        const auto before = Pixels();
        FillCh1(SineCode);
        FillCh2(TriangleCode);
        DrawTracesAndNotes(MainPicture);
        const auto drawn = Pixels();
        EXPECT_GT(Differences(drawn, before), 200) << c.name;
        DrawTracesAndNotes(MainPicture);  // already on the image: nothing more is drawn
        EXPECT_EQ(Differences(Pixels(), drawn), 0) << c.name;
        EraseTraces(MainPicture);
        EXPECT_EQ(Differences(Pixels(), before), 0) << c.name;
        EraseTraces(MainPicture);
        EXPECT_EQ(Differences(Pixels(), before), 0) << c.name;
    }
}

TEST_F(Traces, NoTraceWithoutValidData) {
    RecordPipeline.TraceDataValid = 0;
    FillCh1(SineCode);
    DrawTracesAndNotes(MainPicture);
    EXPECT_TRUE(Changed().empty());
    EXPECT_EQ(MainPicture.OnScreen.Ch1, 0);
    EXPECT_EQ(MainPicture.OnScreen.TriggerTick, 1);
}

TEST_F(Traces, CodesOnTheRailsAreHiddenInTheFrame) {
    struct Case {
        int code;
    } cases[] = {{255}, {0}, {300}, {-20}, {100000}, {-100000}};
    for (const Case& c : cases) {
        RecordBuffers.Samples.fill(c.code);
        for (byte mode : {0, 1, 2}) {
            TraceBuilder.Interpolation = mode;
            DrawTracesAndNotes(MainPicture);
            EXPECT_TRUE(Changed().empty()) << "code " << c.code << " mode " << int(mode);
            EraseTraces(MainPicture);
        }
    }
}

TEST_F(Traces, CodesFromFilesDrawAsTheNearestValidCode) {
    // A record loaded from a file may hold any 32-bit value; while Run
    // acquires nothing else limits the rows.
    Acquisition().Begin(AcquisitionState::Run);
    instrument.scopeChannelsOn.Ch2 = 0;
    struct Case {
        byte mode;
        byte linear;
    } cases[] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}};
    for (const Case& c : cases) {
        TraceBuilder.Interpolation = c.mode;
        TraceBuilder.Linear = c.linear;
        FillCh1([](int k) { return k % 7 < 3 ? 255 : (k % 7 < 5 ? 120 : 0); });
        DrawTracesAndNotes(MainPicture);
        const auto valid = Pixels();
        EraseTraces(MainPicture);
        FillCh1([](int k) { return k % 7 < 3 ? 9999 : (k % 7 < 5 ? 120 : -70000); });
        DrawTracesAndNotes(MainPicture);
        EXPECT_EQ(Differences(Pixels(), valid), 0) << "mode " << int(c.mode) << " linear " << int(c.linear);
        EraseTraces(MainPicture);
        EXPECT_TRUE(Changed().empty());
    }
}

TEST_F(Traces, InterpolatingBuildersStopBeforeTheEndOfTheRecord) {
    struct Case {
        byte mode;
        byte linear;
        int displayStart;
        int points;
    } cases[] = {
        {2, 0, 4066, 200},  // (30 - 5) * 10 - 20 - 30
        {2, 1, 4066, 230},  // 30 * 10 - 20 - 50
        {1, 0, 4066, 85},   // (30 - 5) * 10 / 2 - 10 - 30
        {1, 1, 4066, 90},   // 30 * 10 / 2 - 10 - 50
        {2, 0, 1024, 651},
        {2, 1, 1024, 651},
        {1, 0, 1024, 651},
        {2, 0, 4025, 610},  // 71 samples left: not more than 71, so the formula
        {2, 0, 4024, 651},  // 72 samples left: the whole graticule
        {2, 1, 4026, 630},  // 70 samples left
        {2, 1, 4025, 651},
        {1, 0, 3954, 645},  // 142 samples left
        {1, 0, 3953, 651},
    };
    ScopeOptions.DotJoin = 0;  // one pixel per point
    for (const Case& c : cases) {
        for (int channel : {1, 2}) {
            ScopeScreen.ClearRequest = 1;
            ClearScreenIfRequested(MainPicture);
            RecordBuffers.Samples.fill(0);
            instrument.scopeChannelsOn.Ch1 = channel == 1;
            instrument.scopeChannelsOn.Ch2 = channel == 2;
            (channel == 1 ? FillCh1 : FillCh2)([](int) { return 100; });
            TraceBuilder.Interpolation = c.mode;
            TraceBuilder.Linear = c.linear;
            ScopeView.Horizontal.Start = c.displayStart;
            DrawTracesAndNotes(MainPicture);
            EXPECT_EQ(Changed(), Row(Y + 155, X, X + c.points - 1))
                << "mode " << int(c.mode) << (c.linear ? " linear" : " sine") << " start " << c.displayStart
                << " channel " << channel;
        }
    }
}

TEST_F(Traces, SineBuilderFollowsAStepWithinItsKernel) {
    // A step from code 50 to code 200 at sample 1040, 0.1 us/div (20 px per
    // sample): far from the step the trace sits at the codes, around it the
    // filter rings.
    TraceBuilder.Interpolation = 2;
    ScopeOptions.DotJoin = 0;
    instrument.scopeChannelsOn.Ch2 = 0;
    FillCh1([](int k) { return k < 1040 ? 50 : 200; });
    DrawTracesAndNotes(MainPicture);
    EXPECT_EQ(At(X + 50, Y + 205), ScopeScreen.Pens.Ch1);   // sample 1026: code 50
    EXPECT_EQ(At(X + 600, Y + 55), ScopeScreen.Pens.Ch1);   // sample 1054: code 200
}

TEST_F(Traces, StoredTraceShiftAppliesOnlyWhileIdle) {
    instrument.scopeChannelsOn.Ch2 = 0;
    FillCh1([](int) { return 100; });
    ScopeView.TraceShift.Ch1 = 5;
    Acquisition().MarkIdle();
    DrawTracesAndNotes(MainPicture);
    EXPECT_EQ(Changed(), Row(Y + 145, X, X + 612));
    EraseTraces(MainPicture);
    Acquisition().Begin(AcquisitionState::Run);
    DrawTracesAndNotes(MainPicture);
    EXPECT_EQ(Changed(), Row(Y + 155, X, X + 612));
    EraseTraces(MainPicture);
    // A shift past the top stops at the top rail, which is the frame row.
    Acquisition().MarkIdle();
    ScopeView.TraceShift.Ch1 = 200;
    DrawTracesAndNotes(MainPicture);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(Traces, InvertedCh2IsMirroredInItsOwnColour) {
    ScopeView.Math.InvertCh2 = 1;
    ScopeView.Math.NormalView = 0;
    DeriveDisplayColours(false);
    instrument.scopeChannelsOn.Ch1 = 0;
    FillCh2([](int) { return 50; });
    DrawTracesAndNotes(MainPicture);
    EXPECT_EQ(Changed(), Row(Y + 50, X, X + 612));  // 2Y + 255 - (Y + 205)
    EXPECT_EQ(At(X + 5, Y + 50), UserColors.Scope.Math2);
}

TEST_F(Traces, SumTraceIsTwoPixelsWideInTheMath1Colour) {
    ScopeView.Math.Add = 1;
    ScopeView.Math.NormalView = 0;
    instrument.groundLevel.Ch1 = instrument.groundLevel.Ch2 = 128;
    FillCh1([](int) { return 140; });  // 13 codes above ground
    FillCh2([](int) { return 130; });  // 3 codes above ground
    DrawTracesAndNotes(MainPicture);
    // m = 13 + 3 + 127 = 143; the 2-px pen covers the row above as well.
    EXPECT_EQ(At(X + 5, Y + 112), UserColors.Scope.Math1);
    EXPECT_EQ(At(X + 5, Y + 111), UserColors.Scope.Math1);
    EXPECT_EQ(At(X + 5, Y + 113), UserColors.Scope.Background);
    EXPECT_EQ(At(X + 5, Y + 115), UserColors.Scope.Ch1);  // the channels beside it
    EXPECT_EQ(At(X + 5, Y + 125), UserColors.Scope.Ch2);
    EXPECT_EQ(MainPicture.OnScreen.Math, 1);
    EXPECT_EQ(TraceBuilder.PenWidth, 1);
    EXPECT_EQ(ScopeBitmap().GetCanvas().pen.width, 1);
}

TEST_F(Traces, MathScaleFollowsTheRangesAndTheCoarseChannel) {
    ScopeView.Math.Subtract = 1;
    ScopeView.Math.NormalView = 0;
    instrument.groundLevel.Ch1 = instrument.groundLevel.Ch2 = 128;
    instrument.settings.Ch1VoltsPerDiv = 27;  // 1 V/div
    instrument.settings.Ch2VoltsPerDiv = 11;  // 0.3 V/div
    instrument.scopeChannelsOn.Ch1 = instrument.scopeChannelsOn.Ch2 = 0;
    FillCh1([](int) { return 147; });  // c1 = 20
    FillCh2([](int) { return 137; });  // c2 = 10
    DrawTracesAndNotes(MainPicture);
    EXPECT_DOUBLE_EQ(TraceBuilder.MathScale.Ratio, 0.3);
    // Coarse CH1: m = 20 - Rnd(10 * 0.3) + 127 = 144.
    EXPECT_EQ(At(X + 5, Y + 111), UserColors.Scope.Math1);
    // The scale stays while the trace is on the image.
    instrument.settings.Ch2VoltsPerDiv = 1;
    DrawTracesAndNotes(MainPicture);
    EXPECT_DOUBLE_EQ(TraceBuilder.MathScale.Ratio, 0.3);
    EraseTraces(MainPicture);
    EXPECT_TRUE(Changed().empty());
}

// Each math function at 1 V/div on CH1 and 0.3 V/div on CH2 (or the other
// way round); of several functions ticked the last of add, subtract,
// multiply, divide is drawn.
TEST_F(Traces, MathFunctionsDrawTheirCodeAndTheLastTickedWins) {
    struct Case {
        const char* name;
        bool add, subtract, multiply, divide;
        VoltsPerDivCode ch1Range, ch2Range;
        int ch1Code, ch2Code;
        int math;  // the math code drawn
    } cases[] = {
        // w1 = 20 * 1000 / 32000, w2 = 10 * 300 / 32000: Rnd(w1 * w2 * 32) = 2.
        {"product", false, false, true, false, 27, 11, 147, 137, 129},
        // Rnd(w1 / w2 * 32) with c1 = 2, c2 = 10: Rnd(21.33) = 21.
        {"quotient", false, false, false, true, 27, 11, 129, 137, 148},
        {"sum and product", true, false, true, false, 27, 11, 147, 137, 129},
        {"difference and quotient", false, true, false, true, 27, 11, 129, 137, 148},
        // Coarse CH2: m = Rnd(20 * 0.3) + 10 + 127.
        {"sum, coarse CH2", true, false, false, false, 11, 27, 147, 137, 143},
        // Coarse CH2: m = Rnd(20 * 0.3) - 10 + 127.
        {"difference, coarse CH2", false, true, false, false, 11, 27, 147, 137, 123},
    };
    for (const Case& c : cases) {
        ScopeView.Math = {};
        ScopeView.Math.Add = c.add;
        ScopeView.Math.Subtract = c.subtract;
        ScopeView.Math.Multiply = c.multiply;
        ScopeView.Math.Divide = c.divide;
        ScopeView.Math.NormalView = 0;
        instrument.settings.Ch1VoltsPerDiv = c.ch1Range;
        instrument.settings.Ch2VoltsPerDiv = c.ch2Range;
        instrument.scopeChannelsOn.Ch1 = instrument.scopeChannelsOn.Ch2 = 0;
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
        instrument.groundLevel.Ch1 = instrument.groundLevel.Ch2 = 128;
        FillCh1([&](int) { return c.ch1Code; });
        FillCh2([&](int) { return c.ch2Code; });
        DrawTracesAndNotes(MainPicture);
        const int row = Y + 255 - c.math;
        EXPECT_EQ(At(X + 5, row), UserColors.Scope.Math1) << c.name;
        EXPECT_EQ(At(X + 5, row - 1), UserColors.Scope.Math1) << c.name;  // the 2-px pen
        EXPECT_NE(At(X + 5, row + 1), UserColors.Scope.Math1) << c.name;
        EraseTraces(MainPicture);
    }
}

TEST_F(Traces, QuotientByZeroVoltsUsesATinyDivisor) {
    ScopeView.Math.Divide = 1;
    ScopeView.Math.NormalView = 0;
    instrument.groundLevel.Ch1 = instrument.groundLevel.Ch2 = 128;
    instrument.scopeChannelsOn.Ch1 = instrument.scopeChannelsOn.Ch2 = 0;
    FillCh1([](int) { return 140; });
    FillCh2([](int) { return 127; });  // exactly zero volts
    DrawTracesAndNotes(MainPicture);
    // Limited to code 255, which with a function shown stays on row Y.
    EXPECT_EQ(At(X + 5, Y), ~(ScopeScreen.Pens.Math1 ^ ScopeScreen.Grid.InUse) & 0xFFFFFF);
    EXPECT_EQ(At(X + 5, Y - 1), ScopeScreen.Grid.Bright);  // repaired frame
}

TEST_F(Traces, XyDotFollowsCh2AcrossAndCh1Up) {
    ScopeView.Math.XyPlot = 1;
    ScopeView.Math.NormalView = 0;
    ScopeOptions.DotJoin = 0;
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    clean = Pixels();
    FillCh2([](int) { return 100; });
    FillCh1([](int) { return 50; });
    DrawTracesAndNotes(MainPicture);
    EXPECT_EQ(Changed(), (std::set<std::pair<int, int>>{{X + 298, Y + 205}}));
    EXPECT_EQ(At(X + 298, Y + 205), ScopeScreen.Pens.Math1);
    // Both inputs at code 0: the dot sits on the bottom frame row.
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    RecordBuffers.Samples.fill(0);
    DrawTracesAndNotes(MainPicture);
    EXPECT_TRUE(Changed().empty());
}

// Two sines a quarter period apart: CH2 across, CH1 up, a circle of
// radius 90 codes traced `turns` times over the drawn part of the record
// (samples 1024 .. 4094, every tenth one a point).
struct XyFigureCase {
    const char* name;
    double turns;
};

void PrintTo(const XyFigureCase& c, std::ostream* os) { *os << c.name; }

class XyFigure : public Traces, public ::testing::WithParamInterface<XyFigureCase> {
protected:
    static int Code(double turns, int k, bool up) {
        const double phase = 2 * M_PI * turns * (k - 1024) / 3070.0;
        return int(std::lround(128 + 90 * (up ? std::sin(phase) : std::cos(phase))));
    }
    // Every pixel the figure's lines pass over: its points joined in copy
    // mode on a blank picture.
    std::set<std::pair<int, int>> Covered(double turns) const {
        std::vector<ui::Point> pts;
        for (int d = 1024; d < 4096; d += 10)
            pts.push_back({X + 198 + Code(turns, d, false), Y + 255 - Code(turns, d, true)});
        ui::Bitmap blank(kScopeImageWidth, kScopeImageHeight, 0);
        blank.GetCanvas().pen.color = 1;
        blank.GetCanvas().Polyline(pts);
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < blank.Height(); ++y)
            for (int x = 0; x < blank.Width(); ++x)
                if (blank.At(x, y) == 1) s.insert({x, y});
        return s;
    }
};

TEST_P(XyFigure, ShowsEveryPixelOnceAndIsErasedExactly) {
    const double turns = GetParam().turns;
    ScopeView.Math.XyPlot = 1;
    ScopeView.Math.NormalView = 0;
    ScopeView.Horizontal.Start = 1024;
    ScopeView.Horizontal.Zoom = 10.0;
    instrument.settings.DisplayStretch = 2;
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    const auto before = Pixels();
    FillCh1([turns](int k) { return Code(turns, k, true); });
    FillCh2([turns](int k) { return Code(turns, k, false); });
    DrawTracesAndNotes(MainPicture);
    const auto covered = Covered(turns);
    ASSERT_GT(covered.size(), 300u);
    // Each covered pixel is the not-xor pen once over what was there; every
    // other pixel is as it was.
    int wrong = 0;
    for (int y = 0; y < kScopeImageHeight; ++y)
        for (int x = 0; x < kScopeImageWidth; ++x) {
            const ui::Color was = before[std::size_t(y * kScopeImageWidth + x)];
            const ui::Color want = covered.count({x, y}) ? ~(ScopeScreen.Pens.Math1 ^ was) & 0xFFFFFF : was;
            if (At(x, y) != want) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(At(X + 198 + 218, Y + 255 - 128), UserColors.Scope.Math1);  // the rightmost point of the circle
    EraseTraces(MainPicture);
    EXPECT_EQ(Differences(Pixels(), before), 0);
}

INSTANTIATE_TEST_SUITE_P(Traces, XyFigure,
                         ::testing::Values(XyFigureCase{"WholeTurns", 3.0}, XyFigureCase{"OneAndAHalfTurns", 1.5},
                                           XyFigureCase{"ALittleOverOneTurn", 1.28},
                                           XyFigureCase{"LessThanOneTurn", 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Traces, SpectrumIsAStaircaseOfTwoPixelColumnsAtEachPeak) {
    RecordPipeline.FftMode = 1;
    ScopeView.Horizontal.Start = 0;
    ScopeView.Horizontal.FftZoomStep = 8;
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    clean = Pixels();
    instrument.scopeChannelsOn.Ch2 = 0;
    RecordBuffers.Samples.fill(0);
    FillCh1([](int k) { return k == 20 ? 180 : (k == 3 ? -50 : 10); });
    DrawTracesAndNotes(MainPicture);
    // Column 2 (entries 16..24) peaks at 180, drawn over x = X + 4, X + 5.
    EXPECT_EQ(At(X + 4, Y + 75), UserColors.Scope.Ch1);
    EXPECT_EQ(At(X + 1, Y + 245), UserColors.Scope.Ch1);  // column 0: code 10
    EraseTraces(MainPicture);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(Traces, DigitalViewDropsTheTrailingZeroPoints) {
    RecordPipeline.DigitalGrabberOn = 1;
    ScopeView.Horizontal.DigitalStart = 4080;
    ScopeView.Horizontal.Start = 1024;
    ScopeView.Horizontal.Zoom = 1.0;  // 1:1: 2 px per sample
    ScopeOptions.DotJoin = 0;
    instrument.scopeChannelsOn.Ch2 = 0;
    for (int k = 0; k < 4096; ++k) RecordBuffers.RawFrameCopy[std::size_t(4096 + k)] = 0xFF;
    DrawTracesAndNotes(MainPicture);
    // 6 source samples -> 48 entries at code 224 (row Y + 31), two points
    // each; the zeros after them are dropped, and with them the point
    // halfway down (one point more).
    EXPECT_EQ(Changed(), Row(Y + 31, X, X + 94));
}

// ---- persistence ----

class Persistence : public Traces {
protected:
    void SetUp() override {
        Traces::SetUp();
        PersistenceMode.Down = 1;
        for (int k = 0; k < kPersistenceRampSize; ++k) {
            PersistenceBlocks.Ramp.Ch1[std::size_t(k)] = ui::Color(0x100000 + k);
            PersistenceBlocks.Ramp.Ch2[std::size_t(k)] = ui::Color(0x200000 + k);
        }
        instrument.scopeChannelsOn.Ch2 = 0;
        FillCh1([](int) { return 100; });
    }
};

TEST_F(Persistence, ColourGradedPixelsCountTheirHits) {
    PersistenceSettings.Mode = 2;
    PersistenceSettings.LowColor = 1;
    PersistenceSettings.HighColor = 32;
    PersistenceSettings.RampTop = 31;
    PersistenceSettings.GradedDuration = 0;  // never forget
    PersistenceMode.PlainTraces = 0;
    const int row = Y + 155;
    for (int hit = 1; hit <= 34; ++hit) {
        MainPicture.OnScreen.Ch1 = 1;  // the removal pass paints the picture
        DrawChannelTrace(MainPicture, 1);
        // Colour by the count before the hit: below LowColor ramp[0], from
        // HighColor on the last ramp colour, else ramp[count - LowColor].
        const int before = hit - 1;
        const int index = before < 1 ? 0 : before >= 32 ? 31 : before - 1;
        EXPECT_EQ(At(X + 20, row), PersistenceBlocks.Ramp.Ch1[std::size_t(index)]) << "hit " << hit;
    }
    // The first five points and the last four are left out.
    EXPECT_EQ(At(X + 4, row), clean[std::size_t(row * kScopeImageWidth + X + 4)]);
    EXPECT_EQ(At(X + 5, row), PersistenceBlocks.Ramp.Ch1[31]);
    EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch1[std::size_t((X + 20) * 301 + row)], 34);
}

TEST_F(Persistence, ColourGradedPictureForgetsOldRecords) {
    PersistenceSettings.Mode = 2;
    PersistenceSettings.LowColor = 1;
    PersistenceSettings.HighColor = 32;
    PersistenceSettings.RampTop = 31;
    PersistenceSettings.GradedDuration = 1;  // two records remembered
    PersistenceMode.PlainTraces = 0;
    const int row = Y + 155;
    for (int i = 0; i < 2; ++i) {
        MainPicture.OnScreen.Ch1 = 1;
        DrawChannelTrace(MainPicture, 1);
    }
    // Counts 0 and 1 before the hits: both below the second ramp colour.
    EXPECT_EQ(At(X + 20, row), PersistenceBlocks.Ramp.Ch1[0]);
    EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch1[std::size_t((X + 20) * 301 + row)], 2);
    FillCh1([](int) { return 60; });
    MainPicture.OnScreen.Ch1 = 1;
    DrawChannelTrace(MainPicture, 1);
    // The first record at code 100 is forgotten: one hit left.
    EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch1[std::size_t((X + 20) * 301 + row)], 1);
    EXPECT_EQ(At(X + 20, row), PersistenceBlocks.Ramp.Ch1[0]);
    MainPicture.OnScreen.Ch1 = 1;
    DrawChannelTrace(MainPicture, 1);
    // Both records at code 100 are forgotten: the picture shows through.
    EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch1[std::size_t((X + 20) * 301 + row)], 0);
    EXPECT_EQ(At(X + 20, row), UserColors.Scope.Background);
    EXPECT_EQ(At(X + 50, row), ScopeScreen.Grid.InUse);
    EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch1[std::size_t((X + 20) * 301 + Y + 195)], 2);
    EXPECT_EQ(At(X + 20, Y + 195), PersistenceBlocks.Ramp.Ch1[0]);
}

TEST_F(Persistence, VariablePersistenceFadesOlderTraces) {
    PersistenceSettings.Mode = 3;
    PersistenceSettings.VariableDuration = 7;
    PersistenceMode.PlainTraces = 0;
    for (int code : {100, 110, 120}) {
        FillCh1([code](int) { return code; });
        MainPicture.OnScreen.Ch1 = 1;
        DrawChannelTrace(MainPicture, 1);
    }
    // Each pass paints the stored lists (not the one leaving now): the newest
    // stored list in ramp[0], the one before it in ramp[1].
    EXPECT_EQ(At(X + 20, Y + 145), PersistenceBlocks.Ramp.Ch1[0]);  // code 110
    EXPECT_EQ(At(X + 20, Y + 155), PersistenceBlocks.Ramp.Ch1[1]);  // code 100
    EXPECT_EQ(PersistenceBlocks.Main.RingIndex.Ch1, 3);
}

TEST_F(Persistence, InfinitePersistenceKeepsTracesInTheirColour) {
    PersistenceSettings.Mode = 1;
    DrawChannelTrace(MainPicture, 1);
    DrawChannelTrace(MainPicture, 1);
    EXPECT_EQ(At(X + 20, Y + 155), UserColors.Scope.Ch1);
    EXPECT_EQ(ScopeBitmap().GetCanvas().pen.mode, ui::PenMode::NotXor);
    EXPECT_EQ(ScopeBitmap().GetCanvas().pen.color, ScopeScreen.Pens.Ch1);
}

}  // namespace

// A trace is not built when the painter would leave nothing of it: the
// painter itself, given points, must then change no pixel but the frame
// rows, in every mode that claims so; and where the claim is not made the
// table still holds cases that draw.
TEST_F(Persistence, TraceLeftUnbuiltOnlyWhereThePainterDrawsNothing) {
    PersistenceSettings.LowColor = 1;
    PersistenceSettings.HighColor = 32;
    PersistenceSettings.RampTop = 31;
    PersistenceSettings.GradedDuration = 0;
    PersistenceSettings.VariableDuration = 0;
    const int frameBottom = Y + MainPicture.View().frameBottom;
    int claimed = 0, drawing = 0;
    for (int persist = 0; persist <= 1; ++persist)
        for (int mode = 1; mode <= 3; ++mode)
            for (int dotJoin = 0; dotJoin <= 1; ++dotJoin)
                for (int plain = 0; plain <= 1; ++plain)
                    for (byte channel = 1; channel <= 3; ++channel)
                        for (int onScreen = 0; onScreen <= 1; ++onScreen) {
                            PersistenceMode.Down = byte(persist);
                            PersistenceSettings.Mode = mode;
                            ScopeOptions.DotJoin = byte(dotJoin);
                            PersistenceMode.PlainTraces = byte(plain);
                            TraceBuilder.Channel = channel;
                            MainPicture.OnScreen.Ch1 = MainPicture.OnScreen.Ch2 = byte(onScreen);
                            ScopeScreen.ClearRequest = 1;
                            ClearScreenIfRequested(MainPicture);
                            ScopeBitmap().GetCanvas().pen.color = channel == 1 ? ScopeScreen.Pens.Ch1 : ScopeScreen.Pens.Ch2;
                            ScopeBitmap().GetCanvas().pen.mode = ui::PenMode::NotXor;
                            const bool claim = TracePaintsNoPoints(MainPicture);
                            for (int i = 0; i < 100; ++i) TraceBuilder.Points[std::size_t(i)] = {X + 3 * i, Y + 50 + (i % 2) * 40};
                            const auto before = Pixels();
                            PaintTrace(MainPicture, 100);
                            const auto after = Pixels();
                            int changed = 0;
                            for (std::size_t k = 0; k < after.size(); ++k) {
                                const int y = int(k) / kScopeImageWidth;
                                if (y != Y - 1 && y != frameBottom && after[k] != before[k]) ++changed;
                            }
                            const std::string what = "persist " + std::to_string(persist) + " mode " +
                                                     std::to_string(mode) + " dot join " + std::to_string(dotJoin) +
                                                     " plain " + std::to_string(plain) + " channel " +
                                                     std::to_string(channel) + " on screen " + std::to_string(onScreen);
                            if (claim) {
                                ++claimed;
                                EXPECT_EQ(changed, 0) << what;
                            } else if (changed > 0) {
                                ++drawing;
                            }
                        }
    EXPECT_GT(claimed, 0);
    EXPECT_GT(drawing, 0);
}
