// The trigger controls: the mode byte's source, on and edge bits, the
// level byte, the status line, and the twins on the Big Screen control
// panel.
#include <gtest/gtest.h>

#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/display/view_state.h"
#include "tests/support/front_panel_fixture.h"

namespace {

using test::FrontPanelTest;

constexpr byte kSourceBit = 0x01;
constexpr byte kOnBit = 0x02;
constexpr byte kFallingBit = 0x04;

ui::Color FontColour(ui::Label* l) { return l->GetFont().color; }

TEST_F(FrontPanelTest, OnAndOffSetTheModeBitStatusAndWaitTimer) {
    mainWindow->triggerOnButton->UserClick();
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(Last()[6] & kOnBit, kOnBit);
    EXPECT_EQ(ScopeState.TriggerMode, 0x00);
    EXPECT_EQ(TriggerWasOn, 1);
    EXPECT_EQ(TriggerLevelLineOnScreen, 1);
    EXPECT_TRUE(mainWindow->triggerWaitTimer->Enabled());
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Trigger on");
    EXPECT_EQ(bigScreenPanel->statusLabel->Caption(), "Trigger on");
    EXPECT_EQ(mainWindow->statusPanel->GetColor(), ui::Color(12628144));
    EXPECT_EQ(bigScreenPanel->statusPanel->GetColor(), ui::Color(12628144));
    EXPECT_EQ(FontColour(mainWindow->statusLabel), ScopeColors.Ch1);
    EXPECT_TRUE(bigScreenPanel->triggerOnButton->Down());

    mainWindow->triggerOffButton->UserClick();
    EXPECT_EQ(Last()[6] & kOnBit, 0);
    EXPECT_EQ(TriggerWasOn, 0);
    EXPECT_EQ(TriggerLevelLineOnScreen, 0);
    EXPECT_FALSE(mainWindow->triggerWaitTimer->Enabled());
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Trigger off");
    EXPECT_EQ(mainWindow->statusPanel->GetColor(), ui::colors::BtnFace);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), ui::colors::Black);
    EXPECT_TRUE(bigScreenPanel->triggerOffButton->Down());
}

TEST_F(FrontPanelTest, SourceSetsBitZeroAndTheStatusColour) {
    mainWindow->triggerOnButton->UserClick();
    Forget();
    mainWindow->triggerCh2Button->UserClick();
    // asetus, then the level handler sends it once more.
    EXPECT_EQ(Packets(), 2);
    EXPECT_EQ(Last()[6] & kSourceBit, kSourceBit);
    EXPECT_EQ(ScopeState.TriggerSource, 0x00);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), ScopeColors.Ch2);
    EXPECT_EQ(FontColour(bigScreenPanel->statusLabel), ScopeColors.Ch2);
    EXPECT_TRUE(bigScreenPanel->triggerCh2Button->Down());

    // While CH2 is shown inverted the status takes the inverted trace's colour.
    MathMode.InvertCh2 = 1;
    MathMode.NormalView = 0;
    mainWindow->triggerCh1Button->UserClick();
    mainWindow->triggerCh2Button->UserClick();
    EXPECT_EQ(FontColour(mainWindow->statusLabel), ScopeColors.Math2);
    MathMode = MathModeT{};

    mainWindow->triggerCh1Button->UserClick();
    EXPECT_EQ(Last()[6] & kSourceBit, 0);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), ScopeColors.Ch1);
}

TEST_F(FrontPanelTest, SourceAlreadySelectedSendsNothing) {
    ScopeClearRequest = 1;
    mainWindow->triggerCh1Button->UserClick();
    EXPECT_EQ(Packets(), 0);
    EXPECT_EQ(ScopeClearRequest, 0);  // only the pending clear was done
}

