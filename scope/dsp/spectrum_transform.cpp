// Tables, windows, codes, averaging, peak hold, the log axis and the
// frequency-peak estimate of the spectrum analyser.
#include "scope/dsp/spectrum_transform.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "scope/dsp/spectrum_fp.h"
#include "scope/dsp/spectrum_variants.h"

namespace spectrum {

// ---- twiddle table ----

double TwiddleAngle(int b, int groups) {
    return 2.0 * std::numbers::pi * double(b - 1) * double(groups) / 4096.0;
}

int TwiddleSlot(double angle) { return int(std::nearbyint(1000.0 * angle)); }

void BuildTwiddleSlots(float* slots) {
    std::memset(slots, 0, sizeof(float) * kTwiddleFloats);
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

void FftPlan::Load(const float* slots) {
    cos_.assign(kFftPoints - 1, 0.0);
    sin_.assign(kFftPoints - 1, 0.0);
    for (int s = 1; s <= 12; ++s) {
        const int span = 1 << (s - 1);
        const int groups = kFftPoints / (2 * span);
        for (int b = 1; b <= span; ++b) {
            const int slot = TwiddleSlot(TwiddleAngle(b, groups));
            cos_[size_t(span - 1 + b - 1)] = slots[2 * slot];
            sin_[size_t(span - 1 + b - 1)] = slots[2 * slot + 1];
        }
    }
    loaded_ = true;
}

// ---- codes ----

int DbCodeDirect(double magnitude) {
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
    static constexpr int kExpMin = 1023 - 14;  // 2^-14 < 0.0001
    static constexpr int kExpEnd = 1023 + 41;  // x below 2^41
    static constexpr int kSubBits = 5;
    static constexpr int kBuckets = (kExpEnd - kExpMin) << kSubBits;
    static constexpr double kGuard = 1e-9;

    DbCodeTable() {
        thr_.resize(size_t(kBuckets));
        low_.resize(size_t(kBuckets));
        for (int idx = 0; idx < kBuckets; ++idx) {
            const int e = kExpMin + (idx >> kSubBits) - 1023;
            const int sub = idx & ((1 << kSubBits) - 1);
            const double lo = std::ldexp(1.0 + sub / 32.0, e);
            const double hi = std::ldexp(1.0 + (sub + 1) / 32.0, e);
            int v = int(std::floor(64.0 * (std::log10(lo) + 2.0) + 0.5));
            while (Bound(v + 1) <= lo) ++v;
            while (Bound(v) > lo) --v;
            low_[size_t(idx)] = v;
            const double next = Bound(v + 1);
            thr_[size_t(idx)] = next < hi ? next : DBL_MAX;
            bool nearEdge = Bound(v + 2) < hi;  // two boundaries: never expected
            for (int w = v - 1; w <= v + 3; ++w) {
                const double b = Bound(w);
                if (std::fabs(b - lo) <= kGuard * lo || std::fabs(b - hi) <= kGuard * hi) nearEdge = true;
            }
            // A bucket whose edges lie at a boundary always asks log10.
            if (nearEdge) thr_[size_t(idx)] = std::numeric_limits<double>::quiet_NaN();
        }
    }

    // The bucket of x, or -1 outside the table.
    static int Bucket(double x) {
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        const int idx = int(bits >> (52 - kSubBits)) - (kExpMin << kSubBits);  // x > 0: no sign bit
        return idx >= 0 && idx < kBuckets ? idx : -1;
    }

    int Code(double magnitude) const {
        const double x = magnitude + 0.0001;
        const int idx = Bucket(x);
        if (idx < 0) return DbCodeDirect(magnitude);
        const double t = thr_[size_t(idx)];
        // NaN (a bucket at a boundary) fails the comparison too.
        if (!(std::fabs(x - t) > kGuard * t)) return DbCodeDirect(magnitude);
        return int(low_[size_t(idx)]) + (x >= t ? 1 : 0);
    }

    const double* Thresholds() const { return thr_.data(); }
    const double* Lows() const { return low_.data(); }

private:
    static double Bound(int v) { return std::pow(10.0, (v - 0.5) / 64.0 - 2.0); }
    std::vector<double> thr_;
    std::vector<double> low_;
};

const DbCodeTable& CodeTable() {
    static const DbCodeTable t;
    return t;
}

void WriteCodesFrom(const double* m, int from, std::int32_t* displayHalf, std::int32_t* dbHalf) {
    const DbCodeTable& table = CodeTable();
    for (int k = from; k < kFftBins; ++k) {
        const int v = table.Code(m[k]);
        displayHalf[2 * k] = displayHalf[2 * k + 1] = DisplayCode(v);
        dbHalf[2 * k] = dbHalf[2 * k + 1] = v;
    }
}

void WriteCodesPlain(const double* m, std::int32_t* displayHalf, std::int32_t* dbHalf) {
    WriteCodesFrom(m, 0, displayHalf, dbHalf);
}

#ifdef LUMETRA_X86

// Four bins at a time; a group with a magnitude outside the table or near
// a boundary is done by the scalar path.
__attribute__((target("avx2"))) void WriteCodesAvx2(const double* m, std::int32_t* displayHalf,
                                                    std::int32_t* dbHalf) {
    const DbCodeTable& table = CodeTable();
    const __m256d floor = _mm256_set1_pd(0.0001);
    const __m256d guard = _mm256_set1_pd(DbCodeTable::kGuard);
    const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m256i base = _mm256_set1_epi64x(std::int64_t(DbCodeTable::kExpMin) << DbCodeTable::kSubBits);
    const __m256i limit = _mm256_set1_epi64x(DbCodeTable::kBuckets);
    const __m256i pairs = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m128i lowest = _mm_setzero_si128(), highest = _mm_set1_epi32(255), offset = _mm_set1_epi32(210);
    for (int k = 0; k < kFftBins; k += 4) {
        const __m256d x = _mm256_add_pd(_mm256_loadu_pd(m + k), floor);
        const __m256i idx = _mm256_sub_epi64(_mm256_srli_epi64(_mm256_castpd_si256(x), 52 - DbCodeTable::kSubBits), base);
        const __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi64(_mm256_setzero_si256(), idx),
                                                _mm256_xor_si256(_mm256_cmpgt_epi64(limit, idx), _mm256_set1_epi64x(-1)));
        if (!_mm256_testz_si256(outside, outside)) {
            WriteCodesFrom(m, k, displayHalf, dbHalf);  // rest of the bins, one by one
            return;
        }
        const __m256d t = _mm256_i64gather_pd(table.Thresholds(), idx, 8);
        const __m256d far = _mm256_cmp_pd(_mm256_and_pd(_mm256_sub_pd(x, t), absMask), _mm256_mul_pd(guard, t),
                                          _CMP_GT_OQ);
        if (_mm256_movemask_pd(far) != 0xF) {
            for (int j = k; j < k + 4; ++j) {
                const int v = table.Code(m[j]);
                displayHalf[2 * j] = displayHalf[2 * j + 1] = DisplayCode(v);
                dbHalf[2 * j] = dbHalf[2 * j + 1] = v;
            }
            continue;
        }
        const __m256d low = _mm256_i64gather_pd(table.Lows(), idx, 8);
        const __m256d up = _mm256_and_pd(_mm256_cmp_pd(x, t, _CMP_GE_OQ), _mm256_set1_pd(1.0));
        const __m128i v = _mm256_cvttpd_epi32(_mm256_add_pd(low, up));
        const __m128i d = _mm_min_epi32(_mm_max_epi32(_mm_sub_epi32(v, offset), lowest), highest);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dbHalf + 2 * k),
                            _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(v), pairs));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(displayHalf + 2 * k),
                            _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(d), pairs));
    }
}
__attribute__((target("avx2"))) void MagnitudesAvx2(const float* re, const float* im, double* m) {
    for (int k = 0; k < kFftBins; k += 4) {
        const __m256d r = _mm256_cvtps_pd(_mm_loadu_ps(re + k));
        const __m256d i = _mm256_cvtps_pd(_mm_loadu_ps(im + k));
        _mm256_storeu_pd(m + k, _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(r, r), _mm256_mul_pd(i, i))));
    }
}

