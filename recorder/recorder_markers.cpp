// The recorder's two pairs of measuring markers (time markers T1, T2 and
// voltage markers V1, V2), their dragging and their "t:"/"dt:" and "dV:"
// readouts, and the View and colour items that rebuild the picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "acquisition/acquisition_controller.h"
#include "common/scope_settings.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "recorder/recorder_display.h"
#include "recorder/recorder_form.h"
#include "scope/panel/recorder_links.h"
#include "scope/display/display.h"

namespace {

// Drag ids stored in Recorder.Screen.MarkerDrag; 0 means no marker is being dragged, which the
// mouse handlers test for.
constexpr byte kDragT1 = 1, kDragT2 = 2, kDragV1 = 3, kDragV2 = 4;

// Formats with two decimals, padded on the left with spaces to at least `width` characters; for
// example Fixed2(3.5, 2) gives "3.50", since the width is only a minimum.
std::string Fixed2(double v, int width = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.2f", width, v);
    return buf;
}

bool IsTimeMarker(byte m) { return m == kDragT1 || m == kDragT2; }

}  // namespace

namespace {

// One marker line: vertical for a time marker at x, horizontal for a
// voltage marker at y, with the current pen.
void MarkerLine(ui::Canvas& c, bool time, int at) {
    // Both lines start one pixel inside the grid's top or left edge and run to its bottom or right
    // edge.
    const RecorderViewT& v = Recorder.Screen.View;
    if (time) {
        c.MoveTo(at, v.GridTop + 1);
        c.LineTo(at, v.GridBottom);
    } else {
        c.MoveTo(v.GridLeft + 1, at);
        c.LineTo(v.GridRight, at);
    }
}

// Uses channel 1's colour while channel 1 is on, otherwise channel 2's, the same channel
// DrawVoltReadout measures.
ui::Color VoltMarkerPen() { return RecorderXorPen(instrument.recorderChannelsOn.Ch1 ? UserColors.Recorder.Ch1 : UserColors.Recorder.Ch2); }

// XOR-draws one marker line with a dotted or solid pen.
void DrawMarker(ui::Canvas& c, bool time, int at, bool dotted) {
    // The pen is saved and restored, so callers keep their own pen. NotXor means drawing the same
    // line twice restores the pixels, which is how every marker is erased or swapped between
    // dotted and solid.
    const ui::Pen saved = c.pen;
    c.pen = ui::Pen{time ? RecorderXorPen(UserColors.Recorder.TimeMarker) : VoltMarkerPen(), 1,
                    dotted ? ui::PenStyle::Dot : ui::PenStyle::Solid, ui::PenMode::NotXor};
    MarkerLine(c, time, at);
    c.pen = saved;
}

}  // namespace

// Both voltage markers are always drawn; a time marker is drawn only at or right of GridLeft, so
// the -600 that ToggleMarkers gives T1 keeps it hidden.
void RecorderWindow::DrawMarkers() {
    if (!Recorder.Screen.MarkersOn) return;
    ui::Canvas& c = recordImage->GetCanvas();
    c.brush.color = ui::colors::White;
    DrawMarker(c, false, Recorder.Screen.Marker.V1, true);
    DrawMarker(c, false, Recorder.Screen.Marker.V2, true);
    const int L = Recorder.Screen.View.GridLeft;
    if (Recorder.Screen.Marker.T1 >= L) DrawMarker(c, true, Recorder.Screen.Marker.T1, true);
    if (Recorder.Screen.Marker.T2 >= L) DrawMarker(c, true, Recorder.Screen.Marker.T2, true);
    c.brush.color = UserColors.Recorder.Background;
    ShowPicture();
}

// ---- readouts ----

