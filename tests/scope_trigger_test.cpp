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
    Form1->SpeedButton7->UserClick();
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(Last()[6] & kOnBit, kOnBit);
    EXPECT_EQ(ScopeState.TriggerMode, 0x00);
    EXPECT_EQ(TriggerWasOn, 1);
    EXPECT_EQ(TriggerLevelLineOnScreen, 1);
    EXPECT_TRUE(Form1->Timer2->Enabled());
    EXPECT_EQ(Form1->Label3->Caption(), "Trigger on");
    EXPECT_EQ(Form11->Label3->Caption(), "Trigger on");
    EXPECT_EQ(Form1->Panel2->GetColor(), ui::Color(12628144));
    EXPECT_EQ(Form11->Panel2->GetColor(), ui::Color(12628144));
    EXPECT_EQ(FontColour(Form1->Label3), ScopeColors.Ch1);
    EXPECT_TRUE(Form11->SpeedButton7->Down());

    Form1->SpeedButton8->UserClick();
    EXPECT_EQ(Last()[6] & kOnBit, 0);
    EXPECT_EQ(TriggerWasOn, 0);
    EXPECT_EQ(TriggerLevelLineOnScreen, 0);
    EXPECT_FALSE(Form1->Timer2->Enabled());
    EXPECT_EQ(Form1->Label3->Caption(), "Trigger off");
    EXPECT_EQ(Form1->Panel2->GetColor(), ui::colors::BtnFace);
    EXPECT_EQ(FontColour(Form1->Label3), ui::colors::Black);
    EXPECT_TRUE(Form11->SpeedButton8->Down());
}

TEST_F(FrontPanelTest, SourceSetsBitZeroAndTheStatusColour) {
    Form1->SpeedButton7->UserClick();
    Forget();
    Form1->SpeedButton4->UserClick();
    // asetus, then the level handler sends it once more.
    EXPECT_EQ(Packets(), 2);
    EXPECT_EQ(Last()[6] & kSourceBit, kSourceBit);
    EXPECT_EQ(ScopeState.TriggerSource, 0x00);
    EXPECT_EQ(FontColour(Form1->Label3), ScopeColors.Ch2);
    EXPECT_EQ(FontColour(Form11->Label3), ScopeColors.Ch2);
    EXPECT_TRUE(Form11->SpeedButton4->Down());

    // While CH2 is shown inverted the status takes the inverted trace's colour.
    MathMode.InvertCh2 = 1;
    MathMode.NormalView = 0;
    Form1->SpeedButton3->UserClick();
    Form1->SpeedButton4->UserClick();
    EXPECT_EQ(FontColour(Form1->Label3), ScopeColors.Math2);
    MathMode = MathModeT{};

    Form1->SpeedButton3->UserClick();
    EXPECT_EQ(Last()[6] & kSourceBit, 0);
    EXPECT_EQ(FontColour(Form1->Label3), ScopeColors.Ch1);
}

TEST_F(FrontPanelTest, SourceAlreadySelectedSendsNothing) {
    ScopeClearRequest = 1;
    Form1->SpeedButton3->UserClick();
    EXPECT_EQ(Packets(), 0);
    EXPECT_EQ(ScopeClearRequest, 0);  // only the pending clear was done
}

TEST_F(FrontPanelTest, SourceWithTriggerOffKeepsTheStatusColour) {
    Form1->SpeedButton4->UserClick();
    EXPECT_EQ(Last()[6] & kSourceBit, kSourceBit);
    EXPECT_EQ(FontColour(Form1->Label3), ui::colors::Black);
}

TEST_F(FrontPanelTest, EdgeSetsTheFallingBit) {
    Form1->SpeedButton6->UserClick();
    EXPECT_EQ(Last()[6] & kFallingBit, kFallingBit);
    EXPECT_EQ(ScopeState.TriggerEdge, 0x00);
    EXPECT_TRUE(Form11->SpeedButton6->Down());
    Form1->SpeedButton5->UserClick();
    EXPECT_EQ(Last()[6] & kFallingBit, 0);
    EXPECT_EQ(ScopeState.TriggerEdge, 0x20);
    EXPECT_TRUE(Form11->SpeedButton5->Down());
}

TEST_F(FrontPanelTest, LevelIsSentInvertedAndMirrored) {
    ASSERT_EQ(Form1->TrackBar3->Min(), 0);
    ASSERT_EQ(Form1->TrackBar3->Max(), 255);
    ASSERT_EQ(Form1->TrackBar3->Position(), 128);
    Form1->TrackBar3->SetPosition(200);
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(Last()[4], 55);
    EXPECT_EQ(ScopeState.TriggerLevel, 200);
    EXPECT_EQ(ScopeState.TriggerLevelPos, 200);
    EXPECT_EQ(Form11->TrackBar3->Position(), 200);
    Form1->TrackBar3->SetPosition(0);
    EXPECT_EQ(Last()[4], 255);
}

TEST_F(FrontPanelTest, DemoTriggerReadsTheLevelTheOtherWayRound) {
    DemoMode = 1;
    Form1->TrackBar3->SetPosition(200);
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
        void (TForm1::*handler)(ui::Object*);
    };
    const Step steps[] = {{Form1->SpeedButton7, true, &TForm1::SpeedButton7Click},
                          {Form1->SpeedButton8, false, &TForm1::SpeedButton8Click},
                          {Form1->SpeedButton3, false, &TForm1::SpeedButton3Click},
                          {Form1->SpeedButton4, true, &TForm1::SpeedButton4Click},
                          {Form1->SpeedButton5, false, &TForm1::SpeedButton5Click},
                          {Form1->SpeedButton6, true, &TForm1::SpeedButton6Click}};
    for (const Step& s : steps) {
        s.button->SetDown(s.stored);
        if (s.button->Down()) (Form1->*s.handler)(Form1);
    }
    Form1->TrackBar3->SetPosition(90);
    Form1->TrackBar3Change(Form1);
    EXPECT_EQ(Last()[6] & (kSourceBit | kOnBit | kFallingBit), kSourceBit | kOnBit | kFallingBit);
    EXPECT_EQ(Last()[4], 165);
    EXPECT_EQ(Form1->Label3->Caption(), "Trigger on");
    EXPECT_TRUE(Form11->SpeedButton4->Down());
    EXPECT_TRUE(Form11->SpeedButton6->Down());
}

}  // namespace
