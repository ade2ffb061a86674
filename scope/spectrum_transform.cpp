// Tables, windows, codes, averaging, peak hold, the log axis and the
// frequency-peak estimate of the spectrum analyser.
#include "scope/spectrum_transform.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>

namespace spectrum {

// ---- twiddle table ----

double TwiddleAngle(int b, int groups) {
    // The angle is 2π·(b−1)·groups/4096. For example, at stage 12 (span 2048, groups 1) with b = 2
    // it is 2π/4096 ≈ 0.001534.
    return 2.0 * std::numbers::pi * double(b - 1) * double(groups) / 4096.0;
}

// Every angle is a multiple of 2π/4096, so 1000 times the angle moves in steps of about 1.534.
// Rounding therefore gives each distinct angle its own slot: 0.001534 maps to slot 2.
int TwiddleSlot(double angle) { return int(std::nearbyint(1000.0 * angle)); }

void BuildTwiddleSlots(float* slots) {
    // Slots that no angle maps to stay zero.
    std::memset(slots, 0, sizeof(float) * kTwiddleFloats);
    // Stage s has span = 2^(s−1) butterflies, and groups = kFftPoints/(2·span) sets the angle
    // step. The slot for an angle holds its cos at 2·slot and its sin at 2·slot+1.
    for (int s = 1; s <= 12; ++s) {
        const int span = 1 << (s - 1);
        const int groups = kFftPoints / (2 * span);
        for (int b = 1; b <= span; ++b) {
            const double angle = TwiddleAngle(b, groups);
            const int slot = TwiddleSlot(angle);
            slots[2 * slot] = float(std::cos(angle));
            slots[2 * slot + 1] = float(std::sin(angle));
        }
    }
}

// Looks up the same angles as BuildTwiddleSlots and lays them out per stage. Stage s fills indices
// span−1 to 2·span−2, so stage 1 uses 0 and stage 2 uses 1..2. The spans 1+2+…+2048 sum to 4095
// entries.
void FftPlan::Load(const float* slots) {
    cos_.assign(kFftPoints - 1, 0.0f);
    sin_.assign(kFftPoints - 1, 0.0f);
    for (int s = 1; s <= 12; ++s) {
        const int span = 1 << (s - 1);
        const int groups = kFftPoints / (2 * span);
        for (int b = 1; b <= span; ++b) {
            const int slot = TwiddleSlot(TwiddleAngle(b, groups));
            cos_[size_t(span - 1 + b - 1)] = slots[2 * slot];
            sin_[size_t(span - 1 + b - 1)] = slots[2 * slot + 1];
        }
    }
    // Set only after both arrays are filled.
    loaded_ = true;
}

// ---- codes ----

int DbCodeDirect(double magnitude) {
    // There are 64 codes per decade. The 0.0001 offset keeps the log finite at zero: m = 0 gives
    // (−4+2)·64 = −128, and m = 1 gives 128.
    return int(std::nearbyint((std::log10(magnitude + 0.0001) + 2.0) * 64.0));
}

namespace {

// Code boundaries by the binary exponent and the top five mantissa bits of
// x = magnitude + 0.0001. A code changes where x crosses 10^((v - 0.5)/64 - 2),
// about every 0.052 octave, so a bucket of 1/32 octave holds at most one
// boundary. Where x lies within a relative 1e-9 of a boundary the code is
// evaluated with log10 itself, so the result always equals DbCodeDirect.
class DbCodeTable {
public:
    // Biased exponents covered by the table; x outside [2^-14, 2^41) falls back to DbCodeDirect.
    static constexpr int kExpMin = 1023 - 14;  // 2^-14 < 0.0001
    static constexpr int kExpEnd = 1023 + 41;  // x below 2^41
    static constexpr int kSubBits = 5;
    static constexpr double kGuard = 1e-9;

