// Calls into features that are not built yet. Their named do-nothing
// functions (the *_pending.cpp files) note each call here. The program
// installs no observer, so a noted call goes nowhere; the tests install one
// (tests/support/pending_call_log.h) to check which calls a handler makes,
// and in what order, until those features are built.
#pragma once
#include <string>

// Where a call was noted: the front panel's own seams (markers, cursors,
// its twins on other windows) or the entry points of other windows.
enum class PendingSeam { FrontPanel, OtherWindows };

// Notes a call as "name" or "name(arguments)".
void NotePendingCall(std::string call, PendingSeam seam = PendingSeam::OtherWindows);

// Receives every noted call; null (the start value) drops them.
using PendingCallObserver = void (*)(PendingSeam seam, const std::string& call);
void SetPendingCallObserver(PendingCallObserver observer);