// The code value for the AVX-512 codes, y = (log10(x) + 2) x 64 for
// x = m + 0.0001: with e and f the binary exponent and mantissa of x, c the
// centre of f's sixteenth of [1, 2) (picked by the top four mantissa bits)
// and u = f / c - 1 (|u| <= 1/32),
//   y = e K ln 2 + (K ln c + 128) + K ln(1 + u),   K = 64 / ln 10,
// with ln(1 + u) by its series to u^5 (error below 2e-10, 5e-9 in y).
struct CodeTable16 {
    alignas(64) double invC[16];
    alignas(64) double base[16];  // K ln c + 128
    CodeTable16() {
        const long double k = 64.0L / std::log(10.0L);
        for (int i = 0; i < 16; ++i) {
            invC[i] = 1.0 / (1.0 + (i + 0.5) / 16.0);
            base[i] = double(-k * std::log(static_cast<long double>(invC[i])) + 128.0L);
        }
    }
};
const CodeTable16& Table16() {
    static const CodeTable16 t;
    return t;
}

// Codes of N groups of eight bins at a time. The nearest integer of y
// (within 1e-8 of the exact value, above) is the code unless y lies within
// 1e-6 of a half; bit l of clear[n] is 0 for such a bin 8n + l, which is
// done with log10 itself afterwards (FixCodes), so the codes equal
// DbCodeDirect's. Each step runs over the N groups before the next, so
// that the long chain of one group overlaps the others.
class Codes8 {
public:
    __attribute__((target("avx512f,avx512dq,fma"))) Codes8()
        : invC0_(_mm512_load_pd(Table16().invC)), invC1_(_mm512_load_pd(Table16().invC + 8)),
          base0_(_mm512_load_pd(Table16().base)), base1_(_mm512_load_pd(Table16().base + 8)) {}

