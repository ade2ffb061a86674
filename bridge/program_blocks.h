// Lumetra's side of the shared-memory blocks: "FenrixData" and
// "ShareDSOData" of the main window's module and "QuorraData" of the
// bridge's, mapped before any window exists and unmapped after the last
// window (and with it every timer that polls them) is gone.
#pragma once
#include "bridge/shared_blocks.h"
#include "common/module_state.h"

struct ProgramBlocksT {
    shm::SharedBlock Fenrix;
    shm::SharedBlock ShareDso;
    shm::SharedBlock Quorra;
};
inline ProgramBlocksT ProgramBlocks;
// Unmapped as the program's end leaves them.
inline const bool kProgramBlocksKept = module_state::Register([] {
    ProgramBlocks.Fenrix.Close();
    ProgramBlocks.ShareDso.Close();
    ProgramBlocks.Quorra.Close();
});

// Maps the three blocks in that order; raises std::runtime_error("Error
// creating memory mapped file") when one cannot be mapped.
void OpenProgramBlocks();
// Unmaps them, "FenrixData" first.
void CloseProgramBlocks();

// Publishes the record now in SampleStore with the scales of instrument.settings
// (what MainWindow::SaveShareData does for every new record).
void PublishSampleStore();
