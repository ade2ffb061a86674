// Frequency ranges, sliders, typed values and the sweep fields: the
// handlers behind the generator panels' controls.
#include <cmath>

#include "acquisition/acquisition_controller.h"
#include "common/scope_state.h"
#include "generator/fgen_window.h"
#include "generator/freq_ranges.h"
#include "generator/gen_encoding.h"
#include "generator/gen_panel.h"
#include "generator/gen_state.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/strings.h"

namespace {
// Key code of Enter; the entry key-down handlers act on this key only and ignore every other key.
constexpr int kEnter = 13;
// Converts Vrms to Vpp (2·√2): a typed 1 Vrms becomes about 2.83 Vpp before clamping.
constexpr double kTwoSqrtTwo = 2.8284271247461900975;

// Position of one of the panel's sliders: the main window's, else the
// slider that sent the event.
std::optional<int> SliderPos(ui::TrackBar* GenPanel::*slider, ui::Object* sender) {
    // The main copy's slider is read first, and the sender only when that copy has none. With
    // neither, the result is nullopt and the slider handlers return, except the amplitude handler,
    // which still redraws its texts.
    if (MainGenCopy().*slider) return (MainGenCopy().*slider)->Position();
    if (auto* t = dynamic_cast<ui::TrackBar*>(sender)) return t->Position();
    return std::nullopt;
}

// Opening puts the entry and unit box in place of the frequency display on every panel; closing
// does the reverse.
void ShowFrequencyEntry(bool entryOpen) {
    for (GenPanel* p : GenPanels()) {
        genpanel::Show(p->frequencyEntry, entryOpen);
        genpanel::Show(p->frequencyUnitBox, entryOpen);
        genpanel::Show(p->frequencyDisplay, !entryOpen);
    }
}

// An entry box just opened takes the keyboard on each window that shows.
void FocusEntry(ui::Edit* GenPanel::*box) {
    for (GenPanel* p : GenPanels())
        if (p->WindowVisible() && p->*box) (p->*box)->SetFocus();
}
}  // namespace

// ---- ranges ----

void GeneratorWindow::OnRange500kClick(ui::Object*) { SelectRange(8); }
void GeneratorWindow::OnRange50kClick(ui::Object*) { SelectRange(7); }
void GeneratorWindow::OnRange5kClick(ui::Object*) { SelectRange(6); }
void GeneratorWindow::OnRange500HzClick(ui::Object*) { SelectRange(5); }
void GeneratorWindow::OnRange50HzClick(ui::Object*) { SelectRange(4); }
void GeneratorWindow::OnRange5HzClick(ui::Object*) { SelectRange(3); }
void GeneratorWindow::OnRange0p5HzClick(ui::Object*) { SelectRange(2); }
// Buttons map to range indices 1 (0.05 Hz) up to 8 (500k), each looked up in gen::Range.
void GeneratorWindow::OnRange0p05HzClick(ui::Object*) { SelectRange(1); }

void GeneratorWindow::SelectRange(int index) {
    // The range's limits, unit and codes.
    const gen::RangeRow& row = gen::Range(index);
    GeneratorState.Decimals = row.decimals;
    GeneratorState.RangeIndex = row.index;
    GeneratorState.RangeCode = byte(row.code);
    GeneratorState.Frequency.Min = row.min;
    GeneratorState.Frequency.Max = row.max;
    GeneratorState.UnitText = row.unit;
    // In the top range a sine may go up to kTopRangeSineMax. Other modes keep the normal maximum
    // and have their value cut to 500 before it is folded into the range.
    if (row.index == gen::kTopRangeIndex) {
        if (GeneratorState.Mode == genmode::Sine)
            GeneratorState.Frequency.Max = gen::kTopRangeSineMax;
        else if (GeneratorState.Frequency.Value > 500)
            GeneratorState.Frequency.Value = 500;
    }
    // The value keeps its digits.
    GeneratorState.Frequency.Value = gen::FoldIntoRange(GeneratorState.Frequency.Value, GeneratorState.Frequency.Min, GeneratorState.Frequency.Max);
    // A slider at an end stays at that end.
    const bool topAt500 = row.index == gen::kTopRangeIndex && GeneratorState.Frequency.Value == 500;
    // When the value is a multiple of Min, a slider at position 90 (top end) pins the value to Max
    // and one at 0 pins it to Min. The 500 cap of the top range is excluded so it is not undone.
    const ui::TrackBar* slider = MainGenCopy().frequencySlider;
    if (!topAt500 && gen::IsMultipleOf(GeneratorState.Frequency.Value, GeneratorState.Frequency.Min) && slider) {
        if (slider->Position() == 90)
            GeneratorState.Frequency.Value = GeneratorState.Frequency.Max;
        else if (slider->Position() == 0)
            GeneratorState.Frequency.Value = GeneratorState.Frequency.Min;
    }
    // Sliders, then apply.
    SetFrequencySliders();
    // Pending window messages are handled before the apply. In Sweep mode the sweep is restarted
    // from its fields; otherwise the apply runs at once instead of waiting for the timer.
    ProcessWindowMessages();
    if (GeneratorState.Mode == genmode::Sweep)
        StartSweepFromFields();
    else
        OnApplyTimer(this);
}

