// The trace painter: stored-trace shift, rail rule and CH2 inversion, then
// the points as one polyline (Dot Join) or as single pixels, the persistence
// pictures, and the repair of the frame rows the rails are drawn on.
//
// Wide pens: the math trace is drawn with a 2-pixel pen. The canvas widens
// each pixel of the one-pixel line towards the smaller coordinate across the
// line: for a flat segment the line pixel and the one above it, for a steep
// segment the line pixel and the one to its left. Within one polyline every
// pixel is painted once, so the not-xor rule still removes the trace exactly.
//
// The XY figure runs over itself: a circle traced twice would cancel out
// under the not-xor pen, half a turn more would leave half a circle. It is
// drawn so that each pixel it covers is painted once, so the whole figure
// shows and the second pass removes exactly what the first one painted.
#include <algorithm>
#include <cstring>

#include "acquisition/acquisition_controller.h"
#include "acquisition/sample_buffers.h"
#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/persistence_state.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

namespace {

bool AllOnOnePixel(const ui::Point* pts, int count) {
    for (int i = 1; i < count; ++i)
        if (pts[i].x != pts[0].x || pts[i].y != pts[0].y) return false;
    return true;
}

// A polyline whose points all lie on one pixel has no length and would
// leave nothing on the image: the XY plot of two steady inputs is such a
// trace. It is drawn as that one pixel with the pen, so the second pass
// still removes it.
void JoinedDot(ui::Canvas& cv, ui::Point p) {
    const ui::Point line[2] = {p, {p.x + 1, p.y}};
    cv.Polyline(line, 2);
}

// The trace being drawn is the XY plot.
bool XyFigure() { return TraceBuilder.Channel == 3 && ScopeView.Math.XyPlot == 1 && ScopeView.Math.NormalView == 0 && !RecordPipeline.FftMode; }

// Draws row y from x0 to x1 - 1 with the canvas's (copying, solid,
// one-pixel) pen, leaving the pen at (x1, y). A row that holds the pen's
// colour already, as the frame rows mostly do (only points on the rails are
// drawn onto them), is only compared, a whole row at a time.
void RepairFrameRow(ui::Bitmap& bm, int x0, int x1, int y) {
    ui::Canvas& cv = bm.GetCanvas();
    if (y >= 0 && y < bm.Height() && x0 >= 0 && x0 < x1 && x1 <= bm.Width()) {
        const std::uint32_t* row = bm.Words() + std::size_t(y) * std::size_t(bm.Width());
        // Every pixel equals the first, and the first is the pen's.
        if (row[x0] == ui::Bitmap::Word(cv.pen.color) &&
            std::memcmp(row + x0, row + x0 + 1, std::size_t(x1 - x0 - 1) * sizeof *row) == 0) {
            cv.MoveTo(x1, y);
            return;
        }
    }
    cv.MoveTo(x0, y);
    cv.LineTo(x1, y);
}

// A persistence picture (colour-graded or variable) is on.
bool PersistencePicture() {
    return PersistenceMode.Down != 0 && (PersistenceSettings.Mode == 2 || PersistenceSettings.Mode == 3);
}

// The channel whose persistence picture the trace being drawn feeds: 1 or
// 2 on the removal pass of a channel trace (the trace is on the picture),
// else 0.
int PersistenceChannel(const ScopePicture& pic) {
    return TraceBuilder.Channel == 1 && pic.OnScreen.Ch1 == 1   ? 1
           : TraceBuilder.Channel == 2 && pic.OnScreen.Ch2 == 1 ? 2
                                                              : 0;
}

}  // namespace

bool TracePaintsNoPoints(const ScopePicture& pic) {
    if (!PersistencePicture()) return false;
    if ((ScopeOptions.DotJoin || RecordPipeline.FftMode) && PersistenceMode.PlainTraces == 1) return false;
    return PersistenceChannel(pic) == 0;
}

