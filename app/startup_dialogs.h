// The two small dialogs of the start-up road: the hardware choice and the
// "No hardware response!" notice.
#pragma once
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

// Options > Hardware Setup: choose the instrument or demo mode.
class HardwareSetupDialog : public ui::Form {
public:
    explicit HardwareSetupDialog(ui::Component* owner);
    ui::Label* promptLabel;
    ui::GroupBox* hardwareGroupBox;
    ui::RadioButton* orvexRadioButton;
    ui::RadioButton* demoModeRadioButton;
    ui::SpeedButton* okButton;

    void OnOrvexClick(ui::Object* Sender);
    void OnDemoModeClick(ui::Object* Sender);
    void OnOkClick(ui::Object* Sender);
};
extern HardwareSetupDialog* hardwareSetupDialog;

// Shown when no instrument answers.
class NoHardwareDialog : public ui::Form {
public:
    explicit NoHardwareDialog(ui::Component* owner);
    ui::Label* noResponseLabel;
    ui::Label* checkCableLabel;
    ui::Label* reconnectCableLabel;
    ui::Label* hardwareSetupHintLabel;
    ui::Button* OKBtn;

    void OKBtnClick(ui::Object* Sender);
};
extern NoHardwareDialog* noHardwareDialog;
