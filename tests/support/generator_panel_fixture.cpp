#include "tests/support/generator_panel_fixture.h"

#include "generator/generator_windows.h"

namespace test {

namespace {
template <class T>
T* Add(ui::Form& w, const char* name, int width = 80, int height = 20) {
    T* c = w.Make<T>(name);
    c->SetParent(&w);
    c->SetBounds(0, 0, width, height);
    return c;
}

ui::TrackBar* Slider(ui::Form& w, const char* name, int min, int max, int pos) {
    auto* t = Add<ui::TrackBar>(w, name);
    t->SetRange(min, max);
    t->SetPosition(pos);
    return t;
}

void OnEnter(ui::Edit* e, void (TForm1_fgen::*handler)(ui::Object*, int&, ui::ShiftState)) {
    e->OnKeyDown = [handler](ui::Object* s, int& key, ui::ShiftState shift) {
        if (Form1_fgen) (Form1_fgen->*handler)(s, key, shift);
    };
}

void OnChange(ui::TrackBar* t, void (TForm1_fgen::*handler)(ui::Object*)) {
    t->OnChange = [handler](ui::Object* s) {
        if (Form1_fgen) (Form1_fgen->*handler)(s);
    };
}
}  // namespace

GeneratorPanelFixture::GeneratorPanelFixture(Copy copy) : copy_(copy) {
    window_ = std::make_unique<ui::Form>(nullptr, copy == Copy::Main ? "TestGenPanelMain" : "TestGenPanelRec");
    ui::Form& w = *window_;
    GenPanel& p = panel_;
    p.Window = &w;
    p.Image5 = Add<ui::Image>(w, "Image5", 160, 30);
    p.Image9 = Add<ui::Image>(w, "Image9", 160, 30);
    p.Image7 = Add<ui::Image>(w, "Image7", 60, 18);
    p.Image8 = Add<ui::Image>(w, "Image8", 60, 18);
    p.Image2 = Add<ui::Image>(w, "Image2", 60, 18);
    p.Label29 = Add<ui::Label>(w, "Label29");
    p.Label36 = Add<ui::Label>(w, "Label36");
    p.Label23 = Add<ui::Label>(w, "Label23");
    p.Panel13 = Add<ui::Panel>(w, "Panel13");
    p.Panel6 = Add<ui::Panel>(w, "Panel6");
    p.Panel7 = Add<ui::Panel>(w, "Panel7");
    p.Panel8 = Add<ui::Panel>(w, "Panel8");
    p.TrackBar4 = Slider(w, "TrackBar4", 0, 90, 45);
    p.TrackBar5 = Slider(w, "TrackBar5", 10, 90, 50);
    p.TrackBar6 = Slider(w, "TrackBar6", 0, 255, 128);
    p.TrackBar7 = Slider(w, "TrackBar7", 6, 256, 131);
    p.Edit1 = Add<ui::Edit>(w, "Edit1");
    p.Edit5 = Add<ui::Edit>(w, "Edit5");
    p.Edit7 = Add<ui::Edit>(w, "Edit7");
    p.Edit8 = Add<ui::Edit>(w, "Edit8");
    p.Edit3 = Add<ui::Edit>(w, "Edit3");
    p.Edit4 = Add<ui::Edit>(w, "Edit4");
    p.Edit9 = Add<ui::Edit>(w, "Edit9");
    p.Edit3->SetText("1000");
    p.Edit4->SetText("10000");
    p.Edit9->SetText("10");
    for (ui::Edit* e : {p.Edit1, p.Edit5, p.Edit7, p.Edit8}) e->SetVisible(false);
    p.Lin = Add<ui::RadioButton>(w, "Lin");
    p.Log = Add<ui::RadioButton>(w, "Log");
    p.Lin->SetChecked(true);
    p.StopSweep = Add<ui::SpeedButton>(w, "StopSweep");
    p.StopSweep->SetGroupIndex(30);
    p.StopSweep->SetAllowAllUp(true);

    // The panels' forwarding: sliders and keys end in the generator's handlers.
    OnChange(p.TrackBar4, &TForm1_fgen::TrackBar1Change);
    OnChange(p.TrackBar5, &TForm1_fgen::TrackBar4Change);
    OnChange(p.TrackBar6, &TForm1_fgen::TrackBar2Change);
    OnChange(p.TrackBar7, &TForm1_fgen::TrackBar3Change);
    OnEnter(p.Edit1, &TForm1_fgen::Edit1KeyDown);
    OnEnter(p.Edit7, &TForm1_fgen::Edit6KeyDown);
    OnEnter(p.Edit8, &TForm1_fgen::Edit8KeyDown);
    OnEnter(p.Edit3, &TForm1_fgen::Edit3KeyDown);
    OnEnter(p.Edit4, &TForm1_fgen::Edit4KeyDown);
    OnEnter(p.Edit9, &TForm1_fgen::Edit9KeyDown);

    (copy == Copy::Main ? MainGenPanel : RecorderGenPanel) = p;
}

GeneratorPanelFixture::~GeneratorPanelFixture() {
    if (Registered().Window == window_.get()) Registered() = GenPanel{};
}

void GeneratorPanelFixture::Enter(ui::Edit* box, const std::string& text) {
    box->SetText(text);
    box->UserKeyDown(ui::vk::Return, 0);
}

std::string GeneratorPanelFixture::LastText(ui::Image* image) {
    const auto& texts = image->GetCanvas().Texts();
    return texts.empty() ? std::string() : texts.back().text;
}

}  // namespace test
