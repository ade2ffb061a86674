// The trigger controls: source, edge, On/Off and the level slider. The
// level mark and the trigger-position tick are drawn with not-xor pens in
// the source's colour, so a source change removes them in the old pen and
// draws them again in the new one.
#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "scope/windows/control_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/windows/big_screen_window.h"
#include "scope/display/view_state.h"

namespace {

using Button = ui::SpeedButton;

// Not-xor pen for a trigger source. Ch1 and Ch2 have their own pens, and any other source value,
// Ext included, uses the Math1 pen.
ui::Color PenFor(byte source) {
    if (source == kTriggerSourceCh1) return XorPen.Ch1;
    if (source == kTriggerSourceCh2) return XorPen.Ch2;
    return XorPen.Math1;
}

// Gives the main scope bitmap and the Big Screen the same pen colour before a mark is drawn.
void SetPens(ui::Color colour) {
    ScopeBitmap().GetCanvas().pen.color = colour;
    SetBigScreenPen(colour);
}

// Colour of the "Trigger on" status text: the source's trace colour.
ui::Color StatusColourFor(byte source) {
    if (source == kTriggerSourceCh1) return ScopeColors.Ch1;
    if (source == kTriggerSourceCh2)
        return MathMode.InvertCh2 && MathMode.NormalView == 0 ? ScopeColors.Math2 : ScopeColors.Ch2;
    return ScopeColors.Math1;
}

// Copies each label's font, changes its colour and sets it back. The Big Screen label is skipped
// when that panel does not exist.
void SetStatusFontColour(MainWindow& f, ui::Color colour) {
    for (ui::Label* l : {f.statusLabel, bigScreenPanel ? bigScreenPanel->statusLabel : nullptr}) {
        if (!l) continue;
        ui::Font font = l->GetFont();
        font.color = colour;
        l->SetFont(font);
    }
}

void SetStatus(MainWindow& f, const char* text, ui::Color panelColour) {
    f.statusLabel->SetCaption(text);
    f.statusPanel->SetColor(panelColour);
    if (bigScreenPanel) {
        bigScreenPanel->statusLabel->SetCaption(text);
        bigScreenPanel->statusPanel->SetColor(panelColour);
    }
}

// The level mark (when shown) and, in the scope view, the trigger tick,
// drawn in the current pens: once removes them, once more draws them.
void DrawTriggerMarks() {
    if (TriggerLevelLineOnScreen) DrawTriggerLevelMark(MainPicture);
    if (!FftMode) DrawTriggerTick(MainPicture);
}

// Shared by the source buttons. own is the main-window button and twin its Big Screen counterpart.
// setsItself forces own down before the twin copies its state.
void SourcePressed(MainWindow& f, byte source, Button* MainWindow::*own, Button* BigScreenPanel::*twin, bool setsItself) {
    if (setsItself) (f.*own)->SetDown(true);
    if (bigScreenPanel) (bigScreenPanel->*twin)->SetDown((f.*own)->Down());
    ClearScreenIfRequested(MainPicture);
    // Pressing the current source again stops here, after the buttons are synced and the screen is
    // cleared, so nothing is redrawn or sent.
    if (ScopeState.TriggerSource == source) return;
    // The marks are erased with the old source's pen before the source changes. A not-xor draw in
    // a different pen would not remove them.
    SetPens(PenFor(ScopeState.TriggerSource));
    DrawTriggerMarks();
    ScopeState.TriggerSource = source;
    SetPens(PenFor(source));
    DrawTriggerMarks();
    // After the source changes, the channel settings are sent and the status text is recoloured,
    // but only while the trigger is on. The level handler then redraws the level mark and sends
    // the scope settings.
    f.SendChannelSettings("", 0);
    if (TriggerOn()) SetStatusFontColour(f, StatusColourFor(source));
    f.OnTriggerLevelChange(f.triggerLevelSlider);
}

// Same shape for the edge buttons, but the twin copies own's state before setsItself forces own
// down, and no marks are redrawn.
void EdgePressed(MainWindow& f, byte edge, Button* MainWindow::*own, Button* BigScreenPanel::*twin, bool setsItself) {
    if (bigScreenPanel) (bigScreenPanel->*twin)->SetDown((f.*own)->Down());
    if (setsItself) (f.*own)->SetDown(true);
    ScopeState.TriggerEdge = edge;
    f.SendChannelSettings("", 0);
}

}  // namespace

// ---- source ----

