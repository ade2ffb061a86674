// The "Add Text" window of the Bode plotter and the note it writes over the
// plot.
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "common/module_state.h"
#include "common/note_painter.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"

Tform_9bode* form_9bode = nullptr;
const bool kForm_9bodeKept = module_state::Keep(form_9bode);

Tform_9bode::Tform_9bode(ui::Component* owner) : ui::Form(owner, "form_9bode") {
    SetCaption("Add Text");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(300, 200, 420, 230);

    Memo1 = Make<ui::Memo>("Memo1");
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 8, 404, 130);

    auto button = [this](const char* name, const char* caption, int left, int width,
                         void (Tform_9bode::*handler)(ui::Object*)) {
        ui::Button* b = Make<ui::Button>(name);
        b->SetParent(this);
        b->SetBounds(left, 146, width, 25);
        b->SetCaption(caption);
        b->OnClick = ui::Bind(this, handler);
        return b;
    };
    Button1 = button("Button1", "Add Text on Screen", 8, 130, &Tform_9bode::Button1Click);
    Button2 = button("Button2", "Remove", 146, 80, &Tform_9bode::Button2Click);
    Button3 = button("Button3", "Close", 332, 80, &Tform_9bode::Button3Click);
    Button3->SetCancel(true);

    CheckBox1 = Make<ui::CheckBox>("CheckBox1");
    CheckBox1->SetParent(this);
    CheckBox1->SetBounds(234, 150, 96, 20);
    CheckBox1->SetCaption("Transparent text");
    CheckBox1->OnClick = ui::Bind(this, &Tform_9bode::CheckBox1Click);

    Label1 = Make<ui::Label>("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(8, 180, 404, 16);
    Label1->SetCaption("Right click the screen to change the text position");

    // The Edit menu is never shown: it carries the memo's shortcuts.
    MainMenu1 = Make<ui::MainMenu>("MainMenu1");
    Edit1 = MainMenu1->Add("Edit1", "Edit");
    Edit1->SetVisible(false);
    Copy1 = MainMenu1->Add("Copy1", "Copy", Edit1, ui::Bind(this, &Tform_9bode::Copy1Click));
    Copy1->SetShortCut(ui::ShortCutOf('C', ui::scCtrl));
    Paste1 = MainMenu1->Add("Paste1", "Paste", Edit1, ui::Bind(this, &Tform_9bode::Paste1Click));
    Paste1->SetShortCut(ui::ShortCutOf('V', ui::scCtrl));
    SelectAll1 = MainMenu1->Add("SelectAll1", "Select All", Edit1, ui::Bind(this, &Tform_9bode::SelectAll1Click));
    SelectAll1->SetShortCut(ui::ShortCutOf('A', ui::scCtrl));
    SetMenu(MainMenu1);

    OnCreate = ui::Bind(this, &Tform_9bode::FormCreate);
}

void Tform_9bode::FormCreate(ui::Object*) {
    Memo1->Clear();
    BodeNote.Shown = false;
    BodeNote.Transparent = false;
    ShowActive(false);
}

void Tform_9bode::ShowActive(bool active) {
    Button2->SetEnabled(active);
    Label1->SetVisible(active);
}

void Tform_9bode::Button1Click(ui::Object*) {
    BodeNote.Shown = true;
    if (Bode_plot) Bode_plot->draw();
    ShowActive(true);
}

void Tform_9bode::Button2Click(ui::Object*) {
    BodeNote.Shown = false;
    if (Bode_plot) Bode_plot->draw();
    ShowActive(false);
}

void Tform_9bode::Button3Click(ui::Object*) { Close(); }

void Tform_9bode::CheckBox1Click(ui::Object*) {
    BodeNote.Transparent = CheckBox1->Checked();
    if (Bode_plot) Bode_plot->draw();
}

void Tform_9bode::Copy1Click(ui::Object*) { Memo1->CopyToClipboard(); }

// Text only: a picture on the clipboard pastes nothing.
void Tform_9bode::Paste1Click(ui::Object*) {
    if (ui::App().GetBackend().ClipboardHasText()) Memo1->PasteFromClipboard();
}

void Tform_9bode::SelectAll1Click(ui::Object*) { Memo1->SelectAll(); }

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
