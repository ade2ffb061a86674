// The trigger group of the main window's front panel: source CH1/CH2 (Ext
// hidden), edge Up/Dn, On/Off and the level slider. The panel owns the
// group's controls (created on the main window, which owns them as
// components) and their handlers; each handler mirrors its control into the
// same-named twin on the Big Screen control panel.
//
// Callers and tests go through the verbs: a press sets the button down and
// clicks it, so the handler bound to it runs as on a user's click.
#pragma once
#include <cstdint>

#include "common/scope_settings.h"
#include "platform/ui/stdctrls.h"

class MainWindow;

class TriggerPanel {
public:
    // Places the "Trigger" box on `window` at (left, top) with its labels,
    // buttons and level slider, and binds the handlers.
    void Build(MainWindow& window, int left, int top, int width, int height);

    // ---- verbs ----
    // Presses the source, edge or On/Off button, as a click does.
    void PressSource(scope_settings::TriggerSource source);
    void PressEdge(scope_settings::TriggerEdge edge);
    void SetOn(bool on);
    // Moves the level slider as a user's drag does: its change handler runs
    // when the position changes.
    void MoveLevel(int position);
    // Moves the level slider and applies the level once more, so the settings are sent
    // even when the slider already stood there.
    void SetLevel(int position);
    // Applies the slider's level again: the level mark, the level bytes,
    // the twin slider and the settings packet.
    void ApplyLevel();
    // Switches the trigger off for a grounded input and keeps whether the
    // user had it on, so that a later AC or DC press switches it on again.
    void SwitchOffForGroundedInput();

    // ---- state ----
    // The user switched the trigger on (On pressed, Off not since; a
    // grounded input's switch-off keeps it).
    bool SwitchedOnByUser() const { return switchedOnByUser_; }

    // ---- controls ----
    ui::GroupBox* groupBox = nullptr;  // "Trigger"
    ui::SpeedButton *ch1Button = nullptr, *ch2Button = nullptr, *extButton = nullptr;  // Ch1, Ch2, Ext (hidden)
    ui::SpeedButton *edgeUpButton = nullptr, *edgeDownButton = nullptr;                 // Up, Dn
    ui::SpeedButton *onButton = nullptr, *offButton = nullptr;                          // On, Off
    ui::TrackBar* levelSlider = nullptr;                                                 // 0..255

    // ---- handlers (bound to the controls; a few callers run one without
    // pressing its button) ----
    void OnCh1Click(ui::Object* Sender);
    void OnCh2Click(ui::Object* Sender);
    void OnExtClick(ui::Object* Sender);
    void OnEdgeUpClick(ui::Object* Sender);
    void OnEdgeDownClick(ui::Object* Sender);
    void OnOnClick(ui::Object* Sender);
    void OnOffClick(ui::Object* Sender);
    void OnLevelChange(ui::Object* Sender);

private:
    void Press(ui::SpeedButton* button);
    void SourcePressed(std::uint8_t source, ui::SpeedButton* own, ui::SpeedButton* twin, bool setsItself);
    void EdgePressed(std::uint8_t edge, ui::SpeedButton* own, ui::SpeedButton* twin, bool setsItself);

    MainWindow* window_ = nullptr;
    bool switchedOnByUser_ = false;
};