void PaintTrace(ScopePicture& pic, std::uint16_t count16) {
    const DisplayPolicy& v = pic.View();
    const int Y = pic.Origin.Y;
    const int count = std::min<int>(count16, kPointListSize);
    ui::Canvas& cv = pic.Bitmap().GetCanvas();
    ui::Point* pts = TraceBuilder.Points.data();

    // A stopped trace moved by the position slider is drawn shifted.
    if (!RecordPipeline.FftMode && Acquisition().Idle()) {
        const bool ch1 = cv.pen.color == ScopeScreen.Pens.Ch1, ch2 = cv.pen.color == ScopeScreen.Pens.Ch2;
        for (int i = 0; i < count; ++i) {
            int y = pts[i].y;
            if (ch1) y -= 2 * ScopeView.TraceShift.Ch1;
            if (ch2) y -= 2 * ScopeView.TraceShift.Ch2;
            pts[i].y = std::clamp(y, Y, Y + 255);
        }
    }
    // Inverted CH2 is mirrored about the graticule's middle; then the rows
    // are spread to the picture's pixels per code, and codes on the rails
    // go onto the frame rows, where the frame repair hides them.
    const bool mirror = TraceBuilder.Channel == 2 && ScopeView.Math.InvertCh2 && ScopeView.Math.NormalView == 0;
    const int scale = v.rowsPerCode;
    const bool topRail = !v.topRailNormalViewOnly || ScopeView.Math.NormalView == 1;
    for (int i = 0; i < count; ++i) {
        int y = pts[i].y;
        if (mirror) y = 2 * Y + 255 - y;
        y = Y + scale * (y - Y);
        if (y == Y + 255 * scale)
            y = Y + v.frameBottom;
        else if (topRail && y == Y)
            y = Y - 1;
        pts[i].y = y;
    }
    // Infinite persistence: the trace is drawn in its real colour and stays.
    const bool persist = PersistenceMode.Down != 0;
    const int mode = PersistenceSettings.Mode;
    const ui::Pen savedPen = cv.pen;
    if (persist && mode == 1) {
        cv.pen.color = XorPenFor(cv.pen.color, UserColors.Scope.Background);
        cv.pen.mode = ui::PenMode::Copy;
    }
    // The points.
    cv.pen.width = v.widePenForMath ? TraceBuilder.PenWidth : 1;
    if (ScopeOptions.DotJoin || RecordPipeline.FftMode) {
        if (PersistenceMode.PlainTraces == 1) {
            if (count > 0 && AllOnOnePixel(pts, count))
                JoinedDot(cv, pts[0]);
            else if (XyFigure())
                cv.PolylineEachPixelOnce(pts, count);
            else
                cv.Polyline(pts, count);
        }
    } else if (!(persist && (mode == 2 || mode == 3))) {
        // Single dots are written, not xor-ed: they stay until the image is cleared.
        for (int i = 0; i < count; ++i) cv.SetPixel(pts[i].x, pts[i].y, cv.pen.color);
    }
    // Back to the one-pixel pen after either kind of drawing, so that what is
    // drawn next (the frame repair below, markers) is never widened.
    cv.pen.width = 1;
    // Persistence pictures, fed by the removal pass of each record.
    if (persist && (mode == 2 || mode == 3)) {
        const ui::PenMode savedMode = cv.pen.mode;
        cv.pen.mode = ui::PenMode::Copy;
        const int channel = PersistenceChannel(pic);
        if (channel != 0) {
            if (mode == 2)
                PaintColourGraded(pic, channel, count);
            else
                PaintVariable(pic, channel, count);
        }
        cv.pen.mode = savedMode;
    }
    // Infinite persistence: the pen as it was.
    if (persist && mode == 1) {
        cv.pen.color = savedPen.color;
        cv.pen.mode = savedPen.mode;
    }
    RepairFrameRows(pic);
}

void RepairFrameRows(ScopePicture& pic) {
    // The frame rows, X .. X + width - 1, in the frame colour.
    const DisplayPolicy& v = pic.View();
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    ui::Canvas& cv = pic.Bitmap().GetCanvas();
    const ui::Pen pen = cv.pen;
    cv.pen.color = ScopeScreen.Grid.Bright;
    cv.pen.mode = ui::PenMode::Copy;
    cv.pen.width = 1;
    cv.pen.style = ui::PenStyle::Solid;
    RepairFrameRow(pic.Bitmap(), X, X + v.width, Y + v.frameBottom);
    RepairFrameRow(pic.Bitmap(), X, X + v.width, Y - 1);
    cv.pen = pen;
}
