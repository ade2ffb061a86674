// The test programs' entry point. Every test starts from the program's
// load-time state: module-level state is returned to its start values
// before each test's fixture is built (the previous test's windows and
// application are gone by then), so tests pass in any order in one process.
#include <gtest/gtest.h>

#include "common/module_state.h"

namespace {

class ModuleStateReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { module_state::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ModuleStateReset);
    return RUN_ALL_TESTS();
}
