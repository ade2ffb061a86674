// The engines' reach into the front panel and the Big Screen control panel.
#include "acquisition/engine_calls.h"

#include "scope/windows/main_form.h"
#include "scope/windows/control_panel.h"

void ControlPanelStatusText(const std::string& text) {
    if (Form11) Form11->Label3->SetCaption(text);
}

byte FastTimebaseInterpolation() {
    if (!Form1) return 0;
    if (Form1->SpeedButton02us->Down()) return 1;
    if (Form1->SpeedButton01us->Down()) return 2;
    return 0;
}
