// Windows of the oscilloscope. Each window grows its controls and handlers as its features are built.
#pragma once
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "scope/windows/big_screen_window.h"  // TForm10, the Big Screen
#include "scope/windows/control_panel.h"  // TForm11, the Big Screen control panel
#include "scope/windows/measure_window.h"  // TForm_99, the Waveform Parameters window
#include "scope/windows/note_window.h"     // TForm_9, the Add Text window
#include "scope/windows/color_dialog.h"    // TBtnBottomDlg2, the Color dialog
#include "scope/windows/print_preview.h"   // TPreviewForm
#include "scope/files/dso_files.h"       // TForm5, the "File Error" window

class TAboutBox : public ui::Form {
public:
    explicit TAboutBox(ui::Component* owner);
    ui::Image* ProgramIcon;
    ui::Label *ProductName, *Label1, *Version, *Comments;
    ui::Label* Label2;  // firmware version
    ui::Label* Label3;  // link to the maker's web site ([Links] MakerSite)
    ui::Button* OKButton;
    void Label3Click(ui::Object* Sender);
};
extern TAboutBox* AboutBox;

class TBtnBottomDlg3 : public ui::Form {
public:
    explicit TBtnBottomDlg3(ui::Component* owner);
};
extern TBtnBottomDlg3* BtnBottomDlg3;

// "Warnings": shown when the probe factors of the channels differ.
class TForm12 : public ui::Form {
public:
    explicit TForm12(ui::Component* owner);
    ui::Image* Image1;  // the warning text
    ui::Button* Button1;  // "OK"
    ui::CheckBox* CheckBox1;  // don't show again in this run
    void CheckBox1Click(ui::Object* Sender);
};
extern TForm12* Form12;

// "Persistence Options": non-modal and on top of the main window. Its
// handlers are in persistence_options.cpp.
class TOKRightDlg : public ui::Form {
public:
    explicit TOKRightDlg(ui::Component* owner);
    ui::GroupBox* GroupBox1;  // "Color Graded Persistence"
    ui::GroupBox* GroupBox2;  // "Variable Persistence"
    ui::GroupBox* GroupBox3;  // its "Persistence duration (acquisitions)"
    ui::GroupBox* GroupBox4;  // the same in the variable group
    ui::Edit* Edit1;  // number of acquisitions
    ui::Edit* Edit2;  // low colour
    ui::Edit* Edit4;  // high colour
    // Variable: 8, 16, 32 kept traces; colour graded: 32, 64, 128, 256
    // remembered acquisitions or "Infinite".
    ui::RadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    ui::RadioButton *RadioButton4, *RadioButton5, *RadioButton6, *RadioButton7, *RadioButton8;
    ui::Button* OKBtn;

    void OKBtnClick(ui::Object* Sender);
    void Edit1KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void Edit2KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void Edit4KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void RadioButton1Click(ui::Object* Sender);
    void RadioButton2Click(ui::Object* Sender);
    void RadioButton3Click(ui::Object* Sender);
    void RadioButton4Click(ui::Object* Sender);
    void RadioButton5Click(ui::Object* Sender);
    void RadioButton6Click(ui::Object* Sender);
    void RadioButton7Click(ui::Object* Sender);
    void RadioButton8Click(ui::Object* Sender);
    // Read a field, clamp it, write the rounded value back into the field
    // and into PersistenceSettings.
    void Read_acquisitions();
    void Read_color_increment();
    void Read_color_increment2();
};
extern TOKRightDlg* OKRightDlg;
