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

// Group numbers handed to panel::PlaceButton: the four waveform buttons share one, the eight range
// buttons share another, and the Stop Sweep button has one of its own.
constexpr int kWaveformGroup = 301;
constexpr int kRangeGroup = 302;
constexpr int kStopSweepGroup = 303;

// The preview image's size and top edge inside the "Output" box; the scale labels are spaced from
// the same numbers, so changing the height moves the scale with it.
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 128;
constexpr int kPreviewTop = 16;

// Names of the range buttons in PanelButton order: index i is PanelButton number i + 3, so
// "GrSpeedButton3" is PanelButton 3 and "GrSpeedButton10" is PanelButton 10.
constexpr const char* kRangeNames[8] = {"GrSpeedButton3", "GrSpeedButton4", "GrSpeedButton5", "GrSpeedButton6",
                                        "GrSpeedButton7", "GrSpeedButton8", "GrSpeedButton9", "GrSpeedButton10"};

// Clears the window's registration when the window goes, so no copy
// points at destroyed controls.
class GenPanelRegistration : public ui::Component {
public:
    GenPanelRegistration(ui::Component* owner, std::string name, GenPanel* slot, ui::Form* window)
        : ui::Component(owner, std::move(name)), slot_(slot), window_(window) {}
    ~GenPanelRegistration() override {
        // Resets the slot only while it still holds this window's controls; a slot that a later
        // build has filled for another window is left alone.
        if (slot_->Window == window_) *slot_ = GenPanel{};
    }

private:
    GenPanel* slot_;
    ui::Form* window_;
};

// The handler is a template argument, so the lambda captures nothing; generatorWindow is read at
// each key press, and the press is dropped while it is null.
template <void (GeneratorWindow::*Handler)(ui::Object*, int&, ui::ShiftState)>
void WireKeys(ui::Edit* e) {
    e->OnKeyDown = [](ui::Object* s, int& key, ui::ShiftState shift) {
        if (generatorWindow) (generatorWindow->*Handler)(s, key, shift);
    };
}

template <void (GeneratorWindow::*Handler)(ui::Object*)>
void WireClick(ui::Control* c) {
    c->OnClick = [](ui::Object* s) {
        if (generatorWindow) (generatorWindow->*Handler)(s);
    };
}

// Every slider is 30 pixels high. The range is set before the position so the start value falls
// inside it, e.g. the frequency slider's 0..90 with 45.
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
    // Width left after an 8-pixel margin on each side; the range buttons, the slider and the three
    // cover areas all span it.
    const int inner = box->Width() - 16;
    p.frequencyDisplay = Place<ui::Image>(w, "frequencyDisplay", box, 8, 16, 200, 30);
    p.frequencyBusyImage = Place<ui::Image>(w, "frequencyBusyImage", box, 8, 16, 200, 30);
    p.frequencyBusyImage->SetVisible(false);
    p.frequencyEntry = Entry(w, "frequencyEntry", box, 8, 20, 120, true);
    p.frequencyUnitBox = Entry(w, "frequencyUnitBox", box, 130, 20, 78, true);
    p.frequencyUnitBox->SetReadOnly(true);
    // Six ranges show; "0.5Hz" and "0.05Hz" stay hidden, pressed only from
    // code (settings recall, another program's request, the Wave Sequence).
    constexpr int kShownRanges = 6;
    // With an inner width of 480, step is 80: the shown buttons sit at x = 8, 88, ... 408 and are
    // 77 wide. Indexes 6 and 7 wrap to the first two places, which is harmless because they are
    // hidden.
    const int step = inner / kShownRanges;
    for (int i = 0; i < 8; ++i) {
        p.RangeButtons[std::size_t(i)] =
            panel::PlaceButton(w, kRangeNames[i], box, 8 + (i % kShownRanges) * step, 50, step - 3, 22, GenPanel::kRangeCaptions[i], kRangeGroup);
        if (i >= kShownRanges) p.RangeButtons[std::size_t(i)]->SetVisible(false);
    }
    // RangeButtons[3] is PanelButton number 6.
    p.RangeButtons[3]->SetDown(true);  // "500Hz", the start range
    p.frequencySlider = Slider(w, "frequencySlider", box, 8, 74, inner, 0, 90, 45);

    // The areas that take the place of the range controls.
    p.noisePanel = Place<ui::Panel>(w, "noisePanel", box, 8, 48, inner, 58);
    Place<ui::Label>(w, "Label26", p.noisePanel, 10, 8, 200, 16, "Noise frequency range");
    Place<ui::Label>(w, "Label27", p.noisePanel, 10, 30, 200, 16, "0 Hz to 25 MHz");
    // The noise, sweep and DC areas share the rectangle (8, 48, inner, 58). It covers the range
    // buttons at y 50 and the slider down to y 104, so whichever area is shown hides those
    // controls.
    p.sweepPanel = Place<ui::Panel>(w, "sweepPanel", box, 8, 48, inner, 58);
    Place<ui::Label>(w, "Label30", p.sweepPanel, 4, 6, 50, 16, "Start Hz");
    p.sweepStartEntry = Entry(w, "sweepStartEntry", p.sweepPanel, 56, 3, 70, false, "1000");
    Place<ui::Label>(w, "Label31", p.sweepPanel, 132, 6, 48, 16, "Stop Hz");
    p.sweepStopEntry = Entry(w, "sweepStopEntry", p.sweepPanel, 182, 3, 70, false, "10000");
    Place<ui::Label>(w, "Label32", p.sweepPanel, 258, 6, 42, 16, "Time s");
    p.sweepTimeEntry = Entry(w, "sweepTimeEntry", p.sweepPanel, 302, 3, 56, false, "10");
    p.StartSweep = Place<ui::SpeedButton>(w, "StartSweep", p.sweepPanel, 4, 31, 84, 23, "Start Sweep");
    // Stop Sweep is alone in its group and may be all up, so each press toggles it between down
    // and up.
    p.StopSweep = panel::PlaceButton(w, "StopSweep", p.sweepPanel, 92, 31, 84, 23, "Stop Sweep", kStopSweepGroup);
    p.StopSweep->SetAllowAllUp(true);
    p.Lin = Place<ui::RadioButton>(w, "Lin", p.sweepPanel, 182, 33, 44, 20, "Lin");
    p.Lin->SetChecked(true);
    p.Log = Place<ui::RadioButton>(w, "Log", p.sweepPanel, 228, 33, 44, 20, "Log");
    // Starts at 276 and is inner - 282 wide, so it ends 6 pixels before the sweep area's right
    // edge.
    p.sweepProgressBar = Place<ui::ProgressBar>(w, "sweepProgressBar", p.sweepPanel, 276, 34, inner - 282, 18);
    // 0..14 matches the 14 at which the sweep timer's tick wraps the bars back to 0.
    p.sweepProgressBar->SetRange(0, 14);
    p.dcCoverPanel = Place<ui::Panel>(w, "dcCoverPanel", box, 8, 48, inner, 58);
    // All three areas start hidden, so the range buttons and slider show until one area is made
    // visible.
    for (ui::Panel* area : {p.noisePanel, p.sweepPanel, p.dcCoverPanel}) area->SetVisible(false);
}

