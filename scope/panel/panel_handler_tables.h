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

// Time/div handlers by row of kTimebases (both 10 us rows run the one
// handler, which picks its row by the view).
inline constexpr std::array<Handler, kTimebaseRows> kTimebaseHandlers{
    &MainWindow::OnTimeDiv500msClick, &MainWindow::OnTimeDiv200msClick, &MainWindow::OnTimeDiv100msClick,
    &MainWindow::OnTimeDiv50msClick,   &MainWindow::OnTimeDiv20msClick,   &MainWindow::OnTimeDiv10msClick,
    &MainWindow::OnTimeDiv5msClick,  &MainWindow::OnTimeDiv2msClick,   &MainWindow::OnTimeDiv1msClick,
    &MainWindow::OnTimeDiv500usClick,   &MainWindow::OnTimeDiv200usClick,  &MainWindow::OnTimeDiv100usClick,
    &MainWindow::OnTimeDiv50usClick,  &MainWindow::OnTimeDiv20usClick,  &MainWindow::OnFreqRange6MHzClick,
    &MainWindow::OnTimeDiv10usClick,  &MainWindow::OnTimeDiv10usClick,  &MainWindow::OnTimeDiv5usClick,
    &MainWindow::OnTimeDiv2usClick,   &MainWindow::OnTimeDiv1usClick,   &MainWindow::OnTimeDiv500nsClick,
    &MainWindow::OnTimeDiv200nsClick,  &MainWindow::OnTimeDiv100nsClick};

}  // namespace panel
