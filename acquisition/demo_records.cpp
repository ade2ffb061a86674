// The demo's acquisition: the trigger search over a display table and the
// record built from both tables, stepped and repeated by the time/div.
#include <chrono>
#include <cstddef>
#include <random>

#include "acquisition/demo.h"
#include "acquisition/demo_random.h"
#include "acquisition/frame_decode.h"
#include "acquisition/sample_buffers.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/panel/front_panel.h"

namespace {

// Default-constructed, so it gives the same sequence on every start until SeedDemoRandom reseeds
// it from the clock.
std::minstd_rand g_random;
const bool kRandomKept = module_state::Keep(g_random);

// One time/div row: the lookup key and the Step and Repeat it sets.
struct Stepping {
    int key;
    std::uint16_t step;
    std::uint16_t repeat;
};

// Up to 1000 (10 us/div and faster, and the math functions' 50) the key is
// TimeDivValue / 250 rounded; above it TimeDivValue / 2500 rounded.
constexpr Stepping kFast[] = {{0, 4, 1}, {1, 4, 1}, {2, 8, 1}, {4, 16, 1}};
// Example: key 1 (TimeDivValue 2500) gives Step 2 and Repeat 50, so each table entry fills 50
// record samples.
constexpr Stepping kSlow[] = {{1, 2, 50},   {2, 2, 20},    {4, 2, 10},    {8, 2, 5},     {20, 2, 2},
                              {40, 2, 1},   {80, 4, 1},    {200, 10, 1},  {400, 20, 1},  {800, 40, 1},
                              {2000, 100, 1}, {4000, 200, 1}, {8000, 400, 1}, {20000, 500, 1}};

template <std::size_t N>
void Apply(const Stepping (&rows)[N], int key) {
    // Linear search; a key with no row, such as 3 in kFast, leaves Step and Repeat unchanged.
    for (const Stepping& r : rows)
        if (r.key == key) {
            DemoSource.Step = r.step;
            DemoSource.Repeat = r.repeat;
            return;
        }
}

// The display table entry at byte offset `pos` (kept inside 0..599).
int Code(int table, int pos) {
    // Offsets outside 0..599 fall back to entry 0; odd offsets round down, e.g. 7 gives entry 3.
    const int entry = (pos >= 0 && pos < kDemoTableBytes ? pos : 0) / 2;
    // Only the low byte is kept, which leaves the 0..255 codes that ScaleTable writes unchanged.
    return DemoTableEntry(table + entry) & 0xFF;
}

}  // namespace

void SeedDemoRandom() {
    g_random.seed(std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

int DemoRandomBit() { return int(g_random() & 1u); }

void SetDemoStepping() {
    const double v = instrument.settings.TimeDivValue;
    // Trace: 500 gives int(2.5) = 2, so Step 8 and Repeat 1; 5000 gives 5000/2500 + 0.5 = 2.5, so
    // key 2 in kSlow, Step 2 and Repeat 20.
    if (v <= 1000)
        Apply(kFast, int(v / 250 + 0.5));
    else
        Apply(kSlow, int(v / 2500 + 0.5));
}

void FindDemoTrigger() {
    SetDemoStepping();
    if (instrument.settings.TriggerMode != kTriggerModeOn) {
        // Free-running: the record starts at FreeRunPos, which ReadDemoRecord moves 20 bytes per
        // record, so the trace scrolls.
        DemoSource.ReadPos = DemoSource.FreeRunPos >= kDemoTableBytes ? 0 : DemoSource.FreeRunPos;
        DemoSource.TriggerFound = 1;
        return;
    }
    // There is no external demo signal, so an external trigger never fires.
    if (instrument.settings.TriggerSource == kTriggerSourceExt) {
        DemoSource.TriggerFound = 0;
        return;
    }
    const int table = instrument.settings.TriggerSource == kTriggerSourceCh1 ? kDemoCh1Table : kDemoCh2Table;
    int level = instrument.settings.TriggerLevel;
    // Other levels rise by 0 or 1 at random, so the crossing point jitters by one code between
    // records.
    if (level != 0 && level != 255) level += DemoRandomBit();
    const bool rising = instrument.settings.TriggerEdge == kTriggerEdgeUp;
    // First a sample on the near side of the level, then one past it.
    bool armed = false;
    // Checks entries 0..298 in order without wrapping, and takes the first crossing after the
    // arming sample.
    for (int i = 0; i < kDemoTableLength - 1; ++i) {
        const int v = DemoTableEntry(table + i);
        // For a falling edge the tests swap; a sample equal to the level counts as neither side.
        const bool below = rising ? v < level : v > level;
        const bool above = rising ? v > level : v < level;
        if (!armed) {
            armed = below;
            continue;
        }
        if (!above) continue;
        // Back from the crossing by the groups before the trigger sample.
        const int back = (kDemoTriggerSample / DemoSource.Repeat) * DemoSource.Step % kDemoTableBytes;
        DemoSource.ReadPos = std::uint16_t((2 * i - back + kDemoTableBytes) % kDemoTableBytes);
        DemoSource.TriggerFound = 1;
        return;
    }
    DemoSource.TriggerFound = 0;
}

void ReadDemoRecord() {
    if (ProgramLife.LastSettings.Changed) {
        // A settings change restarts spectrum averaging with equal 0.5 weights.
        RecordPipeline.SpectrumAveraging.AverageRestart = 3;
        RecordPipeline.SpectrumAveraging.VectorWeight = 0.5;
        RecordPipeline.SpectrumAveraging.VectorComplement = 0.5;
    }
    // Advances on every record, even when the trigger set ReadPos.
    DemoSource.FreeRunPos += 20;
    if (DemoSource.FreeRunPos >= kDemoTableBytes) DemoSource.FreeRunPos = 0;

    // In both modes CH2 fills the first 4096 entries and CH1 the next 4096.
    std::int32_t* out = RecordPipeline.FftMode ? RecordBuffers.FftInput.data() : RecordBuffers.Samples.data();
    // Guards against a Repeat of 0, which would divide by zero.
    const int repeat = DemoSource.Repeat > 0 ? DemoSource.Repeat : 1;
    // Example: Repeat 50 gives 81 groups, or 4050 samples, so the last 46 samples of each channel
    // are not written.
    const int groups = kDemoRecordSamples / repeat;
    int pos = DemoSource.ReadPos;
    int k = 0;
    for (int g = 0; g < groups; ++g) {
        // Wraps to 0 instead of by modulo, e.g. with Step 400 the offset goes 0, 400, then 0.
        if (pos >= kDemoTableBytes) pos = 0;
        const std::int32_t ch2 = Code(kDemoCh2Table, pos);
        const std::int32_t ch1 = Code(kDemoCh1Table, pos);
        for (int r = 0; r < repeat; ++r, ++k) {
            out[k] = ch2;
            out[kDemoRecordSamples + k] = ch1;
        }
        pos += DemoSource.Step;
    }

    if (RecordPipeline.FftMode) {
        // Spectrum mode adds 0 or 1 of noise to the first kSampleStoreSize entries and skips the
        // history.
        for (int i = 0; i < kSampleStoreSize; ++i) out[i] += DemoRandomBit();
        return;
    }
    // Only time-domain records are stored, and History.Armed is set after the store.
    StoreRecordInHistory();
    RecordPipeline.History.Armed = 1;
}
