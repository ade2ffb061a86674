// Main-window panels the shortcuts reach that are not built yet: each does
// nothing but note the call.
#include <string>

#include "common/pending_calls.h"
#include "scope/shortcut_targets.h"

