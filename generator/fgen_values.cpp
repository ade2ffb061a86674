// Frequency ranges, sliders, typed values and the sweep fields: the
// handlers behind the generator panels' controls.
#include <cmath>

#include "common/scope_state.h"
#include "bode/bode_state.h"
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

void ProcessWindowMessages() {
    if (ui::Application::Instance()) ui::App().ProcessPending();
}

// Position of one of the panel's sliders: the main window's, else the
// slider that sent the event.
std::optional<int> SliderPos(ui::TrackBar* GenPanel::*slider, ui::Object* sender) {
    if (MainGenPanel.*slider) return (MainGenPanel.*slider)->Position();
    if (auto* t = dynamic_cast<ui::TrackBar*>(sender)) return t->Position();
    return std::nullopt;
}

void ShowFrequencyEntry(bool entryOpen) {
    for (GenPanel* p : GenPanels) {
        genpanel::Show(p->Edit1, entryOpen);
        genpanel::Show(p->Edit5, entryOpen);
        genpanel::Show(p->Image5, !entryOpen);
    }
}

// An entry box just opened takes the keyboard on each window that shows.
void FocusEntry(ui::Edit* GenPanel::*box) {
    for (GenPanel* p : GenPanels)
        if (p->WindowVisible() && p->*box) (p->*box)->SetFocus();
}
}  // namespace

// ---- ranges ----

void TForm1_fgen::SpeedButton2Click(ui::Object*) { SelectRange(8); }
void TForm1_fgen::SpeedButton3Click(ui::Object*) { SelectRange(7); }
void TForm1_fgen::SpeedButton4Click(ui::Object*) { SelectRange(6); }
void TForm1_fgen::SpeedButton9Click(ui::Object*) { SelectRange(5); }
void TForm1_fgen::SpeedButton5Click(ui::Object*) { SelectRange(4); }
void TForm1_fgen::SpeedButton6Click(ui::Object*) { SelectRange(3); }
void TForm1_fgen::SpeedButton7Click(ui::Object*) { SelectRange(2); }
void TForm1_fgen::SpeedButton8Click(ui::Object*) { SelectRange(1); }

void TForm1_fgen::SelectRange(int index) {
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
    if (!topAt500 && gen::IsMultipleOf(GenFrequency.Value, GenFrequency.Min) && MainGenPanel.TrackBar4) {
        if (MainGenPanel.TrackBar4->Position() == 90)
            GenFrequency.Value = GenFrequency.Max;
        else if (MainGenPanel.TrackBar4->Position() == 0)
            GenFrequency.Value = GenFrequency.Min;
    }
    // Sliders, then apply.
    SetFrequencySliders();
    ProcessWindowMessages();
    if (GeneratorMode == genmode::Sweep)
        read_edit34();
    else
        Timer8Timer(this);
}

void TForm1_fgen::SetFrequencySliders() {
    const int pos = gen::SliderPosition(GenFrequency.Value, GenFrequency.Min, GenFrequency.Max);
    movingSliders_ = true;
    for (GenPanel* p : GenPanels) genpanel::SetPosition(p->TrackBar4, pos);
    movingSliders_ = false;
}

// ---- sliders ----

void TForm1_fgen::TrackBar1Change(ui::Object* Sender) {
    if (BodeSweepRunning || movingSliders_) return;
    const auto pos = SliderPos(&GenPanel::TrackBar4, Sender);
    if (!pos) return;
    StopDebounce();
    const bool topSine = GenRangeIndex == gen::kTopRangeIndex && GeneratorMode == genmode::Sine;
    GenFrequency.Value = gen::SliderValue(*pos, GenFrequency.Min, GenFrequency.Max, topSine);
    DrawFrequencyText();
    RestartDebounce();
}

void TForm1_fgen::TrackBar4Change(ui::Object* Sender) {
    const auto pos = SliderPos(&GenPanel::TrackBar5, Sender);
    if (!pos) return;
    StopDebounce();
    GenDutyPercent = *pos;
    for (GenPanel* p : GenPanels) genpanel::SetCaption(p->Label23, ui::IntToStr(GenDutyPercent));
    RestartDebounce();
}

void TForm1_fgen::TrackBar3Change(ui::Object* Sender) {
    StopDebounce();
    const auto pos = SliderPos(&GenPanel::TrackBar7, Sender);
    if (TrackBarEventsEnabled && pos) GenAmplitude = std::fmax(*pos / 32.0, gen::kMinAmplitude);
    DrawAmplitudeText(GenAmplitude, "Vpp");
    const std::string vrms = gen::FixedText(GenAmplitude / 2 / std::sqrt(2.0), 2);
    for (GenPanel* p : GenPanels)
        if (p->Panel13 && p->Panel13->Visible()) genpanel::DrawText(p->Image2, 2, 0, vrms);
    RestartDebounce();
    asetus();
    // The running debounce makes this a flat line until the apply.
    Send_5Click();
}

void TForm1_fgen::TrackBar2Change(ui::Object* Sender) {
    const auto pos = SliderPos(&GenPanel::TrackBar6, Sender);
    if (!pos) return;
    StopDebounce();
    GenOffsetCode = byte(255 - std::clamp(*pos, 0, 255));
    const double offset = std::fmin(5.0, (GenOffsetCode * 5 - 635) / 127.0);
    for (GenPanel* p : GenPanels) genpanel::DrawText(p->Image7, 4, 0, gen::FixedText(offset, 2) + "  ");
    GenOffsetChanged = 1;
    ProcessWindowMessages();
    RestartDebounce();
}

// ---- typed frequency ----

