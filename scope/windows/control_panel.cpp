// The Big Screen control panel's controls and menus; the main window's
// handlers mirror their states into them (control_panel_twins.cpp), and
// their own handlers forward to the main window's
// (control_panel_forwarders.cpp).
#include "scope/windows/control_panel.h"

#include "scope/windows/main_form.h"

#include <array>
#include <utility>

#include "common/types.h"

#include "common/module_state.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/view_options.h"

TForm11* Form11 = nullptr;
const bool kForm11Kept = module_state::Keep(Form11);

namespace {

struct RangeButtonSpec {
    ui::SpeedButton* TForm11::*member;
    const char* name;
    const char* caption;
};

const std::array<RangeButtonSpec, 17> kRangeButtons{{
    {&TForm11::SpeedButton120Hz, "SpeedButton120Hz", "120Hz"},
    {&TForm11::SpeedButton300Hz, "SpeedButton300Hz", "300Hz"},
    {&TForm11::SpeedButton01, "SpeedButton01", "600Hz"},       {&TForm11::SpeedButton1, "SpeedButton1", "1.2k"},
    {&TForm11::SpeedButton2, "SpeedButton2", "3k"},            {&TForm11::SpeedButton9, "SpeedButton9", "6k"},
    {&TForm11::SpeedButton10, "SpeedButton10", "12k"},         {&TForm11::SpeedButton11, "SpeedButton11", "30k"},
    {&TForm11::SpeedButton12, "SpeedButton12", "60k"},         {&TForm11::SpeedButton13, "SpeedButton13", "120k"},
    {&TForm11::SpeedButton14, "SpeedButton14", "300k"},        {&TForm11::SpeedButton15, "SpeedButton15", "0.6M"},
    {&TForm11::SpeedButton16, "SpeedButton16", "1.2M"},        {&TForm11::SpeedButton18, "SpeedButton18", "3M"},
    {&TForm11::SpeedButton17, "SpeedButton17", "6M"},          {&TForm11::SpeedButton19, "SpeedButton19", "12M"},
    {&TForm11::SpeedButton20, "SpeedButton20", "25M"},
}};

}  // namespace

