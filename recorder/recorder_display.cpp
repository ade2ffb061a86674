// The recorder's picture Image1: the 20 x 8 division grid, the stored
// traces with zoom, scroll and vertical shift, the zero-level marks and the
// labels. Traces and marks are drawn with not-xor pens, so drawing twice
// removes them; texts are removed by drawing the old text in the
// background colour.
#include <algorithm>
#include <cmath>

#include "acquisition/acquisition_controller.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "recorder/recorder_display.h"
#include "recorder/recorder_form.h"
#include "scope/display/display.h"

namespace {

// Points of one trace polyline (at most 321 at the finest zoom).
constexpr int kTracePoints = 330;
// BuildTrace fills these points and PaintTrace shifts and draws the first count of them.
std::array<ui::Point, kTracePoints> g_tracePoints{};
// The channel BuildTrace is drawing (1 or 2), for the shift PaintTrace applies.
int g_traceChannel = 2;
const bool kDisplayKept = module_state::KeepZeroed(g_tracePoints) && module_state::Keep(g_traceChannel);

// Ten offsets spaced about 6.4 pixels apart across a 64-pixel block, so each 32-pixel division
// gets five minor ticks.
constexpr int kEdgeTicks[10] = {0, 6, 13, 19, 26, 32, 39, 45, 52, 58};

// A horizontal or vertical line over the inclusive pixel range.
void Span(ui::Canvas& c, int x0, int y0, int x1, int y1) {
    c.MoveTo(x0, y0);
    // The end is moved one pixel further only when the line runs rightward or downward. For
    // example, Span(c, 10, 5, 12, 5) calls LineTo(13, 5), while a zero-length span gets no extra
    // pixel.
    c.LineTo(x1 + (x1 > x0 ? 1 : 0), y1 + (y1 > y0 ? 1 : 0));
}

}  // namespace

// Starts as ScopeColorsT's default dark grid colour; DoGrid draws the grid lines in whatever
// colour this holds at the time.
ui::Color RecorderGridColor = ScopeColorsT{}.DarkGrid;
const bool kRecorderGridColorKept = module_state::Keep(RecorderGridColor);

// NotXor pen colours are chosen against the recorder background, so the trace and mark colours
// come out over it.
ui::Color RecorderXorPen(ui::Color colour) { return XorPenFor(colour, UserColors.Recorder.Background); }

void RecorderWindow::ShowPicture() { recordImage->Picture().Touch(); }

void RecorderWindow::DrawScreenText(const std::string& text, int x, int y, ui::Color colour) {
    ui::Canvas& c = recordImage->GetCanvas();
    c.brush.color = UserColors.Recorder.Background;
    // The solid background brush fills the text's box, so new text covers whatever lay beneath it.
    c.brush.style = ui::BrushStyle::Solid;
    c.font.color = colour;
    c.TextOut(x, y, text);
    // While recording the live overlay covers the picture: a text written
    // meanwhile (the AutoSave target, a changed range label) goes on the
    // overlay too, so it shows at once. Texts lie outside the grid, where
    // the live trace never draws.
    if (Recorder.Run.LiveOverlay != 1) return;
    ui::Canvas& o = liveOverlayBox->GetCanvas();
    // The brush and font are copied so the overlay's text matches the picture's.
    o.brush = c.brush;
    o.font = c.font;
    o.TextOut(x, y, text);
    liveOverlayBox->Surface().Touch();
}

void RecorderWindow::ClearScreenIfRequested() {
    // Acts only on a pending request and resets it at the end, so each request clears the picture
    // once.
    if (Recorder.Run.ClearRequest != 1) return;
    ui::Bitmap& bm = recordImage->Picture();
    bm.FillWhole(ui::Bitmap::Word(ui::colors::White));
    bm.GetCanvas().ClearTexts();
    DoGrid();
    // The traces were wiped with the picture. Resetting the drawn flags makes the next DrawTraces
    // draw them afresh instead of skipping them, and stops EraseTraces from NotXor-drawing them
    // back in.
    Recorder.Screen.TraceDrawn = {};
    Recorder.Run.ClearRequest = 0;
    ShowPicture();
}