void RecorderWindow::DrawTimeReadout() {
    // The unit comes from the Time/Div label: "500ms" has 'm' second from the end, giving ms and
    // 500; "1s" gives s and 1. There are 32 pixels per division, so T1 = L+16 and T2 = L+624 at
    // "1s" give 608 / 32 = 19.00s.
    if (!Recorder.Screen.MarkersOn) return;
    const int L = Recorder.Screen.View.GridLeft;
    const std::string& label = Recorder.Screen.Text.TimeDiv;
    const bool ms = label.size() >= 2 && label[label.size() - 2] == 'm';
    const std::string unit = ms ? "ms" : "s";
    const double value = std::atof(label.substr(0, label.size() - unit.size()).c_str());
    const int x1 = std::max(Recorder.Screen.Marker.T1, L), x2 = std::max(Recorder.Screen.Marker.T2, L);
    double delta = std::abs(x1 - x2) * value / 32.0;
    // With one marker hidden (clamped to L) and the dV/t item checked, an offset scaled by the
    // interval codes, Scroll and FileRow is added. With both interval codes at 500, Scroll 0 and
    // FileRow 2000, it adds 0.
    if ((x1 == L || x2 == L) && markersDvTMenuItem->Checked()) {
        const double v = Recorder.Run.IntervalCode == 500 ? (ms ? 1000.0 : 1.0) : value;
        delta = double(Recorder.Record.IntervalCode) / Recorder.Run.IntervalCode * v *
                    (Recorder.Screen.Scroll + Recorder.Record.FileRow - 2000) / 100.0 +
                delta;
    }
    // A hidden time marker makes the readout a single time "t:" rather than a difference "dt:".
    const bool single = Recorder.Screen.Marker.T1 < L || Recorder.Screen.Marker.T2 < L;
    const std::string text = (single ? "t: " : "dt: ") + Fixed2(delta, 2) + unit;
    // The previous text is overdrawn in the background colour to erase it before the new text is
    // drawn; the stored copy is what the next call erases.
    DrawScreenText(Recorder.Screen.Text.TimeReadout, L + 190, Recorder.Screen.View.TextRow, UserColors.Recorder.Background);
    DrawScreenText(text, L + 190, Recorder.Screen.View.TextRow, UserColors.Recorder.TimeMarker);
    Recorder.Screen.Text.TimeReadout = text.substr(0, 50);
    ShowPicture();
}

void RecorderWindow::DrawVoltReadout() {
    if (!Recorder.Screen.MarkersOn) return;
    // Channel 1 is measured while it is on, otherwise channel 2.
    const bool one = instrument.recorderChannelsOn.Ch1 != 0;
    double value = 1;
    std::string unit = "V";
    // Maps the channel's volts/div code to volts per division: 1, 27, 11 and 29 give 3, 1, 0.3 and
    // 0.1 V, 13 and 30 give 30 and 10 mV; any other code leaves 1 V. The probe factor then scales
    // it.
    switch (one ? instrument.settings.Ch1VoltsPerDiv : instrument.settings.Ch2VoltsPerDiv) {
        case 1: value = 3; break;
        case 27: value = 1; break;
        case 11: value = 0.3; break;
        case 29: value = 0.1; break;
        case 13: value = 30, unit = "mV"; break;
        case 30: value = 10, unit = "mV"; break;
        default: break;
    }
    value *= one ? instrument.probeScale.Ch1Factor : instrument.probeScale.Ch2Factor;
    const int T = Recorder.Screen.View.GridTop, L = Recorder.Screen.View.GridLeft;
    const int y1 = std::max(Recorder.Screen.Marker.V1, T), y2 = std::max(Recorder.Screen.Marker.V2, T);
    const int zero = one ? Recorder.Screen.ZeroRow.Ch1 : Recorder.Screen.ZeroRow.Ch2;
    const double dv = std::abs(y1 - y2) * value / 32.0;
    // Levels are measured from the channel's zero row below the grid top; with 1 V/div, zero row
    // 128 and y1 = T+96, l1 is (128 - 96) / 32 = 1.00.
    const double l1 = (zero + T - y1) * value / 32.0, l2 = (zero + T - y2) * value / 32.0;
    const std::string text = "dV: " + Fixed2(dv) + unit + "  (" + Fixed2(l1) + ") (" + Fixed2(l2) + ")";
    DrawScreenText(Recorder.Screen.Text.VoltReadout, L, Recorder.Screen.View.TextRow, UserColors.Recorder.Background);
    // The new text is drawn only if at least one voltage marker lies below the grid top.
    if (y1 > T || y2 > T) DrawScreenText(text, L, Recorder.Screen.View.TextRow, one ? UserColors.Recorder.Ch1 : UserColors.Recorder.Ch2);
    Recorder.Screen.Text.VoltReadout = text.substr(0, 50);
    ShowPicture();
}

