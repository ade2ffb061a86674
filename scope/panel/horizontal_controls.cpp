// The horizontal controls: the time/div buttons (the spectrum view's
// frequency-range buttons run the same handlers), their common tail
// AsetaAika, the horizontal position bar with its "Find" preset, and the
// S/L interpolation toggle of the two fastest timebases.
#include <algorithm>
#include <cmath>
#include <string>

#include "acquisition/demo.h"
#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/panel/autoset.h"
#include "scope/windows/control_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/windows/big_screen_window.h"
#include "scope/panel/level_grabber.h"
#include "scope/display/notes.h"
#include "scope/display/persistence_state.h"
#include "scope/panel/persistence.h"
#include "scope/panel/spectrum_state.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

namespace {

constexpr int kTimeDivX = 592;

// Zoom factors between which a stored record is redrawn at the new scale.
constexpr double kRedrawZoomMin = 0.4;
constexpr double kRedrawZoomMax = 80.0;

double CurrentHorizontalUnit() {
    return HorizontalUnit(ScopeState.SampleStep, ScopeState.DisplayStretch, DigitalGrabberOn != 0);
}

void TimebasePressed(TForm1& f, int row) {
    const TimebaseRow& r = kTimebases[std::size_t(row)];
    const auto own = panel::TimebaseMembersOf<TForm1>()[std::size_t(row)];
    const auto twin = panel::TimebaseMembersOf<TForm11>()[std::size_t(row)];
    // 0.1 us/div sets its button only outside demo mode and copies the
    // result to its twin afterwards.
    const bool fastest = row == kTb01us;
    // 5 us/div and faster set their time/div button in the spectrum view
    // too, except 5 us/div, which is there the hidden "25M" range: a range
    // leaves the scope's time/div as it was.
    const bool alwaysScopeButton = row >= kTb5us && !own.spectrum;

    if (!fastest && twin.scope && Form11) (Form11->*twin.scope)->SetDown(true);
    f.msKoraoff();
    if (r.rateText) StoreScreenText(ScreenText.PendingSampleRate, r.rateText);
    if (FftMode && own.spectrum) {
        (f.*own.spectrum)->SetDown(true);
        if (Form11) (Form11->*twin.spectrum)->SetDown(true);
    }
    if ((!FftMode || alwaysScopeButton) && own.scope) {
        if (!fastest) {
            (f.*own.scope)->SetDown(true);
        } else {
            if (!DemoMode) (f.*own.scope)->SetDown(true);
            if (Form11) (Form11->*twin.scope)->SetDown((f.*own.scope)->Down());
        }
    }
    ScopeState.TimeDivValue = r.timeDiv;
    ScopeState.TimebaseCode = r.code;
    ScopeState.SampleStep = r.sampleStep;
    OffsetDacTerms.Ch1Timebase = r.fastTerms ? OffsetDacTerms.Ch1TimebaseFast : 0;
    OffsetDacTerms.Ch2Timebase = r.fastTerms ? OffsetDacTerms.Ch2TimebaseFast : 0;
    f.asetus("", 0);
    f.AsetaAika(r.stretch, r.label);
}

void SetInterpolationButtonEnabled(bool enabled, TForm1& f) {
    f.SpeedButton005us->SetEnabled(enabled);
    if (Form11) Form11->SpeedButton005us->SetEnabled(enabled);
}

}  // namespace

// ---- time/div ----

void TForm1::SpeedButton500msClick(ui::Object*) { TimebasePressed(*this, kTb500ms); }
void TForm1::SpeedButton200msClick(ui::Object*) { TimebasePressed(*this, kTb200ms); }
void TForm1::SpeedButton50usClick(ui::Object*) { TimebasePressed(*this, kTb100ms); }
void TForm1::SpeedButton01sClick(ui::Object*) { TimebasePressed(*this, kTb50ms); }
void TForm1::peedButton50msClick(ui::Object*) { TimebasePressed(*this, kTb20ms); }
void TForm1::SpeedButton20msClick(ui::Object*) { TimebasePressed(*this, kTb10ms); }
void TForm1::SpeedButton10msClick(ui::Object*) { TimebasePressed(*this, kTb5ms); }
void TForm1::SpeedButton5msClick(ui::Object*) { TimebasePressed(*this, kTb2ms); }
void TForm1::SpeedButton2msClick(ui::Object*) { TimebasePressed(*this, kTb1ms); }
void TForm1::SpeedButton1msClick(ui::Object*) { TimebasePressed(*this, kTb05ms); }
void TForm1::SpeedButton05msClick(ui::Object*) { TimebasePressed(*this, kTb02ms); }
void TForm1::SpeedButton02msClick(ui::Object*) { TimebasePressed(*this, kTb01ms); }
void TForm1::SpeedButton01msClick(ui::Object*) { TimebasePressed(*this, kTb50us); }
void TForm1::SpeedButton20usClick(ui::Object*) { TimebasePressed(*this, kTb20us); }
void TForm1::SpeedButton55Click(ui::Object*) { TimebasePressed(*this, kTb6MHzSpan); }
void TForm1::SpeedButton10usClick(ui::Object*) { TimebasePressed(*this, FftMode ? kTb10usSpectrum : kTb10us); }
void TForm1::SpeedButton5usClick(ui::Object*) { TimebasePressed(*this, kTb5us); }
void TForm1::SpeedButton2usClick(ui::Object*) { TimebasePressed(*this, kTb2us); }
void TForm1::SpeedButton1usClick(ui::Object*) { TimebasePressed(*this, kTb1us); }
void TForm1::SpeedButton05usClick(ui::Object*) { TimebasePressed(*this, kTb05us); }
void TForm1::SpeedButton02usClick(ui::Object*) { TimebasePressed(*this, kTb02us); }
void TForm1::SpeedButton01usClick(ui::Object*) { TimebasePressed(*this, kTb01us); }

