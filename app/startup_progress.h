// How far the main window's deferred start-up (the third tick of startupTimer) has
// come, for the parts that must wait for it: the close path, and the
// bridge and the generator poller, which carry out other programs'
// requests only once the start-up has set its own state (calibration
// ranges, recalled settings, generator off) so that the requests are not
// replaced by it.
#pragma once

#include "common/module_state.h"

namespace startup {

// The third tick is running. Its messages and the calibration process
// window messages, so a close can be asked for meanwhile.
inline bool Running = false;
// A close asked for while the third tick ran; carried out at its end.
inline bool CloseWhenDone = false;
inline const bool kProgressKept = module_state::Keep(Running, CloseWhenDone);

// True until the deferred start-up has finished: while startupTimer still counts
// its ticks and while the third tick runs.
bool Pending();

}  // namespace startup
