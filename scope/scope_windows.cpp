/*
 * Defines the global pointer and the constructor of each scope dialog declared in the header. Most
 * constructors only set a caption. The About box adds its version label. The Big Screen window
 * builds two hidden wait panels and the calibrating panel, turns on key preview and routes its key
 * and close events to FormKeyDown and FormClose.
 */
#include "scope/scope_windows.h"

#include "acquisition/calibration_windows.h"

#include "platform/ui/stdctrls.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(ui::Component* owner) : ui::Form(owner, "AboutBox") {
    SetCaption("Oscilloscope");
    SetBounds(0, 0, 320, 240);
    Label2 = Make<ui::Label>("Label2");
    Label2->SetParent(this);
    Label2->SetBounds(16, 80, 280, 16);
}

TBtnBottomDlg3* BtnBottomDlg3 = nullptr;

TBtnBottomDlg3::TBtnBottomDlg3(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg3") {
    SetCaption("Oscilloscope");
}

TBtnBottomDlg2* BtnBottomDlg2 = nullptr;

TBtnBottomDlg2::TBtnBottomDlg2(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg2") {
    SetCaption("Color");
}

TPreviewForm* PreviewForm = nullptr;

TPreviewForm::TPreviewForm(ui::Component* owner) : ui::Form(owner, "PreviewForm") {
    SetCaption("Print Preview");
}

TForm5* Form5 = nullptr;

TForm5::TForm5(ui::Component* owner) : ui::Form(owner, "Form5") {
    SetCaption("File Error");
}

TForm_9* Form_9 = nullptr;

TForm_9::TForm_9(ui::Component* owner) : ui::Form(owner, "Form_9") {
    SetCaption("Add Text");
}

TForm10* Form10 = nullptr;

TForm10::TForm10(ui::Component* owner) : ui::Form(owner, "Form10") {
    SetCaption("Big Screen");
    SetBounds(20, 20, 1000, 620);
    Panel4 = Make<ui::Panel>("Panel4");
    Panel4->SetParent(this);
    // Panel4 and Panel2 share the same bounds and both start hidden.
    Panel4->SetBounds(380, 260, 220, 40);
    Panel4->SetCaption("Loading, please wait...");
    Panel4->SetVisible(false);
    Panel2 = Make<ui::Panel>("Panel2");
    Panel2->SetParent(this);
    Panel2->SetBounds(380, 260, 220, 40);
    Panel2->SetCaption("AUTOSET - Please wait...");
    Panel2->SetVisible(false);
    BuildCalibratingPanel(*this, Panel5, Label1, "Label1", Label7, 380, 250);
    // With key preview on, FormKeyDown sees keys before the focused control does.
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Object* s, int& key, ui::ShiftState shift) { FormKeyDown(s, key, shift); };
    // FormClose receives the close action and may change it.
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
}

TForm12* Form12 = nullptr;

TForm12::TForm12(ui::Component* owner) : ui::Form(owner, "Form12") {
    SetCaption("Warnings");
}

TOKBottomDlg* OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg(ui::Component* owner) : ui::Form(owner, "OKBottomDlg") {
    SetCaption("Oscilloscope");
}

TOKBottomDlg1* OKBottomDlg1 = nullptr;

TOKBottomDlg1::TOKBottomDlg1(ui::Component* owner) : ui::Form(owner, "OKBottomDlg1") {
    SetCaption("Oscilloscope");
}

TOKRightDlg* OKRightDlg = nullptr;