void TForm1::msKoraoff() {
    SetAutosetButtonsEnabled(true);
    if (!FftMode) EnableLevelGrabberButtons();
}

void TForm1::AsetaAika(int stretch, const std::string& label) {
    ::putsataanko();
    poisto();
    DrawScopeNotes();
    InterpolationMode = 0;
    if (FftMode) {
        f_alue();
        kursoritaajuus();
        if (FftTimeDiv == ScopeState.TimeDivValue) piirrot();
    } else {
        const int x0 = GraticuleOrigin.X;
        TulostaTeksti(ScreenText.TimeDiv, x0 + kTimeDivX, kTopTextRow, ScopeColors.Background);
        TulostaTeksti(label, x0 + kTimeDivX, kTopTextRow, ScopeColors.TimeMarker);
        StoreScreenText(ScreenText.TimeDiv, label);
        TulostaTeksti(ScreenText.SampleRate, x0 + kSampleRateX, kTopTextRow, ScopeColors.Background);
        if (SampleRateReadoutOn)
            TulostaTeksti(ScreenText.PendingSampleRate, x0 + kSampleRateX, kTopTextRow, ScopeColors.TimeMarker);
        StoreScreenText(ScreenText.SampleRate, ScreenText.PendingSampleRate);

        ScopeState.DisplayStretch = std::uint16_t(stretch);
        DisplayZoom = DisplayZoomFor(ScopeState.TimeDivValue, RecordTimeDiv, ScopeState.SampleStep);

        const double u = CurrentHorizontalUnit();
        DisplayStart = DigitalGrabberOn ? kDisplayStartCentre : DisplayStartFor(ScrollBar2->Position(), u);
        DisplayStart = std::clamp(DisplayStart, 1, kDisplayStartMax);

        if (DisplayZoom > kRedrawZoomMin && DisplayZoom < kRedrawZoomMax) piirrot();
        const SliderRange range = HorizontalSliderRange(u);
        ScrollBar2->SetRange(range.min, range.max);
        SetBigScreenHorizontalRange(range.min, range.max);
        kursoriaika();
    }
    SettingsChanged = 1;
    if (DemoMode && !LoadedRecordOnDisplay) tee_demo();
    const bool fastest = SpeedButton02us->Down() || SpeedButton01us->Down();
    if (!fastest)
        SetInterpolationButtonEnabled(false, *this);
    else if (!DigitalGrabberOn)
        SetInterpolationButtonEnabled(true, *this);
}

// ---- horizontal position ----

void TForm1::ScrollBar2Change(ui::Object*) {
    if (PersistDown) ReleasePersist();
    NoiseRejectCount = 0;
    ::putsataanko();
    fft_viiva_off();
    poisto();
    const int position = ScrollBar2->Position();
    const double u = FftMode ? 1.0 : CurrentHorizontalUnit();
    int start = std::max(DisplayStartFor(position, u), 1);
    if (DigitalGrabberOn) {
        DigitalDisplayStart = std::min(start, kDigitalDisplayStartMax);
        start = kDisplayStartCentre;
    } else {
        start = std::min(start, kDisplayStartMax);
    }
    DisplayStart = start;
    piirrot();
    fft_viiva_on();
    SetBigScreenHorizontalPosition(position);
}

void TForm1::SpeedButton24Click(ui::Object*) {
    int position = 24;
    if (FftMode)
        position = 0;
    else if (SpeedButton1us->Down())
        position = 22;
    else if (SpeedButton05us->Down())
        position = 19;
    else if (SpeedButton02us->Down())
        position = 11;
    else if (SpeedButton01us->Down())
        position = 0;
    ScrollBar2->SetPosition(position);
    SetBigScreenHorizontalPosition(position);
    ScrollBar2Change(ScrollBar2);
}

// ---- S/L ----

void TForm1::SpeedButton005usClick(ui::Object*) {
    const bool linear = SpeedButton005us->Down();
    if (Form11) Form11->SpeedButton005us->SetDown(linear);
    poisto();
    LinearInterpolation = linear ? 1 : 0;
    piirrot();
    const char* text = linear ? "Linear interpolation" : "Sine interpolation";
    Label3->SetCaption(text);
    if (Form11) Form11->Label3->SetCaption(text);
}
