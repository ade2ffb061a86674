#include "common/pending_calls.h"

#include "common/module_state.h"

namespace {
std::vector<std::string> g_pendingCalls;
[[maybe_unused]] const bool kPendingCallsKept = module_state::Register([] { g_pendingCalls.clear(); });
}  // namespace

void NotePendingCall(std::string call) { g_pendingCalls.push_back(std::move(call)); }
const std::vector<std::string>& PendingCalls() { return g_pendingCalls; }
void ClearPendingCalls() { g_pendingCalls.clear(); }
