// The calls the program noted into features not built yet (the named
// functions of the *_pending.cpp files), oldest first, as "name" or
// "name(arguments)": those of the front panel's own seams and those into
// other windows apart. The log is installed as the program's observer at
// every reset of module-level state, so every test starts with both empty.
#pragma once
#include <string>
#include <vector>

const std::vector<std::string>& PendingCalls();
void ClearPendingCalls();
const std::vector<std::string>& FrontPanelPendingCalls();
void ClearFrontPanelPendingCalls();