void RecorderWindow::DoGrid() {
    ui::Canvas& c = recordImage->GetCanvas();
    const int L = Recorder.Screen.View.GridLeft, T = Recorder.Screen.View.GridTop;
    c.brush.color = UserColors.Recorder.Background;
    c.brush.style = ui::BrushStyle::Solid;
    // With the border style the fill spreads from (5, 5) until it meets pixels of the background
    // colour, so on the white picture left by ClearScreenIfRequested it repaints the area it
    // reaches.
    c.FloodFill(5, 5, UserColors.Recorder.Background, ui::FillStyle::Border);
    c.pen = ui::Pen{RecorderGridColor, 1, ui::PenStyle::Solid, ui::PenMode::Copy};
    for (int k = 0; k <= 8; ++k) Span(c, L, T + 32 * k, L + 640, T + 32 * k);
    for (int k = 0; k <= 20; ++k) Span(c, L + 32 * k, T, L + 32 * k, T + 256);
    // Minor ticks are five pixels long, T+126..T+130, straddling the centre line at T+128; ten
    // 64-pixel blocks cover the 640 columns.
    for (int block = 0; block < 10; ++block)
        for (int t : kEdgeTicks) Span(c, L + 64 * block + t, T + 126, L + 64 * block + t, T + 130);
    // Four 64-pixel blocks cover the 256 rows, with three-pixel ticks just inside both the left
    // and right edges.
    for (int block = 0; block < 4; ++block)
        for (int t : kEdgeTicks) {
            const int y = T + 64 * block + t;
            Span(c, L + 1, y, L + 3, y);
            Span(c, L + 637, y, L + 639, y);
        }
    // The frame's corner pixels lie one pixel outside the grid.
    c.pen.color = UserColors.Recorder.BrightGrid;
    c.brush.style = ui::BrushStyle::Clear;
    c.Rectangle(L - 1, T - 1, L + 642, T + 258);
    c.brush.style = ui::BrushStyle::Solid;
    c.pen.mode = ui::PenMode::NotXor;
    DrawZeroMarks();
    c.pen.width = 1;
    c.font.name = "MS Sans Serif";
    c.font.size = 8;
    if (Recorder.Screen.MarkersOn) DrawMarkers();
    DrawStatusTexts();
}

void RecorderWindow::DrawStatusTexts() {
    const int L = Recorder.Screen.View.GridLeft;
    const RecorderTextT& t = Recorder.Screen.Text;
    // DEMO is always written, in the background colour outside demo mode, so an earlier DEMO label
    // is erased.
    DrawScreenText("DEMO", L + 240, 3, DeviceLink.Demo ? UserColors.Recorder.BrightGrid : UserColors.Recorder.Background);
    if (Recorder.Screen.SampleRateOn) DrawScreenText(t.SampleRateShown, L + 352, 3, UserColors.Scope.TimeMarker);
    DrawScreenText(t.TimeDiv, L + 151, 3, UserColors.Recorder.TimeMarker);
    if (instrument.recorderChannelsOn.Ch1) DrawScreenText(t.Ch1Range, L + 10, 3, UserColors.Recorder.Ch1);
    if (instrument.recorderChannelsOn.Ch2) DrawScreenText(t.Ch2Range, L + 70, 3, UserColors.Recorder.Ch2);
    if (!Recorder.Screen.MarkersOn) return;
    // The time readout shows only while a time marker lies at or right of the grid's left edge;
    // the volt readout shows only while a volt marker lies below its top edge.
    if (Recorder.Screen.Marker.T1 >= L || Recorder.Screen.Marker.T2 >= L)
        DrawScreenText(t.TimeReadout, L + 190, Recorder.Screen.View.TextRow, UserColors.Recorder.TimeMarker);
    const int T = Recorder.Screen.View.GridTop;
    if (Recorder.Screen.Marker.V1 > T || Recorder.Screen.Marker.V2 > T)
        DrawScreenText(t.VoltReadout, L, Recorder.Screen.View.TextRow, instrument.recorderChannelsOn.Ch1 ? UserColors.Recorder.Ch1 : UserColors.Recorder.Ch2);
}

