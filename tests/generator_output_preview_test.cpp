// The output previews of both generator panels: the grid alone while the
// output is off, each waveform's picture after the apply step, the same
// picture on the main and the recorder window, and the drawing rules of
// the vertical mapping and the sweep envelope on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/fpga_upload.h"
#include "generator/generator_panel.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "generator/output_preview.h"
#include "recorder/recorder_windows.h"
#include "tests/support/device_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr int kW = 160, kH = 128, kMiddle = kH / 2;

// The blue trace of a picture, column by column: its highest and lowest
// pixel (-1 where the column has none).
struct Trace {
    std::array<int, kW> top{};
    std::array<int, kW> bottom{};
    bool Empty() const {
        return std::all_of(top.begin(), top.end(), [](int y) { return y < 0; });
    }
    // Columns whose highest pixel is the highest of the whole trace.
    std::vector<int> HighestColumns() const {
        int best = kH;
        for (int y : top)
            if (y >= 0) best = std::min(best, y);
        std::vector<int> xs;
        for (int x = 0; x < kW; ++x)
            if (top[std::size_t(x)] == best) xs.push_back(x);
        return xs;
    }
    int Highest() const {
        int best = kH;
        for (int y : top)
            if (y >= 0) best = std::min(best, y);
        return best;
    }
    int Lowest() const { return *std::max_element(bottom.begin(), bottom.end()); }
};

Trace TraceOf(const ui::Bitmap& b) {
    Trace t;
    for (int x = 0; x < kW; ++x) {
        t.top[std::size_t(x)] = -1;
        t.bottom[std::size_t(x)] = -1;
        for (int y = 0; y < kH; ++y)
            if (b.At(x, y) == ui::colors::Blue) {
                if (t.top[std::size_t(x)] < 0) t.top[std::size_t(x)] = y;
                t.bottom[std::size_t(x)] = y;
            }
    }
    return t;
}

// True when some column in [from, to] has its highest pixel there.
bool PeakNear(const std::vector<int>& xs, int from, int to) {
    return std::any_of(xs.begin(), xs.end(), [&](int x) { return x >= from && x <= to; });
}

class OutputPreview : public ::testing::Test {
protected:
    OutputPreview() : dev(p.AddCalibratedInstrument()) {}
    void SetUp() override {
        p.Start();
        p.RunStartup();
        ASSERT_NE(Panel().outputPreviewImage, nullptr);
        ASSERT_NE(RecorderGenCopy().outputPreviewImage, nullptr);
        ASSERT_EQ(Panel().outputPreviewImage->Picture().Width(), kW);
        ASSERT_EQ(Panel().outputPreviewImage->Picture().Height(), kH);
    }
    static GeneratorPanel& Panel() { return *mainWindow->generatorPanel; }
    // Clicks a panel button as a user does and lets the apply step run.
    void Choose(int button) {
        Panel().PanelButton(button)->UserClick();
        p.app().RunFor(1500);
    }
    void Amplitude(int sliderPosition) {
        Panel().MoveAmplitude(sliderPosition);
        p.app().RunFor(1500);
    }
    const ui::Bitmap& Main() { return Panel().outputPreviewImage->Picture(); }
    // Both pictures are the same, pixel for pixel.
    void ExpectBothAlike() {
        const ui::Bitmap& a = Panel().outputPreviewImage->Picture();
        const ui::Bitmap& b = RecorderGenCopy().outputPreviewImage->Picture();
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        int differing = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y);
        EXPECT_EQ(differing, 0);
    }
    MoreWaveformsDialog& More() { return *moreWaveformsDialog; }

    test::ProgramFixture p;
    test::EmulatedInstrument& dev;
};


TEST_F(OutputPreview, OutputOffShowsTheGridAndTheMiddleLineOnly) {
    Choose(GenPanel::kSineButton);
    ASSERT_FALSE(TraceOf(Main()).Empty());
    Choose(GenPanel::kSineButton);  // pressed again: output off
    ASSERT_EQ(GeneratorState.OutputOff, 1);
    for (GenPanel* g : GenPanels()) {
        const ui::Bitmap& b = g->outputPreviewImage->Picture();
        EXPECT_TRUE(TraceOf(b).Empty());
        EXPECT_EQ(b.At(5, kMiddle), ui::colors::Black);
        EXPECT_EQ(b.At(150, kMiddle), ui::colors::Black);
        EXPECT_EQ(b.At(16, 5), 0x808080u);   // vertical grid line
        EXPECT_EQ(b.At(5, 16), 0x808080u);   // horizontal grid line
        EXPECT_EQ(b.At(5, 5), ui::colors::White);
        EXPECT_EQ(b.At(kW - 1, 70), 0x808080u);  // frame
        EXPECT_EQ(b.At(70, kH - 1), 0x808080u);
    }
}

