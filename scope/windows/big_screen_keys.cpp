// The "Big Screen" button, its global hot key Alt+B and the keys that drive
// the scope while the Big Screen has the focus.
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/panel_startup.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/shortcut_targets.h"
#include "scope/windows/big_screen_window.h"

namespace {

using scope_settings::TriggerEdge;
using scope_settings::TriggerSource;

// One volts/div step from the button that is down: +1 finer, -1 coarser;
// nothing past either end of the list.
void StepVolts(MainWindow& f, int channel, int step) {
    VerticalPanel& p = f.ChannelPanel(channel);
    const int r = p.DownVoltsRow();
    if (r < 0) return;
    const int next = r + step;
    if (next >= 0 && next < kVoltsPerDivRows) p.PressVoltsRow(next);
}

void ToggleButton(MainWindow& f, ui::SpeedButton* b, void (MainWindow::*handler)(ui::Object*)) {
    b->SetDown(!b->Down());
    (f.*handler)(b);
}

}  // namespace

void MainWindow::OnBigScreenClick(ui::Object*) {
    if (!bigScreenWindow) return;
    if (bigScreenButton->Down()) {
        bigScreenWindow->Show();
        // Its picture was not kept while it was hidden.
        bigScreenWindow->RedrawAll();
        ScopeOptions.BigScreenShown = 1;
    } else {
        bigScreenWindow->Hide();
        ScopeOptions.BigScreenShown = 0;
    }
}

// Alt+B, from any program.
void BigScreenHotKey() {
    if (!mainWindow) return;
    mainWindow->bigScreenButton->SetDown(!mainWindow->bigScreenButton->Down());
    mainWindow->OnBigScreenClick(mainWindow->bigScreenButton);
}

// The start-up re-opens the Big Screen that was open at the last close.
void OpenBigScreen() {
    if (!mainWindow) return;
    mainWindow->bigScreenButton->SetDown(true);
    mainWindow->OnBigScreenClick(mainWindow->bigScreenButton);
}

void MainWindow::OnBigScreenReshowTimer(ui::Object*) {
    bigScreenReshowTimer->SetEnabled(false);
    OnBigScreenClick(bigScreenButton);
}

void MainWindow::OnBigScreenKeyDown(ui::Object*, int& Key, ui::ShiftState Shift) {
    // Shift alone moves CH2; with Ctrl or Alt as well the arrows act on CH1.
    const bool shiftAlone = (Shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt)) == ui::ssShift;
    switch (Key) {
        case 'R': ToggleButton(*this, runButton, &MainWindow::OnRunClick); break;
        case 'S':
            if (singleButton->Enabled()) ToggleButton(*this, singleButton, &MainWindow::OnSingleClick);
            break;
        case ui::vk::Down: StepVolts(*this, shiftAlone ? 2 : 1, +1); break;
        case ui::vk::Up: StepVolts(*this, shiftAlone ? 2 : 1, -1); break;
        case ui::vk::Left: horizontalPanel.StepTimeDiv(-1); break;
        case ui::vk::Right: horizontalPanel.StepTimeDiv(+1); break;
        case 'T':
            triggerPanel.SetOn(!triggerPanel.onButton->Down());
            break;
        case 'C':
            triggerPanel.PressSource(triggerPanel.ch1Button->Down() ? TriggerSource::Ch2 : TriggerSource::Ch1);
            break;
        case 'E':
            triggerPanel.PressEdge(triggerPanel.edgeUpButton->Down() ? TriggerEdge::Falling : TriggerEdge::Rising);
            break;
        case '1': ch1Panel.SetOn(!ch1Panel.onButton->Down()); break;
        case '2': ch2Panel.SetOn(!ch2Panel.onButton->Down()); break;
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

void BigScreenWindow::FormKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift) {
    if (mainWindow) mainWindow->OnBigScreenKeyDown(Sender, Key, Shift);
}

void BigScreenWindow::FormClose(ui::Object*, ui::CloseAction&) {
    if (!mainWindow) return;
    mainWindow->bigScreenButton->SetDown(false);
    mainWindow->OnBigScreenClick(mainWindow->bigScreenButton);
}
