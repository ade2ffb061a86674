// The "Add Text" window of the Bode plotter and the note it writes over the
// plot.
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "common/module_state.h"
#include "common/note_painter.h"

BodeNoteWindow* bodeNoteWindow = nullptr;
const bool kBodeNoteWindowKept = module_state::Keep(bodeNoteWindow);

namespace {

// The same design as the scope's and the recorder's note windows: the memo
// does not wrap and the Edit menu's shortcuts act on the memo.
constexpr NoteWindowLayout kLayout{.formName = "bodeNoteWindow", .addButtonName = "addTextButton"};

}  // namespace

BodeNoteWindow::BodeNoteWindow(ui::Component* owner) : NoteWindowBase(owner, kLayout) {
    // It lies over the plotter, which stays on top too: a click on the plot
    // (placing the note) must not hide it.
    if (bodeWindow) SetCentredOn(bodeWindow);
}

void BodeNoteWindow::SetNoteShown(bool shown) { Bode.Plot.Note.Shown = shown; }

void BodeNoteWindow::SetNoteTransparent(bool transparent) { Bode.Plot.Note.Transparent = transparent; }

void BodeNoteWindow::RedrawNote() {
    if (bodeWindow) bodeWindow->draw();
}

// ---- the note on the plot ----

void BodeWindow::note() {
    if (!bodeNoteWindow) return;
    // Only the memo's own lines: there is nothing past the last one.
    PaintNoteLines(plotImage->GetCanvas(), bodeNoteWindow->noteMemo->Lines(), Bode.Plot.Note.X, Bode.Plot.Note.Y, UserColors.Bode.FMarker,
                   UserColors.Bode.Background, Bode.Plot.Note.Transparent);
}

void ShowBodeNoteWindow() {
    if (bodeNoteWindow) bodeNoteWindow->Show();
}

bool BodeNoteWindowVisible() { return bodeNoteWindow && bodeNoteWindow->Visible(); }
