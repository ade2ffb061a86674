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
// (ActiveView()); the other columns are the scope image's (scope/display/display.h).
void Top(const std::string& text, int dx, ui::Color colour) {
    DrawScreenText(text, GraticuleOrigin.X + dx, kTopTextRow, colour);
}

void Bottom(const std::string& text, int dx, ui::Color colour) {
    DrawScreenText(text, GraticuleOrigin.X + dx, TextRowY, colour);
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

void StoreScreenText(std::string& slot, const std::string& text) { slot = text.substr(0, kScreenTextMax); }

void DrawScreenText(const std::string& text, int x, int y, ui::Color colour) {
    ui::Canvas& c = ScopeBitmap().GetCanvas();
    c.brush.color = ScopeColors.Background;
    c.brush.style = ui::BrushStyle::Solid;
    c.font.color = colour;
    c.TextOut(x, y, text);
    // Cursor and marker readouts are drawn by the Big Screen itself.
    if (BigScreenFollows() && !Contains(text, "dBV") && !Contains(text, "dV") && !Contains(text, "dt") &&
        !Contains(text, "f"))
        bigScreenWindow->DrawMirroredText(text, x, y, colour);
}

void DrawStatusTexts() {
    const DisplayPolicy& v = ActiveView();
    const ScreenTextT& t = ScreenText;
    const ScopeColorsT& col = ScopeColors;
    const int X = GraticuleOrigin.X, Y = GraticuleOrigin.Y;
    if (FftMode) {
        Top(t.FftSpan, v.timeDivX, col.TimeMarker);
        if (ScopeCh1On)
            Top(t.Ch1Range, kCh1RangeX, col.Ch1);
        else
            Top(t.Ch2Range, kCh2RangeX, col.Ch2);
        if (FftMarkersOn) {
            if (CursorState.FftFreqX >= X) Bottom(t.FftFreq, kFftFreqX, col.TimeMarker);
            if (CursorState.FftLevelAY >= Y || CursorState.FftLevelBY >= Y) {
                Bottom(t.FftLevel, kFftLevelX, ScopeCh1On ? col.Ch1 : col.Ch2);
                Bottom(t.FftFreq, kFftFreqX, col.TimeMarker);
            }
        }
        return;
    }
    Top(t.TimeDiv, v.timeDivX, col.TimeMarker);
    if (SampleRateReadoutOn) Top(t.SampleRate, v.sampleRateX, col.TimeMarker);
    if (ScopeCh1On) {
        Top(t.Ch1Range, kCh1RangeX, col.Ch1);
        if (RmsReadoutOn) Bottom(t.Rms, v.rmsX, col.Ch1);
        if (DbmReadoutOn) Bottom(t.Dbm, v.dbmX, col.Ch1);
    }
    if (ScopeCh2On) {
        Top(t.Ch2Range, kCh2RangeX, col.Ch2);
        if (Ch2DrawnInverted()) Top(t.Ch2Range, kCh2RangeX, col.Math2);
    }
    if (!ScopeCh1On) {
        if (RmsReadoutOn) Bottom(t.Rms, v.rmsX, col.Ch2);
        if (DbmReadoutOn) Bottom(t.Dbm, v.dbmX, col.Ch2);
    }
    if (DsoMarkersOn) {
        if (CursorState.TimeAX >= X || CursorState.TimeBX >= X) {
            Bottom(t.CursorTime, kCursorTimeX, col.TimeMarker);
            Bottom(t.CursorFreq, kCursorFreqX, col.TimeMarker);
        }
        if (CursorState.VoltAY >= Y || CursorState.VoltBY >= Y) Bottom(t.CursorVolts, kCursorVoltsX, VoltReadoutColour());
    }
}

void EraseStatusTexts() {
    const DisplayPolicy& v = ActiveView();
    const ScreenTextT& t = ScreenText;
    const ui::Color bg = ScopeColors.Background;
    if (FftMode) {
        Top(t.Ch1Range, kCh1RangeX, bg);
        Top(t.Ch2Range, kCh2RangeX, bg);
        Top(t.FftSpan, v.timeDivX, bg);
        Bottom(t.FftLevel, kFftLevelX, bg);
        Bottom(t.FftFreq, kFftFreqX, bg);
    } else {
        Top(t.TimeDiv, v.timeDivX, bg);
        Top(t.SampleRate, v.sampleRateX, bg);
        Top(t.Ch1Range, kCh1RangeX, bg);
        Top(t.Ch2Range, kCh2RangeX, bg);
        Bottom(t.CursorTime, kCursorTimeX, bg);
        Bottom(t.CursorFreq, kCursorFreqX, bg);
        Bottom(t.CursorVolts, kCursorVoltsX, bg);
        Bottom(t.Rms, v.rmsX, bg);
        Bottom(t.Dbm, v.dbmX, bg);
    }
    if (BigScreenFollows()) bigScreenWindow->EraseStatusTexts();
}

void DrawTimeDivText() { Top(ScreenText.TimeDiv, ActiveView().timeDivX, ScopeColors.TimeMarker); }

void DrawSampleRateText() { Top(ScreenText.SampleRate, ActiveView().sampleRateX, ScopeColors.TimeMarker); }

void DrawRangeTexts() {
    if (ScopeCh1On) Top(ScreenText.Ch1Range, kCh1RangeX, ScopeColors.Ch1);
    if (ScopeCh2On) Top(ScreenText.Ch2Range, kCh2RangeX, Ch2DrawnInverted() ? ScopeColors.Math2 : ScopeColors.Ch2);
}
