/*
 * Builds two dialogs about the acquisition mode: one where the user picks the device or demo mode,
 * and one shown when no device answered. Clicking either mode radio button writes DeviceLink.Demo
 * at once and stops any running acquisition, so the choice takes effect before OK is pressed. The
 * main window's start-up checks the matching radio button and shows the no-hardware dialog
 * modally, using these global pointers. Each OK button ends a modal showing with mrOk and
 * otherwise closes the form.
 */
#include "acquisition/acquisition_controller.h"
#include "app/startup_dialogs.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"

// Set when the application creates the window; the pointer is passed to module_state::Keep while
// the module is initialised, and the constant only holds that call's result.
HardwareSetupDialog* hardwareSetupDialog = nullptr;
const bool kHardwareSetupDialogKept = module_state::Keep(hardwareSetupDialog);
NoHardwareDialog* noHardwareDialog = nullptr;
const bool kNoHardwareDialogKept = module_state::Keep(noHardwareDialog);

HardwareSetupDialog::HardwareSetupDialog(ui::Component* owner) : ui::Form(owner, "hardwareSetupDialog") {
    SetCaption("Oscilloscope");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(300, 250, 330, 190);
    promptLabel = Make<ui::Label>("promptLabel");
    promptLabel->SetParent(this);
    promptLabel->SetBounds(16, 12, 300, 16);
    promptLabel->SetCaption("Please select the oscilloscope hardware");
    hardwareGroupBox = Make<ui::GroupBox>("hardwareGroupBox");
    hardwareGroupBox->SetParent(this);
    hardwareGroupBox->SetBounds(16, 34, 290, 80);
    orvexRadioButton = Make<ui::RadioButton>("orvexRadioButton");
    orvexRadioButton->SetParent(hardwareGroupBox);
    orvexRadioButton->SetBounds(16, 20, 250, 20);
    orvexRadioButton->SetCaption("Orvex");
    demoModeRadioButton = Make<ui::RadioButton>("demoModeRadioButton");
    demoModeRadioButton->SetParent(hardwareGroupBox);
    demoModeRadioButton->SetBounds(16, 46, 250, 20);
    demoModeRadioButton->SetCaption("None = Demo mode");
    // Selected in the form, before the handlers are bound.
    orvexRadioButton->SetChecked(true);
    // Bound after the SetChecked above, so that first check cannot reach OnOrvexClick and stop an
    // acquisition.
    orvexRadioButton->OnClick = ui::Bind(this, &HardwareSetupDialog::OnOrvexClick);
    demoModeRadioButton->OnClick = ui::Bind(this, &HardwareSetupDialog::OnDemoModeClick);
    okButton = Make<ui::SpeedButton>("okButton");
    okButton->SetParent(this);
    okButton->SetBounds(125, 124, 80, 26);
    okButton->SetCaption("OK");
    // The only button: Enter and Escape both close the dialog.
    okButton->SetDefault(true);
    okButton->SetCancel(true);
    okButton->OnClick = ui::Bind(this, &HardwareSetupDialog::OnOkClick);
}

namespace {
// Choosing a mode stops the acquisition at once: Run and Single come up
// without their handlers and a stop is requested.
void StopForModeChange() {
    if (mainWindow) {
        mainWindow->runButton->SetDown(false);
        mainWindow->singleButton->SetDown(false);
    }
    // Requested even with no main window, in which case no buttons are reset.
    Acquisition().RequestStop(StopReason::ModeChosen);
}
}  // namespace

void HardwareSetupDialog::OnOrvexClick(ui::Object*) {
    DeviceLink.Demo = 0;
    StopForModeChange();
}

void HardwareSetupDialog::OnDemoModeClick(ui::Object*) {
    DeviceLink.Demo = 1;
    StopForModeChange();
}

void HardwareSetupDialog::OnOkClick(ui::Object*) {
    // When shown with ShowModal, setting the modal result ends the dialog; shown without it, only
    // Close hides it.
    if (Modal())
        SetModalResult(ui::mrOk);
    else
        Close();
}

NoHardwareDialog::NoHardwareDialog(ui::Component* owner) : ui::Form(owner, "noHardwareDialog") {
    SetCaption("Oscilloscope");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(300, 250, 400, 190);
    const char* texts[] = {"No hardware response!", "  Please make sure that the USB cable is connected.",
                           "  If connected: Disconnect and reconnect USB cable.",
                           "Choose Options | Hardware Setup to select the operation mode."};
    // Addresses of the member fields, so the loop stores each new label in its field, in the order
    // of texts.
    ui::Label** labels[] = {&noResponseLabel, &checkCableLabel, &reconnectCableLabel, &hardwareSetupHintLabel};
    for (int i = 0; i < 4; ++i) {
        // Names run Label1 to Label4; each label sits 24 pixels lower, so the fourth (i = 3) is at
        // y 14 + 72 = 86.
        ui::Label* l = Make<ui::Label>("Label" + std::to_string(i + 1));
        l->SetParent(this);
        l->SetBounds(16, 14 + i * 24, 370, 18);
        l->SetCaption(texts[i]);
        *labels[i] = l;
    }
    // noResponseLabel is set only by the loop, so its font is made bold after it.
    ui::Font bold = noResponseLabel->GetFont();
    bold.bold = true;
    noResponseLabel->SetFont(bold);
    OKBtn = Make<ui::Button>("OKBtn");
    OKBtn->SetParent(this);
    OKBtn->SetBounds(160, 124, 80, 26);
    OKBtn->SetCaption("OK");
    OKBtn->SetDefault(true);
    OKBtn->SetCancel(true);
    OKBtn->OnClick = ui::Bind(this, &NoHardwareDialog::OKBtnClick);
}

void NoHardwareDialog::OKBtnClick(ui::Object*) {
    if (Modal())
        SetModalResult(ui::mrOk);
    else
        Close();
}
