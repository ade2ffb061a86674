// The "Add Text" window of the Bode plotter and the note it writes over the
// plot.
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "common/module_state.h"
#include "common/note_painter.h"

Tform_9bode* form_9bode = nullptr;
const bool kForm_9bodeKept = module_state::Keep(form_9bode);

namespace {

// The same design as the scope's and the recorder's note windows: the memo
// does not wrap and the Edit menu's shortcuts act on the memo.
constexpr NoteWindowLayout kLayout{.formName = "form_9bode", .addButtonName = "Button1"};

}  // namespace

Tform_9bode::Tform_9bode(ui::Component* owner) : NoteWindowBase(owner, kLayout) {}

void Tform_9bode::SetNoteShown(bool shown) { BodeNote.Shown = shown; }

void Tform_9bode::SetNoteTransparent(bool transparent) { BodeNote.Transparent = transparent; }

void Tform_9bode::RedrawNote() {
    if (Bode_plot) Bode_plot->draw();
}

// ---- the note on the plot ----

void TBode_plot::note() {
    if (!form_9bode) return;
    // Only the memo's own lines: there is nothing past the last one.
    PaintNoteLines(Image1->GetCanvas(), form_9bode->Memo1->Lines(), BodeNote.X, BodeNote.Y, BodeColors.FMarker,
                   BodeColors.Background, BodeNote.Transparent);
}

void ShowBodeNoteWindow() {
    if (form_9bode) form_9bode->Show();
}

bool BodeNoteWindowVisible() { return form_9bode && form_9bode->Visible(); }
