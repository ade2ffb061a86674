// One record through the per-record display path: decode an 8192-byte
// frame, remove the traces of the previous record and draw both traces of
// the new one on the 672 x 299 scope image (and, with the Big Screen shown,
// on its 982 x 555 image too). Reports the heap allocations
// made per record (expected: none). The same path with the record also
// published to the control library's shared memory, as the engines do,
// shows what publishing adds (target: under 5 %, no allocation).
// Persist down in the colour-graded mode (forgetting after 32 records)
// and in the variable mode (16 records) paints the pictures during each
// removal pass; the sum and the XY plot draw the math trace: each record
// of those within 0.2 ms, no allocation.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "acquisition/acquisition_controller.h"
#include "acquisition/frame_decode.h"
#include "bridge/program_blocks.h"
#include "common/scope_state.h"
#include "bench/allocation_count.h"
#include "platform/ui/application.h"
#include "platform/ui/headless/headless_backend.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/panel/persistence.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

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

// `prepare` runs once the image exists, before the first record is drawn.
template <class Prepare>
void RunRecords(benchmark::State& state, byte interpolationMode, byte linear, bool publish, Prepare&& prepare) {
    ui::Bitmap image(kScopeImageWidth, kScopeImageHeight, ui::colors::White);
    SetScopeBitmap(&image);
    ComputeGraticuleOrigin();
    DeriveDisplayColours(false);
    BuildInterpolationKernels();
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    prepare();
    Acquisition().Begin(AcquisitionState::Single);  // drawn as while an acquisition is on
    TraceBuilder.Interpolation = interpolationMode;
    TraceBuilder.Linear = linear;
    const auto frames = MakeFrames();
    std::memcpy(RecordBuffers.DeviceFrame.data(), frames[0].data(), kFrameBytes);
    DecodeFrame();
    DrawTracesAndNotes(MainPicture);

    long records = 0;
    const long allocationsBefore = AllocationCount();
    for (auto _ : state) {
        EraseTraces(MainPicture);
        std::memcpy(RecordBuffers.DeviceFrame.data(), frames[std::size_t(records & 1)].data(), kFrameBytes);
        DecodeFrame();
        if (publish) PublishSampleStore();
        DrawTracesAndNotes(MainPicture);
        ++records;
    }
    state.counters["allocations_per_record"] =
        records ? double(AllocationCount() - allocationsBefore) / double(records) : 0.0;
    benchmark::DoNotOptimize(image.Words()[300 * 100]);
    SetScopeBitmap(nullptr);
}

void RunRecords(benchmark::State& state, byte interpolationMode, byte linear, bool publish = false) {
    RunRecords(state, interpolationMode, linear, publish, [] {});
}

// Persist down in a picture mode, as the Persist button leaves it: the
// plain trace off, the ramps built from the channel colours, the counters
// and rings empty.
void PressPersist(int mode) {
    auto& s = PersistenceSettings;
    s = PersistenceSettingsT{};
    s.Mode = mode;
    s.GradedDuration = 31;
    s.VariableDuration = 15;
    s.RampTop = mode == 2 ? s.HighColor - s.LowColor : s.VariableDuration;
    const ui::Color background = UserColors.Scope.Background;
    SampleColourWalk(PersistenceColourWalk(XorPenFor(ScopeScreen.Pens.Ch1, background), mode, 1, background), s.RampTop,
                     background, PersistenceBlocks.Ramp.Ch1.data(), kPersistenceRampSize);
    SampleColourWalk(PersistenceColourWalk(XorPenFor(ScopeScreen.Pens.Ch2, background), mode, 2, background), s.RampTop,
                     background, PersistenceBlocks.Ramp.Ch2.data(), kPersistenceRampSize);
    PersistenceBlocks.Main.Counters.Ch1.fill(0);
    PersistenceBlocks.Main.Counters.Ch2.fill(0);
    PersistenceBlocks.Main.Ring.Ch1.fill(0);
    PersistenceBlocks.Main.Ring.Ch2.fill(0);
    PersistenceBlocks.Main.RingIndex = PersistenceRingIndexT{};
    PersistenceMode.Down = 1;
    PersistenceMode.PlainTraces = 0;
}