// ---- dragging ----

void RecorderWindow::OnRecordImageMouseDown(ui::Object*, ui::MouseButton Button, ui::ShiftState, int X, int Y) {
    // A right click places the note, but only while the recorder does not hold the instrument.
    if (Button == ui::MouseButton::Right) {
        if (!Acquisition().RecorderHoldsInstrument()) PlaceNote(X, Y);
        return;
    }
    // Only a left click with markers shown can start a drag.
    if (Button != ui::MouseButton::Left || !Recorder.Screen.MarkersOn) return;
    ClearScreenIfRequested();
    const int L = Recorder.Screen.View.GridLeft, T = Recorder.Screen.View.GridTop;
    const RecorderMarkerT& m = Recorder.Screen.Marker;
    // The nearer of each pair; a hidden marker is never taken.
    byte time = 0;
    int timeDist = 0;
    // Markers left of the grid (time) or above it (voltage) are skipped.
    for (auto [id, at] : {std::pair{kDragT1, m.T1}, std::pair{kDragT2, m.T2}})
        if (at >= L && (time == 0 || std::abs(X - at) < timeDist)) time = id, timeDist = std::abs(X - at);
    byte volt = 0;
    int voltDist = 0;
    for (auto [id, at] : {std::pair{kDragV1, m.V1}, std::pair{kDragV2, m.V2}})
        if (at >= T && (volt == 0 || std::abs(Y - at) < voltDist)) volt = id, voltDist = std::abs(Y - at);
    // The voltage marker wins only if strictly nearer than the time marker, so a tie (say 10
    // pixels each) takes the time marker.
    const byte taken = volt != 0 && (time == 0 || voltDist < timeDist) ? volt : time;
    if (taken == 0) return;
    Recorder.Screen.MarkerDrag = taken;
    const int at = taken == kDragT1 ? m.T1 : taken == kDragT2 ? m.T2 : taken == kDragV1 ? m.V1 : m.V2;
    Recorder.Screen.MarkerDragPos = at;
    ui::Canvas& c = recordImage->GetCanvas();
    // Drawing the dotted line again erases it through NotXor; the solid line then shows which
    // marker is being dragged.
    DrawMarker(c, IsTimeMarker(taken), at, true);
    DrawMarker(c, IsTimeMarker(taken), at, false);
    ShowPicture();
}

// Mouse moves do nothing unless a left press took a marker.
void RecorderWindow::OnRecordImageMouseMove(ui::Object*, ui::ShiftState, int X, int Y) {
    if (Recorder.Screen.MarkerDrag == 0) return;
    DragTo(X, Y);
}

void RecorderWindow::DragTo(int X, int Y) {
    const byte d = Recorder.Screen.MarkerDrag;
    const bool time = IsTimeMarker(d);
    const int L = Recorder.Screen.View.GridLeft, T = Recorder.Screen.View.GridTop;
    // Clamped to the 640 by 256 pixel grid.
    const int at = time ? std::clamp(X, L, L + 640) : std::clamp(Y, T, T + 256);
    ui::Canvas& c = recordImage->GetCanvas();
    // The solid line at the old place is XOR-erased before the new one is drawn; the remembered
    // position must match what is on screen.
    DrawMarker(c, time, Recorder.Screen.MarkerDragPos, false);
    DrawMarker(c, time, at, false);
    Recorder.Screen.MarkerDragPos = at;
    (d == kDragT1 ? Recorder.Screen.Marker.T1 : d == kDragT2 ? Recorder.Screen.Marker.T2 : d == kDragV1 ? Recorder.Screen.Marker.V1
                                                                                         : Recorder.Screen.Marker.V2) = at;
    if (time)
        DrawTimeReadout();
    else
        DrawVoltReadout();
    ShowPicture();
}

// Ends the drag by turning the solid line back into the dotted one at its last place.
void RecorderWindow::OnRecordImageMouseUp(ui::Object*, ui::MouseButton Button, ui::ShiftState, int, int) {
    if (Button != ui::MouseButton::Left || Recorder.Screen.MarkerDrag == 0) return;
    const bool time = IsTimeMarker(Recorder.Screen.MarkerDrag);
    ui::Canvas& c = recordImage->GetCanvas();
    DrawMarker(c, time, Recorder.Screen.MarkerDragPos, false);
    DrawMarker(c, time, Recorder.Screen.MarkerDragPos, true);
    Recorder.Screen.MarkerDrag = 0;
    ShowPicture();
}

