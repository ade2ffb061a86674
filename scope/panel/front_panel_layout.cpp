// The main window's layout: the scope image with the horizontal position
// bar and the status line under it, the display box below them, and the
// front panel beside the image: "Vertical" (both channels), "Time/div"
// (the spectrum view's "Freq. Range" takes its place) and "Trigger". The
// function generator's panel runs along the bottom.
//
// Free rows are left for the controls of later features: each channel's
// label row holds its OFF/On switches and the row under the probe buttons
// keeps room for its Autoset button; the display box takes the math,
// persistence, cursor and view controls beside the two view buttons.
#include <utility>

#include "acquisition/calibration_windows.h"
#include "scope/windows/main_form.h"
#include "generator/gen_panel_copy.h"
#include "platform/ui/accessible_name.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/panel_handler_tables.h"

namespace {

// Front panel column beside the 672-pixel image.
constexpr int kPanelX = 688;
constexpr int kPanelWidth = 316;

void ColourCaption(ui::Label* label, ui::Color colour, bool bold) {
    ui::Font f = label->GetFont();
    f.color = colour;
    f.bold = bold;
    label->SetFont(f);
}

}  // namespace

void TForm1::BuildPanel() {
    using panel::Place;
    using panel::PlaceButton;

    // ---- the scope image and what runs under it ----
    // 672 x 299 pixels, shown pixel for pixel.
    Image1 = Place<ui::Image>(*this, "Image1", this, 8, 8, 672, 299);
    ScrollBar2 = Place<ui::ScrollBar>(*this, "ScrollBar2", this, 54, 310, panel::kHorizontalBarWidth, 17);
    {
        const SliderRange r =
            HorizontalSliderRange(HorizontalUnit(kTimebases[kTb1ms].sampleStep, kTimebases[kTb1ms].stretch, false));
        ScrollBar2->SetRange(r.min, r.max);
        ScrollBar2->SetPosition(kHorizontalCentre);
        ScrollBar2->SetLargeChange(8);
        ScrollBar2->OnChange = ui::Bind(this, &TForm1::ScrollBar2Change);
    }
    SpeedButton24 = PlaceButton(*this, "SpeedButton24", this, 8, 309, 44, 19, "Find", 0);
    SpeedButton24->OnClick = ui::Bind(this, &TForm1::SpeedButton24Click);

    Panel2 = Place<ui::Panel>(*this, "Panel2", this, 8, 331, 672, 30);
    Label3 = Place<ui::Label>(*this, "Label3", Panel2, 8, 7, 250, 16, "Trigger off");
    SpeedButtonRun = Place<ui::SpeedButton>(*this, "SpeedButtonRun", Panel2, 500, 2, 80, 26, "Run");
    SpeedButtonRun->SetGroupIndex(11);
    SpeedButtonRun->SetAllowAllUp(true);
    SpeedButtonRun->OnClick = ui::Bind(this, &TForm1::SpeedButtonRunClick);
    SpeedButtonSingle = Place<ui::SpeedButton>(*this, "SpeedButtonSingle", Panel2, 586, 2, 80, 26, "Single");
    SpeedButtonSingle->SetGroupIndex(10);
    SpeedButtonSingle->SetAllowAllUp(true);
    SpeedButtonSingle->OnClick = ui::Bind(this, &TForm1::SpeedButtonSingleClick);

    // Messages over the image, hidden until needed.
    Panel1 = Place<ui::Panel>(*this, "Panel1", this, 240, 130, 220, 40, "AUTOSET - Please wait...");
    Panel1->SetVisible(false);
    Panel4 = Place<ui::Panel>(*this, "Panel4", this, 240, 130, 220, 40, "Loading, please wait...");
    Panel4->SetVisible(false);
    BuildCalibratingPanel(*this, Panel5, Label6, "Label6", Label7, 240, 120);

    GroupBoxDisplay = Place<ui::GroupBox>(*this, "GroupBoxDisplay", this, 8, 365, 672, 91, "Display");

    // ---- vertical ----
    GroupBox1 = Place<ui::GroupBox>(*this, "GroupBox1", this, kPanelX, 4, kPanelWidth, 198, "Vertical");
    LabelCh1 = Place<ui::Label>(*this, "LabelCh1", GroupBox1, 8, 19, 32, 16, "CH1");
    ColourCaption(LabelCh1, ScopeColorsT{}.Ch1, true);
    LabelCh2 = Place<ui::Label>(*this, "LabelCh2", GroupBox1, 166, 19, 32, 16, "CH2");
    ColourCaption(LabelCh2, ScopeColorsT{}.Ch2, true);
    panel::BuildChannelColumn(*this, 1, GroupBox1, 8, 16);
    panel::BuildChannelColumn(*this, 2, GroupBox1, 166, 16);
    panel::BuildChannelSwitches(*this, 1, GroupBox1, 42, 15);
    panel::BuildChannelSwitches(*this, 2, GroupBox1, 200, 15);
    SpeedButtonCh1->OnClick = ui::Bind(this, &TForm1::SpeedButtonCh1Click);
    SpeedButtonCh2->OnClick = ui::Bind(this, &TForm1::SpeedButtonCh2Click);
    CH1on->OnClick = ui::Bind(this, &TForm1::CH1onClick);
    CH2on->OnClick = ui::Bind(this, &TForm1::CH2onClick);
    Autoset1 = PlaceButton(*this, "Autoset1", GroupBox1, 8, 166, 94, 22, "Autoset", 0);
    Autoset2 = PlaceButton(*this, "Autoset2", GroupBox1, 166, 166, 94, 22, "Autoset", 0);
    Autoset1->OnClick = ui::Bind(this, &TForm1::Autoset1Click);
    Autoset2->OnClick = ui::Bind(this, &TForm1::Autoset2Click);
    const auto ch1Volts = panel::VoltsHandlersOf(1);
    const auto ch2Volts = panel::VoltsHandlersOf(2);
    const auto c1 = panel::ChannelOf<TForm1>(1);
    const auto c2 = panel::ChannelOf<TForm1>(2);
    for (std::size_t r = 0; r < kVoltsPerDivRows; ++r) {
        (this->*c1.volts[r])->OnClick = ui::Bind(this, ch1Volts[r]);
        (this->*c2.volts[r])->OnClick = ui::Bind(this, ch2Volts[r]);
    }
    SpeedButton_ac1->OnClick = ui::Bind(this, &TForm1::SpeedButton_ac1Click);
    SpeedButton_dc1->OnClick = ui::Bind(this, &TForm1::SpeedButton_dc1Click);
    SpeedButton_gnd1->OnClick = ui::Bind(this, &TForm1::SpeedButton_gnd1Click);
    SpeedButton__ac2->OnClick = ui::Bind(this, &TForm1::SpeedButton__ac2Click);
    SpeedButton_dc2->OnClick = ui::Bind(this, &TForm1::SpeedButton_dc2Click);
    SpeedButton_gnd2->OnClick = ui::Bind(this, &TForm1::SpeedButton_gnd2Click);
    x11->OnClick = ui::Bind(this, &TForm1::x11Click);
    x101->OnClick = ui::Bind(this, &TForm1::x101Click);
    x12->OnClick = ui::Bind(this, &TForm1::x12Click);
    x102->OnClick = ui::Bind(this, &TForm1::x102Click);
    TrackBar1->OnChange = ui::Bind(this, &TForm1::TrackBar1Change);
    TrackBar2->OnChange = ui::Bind(this, &TForm1::TrackBar2Change);

    // ---- time/div ----
    Time_div = Place<ui::GroupBox>(*this, "Time_div", this, kPanelX, 206, kPanelWidth, 132, "Time/div");
    GroupBoxTime = Time_div;
    panel::BuildTimeDivButtons(*this, Time_div, 8, 18);
    for (const panel::TimeDivButtonSpec& s : panel::kTimeDivButtons) {
        const auto m = panel::TimebaseMembersOf<TForm1>()[std::size_t(s.row)];
        (this->*m.scope)->OnClick = ui::Bind(this, panel::kTimebaseHandlers[std::size_t(s.row)]);
    }
    SpeedButton005us->OnClick = ui::Bind(this, &TForm1::SpeedButton005usClick);

    // ---- trigger ----
    Trigger = Place<ui::GroupBox>(*this, "Trigger", this, kPanelX, 342, kPanelWidth, 114, "Trigger");
    Place<ui::Label>(*this, "LabelTriggerSource", Trigger, 8, 21, 48, 16, "Source");
    Place<ui::Label>(*this, "LabelTriggerEdge", Trigger, 8, 47, 48, 16, "Edge");
    Place<ui::Label>(*this, "LabelTriggerMode", Trigger, 8, 73, 48, 16, "Mode");
    panel::BuildTriggerButtons(*this, Trigger, 60, 18);
    SpeedButton3->OnClick = ui::Bind(this, &TForm1::SpeedButton3Click);
    SpeedButton4->OnClick = ui::Bind(this, &TForm1::SpeedButton4Click);
    SpeedButton_ext->OnClick = ui::Bind(this, &TForm1::SpeedButton_extClick);
    SpeedButton5->OnClick = ui::Bind(this, &TForm1::SpeedButton5Click);
    SpeedButton6->OnClick = ui::Bind(this, &TForm1::SpeedButton6Click);
    SpeedButton7->OnClick = ui::Bind(this, &TForm1::SpeedButton7Click);
    SpeedButton8->OnClick = ui::Bind(this, &TForm1::SpeedButton8Click);
    Place<ui::Label>(*this, "LabelTriggerLevel", Trigger, 226, 53, 36, 16, "Level");
    TrackBar3 = panel::PlaceLevelSlider(*this, Trigger, 266, 14, 94);
    TrackBar3->OnChange = ui::Bind(this, &TForm1::TrackBar3Change);

    // ---- function generator ----
    GroupBoxGenerator = Place<ui::GroupBox>(*this, "GroupBoxGenerator", this, 8, 460, 996, 176, "Function Generator");
    BuildMainGenPanel(*this, GroupBoxGenerator, 8, 16);

    // Controls without a caption are announced by what they do.
    const std::pair<ui::Control*, const char*> names[] = {
        {Image1, "Scope screen"},     {ScrollBar2, "Horizontal position"}, {Panel2, "Status"},
        {Panel5, "Calibrating"},      {TrackBar1, "CH1 position"},         {TrackBar2, "CH2 position"},
        {TrackBar3, "Trigger level"},
    };
    for (const auto& [control, name] : names) ui::SetAccessibleName(*control, name);

    ResetFrontPanelStartValues();
}