// The output preview with its fixed scale at the box's right edge; the
// amplitude, VRMS and duty controls in the column left of it.
void BuildOutputBox(ui::Form& w, GenPanel& p, ui::Control* box) {
    // With a box 400 wide, previewX is 232 and column is 192. The sliders end at x 200, and the
    // scale labels fill 202..230, just left of the preview.
    const int previewX = box->Width() - 8 - kPreviewWidth;
    const int column = previewX - 40;
    Place<ui::Label>(w, "Label28", box, 8, 18, 70, 16, "Amplitude");
    p.amplitudeDisplay = Place<ui::Image>(w, "amplitudeDisplay", box, 8, 36, 64, 20);
    p.amplitudeEntry = Entry(w, "amplitudeEntry", box, 8, 35, 64, true);
    p.amplitudeUnitLabel = Place<ui::Label>(w, "amplitudeUnitLabel", box, 76, 38, 28, 16, "Vpp");
    // x 106 plus width column - 98 ends at column + 8, two pixels left of the scale labels at
    // previewX - 30.
    p.vrmsPanel = Place<ui::Panel>(w, "vrmsPanel", box, 106, 32, column - 98, 26);
    // The value and its unit fit inside the panel, which ends where the
    // preview's scale begins.
    p.vrmsDisplay = Place<ui::Image>(w, "vrmsDisplay", p.vrmsPanel, 2, 3, 44, 20);
    p.vrmsEntry = Entry(w, "vrmsEntry", p.vrmsPanel, 2, 2, 44, true);
    p.vrmsLabel = Place<ui::Label>(w, "vrmsLabel", p.vrmsPanel, 48, 6, 34, 16, "VRMS");
    p.vrmsPanel->SetVisible(false);
    p.vrmsLabel->SetVisible(false);
    // Amplitude runs 6..256 and starts at 131.
    p.amplitudeSlider = Slider(w, "amplitudeSlider", box, 8, 62, column, 6, 256, 131);
    // Offset: kept for the settings recall, never shown.
    p.offsetDisplay = Place<ui::Image>(w, "offsetDisplay", box, 8, 92, 60, 18);
    // Sits at the same place as the offset display; the range 0..255 starts at its middle value,
    // 128.
    p.offsetSlider = Slider(w, "offsetSlider", box, 8, 92, 100, 0, 255, 128);
    p.offsetDisplay->SetVisible(false);
    p.offsetSlider->SetVisible(false);
    // Duty cycle, shown for the square only.
    p.dutyCaptionLabel = Place<ui::Label>(w, "dutyCaptionLabel", box, 12, 96, 70, 16, "Duty cycle ");
    p.dutyValueLabel = Place<ui::Label>(w, "dutyValueLabel", box, 84, 96, 24, 16, "50");
    p.dutyPercentLabel = Place<ui::Label>(w, "dutyPercentLabel", box, 110, 96, 16, 16, "%");
    // Runs 10..90 and starts at 50, the value dutyValueLabel is created with.
    p.dutySlider = Slider(w, "dutySlider", box, 8, 114, column, 10, 90, 50);
    // The casts give the braced list one element type; without them the mixed label and slider
    // pointers would not form a std::initializer_list.
    for (ui::Control* c : {static_cast<ui::Control*>(p.dutyCaptionLabel), static_cast<ui::Control*>(p.dutyValueLabel),
                           static_cast<ui::Control*>(p.dutyPercentLabel), static_cast<ui::Control*>(p.dutySlider)})
        c->SetVisible(false);
    // The preview and its scale: +5 V at the top edge, -5 V at the bottom.
    p.outputPreviewImage = Place<ui::Image>(w, "outputPreviewImage", box, previewX, kPreviewTop, kPreviewWidth, kPreviewHeight);
    const char* scale[5] = {"+5", "+2.5", "0", "-2.5", "-5"};
    const char* scaleNames[5] = {"PreviewScale0", "PreviewScale1", "PreviewScale2", "PreviewScale3",
                                 "PreviewScale4"};
    // y = 16 + k*128/4 - 7 gives 9, 41, 73, 105, 137. Each 14-pixel label is centred on 16, 48,
    // 80, 112 or 144, from the preview's top edge to its bottom edge.
    for (int k = 0; k < 5; ++k)
        Place<ui::Label>(w, scaleNames[k], box, previewX - 30, kPreviewTop + k * kPreviewHeight / 4 - 7, 28, 14,
                         scale[k]);
}

