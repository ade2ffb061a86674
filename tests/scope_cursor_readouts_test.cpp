// The cursor and marker readouts' texts, and the lines of the cursors,
// markers and trigger marks on the scope image.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/dsp/measure_core.h"
#include "scope/display/view_state.h"
#include "tests/support/scope_image.h"

namespace {

constexpr int X0 = 11;  // graticule origin of the main image
// Case tables add their rows and columns to X0 and Y0, so each case's numbers count pixels from
// the graticule corner; Y0 is the top row that the voltage rows count down from.
constexpr int Y0 = 20;

// ---- time cursors ----

struct TimeCase {
    const char* name;
    // Pixel columns relative to X0; their order does not matter, since FiveDivisionsAt20ms puts a
    // to the right of b and still expects a positive dt.
    int a, b;
    // Time-per-division caption as text; the readout takes its number from this string, so 50
    // columns at "1ms" give 1.00ms.
    const char* timeDiv;
    const char* dt;
    // Expected 1/dt text; the cases where the cursors are zero or one pixel apart expect dots in
    // place of a number.
    const char* frequency;
};

// Makes gtest print only the case name for a failing parameter instead of a byte dump of the
// struct.
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TimeCursorReadout : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeCursorReadout, GivesTheTexts) {
    const TimeCase c = GetParam();
    // Both strings come from one call, so dt and its reciprocal are checked as a pair.
    const TimeReadout r = TimeCursorTexts(c.a, c.b, c.timeDiv);
    EXPECT_EQ(r.dt, c.dt);
    EXPECT_EQ(r.frequency, c.frequency);
}

