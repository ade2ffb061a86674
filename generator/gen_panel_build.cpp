// Building a copy of the generator's front panel on its window: the
// waveform buttons, the "Frequency" box (display, range buttons, frequency
// slider and the sweep, noise and DC areas over them) and the "Output" box
// (amplitude, VRMS, duty cycle).
#include <utility>

#include "generator/fgen_window.h"
#include "generator/gen_panel_copy.h"
#include "platform/ui/accessible_name.h"
#include "scope/panel/front_panel_controls.h"

namespace {

using panel::Place;

constexpr int kWaveformGroup = 301;
constexpr int kRangeGroup = 302;
constexpr int kStopSweepGroup = 303;

constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 128;
constexpr int kPreviewTop = 16;

constexpr const char* kRangeNames[8] = {"GrSpeedButton3", "GrSpeedButton4", "GrSpeedButton5", "GrSpeedButton6",
                                        "GrSpeedButton7", "GrSpeedButton8", "GrSpeedButton9", "GrSpeedButton10"};
constexpr const char* kRangeCaptions[8] = {"500k", "50k", "5k", "500Hz", "50Hz", "5Hz", "0.5Hz", "0.05Hz"};

// Clears the window's registration when the window goes, so no copy
// points at destroyed controls.
class GenPanelRegistration : public ui::Component {
public:
    GenPanelRegistration(ui::Component* owner, std::string name, GenPanel* slot, ui::Form* window)
        : ui::Component(owner, std::move(name)), slot_(slot), window_(window) {}
    ~GenPanelRegistration() override {
        if (slot_->Window == window_) *slot_ = GenPanel{};
    }

private:
    GenPanel* slot_;
    ui::Form* window_;
};

// A slider: its position copied to the twin, then the generator's handler.
template <void (TForm1_fgen::*Handler)(ui::Object*)>
void WireSlider(GenPanel* slot, ui::TrackBar* GenPanel::*slider) {
    (slot->*slider)->OnChange = [slot, slider](ui::Object*) { genpanel::SliderChange(*slot, slider, Handler); };
}

template <void (TForm1_fgen::*Handler)(ui::Object*, int&, ui::ShiftState)>
void WireKeys(ui::Edit* e) {
    e->OnKeyDown = [](ui::Object* s, int& key, ui::ShiftState shift) {
        if (Form1_fgen) (Form1_fgen->*Handler)(s, key, shift);
    };
}

template <void (TForm1_fgen::*Handler)(ui::Object*)>
void WireClick(ui::Control* c) {
    c->OnClick = [](ui::Object* s) {
        if (Form1_fgen) (Form1_fgen->*Handler)(s);
    };
}

ui::TrackBar* Slider(ui::Form& w, const char* name, ui::Control* parent, int x, int y, int width, int min, int max,
                     int pos) {
    auto* t = Place<ui::TrackBar>(w, name, parent, x, y, width, 30);
    t->SetRange(min, max);
    t->SetPosition(pos);
    return t;
}

ui::Edit* Entry(ui::Form& w, const char* name, ui::Control* parent, int x, int y, int width, bool hidden,
                const std::string& text = {}) {
    auto* e = Place<ui::Edit>(w, name, parent, x, y, width, 22);
    e->SetText(text);
    if (hidden) e->SetVisible(false);
    return e;
}

void BuildFrequencyBox(ui::Form& w, GenPanel& p, ui::Control* box) {
    const int inner = box->Width() - 16;
    p.Image5 = Place<ui::Image>(w, "Image5", box, 8, 16, 200, 30);
    p.Image9 = Place<ui::Image>(w, "Image9", box, 8, 16, 200, 30);
    p.Image9->SetVisible(false);
    p.Edit1 = Entry(w, "Edit1", box, 8, 20, 120, true);
    p.Edit5 = Entry(w, "Edit5", box, 130, 20, 78, true);
    p.Edit5->SetReadOnly(true);
    const int step = inner / 8;
    for (int i = 0; i < 8; ++i) {
        p.RangeButtons[std::size_t(i)] =
            panel::PlaceButton(w, kRangeNames[i], box, 8 + i * step, 50, step - 3, 22, kRangeCaptions[i], kRangeGroup);
    }
    p.RangeButtons[3]->SetDown(true);  // "500Hz", the start range
    p.TrackBar4 = Slider(w, "TrackBar4", box, 8, 74, inner, 0, 90, 45);

    // The areas that take the place of the range controls.
    p.Panel6 = Place<ui::Panel>(w, "Panel6", box, 8, 48, inner, 58);
    Place<ui::Label>(w, "Label26", p.Panel6, 10, 8, 200, 16, "Noise frequency range");
    Place<ui::Label>(w, "Label27", p.Panel6, 10, 30, 200, 16, "0 Hz to 25 MHz");
    p.Panel7 = Place<ui::Panel>(w, "Panel7", box, 8, 48, inner, 58);
    Place<ui::Label>(w, "Label30", p.Panel7, 4, 6, 50, 16, "Start Hz");
    p.Edit3 = Entry(w, "Edit3", p.Panel7, 56, 3, 70, false, "1000");
    Place<ui::Label>(w, "Label31", p.Panel7, 132, 6, 48, 16, "Stop Hz");
    p.Edit4 = Entry(w, "Edit4", p.Panel7, 182, 3, 70, false, "10000");
    Place<ui::Label>(w, "Label32", p.Panel7, 258, 6, 42, 16, "Time s");
    p.Edit9 = Entry(w, "Edit9", p.Panel7, 302, 3, 56, false, "10");
    p.StartSweep = Place<ui::SpeedButton>(w, "StartSweep", p.Panel7, 4, 31, 84, 23, "Start Sweep");
    p.StopSweep = panel::PlaceButton(w, "StopSweep", p.Panel7, 92, 31, 84, 23, "Stop Sweep", kStopSweepGroup);
    p.StopSweep->SetAllowAllUp(true);
    p.Lin = Place<ui::RadioButton>(w, "Lin", p.Panel7, 182, 33, 44, 20, "Lin");
    p.Lin->SetChecked(true);
    p.Log = Place<ui::RadioButton>(w, "Log", p.Panel7, 228, 33, 44, 20, "Log");
    p.Bar1 = Place<ui::ProgressBar>(w, "Bar1", p.Panel7, 276, 34, inner - 282, 18);
    p.Bar1->SetRange(0, 14);
    p.Panel8 = Place<ui::Panel>(w, "Panel8", box, 8, 48, inner, 58);
    for (ui::Panel* area : {p.Panel6, p.Panel7, p.Panel8}) area->SetVisible(false);
}

// The output preview with its fixed scale at the box's right edge; the
// amplitude, VRMS and duty controls in the column left of it.
void BuildOutputBox(ui::Form& w, GenPanel& p, ui::Control* box) {
    const int previewX = box->Width() - 8 - kPreviewWidth;
    const int column = previewX - 40;
    Place<ui::Label>(w, "Label28", box, 8, 18, 70, 16, "Amplitude");
    p.Image8 = Place<ui::Image>(w, "Image8", box, 8, 36, 64, 20);
    p.Edit7 = Entry(w, "Edit7", box, 8, 35, 64, true);
    p.Label29 = Place<ui::Label>(w, "Label29", box, 76, 38, 28, 16, "Vpp");
    p.Panel13 = Place<ui::Panel>(w, "Panel13", box, 106, 32, column - 98, 26);
    p.Image2 = Place<ui::Image>(w, "Image2", p.Panel13, 2, 3, 48, 20);
    p.Edit8 = Entry(w, "Edit8", p.Panel13, 2, 2, 48, true);
    p.Label36 = Place<ui::Label>(w, "Label36", p.Panel13, 52, 6, 34, 16, "VRMS");
    p.Panel13->SetVisible(false);
    p.Label36->SetVisible(false);
    p.TrackBar7 = Slider(w, "TrackBar7", box, 8, 62, column, 6, 256, 131);
    // Offset: kept for the settings recall, never shown.
    p.Image7 = Place<ui::Image>(w, "Image7", box, 8, 92, 60, 18);
    p.TrackBar6 = Slider(w, "TrackBar6", box, 8, 92, 100, 0, 255, 128);
    p.Image7->SetVisible(false);
    p.TrackBar6->SetVisible(false);
    // Duty cycle, shown for the square only.
    p.Label25 = Place<ui::Label>(w, "Label25", box, 12, 96, 70, 16, "Duty cycle ");
    p.Label23 = Place<ui::Label>(w, "Label23", box, 84, 96, 24, 16, "50");
    p.Label24 = Place<ui::Label>(w, "Label24", box, 110, 96, 16, 16, "%");
    p.TrackBar5 = Slider(w, "TrackBar5", box, 8, 114, column, 10, 90, 50);
    for (ui::Control* c : {static_cast<ui::Control*>(p.Label25), static_cast<ui::Control*>(p.Label23),
                           static_cast<ui::Control*>(p.Label24), static_cast<ui::Control*>(p.TrackBar5)})
        c->SetVisible(false);
    // The preview and its scale: +5 V at the top edge, -5 V at the bottom.
    p.Image6 = Place<ui::Image>(w, "Image6", box, previewX, kPreviewTop, kPreviewWidth, kPreviewHeight);
    const char* scale[5] = {"+5", "+2.5", "0", "-2.5", "-5"};
    const char* scaleNames[5] = {"PreviewScale0", "PreviewScale1", "PreviewScale2", "PreviewScale3",
                                 "PreviewScale4"};
    for (int k = 0; k < 5; ++k)
        Place<ui::Label>(w, scaleNames[k], box, previewX - 30, kPreviewTop + k * kPreviewHeight / 4 - 7, 28, 14,
                         scale[k]);
}

// Controls without a caption are announced by what they do.
void NameCaptionless(GenPanel& p) {
    const std::pair<ui::Control*, const char*> names[] = {
        {p.Image5, "Frequency"},        {p.Image9, "Frequency"},
        {p.Edit1, "Frequency entry"},   {p.Edit5, "Frequency unit"},
        {p.TrackBar4, "Frequency adjust"}, {p.Panel6, "Noise"},
        {p.Panel7, "Sweep"},            {p.Edit3, "Start Hz"},
        {p.Edit4, "Stop Hz"},           {p.Edit9, "Sweep time s"},
        {p.Bar1, "Sweep progress"},     {p.Panel8, "DC output"},
        {p.Image8, "Amplitude Vpp"},    {p.Edit7, "Amplitude entry"},
        {p.Panel13, "VRMS"},            {p.Image2, "VRMS"},
        {p.Edit8, "VRMS entry"},        {p.TrackBar7, "Amplitude"},
        {p.Image7, "Offset"},           {p.TrackBar6, "Offset"},
        {p.TrackBar5, "Duty cycle"},    {p.Image6, "Output preview"},
    };
    for (const auto& [control, name] : names) ui::SetAccessibleName(*control, name);
}

void Wire(GenPanel* slot) {
    GenPanel& p = *slot;
    for (int n = 3; n <= 14; ++n)
        p.GrSpeedButton(n)->OnClick = [slot, n](ui::Object*) {
            if (n <= 10)
                genpanel::RangeButtonClick(*slot, n);
            else
                genpanel::WaveformButtonClick(*slot, n);
        };
    WireSlider<&TForm1_fgen::TrackBar1Change>(slot, &GenPanel::TrackBar4);
    WireSlider<&TForm1_fgen::TrackBar4Change>(slot, &GenPanel::TrackBar5);
    WireSlider<&TForm1_fgen::TrackBar2Change>(slot, &GenPanel::TrackBar6);
    WireSlider<&TForm1_fgen::TrackBar3Change>(slot, &GenPanel::TrackBar7);
    WireClick<&TForm1_fgen::Image5Click>(p.Image5);
    WireClick<&TForm1_fgen::Image5Click>(p.Image9);
    WireClick<&TForm1_fgen::Image8Click>(p.Image8);
    WireClick<&TForm1_fgen::Image1Click>(p.Image2);
    WireKeys<&TForm1_fgen::Edit1KeyDown>(p.Edit1);
    WireKeys<&TForm1_fgen::Edit3KeyDown>(p.Edit3);
    WireKeys<&TForm1_fgen::Edit4KeyDown>(p.Edit4);
    WireKeys<&TForm1_fgen::Edit9KeyDown>(p.Edit9);
    WireKeys<&TForm1_fgen::Edit6KeyDown>(p.Edit7);
    WireKeys<&TForm1_fgen::Edit8KeyDown>(p.Edit8);
    p.StartSweep->OnClick = [slot](ui::Object*) { genpanel::StartSweepClick(*slot); };
    p.StopSweep->OnClick = [slot](ui::Object*) { genpanel::StopSweepClick(*slot); };
    p.Lin->OnClick = [slot](ui::Object*) { genpanel::SweepKindClick(*slot, false); };
    p.Log->OnClick = [slot](ui::Object*) { genpanel::SweepKindClick(*slot, true); };
    p.Timer91->OnTimer = [](ui::Object*) { genpanel::Timer91Timer(); };
}

}  // namespace

