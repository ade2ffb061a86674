#include "bridge/program_blocks.h"

#include <stdexcept>

#include "common/module_state.h"

namespace {
const bool kBlocksKept = module_state::Register([] { CloseProgramBlocks(); });
}

void OpenProgramBlocks() {
    const bool ok = ProgramBlocks.Fenrix.Open(shm::BlockId::Fenrix) && ProgramBlocks.ShareDso.Open(shm::BlockId::ShareDso) &&
                    ProgramBlocks.Quorra.Open(shm::BlockId::Quorra);
    if (!ok) {
        CloseProgramBlocks();
        throw std::runtime_error("Error creating memory mapped file");
    }
}

void CloseProgramBlocks() {
    ProgramBlocks.Fenrix.Close();
    ProgramBlocks.ShareDso.Close();
    ProgramBlocks.Quorra.Close();
}