// One division is 50 pixels: ThreePixelsAtTheFastest gives 3/50 × 0.1us = 0.006us, shown rounded
// as 0.01us, while 1/dt reads 166.67MHz, the reciprocal of the unrounded 6ns rather than of the
// printed value.
INSTANTIATE_TEST_SUITE_P(
    Cursors, TimeCursorReadout,
    ::testing::Values(TimeCase{"SamePixel", X0 + 40, X0 + 40, "1ms", "dt: 0.00ms", "1/dt:  ... Hz"},
                      TimeCase{"OnePixelApart", X0 + 40, X0 + 41, "1ms", "dt: 0.02ms", "1/dt:  ... kHz"},
                      TimeCase{"OneDivisionAt1ms", X0, X0 + 50, "1ms", "dt: 1.00ms", "1/dt: 1.00kHz"},
                      TimeCase{"FiveDivisionsAt20ms", X0 + 300, X0 + 50, "20ms", "dt: 100.00ms", "1/dt: 10.00Hz"},
                      TimeCase{"HalfMicrosecond", X0 + 100, X0, "0.5us", "dt: 1.00us", "1/dt: 1.00MHz"},
                      TimeCase{"BelowOneMegahertz", X0, X0 + 500, "50us", "dt: 500.00us", "1/dt: 2.00kHz"},
                      TimeCase{"ThreePixelsAtTheFastest", X0, X0 + 3, "0.1us", "dt: 0.01us",
                               "1/dt: 166.67MHz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeCursorReadoutLocale, ReadsTheTimeDivNumberWithAPointInACommaLocale) {
    // setlocale may return a pointer into storage that later calls overwrite, so the current
    // LC_NUMERIC name is copied into a string before switching.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Skips rather than fails on machines that lack this locale.
    if (!std::setlocale(LC_NUMERIC, "de_DE.utf8")) GTEST_SKIP() << "no German locale installed";
    // 100 pixels are two divisions of 0.5ms; under a decimal-comma locale the caption must still
    // parse as one half, giving 1.0ms.
    const TimeReadout r = TimeCursorTexts(X0, X0 + 100, "0.5ms");
    // Built with measure::Fixed while the German locale is active, so the expectation follows
    // whatever separator Fixed prints and the test checks only the parsed time value.
    const std::string expected = "dt: " + measure::Fixed(1.0, 2) + "ms";
    // The locale is restored before the assertion, so a failure cannot leave the comma locale set
    // for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(r.dt, expected);
}

// ---- voltage cursors ----

struct VoltCase {
    const char* name;
    int a, b;  // rows below the graticule top
    // Value of one division in unit; 32 rows make one division, so rows 0 and 32 at scale 1.0 read
    // 1.00V.
    double scale;
    const char* unit;
    // Row of the zero level, counted from the graticule top like a and b; each bracketed level is
    // (ground − row) / 32 × scale.
    int ground;
    // When false, only the difference is printed, as in the math view case.
    bool levels;
    const char* text;
};

void PrintTo(const VoltCase& c, std::ostream* os) { *os << c.name; }

class VoltCursorReadout : public ::testing::TestWithParam<VoltCase> {};

TEST_P(VoltCursorReadout, GivesTheText) {
    const VoltCase c = GetParam();
    // Only a and b are shifted by Y0; ground is passed exactly as the case gives it.
    EXPECT_EQ(VoltCursorText(MainPicture, Y0 + c.a, Y0 + c.b, c.scale, c.unit, c.ground, c.levels), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cursors, VoltCursorReadout,
    ::testing::Values(VoltCase{"OneDivisionWithLevels", 0, 32, 1.0, "V", 128, true, "1.00V  (4.00) (3.00)"},
                      VoltCase{"LevelsBelowGround", 160, 224, 0.3, "V", 128, true, "0.60V  (-0.30) (-0.90)"},
                      // 4/32 V is a tie: it goes to the even neighbour.
                      VoltCase{"TieGoesEven", 60, 64, 1.0, "V", 64, true, "0.12V  (0.12) (0.00)"},
                      // -0.003 V shows without a minus sign.
                      VoltCase{"NoNegativeZero", 129, 129, 0.1, "V", 128, true, "0.00V  (0.00) (0.00)"},
                      VoltCase{"ProbeTimesTenMillivolts", 100, 132, 300.0, "mV", 128, true,
                               "300.00mV  (262.50) (-37.50)"},
                      VoltCase{"MathViewWithoutLevels", 0, 32, 1.0, "V", 128, false, "1.00V"},
                      VoltCase{"GroundFromAnotherRow", 0, 256, 0.01, "V", 40, true, "0.08V  (0.01) (-0.07)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- frequency marker ----

struct FrequencyCase {
    const char* name;
    // Marker position on the spectrum axis; on the linear axis bins 0 to 4096 span half the sample
    // rate, and a bin past 4096 reads zero.
    int bin;
    // Passed both to the text function and to SpectralBinWidth; only the values listed in the bin
    // width test give a real width.
    std::int32_t timeDiv;
    // On the log axis the bin counts cells, and cell 2560 reads the same 62.50kHz as linear bin
    // 4096 does at this time division.
    bool logAxis;
    const char* text;
};

void PrintTo(const FrequencyCase& c, std::ostream* os) { *os << c.name; }

class FrequencyMarkerReadout : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(FrequencyMarkerReadout, GivesTheText) {
    const FrequencyCase c = GetParam();
    EXPECT_EQ(FrequencyMarkerText(c.bin, c.timeDiv, c.logAxis), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, FrequencyMarkerReadout,
    ::testing::Values(FrequencyCase{"BinZeroKilohertzSpan", 0, 100000, false, "f: 0.00Hz"},
                      FrequencyCase{"BinZeroMegahertzSpan", 0, 500, false, "f: 0.00kHz"},
                      FrequencyCase{"HalfTheSpan", 2048, 100000, false, "f: 31.25kHz"},
                      FrequencyCase{"WholeSpanInMegahertz", 4096, 1000, false, "f: 6.25MHz"},
                      FrequencyCase{"PastTheEndReadsZero", 4097, 100000, false, "f: 0.00Hz"},
                      FrequencyCase{"BelowOneKilohertz", 10, 100000, false, "f: 152.59Hz"},
                      FrequencyCase{"SlowestRange", 4096, 50000000, false, "f: 125.00Hz"},
                      FrequencyCase{"LogAxisFirstCell", 1, 100000, true, "f: 305.18Hz"},
                      FrequencyCase{"LogAxisLastCell", 2560, 100000, true, "f: 62.50kHz"},
                      FrequencyCase{"LogAxisBinZero", 0, 100000, true, "f: 0.00Hz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpectralBinWidth, IsTheSampleRateOver4096ForEachRangeAndOneOtherwise) {
    // The widths are exact binary fractions, for example 125000 / 4096 = 30.517578125, so
    // EXPECT_DOUBLE_EQ can compare them exactly; 30000 and 0 match no range and give 1.0.
    EXPECT_DOUBLE_EQ(SpectralBinWidth(50000000), 0.06103515625);
    EXPECT_DOUBLE_EQ(SpectralBinWidth(100000), 30.517578125);
    EXPECT_DOUBLE_EQ(SpectralBinWidth(2000), 1525.87890625);
    EXPECT_DOUBLE_EQ(SpectralBinWidth(500), 6103.515625);
    EXPECT_DOUBLE_EQ(SpectralBinWidth(30000), 1.0);
    EXPECT_DOUBLE_EQ(SpectralBinWidth(0), 1.0);
}

TEST(FrequencyMarkerAxis, LogAndBackKeepsTheMarkerNearItsFrequency) {
    // MainPicture is shared by every test, so all module state is reset before the marker bin is
    // set.
    module_state::ResetAll();
    MainPicture.MarkerBin = 1000;
    // Linear bin 1000 becomes log cell 1882 and converts back to exactly 1000, so switching the
    // axis there and back leaves the marker where it was.
    MarkerBinLinearToLog(MainPicture);
    EXPECT_EQ(MainPicture.MarkerBin, 1882);
    MarkerBinLogToLinear(MainPicture);
    EXPECT_EQ(MainPicture.MarkerBin, 1000);
    // Low bins land on the first cell of the log axis; bin 0 stays.
    MainPicture.MarkerBin = 2;
    MarkerBinLinearToLog(MainPicture);
    EXPECT_EQ(MainPicture.MarkerBin, 0);
    MarkerBinLogToLinear(MainPicture);
    EXPECT_EQ(MainPicture.MarkerBin, 0);
}

// ---- lines on the image ----

class MarkerLines : public test::ScopeImageTest {
protected:
    // Module state and the scope start values are reset before the view is changed, and the canvas
    // is used only after ScopeImageTest::SetUp has run.
    void SetUp() override {
        module_state::ResetAll();
        ResetScopeStartValues();
        ScopeView.Math = MathModeT{};
        // Both starts are 1024 so that a trigger tick case which sets only one of them finds the
        // other at a known value.
        ScopeView.Horizontal.Start = ScopeView.Horizontal.DigitalStart = 1024;
        ScopeView.Horizontal.Zoom = 10.0;
        ScopeView.Horizontal.FftZoomStep = 8;
        MainPicture.FftMarker = 0;
        ScopeImageTest::SetUp();
        ui::Canvas& c = image.GetCanvas();
        PaintGraticule(MainPicture, c);
        // With the NotXor pen every drawing undoes itself: drawing the same lines twice returns
        // each pixel to its earlier value, which the tests check with Differences.
        c.pen.mode = ui::PenMode::NotXor;
    }
    // Colour that a pixel between dots, or just outside a mark, must still show.
    ui::Color Bg() const { return UserColors.Scope.Background; }
};

TEST_F(MarkerLines, ScopeCursorsAreDottedAndASecondDrawingRestoresThePicture) {
    ScopeView.Markers.Scope = 1;
    // Taken after the graticule is painted, so the final comparison also covers graticule pixels
    // that the cursor lines crossed.
    const auto before = Pixels();
    DrawCursors(MainPicture);
    const CursorStateT& s = MainPicture.Cursors;
    // Dots on every other pixel from the row under the graticule's top.
    EXPECT_EQ(At(s.TimeAX, Y + 1), UserColors.Scope.TimeMarker);
    EXPECT_EQ(At(s.TimeAX, Y + 2), Bg());
    EXPECT_EQ(At(s.TimeBX, Y + 3), UserColors.Scope.TimeMarker);
    EXPECT_EQ(At(X + 1, s.VoltAY), UserColors.Scope.Ch1);
    EXPECT_EQ(At(X + 2, s.VoltAY), Bg());
    EXPECT_EQ(At(X + 5, s.VoltBY), UserColors.Scope.Ch1);
    // A second call at the same cursor positions erases the lines through the NotXor pen.
    DrawCursors(MainPicture);
    EXPECT_EQ(Differences(before, Pixels()), 0);
}

TEST_F(MarkerLines, VoltageCursorsTakeTheSecondChannelsPenWhileTheFirstIsOff) {
    ScopeView.Markers.Scope = 1;
    // With channel 1 off, the horizontal cursor lines take channel 2's colour.
    instrument.scopeChannelsOn.Ch1 = 0;
    DrawCursors(MainPicture);
    EXPECT_EQ(At(X + 1, MainPicture.Cursors.VoltAY), UserColors.Scope.Ch2);
}

TEST_F(MarkerLines, CursorsStayOffTheImageWhileHiddenOrInTheSpectrumView) {
    const auto before = Pixels();
    // This call runs with scope markers still off from the reset; the next has markers on but the
    // spectrum view selected, and neither may change a pixel.
    DrawCursors(MainPicture);
    ScopeView.Markers.Scope = 1;
    RecordPipeline.FftMode = 1;
    DrawCursors(MainPicture);
    EXPECT_EQ(Differences(before, Pixels()), 0);
}

TEST_F(MarkerLines, SpectrumMarkersAreDottedAndTheHiddenLevelMarkerIsNotDrawn) {
    RecordPipeline.FftMode = 1;
    ScopeView.Markers.Spectrum = 1;
    ScopeView.Horizontal.Start = 0;
    ScopeView.Horizontal.FftZoomStep = 8;
    MainPicture.MarkerBin = 40;  // five two-pixel columns on
    // The B level line is set to the hidden position, so only the A line may appear.
    MainPicture.Cursors.FftLevelBY = kHiddenMarkerY;
    const auto before = Pixels();
    // Showing the marker sets FftMarker to 1 and FftFreqX to the drawn column; hiding it and
    // drawing the level lines again must clear the flag and restore every pixel.
    ShowFftFrequencyMarker(MainPicture);
    DrawFftLevelMarkers(MainPicture);
    EXPECT_EQ(MainPicture.Cursors.FftFreqX, X + 10);
    EXPECT_EQ(MainPicture.FftMarker, 1);
    EXPECT_EQ(At(X + 10, Y + 1), UserColors.Scope.TimeMarker);
    EXPECT_EQ(At(X + 10, Y + 2), Bg());
    EXPECT_EQ(At(X + 1, MainPicture.Cursors.FftLevelAY), UserColors.Scope.Ch1);
    HideFftFrequencyMarker(MainPicture);
    DrawFftLevelMarkers(MainPicture);
    EXPECT_EQ(MainPicture.FftMarker, 0);
    EXPECT_EQ(Differences(before, Pixels()), 0);
}

TEST_F(MarkerLines, FrequencyMarkerLeftOfTheViewIsNotDrawn) {
    RecordPipeline.FftMode = 1;
    ScopeView.Markers.Spectrum = 1;
    // Start 800 puts bin 40 left of the visible part, so FftFreqX and FftMarker stay 0 and nothing
    // is drawn.
    ScopeView.Horizontal.Start = 800;
    MainPicture.MarkerBin = 40;
    const auto before = Pixels();
    ShowFftFrequencyMarker(MainPicture);
    EXPECT_EQ(MainPicture.Cursors.FftFreqX, 0);
    EXPECT_EQ(MainPicture.FftMarker, 0);
    EXPECT_EQ(Differences(before, Pixels()), 0);
}

// ---- trigger tick ----

struct TickCase {
    const char* name;
    // Selects the digital grabber, and with it which of the two start values the case sets.
    bool digital;
    int start;
    double zoom;
    int pixel;  // -1: no tick
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class TriggerTick : public MarkerLines, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TriggerTick, StandsUnderTheTriggerPoint) {
    const TickCase c = GetParam();
    // The start value that the case does not set stays at 1024 from SetUp.
    RecordPipeline.DigitalGrabberOn = c.digital ? 1 : 0;
    (c.digital ? ScopeView.Horizontal.DigitalStart : ScopeView.Horizontal.Start) = c.start;
    ScopeView.Horizontal.Zoom = c.zoom;
    // Every case uses DisplayStretch 2, so the expected pixels assume it.
    instrument.settings.DisplayStretch = 2;
    const auto before = Pixels();
    DrawTriggerTick(MainPicture);
    if (c.pixel < 0) {
        EXPECT_EQ(Differences(before, Pixels()), 0);
        return;
    }
    // Two pixels wide, from the bottom edge six rows up.
    for (int x : {X + c.pixel - 1, X + c.pixel}) {
        EXPECT_EQ(At(x, Y + 253), UserColors.Scope.Ch1) << "column " << x - X;
        EXPECT_EQ(At(x, Y + 251), UserColors.Scope.Ch1) << "column " << x - X;
    }
    // Checks the edges: there is no third column to the right and nothing above the tick's top.
    EXPECT_EQ(At(X + c.pixel + 1, Y + 253), Bg());
    EXPECT_EQ(At(X + c.pixel, Y + 249), Bg());
    // Drawing the tick again removes it through the NotXor pen.
    DrawTriggerTick(MainPicture);
    EXPECT_EQ(Differences(before, Pixels()), 0);
}

// Pixels are columns counted from X; −1 marks TriggerLeftOfTheView, where the tick must leave the
// image unchanged.
INSTANTIATE_TEST_SUITE_P(
    Markers, TriggerTick,
    ::testing::Values(TickCase{"WholeSteps", false, 1000, 10.0, 4},
                      // Steps of 2.5 are rounded after each step (half to even).
                      TickCase{"RoundedSteps", false, 1000, 2.5, 16},
                      // A digital eighth of 4 is half a sample: exact steps.
                      TickCase{"DigitalHalfSteps", true, 1000, 4.0, 60},
                      TickCase{"DigitalWholeSteps", true, 1000, 8.0, 30},
                      TickCase{"ZoomedInHalfSteps", false, 1010, 0.25, 40},
                      TickCase{"TriggerLeftOfTheView", false, 1024, 10.0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- trigger level mark ----

TEST_F(MarkerLines, LevelMarkIsTwoShortRowsUnderTheLevel) {
    // Level 100 puts the mark on rows 101 and 102, ending at column 5.
    instrument.settings.TriggerLevelPos = 100;
    // The test sets the pen colour before drawing, and the mark is expected in channel 1's colour.
    image.GetCanvas().pen.color = ScopeScreen.Pens.Ch1;
    DrawTriggerLevelMark(MainPicture);
    EXPECT_EQ(At(X + 5, Y + 101), UserColors.Scope.Ch1);
    EXPECT_EQ(At(X + 5, Y + 102), UserColors.Scope.Ch1);
    EXPECT_EQ(At(X + 6, Y + 101), Bg());
    EXPECT_EQ(At(X + 5, Y + 103), Bg());
}

TEST_F(MarkerLines, LevelMarkOfAnInvertedSecondChannelIsMirrored) {
    instrument.settings.TriggerSource = kTriggerSourceCh2;
    instrument.settings.TriggerLevelPos = 100;
    ScopeView.Math.InvertCh2 = 1;
    ScopeView.Math.NormalView = 0;
    // Runs after channel 2 is inverted outside the normal view, so the channel 2 pen set next
    // draws in the Math2 colour that is checked below.
    DeriveDisplayColours(false);
    image.GetCanvas().pen.color = ScopeScreen.Pens.Ch2;
    DrawTriggerLevelMark(MainPicture);
    // The mirrored mark lies on rows 156 and 157 instead of 101 and 102, and row 101 stays
    // background.
    EXPECT_EQ(At(X + 5, Y + 156), UserColors.Scope.Math2);
    EXPECT_EQ(At(X + 5, Y + 157), UserColors.Scope.Math2);
    EXPECT_EQ(At(X + 5, Y + 101), Bg());
}

}  // namespace
