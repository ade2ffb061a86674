// The Waveform Parameters texts of synthetic records: every row of square,
// sine, pulse, flat and clipped records, the number formats, the RMS and
// dBm readout and the span texts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "scope/panel/measure.h"

using namespace measure;

namespace {

using TableRecord = std::vector<std::int32_t>;

// A period of `period` samples: `high` for the first `width`, then `low`.
TableRecord Pulses(int period, int width, int high, int low) {
    TableRecord x(kSamples);
    for (int n = 0; n < kSamples; ++n) x[size_t(n)] = n % period < width ? high : low;
    return x;
}

TableRecord Sine(double period, double amp, double mid = 128, int lo = 0, int hi = 255) {
    TableRecord x(kSamples);
    for (int n = 0; n < kSamples; ++n) {
        const double v = std::nearbyint(mid + amp * std::sin(2 * std::numbers::pi * n / period));
        x[size_t(n)] = std::int32_t(std::clamp(v, double(lo), double(hi)));
    }
    return x;
}

// 1 V/div, probe x1, zero at code 127, 125 kS/s (1 ms/div), every row ticked.
ColumnSetup OneVoltColumn(const TableRecord& x) {
    ColumnSetup s;
    s.x = x.data();
    s.zero = 127;
    s.scale = ChannelScale(27, 1);
    s.rate = SampleRate(82);
    s.timeDivValue = 100000;
    s.ticked.fill(true);
    return s;
}

std::array<std::string, kRows> Texts(const ColumnSetup& s, PeakBinSource peak = {}) {
    return ColumnTexts(s, peak ? peak : [] { return std::optional<double>(); });
}

void ExpectRows(const std::array<std::string, kRows>& t, const std::vector<std::pair<int, std::string>>& rows) {
    for (const auto& [row, text] : rows) EXPECT_EQ(t[size_t(row)], text) << "row " << row;
}

}  // namespace

TEST(MeasureTable, SquareWaveEveryRow) {
    // 32 periods of 128 samples: 64 at 192, 64 at 64.
    const TableRecord x = Pulses(128, 64, 192, 64);
    const auto t = Texts(OneVoltColumn(x));
    ExpectRows(t, {
                      {kMean, "0.03 V"},            // mean 128: 1 code above zero
                      {kMax, "2.03 V"},             // 65 codes
                      {kMin, "-1.97 V"},            // -63 codes
                      {kPeakToPeak, "4.00 V"},
                      {kHigh, "2.03 V"},
                      {kLow, "-1.97 V"},
                      {kAmplitude, "4.00 V"},
                      {kAcRms, "2.00 V"},           // 64 codes
                      {kAcDbv, "6.02 dBV"},
                      {kAcDbm, "8.24 dBm"},
                      {kAcDcRms, "2.00 V"},         // sqrt(4097) codes
                      {kAcDcDbv, "6.02 dBV"},
                      {kAcDcDbm, "8.24 dBm"},
                      {kDutyCycle, "50.0 %"},
                      {kPositiveWidth, "0.512 ms"},  // 64 samples at 125 kS/s
                      {kNegativeWidth, "0.512 ms"},
                      {kRiseTime, "0.000 ms"},       // no sample between 10 % and 90 %
                      {kFallTime, "0.000 ms"},
                      {kPeriod, "1.02 ms"},
                      {kFrequency, "0.977 kHz"},
                  });
    EXPECT_EQ(t[14], "");
    EXPECT_EQ(t[kPhase], "");
}