    DbCodeTable() {
        // There are 55 exponents with 32 sub-buckets each, giving 1760 buckets.
        const int n = (kExpEnd - kExpMin) << kSubBits;
        thr_.resize(size_t(n));
        low_.resize(size_t(n));
        direct_.resize(size_t(n));
        for (int idx = 0; idx < n; ++idx) {
            const int e = kExpMin + (idx >> kSubBits) - 1023;
            const int sub = idx & ((1 << kSubBits) - 1);
            const double lo = std::ldexp(1.0 + sub / 32.0, e);
            const double hi = std::ldexp(1.0 + (sub + 1) / 32.0, e);
            // Start from the rounded code at lo, then step until Bound(v) ≤ lo < Bound(v+1), so v
            // is exactly the code at the bucket's low end.
            int v = int(std::floor(64.0 * (std::log10(lo) + 2.0) + 0.5));
            while (Bound(v + 1) <= lo) ++v;
            while (Bound(v) > lo) --v;
            low_[size_t(idx)] = std::int16_t(v);
            const double next = Bound(v + 1);
            // Holds the one boundary inside the bucket, or DBL_MAX when there is none, so the x ≥
            // t test is then never true.
            thr_[size_t(idx)] = next < hi ? next : DBL_MAX;
            // The bucket is sent to DbCodeDirect if it holds two boundaries, or if any boundary
            // lies within kGuard of either bucket end, where reading the mantissa bits could
            // disagree with log10.
            bool nearEdge = Bound(v + 2) < hi;  // two boundaries: never expected
            for (int w = v - 1; w <= v + 3; ++w) {
                const double b = Bound(w);
                if (std::fabs(b - lo) <= kGuard * lo || std::fabs(b - hi) <= kGuard * hi) nearEdge = true;
            }
            direct_[size_t(idx)] = nearEdge;
        }
    }

