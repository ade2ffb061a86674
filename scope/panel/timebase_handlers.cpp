// What the spectrum view reaches of the horizontal controls: the time/div
// handlers its frequency-range buttons share, and the horizontal position
// bar on the main window and the Big Screen.
#include "scope/windows/main_form.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/windows/big_screen_window.h"
#include "scope/panel/timebase_handlers.h"
#include "scope/panel/panel_handler_tables.h"

namespace {

int RowOf(TimebaseHandler h) {
    switch (h) {
        case TimebaseHandler::Span6MHz: return kTb6MHzSpan;
        case TimebaseHandler::TimeDiv10us: return kTb10us;
        case TimebaseHandler::TimeDiv5us: return kTb5us;
        default: return int(h);  // 500 ms .. 20 us are the table's first rows
    }
}

}  // namespace

void RunTimebaseHandler(TimebaseHandler h, ui::Object* sender) {
    if (!mainWindow) return;
    (mainWindow->*panel::kTimebaseHandlers[std::size_t(RowOf(h))])(sender);
}

void RunDownTimeDivHandler() {
    if (!mainWindow) return;
    for (const panel::TimeDivButtonSpec& s : panel::kTimeDivButtons) {
        ui::SpeedButton* b = mainWindow->*panel::TimebaseMembersOf<MainWindow>()[std::size_t(s.row)].scope;
        if (b->Down()) {
            (mainWindow->*panel::kTimebaseHandlers[std::size_t(s.row)])(b);
            return;
        }
    }
}

int HorizontalSliderPosition() { return mainWindow ? mainWindow->horizontalPositionBar->Position() : 0; }

void SetHorizontalSliders(int min, int max, int position) {
    if (!mainWindow) return;
    mainWindow->horizontalPositionBar->SetRange(min, max);
    mainWindow->horizontalPositionBar->SetPosition(position);
    SetBigScreenHorizontalRange(min, max);
    SetBigScreenHorizontalPosition(position);
}

void SetHorizontalSliderMax(int max) {
    if (!mainWindow) return;
    mainWindow->horizontalPositionBar->SetMax(max);
    SetBigScreenHorizontalRange(mainWindow->horizontalPositionBar->Min(), max);
}

void SetHorizontalSliderPosition(int position) {
    if (!mainWindow) return;
    mainWindow->horizontalPositionBar->SetPosition(position);
    SetBigScreenHorizontalPosition(position);
}
