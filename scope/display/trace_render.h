// Trace rendering: one half of RecordBuffers.Samples becomes the points of one trace,
// drawn on the scope image with the current pen (normally not-xor, so that
// drawing the same trace again removes it).
//
// DrawChannelTrace picks the builder: BuildPlainTrace (plain; channel traces, spectrum, math,
// XY), BuildSincInterpolatedTrace (sine interpolation) or BuildLinearInterpolatedTrace (linear interpolation) at
// the two fastest timebases. Every builder ends in the painter
// PaintTrace, which applies the stored-trace shift, the rail rule and
// the CH2 inversion and draws the points.
#pragma once
#include <array>
#include <cstdint>

#include "common/module_state.h"
#include "common/types.h"
#include "platform/ui/types.h"
#include "scope/display/picture.h"

// ---- kernels (filled at window creation) ----
constexpr int kSincTaps = 95;
constexpr int kSincSum = 1007;
constexpr int kBoxTaps = 20;
constexpr int kBoxSum = 1280;
// Index 1..95 as the filter counts its taps; index 0 is unused.
inline std::array<std::int32_t, kSincTaps + 1> SincKernel{};
// Index 1..20; index 0 is unused.
inline std::array<std::uint16_t, kBoxTaps + 1> BoxKernel{};

// Millivolts per division of each channel for the math trace, and the
// ratio smaller/larger; kept while the math trace is on the image.
struct MathScaleT {
    double Ch1MvPerDiv = 1000;
    double Ch2MvPerDiv = 1000;
    double Ratio = 1;
};

constexpr int kPointListSize = 1000;
// Work arrays of the interpolating builders. The upsampled record needs
// 4 x ScopeView.Horizontal.Start + 17,385 entries at most on either image (the main
// window's builder stays below 4 x 4095 + 750); the hold buffer takes the
// Big Screen's longest hold (20 x 97 entries) too.
constexpr int kUpsampleBufferSize = 4 * 4096 + 1100;
constexpr int kHoldBufferSize = 2048;

// The trace being built, on whichever picture: what the builders draw next
// and how, the points and the work arrays they fill. The arrays are fixed
// size so that no record's drawing allocates.
struct TraceBuilderT {
    // Trace being drawn: 1 CH1, 2 CH2, 3 math/XY.
    std::int32_t Channel = 1;
    // 0 none, 1 at 0.2 us/div, 2 at 0.1 us/div; set per record.
    byte Interpolation = 0;
    // The S/L button: 1 linear (BuildLinearInterpolatedTrace), 0 sine (BuildSincInterpolatedTrace).
    byte Linear = 0;
    // Pen width of the next trace: 1 normally, 2 while the math trace is built.
    std::int32_t PenWidth = 1;
    MathScaleT MathScale;
    // The points of the trace; they stay after it is painted.
    std::array<ui::Point, kPointListSize> Points{};
    std::array<std::int32_t, kUpsampleBufferSize> Upsampled{};
    std::array<std::int32_t, kHoldBufferSize> Held{};
};
inline TraceBuilderT TraceBuilder;

inline const bool kTraceRenderKept =
    module_state::KeepZeroed(SincKernel, BoxKernel) && module_state::Keep(TraceBuilder);

// ---- routines ----
// Draws (or, drawn again, removes) trace 1 CH1, 2 CH2 or 3 math/XY on the
// picture.
void DrawChannelTrace(ScopePicture& pic, byte channel);
// Builders: fill TraceBuilder.Points from RecordBuffers.Samples entries start..end-1
// and paint. The points of the last trace built stay there.
void BuildPlainTrace(ScopePicture& pic, int start, int end);
void BuildSincInterpolatedTrace(ScopePicture& pic, int start, int end, int step);
void BuildLinearInterpolatedTrace(ScopePicture& pic, int start, int end, int step);
// Paints the first `count` points of TraceBuilder.Points on the picture.
void PaintTrace(ScopePicture& pic, std::uint16_t count);
// True when PaintTrace would paint none of the points of the trace about
// to be drawn: a persistence picture is on, the plain trace is not drawn
// and the trace feeds no picture (its drawing pass, the math trace). Such
// a trace is not built; PaintTrace(pic, 0) still does the rest.
bool TracePaintsNoPoints(const ScopePicture& pic);
// Draws the frame rows the rails are drawn on again, in the frame colour.
void RepairFrameRows(ScopePicture& pic);

// Persistence painters run by PaintTrace for channel 1 or 2.
void PaintColourGraded(ScopePicture& pic, int channel, int count);
void PaintVariable(ScopePicture& pic, int channel, int count);
// A pixel of the picture's Y-T graticule (grid line or centre-line tick).
bool OnGrid(const ScopePicture& pic, int x, int y);
