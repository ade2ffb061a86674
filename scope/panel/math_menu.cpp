// The Math menu: the XY plot, the sum, difference, product and quotient of
// the channels and the inverted CH2, one at a time, each with the result
// button "Ch1 + Ch2" that flips between the function's result and the plain
// channel view. Every state is mirrored on the Big Screen control panel.
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/panel/channel_switches.h"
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

enum class Fn { Add, Subtract, Multiply, Divide, Xy, Invert };

struct FnSpec {
    byte MathModeT::*flag;
    ui::MenuItem* TForm1::*item;
    ui::MenuItem* TForm11::*twin;
    const char* caption;  // of the result button
};

FnSpec SpecOf(Fn fn) {
    switch (fn) {
        case Fn::Add: return {&MathModeT::Add, &TForm1::CH1CH21, &TForm11::CH1CH21, "CH1+CH2"};
        case Fn::Subtract: return {&MathModeT::Subtract, &TForm1::CH1CH22, &TForm11::CH1CH22, "CH1-CH2"};
        case Fn::Multiply: return {&MathModeT::Multiply, &TForm1::Multi, &TForm11::Multi, "CH1*CH2"};
        case Fn::Divide: return {&MathModeT::Divide, &TForm1::Divi, &TForm11::Divi, "CH1/CH2"};
        case Fn::Xy: return {&MathModeT::XyPlot, &TForm1::XYplot1, &TForm11::XYplot1, "XY Plot"};
        case Fn::Invert: break;
    }
    return {&MathModeT::InvertCh2, &TForm1::InvertCH21, &TForm11::InvertCH21, "Invert CH2"};
}

constexpr Fn kAll[] = {Fn::Add, Fn::Subtract, Fn::Multiply, Fn::Divide, Fn::Xy, Fn::Invert};

void SetFontColour(ui::Control* c, ui::Color colour) {
    if (!c) return;
    ui::Font f = c->GetFont();
    f.color = colour;
    c->SetFont(f);
}

// A label of both windows.
void LabelColour(ui::Label* TForm1::*main, ui::Label* TForm11::*twin, ui::Color colour) {
    SetFontColour(Form1->*main, colour);
    if (Form11) SetFontColour(Form11->*twin, colour);
}

bool TriggerOnCh2() { return ScopeState.TriggerMode == kTriggerModeOn && ScopeState.TriggerSource == kTriggerSourceCh2; }

void BasePens() {
    XorPen.Ch1 = XorPen.Ch1Base;
    XorPen.Ch2 = XorPen.Ch2Base;
}

void ShowResultButton(bool visible, const char* caption) {
    for (ui::SpeedButton* b : {Form1->SpeedButton21, Form11 ? Form11->SpeedButton21 : nullptr}) {
        if (!b) continue;
        b->SetVisible(visible);
        b->SetCaption(caption);
        b->SetDown(true);
    }
}

void EnableOffButtons(bool enabled) {
    Form1->SpeedButtonCh1->SetEnabled(enabled);
    Form1->SpeedButtonCh2->SetEnabled(enabled);
    if (Form11) {
        Form11->SpeedButtonCh1->SetEnabled(enabled);
        Form11->SpeedButtonCh2->SetEnabled(enabled);
    }
}

void EnableFastTimebases(bool enabled) {
    Form1->SpeedButton02us->SetEnabled(enabled);
    Form1->SpeedButton01us->SetEnabled(enabled);
    if (Form11) {
        Form11->SpeedButton02us->SetEnabled(enabled);
        Form11->SpeedButton01us->SetEnabled(enabled);
    }
}

// The "On" buttons follow the "OFF" buttons: enabled alike, down when they are up.
void MatchOnButtons(bool setDown) {
    for (int ch : {1, 2}) {
        ui::SpeedButton* off = ch == 1 ? Form1->SpeedButtonCh1 : Form1->SpeedButtonCh2;
        ui::SpeedButton* on = ch == 1 ? Form1->CH1on : Form1->CH2on;
        on->SetEnabled(off->Enabled());
        if (Form11) (ch == 1 ? Form11->CH1on : Form11->CH2on)->SetEnabled(off->Enabled());
        if (setDown) ShowChannelOnOffButtons(ch, !off->Down());
    }
}

void EnableMarkersItem() {
    Form1->Markers1->SetEnabled(true);
    if (Form11) Form11->Markers1->SetEnabled(true);
}

void CheckItem(Fn fn, bool checked) {
    const FnSpec s = SpecOf(fn);
    (Form1->*s.item)->SetChecked(checked);
    if (Form11) (Form11->*s.twin)->SetChecked(checked);
}

