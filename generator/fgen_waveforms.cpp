// The generator's waveform handlers that the panels' waveform buttons run,
// and the Bode plotter's menu entry.
#include "common/scope_settings.h"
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
    const MoreWaveformsDialog* d = moreWaveformsDialog;
    return d && (d->sinXButton->Down() || d->sweepButton->Down() || d->libraryWaveformButton->Down());
}

}  // namespace

void GeneratorWindow::SelectPanelWaveform(int mode, ui::SpeedButton* GenPanel::*button) {
    genpanel::ShowDutyControls(mode == genmode::Square);
    const bool down = !(MainGenCopy().*button) || (MainGenCopy().*button)->Down();
    if (!down) {
        // Pressed again: the output goes off.
        GeneratorState.OutputOff = 1;
        Disable();
        return;
    }
    ReleaseMoreWaveformsButtons();
    if (moreWaveformsDialog) moreWaveformsDialog->Hide();
    for (GenPanel* p : GenPanels()) genpanel::Show(p->frequencySlider, true);
    GeneratorState.OutputOff = 0;
    if (mode == genmode::Square)
        BuildSquareMaster();
    else if (!GeneratorState.MasterIsSine)
        BuildSineMaster();
    GeneratorState.Mode = mode;
    GeneratorState.SweepPhase = 0;
    GeneratorState.NoiseOrSweepSelected = 0;
    // The full apply follows after the debounce; meanwhile the control
    // block goes out and the waveform packet shows a flat line.
    RestartDebounce();
    UpdateControlBlock();
    SendWaveformTable();
}

void GeneratorWindow::OnSineClick(ui::Object*) { SelectPanelWaveform(genmode::Sine, &GenPanel::sineButton); }
void GeneratorWindow::OnSquareClick(ui::Object*) { SelectPanelWaveform(genmode::Square, &GenPanel::squareButton); }
void GeneratorWindow::OnTriangleClick(ui::Object*) { SelectPanelWaveform(genmode::Triangle, &GenPanel::triangleButton); }

void GeneratorWindow::OnMoreWaveformsClick(ui::Object*) {
    genpanel::ShowDutyControls(false);
    const bool down = !MainGenCopy().moreWaveformsButton || MainGenCopy().moreWaveformsButton->Down();
    if (!down) {
        StopSweepProgress();
        if (moreWaveformsDialog) moreWaveformsDialog->Hide();
        GeneratorState.OutputOff = 1;
        Disable();
        return;
    }
    if (moreWaveformsDialog) {
        // It opens over the window whose generator panel asked for it.
        moreWaveformsDialog->SetCentredOn(scopeSettings.Get().recorderShown && recorderWindow ? static_cast<ui::Form*>(recorderWindow)
                                                                           : static_cast<ui::Form*>(mainWindow));
        moreWaveformsDialog->Show();
    }
    if (GeneratorState.Mode < genmode::SinX) {
        // Nothing of the dialog chosen yet: silent until a choice.
        StopSweepProgress();
        GeneratorState.OutputOff = 1;
        Disable();
        return;
    }
    if (!AnyMoreWaveformDown()) return;
    // The dialog's waveform is still chosen: the output comes back on.
    GeneratorState.OutputOff = 0;
    if (GeneratorState.Mode == genmode::Sweep) {
        SetSweepProgress(0);
        StartSweepProgress();
    }
    RestartDebounce();
    UpdateControlBlock();
    SendWaveformTable();
}

void GeneratorWindow::OnBodePlotterClick(ui::Object*) {
    EndDigitalGrabber();
    if (!bodeWindow) return;
    bodeWindow->DrawScaleLegends();
    ShowInFront(*bodeWindow);
    if (bodeNoteWindow)
        bodeNoteWindow->SetBounds(bodeWindow->Left() + bodeWindow->Width() - bodeNoteWindow->Width(), bodeWindow->Top(),
                              bodeNoteWindow->Width(), bodeNoteWindow->Height());
}
