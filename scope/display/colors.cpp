// "Colors..." and "Bright Grid": the display colours, the pens made from
// them and the grid colour in use.
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "recorder/recorder_entry.h"
#include "scope/panel/channel_switches.h"
#include "scope/panel/recorder_links.h"
#include "scope/windows/color_dialog.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/persistence.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"

namespace {

// A channel label that is not grey (its channel is on) takes `colour`.
void ColourLabel(ui::Label* label, ui::Color colour) {
    if (!label || label->GetFont().color == kSwitchedOffGrey) return;
    ui::Font font = label->GetFont();
    font.color = colour;
    label->SetFont(font);
}

}  // namespace

void TForm1::Colors1Click(ui::Object*) {
    const ui::Color background = ScopeColors.Background;
    // A scheme chosen earlier is applied only when chosen again.
    UseDefaultColors = 0;
    BtnBottomDlg2->DrawSample();
    BtnBottomDlg2->SetCentredOn(this);
    BtnBottomDlg2->ShowModal();
    if (!ColorDialogAccepted) ScopeColors.Background = background;
    if (UseDefaultColors) LoadDefaultColorScheme();

    DeriveDisplayColours(BrightGrid1->Checked());
    if (MathMode.InvertCh2 || MathMode.NormalView == 1) {
        XorPen.Ch2 = MathMode.InvertCh2 ? XorPen.Math2 : XorPen.Ch2Base;
        ColourLabel(LabelCh1, ScopeColors.Ch1);
        ColourLabel(LabelCh2, ScopeColors.Ch2);
        if (Form11) {
            ColourLabel(Form11->LabelCh1, ScopeColors.Ch1);
            ColourLabel(Form11->LabelCh2, ScopeColors.Ch2);
        }
    }
    ScopeClearRequest = 1;
    ::putsataanko();
    ShowScopeImage();
    ::piirrot();

    RecorderColors = ScopeColors;
    RecorderColors2Click();
    if (SpeedButton23->Down()) ReleasePersist();
}

void TForm1::BrightGrid1Click(ui::Object*) {
    BrightGrid1->SetChecked(!BrightGrid1->Checked());
    if (Form11) Form11->BrightGrid1->SetChecked(BrightGrid1->Checked());
    GridColor = BrightGrid1->Checked() ? BrightGridColor : DarkGridColor;
    ScopeClearRequest = 1;
    ::putsataanko();
    ::piirrot();
    ::tekstit();
}

void ScopeColorsDialog() {
    if (Form1) Form1->Colors1Click(Form1->Colors1);
}

void LoadDefaultColorScheme() { ScopeColors = BlackScreenDefaults ? BlackScreenColors() : BrightScreenColors(); }
