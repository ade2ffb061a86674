// The scope image: geometry, colours, the graticule and the clear, remove
// and draw cycle that every producer of a new picture runs.
#include <algorithm>
#include <utility>

#include "acquisition/frame_decode.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/panel/autoset.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/ground_markers.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

namespace {

ui::Bitmap* g_scopeBitmap = nullptr;
const bool kScopeBitmapKept = module_state::Keep(g_scopeBitmap);

// Offsets of the edge ticks within two divisions: five per division,
// alternately 6 and 7 px apart.
constexpr int kEdgeTicks[10] = {0, 6, 13, 19, 26, 32, 39, 45, 52, 58};

// A line over the inclusive pixel range (x0, y0) .. (x1, y1), horizontal or
// vertical. The canvas leaves a line's last pixel unpainted, so the line
// is drawn one pixel further.
void Span(ui::Canvas& c, int x0, int y0, int x1, int y1) {
    c.MoveTo(x0, y0);
    c.LineTo(x1 + (x1 > x0 ? 1 : 0), y1 + (y1 > y0 ? 1 : 0));
}

// The outline of the rectangle whose corner pixels are (x0, y0) and (x1, y1).
void Frame(ui::Canvas& c, int x0, int y0, int x1, int y1) {
    const ui::BrushStyle brush = c.brush.style;
    c.brush.style = ui::BrushStyle::Clear;
    c.Rectangle(x0, y0, x1 + 1, y1 + 1);
    c.brush.style = brush;
}

void PaintYtGrid(ui::Canvas& c, const DisplayPolicy& v, int X, int Y) {
    const int W = v.width;
    for (int i = 0; i <= 8; ++i) Span(c, X, Y + v.divisionRows * i, X + W, Y + v.divisionRows * i);
    if (v.extraGridRow >= 0) Span(c, X, Y + v.extraGridRow, X + W, Y + v.extraGridRow);
    for (int i = 0; i <= W / 50; ++i) Span(c, X + 50 * i, Y, X + 50 * i, Y + v.gridLineBottom);
    for (int k = 0; k < W / 10; ++k) Span(c, X + 10 * k, Y + v.centreTickTop, X + 10 * k, Y + v.centreTickTop + 4);
    for (int g = 0; g < v.edgeTickGroups; ++g)
        for (int t = 0; t < v.edgeTickCount; ++t) {
            const int y = Y + 64 * g + v.edgeTicks[std::size_t(t)];
            Span(c, X + 1, y, X + 3, y);
            Span(c, X + W - 3, y, X + W - 1, y);
        }
}

void PaintXyGrid(ui::Canvas& c, const DisplayPolicy& v, int X, int Y) {
    const int L = X + v.xyLeft, P = v.divisionRows;
    for (int i = 0; i <= 8; ++i) Span(c, L, Y + P * i, X + v.xyLineEnd, Y + P * i);
    if (v.extraGridRow >= 0) Span(c, L, Y + v.extraGridRow, X + v.xyLineEnd + 1, Y + v.extraGridRow);
    for (int i = 0; i <= 7; ++i) Span(c, L + P * i, Y, L + P * i, Y + v.gridLineBottom);
    // The ninth line: 257 px from the first on the main picture.
    Span(c, X + v.xyLastLine, Y, X + v.xyLastLine, Y + v.gridLineBottom);
    for (int g = 0; g < v.edgeTickGroups; ++g)
        for (int t = 0; t < v.edgeTickCount; ++t) {
            const int o = 64 * g + v.edgeTicks[std::size_t(t)];
            Span(c, L + o, Y + v.centreTickTop, L + o, Y + v.centreTickTop + 4);
            Span(c, X + v.xyCentreColumn, Y + o, X + v.xyCentreColumn + 4, Y + o);
        }
}

}  // namespace

ui::Bitmap& ScopeBitmap() {
    if (g_scopeBitmap) return *g_scopeBitmap;
    return mainWindow->scopeImage->Picture();
}

ui::Bitmap* SetScopeBitmap(ui::Bitmap* bitmap) { return std::exchange(g_scopeBitmap, bitmap); }

