#include "generator/generator_windows.h"

#include "common/module_state.h"

TAboutBox_fgen* AboutBox_fgen = nullptr;
const bool kAboutBox_fgenKept = module_state::Keep(AboutBox_fgen);

TAboutBox_fgen::TAboutBox_fgen(ui::Component* owner) : ui::Form(owner, "AboutBox_fgen") {
    SetCaption("Function Generator");
}

TWave_editor1* Wave_editor1 = nullptr;
const bool kWave_editor1Kept = module_state::Keep(Wave_editor1);

TWave_editor1::TWave_editor1(ui::Component* owner) : ui::Form(owner, "Wave_editor1") {
    SetCaption("Wave Editor");
}

TBtnBottomDlg_fgen* BtnBottomDlg_fgen = nullptr;
const bool kBtnBottomDlg_fgenKept = module_state::Keep(BtnBottomDlg_fgen);

TBtnBottomDlg_fgen::TBtnBottomDlg_fgen(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg_fgen") {
    SetCaption("Function Generator");
}
