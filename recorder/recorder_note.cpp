// The recorder's "Add Text" window and its note on the recorder picture:
// written, moved by a right click while the recorder is idle, kept in the
// data files and read back from them.
#include <algorithm>

#include "common/scope_state.h"
#include "common/module_state.h"
#include "common/note_painter.h"
#include "recorder/recorder_windows.h"

Tform_9rec* form_9rec = nullptr;
const bool kForm_9recKept = module_state::Keep(form_9rec);

namespace {

// The recorder picture cleared and drawn again (the note with it).
void RedrawRecorder() {
    RecorderClearRequest = 1;
    if (!Form1_rec) return;
    Form1_rec->putsataanko();
    Form1_rec->piirrot();
}

constexpr NoteWindowLayout kLayout{.formName = "form_9rec", .addButtonName = "GrSpeedButton3"};

}  // namespace

Tform_9rec::Tform_9rec(ui::Component* owner) : NoteWindowBase(owner, kLayout) {}

void Tform_9rec::SetNoteShown(bool shown) { RecorderNote.Shown = shown ? 1 : 0; }

void Tform_9rec::SetNoteTransparent(bool transparent) { RecorderNote.Transparent = transparent ? 1 : 0; }

void Tform_9rec::RedrawNote() { RedrawRecorder(); }

void Tform_9rec::note() {
    if (!RecorderNote.Shown || !Form1_rec) return;
    PaintNoteLines(Form1_rec->Image1->GetCanvas(), Memo1->Lines(), RecorderNote.X, RecorderNote.Y,
                   ScopeColors.TimeMarker, RecorderColors.Background, RecorderNote.Transparent != 0);
    Form1_rec->ShowPicture();
}

void Tform_9rec::ApplyFromFile(const datafile::NoteRead& read) {
    if (read.outcome != datafile::NoteOutcome::Block) {
        if (!RecorderNote.Shown) return;
        RecorderNote.Shown = 0;
        RecorderClearRequest = 1;
        if (Form1_rec) Form1_rec->putsataanko();
        return;
    }
    // A position beyond the 16-bit range stays at its edge, never wraps.
    RecorderNote.X = std::uint16_t(std::clamp(read.x, 0, 0xFFFF));
    RecorderNote.Y = std::uint16_t(std::clamp(read.y, 0, 0xFFFF));
    if (read.transparent) {
        RecorderNote.Transparent = *read.transparent ? 1 : 0;
        SetTransparentBox(*read.transparent);
    }
    Memo1->SetLines(read.lines);
    RecorderNote.Shown = 1;
    RecorderClearRequest = 1;
    if (Form1_rec) Form1_rec->putsataanko();
    ShowActive(true);
}

std::optional<datafile::NoteBlock> RecorderNoteBlock() {
    if (!RecorderNote.Shown || !form_9rec || form_9rec->Memo1->Lines().empty()) return std::nullopt;
    datafile::NoteBlock b;
    b.x = RecorderNote.X;
    b.y = RecorderNote.Y;
    b.transparent = RecorderNote.Transparent != 0;
    b.lines = form_9rec->Memo1->Lines();
    return b;
}

// ---- the recorder window's side ----

void TForm1_rec::note() {
    if (form_9rec) form_9rec->note();
}

void TForm1_rec::PlaceNote(int x, int y) {
    if (!form_9rec) return;
    if (!RecorderNote.Shown) {
        RecorderNote.X = std::uint16_t(x);
        RecorderNote.Y = std::uint16_t(y);
    } else if (form_9rec->Visible()) {
        RecorderNote.X = std::uint16_t(x);
        RecorderNote.Y = std::uint16_t(y);
        RedrawRecorder();
    }
    form_9rec->Show();
}