void ReleasePersistState() {
    PersistenceMode.Down = 0;
    PersistenceMode.PlainTraces = 1;
    PersistenceSettings = PersistenceSettingsT{};
}

// A math function shown, at 1 V/div on both channels with ground on the
// centre line.
void ShowMath(byte MathModeT::*function) {
    ScopeView.Math = MathModeT{};
    ScopeView.Math.*function = 1;
    ScopeView.Math.NormalView = 0;
    instrument.settings.Ch1VoltsPerDiv = instrument.settings.Ch2VoltsPerDiv = 27;
    instrument.groundLevel.Ch1 = instrument.groundLevel.Ch2 = 128;
    DeriveDisplayColours(false);
}

void BM_RecordSine02us(benchmark::State& state) { RunRecords(state, 1, 0); }
void BM_RecordSine01us(benchmark::State& state) { RunRecords(state, 2, 0); }
void BM_RecordLinear01us(benchmark::State& state) { RunRecords(state, 2, 1); }
void BM_RecordPlain1ms(benchmark::State& state) { RunRecords(state, 0, 0); }

void BM_RecordSine02usColourGraded(benchmark::State& state) {
    RunRecords(state, 1, 0, false, [] { PressPersist(2); });
    ReleasePersistState();
}
void BM_RecordSine02usVariable(benchmark::State& state) {
    RunRecords(state, 1, 0, false, [] { PressPersist(3); });
    ReleasePersistState();
}
// The math trace is built without interpolation, beside the channels: at
// 0.5 us/div (one sample per 4 px, where a function moves the fastest
// time/divs) and at 1 ms/div (5 samples per pixel: both sines fill a band).
void RunMath(benchmark::State& state, byte MathModeT::*function, bool halfMicrosecond) {
    RunRecords(state, 0, 0, false, [&] {
        ShowMath(function);
        if (halfMicrosecond) {
            instrument.settings.DisplayStretch = 4;
            ScopeView.Horizontal.Zoom = 1.0;
        }
    });
    ScopeView.Math = MathModeT{};
    instrument.settings.DisplayStretch = 2;
    ScopeView.Horizontal.Zoom = 10.0;
}
void BM_RecordMathSum05us(benchmark::State& state) { RunMath(state, &MathModeT::Add, true); }
void BM_RecordMathXy05us(benchmark::State& state) { RunMath(state, &MathModeT::XyPlot, true); }
void BM_RecordMathSum1ms(benchmark::State& state) { RunMath(state, &MathModeT::Add, false); }
void BM_RecordMathXy1ms(benchmark::State& state) { RunMath(state, &MathModeT::XyPlot, false); }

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

// The same path with the Big Screen shown: every record is drawn on both
// pictures (target: the Big Screen adds at most 1.6 times the main
// picture's drawing, the whole record within 0.5 ms, no allocation).
struct ShownBigScreen {
    ShownBigScreen() : app(std::make_unique<ui::headless::HeadlessBackend>()) {
        app.CreateForm(bigScreenWindow);
        bigScreenWindow->Show();
    }
    ~ShownBigScreen() { bigScreenWindow->Hide(); }
    ui::Application app;
};

void BM_RecordSine01usBigScreen(benchmark::State& state) {
    ShownBigScreen big;
    RunRecords(state, 2, 0);
}
void BM_RecordSine02usColourGradedBigScreen(benchmark::State& state) {
    ShownBigScreen big;
    RunRecords(state, 1, 0, false, [] {
        PressPersist(2);
        bigScreenWindow->ClearPersistencePictures();
    });
    ReleasePersistState();
}

}  // namespace

BENCHMARK(BM_RecordSine02us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordSine01us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordLinear01us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordPlain1ms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordSine02usColourGraded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordSine02usVariable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordMathSum05us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordMathXy05us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordMathSum1ms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordMathXy1ms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordPlain1msPublished)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PublishRecordAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordSine01usBigScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordSine02usColourGradedBigScreen)->Unit(benchmark::kMicrosecond);
