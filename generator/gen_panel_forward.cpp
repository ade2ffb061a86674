// The handlers and verbs of both panel copies, and where both copies are
// kept: the main window's registered one and the recorder window's. Each control's handler puts its twin on the other
// window into the same state and then runs the generator window's handler,
// which writes both copies. A twin changed by the copy fires its own event
// once; that event finds the copy under way and stops, so nothing echoes
// back and the generator acts once.
#include <string_view>

#include "common/module_state.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel_copy.h"
#include "generator/gen_panel_entry.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"

namespace {

int g_copying = 0;
// The main window's registered copy, and the empty copy that stands for it
// while none is registered (nothing ever writes its null controls).
GenPanel* g_mainGenCopy = nullptr;
GenPanel g_noMainGenCopy;
GenPanel g_recorderGenCopy;
const bool kCopyingKept = module_state::Keep(g_copying, g_mainGenCopy, g_noMainGenCopy, g_recorderGenCopy);

struct CopyingTwin {
    CopyingTwin() { ++g_copying; }
    ~CopyingTwin() { --g_copying; }
    CopyingTwin(const CopyingTwin&) = delete;
    CopyingTwin& operator=(const CopyingTwin&) = delete;
};

// The generator's range handlers of PanelButton 3..10.
using Handler = void (GeneratorWindow::*)(ui::Object*);
constexpr Handler kRangeHandlers[8] = {
    &GeneratorWindow::OnRange500kClick, &GeneratorWindow::OnRange50kClick, &GeneratorWindow::OnRange5kClick,
    &GeneratorWindow::OnRange500HzClick, &GeneratorWindow::OnRange50HzClick, &GeneratorWindow::OnRange5HzClick,
    &GeneratorWindow::OnRange0p5HzClick, &GeneratorWindow::OnRange0p05HzClick,
};
// The generator's waveform handlers of PanelButton 11..14.
constexpr Handler kWaveformHandlers[4] = {
    &GeneratorWindow::OnSineClick, &GeneratorWindow::OnSquareClick, &GeneratorWindow::OnTriangleClick,
    &GeneratorWindow::OnMoreWaveformsClick,
};

// Runs one of the generator window's handlers, as its button would.
void CallGeneratorHandler(Handler handler) {
    if (generatorWindow) (generatorWindow->*handler)(generatorWindow);
}

constexpr int kBarMax = 14;

void SetTopRangeCaptions(const std::string& caption) {
    for (GenPanel* p : GenPanels()) genpanel::SetCaption(p->PanelButton(GenPanel::kTopRangeButton), caption);
}

ui::Timer* SweepTimer() {
    const GenPanel& main = MainGenCopy();
    return main.sweepProgressTimer ? main.sweepProgressTimer : RecorderGenCopy().sweepProgressTimer;
}

}  // namespace

GenPanel& MainGenCopy() { return g_mainGenCopy ? *g_mainGenCopy : g_noMainGenCopy; }

GenPanel& RecorderGenCopy() { return g_recorderGenCopy; }

void RegisterMainGenCopy(GenPanel* copy) { g_mainGenCopy = copy; }

void UnregisterMainGenCopy(const GenPanel* copy) {
    if (g_mainGenCopy == copy) g_mainGenCopy = nullptr;
}

GenPanel& TwinOf(const GenPanel& p) { return &p == &MainGenCopy() ? RecorderGenCopy() : MainGenCopy(); }

// ---- sweep progress ----

void SetSweepProgress(int position) {
    for (GenPanel* p : GenPanels())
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
    const GenPanel& p = MainGenCopy().sweepProgressBar ? MainGenCopy() : RecorderGenCopy();
    if (!p.sweepProgressBar) return;
    const int next = p.sweepProgressBar->Position() >= kBarMax ? 0 : p.sweepProgressBar->Position() + 1;
    SetSweepProgress(next);
}

}  // namespace genpanel

// ---- handlers ----

void GenPanel::SliderMoved(ui::TrackBar* GenPanel::*slider, Handler handler) {
    if (g_copying) return;
    GenPanel& twin = TwinOf(*this);
    if (this->*slider && twin.*slider) {
        CopyingTwin copying;
        (twin.*slider)->SetPosition((this->*slider)->Position());
    }
    if (generatorWindow) (generatorWindow->*handler)(this->*slider);
}

void GenPanel::OnFrequencySliderChange(ui::Object*) {
    SliderMoved(&GenPanel::frequencySlider, &GeneratorWindow::OnFrequencySliderChange);
}

void GenPanel::OnDutySliderChange(ui::Object*) { SliderMoved(&GenPanel::dutySlider, &GeneratorWindow::OnDutySliderChange); }

void GenPanel::OnOffsetSliderChange(ui::Object*) {
    SliderMoved(&GenPanel::offsetSlider, &GeneratorWindow::OnOffsetSliderChange);
}

