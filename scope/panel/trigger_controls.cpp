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

ui::Color PenFor(byte source) {
    if (source == kTriggerSourceCh1) return XorPen.Ch1;
    if (source == kTriggerSourceCh2) return XorPen.Ch2;
    return XorPen.Math1;
}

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

void SetStatusFontColour(TForm1& f, ui::Color colour) {
    for (ui::Label* l : {f.Label3, Form11 ? Form11->Label3 : nullptr}) {
        if (!l) continue;
        ui::Font font = l->GetFont();
        font.color = colour;
        l->SetFont(font);
    }
}

void SetStatus(TForm1& f, const char* text, ui::Color panelColour) {
    f.Label3->SetCaption(text);
    f.Panel2->SetColor(panelColour);
    if (Form11) {
        Form11->Label3->SetCaption(text);
        Form11->Panel2->SetColor(panelColour);
    }
}

// The level mark (when shown) and, in the scope view, the trigger tick,
// drawn in the current pens: once removes them, once more draws them.
void DrawTriggerMarks() {
    if (TriggerLevelLineOnScreen) t_viiva();
    if (!FftMode) viiva();
}

void SourcePressed(TForm1& f, byte source, Button* TForm1::*own, Button* TForm11::*twin, bool setsItself) {
    if (setsItself) (f.*own)->SetDown(true);
    if (Form11) (Form11->*twin)->SetDown((f.*own)->Down());
    putsataanko();
    if (ScopeState.TriggerSource == source) return;
    SetPens(PenFor(ScopeState.TriggerSource));
    DrawTriggerMarks();
    ScopeState.TriggerSource = source;
    SetPens(PenFor(source));
    DrawTriggerMarks();
    f.asetus("", 0);
    if (TriggerOn()) SetStatusFontColour(f, StatusColourFor(source));
    f.TrackBar3Change(f.TrackBar3);
}

void EdgePressed(TForm1& f, byte edge, Button* TForm1::*own, Button* TForm11::*twin, bool setsItself) {
    if (Form11) (Form11->*twin)->SetDown((f.*own)->Down());
    if (setsItself) (f.*own)->SetDown(true);
    ScopeState.TriggerEdge = edge;
    f.asetus("", 0);
}

}  // namespace

// ---- source ----

void TForm1::SpeedButton3Click(ui::Object*) {
    SourcePressed(*this, kTriggerSourceCh1, &TForm1::SpeedButton3, &TForm11::SpeedButton3, true);
}

void TForm1::SpeedButton4Click(ui::Object*) {
    SourcePressed(*this, kTriggerSourceCh2, &TForm1::SpeedButton4, &TForm11::SpeedButton4, false);
}

void TForm1::SpeedButton_extClick(ui::Object*) {
    SourcePressed(*this, kTriggerSourceExt, &TForm1::SpeedButton_ext, &TForm11::SpeedButton_ext, false);
}

// ---- edge ----

void TForm1::SpeedButton5Click(ui::Object*) {
    EdgePressed(*this, kTriggerEdgeUp, &TForm1::SpeedButton5, &TForm11::SpeedButton5, true);
}

void TForm1::SpeedButton6Click(ui::Object*) {
    EdgePressed(*this, kTriggerEdgeDown, &TForm1::SpeedButton6, &TForm11::SpeedButton6, false);
}

// ---- On / Off ----

void TForm1::SpeedButton7Click(ui::Object*) {
    if (Form11) Form11->SpeedButton7->SetDown(SpeedButton7->Down());
    ScopeState.TriggerMode = kTriggerModeOn;
    TriggerWasOn = 1;
    asetus("", 0);
    SetStatus(*this, "Trigger on", ui::Color(kTriggerOnPanelColour));
    SetStatusFontColour(*this, StatusColourFor(ScopeState.TriggerSource));
    if (!TriggerLevelLineOnScreen) {
        SetPens(PenFor(ScopeState.TriggerSource));
        t_viiva();
    }
    TriggerLevelLineOnScreen = 1;
    Timer2->SetEnabled(true);
    TriggerWaitTicks = 0;
}

void TForm1::SpeedButton8Click(ui::Object*) {
    if (Form11) Form11->SpeedButton8->SetDown(SpeedButton8->Down());
    SpeedButton8->SetDown(true);
    ScopeState.TriggerMode = kTriggerModeOff;
    TriggerWasOn = 0;
    asetus("", 0);
    SetStatusFontColour(*this, ui::colors::Black);
    SetStatus(*this, "Trigger off", ui::colors::BtnFace);
    if (TriggerLevelLineOnScreen) {
        SetPens(PenFor(ScopeState.TriggerSource));
        t_viiva();
    }
    TriggerLevelLineOnScreen = 0;
    Timer2->SetEnabled(false);
    TriggerWaitTicks = 0;
}

// ---- level ----

void TForm1::TrackBar3Change(ui::Object*) {
    const int position = ClampTriggerLevel(TrackBar3->Position());
    NoiseRejectCount = 0;
    putsataanko();
    SetPens(PenFor(ScopeState.TriggerSource));
    if (TriggerLevelLineOnScreen) {
        t_viiva();
        ScopeState.TriggerLevelPos = byte(position);
        t_viiva();
    } else {
        ScopeState.TriggerLevelPos = byte(position);
    }
    // The demo's trigger compares with the level as the codes run; the
    // instrument gets 255 - TriggerLevel in the packet.
    ScopeState.TriggerLevel = byte(DemoMode ? 255 - position : position);
    if (Form11) Form11->TrackBar3->SetPosition(position);
    SetKora();
}
