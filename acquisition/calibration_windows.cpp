/*
 * Builds the calibration-related windows and the calibrating panel that other forms embed. Each
 * dialog has a global pointer that starts null and is passed to module_state::Keep. The
 * constructors only set captions, bounds and child controls. The wait dialog routes its close
 * event to FormClose. BuildCalibratingPanel adds a hidden panel with two bold labels to whatever
 * form it is given.
 */
#include "acquisition/calibration_windows.h"

#include "common/module_state.h"

// Stays null until a created dialog is assigned; users of the pointer check it first.
CalibrationDialog* calibrationDialog = nullptr;
const bool kCalibrationDialogKept = module_state::Keep(calibrationDialog);

CalibrationDialog::CalibrationDialog(ui::Component* owner) : ui::Form(owner, "calibrationDialog") {
    SetCaption("Calibration");
}

CalibrationResultsDialog* calibrationResultsDialog = nullptr;
const bool kCalibrationResultsDialogKept = module_state::Keep(calibrationResultsDialog);

CalibrationResultsDialog::CalibrationResultsDialog(ui::Component* owner) : ui::Form(owner, "calibrationResultsDialog") {
    SetCaption("Calibration Results");
    SetBounds(0, 0, 420, 320);
    logMemo = Make<ui::Memo>("Memo1");
    logMemo->SetParent(this);
    // The memo leaves 8 pixels on the left and 16 on the right of the 420-wide form (8 + 396 =
    // 404).
    logMemo->SetBounds(8, 8, 396, 260);
}

ExtendedCalibrationWaitDialog* extendedCalibrationWaitDialog = nullptr;
const bool kExtendedCalibrationWaitDialogKept = module_state::Keep(extendedCalibrationWaitDialog);

ExtendedCalibrationWaitDialog::ExtendedCalibrationWaitDialog(ui::Component* owner) : ui::Form(owner, "extendedCalibrationWaitDialog") {
    SetCaption("Extended calibration time");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(300, 300, 460, 120);
    waitLabel = Make<ui::Label>("Label1");
    waitLabel->SetParent(this);
    waitLabel->SetBounds(16, 16, 430, 16);
    waitLabel->SetCaption("Waiting for the Windows XP to complete the Plug and Play operation...");
    waitProgressBar = Make<ui::ProgressBar>("waitProgressBar");
    waitProgressBar->SetParent(this);
    waitProgressBar->SetBounds(16, 48, 420, 20);
    // The 0..150 range matches the record count, so AdvanceExtendedCalibrationWait can set the
    // position straight to ExtendedWaitRecords.
    waitProgressBar->SetRange(0, 150);
    unusedTimer = Make<ui::Timer>("Timer1");
    // Created disabled, and nothing in this constructor enables it.
    unusedTimer->SetEnabled(false);
    // Every close, including the one AdvanceExtendedCalibrationWait makes after the last record,
    // goes through FormClose, which ends the wait and runs the calibration.
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
}

// Fills the three out-parameters so the caller can later show the panel and recolour its texts;
// each call creates new controls on owner.
void BuildCalibratingPanel(ui::Form& owner, ui::Panel*& panel, ui::Label*& title, const char* titleName,
                           ui::Label*& progress, int left, int top) {
    panel = owner.Make<ui::Panel>("calibratingPanel");
    panel->SetParent(&owner);
    panel->SetBounds(left, top, 220, 60);
    // Navy, as the texts are while no calibration runs: they show, white,
    // only during a run.
    panel->SetColor(kCalibratingTextIdle);
    panel->SetVisible(false);
    // Captures owner and panel by reference and is used only inside this call.
    auto label = [&](const char* name, int y, const char* text) {
        ui::Label* l = owner.Make<ui::Label>(name);
        l->SetParent(panel);
        // At x 10, a 200-wide label ends at 210, inside the 220-wide panel.
        l->SetBounds(10, y, 200, 16);
        l->SetCaption(text);
        ui::Font f = l->GetFont();
        // Same colour as the panel, so the text blends in until it is switched to
        // kCalibratingTextRunning.
        f.color = kCalibratingTextIdle;
        f.bold = true;
        l->SetFont(f);
        return l;
    };
    title = label(titleName, 10, "Calibrating - Please wait...");
    // Unlike the title, the progress label always gets this fixed name.
    progress = label("calibrationProgressLabel", 34, "0% Complete");
}