// While movingSliders_ is set, OnFrequencySliderChange returns at once, so writing positions here
// cannot turn the exact value back into a slider-rounded one.
void GeneratorWindow::SetFrequencySliders() {
    const int pos = gen::SliderPosition(GeneratorState.Frequency.Value, GeneratorState.Frequency.Min, GeneratorState.Frequency.Max);
    movingSliders_ = true;
    for (GenPanel* p : GenPanels()) genpanel::SetPosition(p->frequencySlider, pos);
    movingSliders_ = false;
}

// ---- sliders ----

void GeneratorWindow::OnFrequencySliderChange(ui::Object* Sender) {
    // Slider moves are ignored while a sweep runs or while SetFrequencySliders is positioning the
    // sliders.
    if (Acquisition().SweepRunning() || movingSliders_) return;
    const auto pos = SliderPos(&GenPanel::frequencySlider, Sender);
    if (!pos) return;
    // Stopping and restarting the debounce on every move pushes the apply back, so a drag applies
    // once after it ends.
    StopDebounce();
    // Tells SliderValue that the top range's raised sine maximum is in force.
    const bool topSine = GeneratorState.RangeIndex == gen::kTopRangeIndex && GeneratorState.Mode == genmode::Sine;
    GeneratorState.Frequency.Value = gen::SliderValue(*pos, GeneratorState.Frequency.Min, GeneratorState.Frequency.Max, topSine);
    DrawFrequencyText();
    RestartDebounce();
}

void GeneratorWindow::OnDutySliderChange(ui::Object* Sender) {
    const auto pos = SliderPos(&GenPanel::dutySlider, Sender);
    if (!pos) return;
    StopDebounce();
    // The slider position is the duty percent itself; every panel's label shows it.
    GeneratorState.DutyPercent = *pos;
    for (GenPanel* p : GenPanels()) genpanel::SetCaption(p->dutyValueLabel, ui::IntToStr(GeneratorState.DutyPercent));
    RestartDebounce();
}

void GeneratorWindow::OnAmplitudeSliderChange(ui::Object* Sender) {
    StopDebounce();
    const auto pos = SliderPos(&GenPanel::amplitudeSlider, Sender);
    // Vpp is the position divided by 32 (position 128 gives 4.0 Vpp), never below kMinAmplitude.
    // The value is skipped while TakeTypedAmplitude moves the slider, so a typed value is not
    // replaced by its rounded slider position.
    if (TrackBarEventsEnabled && pos) GeneratorState.Amplitude = std::fmax(*pos / 32.0, gen::kMinAmplitude);
    DrawAmplitudeText(GeneratorState.Amplitude, "Vpp");
    // Vrms of a sine is Vpp/2/√2: 4.0 Vpp shows 1.41.
    const std::string vrms = gen::FixedText(GeneratorState.Amplitude / 2 / std::sqrt(2.0), 2);
    for (GenPanel* p : GenPanels())
        if (p->vrmsPanel && p->vrmsPanel->Visible()) genpanel::DrawText(p->vrmsDisplay, 2, 0, vrms);
    RestartDebounce();
    UpdateControlBlock();
    // The running debounce makes this a flat line until the apply.
    SendWaveformTable();
}

