// The generator's waveform handlers that the panels' waveform buttons run.
#include "generator/fgen_window.h"
#include "generator/gen_panel.h"
#include "generator/gen_panel_entry.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"

void TForm1_fgen::SpeedButton10Click(ui::Object*) {
    // The duty-cycle controls belong to the square only.
    for (GenPanel* p : GenPanels) {
        genpanel::Show(p->TrackBar5, false);
        genpanel::Show(p->Label23, false);
    }
    const bool down = !MainGenPanel.GrSpeedButton11 || MainGenPanel.GrSpeedButton11->Down();
    if (!down) {
        GenOutputOff = 1;
        Disable();
        return;
    }
    ReleaseMoreWaveformsButtons();
    if (BtnBottomDlg1_fgen) BtnBottomDlg1_fgen->Hide();
    for (GenPanel* p : GenPanels) genpanel::Show(p->TrackBar4, true);
    GenOutputOff = 0;
    if (!GenMasterIsSine) sine_count();
    GeneratorMode = genmode::Sine;
    GenSweepPhase = 0;
    NoiseOrSweepSelected = 0;
    // The full apply follows after the debounce; meanwhile the control
    // block goes out and the waveform packet shows a flat line.
    RestartDebounce();
    asetus();
    Send_5Click();
}
