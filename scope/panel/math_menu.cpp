// The Math menu: the XY plot, the sum, difference, product and quotient of
// the channels and the inverted CH2, one at a time, each with the result
// button "Ch1 + Ch2" that flips between the function's result and the plain
// channel view. Every state is mirrored on the Big Screen control panel.
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/math_menu.h"
#include "scope/panel/persistence.h"
#include "scope/display/persistence_state.h"
#include "scope/panel/shortcut_targets.h"
#include "scope/display/view_state.h"

namespace {

// The order of these values matches kAll and the menu items built in BuildMathMenu.
enum class Fn { Add, Subtract, Multiply, Divide, Xy, Invert };

// One function's pieces as pointers to members: its flag in the math mode state, its menu item on
// the main window, and the same item's twin on the Big Screen panel. One table then drives both
// windows and the flag together.
struct FunctionEntry {
    byte MathModeT::*flag;
    ui::MenuItem* MainWindow::*item;
    ui::MenuItem* BigScreenPanel::*twin;
    const char* caption;  // of the result button
};

// Invert, and any value the switch does not name, falls through to the last return.
FunctionEntry EntryOf(Fn fn) {
    switch (fn) {
        case Fn::Add: return {&MathModeT::Add, &MainWindow::ch1PlusCh2MenuItem, &BigScreenPanel::ch1PlusCh2MenuItem, "CH1+CH2"};
        case Fn::Subtract: return {&MathModeT::Subtract, &MainWindow::ch1MinusCh2MenuItem, &BigScreenPanel::ch1MinusCh2MenuItem, "CH1-CH2"};
        case Fn::Multiply: return {&MathModeT::Multiply, &MainWindow::ch1TimesCh2MenuItem, &BigScreenPanel::ch1TimesCh2MenuItem, "CH1*CH2"};
        case Fn::Divide: return {&MathModeT::Divide, &MainWindow::ch1DivCh2MenuItem, &BigScreenPanel::ch1DivCh2MenuItem, "CH1/CH2"};
        case Fn::Xy: return {&MathModeT::XyPlot, &MainWindow::xyPlotMenuItem, &BigScreenPanel::xyPlotMenuItem, "XY Plot"};
        case Fn::Invert: break;
    }
    return {&MathModeT::InvertCh2, &MainWindow::invertCh2MenuItem, &BigScreenPanel::invertCh2MenuItem, "Invert CH2"};
}

// Every function once. ClearOthers and SetMathScopeOnlyItemsEnabled walk it.
constexpr Fn kAll[] = {Fn::Add, Fn::Subtract, Fn::Multiply, Fn::Divide, Fn::Xy, Fn::Invert};

// A null control is skipped. The font is fetched, its colour changed, and the font set back as a
// whole.
void SetFontColour(ui::Control* c, ui::Color colour) {
    if (!c) return;
    ui::Font f = c->GetFont();
    f.color = colour;
    c->SetFont(f);
}

// A label of both windows.
void LabelColour(ui::Label* MainWindow::*main, ui::Label* BigScreenPanel::*twin, ui::Color colour) {
    // The main window's label is always reached. The twin is reached only while the Big Screen
    // panel exists.
    SetFontColour(mainWindow->*main, colour);
    if (bigScreenPanel) SetFontColour(bigScreenPanel->*twin, colour);
}

// A channel's label on both windows.
void ChannelLabelColour(int ch, ui::Color colour) {
    SetFontColour(mainWindow->ChannelPanel(ch).label, colour);
    if (bigScreenPanel) SetFontColour(ch == 1 ? bigScreenPanel->LabelCh1 : bigScreenPanel->LabelCh2, colour);
}

// True only while triggering is on with CH2 as source. The status label then takes CH2's trace
// colour.
bool TriggerOnCh2() { return instrument.settings.TriggerMode == kTriggerModeOn && instrument.settings.TriggerSource == kTriggerSourceCh2; }

// Both trace pens go back to their base pens, dropping any math colour.
void BasePens() {
    ScopeScreen.Pens.Ch1 = ScopeScreen.Pens.Ch1Base;
    ScopeScreen.Pens.Ch2 = ScopeScreen.Pens.Ch2Base;
}

// Each button that exists is shown or hidden, re-captioned and left down either way. When it next
// shows, it shows the function's result.
void ShowResultButton(bool visible, const char* caption) {
    for (ui::SpeedButton* b : {mainWindow->displayPanel.mathResultButton, bigScreenPanel ? bigScreenPanel->mathResultButton : nullptr}) {
        if (!b) continue;
        b->SetVisible(visible);
        b->SetCaption(caption);
        b->SetDown(true);
    }
}

void EnableOffButtons(bool enabled) {
    mainWindow->ch1Panel.offButton->SetEnabled(enabled);
    mainWindow->ch2Panel.offButton->SetEnabled(enabled);
    if (bigScreenPanel) {
        bigScreenPanel->ch1OffButton->SetEnabled(enabled);
        bigScreenPanel->ch2OffButton->SetEnabled(enabled);
    }
}

// Only the 200ns and 100ns time/div buttons, on both windows.
void EnableFastTimebases(bool enabled) {
    mainWindow->horizontalPanel.timeDiv200nsButton->SetEnabled(enabled);
    mainWindow->horizontalPanel.timeDiv100nsButton->SetEnabled(enabled);
    if (bigScreenPanel) {
        bigScreenPanel->timeDiv200nsButton->SetEnabled(enabled);
        bigScreenPanel->timeDiv100nsButton->SetEnabled(enabled);
    }
}

// The "On" buttons follow the "OFF" buttons: enabled alike, down when they are up.
void MatchOnButtons(bool setDown) {
    // Only the enabled state is copied unless `setDown` is set. With it set, each "On" button is
    // shown down while its "OFF" is up.
    for (int ch : {1, 2}) {
        VerticalPanel& p = mainWindow->ChannelPanel(ch);
        ui::SpeedButton* off = p.offButton;
        p.onButton->SetEnabled(off->Enabled());
        if (bigScreenPanel) (ch == 1 ? bigScreenPanel->ch1OnButton : bigScreenPanel->ch2OnButton)->SetEnabled(off->Enabled());
        if (setDown) p.ShowOnOff(!off->Down());
    }
}

void EnableMarkersItem() {
    mainWindow->dsoMarkersMenuItem->SetEnabled(true);
    if (bigScreenPanel) bigScreenPanel->dsoMarkersMenuItem->SetEnabled(true);
}

// Both windows get the same check value.
void CheckItem(Fn fn, bool checked) {
    const FunctionEntry s = EntryOf(fn);
    (mainWindow->*s.item)->SetChecked(checked);
    if (bigScreenPanel) (bigScreenPanel->*s.twin)->SetChecked(checked);
}

// Everything but `keep` switched off: flags and check marks.
void ClearOthers(Fn keep) {
    // Flags are zeroed and checks cleared for every function but `keep`, so at most one function
    // stays on.
    for (Fn fn : kAll) {
        if (fn == keep) continue;
        ScopeView.Math.*EntryOf(fn).flag = 0;
        CheckItem(fn, false);
    }
}

void EnablePersistence(bool persist, bool items) {
    SetPersistButtonEnabled(persist);
    SetGradedPersistenceItemsEnabled(items);
}

// When a function goes on: the pictures of the graded and variable modes
// cannot be painted beside the math trace.
void PersistenceFor(Fn fn, bool on) {
    // Modes above 1 are the picture modes the comment above names.
    const bool pictureMode = PersistenceSettings.Mode > 1;
    if (!on) {
        EnablePersistence(true, true);
    } else if (fn == Fn::Add || fn == Fn::Subtract || fn == Fn::Multiply) {
        if (mainWindow->displayPanel.persistButton->Down()) ReleasePersist();
        EnablePersistence(!pictureMode, false);
    } else if (pictureMode) {
        if (mainWindow->displayPanel.persistButton->Down()) ReleasePersist();
        EnablePersistence(false, false);
    } else {
        EnablePersistence(true, true);
    }
}

// Toggles one function. Example, Add from off: the flag goes 0→1 and the result button shows
// "CH1+CH2" down. The "OFF" buttons are enabled, the two fastest time/divs disabled, the other
// functions cleared and NormalView set to 0. The same call again undoes it and puts the channel
// label colours back.
void FunctionClick(MainWindow& f, Fn fn) {
    const FunctionEntry entry = EntryOf(fn);
    byte& flag = ScopeView.Math.*entry.flag;
    flag = flag ? 0 : 1;
    const bool s = flag != 0;
    const bool xy = fn == Fn::Xy;
    PersistenceFor(fn, s);
    // The check flips from the main window's current mark rather than from the flag.
    CheckItem(fn, !(f.*entry.item)->Checked());
    BasePens();
    ShowResultButton(s, entry.caption);
    // XY locks the "OFF" buttons while it is on but leaves every time/div usable. Other functions
    // free the "OFF" buttons and lock the two fastest time/divs.
    if (xy) {
        EnableOffButtons(!s);
        EnableFastTimebases(true);
    } else {
        EnableOffButtons(true);
        EnableFastTimebases(!s);
    }
    ClearOthers(fn);
    ScopeView.Math.NormalView = s ? 0 : 1;
    // The math trace is built without interpolation: the two fastest
    // time/divs give way to 0.5 us/div.
    if (!xy && (f.horizontalPanel.timeDiv200nsButton->Down() || f.horizontalPanel.timeDiv100nsButton->Down())) {
        f.horizontalPanel.timeDiv500nsButton->SetDown(true);
        if (bigScreenPanel) bigScreenPanel->timeDiv500nsButton->SetDown(true);
        // No 500ns handler runs here, so the button, the device settings and the view texts are
        // each set directly.
        instrument.SetTimebase(50, 0, 1);
        f.SendChannelSettings("", 0);
        f.horizontalPanel.ApplyTimeDiv(2, "0.5us");
    }
    if (!s) {
        BasePens();
        ChannelLabelColour(1, UserColors.Scope.Ch1);
        ChannelLabelColour(2, UserColors.Scope.Ch2);
    }
    // Markers are switched off with XY, and their menu item is greyed while XY is on. Other
    // functions only re-enable the item.
    if (xy) {
        ScopeView.Markers.Scope = 0;
        f.dsoMarkersMenuItem->SetChecked(false);
        f.dsoMarkersMenuItem->SetEnabled(!s);
        if (bigScreenPanel) {
            bigScreenPanel->dsoMarkersMenuItem->SetChecked(false);
            bigScreenPanel->dsoMarkersMenuItem->SetEnabled(!s);
        }
    } else {
        EnableMarkersItem();
    }
    // A clear is requested, then carried out at once on the main picture.
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    if (TriggerOnCh2()) LabelColour(&MainWindow::statusLabel, &BigScreenPanel::statusLabel, UserColors.Scope.Ch2);
    MatchOnButtons(false);
    if (!xy) DrawVoltCursorReadout(MainPicture);
    // The position handler runs as if the bar had moved, redrawing the view for the new mode.
    f.OnHorizontalPositionChange(f.horizontalPositionBar);
}

// A channel whose "OFF" button is down is switched on through its buttons,
// so its trace, range text and label come back with it.
void SwitchChannelOn(int ch) {
    // A channel already on is left alone.
    VerticalPanel& p = mainWindow->ChannelPanel(ch);
    if (!p.offButton->Down()) return;
    p.ShowOnOff(true);
    p.ApplyInScopeView();
}

}  // namespace

