// The More Waveforms dialog: sin(x)/x, the frequency sweep and a waveform
// from a library file. Each button acts on its own state after the click.
#include "generator/fgen_window.h"
#include "common/module_state.h"
#include "generator/gen_panel.h"
#include "generator/gen_panel_copy.h"
#include "generator/gen_panel_entry.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "platform/ui/application.h"

MoreWaveformsDialog* moreWaveformsDialog = nullptr;
const bool kMoreWaveformsDialogKept = module_state::Keep(moreWaveformsDialog);

namespace {

// One group index with all-up allowed: the handlers read Down() after each click, and a raised
// button means its waveform was switched off.
constexpr int kMoreGroup = 1;

ui::SpeedButton* WaveButton(MoreWaveformsDialog& d, const char* name, int x, const char* caption) {
    auto* b = d.Make<ui::SpeedButton>(name);
    b->SetParent(&d);
    b->SetBounds(x, 12, 110, 28);
    b->SetCaption(caption);
    b->SetGroupIndex(kMoreGroup);
    b->SetAllowAllUp(true);
    return b;
}

// The main "Stop Sweep" up and its handler run: the sweep runs on its own.
void ReleaseStopSweep() {
    // Does nothing while the main copy has no Stop Sweep button.
    if (MainGenCopy().StopSweep) MainGenCopy().SetSweepStopped(false);
}

// Sine, Sqr and Tri up on both copies; the frequency slider shown or not.
void ReleasePanelWaveforms(bool showSlider) {
    // Buttons kSineButton to kSineButton + 2 are the panel's Sine, Sqr and Tri; both copies are
    // updated so they stay in step.
    for (GenPanel* p : GenPanels()) {
        for (int n = GenPanel::kSineButton; n < GenPanel::kSineButton + 3; ++n)
            if (ui::SpeedButton* b = p->PanelButton(n)) b->SetDown(false);
        genpanel::Show(p->frequencySlider, showSlider);
    }
}

void OutputOff() {
    // The flag is set before the message pump runs, and the generator window, when present, is
    // disabled afterwards.
    GeneratorState.OutputOff = 1;
    ProcessWindowMessages();
    if (generatorWindow) generatorWindow->Disable();
}

// A waveform that replaces the table: applied at once, and in the top range
// its maximum becomes 500 kHz.
void ApplyAtOnce() {
    // Needs generatorWindow; each caller returns early without it. The apply timer's handler is
    // run directly so the new table takes effect without waiting, and when RangeIndex is 8 the
    // 500k handler is rerun after the caption reset.
    ProcessWindowMessages();
    generatorWindow->OnApplyTimer(generatorWindow);
    for (GenPanel* p : GenPanels()) genpanel::SetCaption(p->PanelButton(GenPanel::kTopRangeButton), "500k");
    if (GeneratorState.RangeIndex == 8) generatorWindow->OnRange500kClick(generatorWindow);
}

}  // namespace

MoreWaveformsDialog::MoreWaveformsDialog(ui::Component* owner) : ui::Form(owner, "moreWaveformsDialog") {
    SetCaption("More Waveforms");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(Left(), Top(), 372, 96);
    sinXButton = WaveButton(*this, "sinXButton", 8, "Sine(x)/x");
    sinXButton->SetHint("Sine(x)/x harmonics useable up to 2MHz");
    sinXButton->SetShowHint(true);
    sweepButton = WaveButton(*this, "sweepButton", 126, "Sweep");
    libraryWaveformButton = WaveButton(*this, "libraryWaveformButton", 244, "Library Waveform");
    closeButton = Make<ui::Button>("closeButton");
    closeButton->SetParent(this);
    closeButton->SetBounds(276, 56, 88, 28);
    closeButton->SetCaption("Close");
    closeButton->SetCancel(true);
    sinXButton->OnClick = ui::Bind(this, &MoreWaveformsDialog::OnSinXClick);
    sweepButton->OnClick = ui::Bind(this, &MoreWaveformsDialog::OnSweepClick);
    libraryWaveformButton->OnClick = ui::Bind(this, &MoreWaveformsDialog::OnLibraryWaveformClick);
    closeButton->OnClick = ui::Bind(this, &MoreWaveformsDialog::OnCloseClick);
}

void MoreWaveformsDialog::OnSinXClick(ui::Object*) {
    if (!generatorWindow) return;
    ReleaseStopSweep();
    if (!sinXButton->Down()) {
        OutputOff();
        return;
    }
    // On: Stop Sweep is released and the panel waveforms are raised with the slider shown, then
    // the sin(x)/x master is built before Mode changes and the apply runs.
    ReleasePanelWaveforms(true);
    GeneratorState.OutputOff = 0;
    generatorWindow->BuildSinXMaster();
    GeneratorState.Mode = genmode::SinX;
    GeneratorState.NoiseOrSweepSelected = 0;
    ApplyAtOnce();
}

void MoreWaveformsDialog::OnSweepClick(ui::Object*) {
    if (!generatorWindow) return;
    if (!sweepButton->Down()) {
        // Raising Sweep stops the sweep's progress before the output goes off.
        StopSweepProgress();
        OutputOff();
        return;
    }
    ReleasePanelWaveforms(false);
    for (GenPanel* p : GenPanels()) genpanel::DrawText(p->frequencyDisplay, 10, 5, "SWEEP            ");
    GeneratorState.OutputOff = 0;
    // Only this path sets NoiseOrSweepSelected; the slider stays hidden and the sweep starts from
    // the panel's sweep fields.
    GeneratorState.Mode = genmode::Sweep;
    GeneratorState.NoiseOrSweepSelected = 1;
    ProcessWindowMessages();
    generatorWindow->StartSweepFromFields();
}

void MoreWaveformsDialog::OnLibraryWaveformClick(ui::Object*) {
    if (!generatorWindow) return;
    if (!libraryWaveformButton->Down()) {
        OutputOff();
        return;
    }
    // The file is chosen and loaded before any state changes, so only a successful load switches
    // the panels and Mode.
    if (!generatorWindow->ChooseAndLoadLibraryFile()) {
        // Cancelled, or nothing could be loaded: everything stays as it was.
        libraryWaveformButton->SetDown(false);
        return;
    }
    ReleaseStopSweep();
    ReleasePanelWaveforms(true);
    GeneratorState.OutputOff = 0;
    GeneratorState.Mode = genmode::Library;
    GeneratorState.NoiseOrSweepSelected = 0;
    ApplyAtOnce();
}

void MoreWaveformsDialog::OnCloseClick(ui::Object*) {
    // Hidden, not freed, so ReleaseMoreWaveformsButtons can still reach its buttons later.
    Hide();
    if (generatorWindow) generatorWindow->Repaint();
}

void ReleaseMoreWaveformsButtons() {
    // Returns at once before the dialog exists; otherwise all three buttons are set up.
    if (!moreWaveformsDialog) return;
    for (ui::SpeedButton* b :
         {moreWaveformsDialog->sinXButton, moreWaveformsDialog->sweepButton, moreWaveformsDialog->libraryWaveformButton})
        b->SetDown(false);
}
