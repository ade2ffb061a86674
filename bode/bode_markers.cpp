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

int ReadoutY(const ui::Image* image) { return image->Height() - BodeMargin + 2; }

void ReadoutFont(ui::Canvas& c, ui::Color colour) {
    c.font = ui::Font{};
    c.font.name = "MS Sans Serif";
    c.font.size = 8;
    c.font.color = colour;
    c.brush = {BodeColors.Background, ui::BrushStyle::Solid};
}

// Writes `text` where `old` stood, after writing `old` in the background
// colour to erase it; `old` takes the new text.
void Rewrite(ui::Canvas& c, int x, int y, std::string& old, const std::string& text, ui::Color colour) {
    ReadoutFont(c, BodeColors.Background);
    if (!old.empty()) c.TextOut(x, y, old);
    ReadoutFont(c, colour);
    c.TextOut(x, y, text);
    old = text;
}

// One decimal, two below 10.
std::string ReadoutNumber(double v) { return bode::Fixed(v, std::fabs(v) < 10 ? 2 : 1, 0); }

// The frequency at the marker's x, in Hz.
double MarkerFrequency(int width) {
    const double p = BodeMarkers.FrequencyX - BodeMarkers.Left;
    const double end = BodeRangeTenths / 10.0;
    if (BodeLogScale) return std::pow(10.0, std::log10(double(BodeSpanRatio)) * p / width) * end / BodeSpanRatio;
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
        c.pen.color = BodeColors.FMarkerXor;
        c.MoveTo(position, BodeMarkers.Top + 1);
        c.LineTo(position, BodeMarkers.Bottom);
    } else {
        c.pen.color = BodeColors.VMarkerXor;
        c.MoveTo(BodeMarkers.Left + 1, position);
        c.LineTo(BodeMarkers.Right, position);
    }
}

void BodeWindow::DrawMarkers() {
    if (!BodeMarkersShown || BodeImageLoaded) return;
    MarkerLine(kLevelMarker1, BodeMarkers.Level1Y, true);
    MarkerLine(kLevelMarker2, BodeMarkers.Level2Y, true);
    MarkerLine(kFrequencyMarker, BodeMarkers.FrequencyX, true);
    ui::Canvas& c = plotImage->GetCanvas();
    c.pen.style = ui::PenStyle::Solid;
    c.pen.mode = ui::PenMode::Copy;
    c.brush = {BodeColors.Background, ui::BrushStyle::Solid};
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
    Rewrite(plotImage->GetCanvas(), kFrequencyReadoutX, ReadoutY(plotImage), BodeFrequencyReadout,
            "f: " + bode::Fixed(f, decimals, 0) + unit, BodeColors.FMarker);
}

void BodeWindow::DrawLevelReadout() {
    if (!BodeMarkersShown || BodeImageLoaded) return;
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    const VoltsPerDivCode code = ScopeState.Ch1VoltsPerDiv;
    const double F = bode::ReadoutFullScale(code);
    const std::string unit = bode::ReadoutUnit(code);
    const double dbTop = bode::DbTop(code);
    const int y1 = std::max(BodeMarkers.Level1Y, BodeMarkers.Top);
    const int y2 = std::max(BodeMarkers.Level2Y, BodeMarkers.Top);
    const double d = std::abs(y1 - y2);
    const double division = H / 10.0;
    std::string level;
    if (BodeMarkers.Level2Y < BodeMarkers.Top) {
        // One marker, read against the top of the plot.
        if (BodePhaseMarkers)
            level = "ph: " + bode::Fixed((0.5 - d / H) * 360, 1, 0) + "deg   ";
        else if (BodeVerticalScale == 0)
            level = "V: " + ReadoutNumber(F * (1 - d / H)) + unit;
        else
            level = "V: " + bode::Fixed(dbTop - BodeVerticalScale * d / division, 1, 0) + "dBV   ";
    } else if (BodeVerticalScale == 0) {
        level = "dV: " + ReadoutNumber(F * d / H) + unit;
    } else {
        level = "dV: " + bode::Fixed(BodeVerticalScale * d / division, 1, 0) + "dB   ";
    }
    Rewrite(plotImage->GetCanvas(), kLevelReadoutX, ReadoutY(plotImage), BodeLevelReadout, level, BodeColors.VMarker);
    FrequencyReadout(false);
}

// ---- marker modes ----

