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
constexpr int kEnter = 13;
constexpr double kTwoSqrtTwo = 2.8284271247461900975;

// Position of one of the panel's sliders: the main window's, else the
// slider that sent the event.
std::optional<int> SliderPos(ui::TrackBar* GenPanel::*slider, ui::Object* sender) {
    if (MainGenPanel.*slider) return (MainGenPanel.*slider)->Position();
    if (auto* t = dynamic_cast<ui::TrackBar*>(sender)) return t->Position();
    return std::nullopt;
}

void ShowFrequencyEntry(bool entryOpen) {
    for (GenPanel* p : GenPanels) {
        genpanel::Show(p->frequencyEntry, entryOpen);
        genpanel::Show(p->frequencyUnitBox, entryOpen);
        genpanel::Show(p->frequencyDisplay, !entryOpen);
    }
}

// An entry box just opened takes the keyboard on each window that shows.
void FocusEntry(ui::Edit* GenPanel::*box) {
    for (GenPanel* p : GenPanels)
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
void GeneratorWindow::OnRange0p05HzClick(ui::Object*) { SelectRange(1); }

void GeneratorWindow::SelectRange(int index) {
    // The range's limits, unit and codes.
    const gen::RangeRow& row = gen::Range(index);
    GenDecimals = row.decimals;
    GenRangeIndex = row.index;
    RangeCode = byte(row.code);
    GenFrequency.Min = row.min;
    GenFrequency.Max = row.max;
    GenUnitText = row.unit;
    if (row.index == gen::kTopRangeIndex) {
        if (GeneratorMode == genmode::Sine)
            GenFrequency.Max = gen::kTopRangeSineMax;
        else if (GenFrequency.Value > 500)
            GenFrequency.Value = 500;
    }
    // The value keeps its digits.
    GenFrequency.Value = gen::FoldIntoRange(GenFrequency.Value, GenFrequency.Min, GenFrequency.Max);
    // A slider at an end stays at that end.
    const bool topAt500 = row.index == gen::kTopRangeIndex && GenFrequency.Value == 500;
    if (!topAt500 && gen::IsMultipleOf(GenFrequency.Value, GenFrequency.Min) && MainGenPanel.frequencySlider) {
        if (MainGenPanel.frequencySlider->Position() == 90)
            GenFrequency.Value = GenFrequency.Max;
        else if (MainGenPanel.frequencySlider->Position() == 0)
            GenFrequency.Value = GenFrequency.Min;
    }
    // Sliders, then apply.
    SetFrequencySliders();
    ProcessWindowMessages();
    if (GeneratorMode == genmode::Sweep)
        StartSweepFromFields();
    else
        OnApplyTimer(this);
}

void GeneratorWindow::SetFrequencySliders() {
    const int pos = gen::SliderPosition(GenFrequency.Value, GenFrequency.Min, GenFrequency.Max);
    movingSliders_ = true;
    for (GenPanel* p : GenPanels) genpanel::SetPosition(p->frequencySlider, pos);
    movingSliders_ = false;
}

// ---- sliders ----

void GeneratorWindow::OnFrequencySliderChange(ui::Object* Sender) {
    if (Acquisition().SweepRunning() || movingSliders_) return;
    const auto pos = SliderPos(&GenPanel::frequencySlider, Sender);
    if (!pos) return;
    StopDebounce();
    const bool topSine = GenRangeIndex == gen::kTopRangeIndex && GeneratorMode == genmode::Sine;
    GenFrequency.Value = gen::SliderValue(*pos, GenFrequency.Min, GenFrequency.Max, topSine);
    DrawFrequencyText();
    RestartDebounce();
}

void GeneratorWindow::OnDutySliderChange(ui::Object* Sender) {
    const auto pos = SliderPos(&GenPanel::dutySlider, Sender);
    if (!pos) return;
    StopDebounce();
    GenDutyPercent = *pos;
    for (GenPanel* p : GenPanels) genpanel::SetCaption(p->dutyValueLabel, ui::IntToStr(GenDutyPercent));
    RestartDebounce();
}

void GeneratorWindow::OnAmplitudeSliderChange(ui::Object* Sender) {
    StopDebounce();
    const auto pos = SliderPos(&GenPanel::amplitudeSlider, Sender);
    if (TrackBarEventsEnabled && pos) GenAmplitude = std::fmax(*pos / 32.0, gen::kMinAmplitude);
    DrawAmplitudeText(GenAmplitude, "Vpp");
    const std::string vrms = gen::FixedText(GenAmplitude / 2 / std::sqrt(2.0), 2);
    for (GenPanel* p : GenPanels)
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
    GenOffsetCode = byte(255 - std::clamp(*pos, 0, 255));
    const double offset = std::fmin(5.0, (GenOffsetCode * 5 - 635) / 127.0);
    for (GenPanel* p : GenPanels) genpanel::DrawText(p->offsetDisplay, 4, 0, gen::FixedText(offset, 2) + "  ");
    GenOffsetChanged = 1;
    ProcessWindowMessages();
    RestartDebounce();
}

// ---- typed frequency ----

void GeneratorWindow::OnFrequencyDisplayClick(ui::Object*) {
    if (GeneratorMode == genmode::Sweep) return;
    const std::string value = gen::FrequencyEntryText(GenFrequency.Value);
    for (GenPanel* p : GenPanels) {
        genpanel::SetText(p->frequencyUnitBox, GenUnitText);
        genpanel::SetText(p->frequencyEntry, value);
    }
    ShowFrequencyEntry(true);
    FocusEntry(&GenPanel::frequencyEntry);
}

void GeneratorWindow::OnFrequencyEntryKeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key != kEnter) return;
    const auto v = gen::ParseTypedNumber(genpanel::EntryText(&GenPanel::frequencyEntry));
    if (!v || !gen::AcceptTypedFrequency(*v, GenFrequency.Min, GenFrequency.Max)) {
        ShowFrequencyEntry(false);
        return;
    }
    GenFrequency.Value = *v;
    SetFrequencySliders();
    ShowFrequencyEntry(false);
    DrawFrequencyText();
    ProcessWindowMessages();
    OnApplyTimer(this);
}

