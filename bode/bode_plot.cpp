// The Bode plot picture: grid and frame, scale legends, the margin strips
// and the re-plot of every trace of the data text.
#include "acquisition/acquisition_controller.h"
#include "bode/bode_plot.h"

#include <algorithm>
#include <cmath>

#include "common/scope_state.h"
#include "bode/bode_windows.h"
#include "bode/bode_scale.h"
#include "bode/bode_shared.h"
#include "platform/os/folders.h"

namespace bode {

// The drawable area is the picture less a margin on every side. A 530 x 300 picture with a margin
// of 20 gives 490 x 260.
PlotSize PlotSizeOf(const ui::Bitmap& picture) {
    return {picture.Width() - 2 * Bode.Settings.Margin, picture.Height() - 2 * Bode.Settings.Margin};
}

// Pen colour, mode and style are set on every call because the phase segment switches the pen to
// dotted. The final MoveTo leaves the pen on the amplitude point. lastPhase is touched only when a
// phase y is given; otherwise it keeps its old value.
void PlotPoint(ui::Canvas& c, ui::Color colour, bool first, int x, int y, std::optional<int> phaseY,
               BodePointT& lastAmplitude, BodePointT& lastPhase) {
    c.pen.color = colour;
    c.pen.mode = ui::PenMode::Copy;
    c.pen.style = ui::PenStyle::Solid;
    if (!first) {
        c.MoveTo(lastAmplitude.X, lastAmplitude.Y);
        c.LineTo(x, y);
        if (phaseY) {
            c.pen.style = ui::PenStyle::Dot;
            c.MoveTo(lastPhase.X, lastPhase.Y);
            c.LineTo(x, *phaseY);
            c.pen.style = ui::PenStyle::Solid;
        }
    }
    c.MoveTo(x, y);
    lastAmplitude = {x, y};
    if (phaseY) lastPhase = {x, *phaseY};
}

}  // namespace bode

namespace {

constexpr int kTraceColourCount = kBodeTraceColorCount;

// RangeTenths holds the end frequency in tenths of a hertz, and draw divides it by 10 and by the
// span to get the start. So 100000 is 10 kHz, and any value outside the four cases is captioned
// 1MHz.
const char* EndFrequencyCaption() {
    switch (Bode.Settings.RangeTenths) {
        case 10000: return "1kHz";
        case 100000: return "10kHz";
        case 300000: return "30kHz";
        case 1000000: return "100kHz";
        default: return "1MHz";
    }
}

// The font is reset before it is named, so no size or style from other drawing carries over. The
// solid brush makes TextOut paint the text on the background colour.
void LegendFont(ui::Canvas& c) {
    c.font = ui::Font{};
    c.font.name = "MS Sans Serif";
    c.font.size = 8;
    c.font.color = UserColors.Bode.Text;
    c.brush = {UserColors.Bode.Background, ui::BrushStyle::Solid};
}

// Picture rectangles of the four margins: top, bottom, right, left (the
// strips topMarginStrip, bottomMarginStrip, rightMarginStrip, leftMarginStrip).
struct MarginRects {
    ui::Rect top, bottom, right, left;
};
// The side strips run only between the top and bottom margins, so each corner belongs to the top
// or bottom strip and no pixel falls in two rects. With w = 530, h = 300 and m = 20, the right
// strip is {510, 20, 530, 280}.
MarginRects MarginsOf(const ui::Bitmap& picture) {
    const int w = picture.Width(), h = picture.Height(), m = Bode.Settings.Margin;
    return {{0, 0, w, m}, {0, h - m, w, h}, {w - m, m, w, h - m}, {0, m, m, h - m}};
}

// The whole strip is filled first, so any part the copied margin does not cover shows background
// instead of old pixels.
void FillBackground(ui::Image* image) {
    ui::Canvas& c = image->GetCanvas();
    c.brush = {UserColors.Bode.Background, ui::BrushStyle::Solid};
    c.FillRect({0, 0, image->Picture().Width(), image->Picture().Height()});
}

}  // namespace

