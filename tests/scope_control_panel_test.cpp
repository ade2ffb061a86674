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

ui::SpeedButton* PanelButton(const char* name) {
    return dynamic_cast<ui::SpeedButton*>(Form11->FindComponent(name));
}
ui::MenuItem* PanelItem(const char* name) { return Form11->MainMenu1->Find(name); }

struct TwinCase {
    const char* name;
    std::function<void()> mainAction;
    std::function<bool()> twinFollows;
};
void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }

class ControlPanelTwin : public FrontPanelTest, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(ControlPanelTwin, FollowsTheMainWindowsHandler) {
    const TwinCase& c = GetParam();
    ASSERT_FALSE(c.twinFollows());
    c.mainAction();
    EXPECT_TRUE(c.twinFollows());
    EXPECT_FALSE(Form11->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, ControlPanelTwin,
    ::testing::Values(
        TwinCase{"RunPressed",
                 [] {
                     Form1->SpeedButtonRun->UserClick();
                 },
                 [] { return Form11->SpeedButtonRun->Down() && !Form11->SpeedButtonSingle->Enabled(); }},
        TwinCase{"FftWindowItem", [] { Form1->Blackman1->Click(); },
                 [] { return PanelItem("Blackman1")->Checked() && !PanelItem("Hamming1")->Checked(); }},
        TwinCase{"SpectrumView", [] { Form1->fft1->UserClick(); }, [] { return Form11->fft1->Down(); }},
        TwinCase{"SpectrumLogAxis",
                 [] {
                     Form1->fft1->UserClick();
                     Form1->SpeedButtonLog->UserClick();
                 },
                 [] { return Form11->SpeedButtonLog->Down(); }},
        TwinCase{"SpectrumZoom",
                 [] {
                     Form1->fft1->UserClick();
                     Form1->SpeedButtonZoom4->UserClick();
                 },
                 [] { return Form11->SpeedButtonZoom4->Down(); }},
        TwinCase{"PersistButton", [] { Form1->SpeedButton23->UserClick(); },
                 [] { return Form11->SpeedButton23->Down(); }},
        TwinCase{"MathItem", [] { Form1->CH1CH21->Click(); }, [] { return PanelItem("CH1CH21")->Checked(); }},
        TwinCase{"TimeDivButton", [] { Form1->SpeedButton5ms->UserClick(); },
                 [] { return Form11->SpeedButton5ms->Down(); }},
        TwinCase{"CouplingButton", [] { Form1->SpeedButton_ac1->UserClick(); },
                 [] { return Form11->SpeedButton_ac1->Down(); }},
        TwinCase{"TriggerLevelSlider", [] { Form1->TrackBar3->SetPosition(77); },
                 [] { return Form11->TrackBar3->Position() == 77; }},
        TwinCase{"MarkersItem", [] { Form1->Markers1->Click(); }, [] { return PanelItem("Markers1")->Checked(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontPanelTest, ControlPanelCarriesEveryMainMenuItem) {
    // Every item of the main menu has its same-named twin under the twin
    // of its parent.
    auto walk = [](auto&& self, ui::MenuItem* main) -> void {
        for (ui::MenuItem* m : main->Items()) {
            ui::MenuItem* twin = Form11->MainMenu1->Find(m->Name());
            ASSERT_NE(twin, nullptr) << m->Name();
            EXPECT_EQ(twin->Caption(), m->Caption()) << m->Name();
            if (m->Parent() && m->Parent() != Form1->MainMenu1->Root()) {
                EXPECT_EQ(twin->Parent()->Name(), m->Parent()->Name()) << m->Name();
            }
            self(self, m);
        }
    };
    walk(walk, Form1->MainMenu1->Root());
}

TEST_F(FrontPanelTest, StartUpMirrorsTheViewOptionsOntoTheControlPanel) {
    Form1->DotJoin1->SetChecked(false);
    Form1->SampleRate1->SetChecked(true);
    ui::Font red = Form1->LabelCh2->GetFont();
    red.color = 0x0000FF;
    Form1->LabelCh2->SetFont(red);
    MirrorStartupStateToControlPanel();
    EXPECT_FALSE(PanelItem("DotJoin1")->Checked());
    EXPECT_TRUE(PanelItem("SampleRate1")->Checked());
    EXPECT_EQ(Form11->LabelCh2->GetFont().color, 0x0000FFu);
}

TEST_F(FrontPanelTest, EnginesSetTheControlPanelsRunAndSingleButtonsOnly) {
    ControlPanelSetRunDown(true);
    ControlPanelEnableSingle(false);
    EXPECT_TRUE(Form11->SpeedButtonRun->Down());
    EXPECT_FALSE(Form11->SpeedButtonSingle->Enabled());
    EXPECT_FALSE(Form1->SpeedButtonRun->Down());
    ControlPanelSetSingleDown(true);
    ReleaseControlPanelRunSingle();
    EXPECT_FALSE(Form11->SpeedButtonRun->Down());
    EXPECT_FALSE(Form11->SpeedButtonSingle->Down());
}

TEST_F(FrontPanelTest, NothingShowsTheControlPanel) {
    Form1->GrSpeedButton1->UserClick();  // "Big Screen"
    EXPECT_TRUE(Form10->Visible());
    Form1->SpeedButton2ms->UserClick();
    Form1->fft1->UserClick();
    Form1->SpeedButton22->UserClick();
    Form1->GrSpeedButton1->UserClick();
    EXPECT_FALSE(Form11->Visible());
}

// ---- its own handlers ----

struct ForwarderCase {
    const char* name;
    const char* control;
    bool setDownFirst;  // the panel's button is put down before the click
    std::function<bool()> mainFollowed;
};
void PrintTo(const ForwarderCase& c, std::ostream* os) { *os << c.name; }

class ControlPanelForwarder : public FrontPanelTest, public ::testing::WithParamInterface<ForwarderCase> {};

TEST_P(ControlPanelForwarder, RunsTheMainWindowsHandler) {
    const ForwarderCase& c = GetParam();
    ASSERT_FALSE(c.mainFollowed());
    ui::SpeedButton* own = PanelButton(c.control);
    ASSERT_NE(own, nullptr);
    if (c.setDownFirst) own->SetDown(true);
    own->Click();
    EXPECT_TRUE(c.mainFollowed());
}

INSTANTIATE_TEST_SUITE_P(
    ThreeKinds, ControlPanelForwarder,
    ::testing::Values(
        // Plain: the handler alone sets the main window's state.
        ForwarderCase{"PlainVoltsButton", "SpeedButton05v1", false,
                      [] { return ScopeState.Ch1VoltsPerDiv == 13 && Form1->SpeedButton05v1->Down(); }},
        ForwarderCase{"PlainTimeDiv", "SpeedButton5ms", false, [] { return Form1->SpeedButton5ms->Down(); }},
        // The panel's state copied first.
        ForwarderCase{"CopiedPersist", "SpeedButton23", true,
                      [] { return Form1->SpeedButton23->Down() && PersistDown == 1; }},
        ForwarderCase{"CopiedTriggerOn", "SpeedButton7", true,
                      [] { return Form1->SpeedButton7->Down() && ScopeState.TriggerMode == kTriggerModeOn; }},
        // The main window's button pressed first.
        ForwarderCase{"PressedCoupling", "SpeedButton_ac1", false, [] { return Form1->SpeedButton_ac1->Down(); }},
        ForwarderCase{"PressedFastTimeDiv", "SpeedButton1us", false, [] { return Form1->SpeedButton1us->Down(); }},
        ForwarderCase{"PressedSpectrum", "fft1", false, [] { return FftMode == 1 && Form1->fft1->Down(); }},
        ForwarderCase{"PressedProbe", "x101", false, [] { return Form1->x101->Down() && Ch1ProbeX10 == 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontPanelTest, ControlPanelSliderSetsTheMainSlider) {
    Form11->TrackBar1->SetPosition(Form11->TrackBar1->Position() + 5);
    EXPECT_EQ(Form1->TrackBar1->Position(), Form11->TrackBar1->Position());
}

TEST_F(FrontPanelTest, ControlPanelMenuItemsRunTheMainItems) {
    PanelItem("Markers1")->Click();
    EXPECT_TRUE(Form1->Markers1->Checked());
    EXPECT_EQ(DsoMarkersOn, 1);
    PanelItem("SampleRate1")->Click();
    EXPECT_TRUE(Form1->SampleRate1->Checked());
}

TEST_F(FrontPanelTest, NormalScreenHidesTheBigScreenAndThePanel) {
    Form1->GrSpeedButton1->UserClick();
    Form11->Show();
    Form11->NormalScreen->Click();
    EXPECT_FALSE(Form10->Visible());
    EXPECT_FALSE(Form11->Visible());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(BigScreenShown, 0);
}

}  // namespace
