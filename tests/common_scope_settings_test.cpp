// The scope's settings object: one notification per change, batches,
// observers that change or leave while told, and the main window and the
// recorder window keeping it in step with what their controls show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/scope_settings.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "recorder/recorder_windows.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/panel_settings_watch.h"
#include "scope/windows/control_panel.h"
#include "scope/windows/main_form.h"
#include "tests/support/case_names.h"
#include "tests/support/front_panel_fixture.h"
#include "tests/support/recorder_fixture.h"
#include "tests/support/settings_files_fixture.h"

namespace {

using scope_settings::Coupling;
using scope_settings::TriggerEdge;
using scope_settings::TriggerSource;
using scope_settings::TriggerSwitch;
using scope_settings::Values;

// Every notification's values, in order, while it exists.
struct Told {
    scope_settings::Owner& owner;
    std::vector<Values> values;
    int id = 0;
    explicit Told(scope_settings::Owner& o) : owner(o) {
        id = owner.Subscribe([this](const Values& v) { values.push_back(v); });
    }
    ~Told() { owner.Unsubscribe(id); }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;
};

// ---- the owner alone ----

class ScopeSettingsOwner : public ::testing::Test {
protected:
    scope_settings::Owner owner;
};

TEST_F(ScopeSettingsOwner, AChangeIsToldOnceWithTheNewValuesAndANoChangeNotAtAll) {
    Told a(owner), b(owner);
    owner.Change([](Values& v) {
        v.triggerLevel = 40;
        v.Ch(2).coupling = Coupling::Gnd;
    });
    ASSERT_EQ(a.values.size(), 1u);
    ASSERT_EQ(b.values.size(), 1u);
    EXPECT_EQ(a.values[0].triggerLevel, 40);
    EXPECT_EQ(a.values[0].Ch(2).coupling, Coupling::Gnd);
    EXPECT_EQ(a.values[0].Ch(1).coupling, Coupling::Dc);
    EXPECT_EQ(owner.Get(), a.values[0]);

    // Setting what is already there tells nobody.
    owner.Change([](Values& v) { v.triggerLevel = 40; });
    owner.Change([](Values&) {});
    EXPECT_EQ(a.values.size(), 1u);
}

TEST_F(ScopeSettingsOwner, ChangesInNestedBatchesAreToldOnceWhenTheOutermostCloses) {
    Told t(owner);
    {
        scope_settings::Owner::Batch outer(owner);
        owner.Change([](Values& v) { v.triggerSource = TriggerSource::Ch2; });
        {
            scope_settings::Owner::Batch inner(owner);
            owner.Change([](Values& v) { v.Ch(1).position = -20; });
        }
        EXPECT_TRUE(t.values.empty()) << "told before the outer batch closed";
        owner.Change([](Values& v) { v.triggerEdge = TriggerEdge::Falling; });
    }
    ASSERT_EQ(t.values.size(), 1u);
    EXPECT_EQ(t.values[0].triggerSource, TriggerSource::Ch2);
    EXPECT_EQ(t.values[0].Ch(1).position, -20);
    EXPECT_EQ(t.values[0].triggerEdge, TriggerEdge::Falling);

    // A batch whose changes come back to where they began tells nobody.
    {
        scope_settings::Owner::Batch batch(owner);
        owner.Change([](Values& v) { v.brightGrid = true; });
        owner.Change([](Values& v) { v.brightGrid = false; });
    }
    // (the values did change in between: the batch still tells once)
    EXPECT_EQ(t.values.size(), 2u);
    EXPECT_EQ(t.values[1], owner.Get());
}

TEST_F(ScopeSettingsOwner, AChangeMadeByAnObserverIsToldInARoundAfterEveryoneHeardTheFirst) {
    std::vector<std::string> heard;
    owner.Subscribe([&](const Values& v) {
        heard.push_back("first " + std::to_string(v.triggerLevel));
        if (v.triggerLevel == 10) owner.Change([](Values& w) { w.triggerLevel = 11; });
    });
    owner.Subscribe([&](const Values& v) { heard.push_back("second " + std::to_string(v.triggerLevel)); });
    owner.Change([](Values& v) { v.triggerLevel = 10; });
    // The second observer already sees 11 in the first round: it is told
    // the values as they are when its turn comes, and hears of them again.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 10", "second 11", "first 11", "second 11"}));
}

TEST_F(ScopeSettingsOwner, AnObserverThatLeavesIsToldNothingMore) {
    Told later(owner);
    int first = 0;
    // The first observer removes the second before its turn.
    owner.Subscribe([&](const Values&) {
        ++first;
        owner.Unsubscribe(later.id);
    });
    Told last(owner);
    owner.Change([](Values& v) { v.linearInterpolation = true; });
    EXPECT_EQ(later.values.size(), 1u) << "subscribed before the first: told in this round";
    owner.Change([](Values& v) { v.linearInterpolation = false; });
    EXPECT_EQ(later.values.size(), 1u);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last.values.size(), 2u);

