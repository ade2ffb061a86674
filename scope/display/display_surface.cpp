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

// The main picture: its bitmap is the main window's image unless a program
// without the window gives one of its own (SetScopeBitmap).
ScopePicture MainPicture = [] {
    ScopePicture p;
    p.policy = &kMainPolicy;
    p.TextRow = 279;
    return p;
}();

namespace {

const bool kMainPictureKept = module_state::Keep(MainPicture);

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

ui::Bitmap& ScopePicture::Bitmap() const {
    if (bitmap) return *bitmap;
    return mainWindow->scopeImage->Picture();
}

ui::Bitmap& ScopeBitmap() { return MainPicture.Bitmap(); }

ui::Bitmap* SetScopeBitmap(ui::Bitmap* bitmap) { return std::exchange(MainPicture.bitmap, bitmap); }

// Every drawing has told the image the part it touched: the image is only
// asked to show them (an empty part adds nothing to copy).
void ShowScopeImage(ScopePicture& pic) { pic.Bitmap().Touch(ui::Rect{}); }

void ComputeGraticuleOrigin() {
    ScopePicture& pic = MainPicture;
    const ui::Bitmap& bm = pic.Bitmap();
    const bool own = pic.bitmap || !mainWindow;
    const int w = own ? bm.Width() : mainWindow->scopeImage->Width();
    const int h = own ? bm.Height() : mainWindow->scopeImage->Height();
    pic.Origin.X = w / 2 - 325;
    pic.Origin.Y = h / 2 - 129;
    pic.TextRow = h - 20;
}

void DeriveDisplayColours(bool brightGrid) {
    const ScopeColorsT& c = UserColors.Scope;
    ScopeScreen.Pens.Ch1Base = XorPenFor(c.Ch1, c.Background);
    ScopeScreen.Pens.Ch2Base = XorPenFor(c.Ch2, c.Background);
    ScopeScreen.Pens.Math1 = XorPenFor(c.Math1, c.Background);
    ScopeScreen.Pens.Math2 = XorPenFor(c.Math2, c.Background);
    ScopeScreen.Pens.TimeMarker = XorPenFor(c.TimeMarker, c.Background);
    ScopeScreen.Pens.Ch1 = ScopeScreen.Pens.Ch1Base;
    ScopeScreen.Pens.Ch2 = ScopeView.Math.InvertCh2 ? ScopeScreen.Pens.Math2 : ScopeScreen.Pens.Ch2Base;
    ScopeScreen.Grid.Dark = c.DarkGrid;
    ScopeScreen.Grid.Bright = c.BrightGrid;
    ScopeScreen.Grid.InUse = brightGrid ? ScopeScreen.Grid.Bright : ScopeScreen.Grid.Dark;
}

void PaintGraticule(const ScopePicture& pic, ui::Canvas& c) {
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    // An emptied image is filled; a painted one (whose (5, 5) already has
    // the background colour) is left as it is.
    c.brush.color = UserColors.Scope.Background;
    c.brush.style = ui::BrushStyle::Solid;
    c.FloodFill(5, 5, UserColors.Scope.Background, ui::FillStyle::Border);

    c.pen.color = ScopeScreen.Grid.InUse;
    c.pen.mode = ui::PenMode::Copy;
    c.pen.width = 1;
    c.pen.style = ui::PenStyle::Solid;
    const DisplayPolicy& v = pic.View();
    const bool xy = ScopeView.Math.XyPlot == 1 && ScopeView.Math.NormalView == 0;
    if (xy)
        PaintXyGrid(c, v, X, Y);
    else
        PaintYtGrid(c, v, X, Y);
    c.pen.color = ScopeScreen.Grid.Bright;
    if (xy) Frame(c, X + v.xyLeft - 1, Y - 1, X + v.xyFrameRight, Y + v.frameBottom);
    Frame(c, X - 1, Y - 1, X + v.width + 1, Y + v.frameBottom);
}

void DoGrid(ScopePicture& pic) {
    NestedDrawing nested(pic);
    ui::Canvas& c = pic.Bitmap().GetCanvas();
    PaintGraticule(pic, c);
    // Markers from here on are drawn with the not-xor pens.
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.color = instrument.settings.TriggerSource == 0x10   ? ScopeScreen.Pens.Ch1
                  : instrument.settings.TriggerSource == 0x00 ? ScopeScreen.Pens.Ch2
                                                     : ScopeScreen.Pens.Math1;
    if (ScopeScreen.LevelLineOn) DrawTriggerLevelMark(pic);
    UpdateGroundMarkers(pic);
    c.pen.width = 1;
    c.font.name = "MS Sans Serif";
    c.font.size = 8;
    if (RecordPipeline.FftMode) {
        ShowFftFrequencyMarker(pic);
        DrawFftLevelMarkers(pic);
    } else {
        DrawTriggerTick(pic);
        pic.OnScreen.TriggerTick = 1;
        DrawCursors(pic);
    }
    DrawStatusTexts(pic);
}

void ClearScreenIfRequested(ScopePicture& pic) {
    const DisplayPolicy& v = pic.View();
    if (ScopeScreen.ClearRequest == 1) {
        {
            NestedDrawing nested(pic);
            ui::Bitmap& bm = pic.Bitmap();
            bm.FillWhole(ui::Bitmap::Word(ui::colors::White));
            bm.Touch();
            bm.GetCanvas().ClearTexts();
            pic.FftMarker = 0;
            ForgetGroundMarkers(pic);
            DoGrid(pic);
            ShowScopeImage(pic);
            pic.OnScreen.Ch1 = pic.OnScreen.Ch2 = pic.OnScreen.Math = 0;
        }
        if (BigScreenFollows(pic)) bigScreenWindow->ClearScreenIfRequested();
        // The Big Screen's clear leaves the request to the main picture's.
        if (!v.ownsClearRequest) return;
        ScopeScreen.ClearRequest = 0;
        if (RecordPipeline.DigitalGrabberOn)
            DrawScreenText(pic, DeviceLink.Demo ? "Not supported in Demo Mode" : "Digital function is active",
                           pic.Origin.X + 265, kTopTextRow, 0x0000FF);
    }
    if (v.ownsClearRequest) SetAutosetButtonsEnabled(ScopeView.Math.NormalView == 1 && RecordPipeline.FftMode == 0);
}

namespace {

// The math trace is drawn and removed with the Math1 pen in ScopeScreen.Pens.Ch2, so
// it takes the CH2 shift and is found by the painter as "CH2".
template <class Step>
void WithMathPen(Step&& step) {
    const ui::Color saved = ScopeScreen.Pens.Ch2;
    ScopeScreen.Pens.Ch2 = ScopeScreen.Pens.Math1;
    step();
    ScopeScreen.Pens.Ch2 = saved;
}

void RemoveTraces(ScopePicture& pic) {
    NestedDrawing nested(pic);
    const byte normalView = ScopeView.Math.NormalView;
    // The channel traces of a sum, difference, product or quotient are on
    // the image beside the math trace.
    if (normalView == 0 && MathFunctionSelected()) ScopeView.Math.NormalView = 1;
    if (ScopeView.Math.NormalView == 1 || ScopeView.Math.InvertCh2) {
        if (!RecordPipeline.FftMode && pic.OnScreen.TriggerTick) DrawTriggerTick(pic);
        pic.OnScreen.TriggerTick = 0;
        if (pic.OnScreen.Ch1) DrawChannelTrace(pic, 1);
        pic.OnScreen.Ch1 = 0;
        if (pic.OnScreen.Ch2) DrawChannelTrace(pic, 2);
        pic.OnScreen.Ch2 = 0;
    }
    ScopeView.Math.NormalView = normalView;
    if (ScopeView.Math.NormalView == 0 && !ScopeView.Math.InvertCh2) {
        WithMathPen([&] {
            if (pic.OnScreen.Math) DrawChannelTrace(pic, 3);
            pic.OnScreen.Math = 0;
        });
    }
}

void DrawTraces(ScopePicture& pic) {
    NestedDrawing nested(pic);
    if (RecordPipeline.TraceDataValid == 1) {
        const byte normalView = ScopeView.Math.NormalView;
        if (normalView == 0 && MathFunctionSelected()) ScopeView.Math.NormalView = 1;
        if (ScopeView.Math.NormalView == 1 || ScopeView.Math.InvertCh2) {
            if (!pic.OnScreen.Ch1 && instrument.scopeChannelsOn.Ch1) {
                DrawChannelTrace(pic, 1);
                pic.OnScreen.Ch1 = 1;
            }
            if (!pic.OnScreen.Ch2 && instrument.scopeChannelsOn.Ch2) {
                DrawChannelTrace(pic, 2);
                pic.OnScreen.Ch2 = 1;
            }
        }
        ScopeView.Math.NormalView = normalView;
        if (ScopeView.Math.NormalView == 0 && !ScopeView.Math.InvertCh2) {
            WithMathPen([&] {
                if (!pic.OnScreen.Math) {
                    DrawChannelTrace(pic, 3);
                    pic.OnScreen.Math = 1;
                }
            });
        }
    }
    if (!RecordPipeline.FftMode && !pic.OnScreen.TriggerTick) DrawTriggerTick(pic);
    pic.OnScreen.TriggerTick = 1;
}

}  // namespace

void EraseTraces(ScopePicture& pic) {
    RemoveTraces(pic);
    if (BigScreenFollows(pic)) bigScreenWindow->EraseTraces();
}

void DrawTracesAndNotes(ScopePicture& pic) {
    const bool main = pic.View().buildsLogicView;
    if (main && RecordPipeline.DigitalGrabberOn) BuildLogicLevelView();
    DrawTraces(pic);
    const bool twin = BigScreenFollows(pic);
    // The Big Screen's pass draws the Add Text note on both pictures, so
    // the main pass then adds only the parameter table.
    if (twin) bigScreenWindow->DrawTracesAndNotes();
    if (main) {
        if (!twin) DrawFirstScopeNote();
        DrawParameterTable();
    }
    ShowScopeImage(pic);
}
