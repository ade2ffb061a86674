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

NoteWindow* noteWindow = nullptr;
const bool kNoteWindowKept = module_state::Keep(noteWindow);

namespace {

// DrawNote cuts every note line to its first 50 characters before splitting it into columns.
constexpr std::size_t kNoteLineChars = 50;
// Columns of a tabbed note line and of the parameter table.
constexpr int kNoteValueDx = 80;
// Third column of a note line when both channels are ticked; with one channel the rest goes at the
// value column's offset instead.
constexpr int kNoteRestDx = 140;
// Left edge of the table on the scope image and on the Big Screen; the columns follow at the same
// offsets on both.
constexpr int kTableX = 470;
constexpr int kBigTableX = 775;
constexpr int kTableTop = 22;
constexpr int kTableValueDx = 70;
constexpr int kTableCh2Dx = 130;

bool BigScreenShown() { return bigScreenWindow && BigScreenFollows(MainPicture); }

// False when the measurements window does not exist, so notes and table then use the one-channel
// layout.
bool BothChannels() { return measurementsWindow && measurementsWindow->ch1CheckBox->Checked() && measurementsWindow->ch2CheckBox->Checked(); }

// A piece of text on the scope image and on the Big Screen at its own place.
void Piece(const std::string& text, int x, int y, int bigX, int bigY, ui::Color colour, bool transparent) {
    // The scope image always gets the text; the Big Screen gets it only when its window exists and
    // follows MainPicture.
    PaintNoteText(ScopeBitmap().GetCanvas(), x, y, text, colour, UserColors.Scope.Background, transparent);
    if (BigScreenShown()) bigScreenWindow->DrawNoteText(text, bigX, bigY, colour, transparent);
}

constexpr NoteWindowLayout kLayout{.formName = "noteWindow",
                                   .addButtonName = "addTextButton",
                                   .height = 260,
                                   .extraButtonName = "Parameters",
                                   .extraButtonCaption = "Get Waveform Parameters",
                                   .extraButtonWidth = 170,
                                   .checkBoxLeft = 200,
                                   .checkBoxTop = 180,
                                   .hintTop = 212};

}  // namespace

NoteWindow::NoteWindow(ui::Component* owner) : NoteWindowBase(owner, kLayout) {
    Parameters->OnClick = ui::Bind(this, &NoteWindow::ParametersClick);
    // Stays disabled until SetNoteParametersButtonEnabled turns it on; closing the measurements
    // window turns it off again.
    Parameters->SetEnabled(false);
}

// Stored as 1 or 0 in the shared scope state that DrawNote reads.
void NoteWindow::SetNoteShown(bool shown) { ScopeScreen.Note.Shown = shown ? 1 : 0; }

void NoteWindow::SetNoteTransparent(bool transparent) { ScopeScreen.Note.Transparent = transparent ? 1 : 0; }

// Clears both pictures and draws them again.
void NoteWindow::RedrawNote() {
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    DrawTracesAndNotes(MainPicture);
}

void NoteWindow::ParametersClick(ui::Object* Sender) {
    // The note text is replaced by the ticked parameter lines, then added as the Add Text button
    // would add it.
    if (measurementsWindow) noteMemo->SetLines(measurementsWindow->TickedParameterLines());
    OnAddTextClick(Sender);
}

void NoteWindow::DrawNote() {
    if (!ScopeScreen.Note.Shown) return;
    const ui::Color colour = UserColors.Scope.TimeMarker;
    const bool transparent = ScopeScreen.Note.Transparent != 0;
    const int x = ScopeScreen.Note.X;
    const int bigX = x + 5;
    const int restDx = BothChannels() ? kNoteRestDx : kNoteValueDx;
    const auto& lines = noteMemo->Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = lines[i].substr(0, kNoteLineChars);
        const int y = ScopeScreen.Note.Y + kNoteLineStep * int(i);
        // On the Big Screen line i sits at 2*Y - 10 + i*kNoteLineStep and 5 further right, e.g.
        // note Y = 20 puts the first line at 30.
        const int bigY = 2 * ScopeScreen.Note.Y - 10 + kNoteLineStep * int(i);
        const NoteColumns cols = SplitNoteLine(line);
        Piece(cols.name, x, y, bigX, bigY, colour, transparent);
        // A line with no tab draws only its first column.
        if (!cols.tabbed) continue;
        Piece(cols.value, x + kNoteValueDx, y, x + kNoteValueDx, bigY, colour, transparent);
        if (!cols.rest.empty()) Piece(cols.rest, x + restDx, y, x + restDx, bigY, colour, transparent);
    }
}

void DrawParameterTable() {
    // Draws nothing unless the window exists and its Show on Screen handler has turned the table
    // on.
    if (!measurementsWindow || !measurementsWindow->TableOnScreen()) return;
    // Fetching the lines also refreshes the measurements window's memo.
    const std::vector<std::string> lines = measurementsWindow->TickedParameterLines();
    const bool both = BothChannels();
    // With one channel, values take CH1's colour when CH1 is ticked, else CH2's.
    const ui::Color single = measurementsWindow->ch1CheckBox->Checked() ? UserColors.Scope.Ch1 : UserColors.Scope.Ch2;
    // A long table starts higher, so that its last line still ends on the
    // scope picture.
    ui::Canvas& canvas = ScopeBitmap().GetCanvas();
    const int lastBottom = kNoteLineStep * (int(lines.size()) - 1) + canvas.TextHeight("Ag");
    // top is at most 22 and at least 0: e.g. an image 300 high and lastBottom 290 give top 10, and
    // when the lines are taller than the image top is 0 and the end is cut off.
    const int top = std::max(0, std::min(kTableTop, ScopeBitmap().Height() - lastBottom));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const NoteColumns cols = SplitNoteLine(lines[i]);
        // Untabbed lines are skipped, but y still counts them, so each leaves an empty line.
        if (!cols.tabbed) continue;
        const int y = top + kNoteLineStep * int(i);
        // Unlike the note, the table uses the same y on both pictures.
        Piece(cols.name, kTableX, y, kBigTableX, y, UserColors.Scope.TimeMarker, false);
        if (both) {
            Piece(cols.value, kTableX + kTableValueDx, y, kBigTableX + kTableValueDx, y, UserColors.Scope.Ch1, false);
            Piece(cols.rest, kTableX + kTableCh2Dx, y, kBigTableX + kTableCh2Dx, y, UserColors.Scope.Ch2, false);
        } else {
            Piece(cols.value, kTableX + kTableValueDx, y, kBigTableX + kTableValueDx, y, single, false);
        }
    }
}

void DrawScopeNotes() {
    if (noteWindow) noteWindow->DrawNote();
    // Drawn after the note, so the table lies over it where the two meet.
    DrawParameterTable();
}

void DrawFirstScopeNote() {
    if (noteWindow) noteWindow->DrawNote();
}

void SetNoteParametersButtonEnabled(bool enabled) {
    if (noteWindow) noteWindow->Parameters->SetEnabled(enabled);
}
