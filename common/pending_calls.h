// Calls into other windows' features that are not built yet. Their named
// do-nothing functions (the *_pending.cpp files) note each call here, so the
// order in which a handler reaches the other windows can be checked until
// those windows are built.
#pragma once
#include <string>
#include <vector>

void NotePendingCall(std::string call);
// Calls noted so far, oldest first, as "name" or "name(arguments)".
const std::vector<std::string>& PendingCalls();
void ClearPendingCalls();
