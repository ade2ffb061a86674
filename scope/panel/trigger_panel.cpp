// The trigger group: its layout, its verbs and its handlers. The level mark
// and the trigger-position tick are drawn with not-xor pens in the source's
// colour, so a source change removes them in the old pen and draws them
// again in the new one.
#include "scope/panel/trigger_panel.h"

#include "acquisition/engines.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/view_state.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/windows/big_screen_window.h"
#include "scope/windows/control_panel.h"
#include "scope/windows/main_form.h"

namespace {

// Pen for the trigger marks, taken from the screen's pens. Ch1 and Ch2 have their own, and every
// other source value uses Math1.
ui::Color TriggerPenFor(byte source) {
    if (source == kTriggerSourceCh1) return ScopeScreen.Pens.Ch1;
    if (source == kTriggerSourceCh2) return ScopeScreen.Pens.Ch2;
    return ScopeScreen.Pens.Math1;
}

// Gives the main scope bitmap and the Big Screen the same pen colour before any mark is drawn.
void SetTriggerPens(ui::Color colour) {
    ScopeBitmap().GetCanvas().pen.color = colour;
    SetBigScreenPen(colour);
}

// Colour of the "Trigger on" status text: the source's trace colour.
ui::Color TriggerStatusColourFor(byte source) {
    // For Ch2 the colour is Math2 when InvertCh2 is set and NormalView is 0, otherwise Ch2.
    // Sources other than Ch1 and Ch2 get Math1.
    if (source == kTriggerSourceCh1) return UserColors.Scope.Ch1;
    if (source == kTriggerSourceCh2)
        return ScopeView.Math.InvertCh2 && ScopeView.Math.NormalView == 0 ? UserColors.Scope.Math2 : UserColors.Scope.Ch2;
    return UserColors.Scope.Math1;
}

void SetTriggerStatusFontColour(MainWindow& f, ui::Color colour) {
    for (ui::Label* l : {f.statusLabel, bigScreenPanel ? bigScreenPanel->statusLabel : nullptr}) {
        if (!l) continue;
        ui::Font font = l->GetFont();
        font.color = colour;
        l->SetFont(font);
    }
}

void SetTriggerStatus(MainWindow& f, const char* text, ui::Color panelColour) {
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
    if (ScopeScreen.LevelLineOn) DrawTriggerLevelMark(MainPicture);
    if (!RecordPipeline.FftMode) DrawTriggerTick(MainPicture);
}

// The Big Screen control panel's twin of a trigger control, when the panel exists.
template <class T>
T* TriggerTwin(T* BigScreenPanel::*member) {
    // Null when the Big Screen panel does not exist, so the press handlers test the twin itself.
    return bigScreenPanel ? bigScreenPanel->*member : nullptr;
}

}  // namespace

// ---- layout ----

void TriggerPanel::Build(MainWindow& window, int left, int top, int width, int height) {
    using panel::Place;
    // window_ is stored first because every handler later reaches the main window through it, so
    // Build must run before any click or verb.
    window_ = &window;
    groupBox = Place<ui::GroupBox>(window, "Trigger", &window, left, top, width, height, "Trigger");
    Place<ui::Label>(window, "LabelTriggerSource", groupBox, 8, 21, 48, 16, "Source");
    Place<ui::Label>(window, "LabelTriggerEdge", groupBox, 8, 47, 48, 16, "Edge");
    Place<ui::Label>(window, "LabelTriggerMode", groupBox, 8, 73, 48, 16, "Mode");
    // The buttons come from BuildTriggerButtons at offset 60,18 inside the group, and each is
    // bound to this panel's handler. Press relies on that binding when it calls Click.
    const panel::TriggerButtons b = panel::BuildTriggerButtons(window, groupBox, 60, 18);
    ch1Button = b.ch1;
    ch2Button = b.ch2;
    extButton = b.ext;
    edgeUpButton = b.edgeUp;
    edgeDownButton = b.edgeDown;
    onButton = b.on;
    offButton = b.off;
    ch1Button->OnClick = ui::Bind(this, &TriggerPanel::OnCh1Click);
    ch2Button->OnClick = ui::Bind(this, &TriggerPanel::OnCh2Click);
    extButton->OnClick = ui::Bind(this, &TriggerPanel::OnExtClick);
    edgeUpButton->OnClick = ui::Bind(this, &TriggerPanel::OnEdgeUpClick);
    edgeDownButton->OnClick = ui::Bind(this, &TriggerPanel::OnEdgeDownClick);
    onButton->OnClick = ui::Bind(this, &TriggerPanel::OnOnClick);
    offButton->OnClick = ui::Bind(this, &TriggerPanel::OnOffClick);
    Place<ui::Label>(window, "LabelTriggerLevel", groupBox, 226, 53, 36, 16, "Level");
    // The slider's OnChange runs OnLevelChange, the same handler that ApplyLevel and a source
    // change call.
    levelSlider = panel::PlaceLevelSlider(window, groupBox, 266, 14, 94);
    levelSlider->OnChange = ui::Bind(this, &TriggerPanel::OnLevelChange);
}

