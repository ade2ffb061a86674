#include "acquisition/calibration_windows.h"

#include "common/module_state.h"

TForm8* Form8 = nullptr;
const bool kForm8Kept = module_state::Keep(Form8);

TForm8::TForm8(ui::Component* owner) : ui::Form(owner, "Form8") {
    SetCaption("Calibration");
}

TBtnBottomDlg_33* BtnBottomDlg_33 = nullptr;
const bool kBtnBottomDlg_33Kept = module_state::Keep(BtnBottomDlg_33);

TBtnBottomDlg_33::TBtnBottomDlg_33(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg_33") {
    SetCaption("Calibration Results");
    SetBounds(0, 0, 420, 320);
    Memo1 = Make<ui::Memo>("Memo1");
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 8, 396, 260);
}

TForm9* Form9 = nullptr;
const bool kForm9Kept = module_state::Keep(Form9);

TForm9::TForm9(ui::Component* owner) : ui::Form(owner, "Form9") {
    SetCaption("Extended calibration time");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(300, 300, 460, 120);
    Label1 = Make<ui::Label>("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(16, 16, 430, 16);
    Label1->SetCaption("Waiting for the Windows XP to complete the Plug and Play operation...");
    ProgressBar1 = Make<ui::ProgressBar>("ProgressBar1");
    ProgressBar1->SetParent(this);
    ProgressBar1->SetBounds(16, 48, 420, 20);
    ProgressBar1->SetRange(0, 150);
    Timer1 = Make<ui::Timer>("Timer1");
    Timer1->SetEnabled(false);
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
}

void BuildCalibratingPanel(ui::Form& owner, ui::Panel*& panel, ui::Label*& title, const char* titleName,
                           ui::Label*& progress, int left, int top) {
    panel = owner.Make<ui::Panel>("Panel5");
    panel->SetParent(&owner);
    panel->SetBounds(left, top, 220, 60);
    // Navy, as the texts are while no calibration runs: they show, white,
    // only during a run.
    panel->SetColor(kCalibratingTextIdle);
    panel->SetVisible(false);
    auto label = [&](const char* name, int y, const char* text) {
        ui::Label* l = owner.Make<ui::Label>(name);
        l->SetParent(panel);
        l->SetBounds(10, y, 200, 16);
        l->SetCaption(text);
        ui::Font f = l->GetFont();
        f.color = kCalibratingTextIdle;
        f.bold = true;
        l->SetFont(f);
        return l;
    };
    title = label(titleName, 10, "Calibrating - Please wait...");
    progress = label("Label7", 34, "0% Complete");
}