void GeneratorWindow::OnOffsetSliderChange(ui::Object* Sender) {
    const auto pos = SliderPos(&GenPanel::offsetSlider, Sender);
    if (!pos) return;
    StopDebounce();
    // The slider runs the other way round: position 0 gives code 255, position 255 gives code 0;
    // out-of-range positions are clamped first.
    GeneratorState.OffsetCode = byte(255 - std::clamp(*pos, 0, 255));
    // Volts = (code·5 − 635)/127: code 127 gives 0.00, code 0 gives −5.00, and code 255 gives
    // 5.04, which is capped to 5.00.
    const double offset = std::fmin(5.0, (GeneratorState.OffsetCode * 5 - 635) / 127.0);
    for (GenPanel* p : GenPanels()) genpanel::DrawText(p->offsetDisplay, 4, 0, gen::FixedText(offset, 2) + "  ");
    GeneratorState.OffsetChanged = 1;
    ProcessWindowMessages();
    RestartDebounce();
}

// ---- typed frequency ----

void GeneratorWindow::OnFrequencyDisplayClick(ui::Object*) {
    // Sweep mode uses its start and stop fields, so the display opens no entry.
    if (GeneratorState.Mode == genmode::Sweep) return;
    const std::string value = gen::FrequencyEntryText(GeneratorState.Frequency.Value);
    for (GenPanel* p : GenPanels()) {
        genpanel::SetText(p->frequencyUnitBox, GeneratorState.UnitText);
        genpanel::SetText(p->frequencyEntry, value);
    }
    ShowFrequencyEntry(true);
    FocusEntry(&GenPanel::frequencyEntry);
}

void GeneratorWindow::OnFrequencyEntryKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key != kEnter) return;
    const auto v = gen::ParseTypedNumber(genpanel::EntryText(&GenPanel::frequencyEntry));
    // An unparsable or rejected value just closes the entry; the frequency stays as it was.
    if (!v || !gen::AcceptTypedFrequency(*v, GeneratorState.Frequency.Min, GeneratorState.Frequency.Max)) {
        ShowFrequencyEntry(false);
        return;
    }
    GeneratorState.Frequency.Value = *v;
    // The typed value is kept exactly, because the sliders are moved under the movingSliders_
    // guard; the apply then runs at once instead of through the debounce.
    SetFrequencySliders();
    ShowFrequencyEntry(false);
    DrawFrequencyText();
    ProcessWindowMessages();
    OnApplyTimer(this);
}

// ---- typed amplitude ----

void GeneratorWindow::OnAmplitudeDisplayClick(ui::Object*) {
    // In DC mode the entry shows half the amplitude, matching the Vp text that FormCreate draws
    // for DC.
    const double v = GeneratorState.Mode == genmode::Dc ? GeneratorState.Amplitude / 2 : GeneratorState.Amplitude;
    for (GenPanel* p : GenPanels()) {
        genpanel::SetText(p->amplitudeEntry, gen::FixedText(v, 2));
        genpanel::Show(p->amplitudeEntry, true);
    }
    FocusEntry(&GenPanel::amplitudeEntry);
}

void GeneratorWindow::OnVrmsDisplayClick(ui::Object*) {
    const std::string text = gen::FixedText(GeneratorState.Amplitude / 2 / std::sqrt(2.0), 2);
    for (GenPanel* p : GenPanels()) {
        genpanel::SetText(p->vrmsEntry, text);
        genpanel::Show(p->vrmsEntry, true);
    }
    FocusEntry(&GenPanel::vrmsEntry);
}

void GeneratorWindow::HideAmplitudeEntries() {
    for (GenPanel* p : GenPanels()) {
        genpanel::Show(p->amplitudeEntry, false);
        genpanel::Show(p->vrmsEntry, false);
    }
}