// ---- typed amplitude ----

void GeneratorWindow::OnAmplitudeDisplayClick(ui::Object*) {
    const double v = GeneratorMode == genmode::Dc ? GenAmplitude / 2 : GenAmplitude;
    for (GenPanel* p : GenPanels) {
        genpanel::SetText(p->amplitudeEntry, gen::FixedText(v, 2));
        genpanel::Show(p->amplitudeEntry, true);
    }
    FocusEntry(&GenPanel::amplitudeEntry);
}

void GeneratorWindow::OnVrmsDisplayClick(ui::Object*) {
    const std::string text = gen::FixedText(GenAmplitude / 2 / std::sqrt(2.0), 2);
    for (GenPanel* p : GenPanels) {
        genpanel::SetText(p->vrmsEntry, text);
        genpanel::Show(p->vrmsEntry, true);
    }
    FocusEntry(&GenPanel::vrmsEntry);
}

void GeneratorWindow::HideAmplitudeEntries() {
    for (GenPanel* p : GenPanels) {
        genpanel::Show(p->amplitudeEntry, false);
        genpanel::Show(p->vrmsEntry, false);
    }
}

void GeneratorWindow::TakeTypedAmplitude(double vpp) {
    // In DC mode the text is shown, the level stays as the Bode sweep set it.
    if (GeneratorMode != genmode::Dc) GenAmplitude = vpp;
    const byte events = TrackBarEventsEnabled;
    TrackBarEventsEnabled = 0;
    for (GenPanel* p : GenPanels) genpanel::SetPosition(p->amplitudeSlider, int(std::nearbyint(vpp * 32)));
    TrackBarEventsEnabled = events;
    DrawAmplitudeText(vpp, "Vpp");
    HideAmplitudeEntries();
    const bool sine = GeneratorMode == genmode::Sine;
    for (GenPanel* p : GenPanels) {
        genpanel::Show(p->vrmsPanel, sine);
        genpanel::Show(p->vrmsLabel, sine);
    }
    if (sine) DrawVrmsText();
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
    TakeTypedAmplitude(gen::ClampAmplitude(*v * kTwoSqrtTwo));
    DrawVrmsText();
}

// ---- sweep ----

void GeneratorWindow::OnSweepStartKeyDown(ui::Object*, int& Key, ui::ShiftState) {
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
    GenSweepRun = 1;
    for (GenPanel* p : GenPanels)
        if (p->StopSweep) p->StopSweep->SetDown(false);
    SetSweepProgress(0);
    // The fields, limited and written back into both panels.
    GenSweepStart = gen::SweepFrequencyFromText(genpanel::SweepFieldText(&GenPanel::sweepStartEntry));
    for (GenPanel* p : GenPanels) genpanel::SetText(p->sweepStartEntry, gen::ShortestText(GenSweepStart));
    GenSweepStop = gen::SweepFrequencyFromText(genpanel::SweepFieldText(&GenPanel::sweepStopEntry));
    for (GenPanel* p : GenPanels) genpanel::SetText(p->sweepStopEntry, gen::ShortestText(GenSweepStop));
    GenSweepTime = gen::SweepTimeFromText(genpanel::SweepFieldText(&GenPanel::sweepTimeEntry));
    for (GenPanel* p : GenPanels) genpanel::SetText(p->sweepTimeEntry, gen::ShortestText(GenSweepTime));
    // The device sweeps upwards only.
    if (GenSweepStart > GenSweepStop) {
        ui::MessageDlg("Stop frequency must be higher than Start frequency.", ui::MsgDlgType::Information,
                       ui::mbOK);
        GenSweepStop = GenSweepStart;
        for (GenPanel* p : GenPanels) genpanel::SetText(p->sweepStopEntry, gen::ShortestText(GenSweepStop));
    }
    // Apply at once; the progress display runs.
    ProcessWindowMessages();
    GenSweepPhase = 0;
    OnApplyTimer(this);
    StartSweepProgress();
}