TEST_F(OutputPreview, SineHeightFollowsTheAmplitudeOverTwoPeriods) {
    const struct {
        const char* name;
        int slider;  // amplitude slider position, 32 per volt
        int low, high;  // pixels above and below the middle line
    } cases[] = {
        {"4 Vpp", 128, 24, 28},
        {"8 Vpp", 256, 49, 53},
        {"2 Vpp", 64, 11, 15},
    };
    Choose(GenPanel::kSineButton);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Amplitude(c.slider);
        const Trace t = TraceOf(Main());
        EXPECT_GE(kMiddle - t.Highest(), c.low);
        EXPECT_LE(kMiddle - t.Highest(), c.high);
        EXPECT_GE(t.Lowest() - kMiddle, c.low);
        EXPECT_LE(t.Lowest() - kMiddle, c.high);
        // Two periods: crests near x = 20 and x = 100, none between.
        const std::vector<int> crests = t.HighestColumns();
        EXPECT_TRUE(PeakNear(crests, 16, 24));
        EXPECT_TRUE(PeakNear(crests, 96, 104));
        EXPECT_FALSE(PeakNear(crests, 40, 80));
        // Troughs near x = 60 and x = 140.
        EXPECT_GT(t.bottom[60], kMiddle + c.low - 2);
        EXPECT_GT(t.bottom[140], kMiddle + c.low - 2);
        ExpectBothAlike();
    }
}

TEST_F(OutputPreview, SquareIsHighForItsDutyInEachHalf) {
    Choose(GenPanel::kSquareButton);
    Panel().MoveDuty(25);
    p.app().RunFor(1500);
    ASSERT_EQ(GeneratorState.DutyPercent, 25);
    const Trace t = TraceOf(Main());
    const int high = t.Highest();
    ASSERT_LT(high, kMiddle - 10);
    // High from x = 1 to 20 and from x = 80 to 100, low elsewhere.
    for (int x : {3, 10, 18, 83, 90, 98}) EXPECT_LE(t.top[std::size_t(x)], high + 1) << x;
    for (int x : {25, 40, 60, 75, 105, 130, 155}) EXPECT_GT(t.top[std::size_t(x)], kMiddle) << x;
    ExpectBothAlike();
}

TEST_F(OutputPreview, TriangleApexesLieAtAQuarterAndThreeQuarters) {
    Choose(GenPanel::kTriangleButton);
    const Trace t = TraceOf(Main());
    const std::vector<int> apexes = t.HighestColumns();
    EXPECT_TRUE(PeakNear(apexes, 39, 41));
    EXPECT_TRUE(PeakNear(apexes, 119, 121));
    EXPECT_FALSE(PeakNear(apexes, 50, 110));
    // The valleys at the ends and in the middle.
    for (int x : {1, 80, 158}) EXPECT_GT(t.bottom[std::size_t(x)], kMiddle) << x;
    ExpectBothAlike();
}

TEST_F(OutputPreview, SinXOverXShowsItsMainLobeOnceInTheMiddle) {
    Choose(GenPanel::kMoreButton);
    More().sinXButton->UserClick();
    p.app().RunFor(1500);
    ASSERT_EQ(GeneratorState.Mode, genmode::SinX);
    const Trace t = TraceOf(Main());
    // The column farthest from the middle line is near x = 80.
    int farthest = 0, distance = -1;
    for (int x = 0; x < kW; ++x) {
        const int d = std::max(kMiddle - t.top[std::size_t(x)], t.bottom[std::size_t(x)] - kMiddle);
        if (d > distance) distance = d, farthest = x;
    }
    EXPECT_NEAR(farthest, 80, 3);
    EXPECT_GT(distance, 20);
    ExpectBothAlike();
}

TEST_F(OutputPreview, LibraryRampShowsTwoPeriods) {
    const std::string file = Folders.Data + "/lib/ramp.lib";
    std::filesystem::create_directories(Folders.Data + "/lib");
    test::WriteFile(file, "0\r\n(100)\r\n255\r\n");
    Choose(GenPanel::kMoreButton);
    p.backend().QueueFile(file);
    More().libraryWaveformButton->UserClick();
    p.app().RunFor(1500);
    ASSERT_EQ(GeneratorState.Mode, genmode::Library);
    const Trace t = TraceOf(Main());
    ASSERT_FALSE(t.Empty());
    // A steady ramp in each half, the same in both halves, with the jump
    // back between them.
    const int a = t.top[10], b = t.top[70];
    EXPECT_GT(std::abs(a - b), 20);
    EXPECT_NEAR(t.top[90], a, 2);
    EXPECT_NEAR(t.top[150], b, 2);
    for (int x = 10; x < 70; x += 10) EXPECT_EQ((t.top[std::size_t(x + 10)] > t.top[std::size_t(x)]), b > a) << x;
    ExpectBothAlike();
}

