// The main window's handlers reach the Big Screen control panel's
// same-named controls through these: button states, menu marks, the
// start-up's copy of the view options and the spectrum view's buttons.
#include "acquisition/engine_calls.h"
#include "common/scope_settings.h"
#include "scope/windows/main_form.h"
#include "scope/windows/control_panel.h"
#include "scope/panel/panel_startup.h"

namespace {

// Returns the panel's control of that name, or null when there is no panel or that control is not
// a speed button, so callers skip missing twins.
ui::SpeedButton* PanelButton(const std::string& name) {
    return bigScreenPanel ? dynamic_cast<ui::SpeedButton*>(bigScreenPanel->FindComponent(name)) : nullptr;
}

// Copies the check mark of the main window's item to the panel's item of the same name; does
// nothing when either window or either item is missing.
void CopyItemCheck(const char* name) {
    if (!mainWindow || !bigScreenPanel) return;
    ui::MenuItem* main = mainWindow->mainMenu->Find(name);
    ui::MenuItem* twin = bigScreenPanel->mainMenu->Find(name);
    if (main && twin) twin->SetChecked(main->Checked());
}

// Only the colour is taken over; the twin keeps its own font face and size.
void CopyLabelColour(ui::Label* main, ui::Label* twin) {
    ui::Font font = twin->GetFont();
    font.color = main->GetFont().color;
    twin->SetFont(font);
}

}  // namespace

// Only the panel pointer is checked; the panel's runButton and singleButton are assumed to exist.
void ControlPanelSetRunDown(bool down) {
    if (bigScreenPanel) bigScreenPanel->runButton->SetDown(down);
}

void ControlPanelSetSingleDown(bool down) {
    if (bigScreenPanel) bigScreenPanel->singleButton->SetDown(down);
}

void ControlPanelEnableSingle(bool enabled) {
    if (bigScreenPanel) bigScreenPanel->singleButton->SetEnabled(enabled);
}

// Releases both buttons but leaves Single's enabled state as it is.
void ReleaseControlPanelRunSingle() {
    ControlPanelSetRunDown(false);
    ControlPanelSetSingleDown(false);
}

// Copies the channel label colours, six menu check marks and the trigger level from the scope
// settings.
void MirrorStartupStateToControlPanel() {
    if (!mainWindow || !bigScreenPanel) return;
    CopyLabelColour(mainWindow->ch1Panel.label, bigScreenPanel->LabelCh1);
    CopyLabelColour(mainWindow->ch2Panel.label, bigScreenPanel->LabelCh2);
    for (const char* item : {"dotJoinMenuItem", "rmsValueMenuItem", "dbmValueMenuItem", "sampleRateMenuItem", "brightGridMenuItem",
                             "saveRecallLastSettingsMenuItem"})
        CopyItemCheck(item);
    bigScreenPanel->triggerLevelSlider->SetPosition(scopeSettings.Get().triggerLevel);
}

// The kind's integer value indexes kItems: kind 0 checks the rectangle item and unchecks the other
// five.
void MirrorFftWindowToControlPanel(FftWindowKind kind) {
    if (!bigScreenPanel) return;
    static constexpr const char* kItems[] = {"rectangleWindowMenuItem", "bartlettWindowMenuItem", "hammingWindowMenuItem", "hanningWindowMenuItem", "blackmanWindowMenuItem", "flatTopWindowMenuItem"};
    for (int k = 0; k < 6; ++k)
        if (ui::MenuItem* item = bigScreenPanel->mainMenu->Find(kItems[k])) item->SetChecked(int(kind) == k);
}

// Only the chosen button is set down here; the other is not released by this code.
void MirrorSpectrumViewToControlPanel(bool spectrum) {
    if (!bigScreenPanel) return;
    (spectrum ? bigScreenPanel->spectrumViewButton : bigScreenPanel->oscilloscopeViewButton)->SetDown(true);
}

// Does nothing when there is no panel or no button of that name.
void MirrorSpectrumButtonToControlPanel(const std::string& name, bool down) {
    if (ui::SpeedButton* b = PanelButton(name)) b->SetDown(down);
}
