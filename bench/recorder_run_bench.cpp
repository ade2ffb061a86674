// The transient recorder's Run at 10 ms for a simulated hour (360,000
// ticks), headless: each iteration is one tick of the sample clock with its
// status poll, newest-sample exchange, live drawing on the overlay and the
// sweep wraps. Against the emulated instrument the CPU time per tick
// includes the emulator's side of the exchange; the demo run is the
// program's work alone. Counters: heap allocations per tick (inside the
// tick handler, the emulated instrument's own left out) and resident
// memory at the start and end of the hour.
// Targets: under 1 % of one core (100 us per 10 ms tick), no allocation per
// tick, memory flat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "scope/windows/main_form.h"
#include "bench/allocation_count.h"
#include "bench/uncounted_device.h"
#include "common/scope_state.h"
#include "device/usb_link.h"
#include "recorder/recorder_windows.h"
#include "tests/support/emulated_scope.h"
#include "tests/support/program_fixture.h"

namespace {

long ResidentKb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

constexpr long kTicksPerHour = 360000;

void RecorderHour(benchmark::State& state, bool demo) {
    test::ProgramFixture program;
    program.Start();
    mainWindow->startupTimer->SetEnabled(false);
    test::EmulatedInstrument& device = program.bus().AddInstrument();
    UncountedDeviceBus countedAsDevice(program.bus());
    test::EmulatedScope scope(device);
    scope.SetRecorderSignal([](int n) { return std::pair{std::uint8_t(n % 251), std::uint8_t(200 - n % 97)}; });
    DeviceLink.Demo = demo ? 1 : 0;
    if (!demo && OpenDeviceH() != 0) {
        state.SkipWithError("the emulated instrument did not open");
        return;
    }
    mainWindow->displayPanel.OpenRecorder();
    RecorderWindow& rec = *recorderWindow;
    rec.runButton->UserClick();
    // One sweep first, so the overlay, the point lists and the emulator's
    // record have their working size.
    program.app().RunFor(2001 * 10);
    scope.ClearRecord();
    const long rssStart = ResidentKb();
    long allocations = 0, ticks = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        rec.OnSampleTimer(rec.sampleTimer);
        allocations += AllocationCount() - before;
        if (++ticks % 1000 == 0) {
            // The emulator keeps every transfer; that record is not the program's.
            state.PauseTiming();
            scope.ClearRecord();
            state.ResumeTiming();
        }
    }
    const long rssEnd = ResidentKb();
    rec.runButton->UserClick();
    state.counters["allocs_per_tick"] = double(allocations) / double(ticks ? ticks : 1);
    state.counters["rss_start_kb"] = double(rssStart);
    state.counters["rss_end_kb"] = double(rssEnd);
    state.counters["samples"] = double(ticks);
}

void BM_RecorderRunHourDevice(benchmark::State& s) { RecorderHour(s, false); }
void BM_RecorderRunHourDemo(benchmark::State& s) { RecorderHour(s, true); }

}  // namespace

BENCHMARK(BM_RecorderRunHourDevice)->Iterations(kTicksPerHour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecorderRunHourDemo)->Iterations(kTicksPerHour)->Unit(benchmark::kMicrosecond);