TEST_F(OutputPreview, SweepDrawsAnEnvelopeThatEndsWithTheTable) {
    Choose(GenPanel::kMoreButton);
    More().sweepButton->UserClick();
    p.app().RunFor(1500);
    ASSERT_EQ(GeneratorState.Mode, genmode::Sweep);
    const Trace t = TraceOf(Main());
    ASSERT_FALSE(t.Empty());
    // The chirp swings about the middle line across the picture.
    EXPECT_LT(t.Highest(), kMiddle - 10);
    EXPECT_GT(t.Lowest(), kMiddle + 10);
    ExpectBothAlike();
}

// ---- the drawing rules on their own ----

TEST(OutputPreviewDrawing, DcLevelIgnoresTheGainFactorOtherModesDoNot) {
    std::vector<std::int32_t> table(kDeviceTableSize, 87);
    const struct {
        int mode;
        bool followsGain;
    } cases[] = {{genmode::Dc, false}, {genmode::Library, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        int rows[2];
        const double gains[2] = {1.0, 0.5};
        for (int i = 0; i < 2; ++i) {
            ui::Bitmap b(kW, kH);
            gen::OutputPreviewState s;
            s.table = table.data();
            s.mode = c.mode;
            s.outputOff = false;
            s.gain = gains[i];
            gen::DrawOutputPreview(b, s);
            rows[i] = TraceOf(b).top[50];
        }
        // Code 87 lies 40 codes below the centre code: above the middle.
        EXPECT_LT(rows[0], kMiddle);
        EXPECT_EQ(rows[0] == rows[1], !c.followsGain);
    }
}

TEST(OutputPreviewDrawing, SineCountsFromCode128AndUpward) {
    // The sine's table is not inverted: a high code lies above the middle,
    // and 128 is its centre.
    for (int code : {128, 200}) {
        std::vector<std::int32_t> table(kDeviceTableSize, code);
        ui::Bitmap b(kW, kH);
        gen::OutputPreviewState s;
        s.table = table.data();
        s.mode = genmode::Sine;
        s.outputOff = false;
        s.gain = 1.0;
        gen::DrawOutputPreview(b, s);
        const int y = TraceOf(b).top[50];
        if (code == 128)
            EXPECT_GE(y, kMiddle - 1);
        else
            EXPECT_LT(y, kMiddle - 30);
    }
}

TEST(OutputPreviewDrawing, OffsetMovesTheTraceDown) {
    std::vector<std::int32_t> table(kDeviceTableSize, 127);
    int rows[2];
    const int offsets[2] = {127, 127 + 100};
    for (int i = 0; i < 2; ++i) {
        ui::Bitmap b(kW, kH);
        gen::OutputPreviewState s;
        s.table = table.data();
        s.mode = genmode::Library;
        s.outputOff = false;
        s.offsetCode = offsets[i];
        gen::DrawOutputPreview(b, s);
        rows[i] = TraceOf(b).top[50];
    }
    // (H / 2) * 100 / 255 = 25 pixels.
    EXPECT_NEAR(rows[0] - rows[1], 25, 1);
}

TEST(OutputPreviewDrawing, SweepEnvelopeStopsWhereTheTableEnds) {
    const struct {
        const char* name;
        int width;
        int points;  // pixels that had codes
    } cases[] = {
        {"160 pixels, 201 codes each", 160, 160},
        {"100 pixels, 321 codes each", 100, 100},
        {"64 pixels, 501 codes each", 64, 64},
    };
    std::vector<std::int32_t> table(kDeviceTableSize, 255);  // past the period: other codes
    for (int i = 0; i < kMasterPeriod; ++i) table[std::size_t(i)] = i % 2 ? 40 : 220;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> codes(std::size_t(c.width) + 1, -1);
        EXPECT_EQ(gen::SweepEnvelope(table.data(), c.width, codes.data()), c.points);
        // Straddling codes: the minimum for odd pixels, the maximum for even.
        EXPECT_EQ(codes[0], 220);
        EXPECT_EQ(codes[1], 40);
        EXPECT_EQ(codes[std::size_t(c.points - 1)], (c.points - 1) % 2 ? 40 : 220);
        EXPECT_EQ(codes[std::size_t(c.width)], -1);
    }
}

TEST(OutputPreviewDrawing, SweepEnvelopeOnOneSideIsTheMean) {
    std::vector<std::int32_t> table(kDeviceTableSize, 0);
    for (int i = 0; i < kMasterPeriod; ++i) table[std::size_t(i)] = i % 3 == 0 ? 130 : 200;
    std::vector<int> codes(kW + 1);
    ASSERT_GT(gen::SweepEnvelope(table.data(), kW, codes.data()), 2);
    EXPECT_EQ(codes[0], 165);
    EXPECT_EQ(codes[1], 165);
}

}  // namespace