    // Raw dB code of bin 8n + l in entries 16n + 2l and 16n + 2l + 1 of
    // `db`, display codes likewise in `display`.
    template <int N>
    __attribute__((target("avx512f,avx512dq,fma"))) void Write(const __m512d* m, std::int32_t* display,
                                                               std::int32_t* db, std::uint8_t* clear) const {
        // Zero-masked forms: the plain ones trip the compiler's
        // uninitialised-value warning in its header.
        const __mmask8 all = 0xFF;
        const __mmask16 every = 0xFFFF;
        constexpr double K = 64.0 / std::numbers::ln10;
        __m512d x[N], u[N], y[N], q[N];
        for (int n = 0; n < N; ++n) x[n] = _mm512_add_pd(m[n], _mm512_set1_pd(0.0001));
        for (int n = 0; n < N; ++n) {
            const __m512d f = _mm512_maskz_getmant_pd(all, x[n], _MM_MANT_NORM_1_2, _MM_MANT_SIGN_src);
            // Bits 48..51 (the top mantissa bits) index the tables; the
            // permutes read only the low four bits of each index.
            const __m512i idx = _mm512_maskz_srli_epi64(all, _mm512_castpd_si512(x[n]), 48);
            u[n] = _mm512_fmsub_pd(f, _mm512_permutex2var_pd(invC0_, idx, invC1_), _mm512_set1_pd(1.0));
            y[n] = _mm512_fmadd_pd(_mm512_maskz_getexp_pd(all, x[n]), _mm512_set1_pd(K * std::numbers::ln2),
                                   _mm512_permutex2var_pd(base0_, idx, base1_));
        }
        for (int n = 0; n < N; ++n) q[n] = _mm512_fmadd_pd(u[n], _mm512_set1_pd(K / 5), _mm512_set1_pd(-K / 4));
        for (int n = 0; n < N; ++n) q[n] = _mm512_fmadd_pd(q[n], u[n], _mm512_set1_pd(K / 3));
        for (int n = 0; n < N; ++n) q[n] = _mm512_fmadd_pd(q[n], u[n], _mm512_set1_pd(-K / 2));
        for (int n = 0; n < N; ++n) q[n] = _mm512_fmadd_pd(q[n], u[n], _mm512_set1_pd(K));
        for (int n = 0; n < N; ++n) y[n] = _mm512_fmadd_pd(q[n], u[n], y[n]);
        for (int n = 0; n < N; ++n) {
            // y less its nearest integer, and that integer (halves to even)
            // in the low 32 bits of y + 1.5 x 2^52.
            const __m512d d = _mm512_maskz_reduce_pd(all, y[n], _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
            clear[n] = _mm512_cmp_pd_mask(_mm512_abs_pd(d), _mm512_set1_pd(0.5 - 1e-6), _CMP_LT_OQ);
            const __m512d t = _mm512_add_pd(y[n], _mm512_set1_pd(6755399441055744.0));
            const __m512i v = _mm512_maskz_shuffle_epi32(every, _mm512_castpd_si512(t), _MM_PERM_CCAA);
            const __m512i above = _mm512_sub_epi32(v, _mm512_set1_epi32(210));
            const __m512i shown = _mm512_maskz_min_epi32(
                every, _mm512_maskz_max_epi32(every, above, _mm512_setzero_si512()), _mm512_set1_epi32(255));
            _mm512_storeu_si512(db + 16 * n, v);
            _mm512_storeu_si512(display + 16 * n, shown);
        }
    }

private:
    __m512d invC0_, invC1_, base0_, base1_;
};

// The codes of the bins whose code value lay near a half, by log10; m(k)
// is the magnitude of bin k.
template <class Magnitude>
void FixCodes(const std::uint8_t* clear, Magnitude m, std::int32_t* displayHalf, std::int32_t* dbHalf) {
    for (int g = 0; g < kFftBins / 8; ++g) {
        if (clear[g] == 0xFF) continue;
        for (int l = 0; l < 8; ++l) {
            if (clear[g] >> l & 1) continue;
            const int k = 8 * g + l;
            const int v = DbCodeDirect(m(k));
            displayHalf[2 * k] = displayHalf[2 * k + 1] = DisplayCode(v);
            dbHalf[2 * k] = dbHalf[2 * k + 1] = v;
        }
    }
}

constexpr int kCodeGroups = 4;  // groups of eight bins in flight

// Magnitudes, history slots and codes in one pass over groups of eight bins.
// The sum of squares is one fused multiply-add: the squares of float32
// values are exact in double, so it rounds once as the plain sum does.
__attribute__((target("avx512f,avx512dq,fma"))) void MagnitudesToCodesAvx512(const float* re, const float* im,
                                                                            float* history, int slot,
                                                                            bool allSlots,
                                                                            std::int32_t* displayHalf,
                                                                            std::int32_t* dbHalf) {
    const __mmask8 all = 0xFF;
    const __mmask16 every = 0xFFFF;
    const Codes8 codes;
    std::uint8_t clear[kFftBins / 8];
    // Slot rows of bins 2q and 2q + 1 (sixteen floats) from the eight values.
    const __m512i pairRow = _mm512_setr_epi32(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    const __m512i nextPair = _mm512_set1_epi32(2);
    for (int k = 0; k < kFftBins; k += 8 * kCodeGroups) {
        __m512d m[kCodeGroups];
        for (int n = 0; n < kCodeGroups; ++n) {
            const __m512d r = _mm512_maskz_cvtps_pd(all, _mm256_loadu_ps(re + k + 8 * n));
            const __m512d i = _mm512_maskz_cvtps_pd(all, _mm256_loadu_ps(im + k + 8 * n));
            m[n] = _mm512_maskz_sqrt_pd(all, _mm512_fmadd_pd(r, r, _mm512_mul_pd(i, i)));
        }
        for (int n = 0; n < kCodeGroups; ++n) {
            const __m256 h = _mm512_maskz_cvtpd_ps(all, m[n]);
            float* row = history + 8 * (k + 8 * n);
            if (allSlots) {
                const __m512 h16 = _mm512_castps256_ps512(h);  // lanes 8..15 unused
                __m512i pick = pairRow;
                for (int q = 0; q < 4; ++q, pick = _mm512_add_epi32(pick, nextPair))
                    _mm512_storeu_ps(row + 16 * q, _mm512_maskz_permutexvar_ps(every, pick, h16));
            } else {
                alignas(32) float values[8];
                _mm256_store_ps(values, h);
                for (int l = 0; l < 8; ++l) row[8 * l + slot] = values[l];
            }
        }
        codes.Write<kCodeGroups>(m, displayHalf + 2 * k, dbHalf + 2 * k, clear + k / 8);
    }
    FixCodes(
        clear,
        [re, im](int k) {
            const double r = re[k], i = im[k];
            return std::sqrt(r * r + i * i);
        },
        displayHalf, dbHalf);
}
#endif

constexpr cpu::Variant<WriteCodesFn> kWriteCodesVariants[] = {
#ifdef LUMETRA_X86
    {cpu::VectorSet::Avx2, WriteCodesAvx2},
#endif
    {cpu::VectorSet::Plain, WriteCodesPlain},
};

void WriteCodes(const double* m, std::int32_t* displayHalf, std::int32_t* dbHalf) {
    static const WriteCodesFn widest = cpu::Widest(std::span<const cpu::Variant<WriteCodesFn>>(kWriteCodesVariants));
    widest(m, displayHalf, dbHalf);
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
    return {1.0, 0.0};
}

void FillWindow(FftWindowKind kind, float* w) {
    const double N = kFftPoints;
    for (int n = 0; n < kFftPoints; ++n) {
        const double a = 2.0 * std::numbers::pi * n / N;
        double v = 1.0;
        switch (kind) {
            case FftWindowKind::Rectangle: v = 1.0; break;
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

namespace {

#ifdef LUMETRA_X86
// The copy of a record: 16-bit values into the buffer, their exact sum.
__attribute__((target("avx2"))) std::int64_t CopyRecordAvx2(const std::int32_t* x, float* average) {
    __m256i acc = _mm256_setzero_si256();
    for (int i = 0; i < kFftPoints; i += 8) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x + i));
        v = _mm256_srai_epi32(_mm256_slli_epi32(v, 16), 16);
        acc = _mm256_add_epi32(acc, v);
        _mm256_storeu_ps(average + i, _mm256_cvtepi32_ps(v));
    }
    alignas(32) std::int32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), acc);
    std::int64_t sum = 0;
    for (std::int32_t l : lanes) sum += l;
    return sum;
}

__attribute__((target("avx2"))) void WindowAvx2(const float* average, double mean, double gain, const float* w,
                                                float* im) {
    const __m256d mv = _mm256_set1_pd(mean), gv = _mm256_set1_pd(gain);
    for (int i = 0; i < kFftPoints; i += 4) {
        const __m256d a = _mm256_cvtps_pd(_mm_loadu_ps(average + i));
        const __m256d t = _mm256_mul_pd(_mm256_mul_pd(_mm256_sub_pd(a, mv), gv), _mm256_cvtps_pd(_mm_loadu_ps(w + i)));
        _mm_storeu_ps(im + i, _mm256_cvtpd_ps(t));
    }
}

#endif

std::int64_t CopyRecordPlain(const std::int32_t* x, float* average) {
    std::int64_t sum = 0;
    for (int i = 0; i < kFftPoints; ++i) {
        const std::int16_t v = std::int16_t(x[i]);
        average[i] = float(v);
        sum += v;
    }
    return sum;
}

void ApplyWindowPlain(const float* average, double mean, double gain, const float* w, float* im) {
    for (int i = 0; i < kFftPoints; ++i) im[i] = float((double(average[i]) - mean) * gain * double(w[i]));
}

constexpr cpu::Variant<CopyRecordFn> kCopyRecordVariants[] = {
#ifdef LUMETRA_X86
    {cpu::VectorSet::Avx2, CopyRecordAvx2},
#endif
    {cpu::VectorSet::Plain, CopyRecordPlain},
};

constexpr cpu::Variant<ApplyWindowFn> kApplyWindowVariants[] = {
#ifdef LUMETRA_X86
    {cpu::VectorSet::Avx2, WindowAvx2},
#endif
    {cpu::VectorSet::Plain, ApplyWindowPlain},
};

}  // namespace