// Every drawing has told the image the part it touched: the image is only
// asked to show them (an empty part adds nothing to copy).
void ShowScopeImage() { ScopeBitmap().Touch(ui::Rect{}); }

void ComputeGraticuleOrigin() {
    const ui::Bitmap& bm = ScopeBitmap();
    const int w = g_scopeBitmap || !mainWindow ? bm.Width() : mainWindow->scopeImage->Width();
    const int h = g_scopeBitmap || !mainWindow ? bm.Height() : mainWindow->scopeImage->Height();
    GraticuleOrigin.X = w / 2 - 325;
    GraticuleOrigin.Y = h / 2 - 129;
    TextRowY = h - 20;
}

void DeriveDisplayColours(bool brightGrid) {
    const ScopeColorsT& c = ScopeColors;
    XorPen.Ch1Base = XorPenFor(c.Ch1, c.Background);
    XorPen.Ch2Base = XorPenFor(c.Ch2, c.Background);
    XorPen.Math1 = XorPenFor(c.Math1, c.Background);
    XorPen.Math2 = XorPenFor(c.Math2, c.Background);
    XorPen.TimeMarker = XorPenFor(c.TimeMarker, c.Background);
    XorPen.Ch1 = XorPen.Ch1Base;
    XorPen.Ch2 = MathMode.InvertCh2 ? XorPen.Math2 : XorPen.Ch2Base;
    DarkGridColor = c.DarkGrid;
    BrightGridColor = c.BrightGrid;
    GridColor = brightGrid ? BrightGridColor : DarkGridColor;
}

void PaintGraticule(ui::Canvas& c) {
    const int X = GraticuleOrigin.X, Y = GraticuleOrigin.Y;
    // An emptied image is filled; a painted one (whose (5, 5) already has
    // the background colour) is left as it is.
    c.brush.color = ScopeColors.Background;
    c.brush.style = ui::BrushStyle::Solid;
    c.FloodFill(5, 5, ScopeColors.Background, ui::FillStyle::Border);

    c.pen.color = GridColor;
    c.pen.mode = ui::PenMode::Copy;
    c.pen.width = 1;
    c.pen.style = ui::PenStyle::Solid;
    const DisplayPolicy& v = ActiveView();
    const bool xy = MathMode.XyPlot == 1 && MathMode.NormalView == 0;
    if (xy)
        PaintXyGrid(c, v, X, Y);
    else
        PaintYtGrid(c, v, X, Y);
    c.pen.color = BrightGridColor;
    if (xy) Frame(c, X + v.xyLeft - 1, Y - 1, X + v.xyFrameRight, Y + v.frameBottom);
    Frame(c, X - 1, Y - 1, X + v.width + 1, Y + v.frameBottom);
}

void DoGrid() {
    NestedDrawing nested;
    ui::Canvas& c = ScopeBitmap().GetCanvas();
    PaintGraticule(c);
    // Markers from here on are drawn with the not-xor pens.
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.color = ScopeState.TriggerSource == 0x10   ? XorPen.Ch1
                  : ScopeState.TriggerSource == 0x00 ? XorPen.Ch2
                                                     : XorPen.Math1;
    if (TriggerLevelLineOnScreen) DrawTriggerLevelMark();
    UpdateGroundMarkers();
    c.pen.width = 1;
    c.font.name = "MS Sans Serif";
    c.font.size = 8;
    if (FftMode) {
        ShowFftFrequencyMarker();
        DrawFftLevelMarkers();
    } else {
        DrawTriggerTick();
        TraceOnScreen.TriggerTick = 1;
        DrawCursors();
    }
    DrawStatusTexts();
}