// ---- verbs ----

// Down, then its click: the handler bound to the button runs.
void TriggerPanel::Press(ui::SpeedButton* button) {
    // Down is set before the click so the handler sees its button pressed. SourcePressed and the
    // twin sync read that state.
    button->SetDown(true);
    button->Click();
}

void TriggerPanel::PressSource(scope_settings::TriggerSource source) {
    switch (source) {
        case scope_settings::TriggerSource::Ch1: Press(ch1Button); break;
        case scope_settings::TriggerSource::Ch2: Press(ch2Button); break;
        case scope_settings::TriggerSource::Ext: Press(extButton); break;
        // None presses no button, so the source and the screen stay as they are.
        case scope_settings::TriggerSource::None: break;
    }
}

void TriggerPanel::PressEdge(scope_settings::TriggerEdge edge) {
    switch (edge) {
        case scope_settings::TriggerEdge::Rising: Press(edgeUpButton); break;
        case scope_settings::TriggerEdge::Falling: Press(edgeDownButton); break;
        case scope_settings::TriggerEdge::None: break;
    }
}

void TriggerPanel::SetOn(bool on) {
    if (on)
        Press(onButton);
    else
        Press(offButton);
}

// Pressing Off runs OnOffClick, which clears switchedOnByUser_. Restoring the saved value keeps
// the user's earlier On choice while the trigger itself stays off.
void TriggerPanel::SwitchOffForGroundedInput() {
    const bool wasOn = switchedOnByUser_;
    SetOn(false);
    switchedOnByUser_ = wasOn;
}

// MoveLevel only moves the slider. SetLevel adds ApplyLevel so that the level handler runs and the
// settings go out.
void TriggerPanel::MoveLevel(int position) { levelSlider->SetPosition(position); }

void TriggerPanel::SetLevel(int position) {
    MoveLevel(position);
    ApplyLevel();
}

void TriggerPanel::ApplyLevel() { OnLevelChange(levelSlider); }

// ---- source ----

void TriggerPanel::SourcePressed(std::uint8_t source, ui::SpeedButton* own, ui::SpeedButton* twin, bool setsItself) {
    if (setsItself) own->SetDown(true);
    if (twin) twin->SetDown(own->Down());
    ClearScreenIfRequested(MainPicture);
    // For the same source nothing is redrawn or sent, though the twin is already synced and the
    // screen cleared.
    if (instrument.settings.TriggerSource == source) return;
    // The marks are erased in the old source's pen, the source is switched, and they are drawn
    // again in the new pen. Redrawing in a different pen would not remove the old marks.
    SetTriggerPens(TriggerPenFor(instrument.settings.TriggerSource));
    DrawTriggerMarks();
    instrument.SetTriggerSource(source);
    SetTriggerPens(TriggerPenFor(source));
    DrawTriggerMarks();
    window_->SendChannelSettings("", 0);
    // The status text is recoloured only while the trigger is on. The level handler then redraws
    // the mark at the clamped position and sends the scope settings.
    if (TriggerOn()) SetTriggerStatusFontColour(*window_, TriggerStatusColourFor(source));
    OnLevelChange(levelSlider);
}

void TriggerPanel::OnCh1Click(ui::Object*) {
    SourcePressed(kTriggerSourceCh1, ch1Button, TriggerTwin(&BigScreenPanel::triggerCh1Button), true);
}

void TriggerPanel::OnCh2Click(ui::Object*) {
    SourcePressed(kTriggerSourceCh2, ch2Button, TriggerTwin(&BigScreenPanel::triggerCh2Button), false);
}

void TriggerPanel::OnExtClick(ui::Object*) {
    SourcePressed(kTriggerSourceExt, extButton, TriggerTwin(&BigScreenPanel::triggerExtButton), false);
}

// ---- edge ----

