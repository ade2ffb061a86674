// The two small dialogs of the start-up road: the hardware choice and the
// "No hardware response!" notice.
#pragma once
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

// Options > Hardware Setup: choose the instrument or demo mode.
class TBtnBottomDlg : public ui::Form {
public:
    explicit TBtnBottomDlg(ui::Component* owner);
    ui::Label* Label1;
    ui::GroupBox* GroupBox1;
    ui::RadioButton* RadioButton1;
    ui::RadioButton* RadioButton2;
    ui::SpeedButton* GrSpeedButton1;

    void RadioButton1Click(ui::Object* Sender);
    void RadioButton2Click(ui::Object* Sender);
    void GrSpeedButton1Click(ui::Object* Sender);
};
extern TBtnBottomDlg* BtnBottomDlg;

// Shown when no instrument answers.
class TBtnBottomDlg1 : public ui::Form {
public:
    explicit TBtnBottomDlg1(ui::Component* owner);
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Label* Label4;
    ui::Button* OKBtn;

    void OKBtnClick(ui::Object* Sender);
};
extern TBtnBottomDlg1* BtnBottomDlg1;
