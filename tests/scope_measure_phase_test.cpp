// Phase between the channels by cross-correlation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "scope/measure.h"
#include "scope/spectrum_transform.h"

using namespace measure;

namespace {

// CH2 in entries 0..4095, CH1 in 4096..8191, as in the sample store. CH2
// lags CH1 by `lagSamples`.
std::vector<std::int32_t> Store(double period, double lagSamples, double amp1 = 100, double amp2 = 80) {
    std::vector<std::int32_t> s(8193, 0);
    for (int n = 0; n < kSamples; ++n) {
        const double a = 2 * std::numbers::pi * n / period;
        s[size_t(4096 + n)] = std::int32_t(std::nearbyint(128 + amp1 * std::sin(a)));
        s[size_t(n)] = std::int32_t(std::nearbyint(128 + amp2 * std::sin(a - 2 * std::numbers::pi * lagSamples / period)));
    }
    return s;
}

}  // namespace

TEST(MeasurePhase, IdenticalSignalsGiveZero) {
    // Extremes are located to a tenth of a sample (the position is taken
    // half a tenth before the centre of the middle window), so the phase
    // of identical signals is zero to within one tenth of a sample: here
    // 1 / 1280 of the period.
    const auto s = Store(128, 0, 100, 100);
    const auto phi = Phase(s.data());
    ASSERT_TRUE(phi);
    EXPECT_LE(std::fabs(*phi), 360.0 / 1280 + 1e-12);
    const std::string text = PhaseText(phi);
    EXPECT_TRUE(text == "0.0 deg" || text == "-0.3 deg" || text == "0.3 deg") << text;
}

TEST(MeasurePhase, QuarterPeriodEitherWay) {
    // Maxima of the correlation at lags 320, 1600, 2880 (tenths of a
    // sample) for a lagging CH2: 320 / 1280 of a period.
    const auto lag = Phase(Store(128, 32).data());
    ASSERT_TRUE(lag);
    EXPECT_NEAR(*lag, 90.0, 0.5);
    const auto lead = Phase(Store(128, -32).data());
    ASSERT_TRUE(lead);
    EXPECT_NEAR(*lead, -90.0, 0.5);
    EXPECT_TRUE(PhaseText(lag).ends_with(" deg"));
    EXPECT_TRUE(PhaseText(lead).starts_with("-9"));
}

TEST(MeasurePhase, EarlyFirstMaximumUsesTheNextTwo) {
    // A lag of 17 samples puts the first maximum at 170 (< 200): the period
    // and position come from the second and third maxima.
    const auto phi = Phase(Store(128, 17).data());
    ASSERT_TRUE(phi);
    EXPECT_NEAR(*phi, 17.0 / 128 * 360, 1.0);
}

TEST(MeasurePhase, ShorterPeriodsAndAmplitudes) {
    for (double period : {40.0, 64.0, 200.0}) {
        const auto phi = Phase(Store(period, period / 8, 60, 110).data());
        ASSERT_TRUE(phi) << period;
        EXPECT_NEAR(*phi, 45.0, 1.5) << period;
    }
}

TEST(MeasurePhase, WithoutThreeExtremesItIsNotMeasurable) {
    // Flat channels: the correlation has no extremes at all.
    std::vector<std::int32_t> flat(8193, 120);
    const auto none = Phase(flat.data());
    EXPECT_FALSE(none);
    EXPECT_EQ(PhaseText(none), "???");
    // A period longer than the search: fewer than three maxima within 20000 lags.
    EXPECT_FALSE(Phase(Store(1500, 100).data()));
}

TEST(MeasurePhase, CodesAboveTheByteRangeTakeTheWidePath) {
    // The same signals scaled into 16-bit codes give the same phase.
    auto s = Store(128, 32);
    auto wide = s;
    for (auto& v : wide) v = v * 200 + 300;
    const auto a = Phase(s.data()), b = Phase(wide.data());
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NEAR(*a, *b, 0.5);
}

TEST(MeasurePhase, VectorPathFindsTheSameExtremesAsThePlainLoops) {
    struct Restore {
        ~Restore() { spectrum::LimitVectorLevel(2); }
    } restore;
    for (double period : {40.0, 97.0, 128.0, 333.0}) {
        for (double lag : {0.0, 7.5, -21.0}) {
            const auto s = Store(period, lag, 120, 35);
            spectrum::LimitVectorLevel(0);
            const auto plain = Phase(s.data());
            spectrum::LimitVectorLevel(2);
            const auto vector = Phase(s.data());
            ASSERT_EQ(plain.has_value(), vector.has_value()) << period << " " << lag;
            if (plain) {
                EXPECT_EQ(*plain, *vector) << period << " " << lag;
            }
        }
    }
}
