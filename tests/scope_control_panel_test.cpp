// The Big Screen control panel: its twins follow each kind of main-window
// handler, nothing shows it, and its own forwarders (reached only from
// tests) run the main window's handlers in their three ways.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "acquisition/engine_calls.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/panel/panel_startup.h"
#include "scope/panel/front_panel.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum_state.h"
#include "tests/support/front_panel_fixture.h"

namespace {

using test::FrontPanelTest;

// dynamic_cast yields nullptr when no component has that name or it is not a speed button, which
// the forwarder test asserts against.
ui::SpeedButton* PanelButton(const char* name) {
    return dynamic_cast<ui::SpeedButton*>(bigScreenPanel->FindComponent(name));
}
// Looks the item up by name in the panel's own menu, so each test reads the twin and not the main
// item.
ui::MenuItem* PanelItem(const char* name) { return bigScreenPanel->mainMenu->Find(name); }

// mainAction runs a main-window handler; twinFollows reads the matching control on the Big Screen
// panel.
struct TwinCase {
    const char* name;
    std::function<void()> mainAction;
    std::function<bool()> twinFollows;
};
void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }

class ControlPanelTwin : public FrontPanelTest, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(ControlPanelTwin, FollowsTheMainWindowsHandler) {
    const TwinCase& c = GetParam();
    // Checked false first so a twin already in the wanted state cannot pass without the handler
    // doing anything.
    ASSERT_FALSE(c.twinFollows());
    c.mainAction();
    EXPECT_TRUE(c.twinFollows());
    // Following the main window must never make the panel visible.
    EXPECT_FALSE(bigScreenPanel->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, ControlPanelTwin,
    ::testing::Values(
        TwinCase{"RunPressed",
                 [] {
                     // Run pressed on the main window must put the twin's Run down and disable its
                     // Single button too.
                     mainWindow->runButton->UserClick();
                 },
                 [] { return bigScreenPanel->runButton->Down() && !bigScreenPanel->singleButton->Enabled(); }},
        TwinCase{"FftWindowItem", [] { mainWindow->blackmanWindowMenuItem->Click(); },
                 [] { return PanelItem("blackmanWindowMenuItem")->Checked() && !PanelItem("hammingWindowMenuItem")->Checked(); }},
        TwinCase{"SpectrumView", [] { mainWindow->displayPanel.ShowSpectrum(); }, [] { return bigScreenPanel->spectrumViewButton->Down(); }},
        TwinCase{"SpectrumLogAxis",
                 [] {
                     // The spectrum cases enter the spectrum view before pressing their button.
                     mainWindow->displayPanel.ShowSpectrum();
                     mainWindow->logAxisButton->UserClick();
                 },
                 [] { return bigScreenPanel->logAxisButton->Down(); }},
        TwinCase{"SpectrumZoom",
                 [] {
                     mainWindow->displayPanel.ShowSpectrum();
                     mainWindow->spectrumZoomX4Button->UserClick();
                 },
                 [] { return bigScreenPanel->spectrumZoomX4Button->Down(); }},
        TwinCase{"PersistButton", [] { mainWindow->displayPanel.SetPersist(true); },
                 [] { return bigScreenPanel->persistButton->Down(); }},
        TwinCase{"MathItem", [] { mainWindow->ch1PlusCh2MenuItem->Click(); }, [] { return PanelItem("ch1PlusCh2MenuItem")->Checked(); }},
        TwinCase{"TimeDivButton", [] { mainWindow->horizontalPanel.PressTimeDiv("2ms"); },
                 [] { return bigScreenPanel->timeDiv2msButton->Down(); }},
        TwinCase{"CouplingButton", [] { mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Ac); },
                 [] { return bigScreenPanel->ch1AcButton->Down(); }},
        TwinCase{"TriggerLevelSlider", [] { mainWindow->triggerPanel.levelSlider->SetPosition(77); },
                 [] { return bigScreenPanel->triggerLevelSlider->Position() == 77; }},
        TwinCase{"MarkersItem", [] { mainWindow->dsoMarkersMenuItem->Click(); }, [] { return PanelItem("dsoMarkersMenuItem")->Checked(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks the whole main menu tree and requires a twin with the same name and caption for each item,
// and the same parent name below the top level.
TEST_F(FrontPanelTest, ControlPanelCarriesEveryMainMenuItem) {
    // Every item of the main menu has its same-named twin under the twin
    // of its parent.
    auto walk = [](auto&& self, ui::MenuItem* main) -> void {
        for (ui::MenuItem* m : main->Items()) {
            ui::MenuItem* twin = bigScreenPanel->mainMenu->Find(m->Name());
            ASSERT_NE(twin, nullptr) << m->Name();
            EXPECT_EQ(twin->Caption(), m->Caption()) << m->Name();
            // Top-level items are skipped here since their parent is the main menu's root, which
            // has no named twin to compare.
            if (m->Parent() && m->Parent() != mainWindow->mainMenu->Root()) {
                EXPECT_EQ(twin->Parent()->Name(), m->Parent()->Name()) << m->Name();
            }
            self(self, m);
        }
    };
    walk(walk, mainWindow->mainMenu->Root());
}

TEST_F(FrontPanelTest, StartUpMirrorsTheViewOptionsOntoTheControlPanel) {
    // These states are set without their handlers, so only MirrorStartupStateToControlPanel can
    // carry them to the panel.
    mainWindow->dotJoinMenuItem->SetChecked(false);
    mainWindow->sampleRateMenuItem->SetChecked(true);
    ui::Font red = mainWindow->ch2Panel.label->GetFont();
    // With red in the low byte, as in the colour layout used elsewhere, 0x0000FF is pure red.
    red.color = 0x0000FF;
    mainWindow->ch2Panel.label->SetFont(red);
    // The trigger level as the main window's slider has it, whatever the
    // twin showed before (moved here without its handler, which would move
    // the main slider too).
    mainWindow->triggerPanel.levelSlider->SetPosition(61);
    ui::TrackBar* twinLevel = bigScreenPanel->triggerLevelSlider;
    const auto twinHandler = twinLevel->OnChange;
    twinLevel->OnChange = nullptr;
    twinLevel->SetPosition(200);
    twinLevel->OnChange = twinHandler;
    // Proves the twin's silent move left the main slider at 61, so the mirror must copy 61 back
    // over the twin's 200.
    ASSERT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 61);
    MirrorStartupStateToControlPanel();
    EXPECT_FALSE(PanelItem("dotJoinMenuItem")->Checked());
    EXPECT_TRUE(PanelItem("sampleRateMenuItem")->Checked());
    EXPECT_EQ(bigScreenPanel->LabelCh2->GetFont().color, 0x0000FFu);
    EXPECT_EQ(bigScreenPanel->triggerLevelSlider->Position(), 61);
}

// The engines' calls touch the panel only: the main Run button stays up after the panel's Run is
// put down.
TEST_F(FrontPanelTest, EnginesSetTheControlPanelsRunAndSingleButtonsOnly) {
    ControlPanelSetRunDown(true);
    ControlPanelEnableSingle(false);
    EXPECT_TRUE(bigScreenPanel->runButton->Down());
    EXPECT_FALSE(bigScreenPanel->singleButton->Enabled());
    EXPECT_FALSE(mainWindow->runButton->Down());
    ControlPanelSetSingleDown(true);
    // One release must lift both the panel's Run and Single buttons.
    ReleaseControlPanelRunSingle();
    EXPECT_FALSE(bigScreenPanel->runButton->Down());
    EXPECT_FALSE(bigScreenPanel->singleButton->Down());
}

// Shows the Big Screen, changes the time base and switches views, then hides it; the panel must
// stay hidden throughout.
TEST_F(FrontPanelTest, NothingShowsTheControlPanel) {
    mainWindow->bigScreenButton->UserClick();  // "Big Screen"
    EXPECT_TRUE(bigScreenWindow->Visible());
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
    mainWindow->displayPanel.ShowSpectrum();
    mainWindow->displayPanel.ShowOscilloscope();
    mainWindow->bigScreenButton->UserClick();
    EXPECT_FALSE(bigScreenPanel->Visible());
}

// ---- its own handlers ----

struct ForwarderCase {
    const char* name;
    // Component name looked up on the panel through PanelButton.
    const char* control;
    bool setDownFirst;  // the panel's button is put down before the click
    // Reads the main window's state that the forwarded handler must set.
    std::function<bool()> mainFollowed;
};
void PrintTo(const ForwarderCase& c, std::ostream* os) { *os << c.name; }

class ControlPanelForwarder : public FrontPanelTest, public ::testing::WithParamInterface<ForwarderCase> {};

TEST_P(ControlPanelForwarder, RunsTheMainWindowsHandler) {
    const ForwarderCase& c = GetParam();
    // False beforehand so the click, not the fixture, is what set the main state.
    ASSERT_FALSE(c.mainFollowed());
    ui::SpeedButton* own = PanelButton(c.control);
    ASSERT_NE(own, nullptr);
    // Only the copying kind needs this, since it copies the panel button's state to the main
    // window before running the handler.
    if (c.setDownFirst) own->SetDown(true);
    own->Click();
    EXPECT_TRUE(c.mainFollowed());
}

// Three kinds: the handler alone sets the state, the panel's state is copied first, or the main
// window's button is pressed first.
INSTANTIATE_TEST_SUITE_P(
    ThreeKinds, ControlPanelForwarder,
    ::testing::Values(
        // Plain: the handler alone sets the main window's state.
        ForwarderCase{"PlainVoltsButton", "ch1Volts30mVButton", false,
                      [] { return instrument.settings.Ch1VoltsPerDiv == 13 && mainWindow->ch1Panel.VoltsButton("30mV")->Down(); }},
        ForwarderCase{"PlainTimeDiv", "timeDiv2msButton", false, [] { return mainWindow->horizontalPanel.timeDiv2msButton->Down(); }},
        // The panel's state copied first.
        ForwarderCase{"CopiedPersist", "persistButton", true,
                      [] { return mainWindow->displayPanel.persistButton->Down() && PersistenceMode.Down == 1; }},
        ForwarderCase{"CopiedTriggerOn", "triggerOnButton", true,
                      [] { return mainWindow->triggerPanel.onButton->Down() && instrument.settings.TriggerMode == kTriggerModeOn; }},
        // The main window's button pressed first.
        ForwarderCase{"PressedCoupling", "ch1AcButton", false, [] { return mainWindow->ch1Panel.acButton->Down(); }},
        ForwarderCase{"PressedFastTimeDiv", "timeDiv1usButton", false, [] { return mainWindow->horizontalPanel.timeDiv1usButton->Down(); }},
        ForwarderCase{"PressedSpectrum", "spectrumViewButton", false, [] { return RecordPipeline.FftMode == 1 && mainWindow->displayPanel.spectrumViewButton->Down(); }},
        ForwarderCase{"PressedProbe", "ch1ProbeX10Button", false, [] { return mainWindow->ch1Panel.probeX10Button->Down() && VerticalState.ProbeX10.Ch1 == 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontPanelTest, ControlPanelSliderSetsTheMainSlider) {
    // Moves the panel slider five steps from wherever it stands; its change handler must bring the
    // main slider to the same position.
    bigScreenPanel->ch1PositionSlider->SetPosition(bigScreenPanel->ch1PositionSlider->Position() + 5);
    EXPECT_EQ(mainWindow->ch1Panel.positionSlider->Position(), bigScreenPanel->ch1PositionSlider->Position());
}

// A panel item's click must run the main item's handler, checking the main item and setting the
// shared marker flag.
TEST_F(FrontPanelTest, ControlPanelMenuItemsRunTheMainItems) {
    PanelItem("dsoMarkersMenuItem")->Click();
    EXPECT_TRUE(mainWindow->dsoMarkersMenuItem->Checked());
    EXPECT_EQ(ScopeView.Markers.Scope, 1);
    PanelItem("sampleRateMenuItem")->Click();
    EXPECT_TRUE(mainWindow->sampleRateMenuItem->Checked());
}

TEST_F(FrontPanelTest, NormalScreenHidesTheBigScreenAndThePanel) {
    mainWindow->bigScreenButton->UserClick();
    // Shown by hand, since nothing in the program shows the panel.
    bigScreenPanel->Show();
    bigScreenPanel->NormalScreen->Click();
    EXPECT_FALSE(bigScreenWindow->Visible());
    EXPECT_FALSE(bigScreenPanel->Visible());
    EXPECT_TRUE(mainWindow->Visible());
    // The option that records the Big Screen as shown is cleared as well as the windows hidden.
    EXPECT_EQ(ScopeOptions.BigScreenShown, 0);
}

}  // namespace