TEST(MeasureTable, PulsesOfTenPercentDutyCycle) {
    // 100-sample period: 10 samples at 200, 90 at 50.
    const TableRecord x = Pulses(100, 10, 200, 50);
    const auto t = Texts(OneVoltColumn(x));
    ExpectRows(t, {
                      {kMean, "-1.94 V"},  // mean code 65 (410 x 200 + 3686 x 50) / 4096
                      {kMax, "2.28 V"},
                      {kMin, "-2.41 V"},
                      {kPeakToPeak, "4.69 V"},
                      {kHigh, "2.28 V"},
                      {kLow, "-2.41 V"},
                      {kAmplitude, "4.69 V"},
                      {kAcRms, "1.41 V"},
                      {kAcDbv, "2.97 dBV"},
                      {kAcDbm, "5.18 dBm"},
                      {kAcDcRms, "2.39 V"},
                      {kAcDcDbv, "7.58 dBV"},
                      {kAcDcDbm, "9.80 dBm"},
                      {kDutyCycle, "10.0 %"},
                      {kPositiveWidth, "0.080 ms"},
                      {kNegativeWidth, "0.720 ms"},
                      {kRiseTime, "0.000 ms"},
                      {kFallTime, "0.000 ms"},
                      {kPeriod, "0.800 ms"},
                      {kFrequency, "1.25 kHz"},
                  });
    const ChannelParameters p = MeasureChannel(x.data(), 127, 1.0, {});
    EXPECT_EQ(p.p, 10.0);
    EXPECT_EQ(p.q, 90.0);
    EXPECT_EQ(p.positive.span, 3900);  // rising crossings at 99 and 3999
    EXPECT_EQ(p.positive.count, 39);
    EXPECT_EQ(p.negative.sum, 39 * 90);
}

TEST(MeasureTable, WidthsAreNormalisedToTheSpanKeepingTheirRatio) {
    // 1:9 pulses with a one-sample spike in two of the low stretches: the
    // split low runs are not counted, so the counted runs cover 3720 of the
    // 3900 samples between the outer crossings and both widths grow by
    // 3900 / 3720 alike.
    TableRecord x = Pulses(100, 10, 200, 50);
    x[550] = 200;
    x[1650] = 200;
    const ChannelParameters p = MeasureChannel(x.data(), 127, 1.0, {});
    EXPECT_EQ(p.positive.span, 3900);
    EXPECT_EQ(p.positive.sum + p.negative.sum, 3720);
    EXPECT_DOUBLE_EQ(p.p, 10.0 * 3900 / 3720);
    EXPECT_DOUBLE_EQ(p.q / p.p, 9.0);
    EXPECT_EQ(Texts(OneVoltColumn(x))[kDutyCycle], "10.0 %");
    // Spikes in six stretches leave less than 90 % covered: no widths.
    for (int n : {350, 750, 2250, 2950}) x[size_t(n)] = 200;
    EXPECT_EQ(MeasureChannel(x.data(), 127, 1.0, {}).p, -1);
}

TEST(MeasureTable, SineLevelsRmsAndTiming) {
    const TableRecord x = Sine(128, 100);  // codes 28..228 around 128
    const auto t = Texts(OneVoltColumn(x));
    ExpectRows(t, {
                      {kMean, "0.03 V"},
                      {kMax, "3.16 V"},   // 101 codes
                      {kMin, "-3.09 V"},  // -99 codes
                      {kPeakToPeak, "6.25 V"},
                      {kAcRms, "2.21 V"},  // 70.69 codes
                      {kAcDbv, "6.88 dBV"},
                      {kAcDbm, "9.10 dBm"},
                      {kDutyCycle, "50.0 %"},
                      {kPositiveWidth, "0.512 ms"},
                      {kNegativeWidth, "0.512 ms"},
                      {kPeriod, "1.02 ms"},
                      {kFrequency, "0.977 kHz"},
                  });
    // High and low near the crests; the edge takes 2 asin(0.8) / 2 pi of a
    // period between 10 % and 90 % (37.8 samples, 0.30 ms).
    const ChannelParameters p = MeasureChannel(x.data(), 127, 1.0, {});
    EXPECT_GE(p.high, 220);
    EXPECT_LE(p.low, 36);
    EXPECT_NEAR(p.rise, 37, 2);
    EXPECT_NEAR(p.fall, 37, 2);
    EXPECT_EQ(t[kRiseTime], FormatForScale(100, p.rise / 125.0) + " ms");
    EXPECT_EQ(t[kHigh], FormatForScale(1, (p.high - 127) / 32.0) + " V");
}

