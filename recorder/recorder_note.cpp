// The recorder's "Add Text" window and its note on the recorder picture:
// written, moved by a right click while the recorder is idle, kept in the
// data files and read back from them.
#include <algorithm>

#include "common/scope_state.h"
#include "common/module_state.h"
#include "common/note_painter.h"
#include "recorder/recorder_windows.h"

RecorderNoteWindow* recorderNoteWindow = nullptr;
const bool kRecorderNoteWindowKept = module_state::Keep(recorderNoteWindow);

namespace {

// The recorder picture cleared and drawn again (the note with it).
void RedrawRecorder() {
    RecorderRun.ClearRequest = 1;
    if (!recorderWindow) return;
    recorderWindow->ClearScreenIfRequested();
    recorderWindow->DrawTraces();
}

constexpr NoteWindowLayout kLayout{.formName = "recorderNoteWindow", .addButtonName = "addTextButton"};

}  // namespace

RecorderNoteWindow::RecorderNoteWindow(ui::Component* owner) : NoteWindowBase(owner, kLayout) {}

void RecorderNoteWindow::SetNoteShown(bool shown) { RecorderNote.Shown = shown ? 1 : 0; }

void RecorderNoteWindow::SetNoteTransparent(bool transparent) { RecorderNote.Transparent = transparent ? 1 : 0; }

void RecorderNoteWindow::RedrawNote() { RedrawRecorder(); }

void RecorderNoteWindow::note() {
    if (!RecorderNote.Shown || !recorderWindow) return;
    PaintNoteLines(recorderWindow->recordImage->GetCanvas(), noteMemo->Lines(), RecorderNote.X, RecorderNote.Y,
                   ScopeColors.TimeMarker, RecorderColors.Background, RecorderNote.Transparent != 0);
    recorderWindow->ShowPicture();
}

void RecorderNoteWindow::ApplyFromFile(const datafile::NoteRead& read) {
    if (read.outcome != datafile::NoteOutcome::Block) {
        if (!RecorderNote.Shown) return;
        RecorderNote.Shown = 0;
        RecorderRun.ClearRequest = 1;
        if (recorderWindow) recorderWindow->ClearScreenIfRequested();
        return;
    }
    // A position beyond the 16-bit range stays at its edge, never wraps.
    RecorderNote.X = std::uint16_t(std::clamp(read.x, 0, 0xFFFF));
    RecorderNote.Y = std::uint16_t(std::clamp(read.y, 0, 0xFFFF));
    if (read.transparent) {
        RecorderNote.Transparent = *read.transparent ? 1 : 0;
        SetTransparentBox(*read.transparent);
    }
    noteMemo->SetLines(read.lines);
    RecorderNote.Shown = 1;
    RecorderRun.ClearRequest = 1;
    if (recorderWindow) recorderWindow->ClearScreenIfRequested();
    ShowActive(true);
}

std::optional<datafile::NoteBlock> RecorderNoteBlock() {
    if (!RecorderNote.Shown || !recorderNoteWindow || recorderNoteWindow->noteMemo->Lines().empty()) return std::nullopt;
    datafile::NoteBlock b;
    b.x = RecorderNote.X;
    b.y = RecorderNote.Y;
    b.transparent = RecorderNote.Transparent != 0;
    b.lines = recorderNoteWindow->noteMemo->Lines();
    return b;
}

// ---- the recorder window's side ----

void RecorderWindow::note() {
    if (recorderNoteWindow) recorderNoteWindow->note();
}

void RecorderWindow::PlaceNote(int x, int y) {
    if (!recorderNoteWindow) return;
    if (!RecorderNote.Shown) {
        RecorderNote.X = std::uint16_t(x);
        RecorderNote.Y = std::uint16_t(y);
    } else if (recorderNoteWindow->Visible()) {
        RecorderNote.X = std::uint16_t(x);
        RecorderNote.Y = std::uint16_t(y);
        RedrawRecorder();
    }
    recorderNoteWindow->Show();
}
