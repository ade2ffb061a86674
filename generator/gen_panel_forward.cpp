// The handlers of both panel copies. Each control's handler puts its twin
// on the other window into the same state and then runs the generator
// window's handler, which writes both copies. A twin changed by the copy
// fires its own event once; that event finds the copy under way and stops,
// so nothing echoes back and the generator acts once.
#include "common/module_state.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel_copy.h"
#include "generator/gen_panel_entry.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"

namespace {

int g_copying = 0;
const bool kCopyingKept = module_state::Keep(g_copying);

struct CopyingTwin {
    CopyingTwin() { ++g_copying; }
    ~CopyingTwin() { --g_copying; }
    CopyingTwin(const CopyingTwin&) = delete;
    CopyingTwin& operator=(const CopyingTwin&) = delete;
};

// The generator's range handlers of addTextButton..10.
using Handler = void (GeneratorWindow::*)(ui::Object*);
constexpr Handler kRangeHandlers[8] = {
    &GeneratorWindow::OnRange500kClick, &GeneratorWindow::OnRange50kClick, &GeneratorWindow::OnRange5kClick,
    &GeneratorWindow::OnRange500HzClick, &GeneratorWindow::OnRange50HzClick, &GeneratorWindow::OnRange5HzClick,
    &GeneratorWindow::OnRange0p5HzClick, &GeneratorWindow::OnRange0p05HzClick,
};
// The generator's waveform handlers of sineButton..14.
constexpr Handler kWaveformHandlers[4] = {
    &GeneratorWindow::OnSineClick, &GeneratorWindow::OnSquareClick, &GeneratorWindow::OnTriangleClick,
    &GeneratorWindow::OnMoreWaveformsClick,
};

// Runs one of the generator window's handlers, as its button would.
void CallGeneratorHandler(Handler handler) {
    if (generatorWindow) (generatorWindow->*handler)(generatorWindow);
}

constexpr int kRange5kButton = 5;
constexpr int kBarMax = 14;

void SetTopRangeCaptions(const std::string& caption) {
    for (GenPanel* p : GenPanels) genpanel::SetCaption(p->PanelButton(GenPanel::kTopRangeButton), caption);
}

ui::Timer* SweepTimer() { return MainGenPanel.sweepProgressTimer ? MainGenPanel.sweepProgressTimer : RecorderGenPanel.sweepProgressTimer; }

}  // namespace

GenPanel& TwinOf(const GenPanel& p) { return &p == &MainGenPanel ? RecorderGenPanel : MainGenPanel; }

// ---- sweep progress ----

void SetSweepProgress(int position) {
    for (GenPanel* p : GenPanels)
        if (p->sweepProgressBar) p->sweepProgressBar->SetPosition(position);
}

void StartSweepProgress() {
    if (ui::Timer* t = SweepTimer()) t->SetEnabled(true);
}

void StopSweepProgress() {
    if (ui::Timer* t = SweepTimer()) t->SetEnabled(false);
    SetSweepProgress(0);
}