void BodeWindow::DrawEmptyPlot() {
    ui::Canvas& c = plotImage->GetCanvas();
    const int w = plotImage->Picture().Width(), h = plotImage->Picture().Height(), m = Bode.Settings.Margin;
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    c.pen = ui::Pen{UserColors.Bode.Grid, 1, ui::PenStyle::Solid, ui::PenMode::Copy};
    c.brush = {UserColors.Bode.Background, ui::BrushStyle::Solid};
    c.FillRect({0, 0, w, h});
    // This draws VerticalDivisions + 1 horizontal lines, rounded so the last one lands on m + H.
    // With the phase plot on, the middle line takes the border colour; that is where PhaseY puts 0
    // degrees.
    for (int i = 0; i <= Bode.Settings.VerticalDivisions; ++i) {
        const int y = int(std::nearbyint(double(H) / Bode.Settings.VerticalDivisions * i)) + m;
        c.pen.color = i == Bode.Settings.VerticalDivisions / 2 && Bode.Settings.PhasePlot ? UserColors.Bode.Border : UserColors.Bode.Grid;
        c.MoveTo(m, y);
        c.LineTo(m + W, y);
    }
    c.pen.color = UserColors.Bode.Grid;
    if (Bode.Settings.LogScale) {
        // Lines at 2..9, 20..90, 200..900 ... times the start frequency.
        int decade = 1;
        // The decade also grows when k reaches ten times it. So with SpanRatio 1000 the decade
        // lines at 10 and 100 are drawn too, at a third and two thirds of W. No line is drawn at
        // the span's end, where the frame stands.
        for (int k = 2; k < Bode.Settings.SpanRatio; k += decade) {
            if (k >= decade * 10) decade *= 10;
            const int x = int(std::nearbyint(std::log10(double(k)) * W / std::log10(double(Bode.Settings.SpanRatio)))) + m;
            c.MoveTo(x, m);
            c.LineTo(x, m + H);
        }
    } else {
        // These are eleven lines at tenths of W, edges included. Integer division drops the
        // remainder, so with W = 495 the lines fall 49 or 50 pixels apart.
        for (int i = 0; i <= 10; ++i) {
            const int x = i * W / 10 + m;
            c.MoveTo(x, m);
            c.LineTo(x, m + H);
        }
    }
    // The frame is drawn last so it covers the edge grid lines in the border colour.
    c.pen.color = UserColors.Bode.Border;
    c.MoveTo(m, m);
    c.LineTo(m + W, m);
    c.LineTo(m + W, m + H);
    c.LineTo(m, m + H);
    c.LineTo(m, m);
    Bode.Plot.ImageLoaded = 0;
    SetCaption(Bode.Plot.DataFileName.empty() ? "Bode Plotter" : "Bode Plotter - " + os::ExtractFileName(Bode.Plot.DataFileName));
    // draw sets Redrawing around its call here, so markers are drawn here only when the empty plot
    // is drawn on its own. draw adds them after the traces.
    if (Bode.Plot.MarkersShown && !Bode.Plot.Redrawing && !Acquisition().SweepRunning() && !Bode.Plot.ImageLoaded) {
        DrawMarkers();
        DrawLevelReadout();
    }
}

void BodeWindow::DrawScaleLegends() {
    ui::Canvas& c = plotImage->GetCanvas();
    const int w = plotImage->Picture().Width(), h = plotImage->Picture().Height(), m = Bode.Settings.Margin;
    LegendFont(c);
    if (Bode.Settings.PhasePlot) {
        const std::string phase = "Phase: +/-180deg  36deg/div";
        c.TextOut(w - m - c.TextWidth(phase), 1, phase);
    }
    const std::string end = EndFrequencyCaption();
    // The end frequency is right-aligned 12 pixels past the plot's right edge, inside the bottom
    // margin.
    c.TextOut(w - m - c.TextWidth(end) + 12, h - m + 2, end);
    // 0Hz is shown only for a DC start on the linear axis. Otherwise the caption of each checked
    // start radio is written at the axis' left end.
    if (Bode.Settings.StartFromDc && !Bode.Settings.LogScale) {
        c.TextOut(15, h - 13, "0Hz");
    } else {
        for (ui::RadioButton* b : {start4DecadesRadio, start3DecadesRadio, start2DecadesRadio, start1DecadeRadio})
            if (b->Checked()) c.TextOut(m - 6, h - m + 2, b->Caption());
    }
    // Volts mode shows a tenth of the full scale per division: F = 2 reads "0.20Vrms/div      Top:
    // 2.00Vrms". The dB modes give the top in whole dBV padded to three characters, e.g. "  6dBV".
    const VoltsPerDivCode code = instrument.settings.Ch1VoltsPerDiv;
    const double F = bode::FullScale(code);
    const std::string unit = bode::MillivoltRange(code) ? "mVrms" : "Vrms";
    std::string scale;
    if (Bode.Settings.VerticalScale == 0) {
        scale = bode::Fixed(F / 10, 2, 0) + unit + "/div      Top: " + bode::Fixed(F, 2, 0) + unit + "        ";
    } else {
        scale = Bode.Settings.VerticalScale == 10 ? "10dB/div     Top: " : Bode.Settings.VerticalScale == 5 ? "5dB/div      Top: "
                                                                                         : "1dB/div      Top: ";
        scale += bode::Fixed(bode::DbTop(code), 0, 3) + "dBV      ";
    }
    c.TextOut(m, 1, scale);
}

