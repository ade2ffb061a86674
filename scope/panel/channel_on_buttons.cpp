// The channels' "On" buttons: each switches its channel through the
// channel's "OFF" button handler, with the ground markers taken off and
// put back around it and the channel bits of the settings packet resent.
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "scope/panel/autoset.h"
#include "scope/panel/channel_switches.h"
#include "scope/windows/control_panel.h"
#include "scope/display/ground_markers.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"

namespace {

void OnPressed(MainWindow& f, int ch) {
    // A math view is switched to the plain view for the redraw (the
    // inverted CH2 draws on the plain view), and back afterwards.
    const byte normalView = MathMode.NormalView;
    const bool invertActive = MathMode.InvertCh2 && normalView == 0;
    if (!invertActive) MathMode.NormalView = 1;
    UpdateGroundMarkers(MainPicture);

    ui::SpeedButton* on = ch == 1 ? f.ch1OnButton : f.ch2OnButton;
    ui::SpeedButton* off = ch == 1 ? f.ch1OffButton : f.ch2OffButton;
    off->SetDown(!on->Down());
    if (bigScreenPanel) (ch == 1 ? bigScreenPanel->ch1OnButton : bigScreenPanel->ch2OnButton)->SetDown(on->Down());
    if (ch == 1)
        f.OnCh1OffClick(off);
    else
        f.OnCh2OffClick(off);

    // The OFF handlers may have moved either channel (the spectrum view
    // keeps one channel shown): the On buttons follow them.
    f.ch1OnButton->SetDown(!f.ch1OffButton->Down());
    f.ch2OnButton->SetDown(!f.ch2OffButton->Down());
    if (bigScreenPanel) {
        bigScreenPanel->ch1OnButton->SetDown(f.ch1OnButton->Down());
        bigScreenPanel->ch2OnButton->SetDown(f.ch2OnButton->Down());
    }

    UpdateGroundMarkers(MainPicture);
    LastSettings.Changed = 1;
    if (bigScreenWindow && bigScreenWindow->Visible()) f.OnHorizontalPositionChange(f.horizontalPositionBar);
    if (normalView == 0) {
        MathMode.NormalView = 0;
        SetAutosetButtonsEnabled(false);
    }
    SendScopeSettings();
}

}  // namespace

void MainWindow::OnCh1OnClick(ui::Object*) { OnPressed(*this, 1); }
void MainWindow::OnCh2OnClick(ui::Object*) { OnPressed(*this, 2); }

void SwitchCh1On() {
    if (!mainWindow) return;
    mainWindow->ch1OffButton->SetDown(false);
    mainWindow->OnCh1OffClick(mainWindow->ch1OffButton);
}
