// The main window's generator panel: the "Function Generator" box along the
// bottom of the main window with the waveform buttons and the "Frequency"
// and "Output" boxes. It is the main window's copy of the generator's front
// panel (GenPanel: the controls, their handlers and the verbs that press
// them); the recorder window shows the other copy, and every handler keeps
// the two in step. The controls are made with the main window as their
// owner under the component names the settings table and the accessible
// names know.
#pragma once
#include "generator/gen_panel.h"

class GeneratorPanel : public GenPanel {
public:
    GeneratorPanel() = default;
    // Gives the main copy's registration up while the window still exists.
    ~GeneratorPanel();
    GeneratorPanel(const GeneratorPanel&) = delete;
    GeneratorPanel& operator=(const GeneratorPanel&) = delete;

    // Places the "Function Generator" box on `window` at (left, top), the
    // waveform buttons in a column at its left and GroupBox2 "Frequency"
    // and GroupBox3 "Output" beside them; binds the handlers and registers
    // the panel as the main window's copy.
    void Build(ui::Form& window, int left, int top, int width, int height);

    ui::GroupBox* groupBox = nullptr;  // "GroupBoxGenerator", "Function Generator"
};