namespace genpanel {

void OnSweepProgressTimer() {
    const GenPanel& p = MainGenPanel.sweepProgressBar ? MainGenPanel : RecorderGenPanel;
    if (!p.sweepProgressBar) return;
    const int next = p.sweepProgressBar->Position() >= kBarMax ? 0 : p.sweepProgressBar->Position() + 1;
    SetSweepProgress(next);
}

void SliderChange(GenPanel& self, ui::TrackBar* GenPanel::*slider, Handler handler) {
    if (g_copying) return;
    GenPanel& twin = TwinOf(self);
    if (self.*slider && twin.*slider) {
        CopyingTwin copying;
        (twin.*slider)->SetPosition((self.*slider)->Position());
    }
    if (generatorWindow) (generatorWindow->*handler)(self.*slider);
}

void RangeButtonClick(GenPanel&, int number) {
    for (GenPanel* p : GenPanels)
        if (ui::SpeedButton* b = p->PanelButton(number)) b->SetDown(true);
    CallGeneratorHandler(kRangeHandlers[number - GenPanel::kTopRangeButton]);
}

void WaveformButtonClick(GenPanel& self, int number) {
    ui::SpeedButton* button = self.PanelButton(number);
    // The sweep runs again on its own.
    if (self.StopSweep) {
        self.StopSweep->SetDown(false);
        StopSweepClick(self);
    }
    // The twin takes this button's state.
    if (ui::SpeedButton* twin = TwinOf(self).PanelButton(number); twin && button)
        twin->SetDown(button->Down());
    if (number == GenPanel::kMoreButton) SetTopRangeCaptions("500k");
    if (!generatorWindow) return;
    CallGeneratorHandler(kWaveformHandlers[number - GenPanel::kSineButton]);
    // Only the sine reaches 1 MHz in the top range; its maximum follows.
    SetTopRangeCaptions(number == GenPanel::kSineButton ? "1M" : "500k");
    if (GeneratorState.RangeIndex == 8) generatorWindow->OnRange500kClick(generatorWindow);
}

void StopSweepClick(GenPanel& self) {
    const bool stopped = self.StopSweep && self.StopSweep->Down();
    GeneratorState.SweepRun = stopped ? 0 : 1;
    if (ui::SpeedButton* twin = TwinOf(self).StopSweep) twin->SetDown(stopped);
    if (ui::Timer* t = SweepTimer()) t->SetEnabled(!stopped);
    if (generatorWindow) generatorWindow->UpdateControlBlock();
}

void SweepKindClick(GenPanel& self, bool log) {
    if (g_copying) return;
    if (ui::RadioButton* twin = log ? TwinOf(self).Log : TwinOf(self).Lin) {
        CopyingTwin copying;
        twin->SetChecked(true);
    }
    if (generatorWindow) generatorWindow->StartSweepFromFields();
}

void StartSweepClick(GenPanel&) {
    if (generatorWindow) generatorWindow->StartSweepFromFields();
}

}  // namespace genpanel

// ---- what other features press ----

void PressMainGenRange5k() { genpanel::RangeButtonClick(MainGenPanel, kRange5kButton); }

void PressMainGenSquare() {
    if (MainGenPanel.squareButton) MainGenPanel.squareButton->SetDown(true);
    genpanel::WaveformButtonClick(MainGenPanel, GenPanel::kSquareButton);
}

void EnableMainGeneratorControls(bool enabled) {
    GenPanel& p = MainGenPanel;
    for (ui::Control* c : {static_cast<ui::Control*>(p.FrequencyBox), static_cast<ui::Control*>(p.OutputBox),
                           static_cast<ui::Control*>(p.frequencySlider), static_cast<ui::Control*>(p.dutySlider),
                           static_cast<ui::Control*>(p.amplitudeSlider)})
        if (c) c->SetEnabled(enabled);
    for (int n = 3; n <= 14; ++n)
        if (ui::SpeedButton* b = p.PanelButton(n)) b->SetEnabled(enabled);
}

void SetPanelButtonDown(int number, bool down) {
    // The recorder's copy shows the same state, so its button does what it
    // shows when pressed next.
    for (GenPanel* p : GenPanels)
        if (ui::SpeedButton* b = p->PanelButton(number)) b->SetDown(down);
}

void ClickPanelButton(int number) {
    if (number >= GenPanel::kTopRangeButton && number < GenPanel::kSineButton)
        genpanel::RangeButtonClick(MainGenPanel, number);
    else if (number >= GenPanel::kSineButton && number <= GenPanel::kMoreButton)
        genpanel::WaveformButtonClick(MainGenPanel, number);
}

void MoreWaveformsSweepSetDown(bool down) {
    if (moreWaveformsDialog) moreWaveformsDialog->sweepButton->SetDown(down);
}

void MoreWaveformsSweepClick() {
    if (moreWaveformsDialog) moreWaveformsDialog->OnSweepClick(moreWaveformsDialog);
}

void StartSweepClick() { genpanel::StartSweepClick(MainGenPanel); }