void GenPanel::OnAmplitudeSliderChange(ui::Object*) {
    SliderMoved(&GenPanel::amplitudeSlider, &GeneratorWindow::OnAmplitudeSliderChange);
}

void GenPanel::OnRangeClick(int number) {
    for (GenPanel* p : GenPanels())
        if (ui::SpeedButton* b = p->PanelButton(number)) b->SetDown(true);
    CallGeneratorHandler(kRangeHandlers[number - kTopRangeButton]);
}

void GenPanel::OnWaveformClick(int number) {
    ui::SpeedButton* button = PanelButton(number);
    // The sweep runs again on its own.
    if (StopSweep) {
        StopSweep->SetDown(false);
        OnStopSweepClick(StopSweep);
    }
    // The twin takes this button's state.
    if (ui::SpeedButton* twin = TwinOf(*this).PanelButton(number); twin && button)
        twin->SetDown(button->Down());
    if (number == kMoreButton) SetTopRangeCaptions("500k");
    if (!generatorWindow) return;
    CallGeneratorHandler(kWaveformHandlers[number - kSineButton]);
    // Only the sine reaches 1 MHz in the top range; its maximum follows.
    SetTopRangeCaptions(number == kSineButton ? "1M" : "500k");
    if (GeneratorState.RangeIndex == 8) generatorWindow->OnRange500kClick(generatorWindow);
}

void GenPanel::OnStopSweepClick(ui::Object*) {
    const bool stopped = StopSweep && StopSweep->Down();
    GeneratorState.SweepRun = stopped ? 0 : 1;
    if (ui::SpeedButton* twin = TwinOf(*this).StopSweep) twin->SetDown(stopped);
    if (ui::Timer* t = SweepTimer()) t->SetEnabled(!stopped);
    if (generatorWindow) generatorWindow->UpdateControlBlock();
}

void GenPanel::SweepKindClicked(bool log) {
    if (g_copying) return;
    if (ui::RadioButton* twin = log ? TwinOf(*this).Log : TwinOf(*this).Lin) {
        CopyingTwin copying;
        twin->SetChecked(true);
    }
    if (generatorWindow) generatorWindow->StartSweepFromFields();
}

void GenPanel::OnLinClick(ui::Object*) { SweepKindClicked(false); }

void GenPanel::OnLogClick(ui::Object*) { SweepKindClicked(true); }

void GenPanel::OnStartSweepClick(ui::Object*) {
    if (generatorWindow) generatorWindow->StartSweepFromFields();
}

// ---- verbs ----

void GenPanel::PressWave(GenWave wave) {
    const int number = kSineButton + int(wave);
    if (ui::SpeedButton* b = PanelButton(number)) b->SetDown(true);
    OnWaveformClick(number);
}

bool GenPanel::PressRange(std::string_view caption) {
    for (int i = 0; i < 8; ++i)
        if (caption == kRangeCaptions[i]) {
            OnRangeClick(kTopRangeButton + i);
            return true;
        }
    return false;
}

void GenPanel::MoveAmplitude(int position) { genpanel::SetPosition(amplitudeSlider, position); }

void GenPanel::MoveDuty(int position) { genpanel::SetPosition(dutySlider, position); }

void GenPanel::SetSweepStopped(bool stopped) {
    if (StopSweep) StopSweep->SetDown(stopped);
    OnStopSweepClick(StopSweep);
}

void GenPanel::PressStartSweep() { OnStartSweepClick(StartSweep); }

void GenPanel::SetControlsEnabled(bool enabled) {
    for (ui::Control* c : {static_cast<ui::Control*>(FrequencyBox), static_cast<ui::Control*>(OutputBox),
                           static_cast<ui::Control*>(frequencySlider), static_cast<ui::Control*>(dutySlider),
                           static_cast<ui::Control*>(amplitudeSlider)})
        if (c) c->SetEnabled(enabled);
    for (int n = kTopRangeButton; n <= kMoreButton; ++n)
        if (ui::SpeedButton* b = PanelButton(n)) b->SetEnabled(enabled);
}

// ---- what other features press ----

void SetPanelButtonDown(int number, bool down) {
    // The recorder's copy shows the same state, so its button does what it
    // shows when pressed next.
    for (GenPanel* p : GenPanels())
        if (ui::SpeedButton* b = p->PanelButton(number)) b->SetDown(down);
}

void ClickPanelButton(int number) {
    if (number >= GenPanel::kTopRangeButton && number < GenPanel::kSineButton)
        MainGenCopy().OnRangeClick(number);
    else if (number >= GenPanel::kSineButton && number <= GenPanel::kMoreButton)
        MainGenCopy().OnWaveformClick(number);
}

void MoreWaveformsSweepSetDown(bool down) {
    if (moreWaveformsDialog) moreWaveformsDialog->sweepButton->SetDown(down);
}

void MoreWaveformsSweepClick() {
    if (moreWaveformsDialog) moreWaveformsDialog->OnSweepClick(moreWaveformsDialog);
}
