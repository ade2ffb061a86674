// Point builders of the traces: the plain builder for channel, spectrum,
// math and XY traces and the two interpolating builders of the fastest
// timebases. Each fills TraceBuilder.Points and hands it to the painter.
#include <algorithm>
#include <cmath>

#include "acquisition/sample_buffers.h"
#include "common/round_nearest.h"
#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

namespace {

// Sample codes are 0..255; a record loaded from a file may hold anything in
// its 32-bit entries, so every code is limited here, before it can reach
// the painter. Codes from the instrument pass unchanged.
inline int Code(int index) { return std::clamp(RecordBuffers.Samples[std::size_t(index)], 0, 255); }

// Round to the nearest integer, a half to the even neighbour. Values far
// outside the picture are limited first so the conversion cannot overflow
// (they end up limited to 0..255 anyway).
inline int Rnd(double v) { return RoundNearestInt(std::clamp(v, -1.0e7, 1.0e7)); }

// Code between entries d and d + 1 at fraction f. The fractions of whole
// and half steps, which the running traces take, are worked out in
// integers to the same value: entry d itself, or the two entries' mean
// with a half rounded to the even neighbour.
inline int Between(int d, double f) {
    if (f == 0) return Code(d);
    if (f == 0.5) {
        const int sum = Code(d) + Code(d + 1), half = sum >> 1;
        return (sum & 1) && (half & 1) ? half + 1 : half;
    }
    return Rnd(f * Code(d + 1) + (1 - f) * Code(d));
}

double MillivoltsPerDiv(VoltsPerDivCode code, double old) {
    switch (code) {
        case 1: return 3000;
        case 27: return 1000;
        case 11: return 300;
        case 29: return 100;
        case 13: return 30;
        case 30: return 10;
        default: return old;
    }
}

// The math trace keeps the scale it was drawn with until it is removed.
void UpdateMathScale(const ScopePicture& pic) {
    if (ScopeView.Math.NormalView != 0 || pic.OnScreen.Math != 0) return;
    TraceBuilder.MathScale.Ch1MvPerDiv = MillivoltsPerDiv(instrument.settings.Ch1VoltsPerDiv, TraceBuilder.MathScale.Ch1MvPerDiv);
    TraceBuilder.MathScale.Ch2MvPerDiv = MillivoltsPerDiv(instrument.settings.Ch2VoltsPerDiv, TraceBuilder.MathScale.Ch2MvPerDiv);
    const double a = TraceBuilder.MathScale.Ch1MvPerDiv, b = TraceBuilder.MathScale.Ch2MvPerDiv;
    TraceBuilder.MathScale.Ratio = a <= b ? a / b : b / a;
}

// Math code of a point from the two channels' codes relative to ground,
// with the scale and the function taken once per trace. Of several
// functions selected the last of add, subtract, multiply, divide counts.
class MathCoder {
public:
    MathCoder()
        : coarseCh1_(TraceBuilder.MathScale.Ch1MvPerDiv > TraceBuilder.MathScale.Ch2MvPerDiv),  // CH2 when equal
          coarseMv_(coarseCh1_ ? TraceBuilder.MathScale.Ch1MvPerDiv : TraceBuilder.MathScale.Ch2MvPerDiv),
          ratio_(TraceBuilder.MathScale.Ratio),
          ch1Mv_(TraceBuilder.MathScale.Ch1MvPerDiv),
          ch2Mv_(TraceBuilder.MathScale.Ch2MvPerDiv),
          function_(ScopeView.Math.Divide     ? Function::Divide
                    : ScopeView.Math.Multiply ? Function::Multiply
                    : ScopeView.Math.Subtract ? Function::Subtract
                    : ScopeView.Math.Add      ? Function::Add
                                        : Function::None) {}