// Copies each margin of the fresh frame and legends into its strip and shows the strip.
// RestoreMargins takes its rects from MarginsOf as well, so the picture size must not change
// between the two calls.
void BodeWindow::SaveMargins() {
    const MarginRects r = MarginsOf(plotImage->Picture());
    const ui::Canvas& src = plotImage->GetCanvas();
    const std::pair<ui::Image*, ui::Rect> strips[] = {
        {topMarginStrip, r.top}, {bottomMarginStrip, r.bottom}, {rightMarginStrip, r.right}, {leftMarginStrip, r.left}};
    for (const auto& [strip, rect] : strips) {
        FillBackground(strip);
        strip->GetCanvas().CopyRect({0, 0, rect.Width(), rect.Height()}, src, rect);
        strip->SetVisible(true);
    }
}

// Copies the saved margins back over the picture, which wipes any trace segment that ran past the
// plot edge, then hides the strips.
void BodeWindow::RestoreMargins() {
    const MarginRects r = MarginsOf(plotImage->Picture());
    ui::Canvas& dst = plotImage->GetCanvas();
    const std::pair<ui::Image*, ui::Rect> strips[] = {
        {topMarginStrip, r.top}, {bottomMarginStrip, r.bottom}, {rightMarginStrip, r.right}, {leftMarginStrip, r.left}};
    for (const auto& [strip, rect] : strips) {
        dst.CopyRect(rect, strip->GetCanvas(), {0, 0, rect.Width(), rect.Height()});
        strip->SetVisible(false);
    }
}

// The memo is parsed only while tracesStale_ is set. Whatever edits the memo must set the flag, or
// draw keeps plotting the old traces.
const std::vector<bode::DataTrace>& BodeWindow::Traces() {
    if (tracesStale_) {
        traces_ = bode::ParseTraces(dataMemo->Lines());
        tracesStale_ = false;
    }
    return traces_;
}

