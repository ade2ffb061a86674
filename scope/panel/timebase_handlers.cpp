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
        case TimebaseHandler::SpeedButton55: return kTb6MHzSpan;
        case TimebaseHandler::SpeedButton10us: return kTb10us;
        case TimebaseHandler::SpeedButton5us: return kTb5us;
        default: return int(h);  // 500 ms .. 20 us are the table's first rows
    }
}

}  // namespace

void RunTimebaseHandler(TimebaseHandler h, ui::Object* sender) {
    if (!Form1) return;
    (Form1->*panel::kTimebaseHandlers[std::size_t(RowOf(h))])(sender);
}

void RunDownTimeDivHandler() {
    if (!Form1) return;
    for (const panel::TimeDivButtonSpec& s : panel::kTimeDivButtons) {
        ui::SpeedButton* b = Form1->*panel::TimebaseMembersOf<TForm1>()[std::size_t(s.row)].scope;
        if (b->Down()) {
            (Form1->*panel::kTimebaseHandlers[std::size_t(s.row)])(b);
            return;
        }
    }
}

int HorizontalSliderPosition() { return Form1 ? Form1->ScrollBar2->Position() : 0; }

void SetHorizontalSliders(int min, int max, int position) {
    if (!Form1) return;
    Form1->ScrollBar2->SetRange(min, max);
    Form1->ScrollBar2->SetPosition(position);
    SetBigScreenHorizontalRange(min, max);
    SetBigScreenHorizontalPosition(position);
}

void SetHorizontalSliderMax(int max) {
    if (!Form1) return;
    Form1->ScrollBar2->SetMax(max);
    SetBigScreenHorizontalRange(Form1->ScrollBar2->Min(), max);
}

void SetHorizontalSliderPosition(int position) {
    if (!Form1) return;
    Form1->ScrollBar2->SetPosition(position);
    SetBigScreenHorizontalPosition(position);
}