// Each item is bound to its handler. The result button is built after the menu.
void MainWindow::BuildMathMenu() {
    mathMenu = mainMenu->Add("mathMenu", "Math");
    ch1PlusCh2MenuItem = mainMenu->Add("ch1PlusCh2MenuItem", "CH1+CH2", mathMenu, ui::Bind(this, &MainWindow::OnCh1PlusCh2Click));
    ch1MinusCh2MenuItem = mainMenu->Add("ch1MinusCh2MenuItem", "CH1-CH2", mathMenu, ui::Bind(this, &MainWindow::OnCh1MinusCh2Click));
    ch1TimesCh2MenuItem = mainMenu->Add("ch1TimesCh2MenuItem", "CH1 * CH2", mathMenu, ui::Bind(this, &MainWindow::OnCh1TimesCh2Click));
    ch1DivCh2MenuItem = mainMenu->Add("ch1DivCh2MenuItem", "CH1/CH2", mathMenu, ui::Bind(this, &MainWindow::OnCh1DivCh2Click));
    xyPlotMenuItem = mainMenu->Add("xyPlotMenuItem", "XY Plot", mathMenu, ui::Bind(this, &MainWindow::OnXyPlotClick));
    invertCh2MenuItem = mainMenu->Add("invertCh2MenuItem", "Invert CH2", mathMenu, ui::Bind(this, &MainWindow::OnInvertCh2Click));
    displayPanel.BuildMathResultButton();
}

