// Keeps the scope's settings object (common/scope_settings.h) in step with
// the main window's front panel (defined with the panel's layout in
// front_panel_layout.cpp): every change of a watched control, made by
// the user or from code, is told to scopeSettings at once, so code outside
// the window asks scopeSettings instead of reading the controls.
#pragma once

class MainWindow;

namespace panel {

// Reads the panel into scopeSettings and watches its controls from now on.
void WatchPanelSettings(MainWindow& f);
// Stops watching (the window is going); the panel's values return to their
// start values.
void ForgetPanelSettings(MainWindow& f);

}  // namespace panel