// Everything but `keep` switched off: flags and check marks.
void ClearOthers(Fn keep) {
    for (Fn fn : kAll) {
        if (fn == keep) continue;
        MathMode.*SpecOf(fn).flag = 0;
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
    const bool pictureMode = PersistenceSettings.Mode > 1;
    if (!on) {
        EnablePersistence(true, true);
    } else if (fn == Fn::Add || fn == Fn::Subtract || fn == Fn::Multiply) {
        if (Form1->SpeedButton23->Down()) ReleasePersist();
        EnablePersistence(!pictureMode, false);
    } else if (pictureMode) {
        if (Form1->SpeedButton23->Down()) ReleasePersist();
        EnablePersistence(false, false);
    } else {
        EnablePersistence(true, true);
    }
}

void FunctionClick(TForm1& f, Fn fn) {
    const FnSpec spec = SpecOf(fn);
    byte& flag = MathMode.*spec.flag;
    flag = flag ? 0 : 1;
    const bool s = flag != 0;
    const bool xy = fn == Fn::Xy;
    PersistenceFor(fn, s);
    CheckItem(fn, !(f.*spec.item)->Checked());
    BasePens();
    ShowResultButton(s, spec.caption);
    if (xy) {
        EnableOffButtons(!s);
        EnableFastTimebases(true);
    } else {
        EnableOffButtons(true);
        EnableFastTimebases(!s);
    }
    ClearOthers(fn);
    MathMode.NormalView = s ? 0 : 1;
    // The math trace is built without interpolation: the two fastest
    // time/divs give way to 0.5 us/div.
    if (!xy && (f.SpeedButton02us->Down() || f.SpeedButton01us->Down())) {
        f.SpeedButton05us->SetDown(true);
        if (Form11) Form11->SpeedButton05us->SetDown(true);
        ScopeState.TimeDivValue = 50;
        ScopeState.TimebaseCode = 0;
        ScopeState.SampleStep = 1;
        f.asetus("", 0);
        f.AsetaAika(2, "0.5us");
    }
    if (!s) {
        BasePens();
        LabelColour(&TForm1::LabelCh1, &TForm11::LabelCh1, ScopeColors.Ch1);
        LabelColour(&TForm1::LabelCh2, &TForm11::LabelCh2, ScopeColors.Ch2);
    }
    if (xy) {
        DsoMarkersOn = 0;
        f.Markers1->SetChecked(false);
        f.Markers1->SetEnabled(!s);
        if (Form11) {
            Form11->Markers1->SetChecked(false);
            Form11->Markers1->SetEnabled(!s);
        }
    } else {
        EnableMarkersItem();
    }
    ScopeClearRequest = 1;
    putsataanko();
    if (TriggerOnCh2()) LabelColour(&TForm1::Label3, &TForm11::Label3, ScopeColors.Ch2);
    MatchOnButtons(false);
    if (!xy) kursorivoltit();
    f.ScrollBar2Change(f.ScrollBar2);
}

// A channel whose "OFF" button is down is switched on through its buttons,
// so its trace, range text and label come back with it.
void SwitchChannelOn(int ch) {
    ui::SpeedButton* off = ch == 1 ? Form1->SpeedButtonCh1 : Form1->SpeedButtonCh2;
    if (!off->Down()) return;
    ReleaseChannelOffButton(ch);
    if (ch == 1)
        ch1_dso();
    else
        ch2_dso();
}

}  // namespace

void TForm1::BuildMathMenu() {
    Math1 = MainMenu1->Add("Math1", "Math");
    CH1CH21 = MainMenu1->Add("CH1CH21", "CH1+CH2", Math1, ui::Bind(this, &TForm1::CH1CH21Click));
    CH1CH22 = MainMenu1->Add("CH1CH22", "CH1-CH2", Math1, ui::Bind(this, &TForm1::CH1CH22Click));
    Multi = MainMenu1->Add("Multi", "CH1 * CH2", Math1, ui::Bind(this, &TForm1::MultiClick));
    Divi = MainMenu1->Add("Divi", "CH1/CH2", Math1, ui::Bind(this, &TForm1::DiviClick));
    XYplot1 = MainMenu1->Add("XYplot1", "XY Plot", Math1, ui::Bind(this, &TForm1::xyplot1Click));
    InvertCH21 = MainMenu1->Add("InvertCH21", "Invert CH2", Math1, ui::Bind(this, &TForm1::InvertCH21Click));
    SpeedButton21 = panel::PlaceButton(*this, "SpeedButton21", GroupBoxDisplay, 96, 18, 100, 24, "Ch1 + Ch2",
                                       panel::kGroupMathResult);
    SpeedButton21->SetAllowAllUp(true);
    SpeedButton21->SetVisible(false);
    SpeedButton21->OnClick = ui::Bind(this, &TForm1::SpeedButton21Click);
}

void TForm1::CH1CH21Click(ui::Object*) { FunctionClick(*this, Fn::Add); }
void TForm1::CH1CH22Click(ui::Object*) { FunctionClick(*this, Fn::Subtract); }
void TForm1::MultiClick(ui::Object*) { FunctionClick(*this, Fn::Multiply); }
void TForm1::DiviClick(ui::Object*) { FunctionClick(*this, Fn::Divide); }
void TForm1::xyplot1Click(ui::Object*) { FunctionClick(*this, Fn::Xy); }

