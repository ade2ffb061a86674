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
    Recorder.Run.ClearRequest = 1;
    if (!recorderWindow) return;
    recorderWindow->ClearScreenIfRequested();
    recorderWindow->DrawTraces();
}

constexpr NoteWindowLayout kLayout{.formName = "recorderNoteWindow", .addButtonName = "addTextButton"};

}  // namespace

RecorderNoteWindow::RecorderNoteWindow(ui::Component* owner) : NoteWindowBase(owner, kLayout) {}

void RecorderNoteWindow::SetNoteShown(bool shown) { Recorder.Note.Shown = shown ? 1 : 0; }

void RecorderNoteWindow::SetNoteTransparent(bool transparent) { Recorder.Note.Transparent = transparent ? 1 : 0; }

void RecorderNoteWindow::RedrawNote() { RedrawRecorder(); }

void RecorderNoteWindow::note() {
    if (!Recorder.Note.Shown || !recorderWindow) return;
    PaintNoteLines(recorderWindow->recordImage->GetCanvas(), noteMemo->Lines(), Recorder.Note.X, Recorder.Note.Y,
                   UserColors.Scope.TimeMarker, UserColors.Recorder.Background, Recorder.Note.Transparent != 0);
    recorderWindow->ShowPicture();
}

void RecorderNoteWindow::ApplyFromFile(const datafile::NoteRead& read) {
    if (read.outcome != datafile::NoteOutcome::Block) {
        if (!Recorder.Note.Shown) return;
        Recorder.Note.Shown = 0;
        Recorder.Run.ClearRequest = 1;
        if (recorderWindow) recorderWindow->ClearScreenIfRequested();
        return;
    }
    // A position beyond the 16-bit range stays at its edge, never wraps.
    Recorder.Note.X = std::uint16_t(std::clamp(read.x, 0, 0xFFFF));
    Recorder.Note.Y = std::uint16_t(std::clamp(read.y, 0, 0xFFFF));
    if (read.transparent) {
        Recorder.Note.Transparent = *read.transparent ? 1 : 0;
        SetTransparentBox(*read.transparent);
    }
    noteMemo->SetLines(read.lines);
    Recorder.Note.Shown = 1;
    Recorder.Run.ClearRequest = 1;
    if (recorderWindow) recorderWindow->ClearScreenIfRequested();
    ShowActive(true);
}

std::optional<datafile::NoteBlock> RecorderNoteBlock() {
    if (!Recorder.Note.Shown || !recorderNoteWindow || recorderNoteWindow->noteMemo->Lines().empty()) return std::nullopt;
    datafile::NoteBlock b;
    b.x = Recorder.Note.X;
    b.y = Recorder.Note.Y;
    b.transparent = Recorder.Note.Transparent != 0;
    b.lines = recorderNoteWindow->noteMemo->Lines();
    return b;
}

// ---- the recorder window's side ----

void RecorderWindow::note() {
    if (recorderNoteWindow) recorderNoteWindow->note();
}

void RecorderWindow::PlaceNote(int x, int y) {
    if (!recorderNoteWindow) return;
    if (!Recorder.Note.Shown) {
        Recorder.Note.X = std::uint16_t(x);
        Recorder.Note.Y = std::uint16_t(y);
    } else if (recorderNoteWindow->Visible()) {
        Recorder.Note.X = std::uint16_t(x);
        Recorder.Note.Y = std::uint16_t(y);
        RedrawRecorder();
    }
    recorderNoteWindow->Show();
}
