// Windows of the oscilloscope. Each window grows its controls and handlers as its features are built.
#pragma once
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "scope/control_panel.h"  // TForm11, the Big Screen control panel
#include "scope/measure_window.h"  // TForm_99, the Waveform Parameters window

class TAboutBox : public ui::Form {
public:
    explicit TAboutBox(ui::Component* owner);
    ui::Label* Label2;  // firmware version
};
extern TAboutBox* AboutBox;

class TBtnBottomDlg3 : public ui::Form {
public:
    explicit TBtnBottomDlg3(ui::Component* owner);
};
extern TBtnBottomDlg3* BtnBottomDlg3;

class TBtnBottomDlg2 : public ui::Form {
public:
    explicit TBtnBottomDlg2(ui::Component* owner);
};
extern TBtnBottomDlg2* BtnBottomDlg2;

class TPreviewForm : public ui::Form {
public:
    explicit TPreviewForm(ui::Component* owner);
};
extern TPreviewForm* PreviewForm;

class TForm5 : public ui::Form {
public:
    explicit TForm5(ui::Component* owner);
};
extern TForm5* Form5;

class TForm_9 : public ui::Form {
public:
    explicit TForm_9(ui::Component* owner);
};
extern TForm_9* Form_9;

class TForm10 : public ui::Form {
public:
    explicit TForm10(ui::Component* owner);
    ui::Panel* Panel4;  // "Loading, please wait..."
    // Shown while calibrating: "Calibrating - Please wait..." and the
    // progress text.
    ui::Panel* Panel5;
    ui::Label *Label1, *Label7;

    // Keys go to the main window's shortcuts; closing puts "Big Screen" up.
    void FormKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);

    // Twins of the main window's display routines, run while this window is visible.
    void putsataanko();
    void poisto();
    void piirrot();
    void tekstit();
    void tekstit_pois();
    // Mirror of a main-window text, moved to this window's positions.
    void TulostaTekstix(const std::string& text, int x, int y, ui::Color colour);
    // Ground markers, cursors, markers and their readouts on this window's image.
    void y_viivat();
    void y1_viiva();
    void y2_viiva();
    void kursorit();
    void fft_kursorit();
    void viiva();
    void t_viiva();
    void fft_viiva_on();
    void fft_viiva_off();
    void kursoriaika();
    void kursorivoltit();
    void kursoridb();
    void kursoritaajuus();
    void LinKursLog();
    void LogKursLin();
};
extern TForm10* Form10;

class TForm12 : public ui::Form {
public:
    explicit TForm12(ui::Component* owner);
};
extern TForm12* Form12;

class TOKBottomDlg : public ui::Form {
public:
    explicit TOKBottomDlg(ui::Component* owner);
};
extern TOKBottomDlg* OKBottomDlg;

class TOKBottomDlg1 : public ui::Form {
public:
    explicit TOKBottomDlg1(ui::Component* owner);
};
extern TOKBottomDlg1* OKBottomDlg1;

class TOKRightDlg : public ui::Form {
public:
    explicit TOKRightDlg(ui::Component* owner);
    ui::Edit* Edit1;  // number of acquisitions
    ui::Edit* Edit2;  // low colour
    ui::Edit* Edit4;  // high colour
    void OKBtnClick(ui::Object* Sender);
};
extern TOKRightDlg* OKRightDlg;
