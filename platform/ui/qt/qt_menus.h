// Native menus built from the window layer's menu items: each item gets a
// peer holding its QAction, so later changes (caption, check mark, enabled,
// visible, shortcut) reach the action; a change of the item tree calls
// `onChildren`, which rebuilds the whole menu.
#pragma once
#include <QWidget>
#include <functional>

#include "platform/ui/menus.h"

namespace ui::qt {

// Adds actions (and submenus) for the items under `parent` to `into` (a
// QMenuBar or a QMenu) and gives the items and `parent` their peers.
void BuildMenuItems(QWidget* into, MenuItem* parent, const std::function<void()>& onChildren);
// Drops the peers of `parent` and the items under it; their actions stay with
// the widget that holds them, disconnected and hidden.
void ReleaseMenuItems(MenuItem* parent);

}  // namespace ui::qt
