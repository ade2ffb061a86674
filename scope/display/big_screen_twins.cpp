// The Big Screen's twins of the main picture's drawing routines: each runs
// the same routine of the display engine on the Big Screen's picture
// (BigPicture, with its own state and geometry), and the links the other
// windows use to reach the Big Screen.
#include <cstring>
#include <utility>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/note_painter.h"
#include "scope/windows/big_screen_window.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/ground_markers.h"
#include "scope/display/notes.h"
#include "scope/panel/persistence.h"

namespace {

// Runs a routine of the engine on the Big Screen's picture once it has its
// bitmap.
template <class Routine, class... Args>
void OnBigScreen(Routine&& routine, Args&&... args) {
    if (!BigPicture.bitmap) return;
    routine(BigPicture, std::forward<Args>(args)...);
}

}  // namespace

void BigScreenWindow::ClearScreenIfRequested() { OnBigScreen(::ClearScreenIfRequested); }
void BigScreenWindow::EraseTraces() { OnBigScreen(::EraseTraces); }
void BigScreenWindow::DrawTracesAndNotes() {
    OnBigScreen(::DrawTracesAndNotes);
    DrawFirstScopeNote();
}
void BigScreenWindow::DrawStatusTexts() { OnBigScreen(::DrawStatusTexts); }
void BigScreenWindow::EraseStatusTexts() { OnBigScreen(::EraseStatusTexts); }
void BigScreenWindow::UpdateGroundMarkers() { OnBigScreen(::UpdateGroundMarkers); }
void BigScreenWindow::UpdateCh1GroundMarker() { OnBigScreen(::UpdateCh1GroundMarker); }
void BigScreenWindow::UpdateCh2GroundMarker() { OnBigScreen(::UpdateCh2GroundMarker); }
void BigScreenWindow::DrawCursors() { OnBigScreen(::DrawCursors); }
void BigScreenWindow::DrawFftLevelMarkers() { OnBigScreen(::DrawFftLevelMarkers); }
void BigScreenWindow::DrawTriggerTick() { OnBigScreen(::DrawTriggerTick); }
void BigScreenWindow::DrawTriggerLevelMark() { OnBigScreen(::DrawTriggerLevelMark); }
void BigScreenWindow::ShowFftFrequencyMarker() { OnBigScreen(::ShowFftFrequencyMarker); }
void BigScreenWindow::HideFftFrequencyMarker() { OnBigScreen(::HideFftFrequencyMarker); }
void BigScreenWindow::DrawTimeCursorReadout() { OnBigScreen(::DrawTimeCursorReadout); }
void BigScreenWindow::DrawVoltCursorReadout() { OnBigScreen(::DrawVoltCursorReadout); }
void BigScreenWindow::DrawLevelMarkerReadout() { OnBigScreen(::DrawLevelMarkerReadout); }
void BigScreenWindow::DrawFrequencyMarkerReadout() { OnBigScreen(::DrawFrequencyMarkerReadout); }
void BigScreenWindow::MarkerBinLinearToLog() { OnBigScreen(::MarkerBinLinearToLog); }
void BigScreenWindow::MarkerBinLogToLinear() { OnBigScreen(::MarkerBinLogToLinear); }
void BigScreenWindow::PaintPersistenceColourBar() { OnBigScreen(::PaintPersistenceColourBar); }

void BigScreenWindow::DrawScreenText(const std::string& text, int x, int y, ui::Color colour) {
    OnBigScreen(::DrawScreenText, text, x, y, colour);
}

void BigScreenWindow::DrawMirroredText(const std::string& text, int x, int y, ui::Color colour) {
    const ui::Point at = MirroredTextPlace(x, y);
    DrawScreenText(text, at.x, at.y, colour);
}

void BigScreenWindow::DrawNoteText(const std::string& text, int x, int y, ui::Color colour, bool transparent) {
    // The text told the picture the part it covers.
    PaintNoteText(scopeImage->GetCanvas(), x, y, text, colour, UserColors.Scope.Background, transparent);
    scopeImage->Picture().Touch(ui::Rect{});
}

void BigScreenWindow::ClearPersistencePictures() {
    PersistenceBlocks.BigScreen.RingIndex = PersistenceRingIndexT{};
    std::memset(PersistenceBlocks.BigScreen.Counters.Ch1.data(), 0, sizeof PersistenceBlocks.BigScreen.Counters.Ch1);
    std::memset(PersistenceBlocks.BigScreen.Counters.Ch2.data(), 0, sizeof PersistenceBlocks.BigScreen.Counters.Ch2);
    std::memset(PersistenceBlocks.BigScreen.Ring.Ch1.data(), 0, sizeof PersistenceBlocks.BigScreen.Ring.Ch1);
    std::memset(PersistenceBlocks.BigScreen.Ring.Ch2.data(), 0, sizeof PersistenceBlocks.BigScreen.Ring.Ch2);
}

void BigScreenWindow::RedrawAll() {
    // The request is raised only for this picture's clear; a clear the main
    // picture still waits for (after Paste or Open Image) stays requested.
    const byte mainPictureRequest = ScopeScreen.ClearRequest;
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested();
    ScopeScreen.ClearRequest = mainPictureRequest;
    DrawTracesAndNotes();
    DrawStatusTexts();
    // The notes are drawn on both pictures at their own places.
    DrawScopeNotes();
}

// ---- links of the other windows ----

void SetBigScreenPen(ui::Color colour) {
    if (ui::Bitmap* b = BigScreenBitmap()) b->GetCanvas().pen.color = colour;
}

void SetBigScreenHorizontalRange(int min, int max) {
    if (bigScreenWindow) bigScreenWindow->SetHorizontalRange(min, max);
}

void SetBigScreenHorizontalPosition(int position) {
    if (bigScreenWindow) bigScreenWindow->SetHorizontalPosition(position);
}

void EnableBigScreenFocusTimer() {
    if (bigScreenWindow) bigScreenWindow->focusTimer->SetEnabled(true);
}
