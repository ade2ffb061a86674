// View state that the scope display reads and the panel's controls write:
// math functions, horizontal view, stored-trace shift, the spectrum view's
// zoom, cursors shown. The handlers that change these values live
// with their controls; the display only reads them.
#pragma once
#include <cstdint>

#include "common/module_state.h"
#include "common/types.h"
#include "scope/display/picture.h"

// Display functions of the Math menu, one at a time. NormalView 1 = the
// plain channel view is shown.
struct MathModeT {
    byte XyPlot = 0;
    byte Add = 0;
    byte Subtract = 0;
    byte Multiply = 0;
    byte Divide = 0;
    byte InvertCh2 = 0;
    byte NormalView = 1;
};

// Stored-trace shift in slider units, applied while acquisition is idle.
struct TraceShiftT {
    std::int32_t Ch1 = 0;
    std::int32_t Ch2 = 0;
};

// Horizontal view: first record sample at the graticule's left edge, the
// same for the digital level display, and record samples per drawn point;
// for the spectrum, RecordBuffers.Samples entries per drawn two-pixel column and the
// number of entries drawn (4096 on the linear axis, 2560 on the log axis).
struct HorizontalViewT {
    std::int32_t Start = 1024;
    std::int32_t DigitalStart = 1024;
    double Zoom = 10.0;
    std::int16_t FftZoomStep = 8;
    std::int32_t SpectrumDrawCount = 4096;
};

// The scope cursors / the spectrum markers are shown.
struct MarkersShownT {
    byte Scope = 0;
    byte Spectrum = 0;
};
// A level marker at this y is hidden (the single-level marker modes).
constexpr int kHiddenMarkerY = -300;

// How the scope view shows the records, the same on both pictures: the math
// function, the stored-trace shift, the horizontal window and whether the
// cursors and markers are shown. The cursor positions and drag state are each
// picture's own (picture.h).
struct ScopeViewT {
    MathModeT Math;
    TraceShiftT TraceShift;
    HorizontalViewT Horizontal;
    MarkersShownT Markers;
};
inline ScopeViewT ScopeView;
inline const bool kScopeViewKept = module_state::Keep(ScopeView);

// CH2 is drawn inverted: "Invert CH2" chosen while the plain (not math) view shows.
inline bool Ch2DrawnInverted() { return ScopeView.Math.InvertCh2 && ScopeView.Math.NormalView == 0; }

// A sum, difference, product or quotient of the channels is selected.
inline bool MathFunctionSelected() {
    const MathModeT& m = ScopeView.Math;
    return m.Add || m.Subtract || m.Multiply || m.Divide;
}