std::span<const cpu::Variant<CopyRecordFn>> CopyRecordVariants() { return kCopyRecordVariants; }
std::span<const cpu::Variant<ApplyWindowFn>> ApplyWindowVariants() { return kApplyWindowVariants; }

void PrepareRecord(const std::int32_t* x, bool vectorAverage, VectorAverageState st, float* average,
                   const float* window, double gain, float* im) {
    static const CopyRecordFn copyRecord = cpu::Widest(CopyRecordVariants());
    static const ApplyWindowFn applyWindow = cpu::Widest(ApplyWindowVariants());
    if (!vectorAverage) st.restart = 1;
    double mean;
    if (st.restart == 0) {
        if (st.weight > 0.02) {
            st.weight = st.weight / 1.1;
            st.complement = 1.0 - st.weight;
        }
        const double w = st.weight, c = st.complement;
        double sum = 0;
        for (int i = 0; i < kFftPoints; ++i) {
            average[i] = float(double(std::int16_t(x[i])) * w + double(average[i]) * c);
            sum += double(average[i]);
        }
        mean = sum * (1.0 / 4096.0);
    } else {
        // Whole sample values: the integer sum is the exact running sum.
        mean = double(copyRecord(x, average)) * (1.0 / 4096.0);
    }
    applyWindow(average, mean, gain, window, im);
    st.restart = std::max(0, st.restart - 1);
}

