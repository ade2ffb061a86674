// The device and preview tables built from a master table: values of the
// sine, the square's duty and delay, the triangle's apexes, the gain factor
// of the top range and the inversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "generator/device_tables.h"
#include "generator/gen_state.h"
#include "generator/master_tables.h"

namespace {
class DeviceTables : public ::testing::Test {
protected:
    DeviceTables() : master(kMasterTableSize, 0), device(kDeviceTableSize, -1), preview(kDeviceTableSize, -1),
                     scratch(kDeviceTableSize, 0) {}

    // One build as the apply step runs it: fill, invert, and rotate the
    // square and triangle.
    void Build(int mode, double vpp = 4.0, int rangeIndex = 5, double frequency = 500) {
        gen::TableBuild b;
        b.mode = mode;
        b.rangeIndex = rangeIndex;
        b.frequency = frequency;
        b.previewScale = vpp / 10 * 0.95;
        b.gain = gen::GainFactorFor(rangeIndex, frequency, 0.95);
        b.straightCopy = mode == genmode::Dc;
        gen::BuildOutputTables(b, master.data(), device.data(), preview.data());
        gen::InvertTables(mode, device.data(), preview.data());
        if (mode == genmode::Square || mode == genmode::Triangle)
            gen::RotateTables(device.data(), preview.data(), scratch.data());
    }

    std::vector<std::int16_t> master;
    std::vector<std::int32_t> device, preview, scratch;
};
}  // namespace

TEST(GeneratorGainFactor, FollowsTheFrequencyInTheTopRangeOnly) {
    EXPECT_DOUBLE_EQ(gen::GainFactorFor(8, 500, 0.95), 0.93);
    EXPECT_DOUBLE_EQ(gen::GainFactorFor(8, 1000, 0.95), 1.0);
    EXPECT_DOUBLE_EQ(gen::GainFactorFor(8, 750, 0.91), 0.95);
    EXPECT_DOUBLE_EQ(gen::GainFactorFor(8, 100, 0.95), 0.95 - 0.02 / (160000.0 / 40000 + 1));
    // Below 100 kHz the factor keeps its last value.
    EXPECT_DOUBLE_EQ(gen::GainFactorFor(8, 60, 0.9345), 0.9345);
    for (int range = 1; range <= 7; ++range) EXPECT_DOUBLE_EQ(gen::GainFactorFor(range, 500, 0.93), 0.95);
}

TEST_F(DeviceTables, SineDeviceCodesAreInvertedItsPreviewIsNot) {
    gen::FillSine(master.data());
    Build(genmode::Sine);
    struct Spot {
        int i, device, preview;
    } spots[] = {
        {0, 128, 128},   {512, 82, 146},  {1000, 44, 161}, {2048, 7, 176},
        {4096, 128, 128}, {6144, 249, 79}, {8191, 128, 127}, {30000, 231, 86},
    };
    for (const auto& s : spots) {
        EXPECT_EQ(device[size_t(s.i)], s.device) << "device " << s.i;
        EXPECT_EQ(preview[size_t(s.i)], s.preview) << "preview " << s.i;
    }
    // Four periods of 8,192 entries.
    for (int i = 0; i < kDevicePeriod; ++i) ASSERT_EQ(device[size_t(i)], device[size_t(i + 3 * kDevicePeriod)]) << i;
}

TEST_F(DeviceTables, SquareIsHighForItsDutyAndDelayedBy2047Entries) {
    gen::FillSkew(master.data(), 25);
    Build(genmode::Square);
    // Before the delay the high part (255) sits around entry 0 of each
    // period, a quarter period wide; the delay moves it to 1023..3070.
    for (int i = 0; i < kDeviceTableSize; ++i) {
        const int inPeriod = i % kDevicePeriod;
        if (inPeriod == 1023 || inPeriod == 3071) continue;  // edges
        const bool high = inPeriod > 1023 && inPeriod < 3071;
        ASSERT_EQ(device[size_t(i)], high ? 255 : 255 - 242) << "entry " << i;
    }
}

TEST_F(DeviceTables, SquareInTheTopRangeHasSlopedEdges) {
    gen::FillSkew(master.data(), 50);
    Build(genmode::Square, 4.0, 8, 400);
    const double g = gen::GainFactorFor(8, 400, 0.95);
    const auto [lo, hi] = std::minmax_element(device.begin(), device.end());
    EXPECT_EQ(*lo, 255 - int(std::nearbyint(127 * g + 127)));
    EXPECT_EQ(*hi, 255 - int(std::nearbyint(-127 * g + 127)));
    // Between the two levels: the edge follows the master table's slope.
    const auto between = std::count_if(device.begin(), device.end(), [lo = lo, hi = hi](int v) { return v != *lo && v != *hi; });
    EXPECT_GT(between, 0);
}

TEST_F(DeviceTables, TriangleApexesAfterTheDelay) {
    gen::FillSine(master.data());
    Build(genmode::Triangle);
    const auto first = device.begin();
    const auto period = first + kDevicePeriod;
    // An apex is a short plateau (the code moves by 0.06 per entry); its
    // middle is where the slope turns.
    auto plateauMiddle = [&](int value) {
        const int a = int(std::find(first, period, value) - first);
        const int b = int(kDevicePeriod - 1 - (std::find(device.rbegin() + 3 * kDevicePeriod, device.rend(), value) -
                                                (device.rbegin() + 3 * kDevicePeriod)));
        return (a + b) / 2;
    };
    const int low = *std::min_element(first, period);
    const int high = *std::max_element(first, period);
    // The accumulated device code peaks at the middle of the period, which
    // after the inversion is the lowest code; the delay adds 2,047.
    EXPECT_NEAR(plateauMiddle(low), 4096 + 2047, 3);
    EXPECT_NEAR(plateauMiddle(high), 2047, 3);
    EXPECT_EQ(high, 255 - int(std::nearbyint(1.0 * 0.95)));
    // Straight slopes: equal steps between the apexes.
    EXPECT_NEAR(device[3000] - device[4000], device[4000] - device[5000], 1);
}

TEST_F(DeviceTables, DcIsAStraightCopyOfTheLevel) {
    gen::FillConstant(master.data(), kFullScale);
    Build(genmode::Dc);
    for (int i = 0; i < kDevicePeriod; ++i) ASSERT_EQ(device[size_t(i)], 255 - 248) << i;
}

TEST_F(DeviceTables, NoWaveformLeavesTheTablesAsTheyWere) {
    gen::FillSine(master.data());
    std::fill(device.begin(), device.end(), 40);
    gen::TableBuild b;
    b.mode = genmode::None;
    gen::BuildOutputTables(b, master.data(), device.data(), preview.data());
    EXPECT_TRUE(std::all_of(device.begin(), device.end(), [](int v) { return v == 40; }));
}