TForm11::TForm11(ui::Component* owner) : ui::Form(owner, "Form11") {
    using panel::Place;
    using panel::PlaceButton;
    SetCaption("Big Screen Control");
    SetBounds(223, 120, 733, 304);

    MainMenu1 = Make<ui::MainMenu>("MainMenu1");
    View1 = MainMenu1->Add("View1", "&View");
    BrightGrid1 = MainMenu1->Add("BrightGrid1", "Bright Grid", View1, [](ui::Object* s) {
        if (Form1) Form1->BrightGrid1Click(s);
    });
    Markers1 = MainMenu1->Add("Markers1", "Markers (DSO) ", View1);
    MarkersFFT1 = MainMenu1->Add("MarkersFFT1", "Markers (FFT)  f && V", View1);
    MarkersFFTdBf1 = MainMenu1->Add("MarkersFFTdBf1", "Markers (FFT)  f && dV", View1);
    MarkersFFTSpectralDensity1 = MainMenu1->Add("MarkersFFTSpectralDensity1",
                                                "Markers (FFT)  f && Spectral Density  dBV/sqrt(Hz)", View1);
    for (ui::MenuItem* item : {MarkersFFT1, MarkersFFTdBf1, MarkersFFTSpectralDensity1}) item->SetEnabled(false);
    Persistence1 = MainMenu1->Add("Persistence1", "&Persistence", View1);
    NormalPersistence1 = MainMenu1->Add("NormalPersistence1", "Infinite Persistence", Persistence1);
    NormalPersistence1->SetChecked(true);
    PersistencewithIntensityGrading1 =
        MainMenu1->Add("PersistencewithIntensityGrading1", "Color Graded Persistence", Persistence1);
    VariablePersistence1 = MainMenu1->Add("VariablePersistence1", "Variable Persistence", Persistence1);
    BuildControlPanelViewOptions(*this);
    SetMenu(MainMenu1);

    Panel2 = Place<ui::Panel>(*this, "Panel2", this, 8, 4, 716, 28);
    Label3 = Place<ui::Label>(*this, "Label3", Panel2, 8, 6, 300, 16, "Trigger off");
    SpeedButtonRun = PlaceButton(*this, "SpeedButtonRun", Panel2, 548, 2, 80, 24, "Run", 11);
    SpeedButtonRun->SetAllowAllUp(true);
    SpeedButtonSingle = PlaceButton(*this, "SpeedButtonSingle", Panel2, 632, 2, 80, 24, "Single", 10);
    SpeedButtonSingle->SetAllowAllUp(true);

    GroupBox1 = Place<ui::GroupBox>(*this, "GroupBox1", this, 8, 36, 302, 196, "Vertical");
    panel::BuildChannelColumn(*this, 1, GroupBox1, 6, 16);
    panel::BuildChannelColumn(*this, 2, GroupBox1, 156, 16);
    LabelCh1 = Place<ui::Label>(*this, "LabelCh1", GroupBox1, 6, 18, 32, 16, "CH1");
    LabelCh2 = Place<ui::Label>(*this, "LabelCh2", GroupBox1, 156, 18, 32, 16, "CH2");
    for (auto [label, colour] : {std::pair{LabelCh1, ScopeColorsT{}.Ch1}, std::pair{LabelCh2, ScopeColorsT{}.Ch2}}) {
        ui::Font font = label->GetFont();
        font.color = colour;
        font.bold = true;
        label->SetFont(font);
    }
    panel::BuildChannelSwitches(*this, 1, GroupBox1, 40, 15);
    panel::BuildChannelSwitches(*this, 2, GroupBox1, 190, 15);
    Autoset1 = PlaceButton(*this, "Autoset1", GroupBox1, 6, 168, 94, 22, "Autoset", 0);
    Autoset2 = PlaceButton(*this, "Autoset2", GroupBox1, 156, 168, 94, 22, "Autoset", 0);

    Time_div = Place<ui::GroupBox>(*this, "Time_div", this, 316, 36, 316, 124, "Time/div");
    panel::BuildTimeDivButtons(*this, Time_div, 8, 18);
    Digi = PlaceButton(*this, "Digi", Time_div, 258, 90, 48, 22, "Digi", 0);

    Freq_Range = Place<ui::GroupBox>(*this, "Freq_Range", this, 316, 36, 316, 124, "Freq. Range");
    Freq_Range->SetVisible(false);
    int i = 0;
    for (const RangeButtonSpec& r : kRangeButtons) {
        this->*r.member = PlaceButton(*this, r.name, Freq_Range, 8 + 50 * (i % 6), 18 + 24 * (i / 6), 48, 22,
                                      r.caption, panel::kGroupFreqRange);
        ++i;
    }
    SpeedButton20->SetVisible(false);
    SpeedButton13->SetDown(true);

    Trigger = Place<ui::GroupBox>(*this, "Trigger", this, 316, 164, 316, 100, "Trigger");
    panel::BuildTriggerButtons(*this, Trigger, 8, 18);
    TrackBar3 = panel::PlaceLevelSlider(*this, Trigger, 266, 12, 84);

    SpeedButton23 = PlaceButton(*this, "SpeedButton23", this, 640, 40, 84, 22, "Persist", panel::kGroupPersist);
    SpeedButton23->SetAllowAllUp(true);
    SpeedButton21 = PlaceButton(*this, "SpeedButton21", this, 640, 66, 84, 22, "Ch1 + Ch2", panel::kGroupMathResult);
    SpeedButton21->SetAllowAllUp(true);
    SpeedButton21->SetVisible(false);
    Math1 = MainMenu1->Add("Math1", "Math");
    CH1CH21 = MainMenu1->Add("CH1CH21", "CH1+CH2", Math1);
    CH1CH22 = MainMenu1->Add("CH1CH22", "CH1-CH2", Math1);
    Multi = MainMenu1->Add("Multi", "CH1 * CH2", Math1);
    Divi = MainMenu1->Add("Divi", "CH1/CH2", Math1);
    XYplot1 = MainMenu1->Add("XYplot1", "XY Plot", Math1);
    InvertCH21 = MainMenu1->Add("InvertCH21", "Invert CH2", Math1);

    BuildViewButtons();
    CopyMainMenu();
    ConnectForwarders();
}