// ---- stored traces ----

void RecorderWindow::EraseTraces() {
    // Drawing a NotXor trace a second time erases it. The scroll and zoom must still be those it
    // was drawn with, or the redraw hits other pixels.
    if (Recorder.Screen.TraceDrawn.Ch1) DrawChannelTrace(1);
    if (Recorder.Screen.TraceDrawn.Ch2) DrawChannelTrace(2);
    Recorder.Screen.TraceDrawn = {};
    ShowPicture();
}

void RecorderWindow::DrawTraces() {
    // Only channels that are on and not yet drawn are drawn, so a repeated call cannot erase a
    // trace by drawing it twice.
    if (instrument.recorderChannelsOn.Ch1 && !Recorder.Screen.TraceDrawn.Ch1) {
        DrawChannelTrace(1);
        Recorder.Screen.TraceDrawn.Ch1 = 1;
    }
    if (instrument.recorderChannelsOn.Ch2 && !Recorder.Screen.TraceDrawn.Ch2) {
        DrawChannelTrace(2);
        Recorder.Screen.TraceDrawn.Ch2 = 1;
    }
    note();
    ShowPicture();
}

void RecorderWindow::DrawChannelTrace(int channel) {
    ui::Canvas& c = recordImage->GetCanvas();
    c.pen.color = RecorderXorPen(channel == 1 ? UserColors.Recorder.Ch1 : UserColors.Recorder.Ch2);
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.style = ui::PenStyle::Solid;
    c.pen.width = 1;
    // CH1's samples start at kRecorderCh1Base and CH2's at 0, each covering RecordLength slots.
    const int start = channel == 1 ? kRecorderCh1Base : 0;
    // Set before BuildTrace because PaintTrace reads it to pick the channel's shift.
    g_traceChannel = channel;
    BuildTrace(start, start + Recorder.Screen.View.RecordLength);
}

void RecorderWindow::BuildTrace(int start, int end) {
    const int L = Recorder.Screen.View.GridLeft, T = Recorder.Screen.View.GridTop;
    // f steps DisplayStep slots per point while x steps RecorderPixelStep pixels. With a
    // DisplayStep of 0.5, for example, each sample feeds two points.
    double f = start + Recorder.Screen.Scroll;
    int x = L;
    int n = 0;
    end = std::min(end, kRecorderSlots);
    // Stops at the channel's last slot, past the grid's right edge, or at kTracePoints points,
    // whichever comes first.
    while (int(f) < end && x < L + 641 && n < kTracePoints) {
        // The slot value is the row below the grid top, so slot 0 is drawn on the top row.
        g_tracePoints[std::size_t(n++)] = {x, Recorder.Record.Samples[std::size_t(int(f))] + T};
        x += RecorderPixelStep;
        f += Recorder.Screen.View.DisplayStep;
    }
    PaintTrace(n);
}

void RecorderWindow::PaintTrace(int count) {
    const int T = Recorder.Screen.View.GridTop;
    // The per-channel shift applies only while the recorder does not hold the instrument.
    if (!Acquisition().RecorderHoldsInstrument()) {
        // The shift counts two pixels per step and rows stay within T..T+255. For example, a
        // TraceShift of 10 moves a point at T+100 to T+80 and clamps one at T+15 to T.
        const int shift = 2 * (g_traceChannel == 1 ? Recorder.Screen.TraceShift.Ch1 : Recorder.Screen.TraceShift.Ch2);
        for (int i = 0; i < count; ++i) {
            ui::Point& p = g_tracePoints[std::size_t(i)];
            p.y = std::clamp(p.y - shift, T, T + 255);
        }
    }
    // No polyline is drawn when the scroll leaves no slots to show.
    if (count > 0) recordImage->GetCanvas().Polyline(g_tracePoints.data(), count);
}

// ---- zero-level marks ----

