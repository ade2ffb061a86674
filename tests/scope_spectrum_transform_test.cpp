// The spectrum analyser's computation over explicit buffers: twiddle table,
// transform, codes, windows, averaging, peak hold, log axis and the
// frequency-peak estimate.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "scope/dsp/spectrum_transform.h"
#include "scope/dsp/spectrum_variants.h"
#include "tests/support/vector_variants.h"

using namespace spectrum;

namespace {

struct Buffers {
    std::vector<float> slots = std::vector<float>(kTwiddleFloats);
    std::vector<float> re = std::vector<float>(kFftPoints), im = std::vector<float>(kFftPoints);
    FftPlan plan;
    Buffers() {
        BuildTwiddleSlots(slots.data());
        plan.Load(slots.data());
    }
};

// Sample codes of a tone: round(mid + amp sin(2 pi cycles n / 4096)).
std::vector<std::int32_t> Tone(double cycles, double amp, double mid = 128, double phase = 0) {
    std::vector<std::int32_t> x(kFftPoints);
    for (int n = 0; n < kFftPoints; ++n)
        x[size_t(n)] = std::int32_t(std::nearbyint(mid + amp * std::sin(2 * std::numbers::pi * cycles * n / 4096 + phase)));
    return x;
}

// The display path of one record: window, transform, codes into the halves.
struct Spectrum {
    std::vector<std::int32_t> display = std::vector<std::int32_t>(kFftPoints);
    std::vector<std::int32_t> db = std::vector<std::int32_t>(kFftPoints);
    int Db(int bin) const { return db[size_t(2 * bin)]; }
    int Display(int bin) const { return display[size_t(2 * bin)]; }
};
Spectrum DisplayPath(Buffers& b, const std::vector<std::int32_t>& x, FftWindowKind kind) {
    std::vector<float> w(kFftPoints), avg(kFftPoints), history(8 * kFftBins);
    FillWindow(kind, w.data());
    std::int32_t restart = 3;
    double weight = 0.05, complement = 0.95;
    PrepareRecord(x.data(), false, {restart, weight, complement}, avg.data(), w.data(), WindowScaleOf(kind).gain,
                  b.im.data());
    Transform(b.plan, b.re.data(), b.im.data());
    Spectrum s;
    MagnitudesToCodes(b.re.data(), b.im.data(), history.data(), 0, true, s.display.data(), s.db.data());
    return s;
}

}  // namespace

TEST(SpectrumTwiddles, EveryAngleHasItsOwnMilliradianSlot) {
    Buffers b;
    // 2048 distinct angles 2 pi m / 4096 land on 2048 distinct slots 0..3140.
    std::vector<int> seen(4096, 0);
    for (int s = 1; s <= 12; ++s) {
        const int span = 1 << (s - 1);
        for (int bf = 1; bf <= span; ++bf) ++seen[size_t(TwiddleSlot(TwiddleAngle(bf, kFftPoints / (2 * span))))];
    }
    int used = 0, last = 0;
    for (int slot = 0; slot < 4096; ++slot)
        if (seen[size_t(slot)]) ++used, last = slot;
    EXPECT_EQ(used, 2048);
    EXPECT_EQ(last, 3140);
    EXPECT_EQ(b.slots[0], 1.0f);
    EXPECT_EQ(b.slots[1], 0.0f);
    // Quarter turn: slot Round(1000 pi / 2) = 1571.
    EXPECT_EQ(b.slots[2 * 1571], float(std::cos(std::numbers::pi / 2)));
    EXPECT_EQ(b.slots[2 * 1571 + 1], 1.0f);
    // Slots between used ones stay zero: 0.0015 rad lies between two angles.
    EXPECT_EQ(b.slots[2 * 1], 0.0f);
    EXPECT_EQ(b.slots[2 * 3141], 0.0f);
}

// ---- each variant of the vector routines against the plain reference ----

using TransformVariant = VariantTest<TransformFn>;

