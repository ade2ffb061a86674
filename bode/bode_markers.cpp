// The Bode plot's three markers: drawing, readouts, the marker modes of
// the View menu and dragging with the mouse; the right button places the
// note.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "acquisition/acquisition_controller.h"
#include "common/scope_state.h"
#include "bode/bode_windows.h"
#include "bode/bode_plot.h"
#include "bode/bode_scale.h"
#include "bode/bode_shared.h"
#include "bode/bode_windows.h"

namespace {

// Readout x positions in the bottom margin, and the marker ids that MarkerDrag.Which holds: 1 is
// the frequency marker, 3 and 4 are the level markers.
constexpr int kLevelReadoutX = 150;
constexpr int kFrequencyReadoutX = 250;
constexpr int kFrequencyMarker = 1;
constexpr int kLevelMarker1 = 3;
constexpr int kLevelMarker2 = 4;

// Readouts sit 2 px below the plot's bottom margin line.
int ReadoutY(const ui::Image* image) { return image->Height() - Bode.Settings.Margin + 2; }

void ReadoutFont(ui::Canvas& c, ui::Color colour) {
    c.font = ui::Font{};
    c.font.name = "MS Sans Serif";
    c.font.size = 8;
    c.font.color = colour;
    // A solid background brush makes TextOut fill behind the text.
    c.brush = {UserColors.Bode.Background, ui::BrushStyle::Solid};
}

// Writes `text` where `old` stood, after writing `old` in the background
// colour to erase it; `old` takes the new text.
void Rewrite(ui::Canvas& c, int x, int y, std::string& old, const std::string& text, ui::Color colour) {
    // Erases by writing the old text again in the background colour, then writes the new text over
    // it.
    ReadoutFont(c, UserColors.Bode.Background);
    if (!old.empty()) c.TextOut(x, y, old);
    ReadoutFont(c, colour);
    c.TextOut(x, y, text);
    old = text;
}

// One decimal, two below 10.
std::string ReadoutNumber(double v) { return bode::Fixed(v, std::fabs(v) < 10 ? 2 : 1, 0); }

// The frequency at the marker's x, in Hz.
double MarkerFrequency(int width) {
    // p is the marker's pixel offset from the plot's left edge, and `end` is the top frequency. On
    // the log scale f = end/SpanRatio × SpanRatio^(p/width). With end 100000 Hz, SpanRatio 1000
    // and p = width/2, that is 100 × √1000 ≈ 3162 Hz. On the linear scale f = end × p/width.
    const double p = Bode.Plot.Markers.FrequencyX - Bode.Plot.Markers.Left;
    const double end = Bode.Settings.RangeTenths / 10.0;
    if (Bode.Settings.LogScale) return std::pow(10.0, std::log10(double(Bode.Settings.SpanRatio)) * p / width) * end / Bode.Settings.SpanRatio;
    return end * p / width;
}

// Where the marker being dragged stands: x of the frequency marker, y of a
// level marker.
int DraggedMarkerPosition() {
    const auto& m = Bode.Plot.Markers;
    const int which = Bode.Plot.MarkerDrag.Which;
    // Any Which other than 1 or 3 selects Level2Y.
    return which == kFrequencyMarker ? m.FrequencyX : which == kLevelMarker1 ? m.Level1Y : m.Level2Y;
}

}  // namespace

void BodeWindow::MarkerLine(int which, int position, bool dotted) {
    ui::Canvas& c = plotImage->GetCanvas();
    // NotXor makes a second identical draw restore the pixels, so a marker is erased by drawing it
    // again at the same place and style.
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.width = 1;
    c.pen.style = dotted ? ui::PenStyle::Dot : ui::PenStyle::Solid;
    c.brush = {ui::colors::White, ui::BrushStyle::Solid};
    if (which == kFrequencyMarker) {
        c.pen.color = UserColors.Bode.FMarkerXor;
        c.MoveTo(position, Bode.Plot.Markers.Top + 1);
        c.LineTo(position, Bode.Plot.Markers.Bottom);
    } else {
        c.pen.color = UserColors.Bode.VMarkerXor;
        c.MoveTo(Bode.Plot.Markers.Left + 1, position);
        c.LineTo(Bode.Plot.Markers.Right, position);
    }
}

void BodeWindow::DrawMarkers() {
    // Nothing is drawn while markers are off or a picture lies over the plot. Since drawing
    // toggles the lines, a second call erases them.
    if (!Bode.Plot.MarkersShown || Bode.Plot.ImageLoaded) return;
    MarkerLine(kLevelMarker1, Bode.Plot.Markers.Level1Y, true);
    MarkerLine(kLevelMarker2, Bode.Plot.Markers.Level2Y, true);
    MarkerLine(kFrequencyMarker, Bode.Plot.Markers.FrequencyX, true);
    ui::Canvas& c = plotImage->GetCanvas();
    // The pen goes back to Copy so that later drawing is not xor-ed.
    c.pen.style = ui::PenStyle::Solid;
    c.pen.mode = ui::PenMode::Copy;
    c.brush = {UserColors.Bode.Background, ui::BrushStyle::Solid};
}

