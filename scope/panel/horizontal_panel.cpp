// The time/div group: its layout, its verbs and its handlers. Every time/div
// handler runs TimebasePressed for its row of kTimebases: the buttons (and
// their twins) go down, the timebase goes to the device, and ApplyTimeDiv
// redraws the texts and rescales the horizontal view.
#include "scope/panel/horizontal_panel.h"

#include <algorithm>

#include "acquisition/demo.h"
#include "acquisition/engines.h"
#include "common/scope_state.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/notes.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"
#include "scope/panel/autoset.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/level_grabber.h"
#include "scope/panel/spectrum_state.h"
#include "scope/windows/big_screen_window.h"
#include "scope/windows/control_panel.h"
#include "scope/windows/main_form.h"

namespace {

// Horizontal offset of the time/div text from the picture origin.
constexpr int kTimeDivTextX = 592;

// Zoom factors between which a stored record is redrawn at the new scale.
constexpr double kTimeDivRedrawZoomMin = 0.4;
// Outside this open interval ApplyTimeDiv leaves the erased traces undrawn instead of rescaling
// the stored record.
constexpr double kTimeDivRedrawZoomMax = 80.0;

using TimebaseHandler = void (HorizontalPanel::*)(ui::Object*);

// The handler of each row of kTimebases (both 10 us rows run the one
// handler, which picks its row by the view).
constexpr std::array<TimebaseHandler, kTimebaseRows> kTimebaseHandlerOfRow{
    &HorizontalPanel::OnTimeDiv500msClick, &HorizontalPanel::OnTimeDiv200msClick,
    &HorizontalPanel::OnTimeDiv100msClick, &HorizontalPanel::OnTimeDiv50msClick,
    &HorizontalPanel::OnTimeDiv20msClick,  &HorizontalPanel::OnTimeDiv10msClick,
    &HorizontalPanel::OnTimeDiv5msClick,   &HorizontalPanel::OnTimeDiv2msClick,
    &HorizontalPanel::OnTimeDiv1msClick,   &HorizontalPanel::OnTimeDiv500usClick,
    &HorizontalPanel::OnTimeDiv200usClick, &HorizontalPanel::OnTimeDiv100usClick,
    &HorizontalPanel::OnTimeDiv50usClick,  &HorizontalPanel::OnTimeDiv20usClick,
    &HorizontalPanel::OnFreqRange6MHzClick, &HorizontalPanel::OnTimeDiv10usClick,
    &HorizontalPanel::OnTimeDiv10usClick,  &HorizontalPanel::OnTimeDiv5usClick,
    &HorizontalPanel::OnTimeDiv2usClick,   &HorizontalPanel::OnTimeDiv1usClick,
    &HorizontalPanel::OnTimeDiv500nsClick, &HorizontalPanel::OnTimeDiv200nsClick,
    &HorizontalPanel::OnTimeDiv100nsClick};

// Keeps the spec table and the panel's button count equal, so TimeDivButtons fills its array
// exactly.
static_assert(panel::kTimeDivButtons.size() == HorizontalPanel::kTimeDivButtonCount);

// Guards every lookup by row; kTimebaseHandlerOfRow and the member tables are indexed by these
// rows.
bool IsTimebaseRow(int row) { return row >= 0 && row < kTimebaseRows; }

}  // namespace

// ---- layout ----

void HorizontalPanel::Build(MainWindow& window, int left, int top, int width, int height) {
    using panel::Place;
    // Stored first: TimebasePressed, ApplyTimeDiv and OnInterpolationClick all dereference
    // window_.
    window_ = &window;
    groupBox = Place<ui::GroupBox>(window, "Time_div", &window, left, top, width, height, "Time/div");
    panel::BuildTimeDivButtons(*this, window, groupBox, 8, 18);
    // Each button gets the handler of its own row through kTimebaseHandlerOfRow.
    for (const panel::TimeDivButtonSpec& s : panel::kTimeDivButtons)
        TimeDivButton(s.row)->OnClick = ui::Bind(this, kTimebaseHandlerOfRow[std::size_t(s.row)]);
    interpolationButton->OnClick = ui::Bind(this, &HorizontalPanel::OnInterpolationClick);
}

// ---- what the panel shows ----

ui::SpeedButton* HorizontalPanel::TimeDivButton(int row) const {
    // An out-of-range row gives null, and so does a row whose member entry is null.
    if (!IsTimebaseRow(row)) return nullptr;
    const auto member = panel::TimeDivMembersOf<HorizontalPanel>()[std::size_t(row)];
    return member ? this->*member : nullptr;
}

