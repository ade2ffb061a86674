// The scope image: geometry, colours, the graticule and the clear, remove
// and draw cycle that every producer of a new picture runs.
#include <algorithm>

#include "acquisition/frame_decode.h"
#include "app/main_form.h"
#include "app/scope_state.h"
#include "common/module_state.h"
#include "scope/autoset.h"
#include "scope/cursors.h"
#include "scope/display.h"
#include "scope/ground_markers.h"
#include "scope/notes.h"
#include "scope/scope_windows.h"
#include "scope/trace_render.h"
#include "scope/view_state.h"

namespace {

ui::Bitmap* g_scopeBitmap = nullptr;
const bool kScopeBitmapKept = module_state::Keep(g_scopeBitmap);

bool BigScreenVisible() { return Form10 && Form10->Visible(); }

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

void PaintYtGrid(ui::Canvas& c, int X, int Y) {
    for (int i = 0; i <= 8; ++i) Span(c, X, Y + 32 * i, X + 650, Y + 32 * i);
    for (int i = 0; i <= 13; ++i) Span(c, X + 50 * i, Y, X + 50 * i, Y + 256);
    for (int k = 0; k <= 64; ++k) Span(c, X + 10 * k, Y + 126, X + 10 * k, Y + 130);
    for (int g = 0; g <= 3; ++g)
        for (int t : kEdgeTicks) {
            const int y = Y + 64 * g + t;
            Span(c, X + 1, y, X + 3, y);
            Span(c, X + 647, y, X + 649, y);
        }
}

void PaintXyGrid(ui::Canvas& c, int X, int Y) {
    for (int i = 0; i <= 8; ++i) Span(c, X + 197, Y + 32 * i, X + 453, Y + 32 * i);
    for (int i = 0; i <= 7; ++i) Span(c, X + 197 + 32 * i, Y, X + 197 + 32 * i, Y + 256);
    // The ninth line lies 257 px from the first.
    Span(c, X + 454, Y, X + 454, Y + 256);
    for (int g = 0; g <= 3; ++g)
        for (int t : kEdgeTicks) {
            const int o = 64 * g + t;
            Span(c, X + 197 + o, Y + 126, X + 197 + o, Y + 130);
            Span(c, X + 323, Y + o, X + 327, Y + o);
        }
}

}  // namespace

ui::Bitmap& ScopeBitmap() {
    if (g_scopeBitmap) return *g_scopeBitmap;
    return Form1->Image1->Picture();
}

void SetScopeBitmap(ui::Bitmap* bitmap) { g_scopeBitmap = bitmap; }

void ShowScopeImage() { ScopeBitmap().Touch(); }

void ComputeGraticuleOrigin() {
    const ui::Bitmap& bm = ScopeBitmap();
    const int w = g_scopeBitmap || !Form1 ? bm.Width() : Form1->Image1->Width();
    const int h = g_scopeBitmap || !Form1 ? bm.Height() : Form1->Image1->Height();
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
    const bool xy = MathMode.XyPlot == 1 && MathMode.NormalView == 0;
    if (xy)
        PaintXyGrid(c, X, Y);
    else
        PaintYtGrid(c, X, Y);
    c.pen.color = BrightGridColor;
    if (xy) Frame(c, X + 196, Y - 1, X + 455, Y + 257);
    Frame(c, X - 1, Y - 1, X + 651, Y + 257);
}

void DoGrid() {
    ui::Canvas& c = ScopeBitmap().GetCanvas();
    PaintGraticule(c);
    // Markers from here on are drawn with the not-xor pens.
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.color = ScopeState.TriggerSource == 0x10   ? XorPen.Ch1
                  : ScopeState.TriggerSource == 0x00 ? XorPen.Ch2
                                                     : XorPen.Math1;
    if (TriggerLevelLineOnScreen) t_viiva();
    y_viivat();
    c.pen.width = 1;
    c.font.name = "MS Sans Serif";
    c.font.size = 8;
    if (FftMode) {
        fft_viiva_on();
        fft_kursorit();
    } else {
        viiva();
        TraceOnScreen.TriggerTick = 1;
        kursorit();
    }
    tekstit();
}

void putsataanko() {
    if (ScopeClearRequest == 1) {
        ui::Bitmap& bm = ScopeBitmap();
        std::fill(bm.Data(), bm.Data() + std::size_t(bm.Width()) * std::size_t(bm.Height()), ui::colors::White);
        bm.GetCanvas().ClearTexts();
        FftMarkerOnScreen = 0;
        DoGrid();
        ShowScopeImage();
        TraceOnScreen.Ch1 = TraceOnScreen.Ch2 = TraceOnScreen.Math = 0;
        if (BigScreenVisible()) Form10->putsataanko();
        ScopeClearRequest = 0;
        if (DigitalGrabberOn)
            TulostaTeksti(DemoMode ? "Not supported in Demo Mode" : "Digital function is active",
                          GraticuleOrigin.X + 265, kTopTextRow, 0x0000FF);
    }
    SetAutosetButtonsEnabled(MathMode.NormalView == 1 && FftMode == 0);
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

}  // namespace

void poisto() {
    const byte normalView = MathMode.NormalView;
    // The channel traces of a sum, difference, product or quotient are on
    // the image beside the math trace.
    if (normalView == 0 && MathFunctionSelected()) MathMode.NormalView = 1;
    if (MathMode.NormalView == 1 || MathMode.InvertCh2) {
        if (!FftMode && TraceOnScreen.TriggerTick) viiva();
        TraceOnScreen.TriggerTick = 0;
        if (TraceOnScreen.Ch1) piirra(1);
        TraceOnScreen.Ch1 = 0;
        if (TraceOnScreen.Ch2) piirra(2);
        TraceOnScreen.Ch2 = 0;
    }
    MathMode.NormalView = normalView;
    if (MathMode.NormalView == 0 && !MathMode.InvertCh2) {
        WithMathPen([] {
            if (TraceOnScreen.Math) piirra(3);
            TraceOnScreen.Math = 0;
        });
    }
    if (BigScreenVisible()) Form10->poisto();
}

void piirrot() {
    if (DigitalGrabberOn) BuildLogicLevelView();
    if (TraceDataValid == 1) {
        const byte normalView = MathMode.NormalView;
        if (normalView == 0 && MathFunctionSelected()) MathMode.NormalView = 1;
        if (MathMode.NormalView == 1 || MathMode.InvertCh2) {
            if (!TraceOnScreen.Ch1 && ScopeCh1On) {
                piirra(1);
                TraceOnScreen.Ch1 = 1;
            }
            if (!TraceOnScreen.Ch2 && ScopeCh2On) {
                piirra(2);
                TraceOnScreen.Ch2 = 1;
            }
        }
        MathMode.NormalView = normalView;
        if (MathMode.NormalView == 0 && !MathMode.InvertCh2) {
            WithMathPen([] {
                if (!TraceOnScreen.Math) {
                    piirra(3);
                    TraceOnScreen.Math = 1;
                }
            });
        }
    }
    if (!FftMode && !TraceOnScreen.TriggerTick) viiva();
    TraceOnScreen.TriggerTick = 1;
    if (BigScreenVisible()) Form10->piirrot();
    DrawScopeNotes();
    ShowScopeImage();
}
