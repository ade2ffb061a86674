// The generator window's master-table fillers: each fills MasterWaveTable
// (or the Wave Editor's preview table) and sends nothing.
#include "generator/fgen_window.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "generator/master_tables.h"

void TForm1_fgen::sine_count() {
    gen::FillSine(MasterWaveTable.data());
    GenMasterIsSine = 1;
}

void TForm1_fgen::skew_count() {
    gen::FillSkew(MasterWaveTable.data(), GenDutyPercent);
    GenMasterIsSine = 0;
}

void TForm1_fgen::sinxx_count() {
    gen::FillSinX(MasterWaveTable.data());
    GenMasterIsSine = 0;
}

void TForm1_fgen::dcp_count() {
    gen::FillConstant(MasterWaveTable.data(), kFullScale);
    GenMasterIsSine = 0;
}

void TForm1_fgen::dcn_count() {
    gen::FillConstant(MasterWaveTable.data(), -kFullScale);
    GenMasterIsSine = 0;
}

void TForm1_fgen::sweep_count() {
    gen::FillSweepChirp(MasterWaveTable.data(), GenSweepStart, GenSweepStop);
    GenMasterIsSine = 0;
}

void TForm1_fgen::laske_1() {
    gen::FillEditorPreview(EditorWaveTable.data(), EditorPreviewTable.data());
    if (Wave_editor1) Wave_editor1->curve_1();
}