ui::SpeedButton* HorizontalPanel::TimeDivButton(std::string_view caption) const {
    // Exact caption match; the first spec with that caption wins, null when none matches.
    for (const panel::TimeDivButtonSpec& s : panel::kTimeDivButtons)
        if (caption == s.caption) return TimeDivButton(s.row);
    return nullptr;
}

std::array<ui::SpeedButton*, HorizontalPanel::kTimeDivButtonCount> HorizontalPanel::TimeDivButtons() const {
    std::array<ui::SpeedButton*, kTimeDivButtonCount> out{};
    // The array follows the order of kTimeDivButtons, not the row numbers.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = TimeDivButton(panel::kTimeDivButtons[i].row);
    return out;
}

int HorizontalPanel::DownTimeDivRow() const {
    // The first button found down in spec order; -1 when none is down.
    for (const panel::TimeDivButtonSpec& s : panel::kTimeDivButtons)
        if (TimeDivButton(s.row)->Down()) return s.row;
    return -1;
}

// ---- verbs ----

// Down, then its click: the handler bound to the button runs.
void HorizontalPanel::Press(ui::SpeedButton* button) {
    // The button goes down before its click, so the bound handler already sees it down
    // (DownTimeDivRow, ApplyTimeDiv's fastest test).
    button->SetDown(true);
    button->Click();
}

bool HorizontalPanel::PressTimeDiv(std::string_view caption) {
    ui::SpeedButton* b = TimeDivButton(caption);
    // False when no button has that caption; nothing is pressed then.
    if (!b) return false;
    Press(b);
    return true;
}

bool HorizontalPanel::PressTimeDivRow(int row) {
    ui::SpeedButton* b = TimeDivButton(row);
    // False for an invalid row or a row without a button.
    if (!b) return false;
    Press(b);
    return true;
}

void HorizontalPanel::SelectTimebase(int row) {
    // Runs the row's handler directly without clicking a button; TimebasePressed itself sets the
    // buttons down. The sender may be null.
    if (!IsTimebaseRow(row)) return;
    (this->*kTimebaseHandlerOfRow[std::size_t(row)])(TimeDivButton(row));
}

// Moves through kTimeDivButtons order from the button that is down: with it at index 3, step +1
// selects the row at index 4. Stepping past either end, or no button down, changes nothing.
void HorizontalPanel::StepTimeDiv(int step) {
    const auto& buttons = panel::kTimeDivButtons;
    const int n = int(buttons.size());
    for (int i = 0; i < n; ++i) {
        const int row = buttons[std::size_t(i)].row;
        if (!TimeDivButton(row)->Down()) continue;
        const int next = i + step;
        if (next >= 0 && next < n) SelectTimebase(buttons[std::size_t(next)].row);
        return;
    }
}

void HorizontalPanel::ReapplyTimeDiv() {
    const int row = DownTimeDivRow();
    // Runs the current row's handler again, for instance to resend and redraw after other settings
    // changed; nothing when no button is down.
    if (row >= 0) SelectTimebase(row);
}

void HorizontalPanel::SetLinearInterpolation(bool linear) {
    // Down first, then the click, so OnInterpolationClick reads the new state and redraws.
    interpolationButton->SetDown(linear);
    interpolationButton->Click();
}

// ---- time/div ----

void HorizontalPanel::TimebasePressed(int row) {
    // The row is used to index kTimebases and the member tables unchecked, so callers must pass a
    // valid row.
    MainWindow& f = *window_;
    const TimebaseRow& r = kTimebases[std::size_t(row)];
    ui::SpeedButton* own = TimeDivButton(row);
    // Member pointers for the Big Screen twin and the spectrum range buttons of this row; any of
    // them may be null.
    const auto twin = panel::TimeDivMembersOf<BigScreenPanel>()[std::size_t(row)];
    const auto range = panel::FreqRangeMembersOf<MainWindow>()[std::size_t(row)];
    const auto twinRange = panel::FreqRangeMembersOf<BigScreenPanel>()[std::size_t(row)];
    // 0.1 us/div sets its button only outside demo mode and copies the
    // result to its twin afterwards.
    const bool fastest = row == kTb01us;
    // 5 us/div and faster set their time/div button in the spectrum view
    // too, except 5 us/div, which is there the hidden "25M" range: a range
    // leaves the scope's time/div as it was.
    const bool alwaysScopeButton = row >= kTb5us && !range;

    // The twin is pressed first for every row but 0.1 us/div, whose twin copies the main button's
    // state further down.
    if (!fastest && twin && bigScreenPanel) (bigScreenPanel->*twin)->SetDown(true);
    EnableAutosetAndLevelGrabber();
    // The rate text is only stored as pending; ApplyTimeDiv draws it and makes it the shown sample
    // rate.
    if (r.rateText) StoreScreenText(ScopeScreen.Texts.PendingSampleRate, r.rateText);
    // A range button exists only for some rows and is pressed only in the spectrum view, on both
    // windows.
    if (RecordPipeline.FftMode && range) {
        (f.*range)->SetDown(true);
        if (bigScreenPanel) (bigScreenPanel->*twinRange)->SetDown(true);
    }
    // The time/div button goes down in the scope view, or in the spectrum view for 5 us/div and
    // faster rows without a range button.
    if ((!RecordPipeline.FftMode || alwaysScopeButton) && own) {
        if (!fastest) {
            own->SetDown(true);
        } else {
            // In demo mode the 0.1 us/div button is not pressed, and its twin mirrors whatever
            // state the main button ends up in.
            if (!DeviceLink.Demo) own->SetDown(true);
            if (bigScreenPanel) (bigScreenPanel->*twin)->SetDown(own->Down());
        }
    }
    // The device gets the timebase, its fast-timebase terms and the channel settings before
    // ApplyTimeDiv, which reads the new TimeDivValue.
    instrument.SetTimebase(r.timeDiv, r.code, r.sampleStep);
    instrument.UseFastTimebaseTerms(r.fastTerms);
    f.SendChannelSettings("", 0);
    ApplyTimeDiv(r.stretch, r.label);
}

