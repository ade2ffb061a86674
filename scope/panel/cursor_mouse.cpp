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
#include "scope/panel/cursor_drag.h"

namespace {

bool TimeLine(int which) { return which == kDragTimeA || which == kDragTimeB; }

// The held line is on the picture: a frequency marker left of the
// graticule, a hidden level marker and a voltage cursor above the
// graticule are not.
bool HeldLineOnImage(const ScopePicture& pic) {
    const CursorStateT& s = pic.Cursors;
    if (TimeLine(s.DragWhich)) return !RecordPipeline.FftMode || s.DragX >= pic.Origin.X;
    return RecordPipeline.FftMode ? LevelMarkerShown(s.DragY) : s.DragY >= pic.Origin.Y;
}

void DrawHeldLine(ScopePicture& pic, bool solid) {
    const CursorStateT& s = pic.Cursors;
    if (!HeldLineOnImage(pic)) return;
    if (TimeLine(s.DragWhich))
        CursorLine(pic, true, s.DragX, ScopeScreen.Pens.TimeMarker, solid);
    else
        CursorLine(pic, false, s.DragY, LevelCursorPen(), solid);
    ShowScopeImage(pic);
}

// Picks the line nearest to (x, y): the nearer time line (the second only
// when strictly nearer), unless the nearer level line is strictly nearer
// in y than that one is in x.
void Pick(CursorStateT& s, int x, int y, int timeA, int timeB, int levelA, int levelB) {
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

int MarkerBinAt(const ScopePicture& pic, int x) {
    return ScopeView.Horizontal.Start + (x - pic.Origin.X) * 8 * ScopeView.Horizontal.FftZoomStep / 16;
}

// Ends a drag: the dotted line back in place of the solid one, the final
// position kept.
void EndDrag(ScopePicture& pic) {
    CursorStateT& s = pic.Cursors;
    DrawHeldLine(pic, true);
    pic.DragActive = 0;
    DrawHeldLine(pic, false);
    if (RecordPipeline.FftMode) {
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

void PressCursorLine(ScopePicture& pic, int X, int Y) {
    CursorStateT& s = pic.Cursors;
    if (RecordPipeline.FftMode && ScopeView.Markers.Spectrum) {
        ClearScreenIfRequested(pic);
        pic.DragActive = 1;
        Pick(s, X, Y, s.FftFreqX, s.FftFreqX, s.FftLevelAY, s.FftLevelBY);
    } else if (!RecordPipeline.FftMode && ScopeView.Markers.Scope) {
        ClearScreenIfRequested(pic);
        pic.DragActive = 1;
        Pick(s, X, Y, s.TimeAX, s.TimeBX, s.VoltAY, s.VoltBY);
    } else {
        return;
    }
    DrawHeldLine(pic, false);
    DrawHeldLine(pic, true);
}

void DragCursorLine(ScopePicture& pic, int X, int Y) {
    if (!pic.DragActive) return;
    CursorStateT& s = pic.Cursors;
    const DisplayPolicy& v = pic.View();
    const int X0 = pic.Origin.X, Y0 = pic.Origin.Y;
    if (TimeLine(s.DragWhich)) {
        const int x = std::clamp(X, X0, X0 + v.width);
        if (x == s.DragX) return;
        DrawHeldLine(pic, true);
        s.DragX = x;
        DrawHeldLine(pic, true);
        if (RecordPipeline.FftMode) {
            s.FftFreqX = x;
            pic.MarkerBin = MarkerBinAt(pic, x);
            DrawFrequencyMarkerReadout(pic);
        } else {
            (s.DragWhich == kDragTimeA ? s.TimeAX : s.TimeBX) = x;
            DrawTimeCursorReadout(pic);
        }
        return;
    }
    const int y = std::clamp(Y, Y0, Y0 + 8 * v.divisionRows);
    if (y == s.DragY) return;
    DrawHeldLine(pic, true);
    s.DragY = y;
    DrawHeldLine(pic, true);
    if (RecordPipeline.FftMode) {
        (s.DragWhich == kDragLevelA ? s.FftLevelAY : s.FftLevelBY) = y;
        DrawLevelMarkerReadout(pic);
    } else {
        (s.DragWhich == kDragLevelA ? s.VoltAY : s.VoltBY) = y;
        DrawVoltCursorReadout(pic);
    }
}

void ReleaseCursorLine(ScopePicture& pic) {
    if (!pic.DragActive) return;
    EndDrag(pic);
    if (!RecordPipeline.FftMode) {
        DrawVoltCursorReadout(pic);
        DrawTimeCursorReadout(pic);
        return;
    }
    if (TimeLine(pic.Cursors.DragWhich) && HeldLineOnImage(pic)) {
        pic.FftMarker = 1;
        pic.MarkerBin = MarkerBinAt(pic, pic.Cursors.FftFreqX);
    }
    DrawLevelMarkerReadout(pic);
    DrawFrequencyMarkerReadout(pic);
}

void MainWindow::OnScopeImageMouseDown(ui::Object*, ui::MouseButton Button, ui::ShiftState, int X, int Y) {
    if (Button == ui::MouseButton::Left) {
        PressCursorLine(MainPicture, X, Y);
        return;
    }
    if (Button != ui::MouseButton::Right || !noteWindow) return;
    // A note on show keeps its place while its window is closed.
    if (!(ScopeScreen.Note.Shown && !noteWindow->Visible())) {
        ScopeScreen.Note.X = std::int16_t(X);
        ScopeScreen.Note.Y = std::int16_t(Y);
        if (ScopeScreen.Note.Shown && noteWindow->Visible()) {
            ScopeScreen.ClearRequest = 1;
            ClearScreenIfRequested(MainPicture);
            DrawTracesAndNotes(MainPicture);
        }
    }
    noteWindow->Show();
}

void MainWindow::OnScopeImageMouseMove(ui::Object*, ui::ShiftState, int X, int Y) {
    DragCursorLine(MainPicture, X, Y);
}

void MainWindow::OnScopeImageMouseUp(ui::Object*, ui::MouseButton Button, ui::ShiftState, int, int) {
    if (Button == ui::MouseButton::Left) ReleaseCursorLine(MainPicture);
}
