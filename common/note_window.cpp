// The shared "Add Text" window: its controls and the handlers every note
// window has in common.
#include "common/note_window.h"

#include "platform/ui/application.h"
#include "platform/ui/backend.h"

namespace {

constexpr int kWidth = 420;
constexpr int kButtonRow = 146;
constexpr int kButtonHeight = 25;
constexpr int kSecondRow = 178;

bool ClipboardHasText() { return ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText(); }

}  // namespace

NoteWindowBase::NoteWindowBase(ui::Component* owner, const NoteWindowLayout& layout)
    : ui::Form(owner, layout.formName) {
    SetCaption("Add Text");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(300, 200, kWidth, layout.height);

    Memo1 = Make<ui::Memo>("Memo1");
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 8, 404, 130);
    Memo1->SetWordWrap(false);

    addButton_ = MakeButton(layout.addButtonName, "Add Text on Screen", 8, kButtonRow, 130);
    addButton_->OnClick = ui::Bind(this, &NoteWindowBase::Button1Click);
    Button2 = MakeButton("Button2", "Remove", 146, kButtonRow, 80);
    Button2->OnClick = ui::Bind(this, &NoteWindowBase::Button2Click);
    Button3 = MakeButton("Button3", "Close", 332, kButtonRow, 80);
    Button3->OnClick = ui::Bind(this, &NoteWindowBase::Button3Click);
    Button3->SetCancel(true);
    extraButton_ = layout.extraButtonName ? MakeButton(layout.extraButtonName, layout.extraButtonCaption, 8,
                                                       kSecondRow, layout.extraButtonWidth)
                                          : nullptr;

    CheckBox1 = Make<ui::CheckBox>("CheckBox1");
    CheckBox1->SetParent(this);
    CheckBox1->SetBounds(layout.checkBoxLeft, layout.checkBoxTop, 150, 20);
    CheckBox1->SetCaption("Transparent text");
    CheckBox1->OnClick = ui::Bind(this, &NoteWindowBase::CheckBox1Click);

    Label1 = Make<ui::Label>("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(8, layout.hintTop, 404, 16);
    Label1->SetCaption("Right click the screen to change the text position");

    // The Edit menu is never shown: it carries the memo's shortcuts.
    MainMenu1 = Make<ui::MainMenu>("MainMenu1");
    Edit1 = MainMenu1->Add("Edit1", "Edit", nullptr, ui::Bind(this, &NoteWindowBase::Edit1Click));
    Edit1->SetVisible(false);
    Copy1 = MainMenu1->Add("Copy1", "Copy", Edit1, ui::Bind(this, &NoteWindowBase::Copy1Click));
    Copy1->SetShortCut(ui::ShortCutOf('C', ui::scCtrl));
    Paste1 = MainMenu1->Add("Paste1", "Paste", Edit1, ui::Bind(this, &NoteWindowBase::Paste1Click));
    Paste1->SetShortCut(ui::ShortCutOf('V', ui::scCtrl));
    SelectAll1 = MainMenu1->Add("SelectAll1", "Select All", Edit1, ui::Bind(this, &NoteWindowBase::SelectAll1Click));
    SelectAll1->SetShortCut(ui::ShortCutOf('A', ui::scCtrl));

    OnCreate = ui::Bind(this, &NoteWindowBase::FormCreate);
}

ui::Button* NoteWindowBase::MakeButton(const char* name, const char* caption, int left, int top, int width) {
    ui::Button* b = Make<ui::Button>(name);
    b->SetParent(this);
    b->SetBounds(left, top, width, kButtonHeight);
    b->SetCaption(caption);
    return b;
}

void NoteWindowBase::FormCreate(ui::Object*) {
    Memo1->Clear();
    SetNoteShown(false);
    SetNoteTransparent(false);
    ShowActive(false);
}

void NoteWindowBase::ShowActive(bool active) {
    Button2->SetEnabled(active);
    Label1->SetVisible(active);
}

void NoteWindowBase::Button1Click(ui::Object*) {
    SetNoteShown(true);
    RedrawNote();
    ShowActive(true);
}

void NoteWindowBase::Button2Click(ui::Object*) {
    SetNoteShown(false);
    RedrawNote();
    ShowActive(false);
}

void NoteWindowBase::Button3Click(ui::Object*) { Close(); }

void NoteWindowBase::CheckBox1Click(ui::Object*) {
    SetNoteTransparent(CheckBox1->Checked());
    RedrawNote();
}

void NoteWindowBase::SetTransparentBox(bool checked) {
    ui::NotifyEvent click = std::move(CheckBox1->OnClick);
    CheckBox1->OnClick = nullptr;
    CheckBox1->SetChecked(checked);
    CheckBox1->OnClick = std::move(click);
}

void NoteWindowBase::Edit1Click(ui::Object*) { Paste1->SetEnabled(ClipboardHasText()); }

void NoteWindowBase::Copy1Click(ui::Object*) { Memo1->CopyToClipboard(); }

void NoteWindowBase::Paste1Click(ui::Object*) {
    if (ClipboardHasText()) Memo1->PasteFromClipboard();
}

void NoteWindowBase::SelectAll1Click(ui::Object*) { Memo1->SelectAll(); }
