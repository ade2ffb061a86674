// The two copies of the generator's front panel, on the main window and on
// the recorder window: building a copy on its window, the handlers of its
// controls (each forwards to the generator window, which updates both
// copies), and the generator's menu items on both windows.
#pragma once
#include "generator/gen_panel.h"
#include "platform/ui/menus.h"

class TForm1_fgen;

enum class GenPanelCopy { Main, Recorder };

// Builds a copy with its "Frequency" and "Output" boxes and the waveform
// buttons at (x, y) of `parent`, wires its handlers and registers it in
// MainGenPanel or RecorderGenPanel until the window is destroyed.
void BuildGenPanel(ui::Form& window, ui::Control* parent, int x, int y, GenPanelCopy copy);

// The generator's "Tools" menu ("Wave Editor", "Bode Plotter", "Wave
// Sequence") and its help item under `help`. On the recorder "Wave
// Sequence" is hidden and "Bode Plotter" does nothing.
void AddGeneratorToolsMenu(ui::MainMenu& menu, GenPanelCopy copy);
void AddGeneratorHelpItem(ui::MainMenu& menu, ui::MenuItem* help, GenPanelCopy copy);

namespace genpanel {
// Handlers of a copy's controls (`self` is the copy whose control fired).
void RangeButtonClick(GenPanel& self, int number);     // GrSpeedButton3..10
void WaveformButtonClick(GenPanel& self, int number);  // GrSpeedButton11..14
void StopSweepClick(GenPanel& self);
void SweepKindClick(GenPanel& self, bool log);          // Lin / Log
void StartSweepClick(GenPanel& self);
void Timer91Timer();
// A slider moved: its position copied to the twin (whose own change event
// then does nothing), then the generator's handler.
void SliderChange(GenPanel& self, ui::TrackBar* GenPanel::*slider, void (TForm1_fgen::*handler)(ui::Object*));
}  // namespace genpanel
