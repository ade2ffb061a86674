// The generator window's master-table fillers: each fills GeneratorTables.MasterWave
// (or the Wave Editor's preview table) and sends nothing.
#include "generator/fgen_window.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "generator/master_tables.h"

// Sets MasterIsSine to 1 so that SelectPanelWaveform, when Sine or Triangle is chosen, finds the
// sine already in the table and does not fill it again; each other master filler here clears the
// flag.
void GeneratorWindow::BuildSineMaster() {
    gen::FillSine(GeneratorTables.MasterWave.data());
    GeneratorState.MasterIsSine = 1;
}

void GeneratorWindow::BuildSquareMaster() {
    // The square takes its shape from the current DutyPercent, so the duty slider's value has to
    // be stored before this runs.
    gen::FillSkew(GeneratorTables.MasterWave.data(), GeneratorState.DutyPercent);
    GeneratorState.MasterIsSine = 0;
}

void GeneratorWindow::BuildSinXMaster() {
    gen::FillSinX(GeneratorTables.MasterWave.data());
    GeneratorState.MasterIsSine = 0;
}

void GeneratorWindow::BuildDcPositiveMaster() {
    gen::FillConstant(GeneratorTables.MasterWave.data(), kFullScale);
    GeneratorState.MasterIsSine = 0;
}

void GeneratorWindow::BuildDcNegativeMaster() {
    gen::FillConstant(GeneratorTables.MasterWave.data(), -kFullScale);
    GeneratorState.MasterIsSine = 0;
}

void GeneratorWindow::BuildSweepMaster() {
    gen::FillSweepChirp(GeneratorTables.MasterWave.data(), GeneratorState.SweepStart, GeneratorState.SweepStop);
    GeneratorState.MasterIsSine = 0;
}

// Only the editor's preview table changes here, never the master; it is drawn only while the Wave
// Editor window exists.
void GeneratorWindow::BuildEditorPreview() {
    gen::FillEditorPreview(GeneratorTables.EditorWave.data(), GeneratorTables.EditorPreview.data());
    if (waveEditorWindow) waveEditorWindow->DrawPreview();
}