    int operator()(int c1, int c2) const {
        int m = 127;
        switch (function_) {
            case Function::None: break;
            case Function::Add: m = coarseCh1_ ? Rnd(c2 * ratio_) + c1 + 127 : Rnd(c1 * ratio_) + c2 + 127; break;
            case Function::Subtract:
                m = coarseCh1_ ? c1 - Rnd(c2 * ratio_) + 127 : Rnd(c1 * ratio_) - c2 + 127;
                break;
            case Function::Multiply: {
                const double w1 = c1 * ch1Mv_ / 32000.0, w2 = c2 * ch2Mv_ / 32000.0;
                m = Rnd(w1 * w2 * 32 * 1000 / coarseMv_) + 127;
                break;
            }
            case Function::Divide: {
                const double w1 = c1 * ch1Mv_ / 32000.0;
                double w2 = c2 * ch2Mv_ / 32000.0;
                if (w2 == 0) w2 = 0.00001;
                m = Rnd(w1 / w2 * 32 * 1000 / coarseMv_) + 127;
                break;
            }
        }
        return std::clamp(m, 0, 255);
    }

private:
    enum class Function { None, Add, Subtract, Multiply, Divide };
    bool coarseCh1_;
    double coarseMv_, ratio_, ch1Mv_, ch2Mv_;
    Function function_;
};

// What the plain builder leaves behind besides its points: the math scale
// brought up to date and the one-pixel pen width for the next trace.
void PlainBuilderState(const ScopePicture& pic) {
    UpdateMathScale(pic);
    TraceBuilder.PenWidth = 1;
}

}  // namespace

void DrawChannelTrace(ScopePicture& pic, byte channel) {
    TraceBuilder.Channel = channel;
    pic.Bitmap().GetCanvas().pen.color = channel == 1 ? ScopeScreen.Pens.Ch1 : ScopeScreen.Pens.Ch2;
    // A trace whose points would paint nothing is not built: the painter
    // still does the rest (the frame rows), and the builder's state follows
    // the settings as it would have.
    const bool paintsNothing = TracePaintsNoPoints(pic);
    int start = channel == 1 ? kChannelSamples : 0;
    if (RecordPipeline.FftMode) {
        if (paintsNothing) {
            PlainBuilderState(pic);
            PaintTrace(pic, 0);
            return;
        }
        BuildPlainTrace(pic, start, start + std::clamp(ScopeView.Horizontal.SpectrumDrawCount, 0, kChannelSamples));
        return;
    }
    if (ScopeView.Math.NormalView == 0 && (ScopeView.Math.XyPlot || MathFunctionSelected())) {
        TraceBuilder.Interpolation = 0;
        start = 0;
    }
    const int end = start + kChannelSamples;
    const bool interpolated = TraceBuilder.Interpolation == 1 || TraceBuilder.Interpolation == 2;
    if (paintsNothing) {
        if (!interpolated) PlainBuilderState(pic);
        PaintTrace(pic, 0);
        return;
    }
    if (interpolated) {
        const int step = TraceBuilder.Interpolation == 1 ? 2 : 1;
        if (TraceBuilder.Linear == 1)
            BuildLinearInterpolatedTrace(pic, start, end, step);
        else
            BuildSincInterpolatedTrace(pic, start, end, step);
    } else {
        BuildPlainTrace(pic, start, end);
    }
}

