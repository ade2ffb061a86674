// The recorder's "Add Text" window and its note on the recorder picture:
// written, moved by a right click while the recorder is idle, kept in the
// data files and read back from them.
#include <algorithm>

#include "app/scope_state.h"
#include "common/module_state.h"
#include "common/note_painter.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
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

}  // namespace

Tform_9rec::Tform_9rec(ui::Component* owner) : ui::Form(owner, "form_9rec") {
    SetCaption("Add Text");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(300, 200, 420, 230);

    Memo1 = Make<ui::Memo>("Memo1");
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 8, 404, 130);
    Memo1->SetWordWrap(false);

    auto button = [this](const char* name, const char* caption, int left, int top, int width,
                         void (Tform_9rec::*handler)(ui::Object*)) {
        ui::Button* b = Make<ui::Button>(name);
        b->SetParent(this);
        b->SetBounds(left, top, width, 25);
        b->SetCaption(caption);
        b->OnClick = ui::Bind(this, handler);
        return b;
    };
    GrSpeedButton3 = button("GrSpeedButton3", "Add Text on Screen", 8, 146, 130, &Tform_9rec::Button1Click);
    Button2 = button("Button2", "Remove", 146, 146, 80, &Tform_9rec::Button2Click);
    Button3 = button("Button3", "Close", 332, 146, 80, &Tform_9rec::Button3Click);
    Button3->SetCancel(true);

    CheckBox1 = Make<ui::CheckBox>("CheckBox1");
    CheckBox1->SetParent(this);
    CheckBox1->SetBounds(8, 178, 150, 20);
    CheckBox1->SetCaption("Transparent text");
    CheckBox1->OnClick = ui::Bind(this, &Tform_9rec::CheckBox1Click);

    Label1 = Make<ui::Label>("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(8, 204, 404, 16);
    Label1->SetCaption("Right click the screen to change the text position");

    // The Edit menu is never shown: it carries the memo's shortcuts.
    MainMenu1 = Make<ui::MainMenu>("MainMenu1");
    Edit1 = MainMenu1->Add("Edit1", "Edit", nullptr, ui::Bind(this, &Tform_9rec::Edit1Click));
    Edit1->SetVisible(false);
    Copy1 = MainMenu1->Add("Copy1", "Copy", Edit1, ui::Bind(this, &Tform_9rec::Copy1Click));
    Copy1->SetShortCut(ui::ShortCutOf('C', ui::scCtrl));
    Paste1 = MainMenu1->Add("Paste1", "Paste", Edit1, ui::Bind(this, &Tform_9rec::Paste1Click));
    Paste1->SetShortCut(ui::ShortCutOf('V', ui::scCtrl));
    SelectAll1 = MainMenu1->Add("SelectAll1", "Select All", Edit1, ui::Bind(this, &Tform_9rec::SelectAll1Click));
    SelectAll1->SetShortCut(ui::ShortCutOf('A', ui::scCtrl));

    OnCreate = ui::Bind(this, &Tform_9rec::FormCreate);
}

void Tform_9rec::FormCreate(ui::Object*) {
    Memo1->Clear();
    RecorderNote.Shown = 0;
    RecorderNote.Transparent = 0;
    Label1->SetVisible(false);
    Button2->SetEnabled(false);
}

void Tform_9rec::Button1Click(ui::Object*) {
    RecorderNote.Shown = 1;
    Button2->SetEnabled(true);
    Label1->SetVisible(true);
    RedrawRecorder();
}

void Tform_9rec::Button2Click(ui::Object*) {
    RecorderNote.Shown = 0;
    Button2->SetEnabled(false);
    Label1->SetVisible(false);
    RedrawRecorder();
}

void Tform_9rec::Button3Click(ui::Object*) { Close(); }

void Tform_9rec::CheckBox1Click(ui::Object*) {
    RecorderNote.Transparent = CheckBox1->Checked() ? 1 : 0;
    RedrawRecorder();
}

void Tform_9rec::Edit1Click(ui::Object*) {
    Paste1->SetEnabled(ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText());
}

void Tform_9rec::Copy1Click(ui::Object*) { Memo1->CopyToClipboard(); }

void Tform_9rec::Paste1Click(ui::Object*) {
    if (ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText()) Memo1->PasteFromClipboard();
}

void Tform_9rec::SelectAll1Click(ui::Object*) { Memo1->SelectAll(); }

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
        CheckBox1->OnClick = nullptr;
        CheckBox1->SetChecked(*read.transparent);
        CheckBox1->OnClick = ui::Bind(this, &Tform_9rec::CheckBox1Click);
    }
    Memo1->SetLines(read.lines);
    RecorderNote.Shown = 1;
    RecorderClearRequest = 1;
    if (Form1_rec) Form1_rec->putsataanko();
    Button2->SetEnabled(true);
    Label1->SetVisible(true);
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