TEST_P(TransformVariant, IsBitIdenticalToThePlainLoopsOverTheSlotTable) {
    Buffers b;
    // The table as built, whose first factors let the vector variants
    // shorten the first stages, and one whose angle-0 factor is a float
    // below 1, which sends them through the full butterflies.
    std::vector<float> general = b.slots;
    general[0] = std::nextafter(1.0f, 0.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> small(-300.0f, 300.0f);
    std::uniform_real_distribution<float> big(-3e6f, 3e6f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Records: random small and large, all -0, whole codes with many exact
    // zeros (tiny twiddle products land on zeros), values down in float32's
    // subnormal range, and values near 1e30.
    const std::vector<std::function<float(int)>> records = {
        [&](int) { return small(rng); },
        [&](int) { return big(rng); },
        [&](int) { return -0.0f; },
        [&](int n) { return float(n % 3 == 0 ? 0 : n % 7 - 3); },
        [&](int n) { return n % 5 == 0 ? 3e-41f * float(n % 3) : unit(rng) * 1e-36f; },
        [&](int n) { return n % 4 == 0 ? 0.0f : unit(rng) * 1e30f; },
    };
    for (const std::vector<float>* slots : {&b.slots, &general}) {
        FftPlan plan;
        plan.Load(slots->data());
        const bool asBuilt = slots == &b.slots;
        for (size_t r = 0; r < records.size(); ++r) {
            std::vector<float> input(kFftPoints);
            for (int n = 0; n < kFftPoints; ++n) input[size_t(n)] = records[r](n);
            std::vector<float> re1(kFftPoints), im1 = input, re2(kFftPoints), im2 = input;
            Variant()(plan, re1.data(), im1.data());
            TransformBySlots(slots->data(), re2.data(), im2.data());
            ASSERT_EQ(0, std::memcmp(re1.data(), re2.data(), sizeof(float) * kFftPoints))
                << "record " << r << ", table as built " << asBuilt;
            ASSERT_EQ(0, std::memcmp(im1.data(), im2.data(), sizeof(float) * kFftPoints))
                << "record " << r << ", table as built " << asBuilt;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Spectrum, TransformVariant, testing::ValuesIn(VariantsOf(TransformVariants())),
                         VariantName());

namespace {

// Magnitudes over the whole range and the floats nearest to every code
// boundary, and code values a few millionths off a half, just outside the
// margin where the vector variants fall back on log10 (a faulty logarithm
// shows there).
std::vector<float> MagnitudesNearEveryCode() {
    std::vector<float> mags;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> exponent(-7.0, 9.5);
    while (mags.size() < 2 * kFftBins) mags.push_back(float(std::pow(10.0, exponent(rng))));
    for (int v = -100; v <= 600 && mags.size() < 4 * kFftBins; ++v) {
        const float m = float(std::pow(10.0, (v - 0.5) / 64.0 - 2.0) - 0.0001);
        if (m <= 0) continue;
        mags.push_back(m);
        mags.push_back(std::nextafter(m, 1e30f));
        mags.push_back(std::nextafter(m, 0.0f));
    }
    for (int v = -60; v <= 560 && mags.size() < 6 * kFftBins; v += 3)
        for (double off : {-4e-6, 4e-6}) {
            const float m = float(std::pow(10.0, (v - 0.5 + off) / 64.0 - 2.0) - 0.0001);
            if (m > 0) mags.push_back(m);
        }
    mags.push_back(0.0f);
    // Huge magnitudes beyond the code table, one in the middle of a group.
    mags.push_back(3e12f);
    mags.push_back(1.0f);
    mags.push_back(7e15f);
    return mags;
}

}  // namespace

using MagnitudesToCodesVariant = VariantTest<MagnitudesToCodesFn>;

TEST_P(MagnitudesToCodesVariant, WritesTheLog10FormulasCodesAndTheHistorySlots) {
    const std::vector<float> mags = MagnitudesNearEveryCode();
    for (size_t start = 0; start < mags.size(); start += kFftBins) {
        // Magnitudes as real parts (|re| exactly).
        std::vector<float> re(kFftPoints, 0.0f), im(kFftPoints, 0.0f), history(8 * kFftBins);
        for (int k = 0; k < kFftBins && start + size_t(k) < mags.size(); ++k)
            re[size_t(k)] = (k % 2 ? -1.0f : 1.0f) * mags[start + size_t(k)];
        std::vector<std::int32_t> display(kFftPoints), db(kFftPoints);
        Variant()(re.data(), im.data(), history.data(), 0, true, display.data(), db.data());
        for (int k = 0; k < kFftBins; ++k) {
            const double m = std::fabs(double(re[size_t(k)]));
            ASSERT_EQ(db[size_t(2 * k)], DbCodeDirect(m)) << "m " << m;
            ASSERT_EQ(db[size_t(2 * k + 1)], DbCodeDirect(m));
            ASSERT_EQ(display[size_t(2 * k)], DisplayCode(DbCodeDirect(m)));
            ASSERT_EQ(display[size_t(2 * k + 1)], DisplayCode(DbCodeDirect(m)));
            for (int slot = 0; slot < 8; ++slot) ASSERT_EQ(history[size_t(8 * k + slot)], float(m));
        }
        // One slot: slot 5 takes the new magnitudes (here the halves of the
        // old ones), the other slots keep theirs.
        std::vector<float> half(kFftPoints);
        for (int k = 0; k < kFftPoints; ++k) half[size_t(k)] = 0.5f * re[size_t(k)];
        Variant()(half.data(), im.data(), history.data(), 5, false, display.data(), db.data());
        for (int k = 0; k < kFftBins; ++k) {
            const double m = std::fabs(double(re[size_t(k)]));
            for (int slot = 0; slot < 8; ++slot)
                ASSERT_EQ(history[size_t(8 * k + slot)], slot == 5 ? float(0.5 * m) : float(m));
            ASSERT_EQ(db[size_t(2 * k)], DbCodeDirect(0.5 * m)) << "m " << 0.5 * m;
        }
    }
    // Both parts count: the magnitude of (3, -4) is 5.
    std::vector<float> re(kFftPoints, 3.0f), im(kFftPoints, -4.0f), history(8 * kFftBins);
    std::vector<std::int32_t> display(kFftPoints), db(kFftPoints);
    Variant()(re.data(), im.data(), history.data(), 2, false, display.data(), db.data());
    for (int k = 0; k < kFftBins; ++k) {
        ASSERT_EQ(db[size_t(2 * k)], DbCodeDirect(5.0));
        ASSERT_EQ(history[size_t(8 * k + 2)], 5.0f);
    }
}
INSTANTIATE_TEST_SUITE_P(Spectrum, MagnitudesToCodesVariant,
                         testing::ValuesIn(VariantsOf(MagnitudesToCodesVariants())), VariantName());

using WriteCodesVariant = VariantTest<WriteCodesFn>;

TEST_P(WriteCodesVariant, WritesTheLog10FormulasCodes) {
    std::vector<double> mags;
    for (float m : MagnitudesNearEveryCode()) mags.push_back(double(m));
    // Magnitudes of double precision right at the code boundaries.
    for (int v = -100; v <= 600; ++v) {
        const double m = std::pow(10.0, (v - 0.5) / 64.0 - 2.0) - 0.0001;
        if (m > 0) mags.insert(mags.end(), {m, std::nextafter(m, 1e300), std::nextafter(m, 0.0)});
    }
    for (size_t start = 0; start < mags.size(); start += kFftBins) {
        std::vector<double> m(kFftBins, 0.0);
        for (int k = 0; k < kFftBins && start + size_t(k) < mags.size(); ++k) m[size_t(k)] = mags[start + size_t(k)];
        std::vector<std::int32_t> display(kFftPoints), db(kFftPoints);
        Variant()(m.data(), display.data(), db.data());
        for (int k = 0; k < kFftBins; ++k) {
            const int code = DbCodeDirect(m[size_t(k)]);
            ASSERT_EQ(db[size_t(2 * k)], code) << "m " << m[size_t(k)];
            ASSERT_EQ(db[size_t(2 * k + 1)], code);
            ASSERT_EQ(display[size_t(2 * k)], DisplayCode(code));
            ASSERT_EQ(display[size_t(2 * k + 1)], DisplayCode(code));
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Spectrum, WriteCodesVariant, testing::ValuesIn(VariantsOf(WriteCodesVariants())),
                         VariantName());

using CopyRecordVariant = VariantTest<CopyRecordFn>;

TEST_P(CopyRecordVariant, CopiesThe16BitValuesAndSumsThemAsThePlainLoopDoes) {
    std::mt19937 rng(9);
    std::vector<std::int32_t> x(kFftPoints);
    // Codes, values beyond 16 bits (only the low 16 count, signed), and the
    // 16-bit extremes everywhere.
    for (auto& v : x) v = std::int32_t(rng() % 140000) - 70000;
    x[0] = 32767;
    x[1] = -32768;
    x[2] = 0x18000;  // low bits -32768
    std::vector<std::vector<std::int32_t>> records = {x, std::vector<std::int32_t>(kFftPoints, 32767),
                                                      std::vector<std::int32_t>(kFftPoints, -32768)};
    for (size_t r = 0; r < records.size(); ++r) {
        std::vector<float> expected(kFftPoints), got(kFftPoints, -1.0f);
        const std::int64_t plainSum = PlainOf(CopyRecordVariants())(records[r].data(), expected.data());
        EXPECT_EQ(Variant()(records[r].data(), got.data()), plainSum) << "record " << r;
        EXPECT_EQ(0, std::memcmp(expected.data(), got.data(), sizeof(float) * kFftPoints)) << "record " << r;
    }
    // The plain loop itself: 16-bit signed values and their exact sum.
    std::vector<float> avg(kFftPoints);
    EXPECT_EQ(PlainOf(CopyRecordVariants())(records[2].data(), avg.data()), -32768LL * kFftPoints);
    EXPECT_EQ(avg[7], -32768.0f);
}
INSTANTIATE_TEST_SUITE_P(Spectrum, CopyRecordVariant, testing::ValuesIn(VariantsOf(CopyRecordVariants())),
                         VariantName());

using ApplyWindowVariant = VariantTest<ApplyWindowFn>;

TEST_P(ApplyWindowVariant, WindowsAsThePlainLoopDoes) {
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> value(-40000.0f, 40000.0f);
    std::vector<float> avg(kFftPoints);
    for (auto& v : avg) v = value(rng);
    for (FftWindowKind kind : {FftWindowKind::Rectangle, FftWindowKind::Blackman, FftWindowKind::FlatTop}) {
        std::vector<float> w(kFftPoints);
        FillWindow(kind, w.data());
        for (double mean : {0.0, 127.3, -9.0e3}) {
            const double gain = WindowScaleOf(kind).gain;
            std::vector<float> expected(kFftPoints), got(kFftPoints);
            PlainOf(ApplyWindowVariants())(avg.data(), mean, gain, w.data(), expected.data());
            Variant()(avg.data(), mean, gain, w.data(), got.data());
            ASSERT_EQ(0, std::memcmp(expected.data(), got.data(), sizeof(float) * kFftPoints))
                << "window " << int(kind) << ", mean " << mean;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Spectrum, ApplyWindowVariant, testing::ValuesIn(VariantsOf(ApplyWindowVariants())),
                         VariantName());

TEST(SpectrumTransform, MatchesTheForwardDftWithNegativeExponent) {
    Buffers b;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> codes(0, 255);
    std::vector<double> x(kFftPoints);
    for (int n = 0; n < kFftPoints; ++n) {
        x[size_t(n)] = codes(rng) - 127.5;
        b.im[size_t(n)] = float(x[size_t(n)]);
    }
    Transform(b.plan, b.re.data(), b.im.data());
    for (int k : {0, 1, 5, 100, 1023, 2047, 3000}) {
        std::complex<double> sum = 0;
        for (int n = 0; n < kFftPoints; ++n)
            sum += x[size_t(n)] * std::polar(1.0, -2 * std::numbers::pi * double(k) * n / kFftPoints);
        EXPECT_NEAR(b.re[size_t(k)], sum.real(), 0.05) << k;
        EXPECT_NEAR(b.im[size_t(k)], sum.imag(), 0.05) << k;
    }
}

TEST(SpectrumCodes, FastCodeEqualsLog10FormulaEverywhere) {
    // At and around every code boundary, and over the whole range of magnitudes.
    for (int v = -127; v <= 620; ++v) {
        const double x = std::pow(10.0, (v - 0.5) / 64.0 - 2.0);
        double m = x - 0.0001;
        if (m < 0) continue;
        for (int step = 0; step < 6; ++step) {
            ASSERT_EQ(DbCode(m), DbCodeDirect(m)) << m;
            const double up = std::nextafter(m, 1e300);
            ASSERT_EQ(DbCode(up), DbCodeDirect(up)) << up;
            m = std::nextafter(m, 0.0);
        }
    }
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> exponent(-6.0, 12.5);
    for (int i = 0; i < 200000; ++i) {
        const double m = std::pow(10.0, exponent(rng));
        ASSERT_EQ(DbCode(m), DbCodeDirect(m)) << m;
    }
    EXPECT_EQ(DbCode(0.0), -128);  // log10(0.0001) = -4
    EXPECT_EQ(DisplayCode(-128), 0);
    EXPECT_EQ(DisplayCode(210), 0);
    EXPECT_EQ(DisplayCode(211), 1);
    EXPECT_EQ(DisplayCode(465), 255);
    EXPECT_EQ(DisplayCode(900), 255);
}

TEST(SpectrumWindows, CoefficientsGainsAndCorrections) {
    struct Case {
        FftWindowKind kind;
        double gain, correction;
        double w0, w1024, w2048;
    };
    const double c = std::cos(std::numbers::pi / 2);
    const Case cases[] = {
        {FftWindowKind::Rectangle, 1.0, 0.0, 1.0, 1.0, 1.0},
        {FftWindowKind::Bartlett, 2.0, 1.0, 0.0, 0.5, 2047.0 / 2048},
        {FftWindowKind::Hamming, 1.852, 1.0, 0.08, 0.54 - 0.46 * c, 1.0},
        {FftWindowKind::Hanning, 2.0, 1.3, 0.0, 0.5 - 0.5 * c, 1.0},
        {FftWindowKind::Blackman, 2.381, 1.75, 0.0068, 0.426 - 0.496 * c - 0.0768, 0.426 + 0.496 + 0.0768},
        {FftWindowKind::FlatTop, 3.5579097849279, 3.65, 0.2810639 - 0.5208972 + 0.1980399,
         0.2810639 - 0.5208972 * c - 0.1980399, 0.2810639 + 0.5208972 + 0.1980399},
    };
    for (const Case& k : cases) {
        std::vector<float> w(kFftPoints);
        FillWindow(k.kind, w.data());
        EXPECT_EQ(WindowScaleOf(k.kind).gain, k.gain);
        EXPECT_EQ(WindowScaleOf(k.kind).correctionDb, k.correction);
        EXPECT_FLOAT_EQ(w[0], float(k.w0));
        EXPECT_FLOAT_EQ(w[1024], float(k.w1024));
        EXPECT_FLOAT_EQ(w[2048], float(k.w2048));
    }
    std::vector<float> bartlett(kFftPoints);
    FillWindow(FftWindowKind::Bartlett, bartlett.data());
    EXPECT_EQ(bartlett[4095], 0.0f);
    EXPECT_EQ(bartlett[2047], 2047.0f / 2048);
    for (int n = 0; n < 2048; ++n) ASSERT_EQ(bartlett[size_t(n)], bartlett[size_t(4095 - n)]);
}

// A tone of amplitude 20 codes on bin 300: about 2048 x 20 x (window mean x
// gain = 1), raw code Round((log10(40960) + 2) x 64) = 423 (display 213);
// the neighbours fall by the window's first-bin response.
TEST(SpectrumWindows, KnownToneThroughEachWindow) {
    struct Case {
        FftWindowKind kind;
        int neighbourDrop;  // codes below the peak at bins 299 and 301; -1: noise only
    };
    const Case cases[] = {
        {FftWindowKind::Rectangle, -1},
        {FftWindowKind::Bartlett, 25},   // 4 / pi^2: -7.9 dB
        {FftWindowKind::Hamming, 24},    // 0.23 / 0.54: -7.4 dB
        {FftWindowKind::Hanning, 19},    // 1/2: -6.0 dB
        {FftWindowKind::Blackman, 15},   // 0.248 / 0.426: -4.7 dB
        {FftWindowKind::FlatTop, 2},     // 0.2604 / 0.2811: -0.66 dB
    };
    Buffers b;
    const auto x = Tone(300, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const Spectrum s = DisplayPath(b, x, c.kind);
        int peak = 1;
        for (int k = 1; k < kFftBins; ++k)
            if (s.Db(k) > s.Db(peak)) peak = k;
        EXPECT_EQ(peak, 300);
        EXPECT_NEAR(s.Db(300), 423, 1);
        EXPECT_EQ(s.Display(300), s.Db(300) - 210);
        for (int k : {299, 301}) {
            if (c.neighbourDrop < 0)
                EXPECT_LE(s.Display(k), 10) << k;  // only the rounding noise of the codes
            else
                EXPECT_NEAR(s.Db(300) - s.Db(k), c.neighbourDrop, 1) << k;
            EXPECT_EQ(s.Display(k), DisplayCode(s.Db(k)));
        }
        // Both entries of a bin carry its code.
        for (int k = 0; k < kFftBins; ++k) {
            ASSERT_EQ(s.display[size_t(2 * k)], s.display[size_t(2 * k + 1)]);
            ASSERT_EQ(s.db[size_t(2 * k)], s.db[size_t(2 * k + 1)]);
        }
    }
}

TEST(SpectrumCodes, ConstantRecordGivesZeroAndFullScaleSineClamps) {
    Buffers b;
    const Spectrum flat = DisplayPath(b, std::vector<std::int32_t>(kFftPoints, 77), FftWindowKind::Hamming);
    for (int k = 0; k < kFftBins; ++k) {
        ASSERT_EQ(flat.Db(k), -128) << k;
        ASSERT_EQ(flat.Display(k), 0) << k;
    }
    const Spectrum full = DisplayPath(b, Tone(64, 128, 127.5), FftWindowKind::Rectangle);
    EXPECT_EQ(full.Display(64), 255);
    EXPECT_GT(full.Db(64), 465);  // raw dB codes are not clamped
}

TEST(SpectrumAveraging, VectorAverageCopiesThenAveragesWithFallingWeight) {
    std::vector<float> w(kFftPoints, 1.0f), avg(kFftPoints), im(kFftPoints);
    std::int32_t restart = 3;
    double weight = 0.5, complement = 0.5;
    std::vector<std::int32_t> a(kFftPoints, 100), z(kFftPoints, 0);
    a[0] = 0x10064;  // only the 16-bit value counts: 100

    // Off: every record is copied, the counter ends at 0.
    PrepareRecord(z.data(), false, {restart, weight, complement}, avg.data(), w.data(), 1.0, im.data());
    EXPECT_EQ(restart, 0);
    PrepareRecord(a.data(), false, {restart, weight, complement}, avg.data(), w.data(), 1.0, im.data());
    EXPECT_EQ(avg[0], 100.0f);
    EXPECT_EQ(avg[5], 100.0f);
    EXPECT_EQ(weight, 0.5);

    // On, restart 2: two copies, then averaging with weight 0.5 / 1.1.
    restart = 2;
    PrepareRecord(z.data(), true, {restart, weight, complement}, avg.data(), w.data(), 1.0, im.data());
    PrepareRecord(z.data(), true, {restart, weight, complement}, avg.data(), w.data(), 1.0, im.data());
    EXPECT_EQ(restart, 0);
    EXPECT_EQ(avg[3], 0.0f);
    PrepareRecord(a.data(), true, {restart, weight, complement}, avg.data(), w.data(), 1.0, im.data());
    EXPECT_DOUBLE_EQ(weight, 0.5 / 1.1);
    EXPECT_DOUBLE_EQ(complement, 1 - 0.5 / 1.1);
    EXPECT_EQ(avg[3], float(100 * (0.5 / 1.1)));
    EXPECT_EQ(restart, 0);
    // The weight falls while above 0.02 and then stays.
    for (int i = 0; i < 60; ++i)
        PrepareRecord(a.data(), true, {restart, weight, complement}, avg.data(), w.data(), 1.0, im.data());
    EXPECT_LE(weight, 0.02);
    EXPECT_GT(weight, 0.02 / 1.1);
}

TEST(SpectrumAveraging, WindowedRecordIsMeanFreeAndScaledByTheGain) {
    std::vector<float> w(kFftPoints), avg(kFftPoints), im(kFftPoints);
    FillWindow(FftWindowKind::Hanning, w.data());
    std::vector<std::int32_t> x(kFftPoints);
    for (int n = 0; n < kFftPoints; ++n) x[size_t(n)] = n % 2 ? 110 : 90;
    std::int32_t restart = 1;
    double weight = 0.05, complement = 0.95;
    PrepareRecord(x.data(), false, {restart, weight, complement}, avg.data(), w.data(), 2.0, im.data());
    EXPECT_EQ(im[0], 0.0f);                   // Hanning w[0] = 0
    EXPECT_EQ(im[2048], float(-10 * 2.0 * 1.0));  // (90 - 100) x 2 x 1
    EXPECT_EQ(im[1], float(10 * 2.0 * double(w[1])));
}

TEST(SpectrumAveraging, HistorySlotsAndMovingRms) {
    std::vector<float> re(kFftPoints, 0.0f), im(kFftPoints, 0.0f), history(8 * kFftBins, -1.0f);
    std::vector<std::int32_t> display(kFftPoints), db(kFftPoints);
    re[7] = 300.0f;
    im[7] = 400.0f;  // magnitude 500
    MagnitudesToCodes(re.data(), im.data(), history.data(), 2, true, display.data(), db.data());
    for (int s = 0; s < 8; ++s) EXPECT_EQ(history[8 * 7 + s], 500.0f);
    EXPECT_EQ(db[14], DbCodeDirect(500.0));
    re[7] = 0.0f;
    im[7] = 1000.0f;
    MagnitudesToCodes(re.data(), im.data(), history.data(), 2, false, display.data(), db.data());
    EXPECT_EQ(history[8 * 7 + 2], 1000.0f);
    EXPECT_EQ(history[8 * 7 + 3], 500.0f);
    RmsAverage(history.data(), display.data(), db.data());
    const double rms = std::sqrt((7 * 500.0 * 500.0 + 1000.0 * 1000.0) / 8);
    EXPECT_EQ(db[14], DbCodeDirect(rms));
    EXPECT_EQ(db[15], DbCodeDirect(rms));
    EXPECT_EQ(display[14], DisplayCode(DbCodeDirect(rms)));
    EXPECT_EQ(db[0], -128);  // bin 0: all slots 0
}

TEST(SpectrumPeakHold, LargerUnsignedValueWinsAndRefreshCopiesOrClears) {
    std::vector<std::int32_t> store(8192, 0);
    std::vector<std::uint16_t> hold(8192, 0);
    store[0] = 5;
    hold[0] = 65535;
    store[1] = 300;
    hold[1] = 200;
    store[2] = -1;  // low 16 bits 65535
    hold[2] = 65534;
    store[8191] = 1;
    hold[8191] = 2;
    PeakHoldMax(store.data(), hold.data());
    EXPECT_EQ(store[0], 65535);
    EXPECT_EQ(store[1], 300);
    EXPECT_EQ(store[2], -1);
    EXPECT_EQ(store[8191], 2);
    PeakHoldRefresh(store.data(), hold.data(), false);
    EXPECT_EQ(hold[2], 65535);
    EXPECT_EQ(hold[1], 300);
    PeakHoldRefresh(store.data(), hold.data(), true);
    for (auto h : hold) ASSERT_EQ(h, 0);
}

TEST(SpectrumLogAxis, EndsAndKnownBinsAndExactReturn) {
    const double cellsPerDecade = 14670.0 / std::log10(2048.0);
    const auto bounds = LogAxisBounds(cellsPerDecade);
    EXPECT_EQ(bounds[1], 0);
    EXPECT_EQ(bounds[10], 4430);
    EXPECT_EQ(bounds[2048], 14670);
    // Each bin's code is its number, so the mapped entries name their bins.
    std::vector<std::int32_t> half(kFftPoints);
    for (int k = 0; k < kFftBins; ++k) half[size_t(2 * k)] = half[size_t(2 * k + 1)] = k;
    const auto before = half;
    std::vector<std::int16_t> compact(kFftBins), cells(8192, -1);
    LinToLogHalf(half.data(), compact.data(), cells.data(), bounds);
    // The axis starts a decade above the first bin (bin n = 11, index 10)
    // and ends near the last (n = 2045, index 2044).
    EXPECT_EQ(half[0], 10);
    EXPECT_EQ(half[2559], 2044);
    // Cell c holds the first bin n (1-based) with T(n) > 2c: entry j is cell 2215 + 2j.
    for (int j : {0, 1, 100, 1000, 2000, 2559}) {
        const int c = 2215 + 2 * j;
        int n = 1;
        while (bounds[size_t(n)] <= 2 * c) ++n;
        EXPECT_EQ(half[size_t(j)], n - 1) << j;
    }
    for (int j = 1; j < 2560; ++j) ASSERT_GE(half[size_t(j)], half[size_t(j - 1)]);
    // Entries past the mapped part keep the linear codes.
    for (int j = 2560; j < kFftPoints; ++j) ASSERT_EQ(half[size_t(j)], before[size_t(j)]);
    EXPECT_EQ(cells[7334], 2046);  // the last cell: n = 2047, T(2047) = 14669
    LogToLinHalf(half.data(), compact.data());
    for (int j = 0; j < 2 * kFftBins; ++j) ASSERT_EQ(half[size_t(j)], before[size_t(j)]) << j;
}

TEST(SpectrumPeakEstimate, InterpolatesBetweenBinsAndStaysWithinHalfABin) {
    Buffers b;
    std::vector<std::int32_t> codes(kFftBins);
    // On a bin: equal neighbours (a Rectangle-free spectrum of a pure tone).
    auto on = PeakBinEstimate(Tone(200, 100).data(), b.plan, b.re.data(), b.im.data(), codes.data());
    ASSERT_TRUE(on);
    EXPECT_NEAR(*on, 200.0, 0.25);
    // A quarter bin above: the estimate moves up, never past half a bin.
    auto up = PeakBinEstimate(Tone(200.25, 100).data(), b.plan, b.re.data(), b.im.data(), codes.data());
    ASSERT_TRUE(up);
    EXPECT_GT(*up, 200.0);
    EXPECT_LE(*up, 200.5);
    auto down = PeakBinEstimate(Tone(300.7, 100).data(), b.plan, b.re.data(), b.im.data(), codes.data());
    ASSERT_TRUE(down);
    EXPECT_GE(*down, 300.5);
    EXPECT_LT(*down, 301.0);
    // Codes are those of the unwindowed transform, negative ones as 0.
    EXPECT_GT(codes[301], 0);
    for (int c : codes) ASSERT_GE(c, 0);
    // A constant record has nothing to locate.
    EXPECT_FALSE(PeakBinEstimate(std::vector<std::int32_t>(kFftPoints, 9).data(), b.plan, b.re.data(), b.im.data(),
                                 codes.data()));
}

TEST(SpectrumPeakEstimate, EqualNeighboursReturnTheBinItself) {
    Buffers b;
    std::vector<std::int32_t> codes(kFftBins);
    // Cosine on bin 512 sampled at its peaks and zeros: exact integers.
    std::vector<std::int32_t> x(kFftPoints);
    for (int n = 0; n < kFftPoints; ++n) x[size_t(n)] = 128 + (n % 8 == 0 ? 8 : n % 8 == 4 ? -8 : 0);
    auto f = PeakBinEstimate(x.data(), b.plan, b.re.data(), b.im.data(), codes.data());
    ASSERT_TRUE(f);
    EXPECT_EQ(codes[511], codes[513]);
    EXPECT_EQ(*f, 512.0);
}