// Controls without a caption are announced by what they do.
void NameCaptionless(GenPanel& p) {
    const std::pair<ui::Control*, const char*> names[] = {
        {p.frequencyDisplay, "Frequency"},        {p.frequencyBusyImage, "Frequency"},
        {p.frequencyEntry, "Frequency entry"},   {p.frequencyUnitBox, "Frequency unit"},
        {p.frequencySlider, "Frequency adjust"}, {p.noisePanel, "Noise"},
        {p.sweepPanel, "Sweep"},            {p.sweepStartEntry, "Start Hz"},
        {p.sweepStopEntry, "Stop Hz"},           {p.sweepTimeEntry, "Sweep time s"},
        {p.sweepProgressBar, "Sweep progress"},     {p.dcCoverPanel, "DC output"},
        {p.amplitudeDisplay, "Amplitude Vpp"},    {p.amplitudeEntry, "Amplitude entry"},
        {p.vrmsPanel, "VRMS"},            {p.vrmsDisplay, "VRMS"},
        {p.vrmsEntry, "VRMS entry"},        {p.amplitudeSlider, "Amplitude"},
        {p.offsetDisplay, "Offset"},           {p.offsetSlider, "Offset"},
        {p.dutySlider, "Duty cycle"},    {p.outputPreviewImage, "Output preview"},
    };
    for (const auto& [control, name] : names) ui::SetAccessibleName(*control, name);
}

}  // namespace

ui::SpeedButton* GenPanel::PanelButton(int number) const {
    if (number >= 3 && number <= 10) return RangeButtons[std::size_t(number - 3)];
    switch (number) {
        case 11: return sineButton;
        case 12: return squareButton;
        case 13: return triangleButton;
        case 14: return moreWaveformsButton;
        default: return nullptr;
    }
}

