// A channel's "On" button: it switches its channel through the channel's
// "OFF" button handler, with the ground markers taken off and
// put back around it and the channel bits of the settings packet resent.
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "scope/panel/autoset.h"
#include "scope/panel/vertical_panel.h"
#include "scope/windows/control_panel.h"
#include "scope/display/ground_markers.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"

void VerticalPanel::OnOnClick(ui::Object*) {
    MainWindow& f = *window_;
    // A math view is switched to the plain view for the redraw (the
    // inverted CH2 draws on the plain view), and back afterwards.
    const byte normalView = ScopeView.Math.NormalView;
    const bool invertActive = ScopeView.Math.InvertCh2 && normalView == 0;
    if (!invertActive) ScopeView.Math.NormalView = 1;
    UpdateGroundMarkers(MainPicture);

    offButton->SetDown(!onButton->Down());
    if (bigScreenPanel) (channel_ == 1 ? bigScreenPanel->ch1OnButton : bigScreenPanel->ch2OnButton)->SetDown(onButton->Down());
    OnOffClick(offButton);

    // The OFF handlers may have moved either channel (the spectrum view
    // keeps one channel shown): the On buttons follow them.
    VerticalPanel& ch1 = f.ch1Panel;
    VerticalPanel& ch2 = f.ch2Panel;
    ch1.onButton->SetDown(!ch1.offButton->Down());
    ch2.onButton->SetDown(!ch2.offButton->Down());
    if (bigScreenPanel) {
        bigScreenPanel->ch1OnButton->SetDown(ch1.onButton->Down());
        bigScreenPanel->ch2OnButton->SetDown(ch2.onButton->Down());
    }

    UpdateGroundMarkers(MainPicture);
    ProgramLife.LastSettings.Changed = 1;
    if (bigScreenWindow && bigScreenWindow->Visible()) f.OnHorizontalPositionChange(f.horizontalPositionBar);
    if (normalView == 0) {
        ScopeView.Math.NormalView = 0;
        SetAutosetButtonsEnabled(false);
    }
    SendScopeSettings();
}
