// The lines of the markers and cursors on the scope image: the trigger
// tick and level mark, the scope cursors and the spectrum markers. Every
// line is drawn with a not-xor pen, so drawing it again removes it. Cursor
// lines are dotted; the line a drag holds is solid.
#include <cmath>

#include "common/scope_state.h"
#include "scope/display/cursor_drawing.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/panel/front_panel.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum_state.h"
#include "scope/display/view_state.h"

namespace {

// The trigger point is this sample of the record.
constexpr int kTriggerSample = 1015;

// Keeps the canvas's pen and brush as the caller left them.
class PenKeeper {
public:
    explicit PenKeeper(ui::Canvas& c) : c_(c), pen_(c.pen), brush_(c.brush) {}
    ~PenKeeper() {
        c_.pen = pen_;
        c_.brush = brush_;
    }

private:
    ui::Canvas& c_;
    ui::Pen pen_;
    ui::Brush brush_;
};

// A line over the inclusive pixel range from (x0, y0) to (x1, y1), the
// canvas leaving a line's last pixel unpainted.
void InclusiveLine(ui::Canvas& c, int x0, int y0, int x1, int y1) {
    c.MoveTo(x0, y0);
    c.LineTo(x1 + (x1 > x0) - (x1 < x0), y1 + (y1 > y0) - (y1 < y0));
}

bool Held(const ScopePicture& pic, int which, bool spectrum) {
    return pic.DragActive && pic.Cursors.DragWhich == which && (RecordPipeline.FftMode != 0) == spectrum;
}

}  // namespace

int GraticuleRight(const ScopePicture& pic) { return pic.Origin.X + pic.View().width; }
int GraticuleBottom(const ScopePicture& pic) { return pic.Origin.Y + pic.View().cursorBottom; }

ui::Color LevelCursorPen() { return instrument.scopeChannelsOn.Ch1 ? ScopeScreen.Pens.Ch1 : ScopeScreen.Pens.Ch2; }

void CursorLine(ScopePicture& pic, bool vertical, int at, ui::Color pen, bool solid) {
    ui::Canvas& c = pic.Bitmap().GetCanvas();
    PenKeeper keep(c);
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.width = 1;
    c.pen.color = pen;
    // Dotted: a white brush leaves the gaps as they are under not-xor.
    c.pen.style = solid ? ui::PenStyle::Solid : ui::PenStyle::Dot;
    c.brush.color = ui::colors::White;
    c.brush.style = ui::BrushStyle::Solid;
    if (vertical)
        InclusiveLine(c, at, pic.Origin.Y + 1, at, GraticuleBottom(pic));
    else
        InclusiveLine(c, pic.Origin.X + 1, at, GraticuleRight(pic), at);
    c.brush.color = UserColors.Scope.Background;
}

void DrawTriggerTick(ScopePicture& pic) {
    const DisplayPolicy& v = pic.View();
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    const bool digital = RecordPipeline.DigitalGrabberOn != 0;
    double sample = digital ? ScopeView.Horizontal.DigitalStart : ScopeView.Horizontal.Start;
    const double step = digital ? ScopeView.Horizontal.Zoom / 8 : ScopeView.Horizontal.Zoom;
    // Rounding after each step cannot move the position when a step is a
    // half or less (the digital display's eighth of a slow zoom, a zoomed-in
    // record): it would stay where it is and the tick would never be drawn.
    // Such steps advance the position exactly.
    const bool rounded = std::fabs(step) > 0.5;
    int p = 0;
    while (sample < kTriggerSample && p < X + v.width + 1) {
        sample += step;
        if (rounded) sample = std::nearbyint(sample);
        p += instrument.settings.DisplayStretch;
    }
    if (p >= 1 && p <= v.width) {
        ui::Canvas& c = pic.Bitmap().GetCanvas();
        PenKeeper keep(c);
        c.pen.mode = ui::PenMode::NotXor;
        c.pen.style = ui::PenStyle::Solid;
        c.pen.width = 2;
        c.pen.color = instrument.settings.TriggerSource == kTriggerSourceCh1   ? ScopeScreen.Pens.Ch1
                      : instrument.settings.TriggerSource == kTriggerSourceCh2 ? ScopeScreen.Pens.Ch2
                                                                      : ScopeScreen.Pens.Math1;
        const int bottom = Y + 8 * v.divisionRows;
        InclusiveLine(c, X + p, bottom, X + p, bottom - 6);
    }
    if (BigScreenFollows(pic)) bigScreenWindow->DrawTriggerTick();
}

