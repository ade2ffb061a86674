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
#include <vector>

#include "acquisition/calibration_windows.h"
#include "common/scope_settings.h"
#include "scope/windows/main_form.h"
#include "generator/gen_panel_copy.h"
#include "platform/ui/accessible_name.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/panel_handler_tables.h"
#include "scope/panel/panel_settings_watch.h"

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

void MainWindow::BuildPanel() {
    using panel::Place;
    using panel::PlaceButton;

    // ---- the scope image and what runs under it ----
    // 672 x 299 pixels, shown pixel for pixel.
    scopeImage = Place<ui::Image>(*this, "scopeImage", this, 8, 8, 672, 299);
    horizontalPositionBar = Place<ui::ScrollBar>(*this, "horizontalPositionBar", this, 54, 310, panel::kHorizontalBarWidth, 17);
    {
        const SliderRange r =
            HorizontalSliderRange(HorizontalUnit(kTimebases[kTb1ms].sampleStep, kTimebases[kTb1ms].stretch, false));
        horizontalPositionBar->SetRange(r.min, r.max);
        horizontalPositionBar->SetPosition(kHorizontalCentre);
        horizontalPositionBar->SetLargeChange(8);
        horizontalPositionBar->OnChange = ui::Bind(this, &MainWindow::OnHorizontalPositionChange);
    }
    findButton = PlaceButton(*this, "findButton", this, 8, 309, 44, 19, "Find", 0);
    findButton->OnClick = ui::Bind(this, &MainWindow::OnFindClick);

    statusPanel = Place<ui::Panel>(*this, "statusPanel", this, 8, 331, 672, 30);
    statusLabel = Place<ui::Label>(*this, "statusLabel", statusPanel, 8, 7, 250, 16, "Trigger off");
    runButton = Place<ui::SpeedButton>(*this, "runButton", statusPanel, 500, 2, 80, 26, "Run");
    runButton->SetGroupIndex(11);
    runButton->SetAllowAllUp(true);
    runButton->OnClick = ui::Bind(this, &MainWindow::OnRunClick);
    singleButton = Place<ui::SpeedButton>(*this, "singleButton", statusPanel, 586, 2, 80, 26, "Single");
    singleButton->SetGroupIndex(10);
    singleButton->SetAllowAllUp(true);
    singleButton->OnClick = ui::Bind(this, &MainWindow::OnSingleClick);

    // Messages over the image, hidden until needed.
    autosetPanel = Place<ui::Panel>(*this, "autosetPanel", this, 240, 130, 220, 40, "AUTOSET - Please wait...");
    autosetPanel->SetVisible(false);
    loadingPanel = Place<ui::Panel>(*this, "loadingPanel", this, 240, 130, 220, 40, "Loading, please wait...");
    loadingPanel->SetVisible(false);
    BuildCalibratingPanel(*this, calibratingPanel, calibratingLabel, "calibratingLabel", calibrationProgressLabel, 240, 120);

    GroupBoxDisplay = Place<ui::GroupBox>(*this, "GroupBoxDisplay", this, 8, 365, 672, 91, "Display");

    // ---- vertical ----
    verticalGroupBox = Place<ui::GroupBox>(*this, "verticalGroupBox", this, kPanelX, 4, kPanelWidth, 198, "Vertical");
    LabelCh1 = Place<ui::Label>(*this, "LabelCh1", verticalGroupBox, 8, 19, 32, 16, "CH1");
    ColourCaption(LabelCh1, ScopeColorsT{}.Ch1, true);
    LabelCh2 = Place<ui::Label>(*this, "LabelCh2", verticalGroupBox, 166, 19, 32, 16, "CH2");
    ColourCaption(LabelCh2, ScopeColorsT{}.Ch2, true);
    panel::BuildChannelColumn(*this, 1, verticalGroupBox, 8, 16);
    panel::BuildChannelColumn(*this, 2, verticalGroupBox, 166, 16);
    panel::BuildChannelSwitches(*this, 1, verticalGroupBox, 42, 15);
    panel::BuildChannelSwitches(*this, 2, verticalGroupBox, 200, 15);
    ch1OffButton->OnClick = ui::Bind(this, &MainWindow::OnCh1OffClick);
    ch2OffButton->OnClick = ui::Bind(this, &MainWindow::OnCh2OffClick);
    ch1OnButton->OnClick = ui::Bind(this, &MainWindow::OnCh1OnClick);
    ch2OnButton->OnClick = ui::Bind(this, &MainWindow::OnCh2OnClick);
    ch1AutosetButton = PlaceButton(*this, "ch1AutosetButton", verticalGroupBox, 8, 166, 94, 22, "Autoset", 0);
    ch2AutosetButton = PlaceButton(*this, "ch2AutosetButton", verticalGroupBox, 166, 166, 94, 22, "Autoset", 0);
    ch1AutosetButton->OnClick = ui::Bind(this, &MainWindow::OnCh1AutosetClick);
    ch2AutosetButton->OnClick = ui::Bind(this, &MainWindow::OnCh2AutosetClick);
    const auto ch1Volts = panel::VoltsHandlersOf(1);
    const auto ch2Volts = panel::VoltsHandlersOf(2);
    const auto c1 = panel::ChannelOf<MainWindow>(1);
    const auto c2 = panel::ChannelOf<MainWindow>(2);
    for (std::size_t r = 0; r < kVoltsPerDivRows; ++r) {
        (this->*c1.volts[r])->OnClick = ui::Bind(this, ch1Volts[r]);
        (this->*c2.volts[r])->OnClick = ui::Bind(this, ch2Volts[r]);
    }
    ch1AcButton->OnClick = ui::Bind(this, &MainWindow::OnCh1AcClick);
    ch1DcButton->OnClick = ui::Bind(this, &MainWindow::OnCh1DcClick);
    ch1GndButton->OnClick = ui::Bind(this, &MainWindow::OnCh1GndClick);
    ch2AcButton->OnClick = ui::Bind(this, &MainWindow::OnCh2AcClick);
    ch2DcButton->OnClick = ui::Bind(this, &MainWindow::OnCh2DcClick);
    ch2GndButton->OnClick = ui::Bind(this, &MainWindow::OnCh2GndClick);
    ch1ProbeX1Button->OnClick = ui::Bind(this, &MainWindow::OnCh1ProbeX1Click);
    ch1ProbeX10Button->OnClick = ui::Bind(this, &MainWindow::OnCh1ProbeX10Click);
    ch2ProbeX1Button->OnClick = ui::Bind(this, &MainWindow::OnCh2ProbeX1Click);
    ch2ProbeX10Button->OnClick = ui::Bind(this, &MainWindow::OnCh2ProbeX10Click);
    ch1PositionSlider->OnChange = ui::Bind(this, &MainWindow::OnCh1PositionChange);
    ch2PositionSlider->OnChange = ui::Bind(this, &MainWindow::OnCh2PositionChange);

    // ---- time/div ----
    horizontalPanel.Build(*this, kPanelX, 206, kPanelWidth, 132);

    // ---- trigger ----
    triggerPanel.Build(*this, kPanelX, 342, kPanelWidth, 114);

    // ---- function generator ----
    GroupBoxGenerator = Place<ui::GroupBox>(*this, "GroupBoxGenerator", this, 8, 460, 996, 176, "Function Generator");
    BuildMainGenPanel(*this, GroupBoxGenerator, 8, 16);

    // Controls without a caption are announced by what they do.
    const std::pair<ui::Control*, const char*> names[] = {
        {scopeImage, "Scope screen"},     {horizontalPositionBar, "Horizontal position"}, {statusPanel, "Status"},
        {calibratingPanel, "Calibrating"},      {ch1PositionSlider, "CH1 position"},         {ch2PositionSlider, "CH2 position"},
        {triggerPanel.levelSlider, "Trigger level"},
    };
    for (const auto& [control, name] : names) ui::SetAccessibleName(*control, name);

    ResetFrontPanelStartValues();
}

