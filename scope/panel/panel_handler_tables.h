// The main window's front-panel handlers by table row, for the layout that
// wires them and the handlers that run one another.
#pragma once
#include <array>

#include "scope/windows/main_form.h"
#include "scope/panel/front_panel.h"

namespace panel {

using Handler = void (TForm1::*)(ui::Object*);

// Presses a grouped button as a click would: down, then its handler.
inline void PressButton(TForm1& f, ui::SpeedButton* button, Handler handler) {
    button->SetDown(true);
    (f.*handler)(button);
}

// Volts/div handlers of a channel, by row of kVoltsPerDiv.
inline std::array<Handler, kVoltsPerDivRows> VoltsHandlersOf(int ch) {
    if (ch == 1)
        return {&TForm1::SpeedButton28Click,    &TForm1::SpeedButton15v1Click, &TForm1::SpeedButton5v1Click,
                &TForm1::SpeedButton1p5v1Click, &TForm1::SpeedButton05v1Click, &TForm1::SpeedButton015v1Click};
    return {&TForm1::SpeedButton29Click,    &TForm1::SpeedButton15v2Click, &TForm1::SpeedButton5v2Click,
            &TForm1::SpeedButton1p5v2Click, &TForm1::SpeedButton05v2Click, &TForm1::SpeedButton015v2Click};
}

// Time/div handlers by row of kTimebases (both 10 us rows run the one
// handler, which picks its row by the view).
inline constexpr std::array<Handler, kTimebaseRows> kTimebaseHandlers{
    &TForm1::SpeedButton500msClick, &TForm1::SpeedButton200msClick, &TForm1::SpeedButton50usClick,
    &TForm1::SpeedButton01sClick,   &TForm1::peedButton50msClick,   &TForm1::SpeedButton20msClick,
    &TForm1::SpeedButton10msClick,  &TForm1::SpeedButton5msClick,   &TForm1::SpeedButton2msClick,
    &TForm1::SpeedButton1msClick,   &TForm1::SpeedButton05msClick,  &TForm1::SpeedButton02msClick,
    &TForm1::SpeedButton01msClick,  &TForm1::SpeedButton20usClick,  &TForm1::SpeedButton55Click,
    &TForm1::SpeedButton10usClick,  &TForm1::SpeedButton10usClick,  &TForm1::SpeedButton5usClick,
    &TForm1::SpeedButton2usClick,   &TForm1::SpeedButton1usClick,   &TForm1::SpeedButton05usClick,
    &TForm1::SpeedButton02usClick,  &TForm1::SpeedButton01usClick};

}  // namespace panel
