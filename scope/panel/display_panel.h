// The display box of the main window, under the scope image: "Persist",
// "History" (shows the history bar), the math result button, the
// instrument buttons "Transient Recorder", "Circuit Analyzer" and "Function
// Generator", and the view buttons "Oscilloscope" / "Spectrum Analyzer".
// The panel owns the box's controls (created on the main window, which owns
// them as components) and their handlers; the handlers of the view buttons
// and the toggles mirror their state into the same-named twins on the Big
// Screen control panel.
//
// The box's controls are made by several builders of the main window, each
// at its place in the window's creation order (which is the Tab order): the
// box with the front panel, the view buttons with the spectrum controls, the
// instrument buttons with the status-line buttons, "Persist" after the
// cursor menu, "History" with the history bar and the math result button
// with the Math menu. The build steps below are called from those places.
//
// Callers and tests go through the verbs: a press sets the button's state
// and clicks it, so the handler bound to it runs as on a user's click.
#pragma once

#include "platform/ui/stdctrls.h"

class MainWindow;

class DisplayPanel {
public:
    // ---- build steps, in the main window's creation order ----
    // The "Display" box on `window` at (left, top).
    void BuildBox(MainWindow& window, int left, int top, int width, int height);
    // "Oscilloscope" (down) and "Spectrum Analyzer", one button group.
    void BuildViewButtons();
    // "Transient Recorder", "Circuit Analyzer" and "Function Generator".
    void BuildInstrumentButtons();
    // "Persist", a toggle.
    void BuildPersistButton();
    // "History", the panel that shows the history bar.
    void BuildHistoryButton();
    // The math result button "Ch1 + Ch2", a toggle hidden until a function is chosen.
    void BuildMathResultButton();

    // ---- verbs ----
    // Presses a view button: the view is entered (or kept) as on a click.
    void ShowOscilloscope();
    void ShowSpectrum();
    // Clicks an instrument button.
    void OpenRecorder();
    void OpenCircuitAnalyzer();
    void OpenGenerator();
    // Sets "Persist" down or up and runs its handler, even when it already
    // stood so (the handler clears and redraws for the state it finds).
    void SetPersist(bool down);
    // Clicks "History": the panel hides and the history bar takes its place.
    void ShowHistoryBar();
    // Sets the math result button down (the function's result) or up (the
    // plain channels) and runs its handler, even when it already stood so.
    void ShowMathResult(bool shown);

    // ---- controls ----
    ui::GroupBox* groupBox = nullptr;  // "Display"
    ui::SpeedButton *oscilloscopeViewButton = nullptr, *spectrumViewButton = nullptr;  // "Oscilloscope", "Spectrum Analyzer"
    ui::SpeedButton* transientRecorderButton = nullptr;                               // "Transient Recorder"
    ui::SpeedButton* circuitAnalyzerButton = nullptr;                                 // "Circuit Analyzer"
    ui::SpeedButton* functionGeneratorButton = nullptr;                               // "Function Generator"
    ui::SpeedButton* persistButton = nullptr;                                         // "Persist" (toggle)
    ui::Panel* historyPanel = nullptr;                                                // "History"
    ui::SpeedButton* mathResultButton = nullptr;  // result of the chosen math function (toggle)

    // ---- handlers (bound to the controls; the Big Screen control panel's
    // twins and a few callers run one without pressing its button). Each is
    // defined with its feature: the views in spectrum_view.cpp, the
    // instruments in instrument_switch.cpp, "Persist" in
    // persistence_button.cpp, "History" in history_bar.cpp and the math
    // result in math_menu.cpp ----
    void OnOscilloscopeViewClick(ui::Object* Sender);
    void OnSpectrumViewClick(ui::Object* Sender);
    void OnTransientRecorderClick(ui::Object* Sender);
    void OnCircuitAnalyzerClick(ui::Object* Sender);
    void OnFunctionGeneratorClick(ui::Object* Sender);
    void OnPersistClick(ui::Object* Sender);
    void OnHistoryClick(ui::Object* Sender);
    void OnMathResultClick(ui::Object* Sender);

private:
    MainWindow* window_ = nullptr;
};