void GeneratorWindow::TakeTypedAmplitude(double vpp) {
    // In DC mode the text is shown, the level stays as the Bode sweep set it.
    if (GeneratorState.Mode != genmode::Dc) GeneratorState.Amplitude = vpp;
    // The previous flag value is restored afterwards. While it is 0, OnAmplitudeSliderChange
    // leaves Amplitude alone, so 2.5 Vpp stays 2.5 while the slider goes to position 80.
    const byte events = TrackBarEventsEnabled;
    TrackBarEventsEnabled = 0;
    for (GenPanel* p : GenPanels()) genpanel::SetPosition(p->amplitudeSlider, int(std::nearbyint(vpp * 32)));
    TrackBarEventsEnabled = events;
    DrawAmplitudeText(vpp, "Vpp");
    HideAmplitudeEntries();
    // The Vrms panel and label are shown only for a sine, and only then is the Vrms text redrawn.
    const bool sine = GeneratorState.Mode == genmode::Sine;
    for (GenPanel* p : GenPanels()) {
        genpanel::Show(p->vrmsPanel, sine);
        genpanel::Show(p->vrmsLabel, sine);
    }
    if (sine) DrawVrmsText();
    // No apply here; the restarted debounce brings it.
    RestartDebounce();
}

void GeneratorWindow::OnAmplitudeEntryKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key != kEnter) return;
    const auto v = gen::ParseTypedNumber(genpanel::EntryText(&GenPanel::amplitudeEntry));
    if (!v) {
        HideAmplitudeEntries();
        return;
    }
    TakeTypedAmplitude(gen::ClampAmplitude(*v));
}

void GeneratorWindow::OnVrmsEntryKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key != kEnter) return;
    const auto v = gen::ParseTypedNumber(genpanel::EntryText(&GenPanel::vrmsEntry));
    if (!v) {
        HideAmplitudeEntries();
        return;
    }
    // The typed Vrms becomes Vpp, is clamped, and the Vrms text is then drawn again from the
    // stored amplitude.
    TakeTypedAmplitude(gen::ClampAmplitude(*v * kTwoSqrtTwo));
    DrawVrmsText();
}

// ---- sweep ----

void GeneratorWindow::OnSweepStartKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    // Enter in any of the three sweep fields starts the sweep with all three fields read again.
    if (Key == kEnter) StartSweepFromFields();
}
void GeneratorWindow::OnSweepStopKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key == kEnter) StartSweepFromFields();
}
void GeneratorWindow::OnSweepTimeKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key == kEnter) StartSweepFromFields();
}

void GeneratorWindow::StartSweepFromFields() {
    // The sweep runs.
    GeneratorState.SweepRun = 1;
    for (GenPanel* p : GenPanels())
        if (p->StopSweep) p->StopSweep->SetDown(false);
    SetSweepProgress(0);
    // The fields, limited and written back into both panels.
    GeneratorState.SweepStart = gen::SweepFrequencyFromText(genpanel::SweepFieldText(&GenPanel::sweepStartEntry));
    for (GenPanel* p : GenPanels()) genpanel::SetText(p->sweepStartEntry, gen::ShortestText(GeneratorState.SweepStart));
    GeneratorState.SweepStop = gen::SweepFrequencyFromText(genpanel::SweepFieldText(&GenPanel::sweepStopEntry));
    for (GenPanel* p : GenPanels()) genpanel::SetText(p->sweepStopEntry, gen::ShortestText(GeneratorState.SweepStop));
    GeneratorState.SweepTime = gen::SweepTimeFromText(genpanel::SweepFieldText(&GenPanel::sweepTimeEntry));
    for (GenPanel* p : GenPanels()) genpanel::SetText(p->sweepTimeEntry, gen::ShortestText(GeneratorState.SweepTime));
    // The device sweeps upwards only.
    if (GeneratorState.SweepStart > GeneratorState.SweepStop) {
        ui::MessageDlg("Stop frequency must be higher than Start frequency.", ui::MsgDlgType::Information,
                       ui::mbOK);
        GeneratorState.SweepStop = GeneratorState.SweepStart;
        for (GenPanel* p : GenPanels()) genpanel::SetText(p->sweepStopEntry, gen::ShortestText(GeneratorState.SweepStop));
    }
    // Apply at once; the progress display runs.
    ProcessWindowMessages();
    // The phase is reset so the sweep begins at its start; the apply runs, then the progress
    // display starts.
    GeneratorState.SweepPhase = 0;
    OnApplyTimer(this);
    StartSweepProgress();
}
