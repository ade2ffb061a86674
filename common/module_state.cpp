#include "common/module_state.h"

#include <vector>

namespace module_state {
namespace {
// Built on first use: registrations run during static initialisation, in
// whatever order the linker placed the modules.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace module_state
