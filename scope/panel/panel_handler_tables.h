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

// Volts/div handlers of a channel, by row of kVoltsPerDiv.
inline std::array<Handler, kVoltsPerDivRows> VoltsHandlersOf(int ch) {
    if (ch == 1)
        return {&MainWindow::OnCh1Volts3VClick,    &MainWindow::OnCh1Volts1VClick, &MainWindow::OnCh1Volts300mVClick,
                &MainWindow::OnCh1Volts100mVClick, &MainWindow::OnCh1Volts30mVClick, &MainWindow::OnCh1Volts10mVClick};
    return {&MainWindow::OnCh2Volts3VClick,    &MainWindow::OnCh2Volts1VClick, &MainWindow::OnCh2Volts300mVClick,
            &MainWindow::OnCh2Volts100mVClick, &MainWindow::OnCh2Volts30mVClick, &MainWindow::OnCh2Volts10mVClick};
}

}  // namespace panel