namespace {

// m[k] = sqrt(re^2 + im^2) in double for bins 0..2047.
void MagnitudesPlain(const float* re, const float* im, double* m) {
    for (int k = 0; k < kFftBins; ++k) {
        const double r = re[k], i = im[k];
        m[k] = std::sqrt(r * r + i * i);
    }
}

// Magnitudes into the history slots, then their codes.
template <void (*Magnitudes)(const float*, const float*, double*), WriteCodesFn Codes>
void MagnitudesThenCodes(const float* re, const float* im, float* history, int slot, bool allSlots,
                         std::int32_t* displayHalf, std::int32_t* dbHalf) {
    alignas(32) static thread_local std::array<double, kFftBins> m;
    Magnitudes(re, im, m.data());
    for (int k = 0; k < kFftBins; ++k) {
        float* h = history + 8 * k;
        if (allSlots)
            std::fill(h, h + 8, float(m[size_t(k)]));
        else
            h[slot] = float(m[size_t(k)]);
    }
    Codes(m.data(), displayHalf, dbHalf);
}

constexpr cpu::Variant<MagnitudesToCodesFn> kMagnitudesToCodesVariants[] = {
#ifdef LUMETRA_X86
    {cpu::VectorSet::Avx512, MagnitudesToCodesAvx512},
    {cpu::VectorSet::Avx2, MagnitudesThenCodes<MagnitudesAvx2, WriteCodesAvx2>},
#endif
    {cpu::VectorSet::Plain, MagnitudesThenCodes<MagnitudesPlain, WriteCodesPlain>},
};

}  // namespace

