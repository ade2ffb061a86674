// Windows of the oscilloscope. Each window grows its controls and handlers as its features are built.
#pragma once
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "scope/windows/big_screen_window.h"  // BigScreenWindow, the Big Screen
#include "scope/windows/control_panel.h"  // BigScreenPanel, the Big Screen control panel
#include "scope/windows/measure_window.h"  // MeasurementsWindow, the Waveform Parameters window
#include "scope/windows/note_window.h"     // NoteWindow, the Add Text window
#include "scope/windows/color_dialog.h"    // ColorsDialog, the Color dialog
#include "scope/windows/print_preview.h"   // PrintPreviewWindow
#include "scope/files/dso_files.h"       // DsoFileErrorDialog, the "File Error" window

class AboutDialog : public ui::Form {
public:
    explicit AboutDialog(ui::Component* owner);
    ui::Image* ProgramIcon;
    ui::Label *ProductName, *descriptionLabel, *Version, *Comments;
    ui::Label* firmwareVersionLabel;  // firmware version
    ui::Label* webSiteLabel;  // link to the maker's web site ([Links] MakerSite)
    ui::Button* OKButton;
    void OnWebSiteClick(ui::Object* Sender);
};
extern AboutDialog* aboutDialog;

class UnusedDialog : public ui::Form {
public:
    explicit UnusedDialog(ui::Component* owner);
};
extern UnusedDialog* unusedDialog;

// "Warnings": shown when the probe factors of the channels differ.
class ProbeWarningDialog : public ui::Form {
public:
    explicit ProbeWarningDialog(ui::Component* owner);
    ui::Image* warningImage;  // the warning text
    ui::Button* okButton;  // "OK"
    ui::CheckBox* dontShowAgainCheckBox;  // don't show again in this run
    void OnDontShowAgainClick(ui::Object* Sender);
};
extern ProbeWarningDialog* probeWarningDialog;

// "Persistence Options": non-modal and on top of the main window. Its
// handlers are in persistence_options.cpp.
class PersistenceOptionsDialog : public ui::Form {
public:
    explicit PersistenceOptionsDialog(ui::Component* owner);
    ui::GroupBox* colorGradedGroupBox;  // "Color Graded Persistence"
    ui::GroupBox* variableGroupBox;  // "Variable Persistence"
    ui::GroupBox* colorGradedDurationGroupBox;  // its "Persistence duration (acquisitions)"
    ui::GroupBox* variableDurationGroupBox;  // the same in the variable group
    ui::Edit* acquisitionsEdit;  // number of acquisitions
    ui::Edit* lowColorEdit;  // low colour
    ui::Edit* highColorEdit;  // high colour
    // Variable: 8, 16, 32 kept traces; colour graded: 32, 64, 128, 256
    // remembered acquisitions or "Infinite".
    ui::RadioButton *variableDuration8RadioButton, *variableDuration16RadioButton, *variableDuration32RadioButton;
    ui::RadioButton *gradedDuration32RadioButton, *gradedDuration64RadioButton, *gradedDuration128RadioButton, *gradedDuration256RadioButton, *gradedDurationInfiniteRadioButton;
    ui::Button* OKBtn;

    void OKBtnClick(ui::Object* Sender);
    void OnAcquisitionsKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void OnLowColorKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void OnHighColorKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void OnVariableDuration8Click(ui::Object* Sender);
    void OnVariableDuration16Click(ui::Object* Sender);
    void OnVariableDuration32Click(ui::Object* Sender);
    void OnGradedDuration32Click(ui::Object* Sender);
    void OnGradedDuration64Click(ui::Object* Sender);
    void OnGradedDuration128Click(ui::Object* Sender);
    void OnGradedDuration256Click(ui::Object* Sender);
    void OnGradedDurationInfiniteClick(ui::Object* Sender);
    // Read a field, clamp it, write the rounded value back into the field
    // and into PersistenceSettings.
    void ReadAcquisitions();
    void ReadLowColor();
    void ReadHighColor();
};
extern PersistenceOptionsDialog* persistenceOptionsDialog;