    // Ids from before a reset undo nothing after it.
    const int stale = last.id;
    owner.Reset();
    EXPECT_EQ(owner.Get(), Values{});
    Told fresh(owner);
    owner.Unsubscribe(stale);
    owner.Change([](Values& v) { v.brightGrid = true; });
    EXPECT_EQ(fresh.values.size(), 1u);
    EXPECT_EQ(last.values.size(), 2u) << "a reset drops every observer";
}

TEST(ScopeSettingsFast, TheTwoFastestTimeDivRowsNameTheirInterpolation) {
    Values v;
    v.timeDiv200nsRow = kTb02us;
    v.timeDiv100nsRow = kTb01us;
    const std::pair<int, scope_settings::FastInterpolation> cases[] = {
        {kTb02us, scope_settings::FastInterpolation::At200ns},
        {kTb01us, scope_settings::FastInterpolation::At100ns},
        {kTb05us, scope_settings::FastInterpolation::None},
        {kTb1ms, scope_settings::FastInterpolation::None},
        {-1, scope_settings::FastInterpolation::None}};
    for (const auto& [row, fast] : cases) {
        v.timeDivRow = row;
        EXPECT_EQ(v.Fast(), fast) << "row " << row;
    }
}

// ---- the main window's panel ----

class ScopeSettingsOfThePanel : public test::FrontPanelTest {};

TEST_F(ScopeSettingsOfThePanel, StartsWithWhatThePanelShows) {
    const Values& v = scopeSettings.Get();
    for (int ch : {1, 2}) {
        EXPECT_EQ(v.Ch(ch).voltsRow, 1) << "1 V/div";
        EXPECT_EQ(v.Ch(ch).coupling, Coupling::Dc);
        EXPECT_EQ(v.Ch(ch).probe, scope_settings::Probe::X1);
        EXPECT_EQ(v.Ch(ch).position, 0);
    }
    EXPECT_EQ(v.timeDivRow, kTb1ms);
    EXPECT_EQ(v.triggerSource, TriggerSource::Ch1);
    EXPECT_EQ(v.triggerEdge, TriggerEdge::Rising);
    EXPECT_EQ(v.triggerSwitch, TriggerSwitch::Off);
    EXPECT_EQ(v.triggerLevel, 128);
    EXPECT_TRUE(v.oscilloscopeView);
    EXPECT_FALSE(v.spectrumView);
    EXPECT_FALSE(v.recorderShown);
}