void ClearScreenIfRequested() {
    const DisplayPolicy& v = ActiveView();
    if (ScopeClearRequest == 1) {
        {
            NestedDrawing nested;
            ui::Bitmap& bm = ScopeBitmap();
            std::fill(bm.Words(), bm.Words() + std::size_t(bm.Width()) * std::size_t(bm.Height()), ui::Bitmap::Word(ui::colors::White));
            bm.Touch();
            bm.GetCanvas().ClearTexts();
            FftMarkerOnScreen = 0;
            ForgetGroundMarkers();
            DoGrid();
            ShowScopeImage();
            TraceOnScreen.Ch1 = TraceOnScreen.Ch2 = TraceOnScreen.Math = 0;
        }
        if (BigScreenFollows()) bigScreenWindow->ClearScreenIfRequested();
        // The Big Screen's clear leaves the request to the main picture's.
        if (!v.ownsClearRequest) return;
        ScopeClearRequest = 0;
        if (DigitalGrabberOn)
            DrawScreenText(DemoMode ? "Not supported in Demo Mode" : "Digital function is active",
                          GraticuleOrigin.X + 265, kTopTextRow, 0x0000FF);
    }
    if (v.ownsClearRequest) SetAutosetButtonsEnabled(MathMode.NormalView == 1 && FftMode == 0);
}

namespace {

// The math trace is drawn and removed with the Math1 pen in XorPen.Ch2, so
// it takes the CH2 shift and is found by the painter as "CH2".
template <class Step>
void WithMathPen(Step&& step) {
    const ui::Color saved = XorPen.Ch2;
    XorPen.Ch2 = XorPen.Math1;
    step();
    XorPen.Ch2 = saved;
}

void RemoveTraces() {
    NestedDrawing nested;
    const byte normalView = MathMode.NormalView;
    // The channel traces of a sum, difference, product or quotient are on
    // the image beside the math trace.
    if (normalView == 0 && MathFunctionSelected()) MathMode.NormalView = 1;
    if (MathMode.NormalView == 1 || MathMode.InvertCh2) {
        if (!FftMode && TraceOnScreen.TriggerTick) DrawTriggerTick();
        TraceOnScreen.TriggerTick = 0;
        if (TraceOnScreen.Ch1) DrawChannelTrace(1);
        TraceOnScreen.Ch1 = 0;
        if (TraceOnScreen.Ch2) DrawChannelTrace(2);
        TraceOnScreen.Ch2 = 0;
    }
    MathMode.NormalView = normalView;
    if (MathMode.NormalView == 0 && !MathMode.InvertCh2) {
        WithMathPen([] {
            if (TraceOnScreen.Math) DrawChannelTrace(3);
            TraceOnScreen.Math = 0;
        });
    }
}

void DrawTraces() {
    NestedDrawing nested;
    if (TraceDataValid == 1) {
        const byte normalView = MathMode.NormalView;
        if (normalView == 0 && MathFunctionSelected()) MathMode.NormalView = 1;
        if (MathMode.NormalView == 1 || MathMode.InvertCh2) {
            if (!TraceOnScreen.Ch1 && ScopeCh1On) {
                DrawChannelTrace(1);
                TraceOnScreen.Ch1 = 1;
            }
            if (!TraceOnScreen.Ch2 && ScopeCh2On) {
                DrawChannelTrace(2);
                TraceOnScreen.Ch2 = 1;
            }
        }
        MathMode.NormalView = normalView;
        if (MathMode.NormalView == 0 && !MathMode.InvertCh2) {
            WithMathPen([] {
                if (!TraceOnScreen.Math) {
                    DrawChannelTrace(3);
                    TraceOnScreen.Math = 1;
                }
            });
        }
    }
    if (!FftMode && !TraceOnScreen.TriggerTick) DrawTriggerTick();
    TraceOnScreen.TriggerTick = 1;
}

}  // namespace

void EraseTraces() {
    RemoveTraces();
    if (BigScreenFollows()) bigScreenWindow->EraseTraces();
}

void DrawTracesAndNotes() {
    const bool main = ActiveView().buildsLogicView;
    if (main && DigitalGrabberOn) BuildLogicLevelView();
    DrawTraces();
    const bool twin = BigScreenFollows();
    // The Big Screen's pass draws the Add Text note on both pictures, so
    // the main pass then adds only the parameter table.
    if (twin) bigScreenWindow->DrawTracesAndNotes();
    if (main) {
        if (!twin) DrawFirstScopeNote();
        DrawParameterTable();
    }
    ShowScopeImage();
}
