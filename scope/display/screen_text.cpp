// Status texts of the scope image: the text painter with its Big Screen
// mirror, and the painters that draw or erase every status text of the
// current mode at its place.
#include "common/scope_state.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"

namespace {

// The time/div, sample rate, RMS and dBm columns are the picture's own
// (its View()); the other columns are the scope image's (scope/display/display.h).
void Top(ScopePicture& pic, const std::string& text, int dx, ui::Color colour) {
    // Draws on the fixed top text row, kTopTextRow, with dx measured from the picture's left edge;
    // the bottom texts use the picture's own TextRow instead.
    DrawScreenText(pic, text, pic.Origin.X + dx, kTopTextRow, colour);
}

void Bottom(ScopePicture& pic, const std::string& text, int dx, ui::Color colour) {
    DrawScreenText(pic, text, pic.Origin.X + dx, pic.TextRow, colour);
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

// Keeps at most kScreenTextMax characters of the text; a shorter text is stored whole.
void StoreScreenText(std::string& slot, const std::string& text) { slot = text.substr(0, kScreenTextMax); }

// The solid background brush fills each character cell, so drawing the same string again in the
// background colour removes it; that is how EraseStatusTexts works. Every text drawn here is also
// sent to the Big Screen when it follows this picture, unless it contains one of the listed parts.
void DrawScreenText(ScopePicture& pic, const std::string& text, int x, int y, ui::Color colour) {
    ui::Canvas& c = pic.Bitmap().GetCanvas();
    c.brush.color = UserColors.Scope.Background;
    c.brush.style = ui::BrushStyle::Solid;
    c.font.color = colour;
    c.TextOut(x, y, text);
    // Cursor and marker readouts are drawn by the Big Screen itself.
    if (BigScreenFollows(pic) && !Contains(text, "dBV") && !Contains(text, "dV") && !Contains(text, "dt") &&
        !Contains(text, "f"))
        bigScreenWindow->DrawMirroredText(text, x, y, colour);
}

void DrawStatusTexts(ScopePicture& pic) {
    const DisplayPolicy& v = pic.View();
    const ScreenTextT& t = ScopeScreen.Texts;
    const ScopeColorsT& col = UserColors.Scope;
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    // In FFT mode only the span, one range and the spectrum marker readouts are shown, then the
    // time-domain texts are skipped. The range is CH1's when CH1 is on, otherwise CH2's.
    if (RecordPipeline.FftMode) {
        Top(pic, t.FftSpan, v.timeDivX, col.TimeMarker);
        if (instrument.scopeChannelsOn.Ch1)
            Top(pic, t.Ch1Range, kCh1RangeX, col.Ch1);
        else
            Top(pic, t.Ch2Range, kCh2RangeX, col.Ch2);
        if (ScopeView.Markers.Spectrum) {
            // A marker readout is drawn only when at least one of its cursors lies at or past the
            // picture's origin.
            if (pic.Cursors.FftFreqX >= X) Bottom(pic, pic.FftFreq, kFftFreqX, col.TimeMarker);
            if (pic.Cursors.FftLevelAY >= Y || pic.Cursors.FftLevelBY >= Y) {
                Bottom(pic, pic.FftLevel, kFftLevelX, instrument.scopeChannelsOn.Ch1 ? col.Ch1 : col.Ch2);
                Bottom(pic, pic.FftFreq, kFftFreqX, col.TimeMarker);
            }
        }
        return;
    }
    Top(pic, t.TimeDiv, v.timeDivX, col.TimeMarker);
    if (ScopeOptions.SampleRateReadoutOn) Top(pic, t.SampleRate, v.sampleRateX, col.TimeMarker);
    if (instrument.scopeChannelsOn.Ch1) {
        Top(pic, t.Ch1Range, kCh1RangeX, col.Ch1);
        if (ScopeOptions.RmsReadoutOn) Bottom(pic, t.Rms, v.rmsX, col.Ch1);
        if (ScopeOptions.DbmReadoutOn) Bottom(pic, t.Dbm, v.dbmX, col.Ch1);
    }
    if (instrument.scopeChannelsOn.Ch2) {
        Top(pic, t.Ch2Range, kCh2RangeX, col.Ch2);
        // The range is drawn a second time over the first, with the same text in the same place,
        // so inverted CH2 ends up in the Math2 colour.
        if (Ch2DrawnInverted()) Top(pic, t.Ch2Range, kCh2RangeX, col.Math2);
    }
    // RMS and dBm follow CH1 while it is on and fall to CH2 only when CH1 is off.
    if (!instrument.scopeChannelsOn.Ch1) {
        if (ScopeOptions.RmsReadoutOn) Bottom(pic, t.Rms, v.rmsX, col.Ch2);
        if (ScopeOptions.DbmReadoutOn) Bottom(pic, t.Dbm, v.dbmX, col.Ch2);
    }
    if (ScopeView.Markers.Scope) {
        if (pic.Cursors.TimeAX >= X || pic.Cursors.TimeBX >= X) {
            Bottom(pic, pic.CursorTime, kCursorTimeX, col.TimeMarker);
            Bottom(pic, pic.CursorFreq, kCursorFreqX, col.TimeMarker);
        }
        if (pic.Cursors.VoltAY >= Y || pic.Cursors.VoltBY >= Y)
            Bottom(pic, pic.CursorVolts, kCursorVoltsX, VoltReadoutColour(pic));
    }
}

// Erases every text of the current mode, whatever the readout options, by drawing its current
// string in the background colour. It covers what was drawn only if the string is unchanged, so
// erase before storing a new text.
void EraseStatusTexts(ScopePicture& pic) {
    const DisplayPolicy& v = pic.View();
    const ScreenTextT& t = ScopeScreen.Texts;
    const ui::Color bg = UserColors.Scope.Background;
    if (RecordPipeline.FftMode) {
        Top(pic, t.Ch1Range, kCh1RangeX, bg);
        Top(pic, t.Ch2Range, kCh2RangeX, bg);
        Top(pic, t.FftSpan, v.timeDivX, bg);
        Bottom(pic, pic.FftLevel, kFftLevelX, bg);
        Bottom(pic, pic.FftFreq, kFftFreqX, bg);
    } else {
        Top(pic, t.TimeDiv, v.timeDivX, bg);
        Top(pic, t.SampleRate, v.sampleRateX, bg);
        Top(pic, t.Ch1Range, kCh1RangeX, bg);
        Top(pic, t.Ch2Range, kCh2RangeX, bg);
        Bottom(pic, pic.CursorTime, kCursorTimeX, bg);
        Bottom(pic, pic.CursorFreq, kCursorFreqX, bg);
        Bottom(pic, pic.CursorVolts, kCursorVoltsX, bg);
        Bottom(pic, t.Rms, v.rmsX, bg);
        Bottom(pic, t.Dbm, v.dbmX, bg);
    }
    // The Big Screen also clears its own texts, including the cursor readouts it draws itself.
    if (BigScreenFollows(pic)) bigScreenWindow->EraseStatusTexts();
}

void DrawTimeDivText(ScopePicture& pic) {
    Top(pic, ScopeScreen.Texts.TimeDiv, pic.View().timeDivX, UserColors.Scope.TimeMarker);
}

void DrawSampleRateText(ScopePicture& pic) {
    Top(pic, ScopeScreen.Texts.SampleRate, pic.View().sampleRateX, UserColors.Scope.TimeMarker);
}

void DrawRangeTexts(ScopePicture& pic) {
    if (instrument.scopeChannelsOn.Ch1) Top(pic, ScopeScreen.Texts.Ch1Range, kCh1RangeX, UserColors.Scope.Ch1);
    // Uses the same colour choice as DrawStatusTexts: Math2 while CH2 is drawn inverted.
    if (instrument.scopeChannelsOn.Ch2)
        Top(pic, ScopeScreen.Texts.Ch2Range, kCh2RangeX, Ch2DrawnInverted() ? UserColors.Scope.Math2 : UserColors.Scope.Ch2);
}
