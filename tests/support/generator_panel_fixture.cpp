/*
 * Builds a bare form carrying the generator panel's controls under the panel's control names,
 * fills a GenPanel with them and registers it as the main window's panel copy or as the
 * recorder's. Sliders and entry boxes are wired to GeneratorWindow handlers through the global
 * generatorWindow, looked up when each event fires, so the fixture can be built before that window
 * exists. The destructor undoes the registration. Enter and LastText let a test type into a box
 * and read back what a display image last drew.
 */
#include "tests/support/generator_panel_fixture.h"

#include "generator/generator_windows.h"

namespace test {

namespace {
// Makes a named control through the form, parents it to the form and sizes it; every control sits
// at (0, 0), so controls overlap and only their names and state matter.
template <class T>
T* Add(ui::Form& w, const char* name, int width = 80, int height = 20) {
    T* c = w.Make<T>(name);
    c->SetParent(&w);
    c->SetBounds(0, 0, width, height);
    return c;
}

// The range is set before the position, so the position is given against the intended range, e.g.
// 131 within 6..256.
ui::TrackBar* Slider(ui::Form& w, const char* name, int min, int max, int pos) {
    auto* t = Add<ui::TrackBar>(w, name);
    t->SetRange(min, max);
    t->SetPosition(pos);
    return t;
}

// The handler is called for every key, not only Enter; it decides what to act on. Keys that arrive
// while generatorWindow is null are dropped.
void OnEnter(ui::Edit* e, void (GeneratorWindow::*handler)(ui::Object*, int&, ui::ShiftState)) {
    e->OnKeyDown = [handler](ui::Object* s, int& key, ui::ShiftState shift) {
        if (generatorWindow) (generatorWindow->*handler)(s, key, shift);
    };
}

void OnChange(ui::TrackBar* t, void (GeneratorWindow::*handler)(ui::Object*)) {
    t->OnChange = [handler](ui::Object* s) {
        if (generatorWindow) (generatorWindow->*handler)(s);
    };
}
}  // namespace

// The form's name depends on the copy, so a main and a recorder fixture can live side by side.
GeneratorPanelFixture::GeneratorPanelFixture(Copy copy) : copy_(copy) {
    window_ = std::make_unique<ui::Form>(nullptr, copy == Copy::Main ? "TestGenPanelMain" : "TestGenPanelRec");
    ui::Form& w = *window_;
    GenPanel& p = panel_;
    p.Window = &w;
    p.frequencyDisplay = Add<ui::Image>(w, "Image5", 160, 30);
    p.frequencyBusyImage = Add<ui::Image>(w, "Image9", 160, 30);
    p.offsetDisplay = Add<ui::Image>(w, "Image7", 60, 18);
    p.amplitudeDisplay = Add<ui::Image>(w, "Image8", 60, 18);
    p.vrmsDisplay = Add<ui::Image>(w, "Image2", 60, 18);
    p.amplitudeUnitLabel = Add<ui::Label>(w, "Label29");
    p.vrmsLabel = Add<ui::Label>(w, "Label36");
    p.dutyValueLabel = Add<ui::Label>(w, "Label23");
    p.vrmsPanel = Add<ui::Panel>(w, "Panel13");
    p.noisePanel = Add<ui::Panel>(w, "Panel6");
    p.sweepPanel = Add<ui::Panel>(w, "Panel7");
    p.dcCoverPanel = Add<ui::Panel>(w, "Panel8");
    // Each slider starts at or next to the middle of its range, e.g. (6 + 256) / 2 = 131.
    p.frequencySlider = Slider(w, "TrackBar4", 0, 90, 45);
    p.dutySlider = Slider(w, "TrackBar5", 10, 90, 50);
    p.offsetSlider = Slider(w, "TrackBar6", 0, 255, 128);
    p.amplitudeSlider = Slider(w, "TrackBar7", 6, 256, 131);
    p.frequencyEntry = Add<ui::Edit>(w, "Edit1");
    p.frequencyUnitBox = Add<ui::Edit>(w, "Edit5");
    p.amplitudeEntry = Add<ui::Edit>(w, "Edit7");
    p.vrmsEntry = Add<ui::Edit>(w, "Edit8");
    p.sweepStartEntry = Add<ui::Edit>(w, "Edit3");
    p.sweepStopEntry = Add<ui::Edit>(w, "Edit4");
    p.sweepTimeEntry = Add<ui::Edit>(w, "Edit9");
    p.sweepStartEntry->SetText("1000");
    p.sweepStopEntry->SetText("10000");
    p.sweepTimeEntry->SetText("10");
    // These four entry boxes start hidden.
    for (ui::Edit* e : {p.frequencyEntry, p.frequencyUnitBox, p.amplitudeEntry, p.vrmsEntry}) e->SetVisible(false);
    p.Lin = Add<ui::RadioButton>(w, "Lin");
    p.Log = Add<ui::RadioButton>(w, "Log");
    p.Lin->SetChecked(true);
    p.StopSweep = Add<ui::SpeedButton>(w, "StopSweep");
    // Group index 30 with AllowAllUp lets this button be released so that no button of its group
    // is down.
    p.StopSweep->SetGroupIndex(30);
    p.StopSweep->SetAllowAllUp(true);

    // The panels' forwarding: sliders and keys end in the generator's handlers.
    OnChange(p.frequencySlider, &GeneratorWindow::OnFrequencySliderChange);
    OnChange(p.dutySlider, &GeneratorWindow::OnDutySliderChange);
    OnChange(p.offsetSlider, &GeneratorWindow::OnOffsetSliderChange);
    OnChange(p.amplitudeSlider, &GeneratorWindow::OnAmplitudeSliderChange);
    OnEnter(p.frequencyEntry, &GeneratorWindow::OnFrequencyEntryKeyDown);
    OnEnter(p.amplitudeEntry, &GeneratorWindow::OnAmplitudeEntryKeyDown);
    OnEnter(p.vrmsEntry, &GeneratorWindow::OnVrmsEntryKeyDown);
    OnEnter(p.sweepStartEntry, &GeneratorWindow::OnSweepStartKeyDown);
    OnEnter(p.sweepStopEntry, &GeneratorWindow::OnSweepStopKeyDown);
    OnEnter(p.sweepTimeEntry, &GeneratorWindow::OnSweepTimeKeyDown);

    // The main copy is registered by address and can be unregistered through it. The recorder copy
    // is assigned by value, so it holds the same control pointers but is a separate GenPanel.
    if (copy == Copy::Main)
        RegisterMainGenCopy(&panel_);
    else
        RecorderGenCopy() = p;
}

// The recorder copy is cleared only while it still names this fixture's form, so a real window
// that took the registration over keeps its copy.
GeneratorPanelFixture::~GeneratorPanelFixture() {
    if (copy_ == Copy::Main)
        UnregisterMainGenCopy(&panel_);
    else if (RecorderGenCopy().Window == window_.get())
        RecorderGenCopy() = GenPanel{};
}

// Sets the text first, so the Return key's handler reads the new value.
void GeneratorPanelFixture::Enter(ui::Edit* box, const std::string& text) {
    box->SetText(text);
    box->UserKeyDown(ui::vk::Return, 0);
}

// Reads the texts recorded on the image's canvas.
std::string GeneratorPanelFixture::LastText(ui::Image* image) {
    const auto& texts = image->GetCanvas().Texts();
    return texts.empty() ? std::string() : texts.back().text;
}

}  // namespace test
