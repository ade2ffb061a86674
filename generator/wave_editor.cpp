// The Wave Editor window: its controls and menus, creation, a new
// document, the close question, the Edit menu and Help.
#include "generator/wave_editor.h"

#include "common/module_state.h"
#include "generator/generator_windows.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/help_links.h"

TWave_editor1* Wave_editor1 = nullptr;
const bool kWave_editor1Kept = module_state::Keep(Wave_editor1);

namespace {

using panel::Place;

constexpr int kPreviewLeft = 30;
constexpr int kPreviewTop = 10;
constexpr int kPreviewWidth = 480;
constexpr int kPreviewHeight = 240;

}  // namespace

TWave_editor1::TWave_editor1(ui::Component* owner) : ui::Form(owner, "Wave_editor1") {
    SetCaption("Wave Editor");
    SetBounds(120, 80, 760, 440);

    auto button = [this](const char* name, const char* caption, int left, void (TWave_editor1::*handler)(ui::Object*)) {
        ui::SpeedButton* b = Place<ui::SpeedButton>(*this, name, this, left, 8, 84, 26, caption);
        b->OnClick = ui::Bind(this, handler);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", "Open...", 8, &TWave_editor1::SpeedButton1Click);
    SpeedButton4 = button("SpeedButton4", "Preview", 96, &TWave_editor1::SpeedButton4Click);
    SpeedButton2 = button("SpeedButton2", "Save", 184, &TWave_editor1::SpeedButton2Click);
    SpeedButton3 = button("SpeedButton3", "Save As...", 272, &TWave_editor1::SpeedButton3Click);
    SpeedButton5 = button("SpeedButton5", "Close", 360, &TWave_editor1::SpeedButton5Click);
    // Escape closes the editor through its close question; Enter stays
    // with the memo.
    SpeedButton5->SetCancel(true);

    Memo1 = Place<ui::Memo>(*this, "Memo1", this, 8, 42, 220, 390);
    Memo1->SetColor(ui::colors::White);
    Memo1->SetWordWrap(false);

    Panel1 = Place<ui::Panel>(*this, "Panel1", this, 236, 42, 516, 300);
    Image1 = Place<ui::Image>(*this, "Image1", Panel1, kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight);
    // The scale: full scale +1 and -1 fall on the first and the last
    // horizontal grid line but one.
    const struct {
        const char* name;
        const char* caption;
        int y;
    } scale[] = {{"Label1", "+1", kPreviewHeight / 8}, {"Label2", "0", kPreviewHeight / 2},
                 {"Label3", "-1", kPreviewHeight * 7 / 8}};
    for (const auto& s : scale) Place<ui::Label>(*this, s.name, Panel1, 4, kPreviewTop + s.y - 8, 24, 16, s.caption);
    Label4 = Place<ui::Label>(*this, "Label4", Panel1, kPreviewLeft, kPreviewTop + kPreviewHeight + 8, 300, 16,
                              "Two cycles of the wave ");
    Label4->SetVisible(false);
    Label5 = Place<ui::Label>(*this, "Label5", this, 236, 350, 300, 16, "Data points max. 512");

    MainMenu2 = Make<ui::MainMenu>("MainMenu2");
    ui::MainMenu& m = *MainMenu2;
    File1 = m.Add("File1", "&File");
    New1 = m.Add("New1", "&New", File1, ui::Bind(this, &TWave_editor1::New1Click));
    Open1 = m.Add("Open1", "&Open", File1, ui::Bind(this, &TWave_editor1::SpeedButton1Click));
    Save1 = m.Add("Save1", "&Save", File1, ui::Bind(this, &TWave_editor1::SpeedButton2Click));
    SaveAs1 = m.Add("SaveAs1", "Save &As...", File1, ui::Bind(this, &TWave_editor1::SpeedButton3Click));
    SaveAsBitmap1 = m.Add("SaveAsBitmap1", "Save As Bitmap...", File1, ui::Bind(this, &TWave_editor1::SaveAsBitmap1Click));
    m.Add("N1", "-", File1);
    Exit1 = m.Add("Exit1", "E&xit", File1, ui::Bind(this, &TWave_editor1::SpeedButton5Click));
    Edit1 = m.Add("Edit1", "&Edit", nullptr, ui::Bind(this, &TWave_editor1::Edit1Click));
    Undo1 = m.Add("Undo1", "&Undo", Edit1, ui::Bind(this, &TWave_editor1::Undo1Click));
    Undo1->SetShortCut(ui::ShortCutOf('Z', ui::scCtrl));
    m.Add("N2", "-", Edit1);
    Cut1 = m.Add("Cut1", "Cu&t", Edit1, ui::Bind(this, &TWave_editor1::Cut1Click));
    Cut1->SetShortCut(ui::ShortCutOf('X', ui::scCtrl));
    Copy1 = m.Add("Copy1", "&Copy", Edit1, ui::Bind(this, &TWave_editor1::Copy1Click));
    Copy1->SetShortCut(ui::ShortCutOf('C', ui::scCtrl));
    Paste1 = m.Add("Paste1", "&Paste", Edit1, ui::Bind(this, &TWave_editor1::Paste1Click));
    Paste1->SetShortCut(ui::ShortCutOf('V', ui::scCtrl));
    m.Add("N3", "-", Edit1);
    SelectAll1 = m.Add("SelectAll1", "Select &All", Edit1, ui::Bind(this, &TWave_editor1::SelectAll1Click));
    SelectAll1->SetShortCut(ui::ShortCutOf('A', ui::scCtrl));
    Help1 = m.Add("Help1", "&Help", nullptr, ui::Bind(this, &TWave_editor1::Help1Click));
    SetMenu(MainMenu2);

    OpenDialog1 = Make<ui::OpenDialog>("OpenDialog1");
    OpenDialog1->SetFilter("Library File (*.lib)|*.LIB|All Files (*.*)|*.*");
    SaveDialog1 = Make<ui::SaveDialog>("SaveDialog1");
    SaveDialog1->SetFilter("Library File (*.lib)|*.lib|All files (*.*)|*.*");
    SaveDialog1->SetDefaultExt("lib");
    SaveDialog1->SetOverwritePrompt(true);
    SaveDialog2 = Make<ui::SaveDialog>("SaveDialog2");
    SaveDialog2->SetFilter("Bitmap (*.bmp)|*.bmp|All files (*.*)|*.*");
    SaveDialog2->SetDefaultExt("bmp");
    SaveDialog2->SetOverwritePrompt(true);

    OnCreate = ui::Bind(this, &TWave_editor1::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& canClose) { FormCloseQuery(s, canClose); };
}

void TWave_editor1::FormCreate(ui::Object*) {
    fileName_.clear();
    curve_0();
    WaveEditorCloseOk = 1;
}

void TWave_editor1::curve_0() {
    Memo1->Clear();
    Memo1->SetModified(false);
    fileName_.clear();
    SaveDialog1->SetFileName("*.lib");
    SetCaption("Wave Editor");
    DrawEmptyPreview();
}

void TWave_editor1::New1Click(ui::Object*) {
    if (!Memo1->Modified()) {
        curve_0();
        return;
    }
    switch (ui::MessageDlg("Save changes to file?", ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel)) {
        case ui::mrYes:
            if (SaveAsDialog()) curve_0();
            break;
        case ui::mrNo:
            curve_0();
            break;
        default:
            break;
    }
}

void TWave_editor1::FormCloseQuery(ui::Object*, bool& CanClose) {
    CanClose = true;
    if (Memo1->Modified()) {
        switch (ui::MessageDlg("Save changes to file?", ui::MsgDlgType::Confirmation,
                               ui::mbYes | ui::mbNo | ui::mbCancel)) {
            case ui::mrYes:
                // A cancelled or failed save keeps the window and its text,
                // and holds off the program's end like Cancel.
                CanClose = SaveAsDialog();
                break;
            case ui::mrNo:
                Memo1->SetModified(false);
                break;
            default:
                CanClose = false;
                break;
        }
    }
    WaveEditorCloseOk = CanClose ? 1 : 0;
}

void TWave_editor1::SpeedButton5Click(ui::Object*) { Close(); }

void TWave_editor1::Edit1Click(ui::Object*) {
    Undo1->SetEnabled(Memo1->CanUndo());
    Paste1->SetEnabled(ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText());
}

void TWave_editor1::Undo1Click(ui::Object*) { Memo1->Undo(); }

void TWave_editor1::Cut1Click(ui::Object*) { Memo1->CutToClipboard(); }

void TWave_editor1::Copy1Click(ui::Object*) { Memo1->CopyToClipboard(); }

void TWave_editor1::Paste1Click(ui::Object*) {
    if (ui::Application::Instance() && ui::App().GetBackend().ClipboardHasText()) Memo1->PasteFromClipboard();
}

void TWave_editor1::SelectAll1Click(ui::Object*) { Memo1->SelectAll(); }

void TWave_editor1::Help1Click(ui::Object*) { OpenHelpFile("Fenrix.chm", 108); }
