#include "bridge/program_blocks.h"

#include <stdexcept>

#include "common/module_state.h"

namespace {
const bool kBlocksKept = module_state::Register([] { CloseProgramBlocks(); });
}

void OpenProgramBlocks() {
    const bool ok = FenrixBlock.Open(shm::BlockId::Fenrix) && ShareDsoBlock.Open(shm::BlockId::ShareDso) &&
                    QuorraBlock.Open(shm::BlockId::Quorra);
    if (!ok) {
        CloseProgramBlocks();
        throw std::runtime_error("Error creating memory mapped file");
    }
}

void CloseProgramBlocks() {
    FenrixBlock.Close();
    ShareDsoBlock.Close();
    QuorraBlock.Close();
}
