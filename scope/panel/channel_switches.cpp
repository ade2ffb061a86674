// A channel's "OFF" button: its handler and what applying a switch does in
// each view, and the channel labels' colours. In the spectrum view one
// channel is analysed, so the two "OFF" buttons stand opposite there.
#include "scope/panel/channel_switches.h"
#include "scope/panel/vertical_panel.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/ground_markers.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

namespace {

byte& ChannelShownFlag(int ch) { return ch == 1 ? instrument.scopeChannelsOn.Ch1 : instrument.scopeChannelsOn.Ch2; }

void SetChannelLabelColour(ui::Label* label, ui::Color colour) {
    if (!label) return;
    ui::Font font = label->GetFont();
    font.color = colour;
    label->SetFont(font);
}

// The channel's label here and its twin on the control panel.
void SetChannelLabels(ui::Label* own, int ch, ui::Color colour) {
    SetChannelLabelColour(own, colour);
    if (bigScreenPanel) SetChannelLabelColour(ch == 1 ? bigScreenPanel->LabelCh1 : bigScreenPanel->LabelCh2, colour);
}

// Removes the channel's trace when it is on the picture and it is switched
// off, or draws it when it is switched on and not there yet.
void MatchTraceOnPicture(ScopePicture& pic, int ch, bool on) {
    byte& shown = ch == 1 ? pic.OnScreen.Ch1 : pic.OnScreen.Ch2;
    if (on == (shown != 0)) return;
    DrawChannelTrace(pic, byte(ch));
    shown = on ? 1 : 0;
}

// The same on the Big Screen, which keeps its own on-picture flags.
void MatchTrace(int ch, bool on) {
    MatchTraceOnPicture(MainPicture, ch, on);
    if (BigScreenFollows(MainPicture)) MatchTraceOnPicture(BigPicture, ch, on);
}

// The range text at the top (erased while off) and the labels.
void ShowRangeAndLabels(ui::Label* label, int ch, bool on, bool inversionShown) {
    const std::string& text = ch == 1 ? ScopeScreen.Texts.Ch1Range : ScopeScreen.Texts.Ch2Range;
    const int x = MainPicture.Origin.X + (ch == 1 ? 10 : 70);
    const ui::Color colour = ch == 1 ? UserColors.Scope.Ch1 : UserColors.Scope.Ch2;
    if (!on) {
        DrawScreenText(MainPicture, text, x, kTopTextRow, UserColors.Scope.Background);
        SetChannelLabels(label, ch, kSwitchedOffGrey);
        return;
    }
    DrawScreenText(MainPicture, text, x, kTopTextRow, colour);
    SetChannelLabels(label, ch, colour);
    if (ch == 2 && inversionShown && Ch2DrawnInverted()) {
        SetChannelLabels(label, ch, UserColors.Scope.Math2);
        DrawScreenText(MainPicture, text, x, kTopTextRow, UserColors.Scope.Math2);
    }
}

}  // namespace

void VerticalPanel::ApplyInScopeView() {
    const int ch = channel_;
    ClearScreenIfRequested(MainPicture);
    const bool on = !offButton->Down();
    MatchTrace(ch, on);
    ShowScopeImage(MainPicture);
    // The cursors take the pen of the first channel shown.
    DrawCursors(MainPicture);
    ChannelShownFlag(ch) = on ? 1 : 0;
    DrawCursors(MainPicture);
    // The ground marker goes and comes with the channel.
    (ch == 1 ? UpdateCh1GroundMarker : UpdateCh2GroundMarker)(MainPicture);
    ShowRangeAndLabels(label, ch, on, true);
    ShowScopeImage(MainPicture);
    window_->DrawRmsReadout();
    DrawVoltCursorReadout(MainPicture);
}

void VerticalPanel::ApplyInSpectrumView() {
    const int ch = channel_;
    ClearScreenIfRequested(MainPicture);
    const bool on = !offButton->Down();
    if (on) {
        // The spectrum is taken of the channel whose flag is set.
        const byte ch1 = instrument.scopeChannelsOn.Ch1, ch2 = instrument.scopeChannelsOn.Ch2;
        instrument.SetScopeChannelsOn(ch == 1 ? 1 : 0, ch == 2 ? 1 : 0);
        window_->FFT();
        instrument.SetScopeChannelsOn(ch1, ch2);
    }
    MatchTrace(ch, on);
    DrawFftLevelMarkers(MainPicture);
    ChannelShownFlag(ch) = on ? 1 : 0;
    DrawFftLevelMarkers(MainPicture);
    ShowRangeAndLabels(label, ch, on, false);
    ShowScopeImage(MainPicture);
    DrawLevelMarkerReadout(MainPicture);
}

void VerticalPanel::ShowOnOff(bool on) {
    offButton->SetDown(!on);
    onButton->SetDown(on);
    if (bigScreenPanel) {
        (channel_ == 1 ? bigScreenPanel->ch1OffButton : bigScreenPanel->ch2OffButton)->SetDown(!on);
        (channel_ == 1 ? bigScreenPanel->ch1OnButton : bigScreenPanel->ch2OnButton)->SetDown(on);
    }
}

void VerticalPanel::ShowLabel(bool on) {
    const ui::Color colour = channel_ == 1 ? UserColors.Scope.Ch1 : UserColors.Scope.Ch2;
    SetChannelLabels(label, channel_, on ? colour : kSwitchedOffGrey);
}

// "OFF" pressed: in the spectrum view the other channel takes the opposite
// state and is applied first.
void VerticalPanel::OnOffClick(ui::Object*) {
    if (RecordPipeline.FftMode) {
        VerticalPanel& other = Other();
        other.offButton->SetDown(!offButton->Down());
        other.ShowOnOff(!other.offButton->Down());
        other.ApplyInSpectrumView();
        ApplyInSpectrumView();
    } else {
        ApplyInScopeView();
    }
    ShowOnOff(!offButton->Down());
}
