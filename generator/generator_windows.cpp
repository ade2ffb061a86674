#include "generator/generator_windows.h"

TAboutBox_fgen* AboutBox_fgen = nullptr;

TAboutBox_fgen::TAboutBox_fgen(ui::Component* owner) : ui::Form(owner, "AboutBox_fgen") {
    SetCaption("Function Generator");
}

TWave_editor1* Wave_editor1 = nullptr;

TWave_editor1::TWave_editor1(ui::Component* owner) : ui::Form(owner, "Wave_editor1") {
    SetCaption("Wave Editor");
}

TBtnBottomDlg_fgen* BtnBottomDlg_fgen = nullptr;

TBtnBottomDlg_fgen::TBtnBottomDlg_fgen(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg_fgen") {
    SetCaption("Function Generator");
}

TForm900* Form900 = nullptr;

TForm900::TForm900(ui::Component* owner) : ui::Form(owner, "Form900") {
    SetCaption("Wave Sequence");
}
