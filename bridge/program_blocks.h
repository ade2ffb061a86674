// Lumetra's side of the shared-memory blocks: "FenrixData" and
// "ShareDSOData" of the main window's module and "QuorraData" of the
// bridge's, mapped before any window exists and unmapped after the last
// window (and with it every timer that polls them) is gone; and the last
// generator request the poller took from "FenrixData".
#pragma once
#include <cstdint>

#include "bridge/shared_blocks.h"
#include "common/module_state.h"

struct ProgramBlocksT {
    shm::SharedBlock Fenrix;
    shm::SharedBlock ShareDso;
    shm::SharedBlock Quorra;
};
// The raw values of the last generator request applied from "FenrixData"
// and the run code seen by the previous poll.
struct LastGeneratorRequestT {
    std::int32_t Wave = 0;
    std::int32_t Frequency = 0;
    std::int32_t Amplitude = 0;
    std::int32_t Offset = 0;
    std::int32_t RunCode = 0;
};
// The link with other programs: the blocks and what the generator poller
// last took from them.
struct BridgeLinkT {
    ProgramBlocksT Blocks;
    LastGeneratorRequestT LastGeneratorRequest;
};
inline BridgeLinkT BridgeLink;
// The blocks unmapped as the program's end leaves them.
inline const bool kBridgeLinkKept = module_state::Register([] {
    BridgeLink.Blocks.Fenrix.Close();
    BridgeLink.Blocks.ShareDso.Close();
    BridgeLink.Blocks.Quorra.Close();
    BridgeLink.LastGeneratorRequest = LastGeneratorRequestT{};
});

// Maps the three blocks in that order; raises std::runtime_error("Error
// creating memory mapped file") when one cannot be mapped.
void OpenProgramBlocks();
// Unmaps them, "FenrixData" first.
void CloseProgramBlocks();

// Publishes the record now in RecordBuffers.Samples with the scales of instrument.settings
// (what MainWindow::SaveShareData does for every new record).
void PublishSampleStore();
