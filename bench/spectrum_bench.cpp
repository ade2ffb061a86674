// The spectrum path of one record (window, transform, magnitudes, display
// and dB codes) beside FFTW's 4096-point real transform, when FFTW is there.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/aligned_allocator.h"
#include "scope/spectrum_transform.h"

#ifdef LUMETRA_HAVE_FFTW
#include <fftw3.h>
#endif

using namespace spectrum;

namespace {

// On 64-byte boundaries like the program's work areas.
using Floats = std::vector<float, AlignedAllocator<float>>;
using Ints = std::vector<std::int32_t, AlignedAllocator<std::int32_t>>;

std::vector<std::int32_t> Record() {
    std::vector<std::int32_t> x(kFftPoints);
    unsigned noise = 12345;
    for (int n = 0; n < kFftPoints; ++n) {
        noise = noise * 1103515245u + 12345u;
        x[size_t(n)] = std::int32_t(128 + 90 * std::sin(2 * std::numbers::pi * 301.3 * n / 4096) +
                                    int((noise >> 16) % 5) - 2);
    }
    return x;
}

// Window, transform, magnitudes and codes of one record into the display
// half, as FFT does for every record in spectrum mode.
void BM_SpectrumPath(benchmark::State& state) {
    Floats slots(kTwiddleFloats), re(kFftPoints), im(kFftPoints), window(kFftPoints),
        average(kFftPoints), history(8 * kFftBins);
    Ints display(kFftPoints), db(kFftPoints);
    BuildTwiddleSlots(slots.data());
    FftPlan plan;
    plan.Load(slots.data());
    FillWindow(FftWindowKind::Hamming, window.data());
    const auto x = Record();
    std::int32_t restart = 1;
    double weight = 0.05, complement = 0.95;
    int slot = 0;
    for (auto _ : state) {
        PrepareRecord(x.data(), false, {restart, weight, complement}, average.data(), window.data(), 1.852,
                      im.data());
        Transform(plan, re.data(), im.data());
        MagnitudesToCodes(re.data(), im.data(), history.data(), slot, false, display.data(), db.data());
        slot = (slot + 1) & 7;
        benchmark::DoNotOptimize(display.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpectrumPath);

// The transform alone (bit reversal and twelve stages).
void BM_SpectrumTransformOnly(benchmark::State& state) {
    Floats slots(kTwiddleFloats), re(kFftPoints), im(kFftPoints);
    BuildTwiddleSlots(slots.data());
    FftPlan plan;
    plan.Load(slots.data());
    const auto x = Record();
    for (auto _ : state) {
        for (int n = 0; n < kFftPoints; ++n) im[size_t(n)] = float(x[size_t(n)] - 128);
        Transform(plan, re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpectrumTransformOnly);

// The steps around the transform: record preparation, and magnitudes with
// their codes.
void BM_SpectrumPrepareOnly(benchmark::State& state) {
    Floats window(kFftPoints), average(kFftPoints), im(kFftPoints);
    FillWindow(FftWindowKind::Hamming, window.data());
    const auto x = Record();
    std::int32_t restart = 1;
    double weight = 0.05, complement = 0.95;
    for (auto _ : state) {
        PrepareRecord(x.data(), false, {restart, weight, complement}, average.data(), window.data(), 1.852,
                      im.data());
        benchmark::DoNotOptimize(im.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpectrumPrepareOnly);

void BM_SpectrumCodesOnly(benchmark::State& state) {
    Floats slots(kTwiddleFloats), re(kFftPoints), im(kFftPoints), history(8 * kFftBins);
    Ints display(kFftPoints), db(kFftPoints);
    BuildTwiddleSlots(slots.data());
    FftPlan plan;
    plan.Load(slots.data());
    const auto x = Record();
    for (int n = 0; n < kFftPoints; ++n) im[size_t(n)] = float(x[size_t(n)] - 128);
    Transform(plan, re.data(), im.data());
    int slot = 0;
    for (auto _ : state) {
        MagnitudesToCodes(re.data(), im.data(), history.data(), slot, false, display.data(), db.data());
        slot = (slot + 1) & 7;
        benchmark::DoNotOptimize(display.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpectrumCodesOnly);

#ifdef LUMETRA_HAVE_FFTW
// FFTW's 4096-point real-to-complex transform, double and single precision,
// planned with FFTW_PATIENT (its most thorough planning, so every run compares against the same, fastest plan).
void BM_FftwReal4096Double(benchmark::State& state) {
    double* in = fftw_alloc_real(kFftPoints);
    fftw_complex* out = fftw_alloc_complex(kFftPoints / 2 + 1);
    fftw_plan p = fftw_plan_dft_r2c_1d(kFftPoints, in, out, FFTW_PATIENT);
    const auto x = Record();
    for (int n = 0; n < kFftPoints; ++n) in[n] = x[size_t(n)] - 128;
    for (auto _ : state) {
        fftw_execute(p);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(p);
    fftw_free(in);
    fftw_free(out);
}
BENCHMARK(BM_FftwReal4096Double);

void BM_FftwReal4096Float(benchmark::State& state) {
    float* in = fftwf_alloc_real(kFftPoints);
    fftwf_complex* out = fftwf_alloc_complex(kFftPoints / 2 + 1);
    fftwf_plan p = fftwf_plan_dft_r2c_1d(kFftPoints, in, out, FFTW_PATIENT);
    const auto x = Record();
    for (int n = 0; n < kFftPoints; ++n) in[n] = float(x[size_t(n)] - 128);
    for (auto _ : state) {
        fftwf_execute(p);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(p);
    fftwf_free(in);
    fftwf_free(out);
}
BENCHMARK(BM_FftwReal4096Float);
#endif

}  // namespace
