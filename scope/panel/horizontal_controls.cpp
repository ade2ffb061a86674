// The horizontal controls: the time/div buttons (the spectrum view's
// frequency-range buttons run the same handlers), their common tail
// ApplyTimeDiv, the horizontal position bar with its "Find" preset, and the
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

void TimebasePressed(MainWindow& f, int row) {
    const TimebaseRow& r = kTimebases[std::size_t(row)];
    const auto own = panel::TimebaseMembersOf<MainWindow>()[std::size_t(row)];
    const auto twin = panel::TimebaseMembersOf<BigScreenPanel>()[std::size_t(row)];
    // 0.1 us/div sets its button only outside demo mode and copies the
    // result to its twin afterwards.
    const bool fastest = row == kTb01us;
    // 5 us/div and faster set their time/div button in the spectrum view
    // too, except 5 us/div, which is there the hidden "25M" range: a range
    // leaves the scope's time/div as it was.
    const bool alwaysScopeButton = row >= kTb5us && !own.spectrum;

    if (!fastest && twin.scope && bigScreenPanel) (bigScreenPanel->*twin.scope)->SetDown(true);
    f.EnableAutosetAndLevelGrabber();
    if (r.rateText) StoreScreenText(ScreenText.PendingSampleRate, r.rateText);
    if (FftMode && own.spectrum) {
        (f.*own.spectrum)->SetDown(true);
        if (bigScreenPanel) (bigScreenPanel->*twin.spectrum)->SetDown(true);
    }
    if ((!FftMode || alwaysScopeButton) && own.scope) {
        if (!fastest) {
            (f.*own.scope)->SetDown(true);
        } else {
            if (!DeviceLink.Demo) (f.*own.scope)->SetDown(true);
            if (bigScreenPanel) (bigScreenPanel->*twin.scope)->SetDown((f.*own.scope)->Down());
        }
    }
    ScopeState.TimeDivValue = r.timeDiv;
    ScopeState.TimebaseCode = r.code;
    ScopeState.SampleStep = r.sampleStep;
    OffsetDacTerms.Ch1Timebase = r.fastTerms ? OffsetDacTerms.Ch1TimebaseFast : 0;
    OffsetDacTerms.Ch2Timebase = r.fastTerms ? OffsetDacTerms.Ch2TimebaseFast : 0;
    f.SendChannelSettings("", 0);
    f.ApplyTimeDiv(r.stretch, r.label);
}

void SetInterpolationButtonEnabled(bool enabled, MainWindow& f) {
    f.interpolationButton->SetEnabled(enabled);
    if (bigScreenPanel) bigScreenPanel->interpolationButton->SetEnabled(enabled);
}

}  // namespace

// ---- time/div ----

void MainWindow::OnTimeDiv500msClick(ui::Object*) { TimebasePressed(*this, kTb500ms); }
void MainWindow::OnTimeDiv200msClick(ui::Object*) { TimebasePressed(*this, kTb200ms); }
void MainWindow::OnTimeDiv100msClick(ui::Object*) { TimebasePressed(*this, kTb100ms); }
void MainWindow::OnTimeDiv50msClick(ui::Object*) { TimebasePressed(*this, kTb50ms); }
void MainWindow::OnTimeDiv20msClick(ui::Object*) { TimebasePressed(*this, kTb20ms); }
void MainWindow::OnTimeDiv10msClick(ui::Object*) { TimebasePressed(*this, kTb10ms); }
void MainWindow::OnTimeDiv5msClick(ui::Object*) { TimebasePressed(*this, kTb5ms); }
void MainWindow::OnTimeDiv2msClick(ui::Object*) { TimebasePressed(*this, kTb2ms); }
void MainWindow::OnTimeDiv1msClick(ui::Object*) { TimebasePressed(*this, kTb1ms); }
void MainWindow::OnTimeDiv500usClick(ui::Object*) { TimebasePressed(*this, kTb05ms); }
void MainWindow::OnTimeDiv200usClick(ui::Object*) { TimebasePressed(*this, kTb02ms); }
void MainWindow::OnTimeDiv100usClick(ui::Object*) { TimebasePressed(*this, kTb01ms); }
void MainWindow::OnTimeDiv50usClick(ui::Object*) { TimebasePressed(*this, kTb50us); }
void MainWindow::OnTimeDiv20usClick(ui::Object*) { TimebasePressed(*this, kTb20us); }
void MainWindow::OnFreqRange6MHzClick(ui::Object*) { TimebasePressed(*this, kTb6MHzSpan); }
void MainWindow::OnTimeDiv10usClick(ui::Object*) { TimebasePressed(*this, FftMode ? kTb10usSpectrum : kTb10us); }
void MainWindow::OnTimeDiv5usClick(ui::Object*) { TimebasePressed(*this, kTb5us); }
void MainWindow::OnTimeDiv2usClick(ui::Object*) { TimebasePressed(*this, kTb2us); }
void MainWindow::OnTimeDiv1usClick(ui::Object*) { TimebasePressed(*this, kTb1us); }
void MainWindow::OnTimeDiv500nsClick(ui::Object*) { TimebasePressed(*this, kTb05us); }
void MainWindow::OnTimeDiv200nsClick(ui::Object*) { TimebasePressed(*this, kTb02us); }
void MainWindow::OnTimeDiv100nsClick(ui::Object*) { TimebasePressed(*this, kTb01us); }

