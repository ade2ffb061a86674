// The Bode plotter's small windows: the two "Color" dialogs, the
// automatic-scale notice, "Wait Time", "Frequency Step", the wiring helps
// and the "Add Text" note window.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/note_window.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include "bode/bode_plot_form.h"

class TPreview_1Form : public ui::Form {
public:
    explicit TPreview_1Form(ui::Component* owner);
};
extern TPreview_1Form* Preview_1Form;

// "Color" for the plot: each button picks one colour of BodeColors at once.
class TBtnBottomDlg_2 : public ui::Form {
public:
    explicit TBtnBottomDlg_2(ui::Component* owner);
    // "Volt. Markers", "Freq. Marker", "Text", "Grid", "Grid Border",
    // "Trace", "Background".
    std::array<ui::Button*, 7> ColorButtons{};
    ui::Image* Image1;  // preview
    ui::Button *OKBtn, *CancelBtn, *DefaultBtn;
    ui::ColorDialog* ColorDialog1;
    // How the dialog was closed: OK accepts, Default Colors asks for the
    // defaults, Cancel neither.
    bool Accepted = false;
    bool DefaultsRequested = false;
    void FormShow(ui::Object* Sender);
    void DrawPreview();
};
extern TBtnBottomDlg_2* BtnBottomDlg_2;

// "Color" for the multiple traces: picks into a working copy of the first
// five trace colours.
class TBtnBottomDlg_21 : public ui::Form {
public:
    explicit TBtnBottomDlg_21(ui::Component* owner);
    std::array<ui::Button*, 5> TraceButtons{};
    ui::Image* Image1;  // preview
    ui::Button *OKBtn, *CancelBtn;
    ui::ColorDialog* ColorDialog1;
    std::array<ui::Color, 5> Working{};
    bool Accepted = false;
    void DrawPreview();
};
extern TBtnBottomDlg_21* BtnBottomDlg_21;

// The notice shown when the automatic voltage scale is switched on.
class TOKBottomDlg_1 : public ui::Form {
public:
    explicit TOKBottomDlg_1(ui::Component* owner);
    ui::Label* Label1;
    ui::Button* OKBtn;
};
extern TOKBottomDlg_1* OKBottomDlg_1;

// A small stay-on-top dialog choosing one item of a list: the label, the
// list and "OK" (which only hides a dialog shown without waiting).
class TBodeListDialog : public ui::Form {
public:
    ui::Label* Label1;
    ui::ComboBox* ComboBox1;
    ui::Button* OKBtn;
    // The item chosen takes effect at once.
    virtual void ComboBox1Change(ui::Object* Sender) = 0;

protected:
    struct Layout {
        const char* name;
        const char* caption;
        const char* label;
        int listWidth;
        int okLeft;
        int okWidth;
    };
    TBodeListDialog(ui::Component* owner, const Layout& layout, std::vector<std::string> items);
};

// "Wait Time": the settle wait of each sweep step.
class TOKRightDlg_1 : public TBodeListDialog {
public:
    explicit TOKRightDlg_1(ui::Component* owner);
    void ComboBox1Change(ui::Object* Sender) override;
};
extern TOKRightDlg_1* OKRightDlg_1;
// The "Wait Time" item of a wait in seconds, -1 when none has it.
int BodeWaitItemOf(int seconds);

// "Frequency Step": the step list of the sweep.
class TOKRightDlg_2 : public TBodeListDialog {
public:
    explicit TOKRightDlg_2(ui::Component* owner);
    // The step chosen: the octave ratio with octave steps, else the
    // linear and decade fraction.
    void ComboBox1Change(ui::Object* Sender) override;
};
extern TOKRightDlg_2* OKRightDlg_2;

// Wiring help with a "Do not show this again" box: "Phase Plot" and
// "Bode Plot".
class TBodeWiringHelp : public ui::Form {
public:
    TBodeWiringHelp(ui::Component* owner, const std::string& name, const std::string& caption,
                    const std::string& text);
    ui::Label* Label1;
    ui::CheckBox* CheckBox1;  // "Do not show this again"
    ui::Button* OKBtn;
};
class TOKBottomDlg1 : public TBodeWiringHelp {
public:
    explicit TOKBottomDlg1(ui::Component* owner);
};
extern TOKBottomDlg1* OKBottomDlg1;
class TOKBottomDlg : public TBodeWiringHelp {
public:
    explicit TOKBottomDlg(ui::Component* owner);
};
extern TOKBottomDlg* OKBottomDlg;

// "Add Text": the note written over the Bode plot.
class Tform_9bode : public NoteWindowBase {
public:
    explicit Tform_9bode(ui::Component* owner);
    ui::Button* Button1 = addButton_;  // "Add Text on Screen"

protected:
    void SetNoteShown(bool shown) override;
    void SetNoteTransparent(bool transparent) override;
    void RedrawNote() override;
};
extern Tform_9bode* form_9bode;

// The "Phase Plot" wiring help, shown modally when the phase plot is
// switched on while ShowPhaseHelp is set; ShowPhaseHelp follows its
// "Do not show this again".
void ShowPhasePlotHelp();
// Shows the "Add Text" note window.
void ShowBodeNoteWindow();
// The note window is visible.
bool BodeNoteWindowVisible();
