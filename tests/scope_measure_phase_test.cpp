// Phase between the channels by cross-correlation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "scope/panel/measure.h"
#include "scope/dsp/measure_variants.h"
#include "tests/support/vector_variants.h"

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

namespace {

struct Record {
    const char* name;
    std::vector<std::int32_t> store;
};

// Records that reach the ends of the 16-bit arithmetic: random codes (with
// bits above the 16 read ones set in some entries), a square wave against
// a sine, weights of either sign near 255 x 1000 against CH2 at 255 or
// stepping by 255 at every sample, and CH1 flat or flat but for one sample.
std::vector<Record> CodeRecords() {
    std::vector<Record> records;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> code(0, 255);
    std::vector<std::int32_t> s(8193);
    for (auto& v : s) v = code(rng) + (code(rng) < 64 ? (1 << 20) : 0);
    records.push_back({"random codes", s});

    for (int n = 0; n < kSamples; ++n) {
        const double a = 2 * std::numbers::pi * n / 125.0;
        s[size_t(kSamples + n)] = std::sin(a) >= 0 ? 200 : 56;
        s[size_t(n)] = std::int32_t(std::nearbyint(128 + 90 * std::sin(a - 1.0)));
    }
    s[8192] = 0;
    records.push_back({"square and sine", s});

    for (int n = 0; n < kSamples; ++n) {
        s[size_t(kSamples + n)] = n >= 980 && n <= 1020 ? 255 : 0;
        s[size_t(n)] = n % 2 ? 255 : 0;
    }
    records.push_back({"weights near +255000, CH2 stepping 0/255", s});

    for (int n = 0; n < kSamples; ++n) {
        s[size_t(kSamples + n)] = n >= 990 && n <= 1010 ? 0 : 255;
        s[size_t(n)] = 255;
    }
    records.push_back({"weights near -255000, CH2 at 255", s});

    for (int n = 0; n < kSamples; ++n) {
        s[size_t(kSamples + n)] = 77;
        s[size_t(n)] = code(rng);
    }
    records.push_back({"flat CH1", s});
    s[size_t(kSamples + 1300)] = 80;
    records.push_back({"CH1 flat but for one sample", s});
    return records;
}

}  // namespace

using CorrelateTenVariant = VariantTest<CorrelateTenFn>;

TEST_P(CorrelateTenVariant, FindsTheSameExtremesAsThePlainLoops) {
    for (double period : {40.0, 97.0, 128.0, 333.0}) {
        for (double lag : {0.0, 7.5, -21.0}) {
            const auto s = Store(period, lag, 120, 35);
            const auto plain = PhaseWith(PlainOf(CorrelateTenVariants()), s.data());
            const auto vector = PhaseWith(Variant(), s.data());
            ASSERT_EQ(plain.has_value(), vector.has_value()) << "period " << period << ", lag " << lag;
            if (plain) {
                EXPECT_EQ(*plain, *vector) << "period " << period << ", lag " << lag;
            }
        }
    }
}

TEST_P(CorrelateTenVariant, GivesThePlainCorrelationValues) {
    for (const auto& rec : CodeRecords()) {
        // The first groups, some in the middle and the last ones, whose
        // terms read CH2 up to sample 3998.
        for (int first : {0, 997, 1992}) {
            const auto plain = PhaseCorrelationWith(PlainOf(CorrelateTenVariants()), rec.store.data(), first, 8);
            ASSERT_EQ(plain.size(), 80u);
            EXPECT_EQ(PhaseCorrelationWith(Variant(), rec.store.data(), first, 8), plain)
                << rec.name << ", groups from " << first;
        }
    }
}

TEST_P(CorrelateTenVariant, CorrelationOfASingleWeightedSample) {
    // CH1 flat at 77 but for 80 at sample 1300: the mean stays 77, so the
    // only weight is w(1300) = 3 x (2000 - 1300) = 2100 (2048 + 52) and
    // c(A) = (2100 T[A + 13000]) >> 11 with T[10 k + i] = 10 x(k) + i
    // (x(k+1) - x(k)).
    const auto records = CodeRecords();
    const auto& s = records.back().store;
    auto T = [&](int j) {
        const int k = j / 10, i = j % 10;
        const int a = Sample(s.data(), k), b = Sample(s.data(), k + 1);
        return 10 * a + i * (b - a);
    };
    for (int first : {0, 1500, 1996}) {
        const auto c = PhaseCorrelationWith(Variant(), s.data(), first, 4);
        ASSERT_EQ(c.size(), 40u);
        for (int j = 0; j < 40; ++j) {
            const int A = 10 * first + j;
            EXPECT_EQ(c[size_t(j)], (std::int64_t(2100) * T(A + 13000)) >> 11) << "lag " << A;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Measure, CorrelateTenVariant, testing::ValuesIn(VariantsOf(CorrelateTenVariants())),
                         VariantName());

TEST(MeasurePhase, FlatChannelOneGivesNoPhaseWhateverChannelTwo) {
    // Every weight is zero, so is the correlation at every lag.
    const auto records = CodeRecords();
    const auto& flat = records[records.size() - 2].store;
    EXPECT_FALSE(Phase(flat.data()));
    for (std::int64_t c : PhaseCorrelationWith(cpu::Widest(CorrelateTenVariants()), flat.data(), 0, 2000))
        ASSERT_EQ(c, 0);
}
