// How far the main window's deferred start-up (the third tick of startupTimer) has
// come, for the parts that must wait for it: the close path, and the
// bridge and the generator poller, which carry out other programs'
// requests only once the start-up has set its own state (calibration
// ranges, recalled settings, generator off) so that the requests are not
// replaced by it.
#pragma once

namespace startup {

// True until the deferred start-up has finished: while startupTimer still counts
// its ticks and while the third tick runs.
bool Pending();

}  // namespace startup
