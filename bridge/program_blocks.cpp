/*
 * Maps and unmaps the three blocks held in BridgeLink; a hook registered with module_state closes
 * them again as the program's state is torn down.
 */
#include "bridge/program_blocks.h"

#include <stdexcept>

#include "common/module_state.h"

namespace {
const bool kBlocksKept = module_state::Register([] { CloseProgramBlocks(); });
}

void OpenProgramBlocks() {
    // The && stops at the first block that fails, so the later ones are never opened, and
    // CloseProgramBlocks unmaps the earlier ones before the throw.
    const bool ok = BridgeLink.Blocks.Fenrix.Open(shm::BlockId::Fenrix) && BridgeLink.Blocks.ShareDso.Open(shm::BlockId::ShareDso) &&
                    BridgeLink.Blocks.Quorra.Open(shm::BlockId::Quorra);
    if (!ok) {
        CloseProgramBlocks();
        throw std::runtime_error("Error creating memory mapped file");
    }
}

void CloseProgramBlocks() {
    BridgeLink.Blocks.Fenrix.Close();
    BridgeLink.Blocks.ShareDso.Close();
    BridgeLink.Blocks.Quorra.Close();
}
