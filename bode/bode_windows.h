// Windows of the Bode plotter. Each window grows its controls and handlers as its features are built.
#pragma once
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

#include "bode/bode_plot_form.h"

class TPreview_1Form : public ui::Form {
public:
    explicit TPreview_1Form(ui::Component* owner);
};
extern TPreview_1Form* Preview_1Form;

class TBtnBottomDlg_2 : public ui::Form {
public:
    explicit TBtnBottomDlg_2(ui::Component* owner);
};
extern TBtnBottomDlg_2* BtnBottomDlg_2;

class TBtnBottomDlg_21 : public ui::Form {
public:
    explicit TBtnBottomDlg_21(ui::Component* owner);
};
extern TBtnBottomDlg_21* BtnBottomDlg_21;

class TOKBottomDlg_1 : public ui::Form {
public:
    explicit TOKBottomDlg_1(ui::Component* owner);
};
extern TOKBottomDlg_1* OKBottomDlg_1;

class TOKRightDlg_1 : public ui::Form {
public:
    explicit TOKRightDlg_1(ui::Component* owner);
};
extern TOKRightDlg_1* OKRightDlg_1;

// "Frequency Step": the step list of the sweep.
class TOKRightDlg_2 : public ui::Form {
public:
    explicit TOKRightDlg_2(ui::Component* owner);
    ui::Label* Label1;
    ui::ComboBox* ComboBox1;
    // The step chosen: the octave ratio with octave steps, else the
    // linear and decade fraction.
    void ComboBox1Change(ui::Object* Sender);
};
extern TOKRightDlg_2* OKRightDlg_2;

class Tform_9bode : public ui::Form {
public:
    explicit Tform_9bode(ui::Component* owner);
};
extern Tform_9bode* form_9bode;
