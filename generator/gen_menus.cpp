// The generator's menu items on the main and recorder windows.
#include "generator/fgen_window.h"
#include "generator/gen_panel_copy.h"
#include "generator/generator_windows.h"
#include "scope/panel/help_links.h"

namespace {

void ShowWaveEditor(ui::Object*) {
    if (Wave_editor1) Wave_editor1->Show();
}

void ShowWaveSequence(ui::Object*) {
    if (Form900) Form900->Show();
}

void OpenGeneratorHelp(ui::Object*) { OpenHelpFile("Fenrix.chm"); }

}  // namespace

void AddGeneratorToolsMenu(ui::MainMenu& m) {
    ui::MenuItem* tools = m.Add("Tools1", "Tools");
    m.Add("WaveEditor1", "Wave Editor", tools, ShowWaveEditor);
    m.Add("BodePlotter1", "Bode Plotter", tools, [](ui::Object*) {
        if (Form1_fgen) Form1_fgen->BodePlot1Click(Form1_fgen);
    });
    m.Add("WaveSequence1", "Wave Sequence", tools, ShowWaveSequence);
}

void AddGeneratorHelpItem(ui::MainMenu& m, ui::MenuItem* help) {
    m.Add("FunctionGenerorHelp1", "Function Generor Help", help, OpenGeneratorHelp);
}

void WireRecorderGeneratorMenus(ui::MenuItem* waveEditor, ui::MenuItem* help) {
    waveEditor->OnClick = ShowWaveEditor;
    help->OnClick = OpenGeneratorHelp;
}