void DrawTriggerLevelMark(ScopePicture& pic) {
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    const int scale = pic.View().rowsPerCode;
    const int L = instrument.settings.TriggerLevelPos;
    ui::Canvas& c = pic.Bitmap().GetCanvas();
    PenKeeper keep(c);
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.style = ui::PenStyle::Solid;
    c.pen.width = 1;
    const bool mirrored = instrument.settings.TriggerSource == kTriggerSourceCh2 && ScopeView.Math.InvertCh2 &&
                          ScopeView.Math.NormalView == 0;
    const int first = mirrored ? Y + scale * (256 - L) : Y + scale * L + 1;
    for (int y : {first, first + 1}) InclusiveLine(c, X, y, X + 5, y);
    ShowScopeImage(pic);
    if (BigScreenFollows(pic)) bigScreenWindow->DrawTriggerLevelMark();
}

void DrawCursors(ScopePicture& pic) {
    if (RecordPipeline.FftMode || !ScopeView.Markers.Scope) return;
    const CursorStateT& s = pic.Cursors;
    CursorLine(pic, false, s.VoltAY, LevelCursorPen(), Held(pic, kDragLevelA, false));
    CursorLine(pic, false, s.VoltBY, LevelCursorPen(), Held(pic, kDragLevelB, false));
    CursorLine(pic, true, s.TimeAX, ScopeScreen.Pens.TimeMarker, Held(pic, kDragTimeA, false));
    CursorLine(pic, true, s.TimeBX, ScopeScreen.Pens.TimeMarker, Held(pic, kDragTimeB, false));
    ShowScopeImage(pic);
    if (BigScreenFollows(pic)) bigScreenWindow->DrawCursors();
}

bool LevelMarkerShown(int y) { return y > 0; }

void DrawFftLevelMarkers(ScopePicture& pic) {
    if (!RecordPipeline.FftMode || !ScopeView.Markers.Spectrum) return;
    const CursorStateT& s = pic.Cursors;
    if (LevelMarkerShown(s.FftLevelAY))
        CursorLine(pic, false, s.FftLevelAY, LevelCursorPen(), Held(pic, kDragLevelA, true));
    if (LevelMarkerShown(s.FftLevelBY))
        CursorLine(pic, false, s.FftLevelBY, LevelCursorPen(), Held(pic, kDragLevelB, true));
    ShowScopeImage(pic);
    if (BigScreenFollows(pic)) bigScreenWindow->DrawFftLevelMarkers();
}

void ShowFftFrequencyMarker(ScopePicture& pic) {
    if (!RecordPipeline.FftMode || !ScopeView.Markers.Spectrum || pic.FftMarker) return;
    const int X = pic.Origin.X;
    int x = X - 2;
    const int W = pic.View().width;
    for (int bin = ScopeView.Horizontal.Start; bin < pic.MarkerBin + ScopeView.Horizontal.FftZoomStep && x < X + W + 2; bin += ScopeView.Horizontal.FftZoomStep) x += 2;
    if (x >= X && x <= X + W) {
        pic.Cursors.FftFreqX = x;
        CursorLine(pic, true, x, ScopeScreen.Pens.TimeMarker, Held(pic, kDragTimeA, true));
        pic.FftMarker = 1;
        ShowScopeImage(pic);
    } else {
        pic.Cursors.FftFreqX = 0;
    }
    if (BigScreenFollows(pic)) bigScreenWindow->ShowFftFrequencyMarker();
}

void HideFftFrequencyMarker(ScopePicture& pic) {
    if (RecordPipeline.FftMode && ScopeView.Markers.Spectrum && pic.FftMarker && pic.Cursors.FftFreqX >= pic.Origin.X) {
        CursorLine(pic, true, pic.Cursors.FftFreqX, ScopeScreen.Pens.TimeMarker, Held(pic, kDragTimeA, true));
        pic.FftMarker = 0;
        ShowScopeImage(pic);
    }
    if (BigScreenFollows(pic)) bigScreenWindow->HideFftFrequencyMarker();
}
