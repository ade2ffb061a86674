// The "Big Screen" button, its global hot key Alt+B and the keys that drive
// the scope while the Big Screen has the focus.
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/panel_handler_tables.h"
#include "scope/panel/panel_startup.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/shortcut_targets.h"
#include "scope/windows/big_screen_window.h"

namespace {

using panel::PressButton;

// One volts/div step from the button that is down: +1 finer, -1 coarser;
// nothing past either end of the list.
void StepVolts(TForm1& f, int channel, int step) {
    const auto buttons = panel::ChannelOf<TForm1>(channel).volts;
    const auto handlers = panel::VoltsHandlersOf(channel);
    for (int r = 0; r < kVoltsPerDivRows; ++r) {
        if (!(f.*buttons[std::size_t(r)])->Down()) continue;
        const int next = r + step;
        if (next >= 0 && next < kVoltsPerDivRows) (f.*handlers[std::size_t(next)])(f.*buttons[std::size_t(next)]);
        return;
    }
}

// One time/div step from the button that is down: +1 faster, -1 slower.
void StepTimeDiv(TForm1& f, int step) {
    const auto members = panel::TimebaseMembersOf<TForm1>();
    const int n = int(panel::kTimeDivButtons.size());
    for (int i = 0; i < n; ++i) {
        const int row = panel::kTimeDivButtons[std::size_t(i)].row;
        if (!(f.*members[std::size_t(row)].scope)->Down()) continue;
        const int next = i + step;
        if (next >= 0 && next < n) {
            const int nextRow = panel::kTimeDivButtons[std::size_t(next)].row;
            (f.*panel::kTimebaseHandlers[std::size_t(nextRow)])(f.*members[std::size_t(nextRow)].scope);
        }
        return;
    }
}

void ToggleButton(TForm1& f, ui::SpeedButton* b, void (TForm1::*handler)(ui::Object*)) {
    b->SetDown(!b->Down());
    (f.*handler)(b);
}

}  // namespace

void TForm1::GrSpeedButton1Click(ui::Object*) {
    if (!Form10) return;
    if (GrSpeedButton1->Down()) {
        Form10->Show();
        // Its picture was not kept while it was hidden.
        Form10->RedrawAll();
        BigScreenShown = 1;
    } else {
        Form10->Hide();
        BigScreenShown = 0;
    }
}

// Alt+B, from any program.
void BigScreenHotKey() {
    if (!Form1) return;
    Form1->GrSpeedButton1->SetDown(!Form1->GrSpeedButton1->Down());
    Form1->GrSpeedButton1Click(Form1->GrSpeedButton1);
}

// The start-up re-opens the Big Screen that was open at the last close.
void OpenBigScreen() {
    if (!Form1) return;
    Form1->GrSpeedButton1->SetDown(true);
    Form1->GrSpeedButton1Click(Form1->GrSpeedButton1);
}

void TForm1::Timer7Timer(ui::Object*) {
    Timer7->SetEnabled(false);
    GrSpeedButton1Click(GrSpeedButton1);
}

void TForm1::Form10KeyDown(ui::Object*, int& Key, ui::ShiftState Shift) {
    // Shift alone moves CH2; with Ctrl or Alt as well the arrows act on CH1.
    const bool shiftAlone = (Shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt)) == ui::ssShift;
    switch (Key) {
        case 'R': ToggleButton(*this, SpeedButtonRun, &TForm1::SpeedButtonRunClick); break;
        case 'S':
            if (SpeedButtonSingle->Enabled()) ToggleButton(*this, SpeedButtonSingle, &TForm1::SpeedButtonSingleClick);
            break;
        case ui::vk::Down: StepVolts(*this, shiftAlone ? 2 : 1, +1); break;
        case ui::vk::Up: StepVolts(*this, shiftAlone ? 2 : 1, -1); break;
        case ui::vk::Left: StepTimeDiv(*this, -1); break;
        case ui::vk::Right: StepTimeDiv(*this, +1); break;
        case 'T':
            if (SpeedButton7->Down())
                PressButton(*this, SpeedButton8, &TForm1::SpeedButton8Click);
            else
                PressButton(*this, SpeedButton7, &TForm1::SpeedButton7Click);
            break;
        case 'C':
            if (SpeedButton3->Down())
                PressButton(*this, SpeedButton4, &TForm1::SpeedButton4Click);
            else
                PressButton(*this, SpeedButton3, &TForm1::SpeedButton3Click);
            break;
        case 'E':
            if (SpeedButton5->Down())
                PressButton(*this, SpeedButton6, &TForm1::SpeedButton6Click);
            else
                PressButton(*this, SpeedButton5, &TForm1::SpeedButton5Click);
            break;
        case '1': ToggleButton(*this, CH1on, &TForm1::CH1onClick); break;
        case '2': ToggleButton(*this, CH2on, &TForm1::CH2onClick); break;
        case ui::vk::F1: ClickMathItem(MathItem::Ch1PlusCh2); break;
        case ui::vk::F1 + 1: ClickMathItem(MathItem::Ch1MinusCh2); break;
        case ui::vk::F1 + 2: ClickMathItem(MathItem::Ch1TimesCh2); break;
        case ui::vk::F1 + 3: ClickMathItem(MathItem::Ch1DivCh2); break;
        case ui::vk::F1 + 4: ClickMathItem(MathItem::XyPlot); break;
        case ui::vk::F1 + 5: ClickMathItem(MathItem::InvertCh2); break;
        case 'W':
            ClickWaveformParametersItem();
            // The focus comes back to the Big Screen half a second later.
            EnableBigScreenFocusTimer();
            break;
        default: break;
    }
}

void TForm10::FormKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift) {
    if (Form1) Form1->Form10KeyDown(Sender, Key, Shift);
}

void TForm10::FormClose(ui::Object*, ui::CloseAction&) {
    if (!Form1) return;
    Form1->GrSpeedButton1->SetDown(false);
    Form1->GrSpeedButton1Click(Form1->GrSpeedButton1);
}
