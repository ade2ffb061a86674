// The spectrum analyser per record. The headline figure is
// BM_SpectrumRecord_WholePath: everything the program does for one record
// in spectrum mode (window, transform, magnitudes, history and codes), to be
// read beside FFTW's 4096-point real transform alone (BM_SpectrumRecord_
// FftwTransformOnly*, when FFTW is there). BM_SpectrumStep_* time one step
// of the path per variant of its vector routine (.../plain, .../avx2,
// .../avx512); a step's figure is never the path's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/aligned_allocator.h"
#include "scope/dsp/spectrum_transform.h"
#include "scope/dsp/spectrum_variants.h"

#ifdef LUMETRA_HAVE_FFTW
#include <fftw3.h>
#endif

using namespace spectrum;

namespace {

// On 64-byte boundaries like the program's work areas.
using Floats = std::vector<float, AlignedAllocator<float>>;
using Doubles = std::vector<double, AlignedAllocator<double>>;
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

// The work areas of one record, with the table and the window built.
struct Work {
    Floats slots = Floats(kTwiddleFloats), re = Floats(kFftPoints), im = Floats(kFftPoints),
           window = Floats(kFftPoints), average = Floats(kFftPoints), history = Floats(8 * kFftBins);
    Ints display = Ints(kFftPoints), db = Ints(kFftPoints);
    FftPlan plan;
    std::vector<std::int32_t> x = Record();
    Work() {
        BuildTwiddleSlots(slots.data());
        plan.Load(slots.data());
        FillWindow(FftWindowKind::Hamming, window.data());
    }
    // The record as the transform's input (mean-free codes).
    void LoadInput() {
        for (int n = 0; n < kFftPoints; ++n) im[size_t(n)] = float(x[size_t(n)] - 128);
    }
};

// The whole path of one record as the program runs it (the widest variants
// the processor has), as FFT does for every record in spectrum mode.
void BM_SpectrumRecord_WholePath(benchmark::State& state) {
    Work w;
    std::int32_t restart = 1;
    double weight = 0.05, complement = 0.95;
    int slot = 0;
    for (auto _ : state) {
        PrepareRecord(w.x.data(), false, {restart, weight, complement}, w.average.data(), w.window.data(), 1.852,
                      w.im.data());
        Transform(w.plan, w.re.data(), w.im.data());
        MagnitudesToCodes(w.re.data(), w.im.data(), w.history.data(), slot, false, w.display.data(), w.db.data());
        slot = (slot + 1) & 7;
        benchmark::DoNotOptimize(w.display.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpectrumRecord_WholePath);

#ifdef LUMETRA_HAVE_FFTW
// FFTW's 4096-point real-to-complex transform alone, double and single
// precision, planned with FFTW_PATIENT (its most thorough planning, so every
// run compares against the same, fastest plan).
void BM_SpectrumRecord_FftwTransformOnlyDouble(benchmark::State& state) {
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
BENCHMARK(BM_SpectrumRecord_FftwTransformOnlyDouble);

void BM_SpectrumRecord_FftwTransformOnlyFloat(benchmark::State& state) {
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
BENCHMARK(BM_SpectrumRecord_FftwTransformOnlyFloat);
#endif

// ---- one step per variant ----

// The transform (bit reversal and twelve stages) of a loaded record.
void TransformStep(benchmark::State& state, TransformFn transform) {
    Work w;
    for (auto _ : state) {
        w.LoadInput();
        transform(w.plan, w.re.data(), w.im.data());
        benchmark::DoNotOptimize(w.re.data());
        benchmark::ClobberMemory();
    }
}

// Record preparation of a fresh record, in its two parts: the copy with
// its sum, and the window.
void CopyRecordStep(benchmark::State& state, CopyRecordFn copy) {
    Work w;
    for (auto _ : state) {
        benchmark::DoNotOptimize(copy(w.x.data(), w.average.data()));
        benchmark::ClobberMemory();
    }
}

void ApplyWindowStep(benchmark::State& state, ApplyWindowFn window) {
    Work w;
    for (int n = 0; n < kFftPoints; ++n) w.average[size_t(n)] = float(w.x[size_t(n)]);
    for (auto _ : state) {
        window(w.average.data(), 128.25, 1.852, w.window.data(), w.im.data());
        benchmark::DoNotOptimize(w.im.data());
        benchmark::ClobberMemory();
    }
}

// Magnitudes of the transformed record into one history slot, with codes.
void MagnitudesToCodesStep(benchmark::State& state, MagnitudesToCodesFn codes) {
    Work w;
    w.LoadInput();
    Transform(w.plan, w.re.data(), w.im.data());
    int slot = 0;
    for (auto _ : state) {
        codes(w.re.data(), w.im.data(), w.history.data(), slot, false, w.display.data(), w.db.data());
        slot = (slot + 1) & 7;
        benchmark::DoNotOptimize(w.display.data());
        benchmark::ClobberMemory();
    }
}

// Codes of 2048 magnitudes (the moving RMS's last step).
void WriteCodesStep(benchmark::State& state, WriteCodesFn codes) {
    Work w;
    w.LoadInput();
    Transform(w.plan, w.re.data(), w.im.data());
    Doubles m(kFftBins);
    for (int k = 0; k < kFftBins; ++k) m[size_t(k)] = std::hypot(double(w.re[size_t(k)]), double(w.im[size_t(k)]));
    for (auto _ : state) {
        codes(m.data(), w.display.data(), w.db.data());
        benchmark::DoNotOptimize(w.display.data());
        benchmark::ClobberMemory();
    }
}

// One benchmark per variant the processor has, named for its instruction set.
template <class Fn, class Run>
void RegisterSteps(const std::string& name, std::span<const cpu::Variant<Fn>> variants, Run run) {
    for (const auto& v : variants)
        if (cpu::Has(v.needs))
            benchmark::RegisterBenchmark((name + "/" + cpu::Name(v.needs)).c_str(),
                                         [run, fn = v.fn](benchmark::State& st) { run(st, fn); });
}

const bool kStepsRegistered = [] {
    RegisterSteps("BM_SpectrumStep_Transform", TransformVariants(), TransformStep);
    RegisterSteps("BM_SpectrumStep_PrepareCopy", CopyRecordVariants(), CopyRecordStep);
    RegisterSteps("BM_SpectrumStep_PrepareWindow", ApplyWindowVariants(), ApplyWindowStep);
    RegisterSteps("BM_SpectrumStep_MagnitudesToCodes", MagnitudesToCodesVariants(), MagnitudesToCodesStep);
    RegisterSteps("BM_SpectrumStep_WriteCodes", WriteCodesVariants(), WriteCodesStep);
    return true;
}();

}  // namespace