void BuildPlainTrace(ScopePicture& pic, int start, int end) {
    const DisplayPolicy& v = pic.View();
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    const int right = X + v.width + 1;
    const int stretch = instrument.settings.DisplayStretch;
    int x = X;
    int n = 0;
    auto add = [&](int px, int py) { TraceBuilder.Points[std::size_t(n++)] = {px, py}; };

    UpdateMathScale(pic);

    if (RecordPipeline.FftMode) {
        // A staircase of two-pixel columns, each at the peak of its entries.
        const int zoom = ScopeView.Horizontal.FftZoomStep;
        int d = std::max(0, ScopeView.Horizontal.Start + start);
        while (d + zoom < end && x < right && n + 2 <= kPointListSize) {
            int c = 0;
            for (int i = d; i <= d + zoom; ++i) c = std::max(c, RecordBuffers.Samples[std::size_t(i)]);
            c = std::min(c, 255);
            add(x, Y + 255 - c);
            add(x + 1, Y + 255 - c);
            x += 2;
            d += zoom;
        }
    } else {
        double p = ScopeView.Horizontal.Start + start;
        int d = int(p);  // truncation; p is never negative
        // Half steps (one point per stretch/2 pixels) unless joined dots of a
        // 1:1 record are drawn.
        const bool halfStep = stretch >= 2 && (ScopeView.Horizontal.Zoom > 1.001 || ScopeOptions.DotJoin == 0);
        auto stepOn = [&] {
            if (halfStep) {
                x += stretch / 2;
                p += ScopeView.Horizontal.Zoom / 2;
            } else {
                x += stretch;
                p += ScopeView.Horizontal.Zoom;
            }
            d = int(p);
        };
        if (ScopeView.Math.NormalView == 0 && MathFunctionSelected()) {
            TraceBuilder.PenWidth = 2;
            const MathCoder mathCode;
            while (d < end && x < right && n < kPointListSize) {
                const double f = p - d;
                const int c2 = Between(d, f) - (255 - instrument.groundLevel.Ch2);
                const int c1 = Between(kChannelSamples + d, f) - (255 - instrument.groundLevel.Ch1);
                add(x, Y + 255 - mathCode(c1, c2));
                stepOn();
            }
        } else if (ScopeView.Math.XyPlot && ScopeView.Math.NormalView == 0) {
            // CH2 drives the horizontal axis, CH1 the vertical; x only counts.
            while (d < end && x < right && n < kPointListSize) {
                const double f = p - d;
                add(X + v.xyTraceLeft + v.rowsPerCode * Between(d, f), Y + 255 - Between(kChannelSamples + d, f));
                x += stretch;
                p += ScopeView.Horizontal.Zoom;
                d = int(p);
            }
        } else if (ScopeView.Math.NormalView == 1 || ScopeView.Math.InvertCh2) {
            while (d < end - 2 && x < right && n < kPointListSize) {
                add(x, Y + 255 - Between(d, p - d));
                stepOn();
            }
        }
    }

    int count = n;
    if (RecordPipeline.DigitalGrabberOn) {
        // Trailing points on the bottom rail go, and one point more.
        while (count > 0) {
            --count;
            if (TraceBuilder.Points[std::size_t(count)].y < Y + 255) break;
        }
    }
    PaintTrace(pic, std::uint16_t(count));
    TraceBuilder.PenWidth = 1;
}

void BuildSincInterpolatedTrace(ScopePicture& pic, int start, int end, int step) {
    const DisplayPolicy& v = pic.View();
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    const int points = v.width + 1;
    const int ds = std::clamp(ScopeView.Horizontal.Start, 0, kChannelSamples - 1);
    std::int32_t* up = TraceBuilder.Upsampled.data();
    std::int32_t* hold = TraceBuilder.Held.data();
    const std::int32_t* kernel = SincKernel.data();

    // Upsampled positions 4*ds + q that the hold step takes, five pixels
    // each: at most v.sineHeld * step of them, so only those are filtered
    // (the filter's other outputs would never be read).
    const int held = std::min(4 * (end - ds), v.sineHeld * step);
    const int outputs = std::clamp(held, 0, points);

    // Each sample held for four positions after 47 positions of the first
    // sample. Codes at the rails are pushed past them so the filtered trace
    // stays on the rail. Only the samples under the filter's window are
    // placed (positions 4*ds + 1 .. 4*ds + outputs + 94). Samples past the
    // end of the channel's half repeat its last sample (nothing past the
    // half is read, on either picture): they only reach points after the
    // drawn count.
    const int last = start + kChannelSamples - 1;
    std::fill(up, up + 101, Code(start));
    const int nFirst = std::max(0, ds - 12);
    const int nLast = std::min(ds + v.sineReach, ds + (outputs + 47) / 4);
    for (int n = nFirst; n <= nLast; ++n) {
        int v = Code(std::min(start + n, last));
        if (v == 255) v = 258;
        if (v == 0) v = -3;
        std::int32_t* slot = up + 47 + 4 * n;
        slot[0] = slot[1] = slot[2] = slot[3] = v;
    }
    // The 95-tap filter, written in place: output position 4*ds + m only
    // depends on positions above it, which still hold the samples.
    if (ds >= 12) {
        // The whole window lies in the held samples, and the four positions
        // of a sample share its value: the taps over each sample fold into
        // one, at most 25 per output phase, giving the same integer sums.
        std::int32_t folded[4][25] = {};
        for (int phase = 0; phase < 4; ++phase)
            for (int k = 1; k <= kSincTaps; ++k) folded[phase][(phase + k - 1) >> 2] += kernel[k];
        for (int m = 0; m < outputs; ++m) {
            const int first = 4 * ds + m + 1 - 47;  // window start, from the first held position
            const int phase = first & 3;
            // The last position of each sample's four: inside the window
            // for the first sample too, and never overwritten yet.
            const std::int32_t* v = up + 47 + (first & ~3) + 3;
            const std::int32_t* f = folded[phase];
            const int groups = ((phase + kSincTaps - 1) >> 2) + 1;
            std::int32_t s = 0;
            for (int g = 0; g < groups; ++g) s += v[4 * g] * f[g];
            up[4 * ds + m] = std::clamp(s / kSincSum, 0, 255);
        }
    } else {
        for (int m = 0; m < outputs; ++m) {
            const std::int32_t* in = up + 4 * ds + m;
            std::int32_t s = 0;
            for (int k = 1; k <= kSincTaps; ++k) s += in[k] * kernel[k];
            up[4 * ds + m] = std::clamp(s / kSincSum, 0, 255);
        }
    }
    // Five pixels per upsampled position.
    for (int q = 0; q < held; ++q) {
        const std::int32_t v = up[4 * ds + q];
        for (int j = 1; j <= 5; ++j) hold[5 * q + j] = v;
    }
    for (int i = 0; i < points; ++i) {
        const std::int32_t* h = hold + 2 + step * i;
        const int sum = h[1] + h[2] + h[3] + h[4] + h[5];
        TraceBuilder.Points[std::size_t(i)] = {X + i, Y + 255 - sum / 5};
    }
    const int r = end - start - ds;
    int count = r > v.sineFullFrom * step ? points : (r - 5) * 10 / step - 10 * TraceBuilder.Interpolation - 30;
    PaintTrace(pic, std::uint16_t(std::clamp(count, 0, points)));
}

