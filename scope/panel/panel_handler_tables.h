// The main window's front-panel handlers by table row, for the layout that
// wires them and the handlers that run one another.
#pragma once
#include <array>

#include "scope/windows/main_form.h"
#include "scope/panel/front_panel.h"

namespace panel {

using Handler = void (MainWindow::*)(ui::Object*);

// Presses a grouped button as a click would: down, then its handler.
inline void PressButton(MainWindow& f, ui::SpeedButton* button, Handler handler) {
    button->SetDown(true);
    (f.*handler)(button);
}

}  // namespace panel