void BodeWindow::FrequencyReadout(bool dragging) {
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    double f = MarkerFrequency(W);
    std::string unit = dragging ? "Hz      " : "Hz     ";
    // From 1000 Hz up the readout switches to kHz. For example, 1234 Hz becomes 1.234 kHz and is
    // shown as "1.23" with two decimals.
    if (f >= 1000) {
        f /= 1000;
        unit = dragging ? "kHz       " : "kHz     ";
    }
    const int decimals = f >= 100 ? 0 : f >= 10 ? 1 : 2;
    Rewrite(plotImage->GetCanvas(), kFrequencyReadoutX, ReadoutY(plotImage), Bode.Plot.FrequencyReadout,
            "f: " + bode::Fixed(f, decimals, 0) + unit, UserColors.Bode.FMarker);
}

void BodeWindow::DrawLevelReadout() {
    if (!Bode.Plot.MarkersShown || Bode.Plot.ImageLoaded) return;
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    const VoltsPerDivCode code = instrument.settings.Ch1VoltsPerDiv;
    const double F = bode::ReadoutFullScale(code);
    const std::string unit = bode::ReadoutUnit(code);
    const double dbTop = bode::DbTop(code);
    // Level positions above the plot read as its top edge. Level2Y is -300 in the single-level
    // modes.
    const int y1 = std::max(Bode.Plot.Markers.Level1Y, Bode.Plot.Markers.Top);
    const int y2 = std::max(Bode.Plot.Markers.Level2Y, Bode.Plot.Markers.Top);
    // d is the pixel gap between the markers, and `division` is a tenth of the plot height.
    const double d = std::abs(y1 - y2);
    const double division = H / 10.0;
    std::string level;
    // A second level marker above the plot means only marker 1 is in use, and d is its distance
    // from the top.
    if (Bode.Plot.Markers.Level2Y < Bode.Plot.Markers.Top) {
        // One marker, read against the top of the plot.
        if (Bode.Plot.PhaseMarkers)
            level = "ph: " + bode::Fixed((0.5 - d / H) * 360, 1, 0) + "deg   ";
        else if (Bode.Settings.VerticalScale == 0)
            level = "V: " + ReadoutNumber(F * (1 - d / H)) + unit;
        else
            level = "V: " + bode::Fixed(dbTop - Bode.Settings.VerticalScale * d / division, 1, 0) + "dBV   ";
    } else if (Bode.Settings.VerticalScale == 0) {
        // With two markers the readout is their difference, linear or in dB.
        level = "dV: " + ReadoutNumber(F * d / H) + unit;
    } else {
        level = "dV: " + bode::Fixed(Bode.Settings.VerticalScale * d / division, 1, 0) + "dB   ";
    }
    Rewrite(plotImage->GetCanvas(), kLevelReadoutX, ReadoutY(plotImage), Bode.Plot.LevelReadout, level, UserColors.Bode.VMarker);
    // The frequency readout is redrawn whenever the level readout is.
    FrequencyReadout(false);
}

// ---- marker modes ----

void BodeWindow::ChooseMarkerMode(ui::MenuItem* item, bool phaseMarkers, bool twoLevels) {
    // Off with what is on screen: markers xor-drawn again, readouts erased.
    if (Bode.Plot.MarkersShown && !Bode.Plot.ImageLoaded) {
        // The markers are drawn with NotXor, so drawing them again here erases them.
        DrawMarkers();
        ui::Canvas& c = plotImage->GetCanvas();
        ReadoutFont(c, UserColors.Bode.Background);
        c.TextOut(kLevelReadoutX, ReadoutY(plotImage), Bode.Plot.LevelReadout);
        c.TextOut(kFrequencyReadoutX, ReadoutY(plotImage), Bode.Plot.FrequencyReadout);
    }
    Bode.Plot.LevelReadout.clear();
    Bode.Plot.FrequencyReadout.clear();
    // The three items act as exclusive toggles: clicking the checked one turns the markers off.
    for (ui::MenuItem* other : {markersFVMenuItem, markersFdVMenuItem, markersFPhaseMenuItem})
        if (other != item) other->SetChecked(false);
    item->SetChecked(!item->Checked());
    const bool on = item->Checked();
    Bode.Plot.MarkersShown = on;
    Bode.Plot.PhaseMarkers = phaseMarkers && on;
    if (on) {
        const int h = plotImage->Picture().Height();
        // The second level marker starts just above the plot's lower margin. In the other modes it
        // is put at -300, above the plot, which DrawLevelReadout reads as absent.
        Bode.Plot.Markers.Level2Y = twoLevels ? h - 2 * Bode.Settings.Margin + Bode.Plot.Markers.Top - 13 : -300;
        DrawMarkers();
        DrawLevelReadout();
    }
}

