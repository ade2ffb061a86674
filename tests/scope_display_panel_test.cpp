// The display box's verbs where callers rely on more than a click: setting
// "Persist" or the math result button runs its handler also when the button
// already stands so (releasing Persist again, the settings recall's last
// step), and the Big Screen control panel's instrument buttons leave the Big
// Screen for the instrument through the main window's buttons.
#include <gtest/gtest.h>

#include "bode/bode_windows.h"
#include "common/scope_settings.h"
#include "common/scope_state.h"
#include "recorder/recorder_windows.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/control_panel.h"
#include "scope/windows/main_form.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/front_panel_fixture.h"

namespace {

class DisplayPanelVerbs : public test::FrontPanelTest {
protected:
    DisplayPanelVerbs() { ScopeOptions.ShowBodeHelp = 0; }
    DisplayPanel& Panel() { return mainWindow->displayPanel; }
};

TEST_F(DisplayPanelVerbs, ReleasingPersistAgainRestartsTheAcquisitionCount) {
    PersistenceSettings.NumberOfAcquisitions = 20;
    PersistenceSettings.AcquisitionsLeft = 3;
    PersistenceMode.PlainTraces = 0;
    ASSERT_FALSE(Panel().persistButton->Down());
    Panel().SetPersist(false);
    EXPECT_EQ(PersistenceSettings.AcquisitionsLeft, 20u);
    EXPECT_EQ(PersistenceMode.PlainTraces, 1);
    EXPECT_EQ(PersistenceMode.Down, 0);
    EXPECT_FALSE(bigScreenPanel->persistButton->Down());
}

TEST_F(DisplayPanelVerbs, PressingPersistAgainClearsTheColourGradedPicture) {
    mainWindow->colorGradedPersistenceMenuItem->Click();
    Panel().SetPersist(true);
    ASSERT_EQ(PersistenceMode.Down, 1);
    PersistenceBlocks.Main.Counters.Ch1[100] = 7;
    PersistenceBlocks.Main.Counters.Ch2[200] = 9;
    Panel().SetPersist(true);
    EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch1[100], 0);
    EXPECT_EQ(PersistenceBlocks.Main.Counters.Ch2[200], 0);
    EXPECT_TRUE(Panel().persistButton->Down());
    EXPECT_TRUE(bigScreenPanel->persistButton->Down());
    EXPECT_EQ(PersistenceMode.Down, 1);
}

// "Persist" is a toggle of its own: pressing or releasing it leaves the view
// buttons beside it (and their twins on the control panel) as they were.
TEST_F(DisplayPanelVerbs, PersistLeavesTheViewButtonsAsTheyAre) {
    ASSERT_TRUE(Panel().oscilloscopeViewButton->Down());
    ASSERT_TRUE(bigScreenPanel->oscilloscopeViewButton->Down());
    for (bool down : {true, false}) {
        Panel().persistButton->UserClick();
        ASSERT_EQ(Panel().persistButton->Down(), down);
        EXPECT_EQ(PersistenceMode.Down, down ? 1 : 0);
        EXPECT_EQ(bigScreenPanel->persistButton->Down(), down);
        EXPECT_TRUE(Panel().oscilloscopeViewButton->Down()) << "Persist " << down;
        EXPECT_FALSE(Panel().spectrumViewButton->Down()) << "Persist " << down;
        EXPECT_TRUE(bigScreenPanel->oscilloscopeViewButton->Down()) << "Persist " << down;
        EXPECT_TRUE(scopeSettings.Get().oscilloscopeView) << "Persist " << down;
    }
    // Showing the spectrum releases Persist through its handler; the view
    // button stays down.
    Panel().SetPersist(true);
    Panel().ShowSpectrum();
    EXPECT_TRUE(Panel().spectrumViewButton->Down());
    EXPECT_FALSE(Panel().persistButton->Down());
    EXPECT_EQ(PersistenceMode.Down, 0);
}

// The settings recall sets the button from the file and then runs its
// handler on the state it finds.
TEST_F(DisplayPanelVerbs, ShowingTheMathResultAppliesAButtonSetWithoutItsHandler) {
    mainWindow->ch1PlusCh2MenuItem->Click();
    Panel().ShowMathResult(false);
    ASSERT_EQ(ScopeView.Math.NormalView, 1);
    ASSERT_FALSE(bigScreenPanel->mathResultButton->Down());
    Panel().mathResultButton->SetDown(true);
    ASSERT_EQ(ScopeView.Math.NormalView, 1);
    Panel().ShowMathResult(true);
    EXPECT_EQ(ScopeView.Math.NormalView, 0);
    EXPECT_TRUE(Panel().mathResultButton->Down());
    EXPECT_TRUE(bigScreenPanel->mathResultButton->Down());
}

struct ControlPanelInstrumentCase {
    const char* name;
    ui::SpeedButton* BigScreenPanel::*button;
    bool (*instrumentShown)();
};

void PrintTo(const ControlPanelInstrumentCase& c, std::ostream* os) { *os << c.name; }

class ControlPanelInstrument : public DisplayPanelVerbs,
                               public ::testing::WithParamInterface<ControlPanelInstrumentCase> {};

TEST_P(ControlPanelInstrument, LeavesTheBigScreenForTheInstrument) {
    const ControlPanelInstrumentCase& c = GetParam();
    mainWindow->bigScreenButton->UserClick();
    bigScreenPanel->Show();
    ASSERT_TRUE(bigScreenWindow->Visible());
    ASSERT_FALSE(c.instrumentShown());
    (bigScreenPanel->*c.button)->UserClick();
    EXPECT_FALSE(bigScreenWindow->Visible());
    EXPECT_FALSE(bigScreenPanel->Visible());
    EXPECT_TRUE(c.instrumentShown());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ControlPanelInstrument,
    ::testing::Values(
        ControlPanelInstrumentCase{"TransientRecorder", &BigScreenPanel::transientRecorderButton,
                                   [] { return recorderWindow->Visible() && !mainWindow->Visible(); }},
        ControlPanelInstrumentCase{"CircuitAnalyzer", &BigScreenPanel::circuitAnalyzerButton,
                                   [] { return bodeWindow->Visible(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
