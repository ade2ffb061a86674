// Levels, pulse widths, edge times and number formatting of the waveform
// measurements.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "scope/dsp/measure_core.h"

namespace measure {

// ---- scale and rate ----

Scale ChannelScale(int code, double probeFactor) {
    // An unknown code keeps 1 V per division; the probe factor scales whichever value is chosen,
    // so code 1 with factor 10 gives 30 V.
    double v = 1.0;
    const char* unit = "V";
    switch (code) {
        case 1: v = 3.0; break;
        case 27: v = 1.0; break;
        case 11: v = 0.3; break;
        case 29: v = 0.1; break;
        case 13: v = 30.0, unit = "mV"; break;
        case 30: v = 10.0, unit = "mV"; break;
    }
    return {v * probeFactor, std::string(unit)};
}

Rate SampleRate(int code) {
    switch (code) {
        case 5: return {250, "Hz"};
        case 2: return {625, "Hz"};
        case 93: return {1250, "Hz"};
        case 64: return {2500, "Hz"};
        case 65: return {6250, "Hz"};
        case 66: return {12500, "Hz"};
        case 80: return {25000, "Hz"};
        case 81: return {62500, "Hz"};
        case 82: return {125, "kHz"};
        case 88: return {250, "kHz"};
        case 89: return {625, "kHz"};
        case 90: return {1250, "kHz"};
        case 92: return {2500, "kHz"};
        case 85: return {6250, "kHz"};
        case 94: return {12.5, "MHz"};
        case 32: return {25, "MHz"};
        case 0: return {50, "MHz"};
    }
    return {};
}

Duration SamplesToTime(double samples, const Rate& rate) {
    // Hz rates need the factor 1000 to give milliseconds (500 samples at 250 Hz is 2000 ms);
    // samples over kHz is already milliseconds (500 at 125 kHz is 4 ms).
    if (rate.unit == "Hz") return {samples * 1000.0 / rate.value, " ms"};
    if (rate.unit == "kHz") return {samples / rate.value, " ms"};
    // Any unit other than Hz or kHz is read as MHz, and samples over MHz is microseconds: 500
    // samples at 25 MHz give 20 us.
    return {samples / rate.value, " us"};
}

// ---- levels ----

Levels HighLow(const std::int32_t* x, int max, int min) {
    // Sample codes are never negative, so each bin index v + 9 is at least 9. Codes of 292 and
    // above fall outside the 301 bins and are not counted.
    std::array<std::int32_t, 301> h{};
    for (int k = 0; k < kSamples; ++k) {
        const int v = Sample(x, k);
        if (v + 9 < int(h.size())) ++h[size_t(v + 9)];
    }
    // The triangular kernel weighs the counts of v-4 .. v+4 by 1, 2, 3, 4, 5, 4, 3, 2, 1, so a
    // level spread over neighbouring codes still forms one peak.
    static constexpr int kKernel[9] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
    auto smoothed = [&](int v) {
        std::int64_t s = 0;
        for (int d = -4; d <= 4; ++d) {
            const int idx = v + d + 9;
            if (idx >= 0 && idx < int(h.size())) s += std::int64_t(kKernel[d + 4]) * h[size_t(idx)];
        }
        return s;
    };
    // The weight grows with the distance from the middle, so the outermost
    // strong level wins; a later value wins a tie.
    auto search = [&](int from, int to, int step, int fallback) {
        std::int64_t sum = 0, best = -1;
        int bestV = fallback, k = 0;
        for (int v = from;; v += step) {
            ++k;
            // k counts the steps from the middle, so w grows from about 100 to about 500. With max
            // 200 and min 0, the 100th step gives nearbyint(400 x 100 / 200) + 100 = 300. The
            // caller ensures max > min.
            const std::int64_t w = std::int64_t(std::nearbyint(400.0 * k / (max - min))) + 100;
            const std::int64_t ws = w * smoothed(v);
            sum += ws;
            if (ws >= best) {
                best = ws;
                bestV = v;
            }
            if (v == to) break;
        }
        // The best weighted count must exceed twice the mean over the searched codes; otherwise
        // the extreme itself is returned as the level.
        return double(best) > 2.0 * double(sum) / k ? bestV : fallback;
    };
    const int mid = (max + min) / 2;
    // Both searches include mid: the high level is searched upward to max, the low level downward
    // to min.
    return {search(mid, max, 1, max), search(mid, min, -1, min)};
}

// ---- pulse widths ----

namespace {

Runs Widths(const std::int32_t* x, int thr, bool positive) {
    Runs r;
    auto rising = [&](int i) { return Sample(x, i) < thr && thr <= Sample(x, i + 1); };
    int b = -1, d = -1;
    // The first rising crossing is searched only in 11..3999 and the last in 4089 down to 101, so
    // crossings at the very ends of the record are ignored.
    for (int i = 11; i <= 3999 && b < 0; ++i)
        if (rising(i)) b = i;
    if (b < 0) return r;
    for (int i = 4089; i >= 101 && d < 0; --i)
        if (rising(i)) d = i;
    if (d < 0) return r;
    r.span = d - b;
    if (b > d || d - b < 10) return r;
    std::array<std::int32_t, 4097> hist{};
    // The longest run counted: no entry above it needs looking at.
    int run = 1, longest = 0;
    // A run counts consecutive samples on the chosen side of thr. It is closed and entered into
    // the histogram when a pair leaves that side.
    for (int j = b; j <= d + 1; ++j) {
        const int a = Sample(x, j), n = Sample(x, j + 1);
        const bool continues = positive ? (a >= thr && n > thr) : (a <= thr && n < thr);
        if (continues) {
            ++run;
        } else {
            ++hist[size_t(run)];
            longest = std::max(longest, run);
            run = 1;
        }
    }
    int lmax = -1;
    // Runs shorter than 3 samples are ignored, and lmax becomes the longest remaining run.
    for (int L = std::min(4095, longest); L >= 3 && lmax < 0; --L)
        if (hist[size_t(L)]) lmax = L;
    if (lmax < 0) {
        r.count = -1;
        return r;
    }
    // Only runs within a quarter below the longest are averaged: with lmax 40 the band is 30..40,
    // so short glitch runs do not pull the width down.
    for (int L = lmax - lmax / 4; L <= lmax; ++L) {
        r.sum += std::int64_t(L) * hist[size_t(L)];
        r.count += hist[size_t(L)];
    }
    return r;
}

int EdgeTime(const std::int32_t* x, int lo, int hi, bool rise) {
    auto v = [&](int i) { return Sample(x, i); };
    auto starts = [&](int i) { return rise ? (v(i) <= lo && lo < v(i + 1)) : (v(i) >= hi && hi > v(i + 1)); };
    auto ends = [&](int i) { return rise ? (v(i) < hi && hi <= v(i + 1)) : (v(i) > lo && lo >= v(i + 1)); };
    int b = -1;
    for (int i = 11; i <= 4089 && b < 0; ++i)
        if (starts(i)) b = i;
    if (b < 0) return -1;
    // If no end crossing is found, d stays 5. That is below any start, which is at least 11, so
    // the check below returns -1.
    int d = 5;
    for (int i = 4089; i >= 6; --i)
        if (ends(i)) {
            d = i;
            break;
        }
    if (b > d) return -1;
    std::array<std::int32_t, 4097> hist{};
    // The longest run counted: no entry above it needs looking at.
    int run = 1, change = 0, longest = 0;
    for (int j = b - 1; j <= d + 1; ++j) {
        const int a = v(j), n = v(j + 1);
        // A run continues while both samples lie in the band between the thresholds. change
        // accumulates the run's net movement.
        if (lo <= a && a < hi && lo < n && n <= hi) {
            ++run;
            change += n - a;
        } else {
            // Only runs whose net change goes the edge's way are recorded, so a rise-time measure
            // ignores falling passes through the band.
            if (rise ? change > 0 : change < 0) {
                ++hist[size_t(run)];
                longest = std::max(longest, run);
            }
            change = 0;
            run = 1;
        }
    }
    // If no run of 3 or more is found, lmax stays 2 and the band is 2..2, so the result is 2 when
    // runs of 2 exist and 0 otherwise.
    int lmax = 2;
    for (int L = std::min(4095, longest); L >= 3; --L)
        if (hist[size_t(L)]) {
            lmax = L;
            break;
        }
    std::int64_t sum = 0, count = 0;
    for (int L = lmax - lmax / 4; L <= lmax; ++L) {
        sum += std::int64_t(L) * hist[size_t(L)];
        count += hist[size_t(L)];
    }
    // The integer division truncates: runs of 31, 32 and 32 give 95 / 3 = 31.
    return count ? int(sum / count) : 0;
}

}  // namespace

Runs PositiveWidth(const std::int32_t* x, int thr) { return Widths(x, thr, true); }
Runs NegativeWidth(const std::int32_t* x, int thr) { return Widths(x, thr, false); }
int RiseTime(const std::int32_t* x, int lo, int hi) { return EdgeTime(x, lo, hi, true); }
int FallTime(const std::int32_t* x, int lo, int hi) { return EdgeTime(x, lo, hi, false); }

// ---- number formatting ----

int Decimals(double scale, double value) {
    // For scales above 99 the decimals follow the value's magnitude: 42.7 gets one decimal and 0.5
    // gets three.
    if (scale > 99) {
        const double a = std::fabs(value);
        if (a >= 100) return 0;
        if (a >= 10) return 1;
        if (a >= 1) return 2;
        return 3;
    }
    // Otherwise the decimals follow scale / 32: scale 5 gives 0.156 and one decimal; scale 0.2
    // gives 0.00625 and three.
    const double e = scale / 32;
    if (e > 0.1) return 1;
    if (e > 0.01) return 2;
    return 3;
}

std::string Fixed(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s = buf;
    // For example, -0.001 at two decimals prints "-0.00"; since no digit 1 to 9 appears, the sign
    // is dropped.
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string FormatForScale(double scale, double value) { return Fixed(value, Decimals(scale, value)); }

// ---- one channel ----

ChannelParameters MeasureChannel(const std::int32_t* x, int zero, double scale, ParameterRequest req) {
    ChannelParameters p;
    // One pass for the sums and the extremes; the squares' sum gives both
    // RMS values below, exactly, in integers.
    std::int64_t sum = 0, squares = 0;
    int max = 0, min = 255;
    for (int k = 0; k < kSamples; ++k) {
        const std::int64_t v = Sample(x, k);
        sum += v;
        squares += v * v;
    }
    // The extremes are taken over samples 2..4093 only, while the sums cover all 4096 samples.
    for (int k = 2; k <= 4093; ++k) {
        max = std::max(max, Sample(x, k));
        min = std::min(min, Sample(x, k));
    }
    p.mean = int(sum / kSamples);
    p.max = max;
    p.min = min;
    p.high = p.max;
    p.low = p.min;
    // A flat record skips the histogram and keeps max and min as its levels, because HighLow
    // divides by max - min.
    if (p.min < p.max) {
        const Levels l = HighLow(x, p.max, p.min);
        p.high = l.high;
        p.low = l.low;
    }
    // The sum of (x - ref)^2 over the record, from the sums of x and x^2.
    auto rms = [&](int ref) {
        // This uses sum (x - r)^2 = sum x^2 - 2 r sum x + N r^2. For samples 3 and 5 with r = 4 (N
        // = 2), that is 34 - 64 + 32 = 2.
        const std::int64_t s = squares - 2 * std::int64_t(ref) * sum + std::int64_t(kSamples) * ref * ref;
        return std::sqrt(double(s) / kSamples) * scale / 32;
    };
    if (req.acRms) p.acRms = rms(p.mean);
    if (req.acDcRms) p.acDcRms = rms(zero);

    // The threshold lies midway between high and low, unless they differ by 5 codes or fewer; then
    // it lies midway between max and min.
    const int thr = p.high - p.low > 5 ? (p.high + p.low) / 2 : (p.max + p.min) / 2;
    p.positive = PositiveWidth(x, thr);
    p.negative = NegativeWidth(x, thr);
    // A width needs both run sums (they normalise each other); a routine that
    // found no span or no run leaves its sum undefined, so neither width is
    // then measurable.
    if (p.positive.count > 0 && p.negative.count > 0) {
        p.p = double(p.positive.sum) / p.positive.count;
        p.q = double(p.negative.sum) / p.negative.count;
        const double covered = double(p.positive.sum + p.negative.sum);
        // Runs covering less than 90% of the span drop both widths. Otherwise both widths are
        // stretched by span / covered, so with covered 1850 and span 2000 they grow by about 8%.
        if (p.positive.span > 0 && covered / p.positive.span < 0.9) {
            p.p = p.q = -1;
        } else {
            p.p *= p.positive.span / covered;
            p.q *= p.positive.span / covered;
        }
    }
    // A record varying by fewer than 5 codes in both level and extreme has no measurable pulse
    // widths.
    if (p.high - p.low < 5 && p.max - p.min < 5) p.p = p.q = -1;

    // The edge thresholds sit a tenth of the high-low distance inside each level: low 20 and high
    // 220 give 40 and 200.
    const int tenth = (p.high - p.low) / 10;
    p.rise = RiseTime(x, p.low + tenth, p.high - tenth);
    p.fall = FallTime(x, p.low + tenth, p.high - tenth);
    return p;
}

}  // namespace measure