void HorizontalPanel::SetInterpolationButtonEnabled(bool enabled) {
    interpolationButton->SetEnabled(enabled);
    if (bigScreenPanel) bigScreenPanel->interpolationButton->SetEnabled(enabled);
}

void HorizontalPanel::OnTimeDiv500msClick(ui::Object*) { TimebasePressed(kTb500ms); }
void HorizontalPanel::OnTimeDiv200msClick(ui::Object*) { TimebasePressed(kTb200ms); }
void HorizontalPanel::OnTimeDiv100msClick(ui::Object*) { TimebasePressed(kTb100ms); }
void HorizontalPanel::OnTimeDiv50msClick(ui::Object*) { TimebasePressed(kTb50ms); }
void HorizontalPanel::OnTimeDiv20msClick(ui::Object*) { TimebasePressed(kTb20ms); }
void HorizontalPanel::OnTimeDiv10msClick(ui::Object*) { TimebasePressed(kTb10ms); }
void HorizontalPanel::OnTimeDiv5msClick(ui::Object*) { TimebasePressed(kTb5ms); }
void HorizontalPanel::OnTimeDiv2msClick(ui::Object*) { TimebasePressed(kTb2ms); }
void HorizontalPanel::OnTimeDiv1msClick(ui::Object*) { TimebasePressed(kTb1ms); }
void HorizontalPanel::OnTimeDiv500usClick(ui::Object*) { TimebasePressed(kTb05ms); }
void HorizontalPanel::OnTimeDiv200usClick(ui::Object*) { TimebasePressed(kTb02ms); }
void HorizontalPanel::OnTimeDiv100usClick(ui::Object*) { TimebasePressed(kTb01ms); }
void HorizontalPanel::OnTimeDiv50usClick(ui::Object*) { TimebasePressed(kTb50us); }
void HorizontalPanel::OnTimeDiv20usClick(ui::Object*) { TimebasePressed(kTb20us); }
void HorizontalPanel::OnFreqRange6MHzClick(ui::Object*) { TimebasePressed(kTb6MHzSpan); }
// Both 10 us rows lead here; the view decides which row is applied.
void HorizontalPanel::OnTimeDiv10usClick(ui::Object*) { TimebasePressed(RecordPipeline.FftMode ? kTb10usSpectrum : kTb10us); }
void HorizontalPanel::OnTimeDiv5usClick(ui::Object*) { TimebasePressed(kTb5us); }
void HorizontalPanel::OnTimeDiv2usClick(ui::Object*) { TimebasePressed(kTb2us); }
void HorizontalPanel::OnTimeDiv1usClick(ui::Object*) { TimebasePressed(kTb1us); }
void HorizontalPanel::OnTimeDiv500nsClick(ui::Object*) { TimebasePressed(kTb05us); }
void HorizontalPanel::OnTimeDiv200nsClick(ui::Object*) { TimebasePressed(kTb02us); }
void HorizontalPanel::OnTimeDiv100nsClick(ui::Object*) { TimebasePressed(kTb01us); }

void HorizontalPanel::EnableAutosetAndLevelGrabber() {
    SetAutosetButtonsEnabled(true);
    // The level grabber buttons are enabled only outside the spectrum view; the Autoset buttons
    // always.
    if (!RecordPipeline.FftMode) SetLevelGrabberButtonsEnabled(true);
}

