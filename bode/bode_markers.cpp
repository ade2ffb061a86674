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

constexpr int kLevelReadoutX = 150;
constexpr int kFrequencyReadoutX = 250;
constexpr int kFrequencyMarker = 1;
constexpr int kLevelMarker1 = 3;
constexpr int kLevelMarker2 = 4;

int ReadoutY(const ui::Image* image) { return image->Height() - BodeSettings.Margin + 2; }

void ReadoutFont(ui::Canvas& c, ui::Color colour) {
    c.font = ui::Font{};
    c.font.name = "MS Sans Serif";
    c.font.size = 8;
    c.font.color = colour;
    c.brush = {UserColors.Bode.Background, ui::BrushStyle::Solid};
}

// Writes `text` where `old` stood, after writing `old` in the background
// colour to erase it; `old` takes the new text.
void Rewrite(ui::Canvas& c, int x, int y, std::string& old, const std::string& text, ui::Color colour) {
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
    const double p = BodePlotState.Markers.FrequencyX - BodePlotState.Markers.Left;
    const double end = BodeSettings.RangeTenths / 10.0;
    if (BodeSettings.LogScale) return std::pow(10.0, std::log10(double(BodeSettings.SpanRatio)) * p / width) * end / BodeSettings.SpanRatio;
    return end * p / width;
}

}  // namespace

void BodeWindow::MarkerLine(int which, int position, bool dotted) {
    ui::Canvas& c = plotImage->GetCanvas();
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.width = 1;
    c.pen.style = dotted ? ui::PenStyle::Dot : ui::PenStyle::Solid;
    c.brush = {ui::colors::White, ui::BrushStyle::Solid};
    if (which == kFrequencyMarker) {
        c.pen.color = UserColors.Bode.FMarkerXor;
        c.MoveTo(position, BodePlotState.Markers.Top + 1);
        c.LineTo(position, BodePlotState.Markers.Bottom);
    } else {
        c.pen.color = UserColors.Bode.VMarkerXor;
        c.MoveTo(BodePlotState.Markers.Left + 1, position);
        c.LineTo(BodePlotState.Markers.Right, position);
    }
}

void BodeWindow::DrawMarkers() {
    if (!BodePlotState.MarkersShown || BodePlotState.ImageLoaded) return;
    MarkerLine(kLevelMarker1, BodePlotState.Markers.Level1Y, true);
    MarkerLine(kLevelMarker2, BodePlotState.Markers.Level2Y, true);
    MarkerLine(kFrequencyMarker, BodePlotState.Markers.FrequencyX, true);
    ui::Canvas& c = plotImage->GetCanvas();
    c.pen.style = ui::PenStyle::Solid;
    c.pen.mode = ui::PenMode::Copy;
    c.brush = {UserColors.Bode.Background, ui::BrushStyle::Solid};
}

void BodeWindow::FrequencyReadout(bool dragging) {
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    double f = MarkerFrequency(W);
    std::string unit = dragging ? "Hz      " : "Hz     ";
    if (f >= 1000) {
        f /= 1000;
        unit = dragging ? "kHz       " : "kHz     ";
    }
    const int decimals = f >= 100 ? 0 : f >= 10 ? 1 : 2;
    Rewrite(plotImage->GetCanvas(), kFrequencyReadoutX, ReadoutY(plotImage), BodePlotState.FrequencyReadout,
            "f: " + bode::Fixed(f, decimals, 0) + unit, UserColors.Bode.FMarker);
}

void BodeWindow::DrawLevelReadout() {
    if (!BodePlotState.MarkersShown || BodePlotState.ImageLoaded) return;
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    const VoltsPerDivCode code = ScopeState.Ch1VoltsPerDiv;
    const double F = bode::ReadoutFullScale(code);
    const std::string unit = bode::ReadoutUnit(code);
    const double dbTop = bode::DbTop(code);
    const int y1 = std::max(BodePlotState.Markers.Level1Y, BodePlotState.Markers.Top);
    const int y2 = std::max(BodePlotState.Markers.Level2Y, BodePlotState.Markers.Top);
    const double d = std::abs(y1 - y2);
    const double division = H / 10.0;
    std::string level;
    if (BodePlotState.Markers.Level2Y < BodePlotState.Markers.Top) {
        // One marker, read against the top of the plot.
        if (BodePlotState.PhaseMarkers)
            level = "ph: " + bode::Fixed((0.5 - d / H) * 360, 1, 0) + "deg   ";
        else if (BodeSettings.VerticalScale == 0)
            level = "V: " + ReadoutNumber(F * (1 - d / H)) + unit;
        else
            level = "V: " + bode::Fixed(dbTop - BodeSettings.VerticalScale * d / division, 1, 0) + "dBV   ";
    } else if (BodeSettings.VerticalScale == 0) {
        level = "dV: " + ReadoutNumber(F * d / H) + unit;
    } else {
        level = "dV: " + bode::Fixed(BodeSettings.VerticalScale * d / division, 1, 0) + "dB   ";
    }
    Rewrite(plotImage->GetCanvas(), kLevelReadoutX, ReadoutY(plotImage), BodePlotState.LevelReadout, level, UserColors.Bode.VMarker);
    FrequencyReadout(false);
}