// ---- the panel's values in scopeSettings ----

namespace panel {

namespace {

using scope_settings::Values;

// Index of the button of `group` that is down, -1 while none is. A button
// goes down before its group mates rise, so a switch within a group is one
// change of the index.
int DownIndex(const std::vector<ui::SpeedButton*>& group) {
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]->Down()) return int(i);
    return -1;
}

std::vector<ui::SpeedButton*> VoltsButtons(MainWindow& f, int ch) {
    const auto m = ChannelOf<MainWindow>(ch);
    std::vector<ui::SpeedButton*> out;
    for (auto member : m.volts) out.push_back(f.*member);
    return out;
}

std::vector<ui::SpeedButton*> TimeDivButtons(MainWindow& f) {
    const auto buttons = f.horizontalPanel.TimeDivButtons();
    return {buttons.begin(), buttons.end()};
}

// Every value the panel shows, read from its controls into `v`.
void ReadPanel(MainWindow& f, Values& v) {
    for (int ch : {1, 2}) {
        const auto m = ChannelOf<MainWindow>(ch);
        scope_settings::Channel& c = v.Ch(ch);
        c.voltsRow = DownIndex(VoltsButtons(f, ch));
        c.coupling = scope_settings::Coupling(DownIndex({f.*m.ac, f.*m.dc, f.*m.gnd}));
        c.probe = scope_settings::Probe(DownIndex({f.*m.x1, f.*m.x10}));
        c.position = (f.*m.slider)->Position();
    }
    const int button = DownIndex(TimeDivButtons(f));
    v.timeDivRow = button >= 0 ? kTimeDivButtons[std::size_t(button)].row : -1;
    v.timeDiv200nsRow = kTb02us;
    v.timeDiv100nsRow = kTb01us;
    v.linearInterpolation = f.horizontalPanel.interpolationButton->Down();
    v.triggerSource = scope_settings::TriggerSource(
        DownIndex({f.triggerPanel.ch1Button, f.triggerPanel.ch2Button, f.triggerPanel.extButton}));
    // Edge and switch: the index of the button down in (falling, rising) and (off, on).
    v.triggerEdge = scope_settings::TriggerEdge(
        DownIndex({f.triggerPanel.edgeDownButton, f.triggerPanel.edgeUpButton}));
    v.triggerSwitch =
        scope_settings::TriggerSwitch(DownIndex({f.triggerPanel.offButton, f.triggerPanel.onButton}));
    v.triggerLevel = f.triggerPanel.levelSlider->Position();
    v.oscilloscopeView = f.oscilloscopeViewButton->Down();
    v.spectrumView = f.spectrumViewButton->Down();
    v.brightGrid = f.brightGridMenuItem->Checked();
}

