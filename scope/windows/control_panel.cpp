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

// The panel's single instance.
BigScreenPanel* bigScreenPanel = nullptr;
const bool kBigScreenPanelKept = module_state::Keep(bigScreenPanel);

namespace {

// Pairs a member pointer with a name and a caption, so the constructor can create every
// frequency-range button from one table and store each in its field.
struct RangeButtonSpec {
    ui::SpeedButton* BigScreenPanel::*member;
    const char* name;
    const char* caption;
};

// Table order is grid order: six per row. Entry i is placed at (8 + 50 * (i % 6), 18 + 24 * (i /
// 6)), so entry 7 (30k) sits at (58, 42) and entry 16 (25M) at (208, 66).
const std::array<RangeButtonSpec, 17> kControlPanelRangeButtons{{
    {&BigScreenPanel::freqRange120HzButton, "freqRange120HzButton", "120Hz"},
    {&BigScreenPanel::freqRange300HzButton, "freqRange300HzButton", "300Hz"},
    {&BigScreenPanel::freqRange600HzButton, "freqRange600HzButton", "600Hz"},       {&BigScreenPanel::freqRange1200HzButton, "freqRange1200HzButton", "1.2k"},
    {&BigScreenPanel::freqRange3kHzButton, "freqRange3kHzButton", "3k"},            {&BigScreenPanel::freqRange6kHzButton, "freqRange6kHzButton", "6k"},
    {&BigScreenPanel::freqRange12kHzButton, "freqRange12kHzButton", "12k"},         {&BigScreenPanel::freqRange30kHzButton, "freqRange30kHzButton", "30k"},
    {&BigScreenPanel::freqRange60kHzButton, "freqRange60kHzButton", "60k"},         {&BigScreenPanel::freqRange120kHzButton, "freqRange120kHzButton", "120k"},
    {&BigScreenPanel::freqRange300kHzButton, "freqRange300kHzButton", "300k"},        {&BigScreenPanel::freqRange600kHzButton, "freqRange600kHzButton", "0.6M"},
    {&BigScreenPanel::freqRange1200kHzButton, "freqRange1200kHzButton", "1.2M"},        {&BigScreenPanel::freqRange3MHzButton, "freqRange3MHzButton", "3M"},
    {&BigScreenPanel::freqRange6MHzButton, "freqRange6MHzButton", "6M"},          {&BigScreenPanel::freqRange12MHzButton, "freqRange12MHzButton", "12M"},
    {&BigScreenPanel::freqRange25MHzButton, "freqRange25MHzButton", "25M"},
}};

}  // namespace