ui::SpeedButton* GenPanel::GrSpeedButton(int number) const {
    if (number >= 3 && number <= 10) return RangeButtons[std::size_t(number - 3)];
    switch (number) {
        case 11: return GrSpeedButton11;
        case 12: return GrSpeedButton12;
        case 13: return GrSpeedButton13;
        case 14: return GrSpeedButton14;
        default: return nullptr;
    }
}

void BuildGenPanel(ui::Form& w, const GenPanelPlace& place, GenPanelCopy copy) {
    GenPanel* slot = copy == GenPanelCopy::Main ? &MainGenPanel : &RecorderGenPanel;
    GenPanel p;
    p.Window = &w;
    const char* captions[4] = {"Sine", "Sqr", "Tri", "More.."};
    ui::SpeedButton* GenPanel::*waves[4] = {&GenPanel::GrSpeedButton11, &GenPanel::GrSpeedButton12,
                                            &GenPanel::GrSpeedButton13, &GenPanel::GrSpeedButton14};
    const char* waveNames[4] = {"GrSpeedButton11", "GrSpeedButton12", "GrSpeedButton13", "GrSpeedButton14"};
    for (int i = 0; i < 4; ++i) {
        const int x = place.buttonsX + (place.buttonsInRow ? i * 62 : 0);
        const int y = place.buttonsY + (place.buttonsInRow ? 0 : i * 26);
        p.*waves[i] = panel::PlaceButton(w, waveNames[i], place.buttonsParent, x, y, 56, 24, captions[i],
                                         kWaveformGroup);
        (p.*waves[i])->SetAllowAllUp(true);
    }
    p.FrequencyBox = place.frequencyBox;
    p.OutputBox = place.outputBox;
    BuildFrequencyBox(w, p, p.FrequencyBox);
    BuildOutputBox(w, p, p.OutputBox);
    NameCaptionless(p);
    p.Timer91 = w.Make<ui::Timer>("Timer91");
    p.Timer91->SetEnabled(false);
    p.Timer91->SetInterval(700);
    *slot = p;
    w.Make<GenPanelRegistration>("GenPanelRegistration", slot, &w);
    Wire(slot);
}

void BuildMainGenPanel(ui::Form& w, ui::Control* parent, int x, int y) {
    auto* frequency = Place<ui::GroupBox>(w, "GroupBox2", parent, x + 62, y, 520, 152, "Frequency");
    auto* output = Place<ui::GroupBox>(w, "GroupBox3", parent, x + 590, y, 390, 152, "Output");
    BuildGenPanel(w, GenPanelPlace{frequency, output, parent, x, y + 6, false}, GenPanelCopy::Main);
}
