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
    // A null label, or one still in the switched-off grey, is left alone. A channel that is off
    // therefore keeps its grey through a colour change.
    if (!label || label->GetFont().color == kSwitchedOffGrey) return;
    ui::Font font = label->GetFont();
    font.color = colour;
    label->SetFont(font);
}

}  // namespace

void MainWindow::OnColorsClick(ui::Object*) {
    // The background is saved so that leaving the dialog without accepting puts it back.
    const ui::Color background = UserColors.Scope.Background;
    // A scheme chosen earlier is applied only when chosen again.
    ScopeOptions.UseDefaultColors = 0;
    colorsDialog->DrawSample();
    colorsDialog->SetCentredOn(this);
    colorsDialog->ShowModal();
    if (!colorsDialog->Accepted()) UserColors.Scope.Background = background;
    if (ScopeOptions.UseDefaultColors) LoadDefaultColorScheme();

    // Pens and grid colours are rebuilt from the new colours. The grid takes the bright or dark
    // colour by the Bright Grid check.
    DeriveDisplayColours(brightGridMenuItem->Checked());
    if (ScopeView.Math.InvertCh2 || ScopeView.Math.NormalView == 1) {
        // While CH2 is inverted its pen in use is Math2, otherwise Ch2Base. The labels of channels
        // that are on take the new channel colours.
        ScopeScreen.Pens.Ch2 = ScopeView.Math.InvertCh2 ? ScopeScreen.Pens.Math2 : ScopeScreen.Pens.Ch2Base;
        ColourLabel(ch1Panel.label, UserColors.Scope.Ch1);
        ColourLabel(ch2Panel.label, UserColors.Scope.Ch2);
        if (bigScreenPanel) {
            ColourLabel(bigScreenPanel->LabelCh1, UserColors.Scope.Ch1);
            ColourLabel(bigScreenPanel->LabelCh2, UserColors.Scope.Ch2);
        }
    }
    // The request is set first so that ClearScreenIfRequested repaints the whole image in the new
    // background before the traces are drawn again.
    ScopeScreen.ClearRequest = 1;
    ::ClearScreenIfRequested(MainPicture);
    ShowScopeImage(MainPicture);
    ::DrawTracesAndNotes(MainPicture);

    // The recorder takes the scope's colours and is told they changed.
    UserColors.Recorder = UserColors.Scope;
    RecorderColorsChanged();
    if (displayPanel.persistButton->Down()) ReleasePersist();
}

void MainWindow::OnBrightGridClick(ui::Object*) {
    // The check flips first, so the grid colour below follows its new state.
    brightGridMenuItem->SetChecked(!brightGridMenuItem->Checked());
    ScopeScreen.Grid.InUse = brightGridMenuItem->Checked() ? ScopeScreen.Grid.Bright : ScopeScreen.Grid.Dark;
    ScopeScreen.ClearRequest = 1;
    ::ClearScreenIfRequested(MainPicture);
    ::DrawTracesAndNotes(MainPicture);
    ::DrawStatusTexts(MainPicture);
}

void ScopeColorsDialog() {
    // Acts as if the Colors menu item was chosen. Without the main window nothing happens.
    if (mainWindow) mainWindow->OnColorsClick(mainWindow->colorsMenuItem);
}

void LoadDefaultColorScheme() {
    // Without the dialog the bright scheme is loaded.
    const bool black = colorsDialog && colorsDialog->BlackSchemeChosen();
    UserColors.Scope = black ? BlackScreenColors() : BrightScreenColors();
}
