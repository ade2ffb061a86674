// One channel's part of the "Vertical" group of the main window's front
// panel: the channel's label, six volts/div buttons, AC/DC/GND, x1/x10, the
// position slider and the OFF/On switches. The main window holds one
// instance per channel (`ch1Panel`, `ch2Panel`); each owns its channel's
// controls (created on the main window, which owns them as components) and
// their handlers, which act on the instance's channel and mirror each
// control into the same-named twin on the Big Screen control panel.
//
// Callers and tests go through the verbs: a press sets the button down and
// clicks it, so the handler bound to it runs as on a user's click.
#pragma once
#include <array>
#include <string_view>

#include "common/scope_settings.h"
#include "platform/ui/stdctrls.h"
#include "scope/panel/front_panel.h"

class MainWindow;

class VerticalPanel {
public:
    // Places the "Vertical" box on `window` at (left, top) with both
    // channels' controls in the order the Tab key follows (the two labels,
    // CH1's column, CH2's column, CH1's switches, CH2's switches) and binds
    // the handlers. Returns the box; the caller adds the Autoset buttons.
    static ui::GroupBox* Build(MainWindow& window, VerticalPanel& ch1, VerticalPanel& ch2, int left, int top,
                               int width, int height);

    // 1 or 2.
    int Channel() const { return channel_; }

    // ---- verbs ----
    // Presses the volts/div button by its caption with a x1 probe ("3V",
    // "1V", "0.3V", "0.1V", "30mV", "10mV"), or by its row of kVoltsPerDiv.
    // An unknown caption or row presses nothing.
    void PressVoltsDiv(std::string_view x1Caption);
    void PressVoltsRow(int row);
    // Presses AC, DC or GND; x1 or x10 (None presses nothing).
    void PressCoupling(scope_settings::Coupling coupling);
    void PressProbe(scope_settings::Probe probe);
    // Moves the position slider as a user's drag does: its change handler
    // runs when the position changes.
    void MovePosition(int position);
    // Moves the slider and applies the position once more, so the offset
    // goes out even when the slider already stood there.
    void SetPosition(int position);
    // Applies the slider's position again: the ground marker, the offset
    // DAC and the twins.
    void ApplyPosition();
    // The "On" button set down (shown) or up and clicked: the channel is
    // switched through its OFF handler with the ground markers and the
    // settings packet around it.
    void SetOn(bool on);
    // The "OFF" button set down (off) or up and clicked: its handler alone.
    void SetOff(bool off);

    // The volts/div button by its caption with a x1 probe; nullptr for none.
    ui::SpeedButton* VoltsButton(std::string_view x1Caption) const;
    // Row of kVoltsPerDiv whose button is down, -1 while none is.
    int DownVoltsRow() const;

    // ---- what the channel switches and the views do with the channel ----
    // Applies the OFF button's state in the scope view: the trace, the
    // cursors, the ground marker, the range text and the labels.
    void ApplyInScopeView();
    // Shows the switch state on the OFF and On buttons, here and on the
    // control panel.
    void ShowOnOff(bool on);
    // The channel's label here and on the control panel: its colour while
    // shown, grey while off.
    void ShowLabel(bool on);

    // ---- controls ----
    ui::Label* label = nullptr;                                        // "CH1" / "CH2"
    std::array<ui::SpeedButton*, kVoltsPerDivRows> voltsButtons{};    // rows of kVoltsPerDiv, 3 V first
    ui::SpeedButton *acButton = nullptr, *dcButton = nullptr, *gndButton = nullptr;
    ui::SpeedButton *probeX1Button = nullptr, *probeX10Button = nullptr;
    ui::TrackBar* positionSlider = nullptr;                            // -128..127
    // "OFF" (down = channel off) and "On" (down = channel shown), kept opposite.
    ui::SpeedButton *offButton = nullptr, *onButton = nullptr;

    // ---- handlers (bound to the controls; a few callers run one without
    // pressing its button) ----
    // The volts/div button of `row`: sets it down itself.
    void OnVoltsDivClick(int row);
    void OnAcClick(ui::Object* Sender);
    void OnDcClick(ui::Object* Sender);
    void OnGndClick(ui::Object* Sender);
    void OnProbeX1Click(ui::Object* Sender);
    void OnProbeX10Click(ui::Object* Sender);
    void OnPositionChange(ui::Object* Sender);
    void OnOffClick(ui::Object* Sender);
    void OnOnClick(ui::Object* Sender);

private:
    void BuildColumn(MainWindow& window, int channel, ui::GroupBox* box, int x, int y);
    void BuildSwitches(ui::GroupBox* box, int x, int y);
    void Press(ui::SpeedButton* button);
    void CouplingPressed(scope_settings::Coupling kind, ui::SpeedButton* pressed);
    void ProbePressed(bool x10);
    void RelabelVoltsButtons(bool x10);
    void ApplyInSpectrumView();
    // The other channel's panel.
    VerticalPanel& Other() const;

    MainWindow* window_ = nullptr;
    int channel_ = 0;
};
