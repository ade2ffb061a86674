// The test programs' entry point. Every test starts from the program's
// load-time state: module-level state is returned to its start values
// before each test's fixture is built (the previous test's windows and
// application are gone by then), so tests pass in any order in one process.
//
// Each test process has shared-memory blocks of its own (a program it
// starts inherits the suffix), so processes running side by side never
// meet, and it removes at its end whatever of them is still there: a block
// that a killed program held open has no last closer to remove its name.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/module_state.h"
#include "tests/support/own_blocks.h"

namespace {

class ModuleStateReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { module_state::ResetAll(); }
};

std::string OwnSuffix() { return "t" + std::to_string(getpid()); }

// True when the blocks' suffix is this process's own one (not one given
// from outside, whose blocks may belong to a program that still runs).
bool ChooseOwnSuffix() {
    const char* given = std::getenv("LUMETRA_SHM_SUFFIX");
    if (given && *given) return given == OwnSuffix();
    return setenv("LUMETRA_SHM_SUFFIX", OwnSuffix().c_str(), 1) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool ownBlocks = ChooseOwnSuffix();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ModuleStateReset);
    const int result = RUN_ALL_TESTS();
    if (ownBlocks) test::RemoveBlocksWithSuffix(OwnSuffix());
    return result;
}
