// The "Add Text" window and the drawing of the note and of the parameter
// table on the scope image (and, through its twin, on the Big Screen).
#include "scope/note_window.h"

#include "app/scope_state.h"
#include "common/module_state.h"
#include "common/note_painter.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "scope/display.h"
#include "scope/display_view.h"
#include "scope/measure_window.h"
#include "scope/notes.h"
#include "scope/scope_windows.h"

// Form_9 starts null, and every free function below checks it before using the window. Because
// kForm_9Kept is a namespace-scope constant initialised by a call, module_state::Keep(Form_9) runs
// during static initialisation.
TForm_9* Form_9 = nullptr;
const bool kForm_9Kept = module_state::Keep(Form_9);

namespace {

// Each memo line is cut to its first 50 characters before it is split and drawn.
constexpr std::size_t kNoteLineChars = 50;
// Columns of a tabbed note line and of the parameter table.
constexpr int kNoteValueDx = 80;
// The third column of a tabbed note line sits 140 pixels right when both channels are checked.
// Otherwise it shares the value column's offset of 80.
constexpr int kNoteRestDx = 140;
// The parameter table's name column is at x 470 on the scope image and 775 on the Big Screen. Its
// first row is at y 22. The value sits 70 to the right, and the CH2 value 130 to the right.
constexpr int kTableX = 470;
constexpr int kBigTableX = 775;
constexpr int kTableTop = 22;
constexpr int kTableValueDx = 70;
constexpr int kTableCh2Dx = 130;

// Big Screen drawing happens only when Form10 exists and BigScreenFollows() agrees.
bool BigScreenShown() { return Form10 && BigScreenFollows(); }

// This is false whenever Form_99 does not exist, so callers fall back to one-channel layout and
// colours.
bool BothChannels() { return Form_99 && Form_99->CH1M->Checked() && Form_99->CH2M->Checked(); }

// A piece of text on the scope image and on the Big Screen at its own place.
void Piece(const std::string& text, int x, int y, int bigX, int bigY, ui::Color colour, bool transparent) {
    // An opaque piece is painted over the scope background colour.
    PaintNoteText(ScopeBitmap().GetCanvas(), x, y, text, colour, ScopeColors.Background, transparent);
    if (BigScreenShown()) Form10->TulostaNote(text, bigX, bigY, colour, transparent);
}

// Clears both pictures and draws them again.
void RedrawBoth() {
    ScopeClearRequest = 1;
    putsataanko();
    piirrot();
}

}  // namespace

TForm_9::TForm_9(ui::Component* owner) : ui::Form(owner, "Form_9") {
    SetCaption("Add Text");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(300, 200, 420, 260);

    Memo1 = Make<ui::Memo>("Memo1");
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 8, 404, 130);
    Memo1->SetWordWrap(false);

    // The button helper gives every button a height of 25 and binds its click to the given member
    // handler.
    auto button = [this](const char* name, const char* caption, int left, int top, int width,
                         void (TForm_9::*handler)(ui::Object*)) {
        ui::Button* b = Make<ui::Button>(name);
        b->SetParent(this);
        b->SetBounds(left, top, width, 25);
        b->SetCaption(caption);
        b->OnClick = ui::Bind(this, handler);
        return b;
    };
    Button1 = button("Button1", "Add Text on Screen", 8, 146, 130, &TForm_9::Button1Click);
    Button2 = button("Button2", "Remove", 146, 146, 80, &TForm_9::Button2Click);
    Button3 = button("Button3", "Close", 332, 146, 80, &TForm_9::Button3Click);
    Button3->SetCancel(true);
    Parameters = button("Parameters", "Get Waveform Parameters", 8, 178, 170, &TForm_9::ParametersClick);
    // Parameters stays disabled until SetNoteParametersButtonEnabled turns it on.
    Parameters->SetEnabled(false);

    CheckBox1 = Make<ui::CheckBox>("CheckBox1");
    CheckBox1->SetParent(this);
    CheckBox1->SetBounds(200, 180, 150, 20);
    CheckBox1->SetCaption("Transparent text");
    CheckBox1->OnClick = ui::Bind(this, &TForm_9::CheckBox1Click);

    Label1 = Make<ui::Label>("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(8, 212, 404, 16);
    Label1->SetCaption("Right click the screen to change the text position");

    // The Edit menu is never shown: it carries the memo's shortcuts.
    MainMenu1 = Make<ui::MainMenu>("MainMenu1");
    Edit1 = MainMenu1->Add("Edit1", "Edit", nullptr, ui::Bind(this, &TForm_9::Edit1Click));
    Edit1->SetVisible(false);
    Copy1 = MainMenu1->Add("Copy1", "Copy", Edit1, ui::Bind(this, &TForm_9::Copy1Click));
    Copy1->SetShortCut(ui::ShortCutOf('C', ui::scCtrl));
    Paste1 = MainMenu1->Add("Paste1", "Paste", Edit1, ui::Bind(this, &TForm_9::Paste1Click));
    Paste1->SetShortCut(ui::ShortCutOf('V', ui::scCtrl));
    SelectAll1 = MainMenu1->Add("SelectAll1", "Select All", Edit1, ui::Bind(this, &TForm_9::SelectAll1Click));
    SelectAll1->SetShortCut(ui::ShortCutOf('A', ui::scCtrl));

    OnCreate = ui::Bind(this, &TForm_9::FormCreate);
}

