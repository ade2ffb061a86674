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

class BodePrintPreviewWindow : public ui::Form {
public:
    explicit BodePrintPreviewWindow(ui::Component* owner);
};
extern BodePrintPreviewWindow* bodePrintPreviewWindow;

// "Color" for the plot: each button picks one colour of UserColors.Bode at once.
class BodeColorsDialog : public ui::Form {
public:
    explicit BodeColorsDialog(ui::Component* owner);
    // "Volt. Markers", "Freq. Marker", "Text", "Grid", "Grid Border",
    // "Trace", "Background".
    std::array<ui::Button*, 7> ColorButtons{};
    ui::Image* previewImage;  // preview
    ui::Button *OKBtn, *CancelBtn, *DefaultBtn;
    ui::ColorDialog* colorDialog;
    // How the dialog was closed: OK accepts, Default Colors asks for the
    // defaults, Cancel neither.
    bool Accepted = false;
    bool DefaultsRequested = false;
    void FormShow(ui::Object* Sender);
    void DrawPreview();
};
extern BodeColorsDialog* bodeColorsDialog;

// "Color" for the multiple traces: picks into a working copy of the first
// five trace colours.
class BodeTraceColorsDialog : public ui::Form {
public:
    explicit BodeTraceColorsDialog(ui::Component* owner);
    std::array<ui::Button*, 5> TraceButtons{};
    ui::Image* previewImage;  // preview
    ui::Button *OKBtn, *CancelBtn;
    ui::ColorDialog* colorDialog;
    std::array<ui::Color, 5> Working{};
    bool Accepted = false;
    void DrawPreview();
};
extern BodeTraceColorsDialog* bodeTraceColorsDialog;

// The notice shown when the automatic voltage scale is switched on.
class BodeAutoScaleNoticeDialog : public ui::Form {
public:
    explicit BodeAutoScaleNoticeDialog(ui::Component* owner);
    ui::Label* noticeLabel;
    ui::Button* OKBtn;
};
extern BodeAutoScaleNoticeDialog* bodeAutoScaleNoticeDialog;

// A small stay-on-top dialog choosing one item of a list: the label, the
// list and "OK" (which only hides a dialog shown without waiting).
class BodeListDialog : public ui::Form {
public:
    ui::Label* promptLabel;
    ui::ComboBox* itemComboBox;
    ui::Button* OKBtn;
    // The item chosen takes effect at once.
    virtual void OnItemChange(ui::Object* Sender) = 0;

protected:
    struct Layout {
        const char* name;
        const char* caption;
        const char* label;
        int listWidth;
        int okLeft;
        int okWidth;
    };
    BodeListDialog(ui::Component* owner, const Layout& layout, std::vector<std::string> items);
};

// "Wait Time": the settle wait of each sweep step.
class BodeWaitTimeDialog : public BodeListDialog {
public:
    explicit BodeWaitTimeDialog(ui::Component* owner);
    void OnItemChange(ui::Object* Sender) override;
};
extern BodeWaitTimeDialog* bodeWaitTimeDialog;
// The "Wait Time" item of a wait in seconds, -1 when none has it.
int BodeWaitItemOf(int seconds);

// "Frequency Step": the step list of the sweep.
class BodeFrequencyStepDialog : public BodeListDialog {
public:
    explicit BodeFrequencyStepDialog(ui::Component* owner);
    // The step chosen: the octave ratio with octave steps, else the
    // linear and decade fraction.
    void OnItemChange(ui::Object* Sender) override;
};
extern BodeFrequencyStepDialog* bodeFrequencyStepDialog;

// Wiring help with a "Do not show this again" box: "Phase Plot" and
// "Bode Plot".
class BodeWiringHelpDialog : public ui::Form {
public:
    BodeWiringHelpDialog(ui::Component* owner, const std::string& name, const std::string& caption,
                    const std::string& text);
    ui::Label* helpTextLabel;
    ui::CheckBox* dontShowAgainCheckBox;  // "Do not show this again"
    ui::Button* OKBtn;
};
class BodePhasePlotHelpDialog : public BodeWiringHelpDialog {
public:
    explicit BodePhasePlotHelpDialog(ui::Component* owner);
};
extern BodePhasePlotHelpDialog* bodePhasePlotHelpDialog;
class BodePlotHelpDialog : public BodeWiringHelpDialog {
public:
    explicit BodePlotHelpDialog(ui::Component* owner);
};
extern BodePlotHelpDialog* bodePlotHelpDialog;

// "Add Text": the note written over the Bode plot.
class BodeNoteWindow : public NoteWindowBase {
public:
    explicit BodeNoteWindow(ui::Component* owner);
    ui::Button* addTextButton = addButton_;  // "Add Text on Screen"

protected:
    void SetNoteShown(bool shown) override;
    void SetNoteTransparent(bool transparent) override;
    void RedrawNote() override;
};
extern BodeNoteWindow* bodeNoteWindow;

// The "Phase Plot" wiring help, shown modally when the phase plot is
// switched on while ScopeOptions.ShowPhaseHelp is set; ScopeOptions.ShowPhaseHelp follows its
// "Do not show this again".
void ShowPhasePlotHelp();
// Shows the "Add Text" note window.
void ShowBodeNoteWindow();
// The note window is visible.
bool BodeNoteWindowVisible();
