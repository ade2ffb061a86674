// The "Add Text" window and the drawing of the note and of the parameter
// table on the scope image (and, through its twin, on the Big Screen).
#include "scope/windows/note_window.h"

#include <algorithm>

#include "common/scope_state.h"
#include "common/module_state.h"
#include "common/note_painter.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/windows/measure_window.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"

TForm_9* Form_9 = nullptr;
const bool kForm_9Kept = module_state::Keep(Form_9);

namespace {

constexpr std::size_t kNoteLineChars = 50;
// Columns of a tabbed note line and of the parameter table.
constexpr int kNoteValueDx = 80;
constexpr int kNoteRestDx = 140;
constexpr int kTableX = 470;
constexpr int kBigTableX = 775;
constexpr int kTableTop = 22;
constexpr int kTableValueDx = 70;
constexpr int kTableCh2Dx = 130;

bool BigScreenShown() { return Form10 && BigScreenFollows(); }

bool BothChannels() { return Form_99 && Form_99->CH1M->Checked() && Form_99->CH2M->Checked(); }

// A piece of text on the scope image and on the Big Screen at its own place.
void Piece(const std::string& text, int x, int y, int bigX, int bigY, ui::Color colour, bool transparent) {
    PaintNoteText(ScopeBitmap().GetCanvas(), x, y, text, colour, ScopeColors.Background, transparent);
    if (BigScreenShown()) Form10->TulostaNote(text, bigX, bigY, colour, transparent);
}

constexpr NoteWindowLayout kLayout{.formName = "Form_9",
                                   .addButtonName = "Button1",
                                   .height = 260,
                                   .extraButtonName = "Parameters",
                                   .extraButtonCaption = "Get Waveform Parameters",
                                   .extraButtonWidth = 170,
                                   .checkBoxLeft = 200,
                                   .checkBoxTop = 180,
                                   .hintTop = 212};

}  // namespace

TForm_9::TForm_9(ui::Component* owner) : NoteWindowBase(owner, kLayout) {
    Parameters->OnClick = ui::Bind(this, &TForm_9::ParametersClick);
    Parameters->SetEnabled(false);
}

void TForm_9::FormCreate(ui::Object* Sender) {
    NoteWindowBase::FormCreate(Sender);
    ShowParametersOnScreen = 0;
}

void TForm_9::SetNoteShown(bool shown) { ScopeNote.Shown = shown ? 1 : 0; }

void TForm_9::SetNoteTransparent(bool transparent) { ScopeNote.Transparent = transparent ? 1 : 0; }

// Clears both pictures and draws them again.
void TForm_9::RedrawNote() {
    ScopeClearRequest = 1;
    putsataanko();
    piirrot();
}

void TForm_9::ParametersClick(ui::Object* Sender) {
    if (Form_99) Memo1->SetLines(Form_99->CopyClick());
    Button1Click(Sender);
}

void TForm_9::note() {
    if (!ScopeNote.Shown) return;
    const ui::Color colour = ScopeColors.TimeMarker;
    const bool transparent = ScopeNote.Transparent != 0;
    const int x = ScopeNote.X;
    const int bigX = x + 5;
    const int restDx = BothChannels() ? kNoteRestDx : kNoteValueDx;
    const auto& lines = Memo1->Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = lines[i].substr(0, kNoteLineChars);
        const int y = ScopeNote.Y + kNoteLineStep * int(i);
        const int bigY = 2 * ScopeNote.Y - 10 + kNoteLineStep * int(i);
        const NoteColumns cols = SplitNoteLine(line);
        Piece(cols.name, x, y, bigX, bigY, colour, transparent);
        if (!cols.tabbed) continue;
        Piece(cols.value, x + kNoteValueDx, y, x + kNoteValueDx, bigY, colour, transparent);
        if (!cols.rest.empty()) Piece(cols.rest, x + restDx, y, x + restDx, bigY, colour, transparent);
    }
}

void note_1() {
    if (!ShowParametersOnScreen || !Form_99) return;
    const std::vector<std::string> lines = Form_99->CopyClick();
    const bool both = BothChannels();
    const ui::Color single = Form_99->CH1M->Checked() ? ScopeColors.Ch1 : ScopeColors.Ch2;
    // A long table starts higher, so that its last line still ends on the
    // scope picture.
    ui::Canvas& canvas = ScopeBitmap().GetCanvas();
    const int lastBottom = kNoteLineStep * (int(lines.size()) - 1) + canvas.TextHeight("Ag");
    const int top = std::max(0, std::min(kTableTop, ScopeBitmap().Height() - lastBottom));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const NoteColumns cols = SplitNoteLine(lines[i]);
        if (!cols.tabbed) continue;
        const int y = top + kNoteLineStep * int(i);
        Piece(cols.name, kTableX, y, kBigTableX, y, ScopeColors.TimeMarker, false);
        if (both) {
            Piece(cols.value, kTableX + kTableValueDx, y, kBigTableX + kTableValueDx, y, ScopeColors.Ch1, false);
            Piece(cols.rest, kTableX + kTableCh2Dx, y, kBigTableX + kTableCh2Dx, y, ScopeColors.Ch2, false);
        } else {
            Piece(cols.value, kTableX + kTableValueDx, y, kBigTableX + kTableValueDx, y, single, false);
        }
    }
}

void DrawScopeNotes() {
    if (Form_9) Form_9->note();
    note_1();
}

void DrawFirstScopeNote() {
    if (Form_9) Form_9->note();
}

void SetNoteParametersButtonEnabled(bool enabled) {
    if (Form_9) Form_9->Parameters->SetEnabled(enabled);
}
