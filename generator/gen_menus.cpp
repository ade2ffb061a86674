// The generator's menu items on the main and recorder windows.
#include "generator/fgen_window.h"
#include "generator/gen_panel_copy.h"
#include "generator/generator_windows.h"
#include "scope/panel/help_links.h"

namespace {

// Does nothing while the editor window does not exist.
void ShowWaveEditor(ui::Object*) {
    if (waveEditorWindow) ShowInFront(*waveEditorWindow);
}

void ShowWaveSequence(ui::Object*) {
    if (waveSequenceWindow) ShowInFront(*waveSequenceWindow);
}

void OpenGeneratorHelp(ui::Object*) { OpenHelpFile("Fenrix.chm"); }

}  // namespace

// Builds the Tools menu under the main menu.
void AddGeneratorToolsMenu(ui::MainMenu& m) {
    ui::MenuItem* tools = m.Add("toolsMenu", "Tools");
    m.Add("waveEditorMenuItem", "Wave Editor", tools, ShowWaveEditor);
    // The Bode item calls the generator window's own handler with the window as sender, and does
    // nothing while no generator window exists.
    m.Add("bodePlotterMenuItem", "Bode Plotter", tools, [](ui::Object*) {
        if (generatorWindow) generatorWindow->OnBodePlotterClick(generatorWindow);
    });
    m.Add("waveSequenceMenuItem", "Wave Sequence", tools, ShowWaveSequence);
}

void AddGeneratorHelpItem(ui::MainMenu& m, ui::MenuItem* help) {
    m.Add("generatorHelpMenuItem", "Function Generor Help", help, OpenGeneratorHelp);
}

// The recorder's items already exist, so only their click handlers are set, to the same handlers
// as the main menu's items.
void WireRecorderGeneratorMenus(ui::MenuItem* waveEditor, ui::MenuItem* help) {
    waveEditor->OnClick = ShowWaveEditor;
    help->OnClick = OpenGeneratorHelp;
}