TEST(MeasureTable, FlatRecordHasNoTiming) {
    const TableRecord x(kSamples, 100);
    const auto t = Texts(OneVoltColumn(x));
    ExpectRows(t, {
                      {kMean, "-0.84 V"},
                      {kMax, "-0.84 V"},
                      {kMin, "-0.84 V"},
                      {kPeakToPeak, "0.00 V"},
                      {kHigh, "-0.84 V"},
                      {kLow, "-0.84 V"},
                      {kAmplitude, "0.00 V"},
                      {kAcRms, "0.00 V"},
                      {kAcDbv, "..."},
                      {kAcDbm, "..."},
                      {kAcDcRms, "0.84 V"},
                      {kAcDcDbv, "-1.48 dBV"},
                      {kAcDcDbm, "0.743 dBm"},
                      {kDutyCycle, "???"},
                      {kPositiveWidth, "???"},
                      {kNegativeWidth, "???"},
                      {kRiseTime, "???"},
                      {kFallTime, "???"},
                      {kPeriod, "???"},
                      {kFrequency, "???"},
                  });
}

TEST(MeasureTable, ClippedRecordCarriesTheMarks) {
    const TableRecord x = Sine(128, 150);  // clipped at 0 and 255
    const auto t = Texts(OneVoltColumn(x));
    for (int row : {kMean, kMax, kMin, kPeakToPeak, kHigh, kLow, kAmplitude, kAcRms, kAcDbv, kAcDbm, kAcDcRms,
                    kAcDcDbv, kAcDcDbm, kDutyCycle, kPositiveWidth, kNegativeWidth, kRiseTime, kFallTime})
        EXPECT_TRUE(t[size_t(row)].ends_with(" ??")) << row << ": " << t[size_t(row)];
    EXPECT_EQ(t[kMax], "4.00 V ??");   // 128 codes
    EXPECT_EQ(t[kMin], "-3.97 V ??");  // -127 codes
    EXPECT_FALSE(t[kPeriod].ends_with("??"));
    EXPECT_FALSE(t[kFrequency].ends_with("??"));
    // Only the top touches a rail: Max carries the mark, Min does not.
    const TableRecord top = Sine(128, 150, 128, 20, 255);
    const auto u = Texts(OneVoltColumn(top));
    EXPECT_TRUE(u[kMax].ends_with(" ??"));
    EXPECT_TRUE(u[kHigh].ends_with(" ??"));
    EXPECT_FALSE(u[kMin].ends_with("??"));
    EXPECT_FALSE(u[kLow].ends_with("??"));
    EXPECT_TRUE(u[kMean].ends_with(" ??"));
}

TEST(MeasureTable, UntickedRowsStayEmptyAndRmsIsSkipped) {
    const TableRecord x = Pulses(128, 64, 192, 64);
    ColumnSetup s = OneVoltColumn(x);
    s.ticked.fill(false);
    s.ticked[kMax] = true;
    s.ticked[kFrequency] = true;
    const auto t = Texts(s);
    for (int r = 1; r < kRows; ++r) {
        if (r == kMax || r == kFrequency)
            EXPECT_FALSE(t[size_t(r)].empty()) << r;
        else
            EXPECT_EQ(t[size_t(r)], "") << r;
    }
    EXPECT_FALSE(MeasureChannel(x.data(), 127, 1.0, {false, false}).acRms);
}

// Both RMS values against the sums of squared differences taken sample by
// sample, over records whose entries also carry bits above the low 16 (a
// record loaded from a file) and references far from the record.
TEST(MeasureTable, RmsEqualsTheSumOfSquaredDifferences) {
    struct Case {
        const char* name;
        TableRecord x;
        int zero;
        double scale;
    };
    TableRecord wide(kSamples);
    for (int n = 0; n < kSamples; ++n) wide[size_t(n)] = n % 3 == 0 ? 0x12340000 + n % 251 : -(n % 7) - 1;
    const Case cases[] = {
        {"square", Pulses(128, 64, 192, 64), 127, 1.0},
        {"sine off the zero", Sine(173, 90, 140), 30, 3.0},
        {"flat on the zero", Pulses(10, 10, 127, 127), 127, 0.1},
        {"pulses, zero past the rails", Pulses(50, 5, 255, 0), -9745, 30.0},
        {"high bits and negative entries", wide, 255, 10.0},
    };
    for (const Case& c : cases) {
        std::int64_t sum = 0;
        for (int k = 0; k < kSamples; ++k) sum += Sample(c.x.data(), k);
        const int mean = int(sum / kSamples);
        auto rms = [&](int ref) {
            std::int64_t s = 0;
            for (int k = 0; k < kSamples; ++k) {
                const std::int64_t d = Sample(c.x.data(), k) - ref;
                s += d * d;
            }
            return std::sqrt(double(s) / kSamples) * c.scale / 32;
        };
        const ChannelParameters p = MeasureChannel(c.x.data(), c.zero, c.scale, {true, true});
        ASSERT_TRUE(p.acRms && p.acDcRms) << c.name;
        EXPECT_EQ(p.mean, mean) << c.name;
        EXPECT_EQ(*p.acRms, rms(mean)) << c.name;
        EXPECT_EQ(*p.acDcRms, rms(c.zero)) << c.name;
    }
}

