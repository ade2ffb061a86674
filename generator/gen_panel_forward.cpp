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

// The generator's range handlers of GrSpeedButton3..10.
using Handler = void (TForm1_fgen::*)(ui::Object*);
constexpr Handler kRangeHandlers[8] = {
    &TForm1_fgen::SpeedButton2Click, &TForm1_fgen::SpeedButton3Click, &TForm1_fgen::SpeedButton4Click,
    &TForm1_fgen::SpeedButton9Click, &TForm1_fgen::SpeedButton5Click, &TForm1_fgen::SpeedButton6Click,
    &TForm1_fgen::SpeedButton7Click, &TForm1_fgen::SpeedButton8Click,
};
// The generator's waveform handlers of GrSpeedButton11..14.
constexpr Handler kWaveformHandlers[4] = {
    &TForm1_fgen::SpeedButton10Click, &TForm1_fgen::SpeedButton11Click, &TForm1_fgen::SpeedButton12Click,
    &TForm1_fgen::SpeedButton1Click,
};

// Runs one of the generator window's handlers, as its button would.
void CallGeneratorHandler(Handler handler) {
    if (Form1_fgen) (Form1_fgen->*handler)(Form1_fgen);
}

constexpr int kRange5kButton = 5;
constexpr int kBarMax = 14;

void SetTopRangeCaptions(const std::string& caption) {
    for (GenPanel* p : GenPanels) genpanel::SetCaption(p->GrSpeedButton(GenPanel::kTopRangeButton), caption);
}

ui::Timer* SweepTimer() { return MainGenPanel.Timer91 ? MainGenPanel.Timer91 : RecorderGenPanel.Timer91; }

}  // namespace

GenPanel& TwinOf(const GenPanel& p) { return &p == &MainGenPanel ? RecorderGenPanel : MainGenPanel; }

// ---- sweep progress ----

void SetSweepProgress(int position) {
    for (GenPanel* p : GenPanels)
        if (p->Bar1) p->Bar1->SetPosition(position);
}

void StartSweepProgress() {
    if (ui::Timer* t = SweepTimer()) t->SetEnabled(true);
}

void StopSweepProgress() {
    if (ui::Timer* t = SweepTimer()) t->SetEnabled(false);
    SetSweepProgress(0);
}

namespace genpanel {

void Timer91Timer() {
    const GenPanel& p = MainGenPanel.Bar1 ? MainGenPanel : RecorderGenPanel;
    if (!p.Bar1) return;
    const int next = p.Bar1->Position() >= kBarMax ? 0 : p.Bar1->Position() + 1;
    SetSweepProgress(next);
}

void SliderChange(GenPanel& self, ui::TrackBar* GenPanel::*slider, Handler handler) {
    if (g_copying) return;
    GenPanel& twin = TwinOf(self);
    if (self.*slider && twin.*slider) {
        CopyingTwin copying;
        (twin.*slider)->SetPosition((self.*slider)->Position());
    }
    if (Form1_fgen) (Form1_fgen->*handler)(self.*slider);
}

void RangeButtonClick(GenPanel&, int number) {
    for (GenPanel* p : GenPanels)
        if (ui::SpeedButton* b = p->GrSpeedButton(number)) b->SetDown(true);
    CallGeneratorHandler(kRangeHandlers[number - GenPanel::kTopRangeButton]);
}

void WaveformButtonClick(GenPanel& self, int number) {
    ui::SpeedButton* button = self.GrSpeedButton(number);
    // The sweep runs again on its own.
    if (self.StopSweep) {
        self.StopSweep->SetDown(false);
        StopSweepClick(self);
    }
    // The twin takes this button's state.
    if (ui::SpeedButton* twin = TwinOf(self).GrSpeedButton(number); twin && button)
        twin->SetDown(button->Down());
    if (number == GenPanel::kMoreButton) SetTopRangeCaptions("500k");
    if (!Form1_fgen) return;
    CallGeneratorHandler(kWaveformHandlers[number - GenPanel::kSineButton]);
    // Only the sine reaches 1 MHz in the top range; its maximum follows.
    SetTopRangeCaptions(number == GenPanel::kSineButton ? "1M" : "500k");
    if (GenRangeIndex == 8) Form1_fgen->SpeedButton2Click(Form1_fgen);
}

void StopSweepClick(GenPanel& self) {
    const bool stopped = self.StopSweep && self.StopSweep->Down();
    GenSweepRun = stopped ? 0 : 1;
    if (ui::SpeedButton* twin = TwinOf(self).StopSweep) twin->SetDown(stopped);
    if (ui::Timer* t = SweepTimer()) t->SetEnabled(!stopped);
    if (Form1_fgen) Form1_fgen->asetus();
}

void SweepKindClick(GenPanel& self, bool log) {
    if (g_copying) return;
    if (ui::RadioButton* twin = log ? TwinOf(self).Log : TwinOf(self).Lin) {
        CopyingTwin copying;
        twin->SetChecked(true);
    }
    if (Form1_fgen) Form1_fgen->read_edit34();
}

void StartSweepClick(GenPanel&) {
    if (Form1_fgen) Form1_fgen->read_edit34();
}

}  // namespace genpanel

// ---- what other features press ----

void PressMainGenRange5k() { genpanel::RangeButtonClick(MainGenPanel, kRange5kButton); }

void PressMainGenSquare() {
    if (MainGenPanel.GrSpeedButton12) MainGenPanel.GrSpeedButton12->SetDown(true);
    genpanel::WaveformButtonClick(MainGenPanel, GenPanel::kSquareButton);
}

void EnableMainGeneratorControls(bool enabled) {
    GenPanel& p = MainGenPanel;
    for (ui::Control* c : {static_cast<ui::Control*>(p.FrequencyBox), static_cast<ui::Control*>(p.OutputBox),
                           static_cast<ui::Control*>(p.TrackBar4), static_cast<ui::Control*>(p.TrackBar5),
                           static_cast<ui::Control*>(p.TrackBar7)})
        if (c) c->SetEnabled(enabled);
    for (int n = 3; n <= 14; ++n)
        if (ui::SpeedButton* b = p.GrSpeedButton(n)) b->SetEnabled(enabled);
}

void GrSpeedButtonSetDown(int number, bool down) {
    // The recorder's copy shows the same state, so its button does what it
    // shows when pressed next.
    for (GenPanel* p : GenPanels)
        if (ui::SpeedButton* b = p->GrSpeedButton(number)) b->SetDown(down);
}

void GrSpeedButtonClick(int number) {
    if (number >= GenPanel::kTopRangeButton && number < GenPanel::kSineButton)
        genpanel::RangeButtonClick(MainGenPanel, number);
    else if (number >= GenPanel::kSineButton && number <= GenPanel::kMoreButton)
        genpanel::WaveformButtonClick(MainGenPanel, number);
}

void MoreWaveformsSweepSetDown(bool down) {
    if (BtnBottomDlg1_fgen) BtnBottomDlg1_fgen->SpeedButton3->SetDown(down);
}

void MoreWaveformsSweepClick() {
    if (BtnBottomDlg1_fgen) BtnBottomDlg1_fgen->SpeedButton3Click(BtnBottomDlg1_fgen);
}

void StartSweepClick() { genpanel::StartSweepClick(MainGenPanel); }
