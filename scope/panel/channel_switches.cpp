// The channel switches: the "OFF" buttons' handlers and what applying a
// switch does in each view, and the channel labels' colours.
#include "scope/panel/channel_switches.h"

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

ui::SpeedButton* OffButton(int ch) { return ch == 1 ? mainWindow->ch1OffButton : mainWindow->ch2OffButton; }

byte& ChannelOn(int ch) { return ch == 1 ? ScopeChannelsOn.Ch1 : ScopeChannelsOn.Ch2; }

void SetLabelColour(ui::Label* label, ui::Color colour) {
    if (!label) return;
    ui::Font font = label->GetFont();
    font.color = colour;
    label->SetFont(font);
}

void SetLabels(int ch, ui::Color colour) {
    SetLabelColour(ch == 1 ? mainWindow->LabelCh1 : mainWindow->LabelCh2, colour);
    if (bigScreenPanel) SetLabelColour(ch == 1 ? bigScreenPanel->LabelCh1 : bigScreenPanel->LabelCh2, colour);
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
void ShowRangeAndLabels(int ch, bool on, bool inversionShown) {
    const std::string& text = ch == 1 ? ScreenText.Ch1Range : ScreenText.Ch2Range;
    const int x = MainPicture.Origin.X + (ch == 1 ? 10 : 70);
    const ui::Color colour = ch == 1 ? ScopeColors.Ch1 : ScopeColors.Ch2;
    if (!on) {
        DrawScreenText(MainPicture, text, x, kTopTextRow, ScopeColors.Background);
        SetLabels(ch, kSwitchedOffGrey);
        return;
    }
    DrawScreenText(MainPicture, text, x, kTopTextRow, colour);
    SetLabels(ch, colour);
    if (ch == 2 && inversionShown && Ch2DrawnInverted()) {
        SetLabels(ch, ScopeColors.Math2);
        DrawScreenText(MainPicture, text, x, kTopTextRow, ScopeColors.Math2);
    }
}

void ApplyInScopeView(int ch) {
    ClearScreenIfRequested(MainPicture);
    const bool on = !OffButton(ch)->Down();
    MatchTrace(ch, on);
    ShowScopeImage(MainPicture);
    // The cursors take the pen of the first channel shown.
    DrawCursors(MainPicture);
    ChannelOn(ch) = on ? 1 : 0;
    DrawCursors(MainPicture);
    // The ground marker goes and comes with the channel.
    (ch == 1 ? UpdateCh1GroundMarker : UpdateCh2GroundMarker)(MainPicture);
    ShowRangeAndLabels(ch, on, true);
    ShowScopeImage(MainPicture);
    mainWindow->DrawRmsReadout();
    DrawVoltCursorReadout(MainPicture);
}

void ApplyInSpectrumView(int ch) {
    ClearScreenIfRequested(MainPicture);
    const bool on = !OffButton(ch)->Down();
    if (on) {
        // The spectrum is taken of the channel whose flag is set.
        const byte ch1 = ScopeChannelsOn.Ch1, ch2 = ScopeChannelsOn.Ch2;
        ScopeChannelsOn.Ch1 = ch == 1 ? 1 : 0;
        ScopeChannelsOn.Ch2 = ch == 2 ? 1 : 0;
        mainWindow->FFT();
        ScopeChannelsOn.Ch1 = ch1;
        ScopeChannelsOn.Ch2 = ch2;
    }
    MatchTrace(ch, on);
    DrawFftLevelMarkers(MainPicture);
    ChannelOn(ch) = on ? 1 : 0;
    DrawFftLevelMarkers(MainPicture);
    ShowRangeAndLabels(ch, on, false);
    ShowScopeImage(MainPicture);
    DrawLevelMarkerReadout(MainPicture);
}

// "OFF" pressed: in the spectrum view the other channel takes the opposite
// state and is applied first.
void OffPressed(int ch) {
    ui::SpeedButton* own = OffButton(ch);
    const int other = 3 - ch;
    if (FftMode) {
        OffButton(other)->SetDown(!own->Down());
        ShowChannelOnOffButtons(other, !OffButton(other)->Down());
        ApplyInSpectrumView(other);
        ApplyInSpectrumView(ch);
    } else {
        ApplyInScopeView(ch);
    }
    ShowChannelOnOffButtons(ch, !own->Down());
}

}  // namespace

void ApplyCh1InScopeView() { ApplyInScopeView(1); }
void ApplyCh2InScopeView() { ApplyInScopeView(2); }

void ReleaseChannelOffButton(int channel) { ShowChannelOnOffButtons(channel, true); }

void ShowChannelOnOffButtons(int channel, bool on) {
    auto set = [&](ui::SpeedButton* off, ui::SpeedButton* onButton) {
        off->SetDown(!on);
        onButton->SetDown(on);
    };
    if (mainWindow)
        set(channel == 1 ? mainWindow->ch1OffButton : mainWindow->ch2OffButton, channel == 1 ? mainWindow->ch1OnButton : mainWindow->ch2OnButton);
    if (bigScreenPanel)
        set(channel == 1 ? bigScreenPanel->ch1OffButton : bigScreenPanel->ch2OffButton,
            channel == 1 ? bigScreenPanel->ch1OnButton : bigScreenPanel->ch2OnButton);
}

void ShowChannelLabel(int channel, bool on) {
    const ui::Color colour = channel == 1 ? ScopeColors.Ch1 : ScopeColors.Ch2;
    SetLabels(channel, on ? colour : kSwitchedOffGrey);
}

void MainWindow::OnCh1OffClick(ui::Object*) { OffPressed(1); }
void MainWindow::OnCh2OffClick(ui::Object*) { OffPressed(2); }