void MainWindow::OnCh1PlusCh2Click(ui::Object*) { FunctionClick(*this, Fn::Add); }
void MainWindow::OnCh1MinusCh2Click(ui::Object*) { FunctionClick(*this, Fn::Subtract); }
void MainWindow::OnCh1TimesCh2Click(ui::Object*) { FunctionClick(*this, Fn::Multiply); }
void MainWindow::OnCh1DivCh2Click(ui::Object*) { FunctionClick(*this, Fn::Divide); }
void MainWindow::OnXyPlotClick(ui::Object*) { FunctionClick(*this, Fn::Xy); }

// Kept apart from FunctionClick. Inverting recolours CH2 with the Math2 pen and label colour and
// switches both channels on. It keeps persistence and the fast time/divs available, since it does
// not stop interpolation.
void MainWindow::OnInvertCh2Click(ui::Object*) {
    ScopeView.Math.InvertCh2 = ScopeView.Math.InvertCh2 ? 0 : 1;
    const bool s = ScopeView.Math.InvertCh2 != 0;
    EnablePersistence(true, true);
    CheckItem(Fn::Invert, !invertCh2MenuItem->Checked());
    ShowResultButton(s, "Invert CH2");
    EnableOffButtons(true);
    EnableFastTimebases(true);
    ClearOthers(Fn::Invert);
    ScopeView.Math.NormalView = s ? 0 : 1;
    ScopeScreen.Pens.Ch1 = ScopeScreen.Pens.Ch1Base;
    ScopeScreen.Pens.Ch2 = s ? ScopeScreen.Pens.Math2 : ScopeScreen.Pens.Ch2Base;
    ChannelLabelColour(1, UserColors.Scope.Ch1);
    ChannelLabelColour(2, s ? UserColors.Scope.Math2 : UserColors.Scope.Ch2);
    // The status label takes the trigger source's colour: CH1's for CH1, Math2 for CH2 while
    // inverting, and Math1 for any other source.
    if (instrument.settings.TriggerMode == kTriggerModeOn) {
        const byte src = instrument.settings.TriggerSource;
        const ui::Color c = src == kTriggerSourceCh1   ? UserColors.Scope.Ch1
                            : src == kTriggerSourceCh2 ? (s ? UserColors.Scope.Math2 : UserColors.Scope.Ch2)
                                                       : UserColors.Scope.Math1;
        LabelColour(&MainWindow::statusLabel, &BigScreenPanel::statusLabel, c);
    }
    SwitchChannelOn(1);
    SwitchChannelOn(2);
    // The device is told both channels are on, matching the SwitchChannelOn calls above.
    instrument.SetScopeChannelsOn(1, 1);
    DrawVoltCursorReadout(MainPicture);
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    MatchOnButtons(true);
    EnableMarkersItem();
    OnHorizontalPositionChange(horizontalPositionBar);
}

