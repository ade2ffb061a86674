// Canvas drawing speed: a trace is a 650-point not-xor polyline drawn and
// erased for every record, and the readouts are a handful of opaque texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/graphics.h"

namespace {

std::vector<ui::Point> Trace() {
    std::vector<ui::Point> pts;
    for (int i = 0; i < 650; ++i)
        pts.push_back({11 + i, 20 + 128 + int(std::lround(120 * std::sin(i * 0.05)))});
    return pts;
}

void BM_TracePolyline(benchmark::State& state) {
    ui::Bitmap bm(672, 299, 0xF5FFFF);
    ui::Canvas& c = bm.GetCanvas();
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.width = int(state.range(0));
    const auto pts = Trace();
    for (auto _ : state) {
        c.Polyline(pts);
        benchmark::DoNotOptimize(bm.Words());
    }
}
BENCHMARK(BM_TracePolyline)->Arg(1)->Arg(2);

void BM_TraceLineTo(benchmark::State& state) {
    ui::Bitmap bm(672, 299, 0xF5FFFF);
    ui::Canvas& c = bm.GetCanvas();
    c.pen.mode = ui::PenMode::NotXor;
    const auto pts = Trace();
    for (auto _ : state) {
        c.MoveTo(pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) c.LineTo(pts[i].x, pts[i].y);
        benchmark::DoNotOptimize(bm.Words());
    }
}
BENCHMARK(BM_TraceLineTo);

// A record at a slow timebase: five samples per pixel column, so the trace
// jumps tens of rows between columns and fills a band of steep segments.
// Drawn and erased, as every record does, with the one-pixel channel pen
// and the two-pixel math pen; the second argument 1 walks the polyline
// step by step, for comparison with the run painter.
std::vector<ui::Point> Band() {
    std::vector<ui::Point> pts;
    for (int i = 0; i < 651; ++i) {
        const double t = 5.0 * i * 2 * M_PI;
        const int code = int(std::lround(127 + 100 * std::sin(t / 61.0) + 60 * std::sin(t / 23.0 + 1) / 2));
        pts.push_back({11 + i, 20 + 255 - std::clamp(code, 0, 255)});
    }
    return pts;
}

void BM_BandPolyline(benchmark::State& state) {
    ui::Bitmap bm(672, 299, 0xF5FFFF);
    ui::Canvas& c = bm.GetCanvas();
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.width = int(state.range(0));
    const auto pts = Band();
    const bool byPixels = state.range(1) != 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            if (byPixels)
                c.PolylineByPixels(pts.data(), int(pts.size()));
            else
                c.Polyline(pts);
        }
        benchmark::DoNotOptimize(bm.Words());
    }
}
BENCHMARK(BM_BandPolyline)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_ReadoutText(benchmark::State& state) {
    ui::Bitmap bm(672, 299, 0xF5FFFF);
    ui::Canvas& c = bm.GetCanvas();
    c.brush.color = 0xF5FFFF;
    for (auto _ : state) {
        c.TextOut(603, 3, "100us/div");
        c.TextOut(21, 3, "CH1 500mV");
        c.ClearTexts();
    }
}
BENCHMARK(BM_ReadoutText);

}  // namespace
