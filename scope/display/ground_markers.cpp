// Ground-level markers: each channel's zero-volt row from its calibration
// points and effective offset (or, in demo mode, from its position slider),
// kept in instrument.groundLevel for the math trace, the cursors and the measurements,
// and marked with a small digit left of the graticule.
#include "scope/display/ground_markers.h"

#include <cmath>
#include <vector>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/panel/front_panel.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"

namespace {

CalibrationPoints PointsOf(int ch) {
    const CalibrationTableT& c = instrument.calibration;
    if (ch == 1) return {c.Ch1PositionLow, c.Ch1AdcLow, c.Ch1PositionMid, c.Ch1AdcMid, c.Ch1PositionHigh, c.Ch1AdcHigh};
    return {c.Ch2PositionLow, c.Ch2AdcLow, c.Ch2PositionMid, c.Ch2AdcMid, c.Ch2PositionHigh, c.Ch2AdcHigh};
}

// Keeps the channel's level: in instrument.groundLevel for the main picture, doubled
// in the picture's GroundRows for the Big Screen, which leaves instrument.groundLevel.Ch1
// and Ch2 to the main picture.
void StoreLevel(ScopePicture& pic, int ch, int level) {
    if (pic.View().ownGroundLevels)
        (ch == 1 ? pic.GroundRows.Ch1 : pic.GroundRows.Ch2) = pic.View().rowsPerCode * level;
    else
        instrument.SetGroundLevel(ch, level);
}

// Updates the channel's level; false when its calibration points are
// degenerate (the previous level is kept then).
bool UpdateLevel(ScopePicture& pic, int ch) {
    if (DeviceLink.Demo) {
        StoreLevel(pic, ch, 2 * (ch == 1 ? VerticalState.Position.Ch1 : VerticalState.Position.Ch2) + 128);
        return true;
    }
    const std::optional<int> computed =
        GroundLevelFrom(PointsOf(ch), ch == 1 ? instrument.effectiveOffsets.Ch1 : instrument.effectiveOffsets.Ch2);
    if (!computed) return false;
    int level = *computed;
    if (ch == 2 && Ch2DrawnInverted()) level = 255 - level;
    instrument.SetComputedGroundLevel(ch, level);
    StoreLevel(pic, ch, level);
    return true;
}

// The level in rows of the picture.
int LevelRow(const ScopePicture& pic, int ch) {
    if (pic.View().ownGroundLevels) return ch == 1 ? pic.GroundRows.Ch1 : pic.GroundRows.Ch2;
    return ch == 1 ? instrument.groundLevel.Ch1 : instrument.groundLevel.Ch2;
}

// Where the channel's marker was drawn on the picture: its row and pen.
DrawnGroundMarker& DrawnOn(ScopePicture& pic, int ch) { return pic.GroundMarkers[std::size_t(ch - 1)]; }

// The digit's polyline with its top at row r, xor-ed onto the picture.
void XorDigit(ScopePicture& pic, int ch, int r, ui::Color penColour) {
    const int X = pic.Origin.X;
    std::vector<ui::Point> digit;
    if (ch == 1)
        digit = {{X - 9, r - 2}, {X - 8, r - 3}, {X - 8, r + 4}};
    else
        digit = {{X - 6, r - 2}, {X - 5, r - 3}, {X - 4, r - 3}, {X - 3, r - 2},
                 {X - 3, r},     {X - 6, r + 3}, {X - 2, r + 3}};
    ui::Canvas& c = pic.Bitmap().GetCanvas();
    const ui::Pen pen = c.pen;
    c.pen.mode = ui::PenMode::NotXor;
    c.pen.style = ui::PenStyle::Solid;
    c.pen.width = 1;
    c.pen.color = penColour;
    c.Polyline(digit);
    c.pen = pen;
}

// Brings the channel's marker to where it belongs now: at its level while
// the channel is shown in the oscilloscope view, nowhere otherwise. A
// marker already there stays; one drawn elsewhere (an old level, an old
// pen, a channel switched off since) is first removed where it was drawn.
// So repeated calls, or a switch between them, never leave a channel with
// no marker or two.
void PlaceMarker(ScopePicture& pic, int ch) {
    const bool shown = !RecordPipeline.FftMode && (ch == 1 ? instrument.scopeChannelsOn.Ch1 : instrument.scopeChannelsOn.Ch2);
    int G = LevelRow(pic, ch);
    // The demo's stored level stays unmirrored; only its marker moves.
    if (ch == 2 && DeviceLink.Demo && Ch2DrawnInverted()) G = 255 * pic.View().rowsPerCode - G;
    const int row = pic.Origin.Y + G;
    const ui::Color pen = ch == 1 ? ScopeScreen.Pens.Ch1 : ScopeScreen.Pens.Ch2;
    DrawnGroundMarker& drawn = DrawnOn(pic, ch);
    if (drawn.on == shown && (!shown || (drawn.row == row && drawn.pen == pen))) return;
    if (drawn.on) XorDigit(pic, ch, drawn.row, drawn.pen);
    drawn = DrawnGroundMarker{};
    if (shown) {
        XorDigit(pic, ch, row, pen);
        drawn = DrawnGroundMarker{true, row, pen};
    }
    ShowScopeImage(pic);
}

}  // namespace

std::optional<int> GroundLevelFrom(const CalibrationPoints& k, int effectiveOffset) {
    if (k.a2 == k.a1 || k.a2 == k.a0 || k.a0 == k.a1) return std::nullopt;
    const double p1 = k.p1, a1 = k.a1, p0 = k.p0, a0 = k.a0, p2 = k.p2, a2 = k.a2;
    const double s = ((p2 - p1) / (a2 - a1) + (p2 - p0) / (a2 - a0) + (p0 - p1) / (a0 - a1)) / 3;
    const double c = ((p1 - s * a1) + (p0 - s * a0) + (p2 - s * a2)) / 3;
    return int(std::nearbyint(effectiveOffset * s + c));
}

void UpdateCh1GroundMarker(ScopePicture& pic) {
    UpdateLevel(pic, 1);
    PlaceMarker(pic, 1);
    if (BigScreenFollows(pic)) bigScreenWindow->UpdateCh1GroundMarker();
}

void UpdateCh2GroundMarker(ScopePicture& pic) {
    UpdateLevel(pic, 2);
    PlaceMarker(pic, 2);
    if (BigScreenFollows(pic)) bigScreenWindow->UpdateCh2GroundMarker();
}

void UpdateGroundMarkers(ScopePicture& pic) {
    if (!UpdateLevel(pic, 1) && pic.View().reportsBadCalibration)
        MainWindowMessage("Communication error. Calibration failed.", ui::MsgDlgType::Warning, ui::mbOK, 200);
    PlaceMarker(pic, 1);
    UpdateLevel(pic, 2);
    PlaceMarker(pic, 2);
    if (BigScreenFollows(pic)) bigScreenWindow->UpdateGroundMarkers();
}

void ForgetGroundMarkers(ScopePicture& pic) { pic.GroundMarkers = {}; }
