// Menu items of the main window and their same-named twins on the Big
// Screen control panel: a check mark or enabled state set on one is set on
// both.
#pragma once
#include "platform/ui/menus.h"
#include "scope/windows/control_panel.h"

// The control panel's item of the same name, or nullptr.
inline ui::MenuItem* MenuTwinOf(const ui::MenuItem* item) {
    if (!item || !bigScreenPanel || !bigScreenPanel->mainMenu) return nullptr;
    return bigScreenPanel->mainMenu->Find(item->Name());
}

inline void SetMenuItemChecked(ui::MenuItem* item, bool checked) {
    item->SetChecked(checked);
    if (ui::MenuItem* twin = MenuTwinOf(item)) twin->SetChecked(checked);
}

inline void SetMenuItemEnabled(ui::MenuItem* item, bool enabled) {
    item->SetEnabled(enabled);
    if (ui::MenuItem* twin = MenuTwinOf(item)) twin->SetEnabled(enabled);
}
