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
#include "generator/generator_panel.h"
#include "platform/ui/accessible_name.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/panel_settings_watch.h"

namespace {

// Front panel column beside the 672-pixel image.
constexpr int kPanelX = 688;
constexpr int kPanelWidth = 316;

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

    displayPanel.BuildBox(*this, 8, 365, 672, 91);

    // ---- vertical ----
    verticalGroupBox = VerticalPanel::Build(*this, ch1Panel, ch2Panel, kPanelX, 4, kPanelWidth, 198);
    ch1AutosetButton = PlaceButton(*this, "ch1AutosetButton", verticalGroupBox, 8, 166, 94, 22, "Autoset", 0);
    ch2AutosetButton = PlaceButton(*this, "ch2AutosetButton", verticalGroupBox, 166, 166, 94, 22, "Autoset", 0);
    ch1AutosetButton->OnClick = ui::Bind(this, &MainWindow::OnCh1AutosetClick);
    ch2AutosetButton->OnClick = ui::Bind(this, &MainWindow::OnCh2AutosetClick);

    // ---- time/div ----
    horizontalPanel.Build(*this, kPanelX, 206, kPanelWidth, 132);

    // ---- trigger ----
    triggerPanel.Build(*this, kPanelX, 342, kPanelWidth, 114);

    // ---- function generator ----
    generatorPanel->Build(*this, 8, 460, 996, 176);

    // Controls without a caption are announced by what they do.
    const std::pair<ui::Control*, const char*> names[] = {
        {scopeImage, "Scope screen"},     {horizontalPositionBar, "Horizontal position"}, {statusPanel, "Status"},
        {calibratingPanel, "Calibrating"},      {ch1Panel.positionSlider, "CH1 position"},   {ch2Panel.positionSlider, "CH2 position"},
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
    const auto& buttons = f.ChannelPanel(ch).voltsButtons;
    return {buttons.begin(), buttons.end()};
}

std::vector<ui::SpeedButton*> TimeDivButtons(MainWindow& f) {
    const auto buttons = f.horizontalPanel.TimeDivButtons();
    return {buttons.begin(), buttons.end()};
}

// Every value the panel shows, read from its controls into `v`.
void ReadPanel(MainWindow& f, Values& v) {
    for (int ch : {1, 2}) {
        const VerticalPanel& p = f.ChannelPanel(ch);
        scope_settings::Channel& c = v.Ch(ch);
        c.voltsRow = DownIndex(VoltsButtons(f, ch));
        c.coupling = scope_settings::Coupling(DownIndex({p.acButton, p.dcButton, p.gndButton}));
        c.probe = scope_settings::Probe(DownIndex({p.probeX1Button, p.probeX10Button}));
        c.position = p.positionSlider->Position();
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
    v.oscilloscopeView = f.displayPanel.oscilloscopeViewButton->Down();
    v.spectrumView = f.displayPanel.spectrumViewButton->Down();
    v.brightGrid = f.brightGridMenuItem->Checked();
}

std::vector<ui::Component*> WatchedControls(MainWindow& f) {
    std::vector<ui::Component*> out;
    for (int ch : {1, 2}) {
        const VerticalPanel& p = f.ChannelPanel(ch);
        for (ui::SpeedButton* b : VoltsButtons(f, ch)) out.push_back(b);
        for (ui::SpeedButton* b : {p.acButton, p.dcButton, p.gndButton, p.probeX1Button, p.probeX10Button}) out.push_back(b);
        out.push_back(p.positionSlider);
    }
    for (ui::SpeedButton* b : TimeDivButtons(f)) out.push_back(b);
    for (ui::Component* c : std::initializer_list<ui::Component*>{
             f.horizontalPanel.interpolationButton, f.triggerPanel.ch1Button, f.triggerPanel.ch2Button,
             f.triggerPanel.extButton, f.triggerPanel.edgeDownButton, f.triggerPanel.edgeUpButton,
             f.triggerPanel.offButton, f.triggerPanel.onButton, f.triggerPanel.levelSlider, f.displayPanel.oscilloscopeViewButton, f.displayPanel.spectrumViewButton, f.brightGridMenuItem})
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