std::span<const cpu::Variant<MagnitudesToCodesFn>> MagnitudesToCodesVariants() {
    return kMagnitudesToCodesVariants;
}
std::span<const cpu::Variant<WriteCodesFn>> WriteCodesVariants() { return kWriteCodesVariants; }

void MagnitudesToCodes(const float* re, const float* im, float* history, int slot, bool allSlots,
                       std::int32_t* displayHalf, std::int32_t* dbHalf) {
    static const MagnitudesToCodesFn widest = cpu::Widest(MagnitudesToCodesVariants());
    widest(re, im, history, slot, allSlots, displayHalf, dbHalf);
}

void RmsAverage(const float* history, std::int32_t* displayHalf, std::int32_t* dbHalf) {
    alignas(32) static thread_local std::array<double, kFftBins> rms;
    for (int k = 0; k < kFftBins; ++k) {
        const float* h = history + 8 * k;
        double sum = 0;
        for (int s = 0; s < 8; ++s) sum += double(h[s]) * double(h[s]);
        rms[size_t(k)] = std::sqrt(0.125 * sum);
    }
    WriteCodes(rms.data(), displayHalf, dbHalf);
}

// ---- peak hold ----

void PeakHoldMax(std::int32_t* store, const std::uint16_t* hold) {
    for (int i = 0; i < 2 * kFftPoints; ++i)
        if (hold[i] > std::uint16_t(store[i])) store[i] = hold[i];
}

