// Layout faults of a window's controls: a shown control that leaves its
// parent, two shown controls of one parent that overlap, a caption wider
// than the room its control gives it.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace test {

struct LayoutRules {
    // Check boxes and radio buttons too (their caption beside the box).
    bool checkBoxes = false;
};

// Appends one text per fault found in `parent`'s children, recursively.
void CheckLayout(const ui::Control& parent, std::vector<std::string>& faults, LayoutRules rules = {});

}  // namespace test
