// The engines' reach into the front panel and the Big Screen control panel.
#include "acquisition/engine_calls.h"

#include "scope/windows/main_form.h"
#include "scope/windows/control_panel.h"

void ControlPanelStatusText(const std::string& text) {
    if (bigScreenPanel) bigScreenPanel->statusLabel->SetCaption(text);
}

byte FastTimebaseInterpolation() {
    if (!mainWindow) return 0;
    if (mainWindow->timeDiv200nsButton->Down()) return 1;
    if (mainWindow->timeDiv100nsButton->Down()) return 2;
    return 0;
}
