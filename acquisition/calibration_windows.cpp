#include "acquisition/calibration_windows.h"

TForm8* Form8 = nullptr;

TForm8::TForm8(ui::Component* owner) : ui::Form(owner, "Form8") {
    SetCaption("Calibration");
}

TBtnBottomDlg_33* BtnBottomDlg_33 = nullptr;

TBtnBottomDlg_33::TBtnBottomDlg_33(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg_33") {
    SetCaption("Calibration Results");
}
