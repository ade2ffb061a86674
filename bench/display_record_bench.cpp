// One record through the per-record display path: decode an 8192-byte
// frame, remove the traces of the previous record and draw both traces of
// the new one on the 672 x 299 scope image. Reports the heap allocations
// made per record (expected: none). The same path with the record also
// published to the control library's shared memory, as the engines do,
// shows what publishing adds (target: under 5 %, no allocation).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "acquisition/frame_decode.h"
#include "bridge/program_blocks.h"
#include "app/scope_state.h"
#include "bench/allocation_count.h"
#include "scope/display.h"
#include "scope/trace_render.h"

namespace {

// Two frames of different sines, so every record moves both traces.
std::array<std::array<byte, kFrameBytes>, 2> MakeFrames() {
    std::array<std::array<byte, kFrameBytes>, 2> frames{};
    for (int f = 0; f < 2; ++f)
        for (int j = 0; j < 4096; ++j) {
            const double t = (j + 37 * f) * 2 * M_PI;
            frames[std::size_t(f)][std::size_t(2 * j + 1)] = byte(128 + 100 * std::sin(t / 61.0));  // CH1
            frames[std::size_t(f)][std::size_t(2 * j)] = byte(128 + 60 * std::sin(t / 23.0 + 1));   // CH2
        }
    return frames;
}

void RunRecords(benchmark::State& state, byte interpolationMode, byte linear, bool publish = false) {
    ui::Bitmap image(kScopeImageWidth, kScopeImageHeight, ui::colors::White);
    SetScopeBitmap(&image);
    ComputeGraticuleOrigin();
    DeriveDisplayColours(false);
    BuildInterpolationKernels();
    ScopeClearRequest = 1;
    putsataanko();
    AcquisitionIdle = 0;
    InterpolationMode = interpolationMode;
    LinearInterpolation = linear;
    const auto frames = MakeFrames();
    std::memcpy(UsbFrameBuffer.data(), frames[0].data(), kFrameBytes);
    LueData_Kora();
    piirrot();

    long records = 0;
    const long allocationsBefore = AllocationCount();
    for (auto _ : state) {
        poisto();
        std::memcpy(UsbFrameBuffer.data(), frames[std::size_t(records & 1)].data(), kFrameBytes);
        LueData_Kora();
        if (publish) PublishSampleStore();
        piirrot();
        ++records;
    }
    state.counters["allocations_per_record"] =
        records ? double(AllocationCount() - allocationsBefore) / double(records) : 0.0;
    benchmark::DoNotOptimize(image.Data()[300 * 100]);
    SetScopeBitmap(nullptr);
}

void BM_RecordSine02us(benchmark::State& state) { RunRecords(state, 1, 0); }
void BM_RecordSine01us(benchmark::State& state) { RunRecords(state, 2, 0); }
void BM_RecordLinear01us(benchmark::State& state) { RunRecords(state, 2, 1); }
void BM_RecordPlain1ms(benchmark::State& state) { RunRecords(state, 0, 0); }

// Publishing alone, for the share of it in the whole path.
void BM_PublishRecordAlone(benchmark::State& state) {
    setenv("LUMETRA_SHM_SUFFIX", ("bench" + std::to_string(getpid())).c_str(), 1);
    OpenProgramBlocks();
    const long allocationsBefore = AllocationCount();
    long records = 0;
    for (auto _ : state) {
        PublishSampleStore();
        ++records;
    }
    state.counters["allocations_per_record"] =
        records ? double(AllocationCount() - allocationsBefore) / double(records) : 0.0;
    CloseProgramBlocks();
}

void BM_RecordPlain1msPublished(benchmark::State& state) {
    // Blocks of this benchmark's own.
    setenv("LUMETRA_SHM_SUFFIX", ("bench" + std::to_string(getpid())).c_str(), 1);
    OpenProgramBlocks();
    RunRecords(state, 0, 0, true);
    CloseProgramBlocks();
}

}  // namespace

BENCHMARK(BM_RecordSine02us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordSine01us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordLinear01us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordPlain1ms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordPlain1msPublished)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PublishRecordAlone)->Unit(benchmark::kMicrosecond);
