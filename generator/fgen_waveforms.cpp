// The generator's waveform handlers that the panels' waveform buttons run,
// and the Bode plotter's menu entry.
#include "scope/windows/main_form.h"
#include "bode/bode_plot_form.h"
#include "bode/bode_windows.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel.h"
#include "generator/gen_panel_entry.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "recorder/recorder_form.h"
#include "scope/panel/level_grabber.h"

namespace {

bool AnyMoreWaveformDown() {
    const TBtnBottomDlg1_fgen* d = BtnBottomDlg1_fgen;
    return d && (d->SpeedButton1->Down() || d->SpeedButton3->Down() || d->SpeedButton4->Down());
}

}  // namespace

void TForm1_fgen::SelectPanelWaveform(int mode, ui::SpeedButton* GenPanel::*button) {
    genpanel::ShowDutyControls(mode == genmode::Square);
    const bool down = !(MainGenPanel.*button) || (MainGenPanel.*button)->Down();
    if (!down) {
        // Pressed again: the output goes off.
        GenOutputOff = 1;
        Disable();
        return;
    }
    ReleaseMoreWaveformsButtons();
    if (BtnBottomDlg1_fgen) BtnBottomDlg1_fgen->Hide();
    for (GenPanel* p : GenPanels) genpanel::Show(p->TrackBar4, true);
    GenOutputOff = 0;
    if (mode == genmode::Square)
        skew_count();
    else if (!GenMasterIsSine)
        sine_count();
    GeneratorMode = mode;
    GenSweepPhase = 0;
    NoiseOrSweepSelected = 0;
    // The full apply follows after the debounce; meanwhile the control
    // block goes out and the waveform packet shows a flat line.
    RestartDebounce();
    asetus();
    Send_5Click();
}

void TForm1_fgen::SpeedButton10Click(ui::Object*) { SelectPanelWaveform(genmode::Sine, &GenPanel::GrSpeedButton11); }
void TForm1_fgen::SpeedButton11Click(ui::Object*) { SelectPanelWaveform(genmode::Square, &GenPanel::GrSpeedButton12); }
void TForm1_fgen::SpeedButton12Click(ui::Object*) { SelectPanelWaveform(genmode::Triangle, &GenPanel::GrSpeedButton13); }

void TForm1_fgen::SpeedButton1Click(ui::Object*) {
    genpanel::ShowDutyControls(false);
    const bool down = !MainGenPanel.GrSpeedButton14 || MainGenPanel.GrSpeedButton14->Down();
    if (!down) {
        StopSweepProgress();
        if (BtnBottomDlg1_fgen) BtnBottomDlg1_fgen->Hide();
        GenOutputOff = 1;
        Disable();
        return;
    }
    if (BtnBottomDlg1_fgen) {
        // It opens over the window whose generator panel asked for it.
        BtnBottomDlg1_fgen->SetCentredOn(Form1_rec && Form1_rec->Visible() ? static_cast<ui::Form*>(Form1_rec)
                                                                           : static_cast<ui::Form*>(Form1));
        BtnBottomDlg1_fgen->Show();
    }
    if (GeneratorMode < genmode::SinX) {
        // Nothing of the dialog chosen yet: silent until a choice.
        StopSweepProgress();
        GenOutputOff = 1;
        Disable();
        return;
    }
    if (!AnyMoreWaveformDown()) return;
    // The dialog's waveform is still chosen: the output comes back on.
    GenOutputOff = 0;
    if (GeneratorMode == genmode::Sweep) {
        SetSweepProgress(0);
        StartSweepProgress();
    }
    RestartDebounce();
    asetus();
    Send_5Click();
}

void TForm1_fgen::BodePlot1Click(ui::Object*) {
    EndDigitalGrabber();
    if (!Bode_plot) return;
    Bode_plot->tekstit();
    Bode_plot->Show();
    if (form_9bode)
        form_9bode->SetBounds(Bode_plot->Left() + Bode_plot->Width() - form_9bode->Width(), Bode_plot->Top(),
                              form_9bode->Width(), form_9bode->Height());
}
