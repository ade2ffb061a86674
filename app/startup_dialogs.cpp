#include "app/startup_dialogs.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"

TBtnBottomDlg* BtnBottomDlg = nullptr;
const bool kBtnBottomDlgKept = module_state::Keep(BtnBottomDlg);
TBtnBottomDlg1* BtnBottomDlg1 = nullptr;
const bool kBtnBottomDlg1Kept = module_state::Keep(BtnBottomDlg1);

TBtnBottomDlg::TBtnBottomDlg(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg") {
    SetCaption("Oscilloscope");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(300, 250, 330, 190);
    Label1 = Make<ui::Label>("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(16, 12, 300, 16);
    Label1->SetCaption("Please select the oscilloscope hardware");
    GroupBox1 = Make<ui::GroupBox>("GroupBox1");
    GroupBox1->SetParent(this);
    GroupBox1->SetBounds(16, 34, 290, 80);
    RadioButton1 = Make<ui::RadioButton>("RadioButton1");
    RadioButton1->SetParent(GroupBox1);
    RadioButton1->SetBounds(16, 20, 250, 20);
    RadioButton1->SetCaption("Orvex");
    RadioButton2 = Make<ui::RadioButton>("RadioButton2");
    RadioButton2->SetParent(GroupBox1);
    RadioButton2->SetBounds(16, 46, 250, 20);
    RadioButton2->SetCaption("None = Demo mode");
    // Selected in the form, before the handlers are bound.
    RadioButton1->SetChecked(true);
    RadioButton1->OnClick = ui::Bind(this, &TBtnBottomDlg::RadioButton1Click);
    RadioButton2->OnClick = ui::Bind(this, &TBtnBottomDlg::RadioButton2Click);
    GrSpeedButton1 = Make<ui::SpeedButton>("GrSpeedButton1");
    GrSpeedButton1->SetParent(this);
    GrSpeedButton1->SetBounds(125, 124, 80, 26);
    GrSpeedButton1->SetCaption("OK");
    // The only button: Enter and Escape both close the dialog.
    GrSpeedButton1->SetDefault(true);
    GrSpeedButton1->SetCancel(true);
    GrSpeedButton1->OnClick = ui::Bind(this, &TBtnBottomDlg::GrSpeedButton1Click);
}

namespace {
// Choosing a mode stops the acquisition at once: Run and Single come up
// without their handlers and both stop requests are raised.
void StopForModeChange() {
    if (Form1) {
        Form1->SpeedButtonRun->SetDown(false);
        Form1->SpeedButtonSingle->SetDown(false);
    }
    RunStopRequest = 1;
    SingleStopRequest = 1;
}
}  // namespace

void TBtnBottomDlg::RadioButton1Click(ui::Object*) {
    DemoMode = 0;
    StopForModeChange();
}

void TBtnBottomDlg::RadioButton2Click(ui::Object*) {
    DemoMode = 1;
    StopForModeChange();
}

void TBtnBottomDlg::GrSpeedButton1Click(ui::Object*) {
    if (Modal())
        SetModalResult(ui::mrOk);
    else
        Close();
}

TBtnBottomDlg1::TBtnBottomDlg1(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg1") {
    SetCaption("Oscilloscope");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(300, 250, 400, 190);
    const char* texts[] = {"No hardware response!", "  Please make sure that the USB cable is connected.",
                           "  If connected: Disconnect and reconnect USB cable.",
                           "Choose Options | Hardware Setup to select the operation mode."};
    ui::Label** labels[] = {&Label1, &Label2, &Label3, &Label4};
    for (int i = 0; i < 4; ++i) {
        ui::Label* l = Make<ui::Label>("Label" + std::to_string(i + 1));
        l->SetParent(this);
        l->SetBounds(16, 14 + i * 24, 370, 18);
        l->SetCaption(texts[i]);
        *labels[i] = l;
    }
    ui::Font bold = Label1->GetFont();
    bold.bold = true;
    Label1->SetFont(bold);
    OKBtn = Make<ui::Button>("OKBtn");
    OKBtn->SetParent(this);
    OKBtn->SetBounds(160, 124, 80, 26);
    OKBtn->SetCaption("OK");
    OKBtn->SetDefault(true);
    OKBtn->SetCancel(true);
    OKBtn->OnClick = ui::Bind(this, &TBtnBottomDlg1::OKBtnClick);
}

void TBtnBottomDlg1::OKBtnClick(ui::Object*) {
    if (Modal())
        SetModalResult(ui::mrOk);
    else
        Close();
}
