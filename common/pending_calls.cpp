#include "common/pending_calls.h"

namespace {
// A plain pointer, constant-initialised: it is null before any module's
// initialisation runs, so an observer installed at load time stays.
PendingCallObserver g_observer = nullptr;
}  // namespace

void NotePendingCall(std::string call, PendingSeam seam) {
    if (g_observer) g_observer(seam, call);
}

void SetPendingCallObserver(PendingCallObserver observer) { g_observer = observer; }
