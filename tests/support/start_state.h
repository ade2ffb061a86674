// A fixture base listed before the others: it resets every module's state
// before the other bases and the members of the fixture are made.
#pragma once
#include "common/module_state.h"

namespace test {

struct StartState {
    StartState() { module_state::ResetAll(); }
};

}  // namespace test