TEST(MeasureTable, MillivoltRangeWithProbeUsesMagnitudeDecimals) {
    // 30 mV/div with a x10 probe: scale 300, unit mV.
    const TableRecord x = Pulses(128, 64, 192, 64);
    ColumnSetup s = OneVoltColumn(x);
    s.scale = ChannelScale(13, 10);
    EXPECT_EQ(s.scale.perDiv, 300.0);
    EXPECT_EQ(s.scale.unit, "mV");
    const auto t = Texts(s);
    ExpectRows(t, {
                      {kMean, "9.38 mV"},  // 9.375: the tie goes to the even digit
                      {kMax, "609 mV"},
                      {kMin, "-591 mV"},
                      {kPeakToPeak, "1200 mV"},
                      {kAcRms, "600 mV"},
                      {kAcDbv, "-4.44 dBV"},
                      {kAcDbm, "-2.22 dBm"},
                  });
}

TEST(MeasureTable, NarrowPulsesAt25MSTakeTheSpectrumPeak) {
    // Pulses of two samples every five at 25 MS/s: no run of three samples,
    // so the frequency comes from the spectrum peak (bin 819.2 -> 5 MHz).
    const TableRecord x = Pulses(5, 2, 200, 60);
    ColumnSetup s = OneVoltColumn(x);
    s.rate = SampleRate(32);
    s.timeDivValue = 500;
    int asked = 0;
    const auto t = Texts(s, [&] {
        ++asked;
        return std::optional<double>(819.2);
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t[kFrequency], "5.00 MHz");
    EXPECT_EQ(t[kDutyCycle], "???");
    EXPECT_EQ(t[kPeriod], "???");
    // No peak found: not measurable. At another time/div: not asked at all.
    EXPECT_EQ(Texts(s, [] { return std::optional<double>(); })[kFrequency], "???");
    s.timeDivValue = 1000;
    s.rate = SampleRate(94);
    asked = 0;
    EXPECT_EQ(Texts(s, [&] {
                  ++asked;
                  return std::optional<double>(1.0);
              })[kFrequency],
              "???");
    EXPECT_EQ(asked, 0);
}

TEST(MeasureTable, RunsMissingOnOneSideMakeBothWidthsUnmeasurable) {
    // Highs of two samples, lows of 98: the positive side finds no run of
    // three or more, so neither width nor the duty cycle can be given.
    const TableRecord x = Pulses(100, 2, 200, 50);
    const ChannelParameters p = MeasureChannel(x.data(), 127, 1.0, {});
    EXPECT_EQ(p.positive.count, -1);
    EXPECT_GT(p.negative.count, 0);
    EXPECT_EQ(p.p, -1);
    EXPECT_EQ(p.q, -1);
    const auto t = Texts(OneVoltColumn(x));
    EXPECT_EQ(t[kPositiveWidth], "???");
    EXPECT_EQ(t[kNegativeWidth], "???");
    EXPECT_EQ(t[kDutyCycle], "???");
}

TEST(MeasureTable, TooFewCrossingsGiveNoWidths) {
    // One rising edge only.
    TableRecord x(kSamples, 50);
    for (int n = 2000; n < kSamples; ++n) x[size_t(n)] = 200;
    const ChannelParameters p = MeasureChannel(x.data(), 127, 1.0, {});
    EXPECT_EQ(p.positive.count, 0);
    EXPECT_EQ(Texts(OneVoltColumn(x))[kPeriod], "???");
    // Two rising edges fewer than 10 samples apart.
    TableRecord y(kSamples, 50);
    for (int n : {500, 501, 506, 507}) y[size_t(n)] = 200;
    EXPECT_EQ(Texts(OneVoltColumn(y))[kFrequency], "???");
}

TEST(MeasureFormat, DecimalsByScaleAndMagnitude) {
    struct Case {
        double scale, value;
        const char* text;
    };
    const Case cases[] = {
        {300, 123.4, "123"}, {300, -12.34, "-12.3"}, {300, 1.234, "1.23"},  {300, 0.1234, "0.123"},
        {100, 100.0, "100"}, {100, 99.94, "99.9"},  {1, 1.23456, "1.23"},   {3, 1.23456, "1.23"},
        {0.3, 1.23456, "1.235"}, {0.1, -0.0001, "0.000"}, {30, 12.345, "12.3"}, {10, 0.06, "0.1"},
        {99, 5.5, "5.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatForScale(c.scale, c.value), c.text) << c.scale << " " << c.value;
}

TEST(MeasureReadout, RmsAndDbmTexts) {
    const TableRecord square = Pulses(128, 64, 192, 64);
    RmsReadout r = RmsOf(square.data(), ChannelScale(27, 1));
    EXPECT_EQ(r.rms, 2.0);
    EXPECT_EQ(r.meanCode, 128);
    EXPECT_EQ(r.mean, 4.0);
    EXPECT_EQ(r.value, "2.00");
    EXPECT_EQ(r.dbm, "8.2");
    // Millivolts: 30 mV/div, 64 codes = 60 mV.
    r = RmsOf(square.data(), ChannelScale(13, 1));
    EXPECT_EQ(r.value, "60.00");
    EXPECT_EQ(r.dbm, "-22.2");
    // Flat: 0 V RMS has no dB value.
    const TableRecord flat(kSamples, 90);
    r = RmsOf(flat.data(), ChannelScale(27, 1));
    EXPECT_EQ(r.value, "0.00");
    EXPECT_EQ(r.dbm, "...");
    // A rail touched inside samples 10..4009 hides both numbers; outside it does not.
    TableRecord clipped = square;
    clipped[2000] = 255;
    r = RmsOf(clipped.data(), ChannelScale(27, 1));
    EXPECT_EQ(r.value, "...");
    EXPECT_EQ(r.dbm, "...");
    TableRecord edge = square;
    edge[5] = 0;
    edge[4050] = 255;
    EXPECT_NE(RmsOf(edge.data(), ChannelScale(27, 1)).value, "...");
}

TEST(MeasureReadout, SpanTexts) {
    const std::pair<int, const char*> cases[] = {
        {50000000, "120Hz"}, {20000000, "300Hz"}, {10000000, "600Hz"}, {5000000, "1.2kHz"},
        {2000000, "3kHz"},   {1000000, "6kHz"},   {500000, "12kHz"},   {200000, "30kHz"},
        {100000, "60kHz"},   {50000, "120kHz"},   {20000, "0.3MHz"},   {10000, "0.6MHz"},
        {5000, "1.2MHz"},    {2000, "3MHz"},      {1000, "6MHz"},      {500, "12.5MHz"},
        {50, ""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(SpanText(value), text) << value;
}

TEST(MeasureScale, RangesRatesAndTimeUnits) {
    EXPECT_EQ(ChannelScale(1, 1).perDiv, 3.0);
    EXPECT_EQ(ChannelScale(11, 10).perDiv, 3.0);
    EXPECT_EQ(ChannelScale(29, 1).perDiv, 0.1);
    EXPECT_EQ(ChannelScale(30, 1).unit, "mV");
    EXPECT_EQ(SampleRate(5).value, 250);
    EXPECT_EQ(SampleRate(5).unit, "Hz");
    EXPECT_EQ(SampleRate(85).value, 6250);
    EXPECT_EQ(SampleRate(85).unit, "kHz");
    EXPECT_EQ(SampleRate(94).value, 12.5);
    EXPECT_EQ(SampleRate(0).unit, "MHz");
    const Duration hz = SamplesToTime(25, SampleRate(5));  // 25 samples at 250 S/s
    EXPECT_EQ(hz.value, 100.0);
    EXPECT_STREQ(hz.unit, " ms");
    const Duration mhz = SamplesToTime(25, SampleRate(32));
    EXPECT_EQ(mhz.value, 1.0);
    EXPECT_STREQ(mhz.unit, " us");
}
