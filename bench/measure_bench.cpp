// The waveform measurements of one record: every row of both columns of the
// parameter table, without and with the phase row.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "scope/panel/measure.h"
#include "scope/dsp/measure_variants.h"

using namespace measure;

namespace {

// CH2 in entries 0..4095, CH1 in 4096..8191, like the sample store: CH1 a
// square wave, CH2 a sine 60 degrees behind, `period` samples per cycle.
std::vector<std::int32_t> Store(double period) {
    std::vector<std::int32_t> s(8193);
    for (int n = 0; n < 4096; ++n) {
        const double a = 2 * std::numbers::pi * n / period;
        s[size_t(4096 + n)] = std::sin(a) >= 0 ? 200 : 56;
        s[size_t(n)] = std::int32_t(std::nearbyint(128 + 90 * std::sin(a - std::numbers::pi / 3)));
    }
    return s;
}

void MeasureBoth(const std::vector<std::int32_t>& store) {
    ColumnSetup s;
    s.zero = 127;
    s.scale = ChannelScale(27, 1);
    s.rate = SampleRate(82);
    s.timeDivValue = 100000;
    s.ticked.fill(true);
    for (int ch = 1; ch <= 2; ++ch) {
        s.x = store.data() + (ch == 1 ? 4096 : 0);
        auto texts = ColumnTexts(s, [] { return std::optional<double>(); });
        benchmark::DoNotOptimize(texts.data());
    }
}

void BM_MeasureRecord(benchmark::State& state) {
    const auto store = Store(double(state.range(0)));
    for (auto _ : state) MeasureBoth(store);
}
BENCHMARK(BM_MeasureRecord)->Arg(125)->Unit(benchmark::kMicrosecond);

void BM_MeasureRecordWithPhase(benchmark::State& state) {
    const auto store = Store(double(state.range(0)));
    for (auto _ : state) {
        MeasureBoth(store);
        auto phi = Phase(store.data());
        benchmark::DoNotOptimize(phi);
    }
}
// 125 samples per cycle (1 kHz at 1 ms/div), 40 and 400.
BENCHMARK(BM_MeasureRecordWithPhase)->Arg(40)->Arg(125)->Arg(400)->Unit(benchmark::kMicrosecond);

// The longest search: a period of 3000 samples puts fewer than three maxima
// of the correlation within its 20000 lags, so every lag is computed and
// the phase is not measurable.
void BM_MeasureRecordWithPhaseFullSearch(benchmark::State& state) {
    const auto store = Store(3000);
    if (Phase(store.data())) {
        state.SkipWithError("the search ended early");
        return;
    }
    for (auto _ : state) {
        MeasureBoth(store);
        auto phi = Phase(store.data());
        benchmark::DoNotOptimize(phi);
    }
}
BENCHMARK(BM_MeasureRecordWithPhaseFullSearch)->Unit(benchmark::kMicrosecond);

// The phase alone over the full search, per variant of the correlation
// (.../plain, .../avx2, .../avx512), for the variants the processor has.
const bool kPhaseVariantsRegistered = [] {
    for (const auto& v : CorrelateTenVariants()) {
        if (!cpu::Has(v.needs)) continue;
        benchmark::RegisterBenchmark((std::string("BM_MeasureStep_PhaseFullSearch/") + cpu::Name(v.needs)).c_str(),
                                     [fn = v.fn](benchmark::State& state) {
                                         const auto store = Store(3000);
                                         for (auto _ : state) {
                                             auto phi = PhaseWith(fn, store.data());
                                             benchmark::DoNotOptimize(phi);
                                         }
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