struct PanelCase {
    std::string name;
    std::function<void(MainWindow&)> act;
    std::function<void(const Values&)> check;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class ScopeSettingsOfPanelControls : public test::FrontPanelTest, public ::testing::WithParamInterface<PanelCase> {};

// A user's click or a setting from code: the observers hear of it once and
// see the value the control now shows.
TEST_P(ScopeSettingsOfPanelControls, AreToldOnceWithTheControlsNewState) {
    const PanelCase& c = GetParam();
    Told t(scopeSettings);
    c.act(*mainWindow);
    ASSERT_EQ(t.values.size(), 1u);
    c.check(t.values[0]);
    EXPECT_EQ(t.values[0], scopeSettings.Get());
}

const PanelCase kPanelCases[] = {
    {"Ch2Volts100mV", [](MainWindow& f) { f.ch2Panel.PressVoltsDiv("0.1V"); },
     [](const Values& v) {
         EXPECT_EQ(v.Ch(2).voltsRow, 3);
         EXPECT_EQ(v.Ch(1).voltsRow, 1);
     }},
    {"Ch1Gnd", [](MainWindow& f) { f.ch1Panel.PressCoupling(scope_settings::Coupling::Gnd); },
     [](const Values& v) {
         EXPECT_EQ(v.Ch(1).coupling, Coupling::Gnd);
         EXPECT_EQ(v.Ch(2).coupling, Coupling::Dc);
     }},
    {"Ch2AcFromCode", [](MainWindow& f) { f.ch2Panel.acButton->SetDown(true); },
     [](const Values& v) { EXPECT_EQ(v.Ch(2).coupling, Coupling::Ac); }},
    {"Ch2ProbeX10", [](MainWindow& f) { f.ch2Panel.PressProbe(scope_settings::Probe::X10); },
     [](const Values& v) { EXPECT_EQ(v.Ch(2).probe, scope_settings::Probe::X10); }},
    {"Ch1Position", [](MainWindow& f) { f.ch1Panel.MovePosition(-37); },
     [](const Values& v) { EXPECT_EQ(v.Ch(1).position, -37); }},
    {"TimeDiv200ns", [](MainWindow& f) { f.horizontalPanel.PressTimeDiv("0.2us"); },
     [](const Values& v) {
         EXPECT_EQ(v.timeDivRow, kTb02us);
         EXPECT_EQ(v.Fast(), scope_settings::FastInterpolation::At200ns);
     }},
    {"TimeDiv100ns", [](MainWindow& f) { f.horizontalPanel.PressTimeDiv("0.1us"); },
     [](const Values& v) { EXPECT_EQ(v.Fast(), scope_settings::FastInterpolation::At100ns); }},
    {"TimeDiv20ms", [](MainWindow& f) { f.horizontalPanel.PressTimeDiv("20ms"); },
     [](const Values& v) { EXPECT_EQ(v.timeDivRow, kTb20ms); }},
    {"TriggerCh2", [](MainWindow& f) { f.triggerPanel.PressSource(scope_settings::TriggerSource::Ch2); },
     [](const Values& v) { EXPECT_EQ(v.triggerSource, TriggerSource::Ch2); }},
    {"TriggerExtFromCode", [](MainWindow& f) { f.triggerPanel.extButton->SetDown(true); },
     [](const Values& v) { EXPECT_EQ(v.triggerSource, TriggerSource::Ext); }},
    {"TriggerEdgeDown", [](MainWindow& f) { f.triggerPanel.PressEdge(scope_settings::TriggerEdge::Falling); },
     [](const Values& v) { EXPECT_EQ(v.triggerEdge, TriggerEdge::Falling); }},
    {"TriggerOn", [](MainWindow& f) { f.triggerPanel.SetOn(true); },
     [](const Values& v) { EXPECT_EQ(v.triggerSwitch, TriggerSwitch::On); }},
    {"TriggerLevel", [](MainWindow& f) { f.triggerPanel.levelSlider->SetPosition(200); },
     [](const Values& v) { EXPECT_EQ(v.triggerLevel, 200); }},
    {"SpectrumView", [](MainWindow& f) { f.displayPanel.ShowSpectrum(); },
     [](const Values& v) {
         EXPECT_TRUE(v.spectrumView);
         EXPECT_FALSE(v.oscilloscopeView);
     }},
    {"BrightGrid", [](MainWindow& f) { f.brightGridMenuItem->Click(); },
     [](const Values& v) { EXPECT_TRUE(v.brightGrid); }},
};
INSTANTIATE_TEST_SUITE_P(Panel, ScopeSettingsOfPanelControls, ::testing::ValuesIn(kPanelCases), test::ByName{});

// S/L and Bright Grid: the owner follows the main window's controls, and the
// Big Screen control panel, an observer, shows what the owner holds however
// the main window's control was set.
TEST_F(ScopeSettingsOfThePanel, S_LAndBrightGridReachTheOwnerAndTheControlPanel) {
    ASSERT_NE(bigScreenPanel, nullptr);
    mainWindow->horizontalPanel.PressTimeDiv("0.2us");
    ASSERT_TRUE(mainWindow->horizontalPanel.interpolationButton->Enabled());
    mainWindow->horizontalPanel.SetLinearInterpolation(true);
    EXPECT_TRUE(scopeSettings.Get().linearInterpolation);
    EXPECT_TRUE(bigScreenPanel->interpolationButton->Down());
    mainWindow->horizontalPanel.SetLinearInterpolation(false);
    EXPECT_FALSE(scopeSettings.Get().linearInterpolation);
    EXPECT_FALSE(bigScreenPanel->interpolationButton->Down());
    // From code, no handler run.
    mainWindow->horizontalPanel.interpolationButton->SetDown(true);
    EXPECT_TRUE(bigScreenPanel->interpolationButton->Down());
    mainWindow->brightGridMenuItem->SetChecked(true);
    EXPECT_TRUE(scopeSettings.Get().brightGrid);
    EXPECT_TRUE(bigScreenPanel->brightGridMenuItem->Checked());
}

// The engines draw the next record with the interpolation of the time/div
// in force, which they learn from the owner.
TEST_F(ScopeSettingsOfThePanel, TheNextRecordsInterpolationFollowsTheTimeDiv) {
    for (auto [button, mode] : {std::pair{mainWindow->horizontalPanel.timeDiv200nsButton, 1}, std::pair{mainWindow->horizontalPanel.timeDiv100nsButton, 2},
                                std::pair{mainWindow->horizontalPanel.timeDiv1usButton, 0}}) {
        button->UserClick();
        EXPECT_EQ(int(scopeSettings.Get().Fast()), mode) << button->Caption();
    }
}

TEST_F(ScopeSettingsOfThePanel, AGoneMainWindowLeavesStartValuesAndIsNoLongerWatched) {
    MainWindow* f = mainWindow;
    f->horizontalPanel.PressTimeDiv("0.2us");
    f->ch1Panel.PressCoupling(Coupling::Gnd);
    ASSERT_EQ(scopeSettings.Get().Fast(), scope_settings::FastInterpolation::At200ns);
    panel::ForgetPanelSettings(*f);
    EXPECT_EQ(scopeSettings.Get().Fast(), scope_settings::FastInterpolation::None);
    EXPECT_EQ(scopeSettings.Get(), Values{});
    f->ch2Panel.PressCoupling(Coupling::Gnd);
    EXPECT_EQ(scopeSettings.Get().Ch(2).coupling, Coupling::Dc) << "still watched";
}

// ---- a settings file ----

class ScopeSettingsOfARecall : public test::SettingsFileTest {};

// A recall presses one control after another; the observers hear of the
// result once, at its end, and what they hear is what the panel shows.
TEST_F(ScopeSettingsOfARecall, IsToldOnceWhenTheRecallHasEnded) {
    Told t(scopeSettings);
    RecallText("many.set",
               "[CH1]\r\nGND=1\r\n[CH2]\r\n0.1V=1\r\nPosition=-40\r\n"
               "[Trigger]\r\nCH2=1\r\nDown=1\r\nPosition=60\r\n[Time]\r\n20us=1\r\n");
    ASSERT_EQ(t.values.size(), 1u);
    const Values& v = t.values[0];
    EXPECT_EQ(v.Ch(1).coupling, Coupling::Gnd);
    EXPECT_EQ(v.Ch(2).voltsRow, 3);
    EXPECT_EQ(v.Ch(2).position, -40);
    EXPECT_EQ(v.triggerSource, TriggerSource::Ch2);
    EXPECT_EQ(v.triggerEdge, TriggerEdge::Falling);
    EXPECT_EQ(v.triggerLevel, 60);
    EXPECT_EQ(v.timeDivRow, kTb20us);
    EXPECT_EQ(v, scopeSettings.Get());
    EXPECT_TRUE(mainWindow->ch1Panel.gndButton->Down());
    EXPECT_TRUE(mainWindow->triggerPanel.edgeDownButton->Down());
}

// ---- the recorder window ----

class ScopeSettingsOfTheRecorder : public test::RecorderTest {};

// While the recorder is up its channel switches are in force, and the
// owner says so; back at the scope, the scope's switches are.
TEST_F(ScopeSettingsOfTheRecorder, TellWhetherTheRecorderIsUp) {
    instrument.scopeChannelsOn.Ch1 = 1;
    instrument.scopeChannelsOn.Ch2 = 0;
    instrument.recorderChannelsOn.Ch1 = 0;
    instrument.recorderChannelsOn.Ch2 = 1;
    Told t(scopeSettings);
    Enter();
    ASSERT_TRUE(recorderWindow->Visible());
    EXPECT_TRUE(scopeSettings.Get().recorderShown);
    ASSERT_FALSE(t.values.empty());
    EXPECT_TRUE(t.values.back().recorderShown);
    EXPECT_EQ(ChannelSwitchesInForce().Ch1On, 0);
    EXPECT_EQ(ChannelSwitchesInForce().Ch2On, 1);

    recorderWindow->oscilloscopeButton->UserClick();
    program.app().RunFor(1000);
    ASSERT_FALSE(recorderWindow->Visible());
    EXPECT_FALSE(scopeSettings.Get().recorderShown);
    EXPECT_EQ(ChannelSwitchesInForce().Ch1On, 1);
    EXPECT_EQ(ChannelSwitchesInForce().Ch2On, 0);
}

}  // namespace