// ---- marker modes ----

void BodeWindow::ChooseMarkerMode(ui::MenuItem* item, bool phaseMarkers, bool twoLevels) {
    // Off with what is on screen: markers xor-drawn again, readouts erased.
    if (BodePlotState.MarkersShown && !BodePlotState.ImageLoaded) {
        DrawMarkers();
        ui::Canvas& c = plotImage->GetCanvas();
        ReadoutFont(c, UserColors.Bode.Background);
        c.TextOut(kLevelReadoutX, ReadoutY(plotImage), BodePlotState.LevelReadout);
        c.TextOut(kFrequencyReadoutX, ReadoutY(plotImage), BodePlotState.FrequencyReadout);
    }
    BodePlotState.LevelReadout.clear();
    BodePlotState.FrequencyReadout.clear();
    for (ui::MenuItem* other : {markersFVMenuItem, markersFdVMenuItem, markersFPhaseMenuItem})
        if (other != item) other->SetChecked(false);
    item->SetChecked(!item->Checked());
    const bool on = item->Checked();
    BodePlotState.MarkersShown = on;
    BodePlotState.PhaseMarkers = phaseMarkers && on;
    if (on) {
        const int h = plotImage->Picture().Height();
        BodePlotState.Markers.Level2Y = twoLevels ? h - 2 * BodeSettings.Margin + BodePlotState.Markers.Top - 13 : -300;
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
        if (!BodePlotState.Note.Shown) {
            BodePlotState.Note.X = X;
            BodePlotState.Note.Y = Y;
        } else if (BodeNoteWindowVisible()) {
            BodePlotState.Note.X = X;
            BodePlotState.Note.Y = Y;
            draw();
        }
        ShowBodeNoteWindow();
        return;
    }
    if (Button != ui::MouseButton::Left || !BodePlotState.MarkersShown || Acquisition().SweepRunning() || BodePlotState.ImageLoaded) return;
    const int d1 = std::abs(Y - BodePlotState.Markers.Level1Y);
    const int d2 = std::abs(Y - BodePlotState.Markers.Level2Y);
    const int df = std::abs(X - BodePlotState.Markers.FrequencyX);
    const bool second = d2 < d1;
    const int dLevel = second ? d2 : d1;
    BodePlotState.MarkerDrag.Which = dLevel < df ? (second ? kLevelMarker2 : kLevelMarker1) : kFrequencyMarker;
    const int position = BodePlotState.MarkerDrag.Which == kFrequencyMarker ? BodePlotState.Markers.FrequencyX
                         : BodePlotState.MarkerDrag.Which == kLevelMarker1  ? BodePlotState.Markers.Level1Y
                                                                  : BodePlotState.Markers.Level2Y;
    MarkerLine(BodePlotState.MarkerDrag.Which, position, true);
    MarkerLine(BodePlotState.MarkerDrag.Which, position, false);
    BodePlotState.MarkerDrag.Active = true;
    BodePlotState.MarkerDrag.X = X;
    BodePlotState.MarkerDrag.Y = Y;
}

void BodeWindow::OnPlotImageMouseMove(ui::Object*, ui::ShiftState, int X, int Y) {
    if (!BodePlotState.MarkerDrag.Active) return;
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    BodePlotState.MarkerDrag.X = X;
    BodePlotState.MarkerDrag.Y = Y;
    if (BodePlotState.MarkerDrag.Which == kFrequencyMarker) {
        const int x = std::clamp(X, BodePlotState.Markers.Left, BodePlotState.Markers.Left + W);
        MarkerLine(kFrequencyMarker, BodePlotState.Markers.FrequencyX, false);
        BodePlotState.Markers.FrequencyX = x;
        MarkerLine(kFrequencyMarker, x, false);
        FrequencyReadout(true);
        return;
    }
    int& level = BodePlotState.MarkerDrag.Which == kLevelMarker1 ? BodePlotState.Markers.Level1Y : BodePlotState.Markers.Level2Y;
    const int y = std::clamp(Y, BodePlotState.Markers.Top, BodePlotState.Markers.Top + H);
    MarkerLine(BodePlotState.MarkerDrag.Which, level, false);
    level = y;
    MarkerLine(BodePlotState.MarkerDrag.Which, y, false);
    DrawLevelReadout();
}

void BodeWindow::OnPlotImageMouseUp(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    if (!BodePlotState.MarkerDrag.Active) return;
    const int position = BodePlotState.MarkerDrag.Which == kFrequencyMarker ? BodePlotState.Markers.FrequencyX
                         : BodePlotState.MarkerDrag.Which == kLevelMarker1  ? BodePlotState.Markers.Level1Y
                                                                  : BodePlotState.Markers.Level2Y;
    MarkerLine(BodePlotState.MarkerDrag.Which, position, false);
    MarkerLine(BodePlotState.MarkerDrag.Which, position, true);
    BodePlotState.MarkerDrag.Active = false;
    ui::Canvas& c = plotImage->GetCanvas();
    c.pen.mode = ui::PenMode::Copy;
    c.pen.style = ui::PenStyle::Solid;
    c.brush = {UserColors.Bode.Background, ui::BrushStyle::Solid};
}