void BodeWindow::OnMarkersFVClick(ui::Object*) { ChooseMarkerMode(markersFVMenuItem, false, false); }
void BodeWindow::OnMarkersFdVClick(ui::Object*) { ChooseMarkerMode(markersFdVMenuItem, false, true); }
void BodeWindow::OnMarkersFPhaseClick(ui::Object*) { ChooseMarkerMode(markersFPhaseMenuItem, true, false); }

// ---- dragging and the note position ----

void BodeWindow::OnPlotImageMouseDown(ui::Object*, ui::MouseButton Button, ui::ShiftState, int X, int Y) {
    if (Button == ui::MouseButton::Right) {
        // If the note is hidden, only its position is stored. If it is shown and its window is
        // visible, it moves and the plot is redrawn. If it is shown but the window is hidden, it
        // stays put. In each case the window is shown.
        if (!Bode.Plot.Note.Shown) {
            Bode.Plot.Note.X = X;
            Bode.Plot.Note.Y = Y;
        } else if (BodeNoteWindowVisible()) {
            Bode.Plot.Note.X = X;
            Bode.Plot.Note.Y = Y;
            draw();
        }
        ShowBodeNoteWindow();
        return;
    }
    // Dragging needs the left button and shown markers, with no sweep running and no picture
    // loaded.
    if (Button != ui::MouseButton::Left || !Bode.Plot.MarkersShown || Acquisition().SweepRunning() || Bode.Plot.ImageLoaded) return;
    const int d1 = std::abs(Y - Bode.Plot.Markers.Level1Y);
    const int d2 = std::abs(Y - Bode.Plot.Markers.Level2Y);
    const int df = std::abs(X - Bode.Plot.Markers.FrequencyX);
    // The nearest marker is picked. Ties go to level marker 1, then to the frequency marker. For
    // example, Y 3 px from level 2 and 20 px from level 1, with X 10 px off, picks marker 4.
    const bool second = d2 < d1;
    const int dLevel = second ? d2 : d1;
    Bode.Plot.MarkerDrag.Which = dLevel < df ? (second ? kLevelMarker2 : kLevelMarker1) : kFrequencyMarker;
    const int position = DraggedMarkerPosition();
    // The dotted line is erased and redrawn solid for the drag.
    MarkerLine(Bode.Plot.MarkerDrag.Which, position, true);
    MarkerLine(Bode.Plot.MarkerDrag.Which, position, false);
    Bode.Plot.MarkerDrag.Active = true;
    Bode.Plot.MarkerDrag.X = X;
    Bode.Plot.MarkerDrag.Y = Y;
}

void BodeWindow::OnPlotImageMouseMove(ui::Object*, ui::ShiftState, int X, int Y) {
    if (!Bode.Plot.MarkerDrag.Active) return;
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    Bode.Plot.MarkerDrag.X = X;
    Bode.Plot.MarkerDrag.Y = Y;
    if (Bode.Plot.MarkerDrag.Which == kFrequencyMarker) {
        // The marker is kept within the plot, Left..Left+W.
        const int x = std::clamp(X, Bode.Plot.Markers.Left, Bode.Plot.Markers.Left + W);
        // The old solid line is erased and the new one drawn.
        MarkerLine(kFrequencyMarker, Bode.Plot.Markers.FrequencyX, false);
        Bode.Plot.Markers.FrequencyX = x;
        MarkerLine(kFrequencyMarker, x, false);
        FrequencyReadout(true);
        return;
    }
    // A reference to the dragged marker's own field, so the assignment below moves it.
    int& level = Bode.Plot.MarkerDrag.Which == kLevelMarker1 ? Bode.Plot.Markers.Level1Y : Bode.Plot.Markers.Level2Y;
    const int y = std::clamp(Y, Bode.Plot.Markers.Top, Bode.Plot.Markers.Top + H);
    MarkerLine(Bode.Plot.MarkerDrag.Which, level, false);
    level = y;
    MarkerLine(Bode.Plot.MarkerDrag.Which, y, false);
    DrawLevelReadout();
}

void BodeWindow::OnPlotImageMouseUp(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    if (!Bode.Plot.MarkerDrag.Active) return;
    const int position = DraggedMarkerPosition();
    // The solid drag line is swapped back to dotted.
    MarkerLine(Bode.Plot.MarkerDrag.Which, position, false);
    MarkerLine(Bode.Plot.MarkerDrag.Which, position, true);
    Bode.Plot.MarkerDrag.Active = false;
    ui::Canvas& c = plotImage->GetCanvas();
    // Restores the pen and brush for ordinary drawing.
    c.pen.mode = ui::PenMode::Copy;
    c.pen.style = ui::PenStyle::Solid;
    c.brush = {UserColors.Bode.Background, ui::BrushStyle::Solid};
}