void PeakHoldRefresh(const std::int32_t* store, std::uint16_t* hold, bool clear) {
    if (clear) {
        std::memset(hold, 0, sizeof(std::uint16_t) * 2 * kFftPoints);
        return;
    }
    for (int i = 0; i < 2 * kFftPoints; ++i) hold[i] = std::uint16_t(store[i]);
}

// ---- log axis ----

std::vector<std::int32_t> LogAxisBounds(double cellsPerDecade) {
    std::vector<std::int32_t> t(kFftBins + 1, 0);
    for (int n = 1; n <= kFftBins; ++n) t[size_t(n)] = std::int32_t(std::nearbyint(std::log10(double(n)) * cellsPerDecade));
    return t;
}

void LinToLogHalf(std::int32_t* half, std::int16_t* compact, std::int16_t* cells,
                  const std::vector<std::int32_t>& bounds) {
    for (int k = 0; k < kFftBins; ++k) compact[k] = std::int16_t(half[2 * k]);
    int counter = 0;
    for (int n = 1; n <= kFftBins; ++n)
        while (counter < bounds[size_t(n)]) {
            cells[counter / 2] = compact[n - 1];
            counter += 2;
        }
    for (int j = 0; j < kLogAxisEntries; ++j) half[j] = cells[kLogAxisFirstCell + 2 * j];
}

void LogToLinHalf(std::int32_t* half, const std::int16_t* compact) {
    for (int k = 0; k < kFftBins; ++k) half[2 * k] = half[2 * k + 1] = compact[k];
}

// ---- frequency-peak estimate ----

void PrepareUnwindowed(const std::int32_t* x, float* im) {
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
        codes[k] = std::max(0, table.Code(std::sqrt(r * r + i * i)));
    }
    int p = 1;
    for (int k = 2; k <= 2046; ++k)
        if (codes[k] > codes[p]) p = k;
    if (codes[p] <= 0) return std::nullopt;
    const double lo = codes[p - 1], mid = codes[p], hi = codes[p + 1];
    double f = p;
    if (lo < hi)
        f = p + 0.5 * (hi - lo) / (mid - lo);
    else if (hi < lo)
        f = p - 0.5 * (lo - hi) / (mid - hi);
    return std::clamp(f, p - 0.5, p + 0.5);
}

}  // namespace spectrum