void BuildLinearInterpolatedTrace(ScopePicture& pic, int start, int end, int step) {
    const DisplayPolicy& v = pic.View();
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    const int points = v.width + 1;
    const int ds = std::clamp(ScopeView.Horizontal.Start, 0, kChannelSamples - 1);
    auto& hold = TraceBuilder.Held;

    for (int q = 0; start + ds + q < end && 20 * q < v.linearHeld * step; ++q) {
        const std::int32_t v = Code(start + ds + q);
        for (int j = 1; j <= 20; ++j) hold[std::size_t(20 * q + j)] = v;
    }
    for (int i = 0; i < points; ++i) {
        const std::int32_t* h = hold.data() + 2 + step * i;
        std::int32_t sum = 0;
        for (int j = 1; j <= kBoxTaps; ++j) sum += h[j] * BoxKernel[std::size_t(j)];
        TraceBuilder.Points[std::size_t(i)] = {X + i, Y + 255 - sum / kBoxSum};
    }
    const int r = end - start - ds;
    int count = r > v.linearFullFrom * step ? points : r * 10 / step - 10 * TraceBuilder.Interpolation - 50;
    const int lastPoint = points - 1;
    if (RecordPipeline.DigitalGrabberOn && TraceBuilder.Points[std::size_t(lastPoint)].y == Y + 255) {
        int k = 0;
        while (k < points && TraceBuilder.Points[std::size_t(lastPoint - k)].y >= Y + 255) ++k;
        count -= k + 4;
    }
    PaintTrace(pic, std::uint16_t(std::clamp(count, 0, points)));
}

void BuildInterpolationKernels() {
    static constexpr std::int32_t kHalf[48] = {
        -6, -2, 3,  7,  7,  3,  -3,  -7,  -8,  -4,  2,  7,   9,   6,   -1,  -8,
        -10, -7, 0, 8,  12, 9,  1,   -8,  -14, -12, -3, 8,   16,  16,  6,   -8,
        -20, -21, -10, 9, 26, 31, 18, -9,  -38, -52, -38, 9,  81,  159, 219, 241};
    for (int k = 1; k <= 48; ++k) SincKernel[std::size_t(k)] = kHalf[k - 1];
    // Taps 49..95 repeat taps 47..1.
    for (int k = 49; k <= kSincTaps; ++k) SincKernel[std::size_t(k)] = SincKernel[std::size_t(96 - k)];
    for (int k = 1; k <= kBoxTaps; ++k) BoxKernel[std::size_t(k)] = 64;
}
