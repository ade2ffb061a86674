// Dragging the cursors and markers over the scope image with the left
// button, and placing the Add Text note with the right one. The nearest
// line is picked on the press and drawn solid while it is held; moves
// clamp it to the graticule (the window keeps sending moves while the
// button is held outside the image) and refresh its readout; the release
// puts the dotted line back.
#include <algorithm>
#include <cstdlib>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/display/cursor_drawing.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"

namespace {

bool TimeLine(int which) { return which == kDragTimeA || which == kDragTimeB; }

// The held line is on the image: a frequency marker left of the graticule,
// a hidden level marker and a voltage cursor above the graticule are not.
bool HeldLineOnImage() {
    const CursorStateT& s = CursorState;
    if (TimeLine(s.DragWhich)) return !FftMode || s.DragX >= GraticuleOrigin.X;
    return FftMode ? LevelMarkerShown(s.DragY) : s.DragY >= GraticuleOrigin.Y;
}

void DrawHeldLine(bool solid) {
    const CursorStateT& s = CursorState;
    if (!HeldLineOnImage()) return;
    if (TimeLine(s.DragWhich))
        CursorLine(true, s.DragX, XorPen.TimeMarker, solid);
    else
        CursorLine(false, s.DragY, LevelCursorPen(), solid);
    ShowScopeImage();
}

// Picks the line nearest to (x, y): the nearer time line (the second only
// when strictly nearer), unless the nearer level line is strictly nearer
// in y than that one is in x.
void Pick(int x, int y, int timeA, int timeB, int levelA, int levelB) {
    CursorStateT& s = CursorState;
    const bool secondTime = std::abs(x - timeB) < std::abs(x - timeA);
    const int time = secondTime ? timeB : timeA;
    s.DragX = time;
    s.DragWhich = secondTime ? kDragTimeB : kDragTimeA;
    const bool secondLevel = std::abs(y - levelB) < std::abs(y - levelA);
    const int level = secondLevel ? levelB : levelA;
    if (std::abs(y - level) < std::abs(x - time)) {
        s.DragY = level;
        s.DragWhich = secondLevel ? kDragLevelB : kDragLevelA;
    }
}

int MarkerBinAt(int x) { return DisplayStart + (x - GraticuleOrigin.X) * 8 * FftZoomStep / 16; }

}  // namespace

void MainWindow::OnScopeImageMouseDown(ui::Object*, ui::MouseButton Button, ui::ShiftState, int X, int Y) {
    if (Button == ui::MouseButton::Left) {
        if (FftMode && FftMarkersOn)
            fft_down(X, Y);
        else if (!FftMode && DsoMarkersOn)
            dso_down(X, Y);
        return;
    }
    if (Button != ui::MouseButton::Right || !noteWindow) return;
    // A note on show keeps its place while its window is closed.
    if (!(ScopeNote.Shown && !noteWindow->Visible())) {
        ScopeNote.X = std::int16_t(X);
        ScopeNote.Y = std::int16_t(Y);
        if (ScopeNote.Shown && noteWindow->Visible()) {
            ScopeClearRequest = 1;
            ClearScreenIfRequested();
            DrawTracesAndNotes();
        }
    }
    noteWindow->Show();
}

void MainWindow::dso_down(int X, int Y) {
    ClearScreenIfRequested();
    CursorDragActive = 1;
    const CursorStateT& s = CursorState;
    Pick(X, Y, s.TimeAX, s.TimeBX, s.VoltAY, s.VoltBY);
    DrawHeldLine(false);
    DrawHeldLine(true);
}

void MainWindow::fft_down(int X, int Y) {
    ClearScreenIfRequested();
    CursorDragActive = 1;
    const CursorStateT& s = CursorState;
    Pick(X, Y, s.FftFreqX, s.FftFreqX, s.FftLevelAY, s.FftLevelBY);
    DrawHeldLine(false);
    DrawHeldLine(true);
}

void MainWindow::OnScopeImageMouseMove(ui::Object*, ui::ShiftState, int X, int Y) {
    if (!CursorDragActive) return;
    CursorStateT& s = CursorState;
    const DisplayPolicy& v = ActiveView();
    const int X0 = GraticuleOrigin.X, Y0 = GraticuleOrigin.Y;
    if (TimeLine(s.DragWhich)) {
        const int x = std::clamp(X, X0, X0 + v.width);
        if (x == s.DragX) return;
        DrawHeldLine(true);
        s.DragX = x;
        DrawHeldLine(true);
        if (FftMode) {
            s.FftFreqX = x;
            FftMarkerBin = MarkerBinAt(x);
            DrawFrequencyMarkerReadout();
        } else {
            (s.DragWhich == kDragTimeA ? s.TimeAX : s.TimeBX) = x;
            DrawTimeCursorReadout();
        }
        return;
    }
    const int y = std::clamp(Y, Y0, Y0 + 8 * v.divisionRows);
    if (y == s.DragY) return;
    DrawHeldLine(true);
    s.DragY = y;
    DrawHeldLine(true);
    if (FftMode) {
        (s.DragWhich == kDragLevelA ? s.FftLevelAY : s.FftLevelBY) = y;
        DrawLevelMarkerReadout();
    } else {
        (s.DragWhich == kDragLevelA ? s.VoltAY : s.VoltBY) = y;
        DrawVoltCursorReadout();
    }
}

void MainWindow::OnScopeImageMouseUp(ui::Object*, ui::MouseButton Button, ui::ShiftState, int, int) {
    if (Button != ui::MouseButton::Left || !CursorDragActive) return;
    if (FftMode)
        fft_up();
    else
        dso_up();
}

namespace {

// Ends a drag: the dotted line back in place of the solid one, the final
// position kept.
void EndDrag() {
    CursorStateT& s = CursorState;
    DrawHeldLine(true);
    CursorDragActive = 0;
    DrawHeldLine(false);
    if (FftMode) {
        if (TimeLine(s.DragWhich))
            s.FftFreqX = s.DragX;
        else
            (s.DragWhich == kDragLevelA ? s.FftLevelAY : s.FftLevelBY) = s.DragY;
    } else if (TimeLine(s.DragWhich)) {
        (s.DragWhich == kDragTimeA ? s.TimeAX : s.TimeBX) = s.DragX;
    } else {
        (s.DragWhich == kDragLevelA ? s.VoltAY : s.VoltBY) = s.DragY;
    }
}

}  // namespace

void MainWindow::dso_up() {
    EndDrag();
    DrawVoltCursorReadout();
    DrawTimeCursorReadout();
}

void MainWindow::fft_up() {
    EndDrag();
    if (TimeLine(CursorState.DragWhich)) {
        if (HeldLineOnImage()) {
            FftMarkerOnScreen = 1;
            FftMarkerBin = MarkerBinAt(CursorState.FftFreqX);
        }
    }
    DrawLevelMarkerReadout();
    DrawFrequencyMarkerReadout();
}