// Down shows the function's result; up shows the plain channels. The active function stays
// selected either way, and the twin button follows the main one.
void DisplayPanel::OnMathResultClick(ui::Object*) {
    MainWindow& f = *window_;
    const bool down = mathResultButton->Down();
    if (bigScreenPanel) bigScreenPanel->mathResultButton->SetDown(down);
    const bool inverting = ScopeView.Math.InvertCh2 != 0;
    const bool xy = ScopeView.Math.XyPlot != 0;
    if (down) {
        ScopeView.Math.NormalView = 0;
        BasePens();
        if (inverting) {
            ScopeScreen.Pens.Ch2 = ScopeScreen.Pens.Math2;
            ChannelLabelColour(2, UserColors.Scope.Math2);
            // Only coupling buttons whose caption is not black are recoloured. Black ones keep
            // their colour.
            for (ui::SpeedButton* b : {f.ch2Panel.acButton, f.ch2Panel.dcButton, f.ch2Panel.gndButton})
                if (b->GetFont().color != ui::colors::Black) SetFontColour(b, UserColors.Scope.Math2);
            if (TriggerOnCh2()) LabelColour(&MainWindow::statusLabel, &BigScreenPanel::statusLabel, UserColors.Scope.Math2);
        }
        // With XY the "OFF" buttons are locked. Otherwise the fast time/divs stay usable only
        // while inverting.
        if (xy)
            EnableOffButtons(false);
        else
            EnableFastTimebases(inverting);
    } else {
        ScopeView.Math.NormalView = 1;
        BasePens();
        EnableOffButtons(true);
        ChannelLabelColour(2, UserColors.Scope.Ch2);
        // While inverting, CH1's label is left as it is. Otherwise it returns to CH1's colour.
        if (!inverting) ChannelLabelColour(1, UserColors.Scope.Ch1);
        if (TriggerOnCh2()) LabelColour(&MainWindow::statusLabel, &BigScreenPanel::statusLabel, UserColors.Scope.Ch2);
        if (!xy) EnableFastTimebases(inverting);
        EnableMarkersItem();
    }
    DrawVoltCursorReadout(MainPicture);
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    MatchOnButtons(true);
    f.OnHorizontalPositionChange(f.horizontalPositionBar);
}

