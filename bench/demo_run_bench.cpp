// A demo Run headless: per record the trigger search, the record built from
// the demo tables, the traces of the previous record removed and the new
// ones drawn on the 672 x 299 scope image. Items per second are records per
// second; the CPU time column is the processor time per record.
#include <benchmark/benchmark.h>

#include "acquisition/acquisition_controller.h"
#include "acquisition/demo.h"
#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

namespace {

constexpr int kRecords = 2000;

void DemoRun(benchmark::State& state, TimeDivValue timeDiv, std::uint16_t sampleStep, bool triggered) {
    ui::Bitmap image(kScopeImageWidth, kScopeImageHeight, ui::colors::White);
    SetScopeBitmap(&image);
    ComputeGraticuleOrigin();
    DeriveDisplayColours(false);
    BuildInterpolationKernels();
    WorkBlocks.Allocate();
    DeviceLink.Demo = 1;
    Acquisition().Begin(AcquisitionState::Run);  // drawn as while Run acquires
    PrepareDemoMode();
    instrument.settings.Ch1VoltsPerDiv = 27;
    instrument.settings.Ch2VoltsPerDiv = 27;
    instrument.settings.TimeDivValue = timeDiv;
    instrument.settings.SampleStep = sampleStep;
    VerticalState.Position.Ch1 = -20;
    VerticalState.Position.Ch2 = 20;
    instrument.settings.TriggerMode = triggered ? kTriggerModeOn : kTriggerModeOff;
    instrument.settings.TriggerSource = kTriggerSourceCh1;
    instrument.settings.TriggerEdge = kTriggerEdgeUp;
    instrument.settings.TriggerLevel = 188;
    ScopeView.Horizontal.Zoom = sampleStep;
    BuildDemoDisplayTables();
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);

    long taken = 0;
    for (auto _ : state) {
        FindDemoTrigger();
        if (DemoSource.TriggerFound != 1) continue;
        EraseTraces(MainPicture);
        ReadDemoRecord();
        DrawTracesAndNotes(MainPicture);
        ++taken;
    }
    state.SetItemsProcessed(taken);
    benchmark::DoNotOptimize(image.Words()[300 * 100]);
    SetScopeBitmap(nullptr);
    WorkBlocks.Free();
}

void BM_DemoRunFreeRun1ms(benchmark::State& s) { DemoRun(s, 100000, 5, false); }
void BM_DemoRunTriggered1ms(benchmark::State& s) { DemoRun(s, 100000, 5, true); }
void BM_DemoRunTriggered02ms(benchmark::State& s) { DemoRun(s, 20000, 5, true); }

}  // namespace

BENCHMARK(BM_DemoRunFreeRun1ms)->Iterations(kRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoRunTriggered1ms)->Iterations(kRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoRunTriggered02ms)->Iterations(kRecords)->Unit(benchmark::kMicrosecond);
