// The engines' reach into the Big Screen control panel.
#include "acquisition/engine_calls.h"

#include "scope/windows/control_panel.h"

void ControlPanelStatusText(const std::string& text) {
    if (bigScreenPanel) bigScreenPanel->statusLabel->SetCaption(text);
}