// ---- what other features reach ----

bool MathResultButtonShown() { return mainWindow && mainWindow->displayPanel.mathResultButton->Visible(); }

// Only sum, difference, inversion and XY are cleared here. Product and quotient keep their flags
// and checks.
void UntickMathMenuItems() {
    for (Fn fn : {Fn::Add, Fn::Subtract, Fn::Invert, Fn::Xy}) {
        ScopeView.Math.*EntryOf(fn).flag = 0;
        CheckItem(fn, false);
    }
}

void HideMathResultButton() {
    mainWindow->displayPanel.mathResultButton->SetVisible(false);
    if (bigScreenPanel) bigScreenPanel->mathResultButton->SetVisible(false);
}

void SetMathViewButtonEnabled(bool enabled) {
    mainWindow->displayPanel.mathResultButton->SetEnabled(enabled);
    if (bigScreenPanel) bigScreenPanel->mathResultButton->SetEnabled(enabled);
}

void ReturnToPlainChannelView() {
    DisplayPanel& d = mainWindow->displayPanel;
    // Acts only while the result button is both shown and down.
    if (!d.mathResultButton->Visible() || !d.mathResultButton->Down()) return;
    d.ShowMathResult(false);
}

// Enables or greys every math item on both windows together.
void SetMathScopeOnlyItemsEnabled(bool scopeView) {
    for (Fn fn : kAll) {
        const FunctionEntry s = EntryOf(fn);
        (mainWindow->*s.item)->SetEnabled(scopeView);
        if (bigScreenPanel) (bigScreenPanel->*s.twin)->SetEnabled(scopeView);
    }
}

// The item's integer value indexes this array, so it must lie in 0..5. Click runs the bound
// handler as a user's click would.
void ClickMathItem(MathItem item) {
    ui::MenuItem* items[] = {mainWindow->ch1PlusCh2MenuItem, mainWindow->ch1MinusCh2MenuItem, mainWindow->ch1TimesCh2MenuItem,
                             mainWindow->ch1DivCh2MenuItem,    mainWindow->xyPlotMenuItem, mainWindow->invertCh2MenuItem};
    items[int(item)]->Click();
}
