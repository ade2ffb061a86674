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

TBtnBottomDlg1_fgen* BtnBottomDlg1_fgen = nullptr;
const bool kBtnBottomDlg1_fgenKept = module_state::Keep(BtnBottomDlg1_fgen);

namespace {

constexpr int kMoreGroup = 1;

ui::SpeedButton* WaveButton(TBtnBottomDlg1_fgen& d, const char* name, int x, const char* caption) {
    auto* b = d.Make<ui::SpeedButton>(name);
    b->SetParent(&d);
    b->SetBounds(x, 12, 110, 28);
    b->SetCaption(caption);
    b->SetGroupIndex(kMoreGroup);
    b->SetAllowAllUp(true);
    return b;
}

void ProcessWindowMessages() {
    if (ui::Application::Instance()) ui::App().ProcessPending();
}

// The main "Stop Sweep" up and its handler run: the sweep runs on its own.
void ReleaseStopSweep() {
    if (!MainGenPanel.StopSweep) return;
    MainGenPanel.StopSweep->SetDown(false);
    genpanel::StopSweepClick(MainGenPanel);
}

// Sine, Sqr and Tri up on both copies; the frequency slider shown or not.
void ReleasePanelWaveforms(bool showSlider) {
    for (GenPanel* p : GenPanels) {
        for (int n = GenPanel::kSineButton; n < GenPanel::kSineButton + 3; ++n)
            if (ui::SpeedButton* b = p->GrSpeedButton(n)) b->SetDown(false);
        genpanel::Show(p->TrackBar4, showSlider);
    }
}

void OutputOff() {
    GenOutputOff = 1;
    ProcessWindowMessages();
    if (Form1_fgen) Form1_fgen->Disable();
}

// A waveform that replaces the table: applied at once, and in the top range
// its maximum becomes 500 kHz.
void ApplyAtOnce() {
    ProcessWindowMessages();
    Form1_fgen->Timer8Timer(Form1_fgen);
    for (GenPanel* p : GenPanels) genpanel::SetCaption(p->GrSpeedButton(GenPanel::kTopRangeButton), "500k");
    if (GenRangeIndex == 8) Form1_fgen->SpeedButton2Click(Form1_fgen);
}

}  // namespace

TBtnBottomDlg1_fgen::TBtnBottomDlg1_fgen(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg1_fgen") {
    SetCaption("More Waveforms");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(Left(), Top(), 372, 96);
    SpeedButton1 = WaveButton(*this, "SpeedButton1", 8, "Sine(x)/x");
    SpeedButton1->SetHint("Sine(x)/x harmonics useable up to 2MHz");
    SpeedButton3 = WaveButton(*this, "SpeedButton3", 126, "Sweep");
    SpeedButton4 = WaveButton(*this, "SpeedButton4", 244, "Library Waveform");
    BitBtn1 = Make<ui::Button>("BitBtn1");
    BitBtn1->SetParent(this);
    BitBtn1->SetBounds(276, 56, 88, 28);
    BitBtn1->SetCaption("Close");
    BitBtn1->SetCancel(true);
    SpeedButton1->OnClick = ui::Bind(this, &TBtnBottomDlg1_fgen::SpeedButton1Click);
    SpeedButton3->OnClick = ui::Bind(this, &TBtnBottomDlg1_fgen::SpeedButton3Click);
    SpeedButton4->OnClick = ui::Bind(this, &TBtnBottomDlg1_fgen::SpeedButton4Click);
    BitBtn1->OnClick = ui::Bind(this, &TBtnBottomDlg1_fgen::BitBtn1Click);
}

void TBtnBottomDlg1_fgen::SpeedButton1Click(ui::Object*) {
    if (!Form1_fgen) return;
    ReleaseStopSweep();
    if (!SpeedButton1->Down()) {
        OutputOff();
        return;
    }
    ReleasePanelWaveforms(true);
    GenOutputOff = 0;
    Form1_fgen->sinxx_count();
    GeneratorMode = genmode::SinX;
    NoiseOrSweepSelected = 0;
    ApplyAtOnce();
}

void TBtnBottomDlg1_fgen::SpeedButton3Click(ui::Object*) {
    if (!Form1_fgen) return;
    if (!SpeedButton3->Down()) {
        StopSweepProgress();
        OutputOff();
        return;
    }
    ReleasePanelWaveforms(false);
    for (GenPanel* p : GenPanels) genpanel::DrawText(p->Image5, 10, 5, "SWEEP            ");
    GenOutputOff = 0;
    GeneratorMode = genmode::Sweep;
    NoiseOrSweepSelected = 1;
    ProcessWindowMessages();
    Form1_fgen->read_edit34();
}

void TBtnBottomDlg1_fgen::SpeedButton4Click(ui::Object*) {
    if (!Form1_fgen) return;
    if (!SpeedButton4->Down()) {
        OutputOff();
        return;
    }
    if (!Form1_fgen->file1_count()) {
        // Cancelled, or nothing could be loaded: everything stays as it was.
        SpeedButton4->SetDown(false);
        return;
    }
    ReleaseStopSweep();
    ReleasePanelWaveforms(true);
    GenOutputOff = 0;
    GeneratorMode = genmode::Library;
    NoiseOrSweepSelected = 0;
    ApplyAtOnce();
}

void TBtnBottomDlg1_fgen::BitBtn1Click(ui::Object*) {
    Hide();
    if (Form1_fgen) Form1_fgen->Repaint();
}

void ReleaseMoreWaveformsButtons() {
    if (!BtnBottomDlg1_fgen) return;
    for (ui::SpeedButton* b :
         {BtnBottomDlg1_fgen->SpeedButton1, BtnBottomDlg1_fgen->SpeedButton3, BtnBottomDlg1_fgen->SpeedButton4})
        b->SetDown(false);
}
