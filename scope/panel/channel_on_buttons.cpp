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

void OnPressed(TForm1& f, int ch) {
    // A math view is switched to the plain view for the redraw (the
    // inverted CH2 draws on the plain view), and back afterwards.
    const byte normalView = MathMode.NormalView;
    const bool invertActive = MathMode.InvertCh2 && normalView == 0;
    if (!invertActive) MathMode.NormalView = 1;
    y_viivat();

    ui::SpeedButton* on = ch == 1 ? f.CH1on : f.CH2on;
    ui::SpeedButton* off = ch == 1 ? f.SpeedButtonCh1 : f.SpeedButtonCh2;
    off->SetDown(!on->Down());
    if (Form11) (ch == 1 ? Form11->CH1on : Form11->CH2on)->SetDown(on->Down());
    if (ch == 1)
        f.SpeedButtonCh1Click(off);
    else
        f.SpeedButtonCh2Click(off);

    // The OFF handlers may have moved either channel (the spectrum view
    // keeps one channel shown): the On buttons follow them.
    f.CH1on->SetDown(!f.SpeedButtonCh1->Down());
    f.CH2on->SetDown(!f.SpeedButtonCh2->Down());
    if (Form11) {
        Form11->CH1on->SetDown(f.CH1on->Down());
        Form11->CH2on->SetDown(f.CH2on->Down());
    }

    y_viivat();
    SettingsChanged = 1;
    if (Form10 && Form10->Visible()) f.ScrollBar2Change(f.ScrollBar2);
    if (normalView == 0) {
        MathMode.NormalView = 0;
        SetAutosetButtonsEnabled(false);
    }
    SetKora();
}

}  // namespace

void TForm1::CH1onClick(ui::Object*) { OnPressed(*this, 1); }
void TForm1::CH2onClick(ui::Object*) { OnPressed(*this, 2); }

void SwitchCh1On() {
    if (!Form1) return;
    Form1->SpeedButtonCh1->SetDown(false);
    Form1->SpeedButtonCh1Click(Form1->SpeedButtonCh1);
}