// ---- View and colour items ----

namespace {

// The two marker items exclude each other, and MarkersOn follows the clicked item. ClearRequest is
// set first so ClearScreenIfRequested really clears. For dV/t, T1 moves to -600 and stays hidden,
// so the time readout becomes "t:" from the grid's left edge; dV/dt puts T1 back at GridLeft + 16.
void ToggleMarkers(RecorderWindow& r, ui::MenuItem* item, ui::MenuItem* other, bool timeFromStart) {
    item->SetChecked(!item->Checked());
    Recorder.Screen.MarkersOn = item->Checked() ? 1 : 0;
    other->SetChecked(false);
    Recorder.Run.ClearRequest = 1;
    if (Recorder.Screen.MarkersOn) {
        Recorder.Screen.Marker.T1 = timeFromStart ? -600 : Recorder.Screen.View.GridLeft + 16;
        r.ClearScreenIfRequested();
        r.DrawVoltReadout();
        r.DrawTimeReadout();
        r.DrawTraces();
    } else {
        r.ClearScreenIfRequested();
        r.DrawTraces();
        r.DrawStatusTexts();
    }
}

// Forces a full clear and redraw of the traces.
void Rebuild(RecorderWindow& r) {
    Recorder.Run.ClearRequest = 1;
    r.ClearScreenIfRequested();
    r.DrawTraces();
}

}  // namespace

void RecorderWindow::OnMarkersDvTClick(ui::Object*) { ToggleMarkers(*this, markersDvTMenuItem, markersDvDtMenuItem, true); }

void RecorderWindow::OnMarkersDvDtClick(ui::Object*) { ToggleMarkers(*this, markersDvDtMenuItem, markersDvTMenuItem, false); }

// Also keeps the choice in ScopeOptions; the status texts are redrawn after the clear.
void RecorderWindow::OnBrightGridClick(ui::Object*) {
    brightGridMenuItem->SetChecked(!brightGridMenuItem->Checked());
    RecorderGridColor = brightGridMenuItem->Checked() ? UserColors.Recorder.BrightGrid : UserColors.Recorder.DarkGrid;
    ScopeOptions.RecorderBrightGrid = brightGridMenuItem->Checked() ? 1 : 0;
    Rebuild(*this);
    DrawStatusTexts();
}

// The text sits at the top row, x = GridLeft + 352; when switched off, SampleRateShown is
// overdrawn in the background colour to erase it.
void RecorderWindow::OnSampleRateClick(ui::Object*) {
    sampleRateMenuItem->SetChecked(!sampleRateMenuItem->Checked());
    Recorder.Screen.SampleRateOn = sampleRateMenuItem->Checked() ? 1 : 0;
    const int x = Recorder.Screen.View.GridLeft + 352;
    if (Recorder.Screen.SampleRateOn)
        DrawScreenText(Recorder.Screen.Text.SampleRate, x, 3, UserColors.Scope.TimeMarker);
    else
        DrawScreenText(Recorder.Screen.Text.SampleRateShown, x, 3, UserColors.Scope.Background);
    ShowPicture();
}

// The channel labels are recoloured only for channels that are on.
void RecorderWindow::OnColorsChanged(ui::Object*) {
    if (ScopeOptions.UseDefaultColors == 1) LoadDefaultColorScheme();
    // The scope keeps its own grid choice; the recorder's follows its item.
    DeriveDisplayColours(scopeSettings.Get().brightGrid);
    RecorderGridColor = brightGridMenuItem->Checked() ? UserColors.Recorder.BrightGrid : UserColors.Recorder.DarkGrid;
    if (instrument.recorderChannelsOn.Ch1) {
        ui::Font f = ch1Label->GetFont();
        f.color = UserColors.Recorder.Ch1;
        ch1Label->SetFont(f);
    }
    if (instrument.recorderChannelsOn.Ch2) {
        ui::Font f = ch2Label->GetFont();
        f.color = UserColors.Recorder.Ch2;
        ch2Label->SetFont(f);
    }
    Rebuild(*this);
}
