// The generator window's master-table fillers: each fills MasterWaveTable
// (or the Wave Editor's preview table) and sends nothing.
#include "generator/fgen_window.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "generator/master_tables.h"

void GeneratorWindow::BuildSineMaster() {
    gen::FillSine(MasterWaveTable.data());
    GenMasterIsSine = 1;
}

void GeneratorWindow::BuildSquareMaster() {
    gen::FillSkew(MasterWaveTable.data(), GenDutyPercent);
    GenMasterIsSine = 0;
}

void GeneratorWindow::BuildSinXMaster() {
    gen::FillSinX(MasterWaveTable.data());
    GenMasterIsSine = 0;
}

void GeneratorWindow::BuildDcPositiveMaster() {
    gen::FillConstant(MasterWaveTable.data(), kFullScale);
    GenMasterIsSine = 0;
}

void GeneratorWindow::BuildDcNegativeMaster() {
    gen::FillConstant(MasterWaveTable.data(), -kFullScale);
    GenMasterIsSine = 0;
}

void GeneratorWindow::BuildSweepMaster() {
    gen::FillSweepChirp(MasterWaveTable.data(), GenSweepStart, GenSweepStop);
    GenMasterIsSine = 0;
}

void GeneratorWindow::BuildEditorPreview() {
    gen::FillEditorPreview(EditorWaveTable.data(), EditorPreviewTable.data());
    if (waveEditorWindow) waveEditorWindow->DrawPreview();
}
