// The two copies of the generator's front panel, on the main window and on
// the recorder window: building a copy on its window, the handlers of its
// controls (each forwards to the generator window, which updates both
// copies), and the generator's menu items on both windows.
#pragma once
#include "generator/gen_panel.h"
#include "platform/ui/menus.h"

class GeneratorWindow;

enum class GenPanelCopy { Main, Recorder };

// Where a window puts its copy: the "Frequency" and "Output" boxes (their
// contents follow the boxes' widths) and the four waveform buttons, in a
// column or in a row from (buttonsX, buttonsY) of buttonsParent.
struct GenPanelPlace {
    ui::GroupBox* frequencyBox;
    ui::GroupBox* outputBox;
    ui::Control* buttonsParent;
    int buttonsX;
    int buttonsY;
    bool buttonsInRow;
};

// Builds a copy's controls, wires its handlers and registers it in
// MainGenPanel or RecorderGenPanel until the window is destroyed.
void BuildGenPanel(ui::Form& window, const GenPanelPlace& place, GenPanelCopy copy);
// The main window's copy: the waveform buttons at (x, y) of `parent`, its
// boxes GroupBox2 "Frequency" and GroupBox3 "Output" beside them.
void BuildMainGenPanel(ui::Form& window, ui::Control* parent, int x, int y);

// The main window's generator menu "Tools" ("Wave Editor", "Bode
// Plotter", "Wave Sequence") and its help item under `help`.
void AddGeneratorToolsMenu(ui::MainMenu& menu);
void AddGeneratorHelpItem(ui::MainMenu& menu, ui::MenuItem* help);
// The recorder's own generator items: "Wave Editor" and "Function
// Generator Help" act; its "Bode Plotter" does nothing.
void WireRecorderGeneratorMenus(ui::MenuItem* waveEditor, ui::MenuItem* help);

namespace genpanel {
// Handlers of a copy's controls (`self` is the copy whose control fired).
void RangeButtonClick(GenPanel& self, int number);     // addTextButton..10
void WaveformButtonClick(GenPanel& self, int number);  // sineButton..14
void StopSweepClick(GenPanel& self);
void SweepKindClick(GenPanel& self, bool log);          // Lin / Log
void StartSweepClick(GenPanel& self);
void OnSweepProgressTimer();
// A slider moved: its position copied to the twin (whose own change event
// then does nothing), then the generator's handler.
void SliderChange(GenPanel& self, ui::TrackBar* GenPanel::*slider, void (GeneratorWindow::*handler)(ui::Object*));
}  // namespace genpanel