void TForm1_fgen::Image5Click(ui::Object*) {
    if (GeneratorMode == genmode::Sweep) return;
    const std::string value = gen::FrequencyEntryText(GenFrequency.Value);
    for (GenPanel* p : GenPanels) {
        genpanel::SetText(p->Edit5, GenUnitText);
        genpanel::SetText(p->Edit1, value);
    }
    ShowFrequencyEntry(true);
    FocusEntry(&GenPanel::Edit1);
}

void TForm1_fgen::Edit1KeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key != kEnter) return;
    const auto v = gen::ParseTypedNumber(genpanel::EntryText(&GenPanel::Edit1));
    if (!v || !gen::AcceptTypedFrequency(*v, GenFrequency.Min, GenFrequency.Max)) {
        ShowFrequencyEntry(false);
        return;
    }
    GenFrequency.Value = *v;
    SetFrequencySliders();
    ShowFrequencyEntry(false);
    DrawFrequencyText();
    ProcessWindowMessages();
    Timer8Timer(this);
}

// ---- typed amplitude ----

void TForm1_fgen::Image8Click(ui::Object*) {
    const double v = GeneratorMode == genmode::Dc ? GenAmplitude / 2 : GenAmplitude;
    for (GenPanel* p : GenPanels) {
        genpanel::SetText(p->Edit7, gen::FixedText(v, 2));
        genpanel::Show(p->Edit7, true);
    }
    FocusEntry(&GenPanel::Edit7);
}

void TForm1_fgen::Image1Click(ui::Object*) {
    const std::string text = gen::FixedText(GenAmplitude / 2 / std::sqrt(2.0), 2);
    for (GenPanel* p : GenPanels) {
        genpanel::SetText(p->Edit8, text);
        genpanel::Show(p->Edit8, true);
    }
    FocusEntry(&GenPanel::Edit8);
}

void TForm1_fgen::HideAmplitudeEntries() {
    for (GenPanel* p : GenPanels) {
        genpanel::Show(p->Edit7, false);
        genpanel::Show(p->Edit8, false);
    }
}

void TForm1_fgen::TakeTypedAmplitude(double vpp) {
    // In DC mode the text is shown, the level stays as the Bode sweep set it.
    if (GeneratorMode != genmode::Dc) GenAmplitude = vpp;
    const byte events = TrackBarEventsEnabled;
    TrackBarEventsEnabled = 0;
    for (GenPanel* p : GenPanels) genpanel::SetPosition(p->TrackBar7, int(std::nearbyint(vpp * 32)));
    TrackBarEventsEnabled = events;
    DrawAmplitudeText(vpp, "Vpp");
    HideAmplitudeEntries();
    const bool sine = GeneratorMode == genmode::Sine;
    for (GenPanel* p : GenPanels) {
        genpanel::Show(p->Panel13, sine);
        genpanel::Show(p->Label36, sine);
    }
    if (sine) DrawVrmsText();
    RestartDebounce();
}

void TForm1_fgen::Edit6KeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key != kEnter) return;
    const auto v = gen::ParseTypedNumber(genpanel::EntryText(&GenPanel::Edit7));
    if (!v) {
        HideAmplitudeEntries();
        return;
    }
    TakeTypedAmplitude(gen::ClampAmplitude(*v));
}

void TForm1_fgen::Edit8KeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key != kEnter) return;
    const auto v = gen::ParseTypedNumber(genpanel::EntryText(&GenPanel::Edit8));
    if (!v) {
        HideAmplitudeEntries();
        return;
    }
    TakeTypedAmplitude(gen::ClampAmplitude(*v * kTwoSqrtTwo));
    DrawVrmsText();
}

// ---- sweep ----

void TForm1_fgen::Edit3KeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key == kEnter) read_edit34();
}
void TForm1_fgen::Edit4KeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key == kEnter) read_edit34();
}
void TForm1_fgen::Edit9KeyDown(ui::Object*, int& Key, ui::ShiftState) {
    if (Key == kEnter) read_edit34();
}

void TForm1_fgen::read_edit34() {
    // The sweep runs.
    GenSweepRun = 1;
    for (GenPanel* p : GenPanels)
        if (p->StopSweep) p->StopSweep->SetDown(false);
    SetSweepProgress(0);
    // The fields, limited and written back into both panels.
    GenSweepStart = gen::SweepFrequencyFromText(genpanel::SweepFieldText(&GenPanel::Edit3));
    for (GenPanel* p : GenPanels) genpanel::SetText(p->Edit3, gen::ShortestText(GenSweepStart));
    GenSweepStop = gen::SweepFrequencyFromText(genpanel::SweepFieldText(&GenPanel::Edit4));
    for (GenPanel* p : GenPanels) genpanel::SetText(p->Edit4, gen::ShortestText(GenSweepStop));
    GenSweepTime = gen::SweepTimeFromText(genpanel::SweepFieldText(&GenPanel::Edit9));
    for (GenPanel* p : GenPanels) genpanel::SetText(p->Edit9, gen::ShortestText(GenSweepTime));
    // The device sweeps upwards only.
    if (GenSweepStart > GenSweepStop) {
        ui::MessageDlg("Stop frequency must be higher than Start frequency.", ui::MsgDlgType::Information,
                       ui::mbOK);
        GenSweepStop = GenSweepStart;
        for (GenPanel* p : GenPanels) genpanel::SetText(p->Edit4, gen::ShortestText(GenSweepStop));
    }
    // Apply at once; the progress display runs.
    ProcessWindowMessages();
    GenSweepPhase = 0;
    Timer8Timer(this);
    StartSweepProgress();
}