void TForm1::InvertCH21Click(ui::Object*) {
    MathMode.InvertCh2 = MathMode.InvertCh2 ? 0 : 1;
    const bool s = MathMode.InvertCh2 != 0;
    EnablePersistence(true, true);
    CheckItem(Fn::Invert, !InvertCH21->Checked());
    ShowResultButton(s, "Invert CH2");
    EnableOffButtons(true);
    EnableFastTimebases(true);
    ClearOthers(Fn::Invert);
    MathMode.NormalView = s ? 0 : 1;
    XorPen.Ch1 = XorPen.Ch1Base;
    XorPen.Ch2 = s ? XorPen.Math2 : XorPen.Ch2Base;
    LabelColour(&TForm1::LabelCh1, &TForm11::LabelCh1, ScopeColors.Ch1);
    LabelColour(&TForm1::LabelCh2, &TForm11::LabelCh2, s ? ScopeColors.Math2 : ScopeColors.Ch2);
    if (ScopeState.TriggerMode == kTriggerModeOn) {
        const byte src = ScopeState.TriggerSource;
        const ui::Color c = src == kTriggerSourceCh1   ? ScopeColors.Ch1
                            : src == kTriggerSourceCh2 ? (s ? ScopeColors.Math2 : ScopeColors.Ch2)
                                                       : ScopeColors.Math1;
        LabelColour(&TForm1::Label3, &TForm11::Label3, c);
    }
    SwitchChannelOn(1);
    SwitchChannelOn(2);
    ScopeCh1On = 1;
    ScopeCh2On = 1;
    kursorivoltit();
    ScopeClearRequest = 1;
    putsataanko();
    MatchOnButtons(true);
    EnableMarkersItem();
    ScrollBar2Change(ScrollBar2);
}

void TForm1::SpeedButton21Click(ui::Object*) {
    const bool down = SpeedButton21->Down();
    if (Form11) Form11->SpeedButton21->SetDown(down);
    const bool inverting = MathMode.InvertCh2 != 0;
    const bool xy = MathMode.XyPlot != 0;
    if (down) {
        MathMode.NormalView = 0;
        BasePens();
        if (inverting) {
            XorPen.Ch2 = XorPen.Math2;
            LabelColour(&TForm1::LabelCh2, &TForm11::LabelCh2, ScopeColors.Math2);
            for (ui::SpeedButton* b : {SpeedButton__ac2, SpeedButton_dc2, SpeedButton_gnd2})
                if (b->GetFont().color != ui::colors::Black) SetFontColour(b, ScopeColors.Math2);
            if (TriggerOnCh2()) LabelColour(&TForm1::Label3, &TForm11::Label3, ScopeColors.Math2);
        }
        if (xy)
            EnableOffButtons(false);
        else
            EnableFastTimebases(inverting);
    } else {
        MathMode.NormalView = 1;
        BasePens();
        EnableOffButtons(true);
        LabelColour(&TForm1::LabelCh2, &TForm11::LabelCh2, ScopeColors.Ch2);
        if (!inverting) LabelColour(&TForm1::LabelCh1, &TForm11::LabelCh1, ScopeColors.Ch1);
        if (TriggerOnCh2()) LabelColour(&TForm1::Label3, &TForm11::Label3, ScopeColors.Ch2);
        if (!xy) EnableFastTimebases(inverting);
        EnableMarkersItem();
    }
    kursorivoltit();
    ScopeClearRequest = 1;
    putsataanko();
    MatchOnButtons(true);
    ScrollBar2Change(ScrollBar2);
}

// ---- what other features reach ----

bool MathResultButtonShown() { return Form1 && Form1->SpeedButton21->Visible(); }

void UntickMathMenuItems() {
    for (Fn fn : {Fn::Add, Fn::Subtract, Fn::Invert, Fn::Xy}) {
        MathMode.*SpecOf(fn).flag = 0;
        CheckItem(fn, false);
    }
}

void HideMathResultButton() {
    Form1->SpeedButton21->SetVisible(false);
    if (Form11) Form11->SpeedButton21->SetVisible(false);
}

void SetMathViewButtonEnabled(bool enabled) {
    Form1->SpeedButton21->SetEnabled(enabled);
    if (Form11) Form11->SpeedButton21->SetEnabled(enabled);
}

void ReturnToPlainChannelView() {
    if (!Form1->SpeedButton21->Visible() || !Form1->SpeedButton21->Down()) return;
    Form1->SpeedButton21->SetDown(false);
    Form1->SpeedButton21Click(Form1);
}

void SetMathScopeOnlyItemsEnabled(bool scopeView) {
    for (Fn fn : kAll) {
        const FnSpec s = SpecOf(fn);
        (Form1->*s.item)->SetEnabled(scopeView);
        if (Form11) (Form11->*s.twin)->SetEnabled(scopeView);
    }
}

void ClickMathItem(MathItem item) {
    ui::MenuItem* items[] = {Form1->CH1CH21, Form1->CH1CH22, Form1->Multi,
                             Form1->Divi,    Form1->XYplot1, Form1->InvertCH21};
    items[int(item)]->Click();
}
