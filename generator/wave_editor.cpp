// The Wave Editor window: its controls and menus, creation, a new
// document, the close question, the Edit menu and Help.
#include "generator/wave_editor.h"

#include "common/module_state.h"
#include "generator/generator_windows.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/help_links.h"

// The single Wave Editor window that other code reaches through this pointer; the constant exists
// only so that module_state::Keep is called with it during static initialisation.
WaveEditorWindow* waveEditorWindow = nullptr;
const bool kWaveEditorWindowKept = module_state::Keep(waveEditorWindow);

namespace {

using panel::Place;

// Geometry of the preview picture inside previewPanel. The 30 px left offset leaves room for the
// scale labels, which sit at x = 4 and are 24 px wide. With a height of 240, the scale rows below
// fall at 240/8 = 30, 120 and 240*7/8 = 210.
constexpr int kPreviewLeft = 30;
constexpr int kPreviewTop = 10;
constexpr int kPreviewWidth = 480;
constexpr int kPreviewHeight = 240;

}  // namespace

WaveEditorWindow::WaveEditorWindow(ui::Component* owner) : ui::Form(owner, "waveEditorWindow") {
    SetCaption("Wave Editor");
    SetBounds(120, 80, 760, 440);

    // Each speed button is 84 px wide and placed at top 8; the lefts below step by 88 (84 plus a 4
    // px gap): 8, 96, 184, 272, 360.
    auto button = [this](const char* name, const char* caption, int left, void (WaveEditorWindow::*handler)(ui::Object*)) {
        ui::SpeedButton* b = Place<ui::SpeedButton>(*this, name, this, left, 8, 84, 26, caption);
        b->OnClick = ui::Bind(this, handler);
        return b;
    };
    openButton = button("openButton", "Open...", 8, &WaveEditorWindow::OnOpenClick);
    previewButton = button("previewButton", "Preview", 96, &WaveEditorWindow::OnPreviewClick);
    saveButton = button("saveButton", "Save", 184, &WaveEditorWindow::OnSaveClick);
    saveAsButton = button("saveAsButton", "Save As...", 272, &WaveEditorWindow::OnSaveAsClick);
    closeButton = button("closeButton", "Close", 360, &WaveEditorWindow::OnCloseClick);
    // Escape closes the editor through its close question; Enter stays
    // with the memo.
    closeButton->SetCancel(true);

    // The window's height holds its menu bar too: the memo ends above the
    // bottom edge with room for the bar in every skin.
    libraryTextMemo = Place<ui::Memo>(*this, "libraryTextMemo", this, 8, 42, 220, 370);
    libraryTextMemo->SetColor(ui::colors::White);
    // Without word wrap, each line of the library text stays one line in the memo.
    libraryTextMemo->SetWordWrap(false);

    previewPanel = Place<ui::Panel>(*this, "previewPanel", this, 236, 42, 516, 300);
    previewImage = Place<ui::Image>(*this, "previewImage", previewPanel, kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight);
    // The scale: full scale +1 and -1 fall on the first and the last
    // horizontal grid line but one.
    const struct {
        const char* name;
        const char* caption;
        int y;
    } scale[] = {{"Label1", "+1", kPreviewHeight / 8}, {"Label2", "0", kPreviewHeight / 2},
                 {"Label3", "-1", kPreviewHeight * 7 / 8}};
    // Each label is 16 px high, so a top of kPreviewTop + y - 8 centres it on its line; for "+1"
    // that gives 10 + 30 - 8 = 32.
    for (const auto& s : scale) Place<ui::Label>(*this, s.name, previewPanel, 4, kPreviewTop + s.y - 8, 24, 16, s.caption);
    previewCaptionLabel = Place<ui::Label>(*this, "previewCaptionLabel", previewPanel, kPreviewLeft, kPreviewTop + kPreviewHeight + 8, 300, 16,
                              "Two cycles of the wave ");
    // The caption is hidden until OnPreviewClick or OnOpenClick makes it visible.
    previewCaptionLabel->SetVisible(false);
    pointLimitLabel = Place<ui::Label>(*this, "pointLimitLabel", this, 236, 350, 300, 16, "Data points max. 512");

    mainMenu = Make<ui::MainMenu>("mainMenu");
    ui::MainMenu& m = *mainMenu;
    fileMenu = m.Add("fileMenu", "&File");
    newMenuItem = m.Add("newMenuItem", "&New", fileMenu, ui::Bind(this, &WaveEditorWindow::OnNewClick));
    openMenuItem = m.Add("openMenuItem", "&Open", fileMenu, ui::Bind(this, &WaveEditorWindow::OnOpenClick));
    saveMenuItem = m.Add("saveMenuItem", "&Save", fileMenu, ui::Bind(this, &WaveEditorWindow::OnSaveClick));
    saveAsMenuItem = m.Add("saveAsMenuItem", "Save &As...", fileMenu, ui::Bind(this, &WaveEditorWindow::OnSaveAsClick));
    saveAsBitmapMenuItem = m.Add("saveAsBitmapMenuItem", "Save As Bitmap...", fileMenu, ui::Bind(this, &WaveEditorWindow::OnSaveAsBitmapClick));
    m.Add("N1", "-", fileMenu);
    exitMenuItem = m.Add("exitMenuItem", "E&xit", fileMenu, ui::Bind(this, &WaveEditorWindow::OnCloseClick));
    // The Edit menu has its own click handler, so Undo and Paste are re-enabled or disabled each
    // time the menu is opened.
    editMenu = m.Add("editMenu", "&Edit", nullptr, ui::Bind(this, &WaveEditorWindow::OnEditMenuClick));
    undoMenuItem = m.Add("undoMenuItem", "&Undo", editMenu, ui::Bind(this, &WaveEditorWindow::OnUndoClick));
    undoMenuItem->SetShortCut(ui::ShortCutOf('Z', ui::scCtrl));
    m.Add("N2", "-", editMenu);
    cutMenuItem = m.Add("cutMenuItem", "Cu&t", editMenu, ui::Bind(this, &WaveEditorWindow::OnCutClick));
    cutMenuItem->SetShortCut(ui::ShortCutOf('X', ui::scCtrl));
    copyMenuItem = m.Add("copyMenuItem", "&Copy", editMenu, ui::Bind(this, &WaveEditorWindow::OnCopyClick));
    copyMenuItem->SetShortCut(ui::ShortCutOf('C', ui::scCtrl));
    pasteMenuItem = m.Add("pasteMenuItem", "&Paste", editMenu, ui::Bind(this, &WaveEditorWindow::OnPasteClick));
    pasteMenuItem->SetShortCut(ui::ShortCutOf('V', ui::scCtrl));
    m.Add("N3", "-", editMenu);
    selectAllMenuItem = m.Add("selectAllMenuItem", "Select &All", editMenu, ui::Bind(this, &WaveEditorWindow::OnSelectAllClick));
    selectAllMenuItem->SetShortCut(ui::ShortCutOf('A', ui::scCtrl));
    helpMenu = m.Add("helpMenu", "&Help", nullptr, ui::Bind(this, &WaveEditorWindow::OnHelpClick));
    SetMenu(mainMenu);

    // Dialogs for library files and bitmaps; both save dialogs ask before an existing file is
    // replaced.
    openLibraryDialog = Make<ui::OpenDialog>("openLibraryDialog");
    openLibraryDialog->SetFilter("Library File (*.lib)|*.LIB|All Files (*.*)|*.*");
    saveLibraryDialog = Make<ui::SaveDialog>("saveLibraryDialog");
    saveLibraryDialog->SetFilter("Library File (*.lib)|*.lib|All files (*.*)|*.*");
    saveLibraryDialog->SetDefaultExt("lib");
    saveLibraryDialog->SetOverwritePrompt(true);
    saveBitmapDialog = Make<ui::SaveDialog>("saveBitmapDialog");
    saveBitmapDialog->SetFilter("Bitmap (*.bmp)|*.bmp|All files (*.*)|*.*");
    saveBitmapDialog->SetDefaultExt("bmp");
    saveBitmapDialog->SetOverwritePrompt(true);

    // The close question is forwarded through a lambda because OnCloseQuery takes a second,
    // by-reference argument.
    OnCreate = ui::Bind(this, &WaveEditorWindow::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& canClose) { FormCloseQuery(s, canClose); };
}

