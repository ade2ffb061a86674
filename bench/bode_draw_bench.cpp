// The Bode plot redrawn from its data text: 100 traces of 1000 points with
// the phase plot, as every scale, range or CH1 range change redraws it. The
// text is read once; later redraws use the traces already read. Target:
// under 16 ms per redraw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bode/bode_scale.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "platform/ui/application.h"
#include "platform/ui/headless/headless_backend.h"

namespace {

std::vector<std::string> DataText(int traces, int points) {
    std::vector<std::string> lines;
    for (int t = 0; t < traces; ++t) {
        lines.push_back("  Hz\t Vrms\tdBV\tdeg");
        for (int i = 0; i < points; ++i) {
            const double hz = 10 * std::pow(1000.0, double(i) / (points - 1));
            const double corner = 100.0 * (t + 1);
            const double gain = 1 / std::sqrt(1 + hz * hz / (corner * corner));
            const double phase = -std::atan(hz / corner) * 180 / 3.141592653589793;
            lines.push_back(bode::FrequencyText(hz) + "\t" + bode::ValueText(1.414 * gain) + "\t" +
                            bode::Fixed(20 * std::log10(1.414 * gain / 2.0) + 6.0, 3) + "\t" +
                            bode::Fixed(phase, 1));
        }
    }
    return lines;
}

struct Plot {
    Plot() : app(std::make_unique<ui::headless::HeadlessBackend>()), window(nullptr) {
        bodeWindow = &window;
        window.FormCreate(nullptr);
        Bode.Settings.MultiTrace = 1;
        Bode.Settings.PhasePlot = 1;
        window.dataMemo->SetLines(DataText(100, 1000));
        window.draw();  // reads the text
    }
    ~Plot() { bodeWindow = nullptr; }
    ui::Application app;
    BodeWindow window;
};

void BM_BodeRedrawFromCache(benchmark::State& state) {
    Plot p;
    for (auto _ : state) p.window.draw();
    benchmark::DoNotOptimize(p.window.plotImage->Picture().Words()[100]);
}

// A scale change between redraws, as the option buttons make.
void BM_BodeRedrawScaleChange(benchmark::State& state) {
    Plot p;
    int k = 0;
    for (auto _ : state) {
        Bode.Settings.VerticalScale = (++k & 1) ? 10 : 0;
        p.window.draw();
    }
    benchmark::DoNotOptimize(p.window.plotImage->Picture().Words()[100]);
}

// The first redraw after the text changed: reading included.
void BM_BodeRedrawWithRead(benchmark::State& state) {
    Plot p;
    const auto text = DataText(100, 1000);
    auto other = text;
    other.push_back("10000\t0.100\t-20.000\t-90.0");
    int k = 0;
    for (auto _ : state) {
        p.window.dataMemo->SetLines((++k & 1) ? other : text);
        p.window.draw();
    }
}

}  // namespace

BENCHMARK(BM_BodeRedrawFromCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodeRedrawScaleChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodeRedrawWithRead)->Unit(benchmark::kMillisecond);