    int Code(double magnitude) const {
        const double x = magnitude + 0.0001;
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        // For positive x the top 12 bits are just the biased exponent.
        const int e = int(bits >> 52);  // x > 0: no sign bit
        if (e < kExpMin || e >= kExpEnd) return DbCodeDirect(magnitude);
        // Same layout as the constructor: (e − kExpMin)·32 plus the top five mantissa bits.
        const size_t idx = (size_t(e - kExpMin) << kSubBits) | size_t((bits >> (52 - kSubBits)) & 31);
        const double t = thr_[idx];
        // Values within a relative 1e-9 of the threshold are decided by log10, so rounding near a
        // code change always matches DbCodeDirect.
        if (direct_[idx] || std::fabs(x - t) <= kGuard * t) return DbCodeDirect(magnitude);
        // The code is the bucket's low code, plus one once x reaches the in-bucket boundary.
        return low_[idx] + (x >= t ? 1 : 0);
    }

private:
    // The smallest x whose rounded code is v, since 64·(log10 x + 2) ≥ v − 0.5 there.
    static double Bound(int v) { return std::pow(10.0, (v - 0.5) / 64.0 - 2.0); }
    std::vector<double> thr_;
    std::vector<std::int16_t> low_;
    std::vector<bool> direct_;
};

// Built once, on first use; the language makes this static's initialisation thread-safe.
const DbCodeTable& CodeTable() {
    static const DbCodeTable t;
    return t;
}

}  // namespace

int DbCode(double magnitude) { return CodeTable().Code(magnitude); }

// ---- windows ----

WindowScale WindowScaleOf(FftWindowKind kind) {
    switch (kind) {
        case FftWindowKind::Rectangle: return {1.0, 0.0};
        case FftWindowKind::Bartlett: return {2.0, 1.0};
        case FftWindowKind::Hamming: return {1.852, 1.0};
        case FftWindowKind::Hanning: return {2.0, 1.3};
        case FftWindowKind::Blackman: return {2.381, 1.75};
        case FftWindowKind::FlatTop: return {3.5579097849279, 3.65};
    }
    // Returned only for a value outside the listed kinds.
    return {1.0, 0.0};
}

void FillWindow(FftWindowKind kind, float* w) {
    const double N = kFftPoints;
    for (int n = 0; n < kFftPoints; ++n) {
        const double a = 2.0 * std::numbers::pi * n / N;
        double v = 1.0;
        switch (kind) {
            case FftWindowKind::Rectangle: v = 1.0; break;
            // Rises as n/2048 and falls as (4095−n)/2048. Both n = 2047 and n = 2048 give
            // 2047/2048, so the peak never reaches exactly 1.
            case FftWindowKind::Bartlett: v = (n < 2048 ? n : 4095 - n) / 2048.0; break;
            case FftWindowKind::Hamming: v = 0.54 - 0.46 * std::cos(a); break;
            case FftWindowKind::Hanning: v = 0.5 - 0.5 * std::cos(a); break;
            case FftWindowKind::Blackman: v = 0.426 - 0.496 * std::cos(a) + 0.0768 * std::cos(2.0 * a); break;
            case FftWindowKind::FlatTop:
                v = 0.2810639 - 0.5208972 * std::cos(a) + 0.1980399 * std::cos(2.0 * a);
                break;
        }
        w[n] = float(v);
    }
}

// ---- one record ----

void PrepareRecord(const std::int32_t* x, bool vectorAverage, VectorAverageState st, float* average,
                   const float* window, double gain, float* im) {
    // Without vector averaging, each record is used on its own.
    if (!vectorAverage) st.restart = 1;
    double mean;
    if (st.restart == 0) {
        if (st.weight > 0.02) {
            // A weight above 0.02 is divided by 1.1, and the complement keeps the blend summing to
            // one. For example, 0.5 becomes 0.4545 with complement 0.5455.
            st.weight = st.weight / 1.1;
            st.complement = 1.0 - st.weight;
        }
        const double w = st.weight, c = st.complement;
        double sum = 0;
        for (int i = 0; i < kFftPoints; ++i) {
            // Samples are read as their low 16 bits, signed, then blended into the running
            // average.
            average[i] = float(double(std::int16_t(x[i])) * w + double(average[i]) * c);
            sum += double(average[i]);
        }
        mean = sum * (1.0 / 4096.0);
    } else {
        // Whole sample values: the integer sum is the exact running sum.
        std::int64_t sum = 0;
        for (int i = 0; i < kFftPoints; ++i) {
            const std::int16_t v = std::int16_t(x[i]);
            average[i] = float(v);
            sum += v;
        }
        mean = double(sum) * (1.0 / 4096.0);
    }
    // The mean is subtracted before gain and window so the DC term does not dominate. The result
    // goes into im as the transform input.
    for (int i = 0; i < kFftPoints; ++i) im[i] = float((double(average[i]) - mean) * gain * double(window[i]));
    st.restart = std::max(0, st.restart - 1);
}

// Each bin keeps eight magnitude slots. allSlots fills all eight so a later RmsAverage starts from
// this record alone.
void MagnitudesToCodes(const float* re, const float* im, float* history, int slot, bool allSlots,
                       std::int32_t* displayHalf, std::int32_t* dbHalf) {
    const DbCodeTable& table = CodeTable();
    for (int k = 0; k < kFftBins; ++k) {
        const double r = re[k], i = im[k];
        const double m = std::sqrt(r * r + i * i);
        float* h = history + 8 * k;
        if (allSlots)
            std::fill(h, h + 8, float(m));
        else
            h[slot] = float(m);
        const int v = table.Code(m);
        // Each bin's code is written to two adjacent entries of the half-resolution arrays.
        displayHalf[2 * k] = displayHalf[2 * k + 1] = DisplayCode(v);
        dbHalf[2 * k] = dbHalf[2 * k + 1] = v;
    }
}

void RmsAverage(const float* history, std::int32_t* displayHalf, std::int32_t* dbHalf) {
    const DbCodeTable& table = CodeTable();
    for (int k = 0; k < kFftBins; ++k) {
        const float* h = history + 8 * k;
        double sum = 0;
        for (int s = 0; s < 8; ++s) sum += double(h[s]) * double(h[s]);
        // RMS over the eight slots: all slots at 2 give sqrt(0.125·32) = 2.
        const int v = table.Code(std::sqrt(0.125 * sum));
        displayHalf[2 * k] = displayHalf[2 * k + 1] = DisplayCode(v);
        dbHalf[2 * k] = dbHalf[2 * k + 1] = v;
    }
}

// ---- peak hold ----

void PeakHoldMax(std::int32_t* store, const std::uint16_t* hold) {
    // Keeps the larger value per entry, comparing the stored value cut to 16 bits.
    for (int i = 0; i < 2 * kFftPoints; ++i)
        if (hold[i] > std::uint16_t(store[i])) store[i] = hold[i];
}

void PeakHoldRefresh(const std::int32_t* store, std::uint16_t* hold, bool clear) {
    // Clearing zeroes the hold buffer and ignores store.
    if (clear) {
        std::memset(hold, 0, sizeof(std::uint16_t) * 2 * kFftPoints);
        return;
    }
    for (int i = 0; i < 2 * kFftPoints; ++i) hold[i] = std::uint16_t(store[i]);
}

// ---- log axis ----

std::vector<std::int32_t> LogAxisBounds(double cellsPerDecade) {
    std::vector<std::int32_t> t(kFftBins + 1, 0);
    // t[n] = round(log10(n)·cellsPerDecade), and t[0] = t[1] = 0. With 100 cells per decade, t[10]
    // = 100.
    for (int n = 1; n <= kFftBins; ++n) t[size_t(n)] = std::int32_t(std::nearbyint(std::log10(double(n)) * cellsPerDecade));
    return t;
}

void LinToLogHalf(std::int32_t* half, std::int16_t* compact, std::int16_t* cells,
                  const std::vector<std::int32_t>& bounds) {
    for (int k = 0; k < kFftBins; ++k) compact[k] = std::int16_t(half[2 * k]);
    int counter = 0;
    // The counter moves in steps of two. Bin n−1 fills cells counter/2 until the counter reaches
    // bounds[n]. With bounds[2] = 30, bin 1 fills cells 0..14, and bin 0 fills none.
    for (int n = 1; n <= kFftBins; ++n)
        while (counter < bounds[size_t(n)]) {
            cells[counter / 2] = compact[n - 1];
            counter += 2;
        }
    // The half array is refilled from every second cell, starting at kLogAxisFirstCell.
    for (int j = 0; j < kLogAxisEntries; ++j) half[j] = cells[kLogAxisFirstCell + 2 * j];
}

void LogToLinHalf(std::int32_t* half, const std::int16_t* compact) {
    // Restores the linear layout by writing each stored bin code into both of its entries.
    for (int k = 0; k < kFftBins; ++k) half[2 * k] = half[2 * k + 1] = compact[k];
}

// ---- frequency-peak estimate ----

void PrepareUnwindowed(const std::int32_t* x, float* im) {
    // The peak estimate uses no window and no averaging, only removal of the mean.
    std::int64_t sum = 0;
    for (int i = 0; i < kFftPoints; ++i) sum += std::int16_t(x[i]);
    const double mean = double(sum) * (1.0 / 4096.0);
    for (int i = 0; i < kFftPoints; ++i) im[i] = float(double(std::int16_t(x[i])) - mean);
}

std::optional<double> PeakBinEstimate(const std::int32_t* x, const FftPlan& plan, float* re, float* im,
                                      std::int32_t* codes) {
    PrepareUnwindowed(x, im);
    return PeakBinOfTransform(plan, re, im, codes);
}

std::optional<double> PeakBinOfTransform(const FftPlan& plan, float* re, float* im, std::int32_t* codes) {
    Transform(plan, re, im);
    const DbCodeTable& table = CodeTable();
    for (int k = 0; k < kFftBins; ++k) {
        const double r = re[k], i = im[k];
        // Negative codes are raised to 0, so a bin with no signal reads 0.
        codes[k] = std::max(0, table.Code(std::sqrt(r * r + i * i)));
    }
    // The search covers 1..2046 so both neighbours exist. On a tie the lowest bin is kept.
    int p = 1;
    for (int k = 2; k <= 2046; ++k)
        if (codes[k] > codes[p]) p = k;
    // If every code in the search range is 0, there is no peak.
    if (codes[p] <= 0) return std::nullopt;
    const double lo = codes[p - 1], mid = codes[p], hi = codes[p + 1];
    double f = p;
    // Shifts toward the larger neighbour. With lo = 100, mid = 120 and hi = 110, f = p + 0.5·10/20
    // = p + 0.25. The clamp keeps the estimate within half a bin.
    if (lo < hi)
        f = p + 0.5 * (hi - lo) / (mid - lo);
    else if (hi < lo)
        f = p - 0.5 * (lo - hi) / (mid - hi);
    return std::clamp(f, p - 0.5, p + 0.5);
}

}  // namespace spectrum