void HorizontalPanel::ApplyTimeDiv(int stretch, const std::string& label) {
    ::ClearScreenIfRequested(MainPicture);
    EraseTraces(MainPicture);
    DrawScopeNotes();
    // Any interpolation state is reset before the redraw at the new timebase.
    TraceBuilder.Interpolation = 0;
    if (RecordPipeline.FftMode) {
        window_->DrawFftSpanText();
        DrawFrequencyMarkerReadout(MainPicture);
        // In the spectrum view the traces are redrawn only when the shown record was taken at the
        // new time/div.
        if (SpectrumState.OnScreen.TimeDiv == instrument.settings.TimeDivValue) DrawTracesAndNotes(MainPicture);
    } else {
        const int x0 = MainPicture.Origin.X;
        // The old text is drawn again in the background colour to erase it, then the new label is
        // drawn and stored for the next erase.
        DrawScreenText(MainPicture, ScopeScreen.Texts.TimeDiv, x0 + kTimeDivTextX, kTopTextRow, UserColors.Scope.Background);
        DrawScreenText(MainPicture, label, x0 + kTimeDivTextX, kTopTextRow, UserColors.Scope.TimeMarker);
        StoreScreenText(ScopeScreen.Texts.TimeDiv, label);
        // The sample rate is erased the same way; the pending rate is shown only when the readout
        // is on, but it is stored either way.
        DrawScreenText(MainPicture, ScopeScreen.Texts.SampleRate, x0 + kSampleRateX, kTopTextRow, UserColors.Scope.Background);
        if (ScopeOptions.SampleRateReadoutOn)
            DrawScreenText(MainPicture, ScopeScreen.Texts.PendingSampleRate, x0 + kSampleRateX, kTopTextRow,
                           UserColors.Scope.TimeMarker);
        StoreScreenText(ScopeScreen.Texts.SampleRate, ScopeScreen.Texts.PendingSampleRate);

        // The stretch is set before the zoom is computed from the new and the recorded time/div.
        instrument.SetDisplayStretch(std::uint16_t(stretch));
        ScopeView.Horizontal.Zoom = DisplayZoomFor(instrument.settings.TimeDivValue, RecordPipeline.OnScreen.TimeDiv, instrument.settings.SampleStep);

        const double u = CurrentHorizontalUnit();
        ui::ScrollBar* bar = window_->horizontalPositionBar;
        // The start follows the bar position under the new unit, or the centre with the digital
        // grabber on, then is clamped to 1..kDisplayStartMax.
        ScopeView.Horizontal.Start = RecordPipeline.DigitalGrabberOn ? kDisplayStartCentre : DisplayStartFor(bar->Position(), u);
        ScopeView.Horizontal.Start = std::clamp(ScopeView.Horizontal.Start, 1, kDisplayStartMax);

        if (ScopeView.Horizontal.Zoom > kTimeDivRedrawZoomMin && ScopeView.Horizontal.Zoom < kTimeDivRedrawZoomMax)
            DrawTracesAndNotes(MainPicture);
        // The bar range is recomputed for the new unit and set on both windows.
        const SliderRange range = HorizontalSliderRange(u);
        bar->SetRange(range.min, range.max);
        SetBigScreenHorizontalRange(range.min, range.max);
        DrawTimeCursorReadout(MainPicture);
    }
    ProgramLife.LastSettings.Changed = 1;
    // In demo mode the demo tables are rebuilt for the new timebase unless the record on screen
    // came from a file.
    if (DeviceLink.Demo && !RecordPipeline.OnScreen.FromFile) BuildDemoDisplayTables();
    // S/L is usable only at 200 ns and 100 ns/div; at those rates with the digital grabber on its
    // enabled state is left as it was.
    const bool fastest = timeDiv200nsButton->Down() || timeDiv100nsButton->Down();
    if (!fastest)
        SetInterpolationButtonEnabled(false);
    else if (!RecordPipeline.DigitalGrabberOn)
        SetInterpolationButtonEnabled(true);
}

// ---- S/L ----

void HorizontalPanel::OnInterpolationClick(ui::Object*) {
    MainWindow& f = *window_;
    // The button's state decides the trace builder's mode before the redraw; the status line on
    // both windows names the chosen interpolation.
    const bool linear = interpolationButton->Down();
    EraseTraces(MainPicture);
    TraceBuilder.Linear = linear ? 1 : 0;
    DrawTracesAndNotes(MainPicture);
    const char* text = linear ? "Linear interpolation" : "Sine interpolation";
    f.statusLabel->SetCaption(text);
    if (bigScreenPanel) bigScreenPanel->statusLabel->SetCaption(text);
}