void MainWindow::EnableAutosetAndLevelGrabber() {
    SetAutosetButtonsEnabled(true);
    if (!FftMode) EnableLevelGrabberButtons();
}

void MainWindow::ApplyTimeDiv(int stretch, const std::string& label) {
    ::ClearScreenIfRequested(MainPicture);
    EraseTraces(MainPicture);
    DrawScopeNotes();
    TraceBuild.Interpolation = 0;
    if (FftMode) {
        DrawFftSpanText();
        DrawFrequencyMarkerReadout(MainPicture);
        if (SpectrumOnScreen.TimeDiv == ScopeState.TimeDivValue) DrawTracesAndNotes(MainPicture);
    } else {
        const int x0 = MainPicture.Origin.X;
        DrawScreenText(MainPicture, ScreenText.TimeDiv, x0 + kTimeDivX, kTopTextRow, ScopeColors.Background);
        DrawScreenText(MainPicture, label, x0 + kTimeDivX, kTopTextRow, ScopeColors.TimeMarker);
        StoreScreenText(ScreenText.TimeDiv, label);
        DrawScreenText(MainPicture, ScreenText.SampleRate, x0 + kSampleRateX, kTopTextRow, ScopeColors.Background);
        if (ScopeOptions.SampleRateReadoutOn)
            DrawScreenText(MainPicture, ScreenText.PendingSampleRate, x0 + kSampleRateX, kTopTextRow,
                           ScopeColors.TimeMarker);
        StoreScreenText(ScreenText.SampleRate, ScreenText.PendingSampleRate);

        ScopeState.DisplayStretch = std::uint16_t(stretch);
        HorizontalView.Zoom = DisplayZoomFor(ScopeState.TimeDivValue, RecordOnScreen.TimeDiv, ScopeState.SampleStep);

        const double u = CurrentHorizontalUnit();
        HorizontalView.Start = DigitalGrabberOn ? kDisplayStartCentre : DisplayStartFor(horizontalPositionBar->Position(), u);
        HorizontalView.Start = std::clamp(HorizontalView.Start, 1, kDisplayStartMax);

        if (HorizontalView.Zoom > kRedrawZoomMin && HorizontalView.Zoom < kRedrawZoomMax) DrawTracesAndNotes(MainPicture);
        const SliderRange range = HorizontalSliderRange(u);
        horizontalPositionBar->SetRange(range.min, range.max);
        SetBigScreenHorizontalRange(range.min, range.max);
        DrawTimeCursorReadout(MainPicture);
    }
    LastSettings.Changed = 1;
    if (DeviceLink.Demo && !RecordOnScreen.FromFile) BuildDemoDisplayTables();
    const bool fastest = timeDiv200nsButton->Down() || timeDiv100nsButton->Down();
    if (!fastest)
        SetInterpolationButtonEnabled(false, *this);
    else if (!DigitalGrabberOn)
        SetInterpolationButtonEnabled(true, *this);
}

// ---- horizontal position ----

void MainWindow::OnHorizontalPositionChange(ui::Object*) {
    if (PersistenceMode.Down) ReleasePersist();
    NoiseRejectState.Count = 0;
    ::ClearScreenIfRequested(MainPicture);
    HideFftFrequencyMarker(MainPicture);
    EraseTraces(MainPicture);
    const int position = horizontalPositionBar->Position();
    const double u = FftMode ? 1.0 : CurrentHorizontalUnit();
    int start = std::max(DisplayStartFor(position, u), 1);
    if (DigitalGrabberOn) {
        HorizontalView.DigitalStart = std::min(start, kDigitalDisplayStartMax);
        start = kDisplayStartCentre;
    } else {
        start = std::min(start, kDisplayStartMax);
    }
    HorizontalView.Start = start;
    DrawTracesAndNotes(MainPicture);
    ShowFftFrequencyMarker(MainPicture);
    SetBigScreenHorizontalPosition(position);
}

void MainWindow::OnFindClick(ui::Object*) {
    int position = 24;
    if (FftMode)
        position = 0;
    else if (timeDiv1usButton->Down())
        position = 22;
    else if (timeDiv500nsButton->Down())
        position = 19;
    else if (timeDiv200nsButton->Down())
        position = 11;
    else if (timeDiv100nsButton->Down())
        position = 0;
    horizontalPositionBar->SetPosition(position);
    SetBigScreenHorizontalPosition(position);
    OnHorizontalPositionChange(horizontalPositionBar);
}

// ---- S/L ----

void MainWindow::OnInterpolationClick(ui::Object*) {
    const bool linear = interpolationButton->Down();
    EraseTraces(MainPicture);
    TraceBuild.Linear = linear ? 1 : 0;
    DrawTracesAndNotes(MainPicture);
    const char* text = linear ? "Linear interpolation" : "Sine interpolation";
    statusLabel->SetCaption(text);
    if (bigScreenPanel) bigScreenPanel->statusLabel->SetCaption(text);
}