void BodeWindow::draw() {
    // Redrawing keeps DrawEmptyPlot from drawing markers; they are drawn once, over the traces, at
    // the end.
    Bode.Plot.Redrawing = 1;
    DrawEmptyPlot();
    Bode.Plot.Redrawing = 0;
    DrawScaleLegends();
    // The margins are saved before any trace is drawn, so RestoreMargins can erase whatever the
    // traces paint outside the plot.
    SaveMargins();

    ui::Canvas& c = plotImage->GetCanvas();
    const int m = Bode.Settings.Margin;
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    const VoltsPerDivCode code = instrument.settings.Ch1VoltsPerDiv;
    const double F = bode::FullScale(code);
    const double valueScale = bode::MillivoltRange(code) ? 1000.0 : 1.0;
    const double span = Bode.Settings.SpanRatio;
    // startHz is the end frequency (RangeTenths / 10) over the span. RangeTenths 100000 and span
    // 1000 give 10 Hz.
    const double startHz = Bode.Settings.RangeTenths / 10.0 / span;

    // Per-point arithmetic without logarithms: the x of a point from the
    // log10 of its frequency, its y from the level kept in volts (Volts
    // mode) or in dBV (dB modes), as the sweep places them.
    const double logStart = std::log10(startHz);
    const double xPerDecade = W / std::log10(span);
    // dbv / 20 is log10 of the volts, so dbv / 20 + dbOffset equals log10(volts x valueScale / F),
    // the term AmplitudeY uses. At 10 dB/div, a reading 20 dB below full scale gives 20 x (-1) +
    // 100 = 80, so y is 0.2 H from the top.
    const double dbOffset = std::log10(valueScale) - std::log10(F);
    const double dbK = Bode.Settings.VerticalScale == 10 ? 20 : Bode.Settings.VerticalScale == 5 ? 40 : 200;
    // Volts mode converts the volts to the range's unit and divides by the full scale, so a
    // reading of F / 2 lands at H / 2. The inner clamp keeps the rounding within int range for
    // huge or infinite readings.
    auto yOf = [&, H = H](const bode::DataPoint& p) {
        if (Bode.Settings.VerticalScale == 0)
            return bode::ClampY(H - std::nearbyint(std::clamp(H * p.volts * valueScale / F, -1e9, 1e9)));
        const double y = (dbK * (p.dbv / 20 + dbOffset) + 100) * H / 100;
        return bode::ClampY(H - std::nearbyint(std::clamp(y, -1e9, 1e9)));
    };

    const auto& traces = Traces();
    // Without multiple traces, only the memo's first trace is drawn. An empty memo draws nothing.
    const size_t drawn = Bode.Settings.MultiTrace ? traces.size() : std::min<size_t>(traces.size(), 1);
    for (size_t k = 0; k < drawn; ++k) {
        const ui::Color colour = Bode.Settings.MultiTrace ? UserColors.BodeTraces[k % kTraceColourCount] : UserColors.Bode.Trace;
        // Outside a sweep, this leaves TraceIndex at the colour slot after the last trace drawn.
        // Three traces end at 3 when more than three colours exist, and single-trace mode always
        // sets 1.
        if (!Acquisition().SweepRunning()) Bode.Plot.TraceIndex = Bode.Settings.MultiTrace ? std::int32_t((k + 1) % kTraceColourCount) : 1;
        bool first = true;
        BodePointT lastAmplitude, lastPhase;
        for (const bode::DataPoint& p : traces[k].points) {
            double xd;
            if (Bode.Settings.LogScale) {
                // A DC point has no place on the log axis.
                if (!(p.hz > 0)) continue;
                // A point at startHz lands at x 0, and one at the end frequency lands at W, since
                // log10 of the span is the axis width in decades.
                xd = (p.log10Hz - logStart) * xPerDecade;
            } else {
                // hz / startHz / span is hz over the end frequency. With a 10 kHz end, a 2.5 kHz
                // point lands at W / 4.
                xd = double(W) * (p.hz / startHz) / span;
            }
            // The clamp keeps far-off points in int range. Points past 1000 pixels, or left of the
            // plot, are skipped. On the log axis, points up to 99 pixels left are kept so the
            // segment from just below the start reaches the plot, and RestoreMargins covers the
            // part in the margin.
            const int xo = int(std::nearbyint(std::clamp(xd, -30000.0, 30000.0)));
            if (xo < (Bode.Settings.LogScale ? -99 : 0) || xo > 1000) continue;
            const int x = xo + m;
            const int y = yOf(p) + m;
            std::optional<int> phaseY;
            if (Bode.Settings.PhasePlot) phaseY = bode::PhaseY(p.phase, H) + m;
            // A point on the pixel of the one before draws nothing.
            if (!first && x == lastAmplitude.X && y == lastAmplitude.Y &&
                (!phaseY || *phaseY == lastPhase.Y))
                continue;
            // first is cleared only after a point is plotted, so skipped DC, off-axis or repeated
            // points never start a trace.
            bode::PlotPoint(c, colour, first, x, y, phaseY, lastAmplitude, lastPhase);
            first = false;
        }
    }

    RestoreMargins();
    // The frame lines lie inside the restored margins and traces may have overdrawn them, so the
    // frame is redrawn outside a sweep.
    if (!Acquisition().SweepRunning()) {
        const int x1 = m + W, y1 = m + H;
        c.pen = ui::Pen{UserColors.Bode.Border, 1, ui::PenStyle::Solid, ui::PenMode::Copy};
        c.MoveTo(m, m);
        c.LineTo(x1, m);
        c.LineTo(x1, y1);
        c.LineTo(m, y1);
        c.LineTo(m, m);
    }
    Bode.Plot.ImageLoaded = 0;
    if (Bode.Plot.MarkersShown && !Acquisition().SweepRunning()) {
        DrawMarkers();
        DrawLevelReadout();
    }
    // The note goes last so it stays above the traces and markers.
    if (Bode.Plot.Note.Shown) note();
}

// Does nothing until the window exists.
void BodePlotDraw() {
    if (bodeWindow) bodeWindow->draw();
}