int RecorderZeroRowFor(int channel) {
    // In demo mode the row comes from the last slider position, matching ScaleDemoTables's offset
    // of 2 * position + 128.
    if (DeviceLink.Demo) return 2 * (channel == 1 ? Recorder.Screen.LastSlider.Ch1 : Recorder.Screen.LastSlider.Ch2) + 128;
    const CalibrationTableT& k = instrument.calibration;
    const bool one = channel == 1;
    const double p0 = one ? k.Ch1PositionMid : k.Ch2PositionMid, p1 = one ? k.Ch1PositionLow : k.Ch2PositionLow,
                 p2 = one ? k.Ch1PositionHigh : k.Ch2PositionHigh;
    const double a0 = one ? k.Ch1AdcMid : k.Ch2AdcMid, a1 = one ? k.Ch1AdcLow : k.Ch2AdcLow,
                 a2 = one ? k.Ch1AdcHigh : k.Ch2AdcHigh;
    // m is the mean of the three pairwise slopes of position against ADC reading over the
    // calibration points, and c is the mean intercept. The row is that line taken at the channel's
    // zero base.
    const double m = ((p2 - p1) / (a2 - a1) + (p2 - p0) / (a2 - a0) + (p0 - p1) / (a0 - a1)) / 3.0;
    const double c = ((p1 - m * a1) + (p0 - m * a0) + (p2 - m * a2)) / 3.0;
    const double row = m * (one ? Recorder.Screen.ZeroBase.Ch1 : Recorder.Screen.ZeroBase.Ch2) + c;
    // Two equal ADC readings divide by zero and can make the row infinite or NaN; 127 is returned
    // then.
    if (!std::isfinite(row)) return 127;
    // The clamp keeps the rounded value within int range.
    return int(std::nearbyint(std::clamp(row, -10000.0, 10000.0)));
}

void RecorderWindow::ZeroMark(int channel) {
    const bool one = channel == 1;
    if (!(one ? instrument.recorderChannelsOn.Ch1 : instrument.recorderChannelsOn.Ch2)) return;
    const int row = RecorderZeroRowFor(channel);
    (one ? Recorder.Screen.ZeroRow.Ch1 : Recorder.Screen.ZeroRow.Ch2) = row;
    const int L = Recorder.Screen.View.GridLeft, y = Recorder.Screen.View.GridTop + row;
    ui::Canvas& c = recordImage->GetCanvas();
    // The caller's pen is restored afterwards, so DoGrid's pen setup survives the marks.
    const ui::Pen saved = c.pen;
    c.pen = ui::Pen{RecorderXorPen(one ? UserColors.Recorder.Ch1 : UserColors.Recorder.Ch2), 1, ui::PenStyle::Solid,
                    ui::PenMode::NotXor};
    if (one) {
        // Each glyph lies left of the grid, in columns L-9..L-2, around row y. Being NotXor,
        // drawing it again at the same row removes it.
        const ui::Point glyph[] = {{L - 9, y - 2}, {L - 8, y - 3}, {L - 8, y + 4}};
        c.Polyline(glyph, 3);
    } else {
        const ui::Point glyph[] = {{L - 6, y - 2}, {L - 5, y - 3}, {L - 4, y - 3}, {L - 3, y - 2},
                                   {L - 3, y},     {L - 6, y + 3}, {L - 2, y + 3}};
        c.Polyline(glyph, 7);
    }
    c.pen = saved;
    ShowPicture();
}

void RecorderWindow::DrawCh1ZeroMark() { ZeroMark(1); }
void RecorderWindow::DrawCh2ZeroMark() { ZeroMark(2); }

void RecorderWindow::DrawZeroMarks() {
    ZeroMark(1);
    ZeroMark(2);
}

void RecorderWindow::OnHorizontalPositionChange(ui::Object*) {
    // The order matters: erase with the old scroll, set the new one, then draw. Erasing after the
    // scroll changed would NotXor other pixels and leave the old trace behind.
    ClearScreenIfRequested();
    EraseTraces();
    Recorder.Screen.Scroll = horizontalPositionBar->Position();
    DrawTraces();
    DrawTimeReadout();
}