void TriggerPanel::EdgePressed(std::uint8_t edge, ui::SpeedButton* own, ui::SpeedButton* twin, bool setsItself) {
    // The twin copies own's state before setsItself forces own down. An edge change only stores
    // the edge and sends the channel settings, and draws nothing.
    if (twin) twin->SetDown(own->Down());
    if (setsItself) own->SetDown(true);
    instrument.SetTriggerEdge(edge);
    window_->SendChannelSettings("", 0);
}

void TriggerPanel::OnEdgeUpClick(ui::Object*) {
    EdgePressed(kTriggerEdgeUp, edgeUpButton, TriggerTwin(&BigScreenPanel::triggerEdgeUpButton), true);
}

void TriggerPanel::OnEdgeDownClick(ui::Object*) {
    EdgePressed(kTriggerEdgeDown, edgeDownButton, TriggerTwin(&BigScreenPanel::triggerEdgeDownButton), false);
}

// ---- On / Off ----

void TriggerPanel::OnOnClick(ui::Object*) {
    MainWindow& f = *window_;
    if (bigScreenPanel) bigScreenPanel->triggerOnButton->SetDown(onButton->Down());
    instrument.SetTriggerMode(kTriggerModeOn);
    switchedOnByUser_ = true;
    f.SendChannelSettings("", 0);
    SetTriggerStatus(f, "Trigger on", ui::Color(kTriggerOnPanelColour));
    SetTriggerStatusFontColour(f, TriggerStatusColourFor(instrument.settings.TriggerSource));
    // The mark is drawn only if it is not already shown, since a second not-xor draw would erase
    // it. The flag is set either way.
    if (!ScopeScreen.LevelLineOn) {
        SetTriggerPens(TriggerPenFor(instrument.settings.TriggerSource));
        DrawTriggerLevelMark(MainPicture);
    }
    ScopeScreen.LevelLineOn = 1;
    f.triggerWaitTimer->SetEnabled(true);
    EngineProgress.TriggerWaitTicks = 0;
}

void TriggerPanel::OnOffClick(ui::Object*) {
    MainWindow& f = *window_;
    if (bigScreenPanel) bigScreenPanel->triggerOffButton->SetDown(offButton->Down());
    // Off forces its own button down, unlike On, and clears switchedOnByUser_;
    // SwitchOffForGroundedInput restores that flag afterwards.
    offButton->SetDown(true);
    instrument.SetTriggerMode(kTriggerModeOff);
    switchedOnByUser_ = false;
    f.SendChannelSettings("", 0);
    SetTriggerStatusFontColour(f, ui::colors::Black);
    SetTriggerStatus(f, "Trigger off", ui::colors::BtnFace);
    // One more draw in the same pen removes the shown mark. If it is not shown, nothing is drawn.
    if (ScopeScreen.LevelLineOn) {
        SetTriggerPens(TriggerPenFor(instrument.settings.TriggerSource));
        DrawTriggerLevelMark(MainPicture);
    }
    ScopeScreen.LevelLineOn = 0;
    f.triggerWaitTimer->SetEnabled(false);
    EngineProgress.TriggerWaitTicks = 0;
}

// ---- level ----

void TriggerPanel::OnLevelChange(ui::Object*) {
    // The noise-reject count restarts on each level change. For example, a clamped 40 stores
    // TriggerLevel 215 in the demo and 40 otherwise.
    const int position = ClampTriggerLevel(levelSlider->Position());
    RecordPipeline.NoiseReject.Count = 0;
    ClearScreenIfRequested(MainPicture);
    SetTriggerPens(TriggerPenFor(instrument.settings.TriggerSource));
    // The pen is set first so that erasing the mark at the old position matches what was drawn.
    // The new position is stored between the two draws.
    if (ScopeScreen.LevelLineOn) {
        DrawTriggerLevelMark(MainPicture);
        instrument.SetTriggerLevelPosition(byte(position));
        DrawTriggerLevelMark(MainPicture);
    } else {
        instrument.SetTriggerLevelPosition(byte(position));
    }
    // The demo's trigger compares with the level as the codes run; the
    // instrument gets 255 - TriggerLevel in the packet.
    instrument.SetTriggerLevel(byte(DeviceLink.Demo ? 255 - position : position));
    // The Big Screen slider takes the clamped value, and then the scope settings are sent.
    if (bigScreenPanel) bigScreenPanel->triggerLevelSlider->SetPosition(position);
    SendScopeSettings();
}
