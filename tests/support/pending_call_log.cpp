/*
 * Keeps two logs of pending calls, split by seam, and exposes them with clear functions. A
 * module-state reset empties both logs and reinstalls Record as the observer.
 */
#include "tests/support/pending_call_log.h"

#include "common/module_state.h"
#include "common/pending_calls.h"

namespace {
std::vector<std::string> g_otherWindows;
std::vector<std::string> g_frontPanel;

// Front-panel calls go to one log and every other seam's calls go to the other.
void Record(PendingSeam seam, const std::string& call) {
    (seam == PendingSeam::FrontPanel ? g_frontPanel : g_otherWindows).push_back(call);
}

const bool kLogKept = module_state::Register([] {
    g_otherWindows.clear();
    g_frontPanel.clear();
    SetPendingCallObserver(Record);
});
}  // namespace

const std::vector<std::string>& PendingCalls() { return g_otherWindows; }
void ClearPendingCalls() { g_otherWindows.clear(); }
const std::vector<std::string>& FrontPanelPendingCalls() { return g_frontPanel; }
void ClearFrontPanelPendingCalls() { g_frontPanel.clear(); }
