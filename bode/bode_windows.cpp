#include "bode/bode_windows.h"

TPreview_1Form* Preview_1Form = nullptr;

TPreview_1Form::TPreview_1Form(ui::Component* owner) : ui::Form(owner, "Preview_1Form") {
    SetCaption("Print Preview");
}

TBtnBottomDlg_2* BtnBottomDlg_2 = nullptr;

TBtnBottomDlg_2::TBtnBottomDlg_2(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg_2") {
    SetCaption("Color");
}

TBtnBottomDlg_21* BtnBottomDlg_21 = nullptr;

TBtnBottomDlg_21::TBtnBottomDlg_21(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg_21") {
    SetCaption("Color");
}

TOKBottomDlg_1* OKBottomDlg_1 = nullptr;

TOKBottomDlg_1::TOKBottomDlg_1(ui::Component* owner) : ui::Form(owner, "OKBottomDlg_1") {
    SetCaption("Bode Plotter");
}

TOKRightDlg_1* OKRightDlg_1 = nullptr;

TOKRightDlg_1::TOKRightDlg_1(ui::Component* owner) : ui::Form(owner, "OKRightDlg_1") {
    SetCaption("Wait Time");
}


Tform_9bode* form_9bode = nullptr;

Tform_9bode::Tform_9bode(ui::Component* owner) : ui::Form(owner, "form_9bode") {
    SetCaption("Add Text");
}
