// The main window's handlers reach the Big Screen control panel's
// same-named controls through these: button states, menu marks, the
// start-up's copy of the view options and the spectrum view's buttons.
#include "acquisition/engine_calls.h"
#include "scope/windows/main_form.h"
#include "scope/windows/control_panel.h"
#include "scope/panel/panel_startup.h"

namespace {

ui::SpeedButton* PanelButton(const std::string& name) {
    return Form11 ? dynamic_cast<ui::SpeedButton*>(Form11->FindComponent(name)) : nullptr;
}

void CopyItemCheck(const char* name) {
    if (!Form1 || !Form11) return;
    ui::MenuItem* main = Form1->MainMenu1->Find(name);
    ui::MenuItem* twin = Form11->MainMenu1->Find(name);
    if (main && twin) twin->SetChecked(main->Checked());
}

void CopyLabelColour(ui::Label* main, ui::Label* twin) {
    ui::Font font = twin->GetFont();
    font.color = main->GetFont().color;
    twin->SetFont(font);
}

}  // namespace

void ControlPanelSetRunDown(bool down) {
    if (Form11) Form11->SpeedButtonRun->SetDown(down);
}

void ControlPanelSetSingleDown(bool down) {
    if (Form11) Form11->SpeedButtonSingle->SetDown(down);
}

void ControlPanelEnableSingle(bool enabled) {
    if (Form11) Form11->SpeedButtonSingle->SetEnabled(enabled);
}

void ReleaseControlPanelRunSingle() {
    ControlPanelSetRunDown(false);
    ControlPanelSetSingleDown(false);
}

void MirrorStartupStateToControlPanel() {
    if (!Form1 || !Form11) return;
    CopyLabelColour(Form1->LabelCh1, Form11->LabelCh1);
    CopyLabelColour(Form1->LabelCh2, Form11->LabelCh2);
    for (const char* item : {"DotJoin1", "RMScalculation1", "dBmValue1", "SampleRate1", "BrightGrid1",
                             "SaveRecallLastSettings1"})
        CopyItemCheck(item);
    Form11->TrackBar3->SetPosition(Form1->TrackBar3->Position());
}

void MirrorFftWindowToControlPanel(FftWindowKind kind) {
    if (!Form11) return;
    static constexpr const char* kItems[] = {"Rectangle1", "Bartlett1", "Hamming1", "Hanning1", "Blackman1", "FlatTop1"};
    for (int k = 0; k < 6; ++k)
        if (ui::MenuItem* item = Form11->MainMenu1->Find(kItems[k])) item->SetChecked(int(kind) == k);
}

void MirrorSpectrumViewToControlPanel(bool spectrum) {
    if (!Form11) return;
    (spectrum ? Form11->fft1 : Form11->SpeedButton22)->SetDown(true);
}

void MirrorSpectrumButtonToControlPanel(const std::string& name, bool down) {
    if (ui::SpeedButton* b = PanelButton(name)) b->SetDown(down);
}