void MainWindow::OnTriggerCh1Click(ui::Object*) {
    SourcePressed(*this, kTriggerSourceCh1, &MainWindow::triggerCh1Button, &BigScreenPanel::triggerCh1Button, true);
}

void MainWindow::OnTriggerCh2Click(ui::Object*) {
    SourcePressed(*this, kTriggerSourceCh2, &MainWindow::triggerCh2Button, &BigScreenPanel::triggerCh2Button, false);
}

void MainWindow::OnTriggerExtClick(ui::Object*) {
    SourcePressed(*this, kTriggerSourceExt, &MainWindow::triggerExtButton, &BigScreenPanel::triggerExtButton, false);
}

// ---- edge ----

void MainWindow::OnTriggerEdgeUpClick(ui::Object*) {
    EdgePressed(*this, kTriggerEdgeUp, &MainWindow::triggerEdgeUpButton, &BigScreenPanel::triggerEdgeUpButton, true);
}

void MainWindow::OnTriggerEdgeDownClick(ui::Object*) {
    EdgePressed(*this, kTriggerEdgeDown, &MainWindow::triggerEdgeDownButton, &BigScreenPanel::triggerEdgeDownButton, false);
}

// ---- On / Off ----

void MainWindow::OnTriggerOnClick(ui::Object*) {
    // The Big Screen On button follows the main one. Mode, TriggerWasOn and the channel settings
    // are updated before the status shows "Trigger on".
    if (bigScreenPanel) bigScreenPanel->triggerOnButton->SetDown(triggerOnButton->Down());
    ScopeState.TriggerMode = kTriggerModeOn;
    TriggerWasOn = 1;
    SendChannelSettings("", 0);
    SetStatus(*this, "Trigger on", ui::Color(kTriggerOnPanelColour));
    SetStatusFontColour(*this, StatusColourFor(ScopeState.TriggerSource));
    // The level mark is drawn only when it is not already shown, because a second not-xor draw
    // would erase it. The flag is set either way.
    if (!TriggerLevelLineOnScreen) {
        SetPens(PenFor(ScopeState.TriggerSource));
        DrawTriggerLevelMark(MainPicture);
    }
    TriggerLevelLineOnScreen = 1;
    triggerWaitTimer->SetEnabled(true);
    TriggerWaitTicks = 0;
}

void MainWindow::OnTriggerOffClick(ui::Object*) {
    // Off forces its own button down, unlike On. Its flag is cleared and the wait timer is stopped
    // with its ticks reset.
    if (bigScreenPanel) bigScreenPanel->triggerOffButton->SetDown(triggerOffButton->Down());
    triggerOffButton->SetDown(true);
    ScopeState.TriggerMode = kTriggerModeOff;
    TriggerWasOn = 0;
    SendChannelSettings("", 0);
    SetStatusFontColour(*this, ui::colors::Black);
    SetStatus(*this, "Trigger off", ui::colors::BtnFace);
    if (TriggerLevelLineOnScreen) {
        SetPens(PenFor(ScopeState.TriggerSource));
        DrawTriggerLevelMark(MainPicture);
    }
    TriggerLevelLineOnScreen = 0;
    triggerWaitTimer->SetEnabled(false);
    TriggerWaitTicks = 0;
}

// ---- level ----

void MainWindow::OnTriggerLevelChange(ui::Object*) {
    const int position = ClampTriggerLevel(triggerLevelSlider->Position());
    NoiseRejectState.Count = 0;
    ClearScreenIfRequested(MainPicture);
    SetPens(PenFor(ScopeState.TriggerSource));
    // The pen is set first so the erase matches the colour the mark was drawn in. A shown mark is
    // removed at the old position and drawn at the new one; otherwise the position is only stored.
    if (TriggerLevelLineOnScreen) {
        DrawTriggerLevelMark(MainPicture);
        ScopeState.TriggerLevelPos = byte(position);
        DrawTriggerLevelMark(MainPicture);
    } else {
        ScopeState.TriggerLevelPos = byte(position);
    }
    // The demo's trigger compares with the level as the codes run; the
    // instrument gets 255 - TriggerLevel in the packet.
    ScopeState.TriggerLevel = byte(DeviceLink.Demo ? 255 - position : position);
    // The Big Screen slider follows the clamped position, and then the scope settings are sent.
    if (bigScreenPanel) bigScreenPanel->triggerLevelSlider->SetPosition(position);
    SendScopeSettings();
}