void BodeWindow::ChooseMarkerMode(ui::MenuItem* item, bool phaseMarkers, bool twoLevels) {
    // Off with what is on screen: markers xor-drawn again, readouts erased.
    if (BodeMarkersShown && !BodeImageLoaded) {
        DrawMarkers();
        ui::Canvas& c = plotImage->GetCanvas();
        ReadoutFont(c, BodeColors.Background);
        c.TextOut(kLevelReadoutX, ReadoutY(plotImage), BodeLevelReadout);
        c.TextOut(kFrequencyReadoutX, ReadoutY(plotImage), BodeFrequencyReadout);
    }
    BodeLevelReadout.clear();
    BodeFrequencyReadout.clear();
    for (ui::MenuItem* other : {markersFVMenuItem, markersFdVMenuItem, markersFPhaseMenuItem})
        if (other != item) other->SetChecked(false);
    item->SetChecked(!item->Checked());
    const bool on = item->Checked();
    BodeMarkersShown = on;
    BodePhaseMarkers = phaseMarkers && on;
    if (on) {
        const int h = plotImage->Picture().Height();
        BodeMarkers.Level2Y = twoLevels ? h - 2 * BodeMargin + BodeMarkers.Top - 13 : -300;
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
        if (!BodeNote.Shown) {
            BodeNote.X = X;
            BodeNote.Y = Y;
        } else if (BodeNoteWindowVisible()) {
            BodeNote.X = X;
            BodeNote.Y = Y;
            draw();
        }
        ShowBodeNoteWindow();
        return;
    }
    if (Button != ui::MouseButton::Left || !BodeMarkersShown || Acquisition().SweepRunning() || BodeImageLoaded) return;
    const int d1 = std::abs(Y - BodeMarkers.Level1Y);
    const int d2 = std::abs(Y - BodeMarkers.Level2Y);
    const int df = std::abs(X - BodeMarkers.FrequencyX);
    const bool second = d2 < d1;
    const int dLevel = second ? d2 : d1;
    BodeMarkerDrag.Which = dLevel < df ? (second ? kLevelMarker2 : kLevelMarker1) : kFrequencyMarker;
    const int position = BodeMarkerDrag.Which == kFrequencyMarker ? BodeMarkers.FrequencyX
                         : BodeMarkerDrag.Which == kLevelMarker1  ? BodeMarkers.Level1Y
                                                                  : BodeMarkers.Level2Y;
    MarkerLine(BodeMarkerDrag.Which, position, true);
    MarkerLine(BodeMarkerDrag.Which, position, false);
    BodeMarkerDrag.Active = true;
    BodeMarkerDrag.X = X;
    BodeMarkerDrag.Y = Y;
}

void BodeWindow::OnPlotImageMouseMove(ui::Object*, ui::ShiftState, int X, int Y) {
    if (!BodeMarkerDrag.Active) return;
    const auto [W, H] = bode::PlotSizeOf(plotImage->Picture());
    BodeMarkerDrag.X = X;
    BodeMarkerDrag.Y = Y;
    if (BodeMarkerDrag.Which == kFrequencyMarker) {
        const int x = std::clamp(X, BodeMarkers.Left, BodeMarkers.Left + W);
        MarkerLine(kFrequencyMarker, BodeMarkers.FrequencyX, false);
        BodeMarkers.FrequencyX = x;
        MarkerLine(kFrequencyMarker, x, false);
        FrequencyReadout(true);
        return;
    }
    int& level = BodeMarkerDrag.Which == kLevelMarker1 ? BodeMarkers.Level1Y : BodeMarkers.Level2Y;
    const int y = std::clamp(Y, BodeMarkers.Top, BodeMarkers.Top + H);
    MarkerLine(BodeMarkerDrag.Which, level, false);
    level = y;
    MarkerLine(BodeMarkerDrag.Which, y, false);
    DrawLevelReadout();
}

void BodeWindow::OnPlotImageMouseUp(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    if (!BodeMarkerDrag.Active) return;
    const int position = BodeMarkerDrag.Which == kFrequencyMarker ? BodeMarkers.FrequencyX
                         : BodeMarkerDrag.Which == kLevelMarker1  ? BodeMarkers.Level1Y
                                                                  : BodeMarkers.Level2Y;
    MarkerLine(BodeMarkerDrag.Which, position, false);
    MarkerLine(BodeMarkerDrag.Which, position, true);
    BodeMarkerDrag.Active = false;
    ui::Canvas& c = plotImage->GetCanvas();
    c.pen.mode = ui::PenMode::Copy;
    c.pen.style = ui::PenStyle::Solid;
    c.brush = {BodeColors.Background, ui::BrushStyle::Solid};
}