void BuildGenPanelControls(ui::Form& w, const GenPanelPlace& place, GenPanel& p) {
    // Set first; GenPanelRegistration compares this field with its window to decide whether to
    // clear the slot.
    p.Window = &w;
    const char* captions[4] = {"Sine", "Sqr", "Tri", "More.."};
    // Pointers to members, so the one loop below can fill each of the four waveform fields in
    // turn.
    ui::SpeedButton* GenPanel::*waves[4] = {&GenPanel::sineButton, &GenPanel::squareButton,
                                            &GenPanel::triangleButton, &GenPanel::moreWaveformsButton};
    const char* waveNames[4] = {"sineButton", "squareButton", "triangleButton", "moreWaveformsButton"};
    for (int i = 0; i < 4; ++i) {
        // In a row the buttons step 62 pixels (56 wide plus a 6-pixel gap); in a column they step
        // 26 (24 high plus 2).
        const int x = place.buttonsX + (place.buttonsInRow ? i * 62 : 0);
        const int y = place.buttonsY + (place.buttonsInRow ? 0 : i * 26);
        // AllowAllUp lets a pressed waveform button be released again, leaving none down.
        p.*waves[i] = panel::PlaceButton(w, waveNames[i], place.buttonsParent, x, y, 56, 24, captions[i],
                                         kWaveformGroup);
        (p.*waves[i])->SetAllowAllUp(true);
    }
    p.FrequencyBox = place.frequencyBox;
    p.OutputBox = place.outputBox;
    // The boxes are stored before their contents are built, and NameCaptionless runs only after
    // both builds have set every control it names.
    BuildFrequencyBox(w, p, p.FrequencyBox);
    BuildOutputBox(w, p, p.OutputBox);
    NameCaptionless(p);
    // The timer is created disabled with a 700 ms interval; its tick is bound only in
    // BindGenPanelHandlers.
    p.sweepProgressTimer = w.Make<ui::Timer>("sweepProgressTimer");
    p.sweepProgressTimer->SetEnabled(false);
    p.sweepProgressTimer->SetInterval(700);
}

void BindGenPanelHandlers(GenPanel& p) {
    // The lambdas and bindings keep this address, so p must stay where it is for as long as its
    // controls can fire.
    GenPanel* copy = &p;
    // PanelButton's result is written without a check, so each number in this span must have a
    // built button.
    for (int n = GenPanel::kTopRangeButton; n <= GenPanel::kMoreButton; ++n)
        p.PanelButton(n)->OnClick = [copy, n](ui::Object*) {
            // Numbers below the sine button are the ranges; the rest are the waveform buttons.
            if (n < GenPanel::kSineButton)
                copy->OnRangeClick(n);
            else
                copy->OnWaveformClick(n);
        };
    // Sliders go through the copy's own handlers, which move the twin on the other window before
    // calling the generator.
    p.frequencySlider->OnChange = ui::Bind(copy, &GenPanel::OnFrequencySliderChange);
    p.dutySlider->OnChange = ui::Bind(copy, &GenPanel::OnDutySliderChange);
    p.offsetSlider->OnChange = ui::Bind(copy, &GenPanel::OnOffsetSliderChange);
    p.amplitudeSlider->OnChange = ui::Bind(copy, &GenPanel::OnAmplitudeSliderChange);
    // Both frequency images open the same generator handler, so a click on either one acts alike.
    WireClick<&GeneratorWindow::OnFrequencyDisplayClick>(p.frequencyDisplay);
    WireClick<&GeneratorWindow::OnFrequencyDisplayClick>(p.frequencyBusyImage);
    WireClick<&GeneratorWindow::OnAmplitudeDisplayClick>(p.amplitudeDisplay);
    WireClick<&GeneratorWindow::OnVrmsDisplayClick>(p.vrmsDisplay);
    WireKeys<&GeneratorWindow::OnFrequencyEntryKeyDown>(p.frequencyEntry);
    WireKeys<&GeneratorWindow::OnSweepStartKeyDown>(p.sweepStartEntry);
    WireKeys<&GeneratorWindow::OnSweepStopKeyDown>(p.sweepStopEntry);
    WireKeys<&GeneratorWindow::OnSweepTimeKeyDown>(p.sweepTimeEntry);
    WireKeys<&GeneratorWindow::OnAmplitudeEntryKeyDown>(p.amplitudeEntry);
    WireKeys<&GeneratorWindow::OnVrmsEntryKeyDown>(p.vrmsEntry);
    p.StartSweep->OnClick = ui::Bind(copy, &GenPanel::OnStartSweepClick);
    p.StopSweep->OnClick = ui::Bind(copy, &GenPanel::OnStopSweepClick);
    p.Lin->OnClick = ui::Bind(copy, &GenPanel::OnLinClick);
    p.Log->OnClick = ui::Bind(copy, &GenPanel::OnLogClick);
    // Each tick advances the bars of both copies by one step.
    p.sweepProgressTimer->OnTimer = [](ui::Object*) { genpanel::OnSweepProgressTimer(); };
}

void BuildRecorderGenPanel(ui::Form& w, const GenPanelPlace& place) {
    // Built in a local first; the control pointers it receives are owned by the window, so copying
    // the struct into the slot shares them rather than duplicating controls.
    GenPanel p;
    BuildGenPanelControls(w, place, p);
    RecorderGenCopy() = p;
    // Owned by the window and destroyed with it; its destructor then resets RecorderGenCopy() if
    // that slot still belongs to this window.
    w.Make<GenPanelRegistration>("GenPanelRegistration", &RecorderGenCopy(), &w);
    // Binds the stored copy rather than the local p, since the lambdas keep the address they are
    // given and p ends with this function.
    BindGenPanelHandlers(RecorderGenCopy());
}