std::vector<ui::Component*> WatchedControls(MainWindow& f) {
    std::vector<ui::Component*> out;
    for (int ch : {1, 2}) {
        const auto m = ChannelOf<MainWindow>(ch);
        for (ui::SpeedButton* b : VoltsButtons(f, ch)) out.push_back(b);
        for (auto member : {m.ac, m.dc, m.gnd, m.x1, m.x10}) out.push_back(f.*member);
        out.push_back(f.*m.slider);
    }
    for (ui::SpeedButton* b : TimeDivButtons(f)) out.push_back(b);
    for (ui::Component* c : std::initializer_list<ui::Component*>{
             f.horizontalPanel.interpolationButton, f.triggerPanel.ch1Button, f.triggerPanel.ch2Button,
             f.triggerPanel.extButton, f.triggerPanel.edgeDownButton, f.triggerPanel.edgeUpButton,
             f.triggerPanel.offButton, f.triggerPanel.onButton, f.triggerPanel.levelSlider, f.oscilloscopeViewButton, f.spectrumViewButton, f.brightGridMenuItem})
        out.push_back(c);
    return out;
}

}  // namespace

void WatchPanelSettings(MainWindow& f) {
    scopeSettings.Change([&f](Values& v) { ReadPanel(f, v); });
    for (ui::Component* c : WatchedControls(f)) {
        c->SetChangeWatcher([&f](ui::Change what) {
            if (what == ui::Change::State) scopeSettings.Change([&f](Values& v) { ReadPanel(f, v); });
        });
    }
}

void ForgetPanelSettings(MainWindow& f) {
    for (ui::Component* c : WatchedControls(f)) c->SetChangeWatcher(nullptr);
    scopeSettings.Change([](Values& v) {
        const bool recorderShown = v.recorderShown;
        v = Values{};
        v.recorderShown = recorderShown;
    });
}

}  // namespace panel
