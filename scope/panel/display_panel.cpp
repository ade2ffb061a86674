// The display box: its build steps and its verbs. The handlers are defined
// with their features (see display_panel.h).
#include "scope/panel/display_panel.h"

#include "scope/panel/front_panel_controls.h"
#include "scope/windows/main_form.h"

namespace {

// The two view buttons' group ("Persist" beside them is a toggle of its own).
constexpr int kDisplayViewGroup = 23;

// Sets the button down or up, then clicks it: the handler bound to it runs.
void PressDisplayButton(ui::SpeedButton* button, bool down) {
    // The state is set before the click so the bound handler, which runs inside Click, finds the
    // button already down or up as asked; the click happens even when the button already stood
    // that way.
    button->SetDown(down);
    button->Click();
}

}  // namespace

// ---- build steps ----

void DisplayPanel::BuildBox(MainWindow& window, int left, int top, int width, int height) {
    // Every later build step dereferences window_, so BuildBox has to run before any of them.
    window_ = &window;
    groupBox = panel::Place<ui::GroupBox>(window, "GroupBoxDisplay", &window, left, top, width, height, "Display");
}

void DisplayPanel::BuildViewButtons() {
    using panel::PlaceButton;
    MainWindow& f = *window_;
    // Both view buttons share kDisplayViewGroup; "Oscilloscope" starts down through SetDown alone,
    // so its handler does not run at build time.
    oscilloscopeViewButton =
        PlaceButton(f, "oscilloscopeViewButton", groupBox, 524, 18, 140, 24, "Oscilloscope", kDisplayViewGroup);
    oscilloscopeViewButton->SetDown(true);
    oscilloscopeViewButton->OnClick = ui::Bind(this, &DisplayPanel::OnOscilloscopeViewClick);
    spectrumViewButton =
        PlaceButton(f, "spectrumViewButton", groupBox, 524, 46, 140, 24, "Spectrum Analyzer", kDisplayViewGroup);
    spectrumViewButton->OnClick = ui::Bind(this, &DisplayPanel::OnSpectrumViewClick);
}

void DisplayPanel::BuildInstrumentButtons() {
    using panel::PlaceButton;
    MainWindow& f = *window_;
    // Group index 0 is passed for all three instrument buttons, so they share no group number with
    // the view buttons or the toggles.
    transientRecorderButton =
        PlaceButton(f, "transientRecorderButton", groupBox, 376, 14, 140, 22, "Transient Recorder", 0);
    circuitAnalyzerButton = PlaceButton(f, "circuitAnalyzerButton", groupBox, 376, 38, 140, 22, "Circuit Analyzer", 0);
    functionGeneratorButton =
        PlaceButton(f, "functionGeneratorButton", groupBox, 376, 62, 140, 22, "Function Generator", 0);
    transientRecorderButton->OnClick = ui::Bind(this, &DisplayPanel::OnTransientRecorderClick);
    circuitAnalyzerButton->OnClick = ui::Bind(this, &DisplayPanel::OnCircuitAnalyzerClick);
    functionGeneratorButton->OnClick = ui::Bind(this, &DisplayPanel::OnFunctionGeneratorClick);
}

void DisplayPanel::BuildPersistButton() {
    persistButton = panel::PlaceButton(*window_, "persistButton", groupBox, 8, 18, 80, 24, "Persist", panel::kGroupPersist);
    // With AllowAllUp the only button of its group can be raised again by a click, which is what
    // makes "Persist" toggle.
    persistButton->SetAllowAllUp(true);
    persistButton->OnClick = ui::Bind(this, &DisplayPanel::OnPersistClick);
}

void DisplayPanel::BuildHistoryButton() {
    // "History" is a Panel rather than a SpeedButton, so it has no down state, and ShowHistoryBar
    // can only click it.
    historyPanel = panel::Place<ui::Panel>(*window_, "History", groupBox, 8, 46, 80, 24, "History");
    historyPanel->OnClick = ui::Bind(this, &DisplayPanel::OnHistoryClick);
}

void DisplayPanel::BuildMathResultButton() {
    mathResultButton = panel::PlaceButton(*window_, "mathResultButton", groupBox, 96, 18, 100, 24, "Ch1 + Ch2",
                                          panel::kGroupMathResult);
    mathResultButton->SetAllowAllUp(true);
    // The button is hidden from the start, but ShowMathResult still presses it and runs its
    // handler while it is invisible.
    mathResultButton->SetVisible(false);
    mathResultButton->OnClick = ui::Bind(this, &DisplayPanel::OnMathResultClick);
}

// ---- verbs ----

void DisplayPanel::ShowOscilloscope() { PressDisplayButton(oscilloscopeViewButton, true); }
// No verb raises a view button; entering the other view is the only way to change which one is
// down.
void DisplayPanel::ShowSpectrum() { PressDisplayButton(spectrumViewButton, true); }

// The instrument verbs click without setting any down state, since these buttons do not use one.
void DisplayPanel::OpenRecorder() { transientRecorderButton->Click(); }
void DisplayPanel::OpenCircuitAnalyzer() { circuitAnalyzerButton->Click(); }
void DisplayPanel::OpenGenerator() { functionGeneratorButton->Click(); }

void DisplayPanel::SetPersist(bool down) { PressDisplayButton(persistButton, down); }

void DisplayPanel::ShowHistoryBar() { historyPanel->Click(); }

// Passing false raises the toggle and still clicks it, so the handler runs for the plain channels.
void DisplayPanel::ShowMathResult(bool shown) { PressDisplayButton(mathResultButton, shown); }