// The shared note state is reset here: the note is hidden, the parameter table is off and the text
// is opaque. Remove stays disabled until a note is shown.
void TForm_9::FormCreate(ui::Object*) {
    Memo1->Clear();
    ScopeNote.Shown = 0;
    ShowParametersOnScreen = 0;
    ScopeNote.Transparent = 0;
    Label1->SetVisible(false);
    Button2->SetEnabled(false);
}

void TForm_9::Button1Click(ui::Object*) {
    // Shown is set before the redraw, so that redraw reaches note() and draws the memo text.
    ScopeNote.Shown = 1;
    RedrawBoth();
    Button2->SetEnabled(true);
    Label1->SetVisible(true);
}

void TForm_9::Button2Click(ui::Object*) {
    ScopeNote.Shown = 0;
    RedrawBoth();
    Button2->SetEnabled(false);
    Label1->SetVisible(false);
}

void TForm_9::Button3Click(ui::Object*) { Close(); }

void TForm_9::ParametersClick(ui::Object* Sender) {
    // The memo is filled with Form_99's parameter lines, and then the click acts as "Add Text on
    // Screen". Without Form_99, the memo keeps its own text.
    if (Form_99) Memo1->SetLines(Form_99->CopyClick());
    Button1Click(Sender);
}

void TForm_9::CheckBox1Click(ui::Object*) {
    // This redraws in the same order as RedrawBoth: the clear request is set before the two
    // drawing calls.
    ScopeNote.Transparent = CheckBox1->Checked() ? 1 : 0;
    ScopeClearRequest = 1;
    putsataanko();
    piirrot();
}

void TForm_9::Edit1Click(ui::Object*) {
    // Paste is enabled only when an application instance exists and the clipboard holds text.
    Paste1->SetEnabled(ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText());
}

void TForm_9::Copy1Click(ui::Object*) { Memo1->CopyToClipboard(); }

void TForm_9::Paste1Click(ui::Object*) {
    if (ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText()) Memo1->PasteFromClipboard();
}

void TForm_9::SelectAll1Click(ui::Object*) { Memo1->SelectAll(); }

void TForm_9::note() {
    if (!ScopeNote.Shown) return;
    const ui::Color colour = ScopeColors.TimeMarker;
    const bool transparent = ScopeNote.Transparent != 0;
    const int x = ScopeNote.X;
    // On the Big Screen only the name column moves 5 pixels right. The value and rest columns use
    // the image's x.
    const int bigX = x + 5;
    const int restDx = BothChannels() ? kNoteRestDx : kNoteValueDx;
    const auto& lines = Memo1->Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = lines[i].substr(0, kNoteLineChars);
        const int y = ScopeNote.Y + kNoteLineStep * int(i);
        // The Big Screen row is derived from double the note's y. With Y = 100, the first line
        // goes at y 100 on the image and y 190 on the Big Screen.
        const int bigY = 2 * ScopeNote.Y - 10 + kNoteLineStep * int(i);
        const NoteColumns cols = SplitNoteLine(line);
        Piece(cols.name, x, y, bigX, bigY, colour, transparent);
        // A line without a tab shows only its name part.
        if (!cols.tabbed) continue;
        Piece(cols.value, x + kNoteValueDx, y, x + kNoteValueDx, bigY, colour, transparent);
        if (!cols.rest.empty()) Piece(cols.rest, x + restDx, y, x + restDx, bigY, colour, transparent);
    }
}

// Untabbed lines are skipped but still take up a row, because y comes from the line index. With
// both channels, the value is drawn in CH1's colour and the rest in CH2's. With one channel, only
// the value is drawn, in the colour of CH1 when CH1M is checked, otherwise CH2. The table is
// always opaque, and its Big Screen rows use the image's y.
void note_1() {
    if (!ShowParametersOnScreen || !Form_99) return;
    const std::vector<std::string> lines = Form_99->CopyClick();
    const bool both = BothChannels();
    const ui::Color single = Form_99->CH1M->Checked() ? ScopeColors.Ch1 : ScopeColors.Ch2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const NoteColumns cols = SplitNoteLine(lines[i]);
        if (!cols.tabbed) continue;
        const int y = kTableTop + kNoteLineStep * int(i);
        Piece(cols.name, kTableX, y, kBigTableX, y, ScopeColors.TimeMarker, false);
        if (both) {
            Piece(cols.value, kTableX + kTableValueDx, y, kBigTableX + kTableValueDx, y, ScopeColors.Ch1, false);
            Piece(cols.rest, kTableX + kTableCh2Dx, y, kBigTableX + kTableCh2Dx, y, ScopeColors.Ch2, false);
        } else {
            Piece(cols.value, kTableX + kTableValueDx, y, kBigTableX + kTableValueDx, y, single, false);
        }
    }
}

// The note is drawn first and the parameter table after it.
void DrawScopeNotes() {
    if (Form_9) Form_9->note();
    note_1();
}

void DrawFirstScopeNote() {
    if (Form_9) Form_9->note();
}

// This does nothing while the window has not been created.
void SetNoteParametersButtonEnabled(bool enabled) {
    if (Form_9) Form_9->Parameters->SetEnabled(enabled);
}
