#include "generator/generator_windows.h"

#include "common/module_state.h"

TAboutBox_fgen* AboutBox_fgen = nullptr;
const bool kAboutBox_fgenKept = module_state::Keep(AboutBox_fgen);

TAboutBox_fgen::TAboutBox_fgen(ui::Component* owner) : ui::Form(owner, "AboutBox_fgen") {
    SetCaption("Function Generator");
}

TBtnBottomDlg_fgen* BtnBottomDlg_fgen = nullptr;
const bool kBtnBottomDlg_fgenKept = module_state::Keep(BtnBottomDlg_fgen);

TBtnBottomDlg_fgen::TBtnBottomDlg_fgen(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg_fgen") {
    SetCaption("Function Generator");
}
