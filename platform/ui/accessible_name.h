// The names screen readers and UI automation announce for controls.
#pragma once
#include <string>

namespace ui {

class Control;

// What a screen reader announces for `c`: the name its form gave it (a
// control without a caption of its own says what it does), else its
// caption as shown, without accelerator marks.
std::string AccessibleName(const Control& c);
// Gives `c` a name of its own; an empty name goes back to the caption.
void SetAccessibleName(Control& c, const std::string& name);
// Drops the name of a control that goes away.
void ForgetAccessibleName(const Control* c);

}  // namespace ui