TEST_F(FrontPanelTest, SourceWithTriggerOffKeepsTheStatusColour) {
    mainWindow->triggerCh2Button->UserClick();
    EXPECT_EQ(Last()[6] & kSourceBit, kSourceBit);
    EXPECT_EQ(FontColour(mainWindow->statusLabel), ui::colors::Black);
}

TEST_F(FrontPanelTest, EdgeSetsTheFallingBit) {
    mainWindow->triggerEdgeDownButton->UserClick();
    EXPECT_EQ(Last()[6] & kFallingBit, kFallingBit);
    EXPECT_EQ(ScopeState.TriggerEdge, 0x00);
    EXPECT_TRUE(bigScreenPanel->triggerEdgeDownButton->Down());
    mainWindow->triggerEdgeUpButton->UserClick();
    EXPECT_EQ(Last()[6] & kFallingBit, 0);
    EXPECT_EQ(ScopeState.TriggerEdge, 0x20);
    EXPECT_TRUE(bigScreenPanel->triggerEdgeUpButton->Down());
}

TEST_F(FrontPanelTest, LevelIsSentInvertedAndMirrored) {
    ASSERT_EQ(mainWindow->triggerLevelSlider->Min(), 0);
    ASSERT_EQ(mainWindow->triggerLevelSlider->Max(), 255);
    ASSERT_EQ(mainWindow->triggerLevelSlider->Position(), 128);
    mainWindow->triggerLevelSlider->SetPosition(200);
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(Last()[4], 55);
    EXPECT_EQ(ScopeState.TriggerLevel, 200);
    EXPECT_EQ(ScopeState.TriggerLevelPos, 200);
    EXPECT_EQ(bigScreenPanel->triggerLevelSlider->Position(), 200);
    mainWindow->triggerLevelSlider->SetPosition(0);
    EXPECT_EQ(Last()[4], 255);
}

TEST_F(FrontPanelTest, DemoTriggerReadsTheLevelTheOtherWayRound) {
    DeviceLink.Demo = 1;
    mainWindow->triggerLevelSlider->SetPosition(200);
    EXPECT_EQ(ScopeState.TriggerLevel, 55);
    EXPECT_EQ(ScopeState.TriggerLevelPos, 200);
    EXPECT_EQ(Packets(), 0);
}

TEST_F(FrontPanelTest, TriggerPressedFromCodeInTheRecallOrder) {
    // [Trigger]: On, Off, CH1, CH2, Up, Down selected as stored (on, CH2,
    // falling), then the level slider.
    struct Step {
        ui::SpeedButton* button;
        bool stored;
        void (MainWindow::*handler)(ui::Object*);
    };
    const Step steps[] = {{mainWindow->triggerOnButton, true, &MainWindow::OnTriggerOnClick},
                          {mainWindow->triggerOffButton, false, &MainWindow::OnTriggerOffClick},
                          {mainWindow->triggerCh1Button, false, &MainWindow::OnTriggerCh1Click},
                          {mainWindow->triggerCh2Button, true, &MainWindow::OnTriggerCh2Click},
                          {mainWindow->triggerEdgeUpButton, false, &MainWindow::OnTriggerEdgeUpClick},
                          {mainWindow->triggerEdgeDownButton, true, &MainWindow::OnTriggerEdgeDownClick}};
    for (const Step& s : steps) {
        s.button->SetDown(s.stored);
        if (s.button->Down()) (mainWindow->*s.handler)(mainWindow);
    }
    mainWindow->triggerLevelSlider->SetPosition(90);
    mainWindow->OnTriggerLevelChange(mainWindow);
    EXPECT_EQ(Last()[6] & (kSourceBit | kOnBit | kFallingBit), kSourceBit | kOnBit | kFallingBit);
    EXPECT_EQ(Last()[4], 165);
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Trigger on");
    EXPECT_TRUE(bigScreenPanel->triggerCh2Button->Down());
    EXPECT_TRUE(bigScreenPanel->triggerEdgeDownButton->Down());
}

}  // namespace
