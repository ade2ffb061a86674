// The two copies of the generator's front panel, on the main window and on
// the recorder window: building a copy's controls on its window and binding
// its handlers, and the generator's menu items on both windows.
#pragma once
#include "generator/gen_panel.h"
#include "platform/ui/menus.h"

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

// Builds a copy's controls on `window` (its owner) into `copy`: the
// waveform buttons, the contents of the two boxes and the sweep progress
// timer.
void BuildGenPanelControls(ui::Form& window, const GenPanelPlace& place, GenPanel& copy);
// Binds the copy's controls to its handlers; the display images and entry
// boxes go straight to the generator window's handlers.
void BindGenPanelHandlers(GenPanel& copy);
// The recorder window's copy: built, registered in RecorderGenCopy() until
// the window is destroyed, and bound.
void BuildRecorderGenPanel(ui::Form& window, const GenPanelPlace& place);

// The main window's generator menu "Tools" ("Wave Editor", "Bode
// Plotter", "Wave Sequence") and its help item under `help`.
void AddGeneratorToolsMenu(ui::MainMenu& menu);
void AddGeneratorHelpItem(ui::MainMenu& menu, ui::MenuItem* help);
// The recorder's own generator items: "Wave Editor" and "Function
// Generator Help" act; its "Bode Plotter" does nothing.
void WireRecorderGeneratorMenus(ui::MenuItem* waveEditor, ui::MenuItem* help);

namespace genpanel {
// The sweep progress timer's tick: both progress bars one step on.
void OnSweepProgressTimer();
}  // namespace genpanel
