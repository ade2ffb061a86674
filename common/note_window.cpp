// The shared "Add Text" window: its controls and the handlers every note
// window has in common.
#include "common/note_window.h"

#include "platform/ui/application.h"
#include "platform/ui/backend.h"

namespace {

// Window width, the top and height of the first button row, and the top of the second row, where
// the extra button goes (the layout's default check box top is the same 178).
constexpr int kWidth = 420;
constexpr int kButtonRow = 146;
constexpr int kButtonHeight = 25;
constexpr int kSecondRow = 178;

// Answers false without reaching the backend when no application object exists.
bool ClipboardHasText() { return ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText(); }

}  // namespace

// Builds every control in code. The layout supplies the form and add-button names, the height, the
// optional extra button and where the check box and hint sit; everything else is fixed here.
NoteWindowBase::NoteWindowBase(ui::Component* owner, const NoteWindowLayout& layout)
    : ui::Form(owner, layout.formName) {
    SetCaption("Add Text");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(300, 200, kWidth, layout.height);

    noteMemo = Make<ui::Memo>("noteMemo");
    noteMemo->SetParent(this);
    noteMemo->SetBounds(8, 8, 404, 130);
    noteMemo->SetWordWrap(false);

    addButton_ = MakeButton(layout.addButtonName, "Add Text on Screen", 8, kButtonRow, 130);
    addButton_->OnClick = ui::Bind(this, &NoteWindowBase::OnAddTextClick);
    removeButton = MakeButton("removeButton", "Remove", 146, kButtonRow, 80);
    removeButton->OnClick = ui::Bind(this, &NoteWindowBase::OnRemoveClick);
    closeButton = MakeButton("closeButton", "Close", 332, kButtonRow, 80);
    closeButton->OnClick = ui::Bind(this, &NoteWindowBase::OnCloseClick);
    closeButton->SetCancel(true);
    // With no extraButtonName, extraButton_ is null, so a derived window has to test it before
    // use.
    extraButton_ = layout.extraButtonName ? MakeButton(layout.extraButtonName, layout.extraButtonCaption, 8,
                                                       kSecondRow, layout.extraButtonWidth)
                                          : nullptr;

    transparentCheckBox = Make<ui::CheckBox>("transparentCheckBox");
    transparentCheckBox->SetParent(this);
    transparentCheckBox->SetBounds(layout.checkBoxLeft, layout.checkBoxTop, 150, 20);
    transparentCheckBox->SetCaption("Transparent text");
    transparentCheckBox->OnClick = ui::Bind(this, &NoteWindowBase::OnTransparentClick);

    hintLabel = Make<ui::Label>("hintLabel");
    hintLabel->SetParent(this);
    hintLabel->SetBounds(8, layout.hintTop, 404, 16);
    hintLabel->SetCaption("Right click the screen to change the text position");

    // The Edit menu is never shown: it carries the memo's shortcuts.
    mainMenu = Make<ui::MainMenu>("mainMenu");
    // OnEditMenuClick is bound to the Edit menu itself and refreshes Paste's enabled state from
    // the clipboard.
    editMenu = mainMenu->Add("editMenu", "Edit", nullptr, ui::Bind(this, &NoteWindowBase::OnEditMenuClick));
    editMenu->SetVisible(false);
    copyMenuItem = mainMenu->Add("copyMenuItem", "Copy", editMenu, ui::Bind(this, &NoteWindowBase::OnCopyClick));
    copyMenuItem->SetShortCut(ui::ShortCutOf('C', ui::scCtrl));
    pasteMenuItem = mainMenu->Add("pasteMenuItem", "Paste", editMenu, ui::Bind(this, &NoteWindowBase::OnPasteClick));
    pasteMenuItem->SetShortCut(ui::ShortCutOf('V', ui::scCtrl));
    selectAllMenuItem = mainMenu->Add("selectAllMenuItem", "Select All", editMenu, ui::Bind(this, &NoteWindowBase::OnSelectAllClick));
    selectAllMenuItem->SetShortCut(ui::ShortCutOf('A', ui::scCtrl));

    // The start state is set in FormCreate rather than here, because FormCreate calls the pure
    // virtual note hooks, which cannot reach a derived window while this base constructor runs.
    OnCreate = ui::Bind(this, &NoteWindowBase::FormCreate);
}

ui::Button* NoteWindowBase::MakeButton(const char* name, const char* caption, int left, int top, int width) {
    ui::Button* b = Make<ui::Button>(name);
    b->SetParent(this);
    b->SetBounds(left, top, width, kButtonHeight);
    b->SetCaption(caption);
    return b;
}

// Order matters: the derived window's note is hidden and made opaque before ShowActive(false)
// disables Remove and hides the hint, and no redraw happens at creation.
void NoteWindowBase::FormCreate(ui::Object*) {
    noteMemo->Clear();
    SetNoteShown(false);
    SetNoteTransparent(false);
    ShowActive(false);
}

void NoteWindowBase::ShowActive(bool active) {
    removeButton->SetEnabled(active);
    hintLabel->SetVisible(active);
}

// The note state changes first, so RedrawNote draws with the new value. Remove below uses the same
// order with the opposite values.
void NoteWindowBase::OnAddTextClick(ui::Object*) {
    SetNoteShown(true);
    RedrawNote();
    ShowActive(true);
}

void NoteWindowBase::OnRemoveClick(ui::Object*) {
    SetNoteShown(false);
    RedrawNote();
    ShowActive(false);
}

void NoteWindowBase::OnCloseClick(ui::Object*) { Close(); }

// The box has already toggled when its click runs, so Checked() is the new value passed to the
// window before the redraw.
void NoteWindowBase::OnTransparentClick(ui::Object*) {
    SetNoteTransparent(transparentCheckBox->Checked());
    RedrawNote();
}

void NoteWindowBase::SetTransparentBox(bool checked) {
    // The click handler is moved out and restored around SetChecked, so setting the box from a
    // file does not set the note state and redraw as a user click would.
    ui::NotifyEvent click = std::move(transparentCheckBox->OnClick);
    transparentCheckBox->OnClick = nullptr;
    transparentCheckBox->SetChecked(checked);
    transparentCheckBox->OnClick = std::move(click);
}

void NoteWindowBase::OnEditMenuClick(ui::Object*) { pasteMenuItem->SetEnabled(ClipboardHasText()); }

void NoteWindowBase::OnCopyClick(ui::Object*) { noteMemo->CopyToClipboard(); }

void NoteWindowBase::OnPasteClick(ui::Object*) {
    // Checked again because the shortcut can reach this handler without the Edit menu having
    // refreshed Paste's enabled state.
    if (ClipboardHasText()) noteMemo->PasteFromClipboard();
}

void NoteWindowBase::OnSelectAllClick(ui::Object*) { noteMemo->SelectAll(); }