// Starts with no file name and an empty document; agreedToClose_ is true until a close question
// refuses.
void WaveEditorWindow::FormCreate(ui::Object*) {
    fileName_.clear();
    NewDocument();
    agreedToClose_ = true;
}

// Clearing the modified mark means the next New or close does not ask to save an empty memo. Only
// the picture is blanked here; the editor's wave table is left as it is.
void WaveEditorWindow::NewDocument() {
    libraryTextMemo->Clear();
    libraryTextMemo->SetModified(false);
    fileName_.clear();
    saveLibraryDialog->SetFileName("*.lib");
    SetCaption("Wave Editor");
    DrawEmptyPreview();
}

// An unmodified memo is replaced at once. On Yes, the text always goes through the Save As dialog,
// which is preset with the current name, and the new document follows only when that save
// succeeded. On No, the text is dropped; Cancel keeps everything.
void WaveEditorWindow::OnNewClick(ui::Object*) {
    if (!libraryTextMemo->Modified()) {
        NewDocument();
        return;
    }
    switch (ui::MessageDlg("Save changes to file?", ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel)) {
        case ui::mrYes:
            if (SaveAsDialog()) NewDocument();
            break;
        case ui::mrNo:
            NewDocument();
            break;
        default:
            break;
    }
}

// The outcome is stored in agreedToClose_, so AgreedToClose reports whether the program may end as
// well as whether this window closes.
void WaveEditorWindow::FormCloseQuery(ui::Object*, bool& CanClose) {
    CanClose = true;
    if (libraryTextMemo->Modified()) {
        switch (ui::MessageDlg("Save changes to file?", ui::MsgDlgType::Confirmation,
                               ui::mbYes | ui::mbNo | ui::mbCancel)) {
            case ui::mrYes:
                // A cancelled or failed save keeps the window and its text,
                // and holds off the program's end like Cancel.
                CanClose = SaveAsDialog();
                break;
            case ui::mrNo:
                // Clearing the mark keeps a later close question from asking again about the
                // discarded text.
                libraryTextMemo->SetModified(false);
                break;
            default:
                CanClose = false;
                break;
        }
    }
    agreedToClose_ = CanClose;
}

void WaveEditorWindow::OnCloseClick(ui::Object*) { Close(); }

void WaveEditorWindow::OnEditMenuClick(ui::Object*) {
    undoMenuItem->SetEnabled(libraryTextMemo->CanUndo());
    // Application::Instance is checked before App() is used, so that the clipboard backend is only
    // queried while an application exists.
    pasteMenuItem->SetEnabled(ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText());
}

void WaveEditorWindow::OnUndoClick(ui::Object*) { libraryTextMemo->Undo(); }

void WaveEditorWindow::OnCutClick(ui::Object*) { libraryTextMemo->CutToClipboard(); }

void WaveEditorWindow::OnCopyClick(ui::Object*) { libraryTextMemo->CopyToClipboard(); }

void WaveEditorWindow::OnPasteClick(ui::Object*) {
    // The same check is repeated at paste time, because Ctrl+V can reach this handler without the
    // menu being opened first.
    if (ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText()) libraryTextMemo->PasteFromClipboard();
}

void WaveEditorWindow::OnSelectAllClick(ui::Object*) { libraryTextMemo->SelectAll(); }

void WaveEditorWindow::OnHelpClick(ui::Object*) { OpenHelpFile("Fenrix.chm", 108); }