BigScreenPanel::BigScreenPanel(ui::Component* owner) : ui::Form(owner, "bigScreenPanel") {
    using panel::Place;
    using panel::PlaceButton;
    SetCaption("Big Screen Control");
    SetBounds(223, 120, 733, 304);

    mainMenu = Make<ui::MainMenu>("mainMenu");
    viewMenu = mainMenu->Add("viewMenu", "&View");
    // Bright Grid works only through the main window's handler; its check mark is set in
    // FollowScopeSettings.
    brightGridMenuItem = mainMenu->Add("brightGridMenuItem", "Bright Grid", viewMenu, [](ui::Object* s) {
        if (mainWindow) mainWindow->OnBrightGridClick(s);
    });
    dsoMarkersMenuItem = mainMenu->Add("dsoMarkersMenuItem", "Markers (DSO) ", viewMenu);
    fftLevelMarkersMenuItem = mainMenu->Add("fftLevelMarkersMenuItem", "Markers (FFT)  f && V", viewMenu);
    fftLevelDifferenceMarkersMenuItem = mainMenu->Add("fftLevelDifferenceMarkersMenuItem", "Markers (FFT)  f && dV", viewMenu);
    fftSpectralDensityMarkersMenuItem = mainMenu->Add("fftSpectralDensityMarkersMenuItem",
                                                "Markers (FFT)  f && Spectral Density  dBV/sqrt(Hz)", viewMenu);
    // The three FFT marker items start out disabled.
    for (ui::MenuItem* item : {fftLevelMarkersMenuItem, fftLevelDifferenceMarkersMenuItem, fftSpectralDensityMarkersMenuItem}) item->SetEnabled(false);
    persistenceMenu = mainMenu->Add("persistenceMenu", "&Persistence", viewMenu);
    infinitePersistenceMenuItem = mainMenu->Add("infinitePersistenceMenuItem", "Infinite Persistence", persistenceMenu);
    // Infinite persistence is the checked choice when the panel is created.
    infinitePersistenceMenuItem->SetChecked(true);
    colorGradedPersistenceMenuItem =
        mainMenu->Add("colorGradedPersistenceMenuItem", "Color Graded Persistence", persistenceMenu);
    variablePersistenceMenuItem = mainMenu->Add("variablePersistenceMenuItem", "Variable Persistence", persistenceMenu);
    BuildControlPanelViewOptions(*this);
    // SetMenu runs after BuildControlPanelViewOptions, so the menu is attached with whatever that
    // call has added to it.
    SetMenu(mainMenu);

    statusPanel = Place<ui::Panel>(*this, "statusPanel", this, 8, 4, 716, 28);
    statusLabel = Place<ui::Label>(*this, "statusLabel", statusPanel, 8, 6, 300, 16, "Trigger off");
    runButton = PlaceButton(*this, "runButton", statusPanel, 548, 2, 80, 24, "Run", 11);
    runButton->SetAllowAllUp(true);
    singleButton = PlaceButton(*this, "singleButton", statusPanel, 632, 2, 80, 24, "Single", 10);
    singleButton->SetAllowAllUp(true);

    verticalGroupBox = Place<ui::GroupBox>(*this, "verticalGroupBox", this, 8, 36, 302, 196, "Vertical");
    for (int ch : {1, 2}) {
        // CH1's column starts at x 6 and CH2's at x 156. ChannelOf gives the member pointers of
        // the channel's fields, and the built controls are copied into them below.
        const panel::ChannelColumn c = panel::BuildChannelColumn(*this, ch, verticalGroupBox, ch == 1 ? 6 : 156, 16);
        const auto m = panel::ChannelOf<BigScreenPanel>(ch);
        for (std::size_t r = 0; r < kVoltsPerDivRows; ++r) this->*m.volts[r] = c.volts[r];
        this->*m.ac = c.ac;
        this->*m.dc = c.dc;
        this->*m.gnd = c.gnd;
        this->*m.x1 = c.x1;
        this->*m.x10 = c.x10;
        this->*m.slider = c.slider;
    }
    LabelCh1 = Place<ui::Label>(*this, "LabelCh1", verticalGroupBox, 6, 18, 32, 16, "CH1");
    LabelCh2 = Place<ui::Label>(*this, "LabelCh2", verticalGroupBox, 156, 18, 32, 16, "CH2");
    // The labels take their colours from a default-constructed ScopeColorsT, not from the user's
    // current colours.
    for (auto [label, colour] : {std::pair{LabelCh1, ScopeColorsT{}.Ch1}, std::pair{LabelCh2, ScopeColorsT{}.Ch2}}) {
        ui::Font font = label->GetFont();
        font.color = colour;
        font.bold = true;
        label->SetFont(font);
    }
    const panel::ChannelSwitches ch1Switches = panel::BuildChannelSwitches(*this, 1, verticalGroupBox, 40, 15);
    ch1OffButton = ch1Switches.off;
    ch1OnButton = ch1Switches.on;
    const panel::ChannelSwitches ch2Switches = panel::BuildChannelSwitches(*this, 2, verticalGroupBox, 190, 15);
    ch2OffButton = ch2Switches.off;
    ch2OnButton = ch2Switches.on;
    ch1AutosetButton = PlaceButton(*this, "ch1AutosetButton", verticalGroupBox, 6, 168, 94, 22, "Autoset", 0);
    ch2AutosetButton = PlaceButton(*this, "ch2AutosetButton", verticalGroupBox, 156, 168, 94, 22, "Autoset", 0);

    // Time_div and Freq_Range share the same bounds. Freq_Range starts hidden, so at start only
    // the time/div buttons show in that space.
    Time_div = Place<ui::GroupBox>(*this, "Time_div", this, 316, 36, 316, 124, "Time/div");
    panel::BuildTimeDivButtons(*this, *this, Time_div, 8, 18);
    Digi = PlaceButton(*this, "Digi", Time_div, 258, 90, 48, 22, "Digi", 0);

    Freq_Range = Place<ui::GroupBox>(*this, "Freq_Range", this, 316, 36, 316, 124, "Freq. Range");
    Freq_Range->SetVisible(false);
    int i = 0;
    for (const RangeButtonSpec& r : kControlPanelRangeButtons) {
        this->*r.member = PlaceButton(*this, r.name, Freq_Range, 8 + 50 * (i % 6), 18 + 24 * (i / 6), 48, 22,
                                      r.caption, panel::kGroupFreqRange);
        ++i;
    }
    // The 25M button is created but hidden, and 120k is the range that starts selected.
    freqRange25MHzButton->SetVisible(false);
    freqRange120kHzButton->SetDown(true);

    // The trigger box holds only its buttons and the level slider, so the
    // room to its right takes the Big Screen's way-back and instrument
    // buttons and every control stays above the panel's lower edge.
    Trigger = Place<ui::GroupBox>(*this, "Trigger", this, 316, 164, 156, 100, "Trigger");
    const panel::TriggerButtons trigger = panel::BuildTriggerButtons(*this, Trigger, 8, 18);
    triggerCh1Button = trigger.ch1;
    triggerCh2Button = trigger.ch2;
    triggerExtButton = trigger.ext;
    triggerEdgeUpButton = trigger.edgeUp;
    triggerEdgeDownButton = trigger.edgeDown;
    triggerOnButton = trigger.on;
    triggerOffButton = trigger.off;
    // The level slider sits at x 108, right of the trigger buttons, inside the 156 px wide Trigger
    // box.
    triggerLevelSlider = panel::PlaceLevelSlider(*this, Trigger, 108, 12, 84);

    persistButton = PlaceButton(*this, "persistButton", this, 640, 40, 84, 22, "Persist", panel::kGroupPersist);
    // The Persist and math-result buttons may be released by clicking them again.
    persistButton->SetAllowAllUp(true);
    mathResultButton = PlaceButton(*this, "mathResultButton", this, 640, 66, 84, 22, "Ch1 + Ch2", panel::kGroupMathResult);
    mathResultButton->SetAllowAllUp(true);
    // The math-result button is created hidden.
    mathResultButton->SetVisible(false);
    mathMenu = mainMenu->Add("mathMenu", "Math");
    ch1PlusCh2MenuItem = mainMenu->Add("ch1PlusCh2MenuItem", "CH1+CH2", mathMenu);
    ch1MinusCh2MenuItem = mainMenu->Add("ch1MinusCh2MenuItem", "CH1-CH2", mathMenu);
    ch1TimesCh2MenuItem = mainMenu->Add("ch1TimesCh2MenuItem", "CH1 * CH2", mathMenu);
    ch1DivCh2MenuItem = mainMenu->Add("ch1DivCh2MenuItem", "CH1/CH2", mathMenu);
    xyPlotMenuItem = mainMenu->Add("xyPlotMenuItem", "XY Plot", mathMenu);
    invertCh2MenuItem = mainMenu->Add("invertCh2MenuItem", "Invert CH2", mathMenu);

    BuildViewButtons();
    CopyMainMenu();
    ConnectForwarders();
    // The subscription is made only after every control in the constructor has been built and
    // wired, because its callback writes to the controls straight away when called.
    settingsObserver_ = scopeSettings.Subscribe([this](const scope_settings::Values& v) { FollowScopeSettings(v); });
}

// Unsubscribing stops the callback, which captures this, from running on a destroyed panel.
BigScreenPanel::~BigScreenPanel() { scopeSettings.Unsubscribe(settingsObserver_); }

// Mirrors two settings into the panel: linear interpolation sets the interpolation button's down
// state, and bright grid sets the menu check.
void BigScreenPanel::FollowScopeSettings(const scope_settings::Values& v) {
    interpolationButton->SetDown(v.linearInterpolation);
    brightGridMenuItem->SetChecked(v.brightGrid);
}
