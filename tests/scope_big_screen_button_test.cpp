// The "Big Screen" button, the global hot key Alt+B, the recorder's
// re-showing timer, the Big Screen's own close box and the start-up's
// re-opening of a Big Screen that was open at the last close.
#include <gtest/gtest.h>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "platform/os/ini_file.h"
#include "scope/display/display.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr int kAltB = 99;

void StartDemo(test::ProgramFixture& p, const std::string& extraIni = {}) {
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n[Menu]\r\nHWdialog=0\r\n" + extraIni);
    p.Start();
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    p.RunStartup();
}

TEST(BigScreenButton, AltBShowsAndHidesTheBigScreenAndTogglesTheButton) {
    test::ProgramFixture p;
    StartDemo(p);
    ASSERT_TRUE(p.backend().PressHotKey(kAltB));
    EXPECT_TRUE(Form1->GrSpeedButton1->Down());
    EXPECT_TRUE(Form10->Visible());
    EXPECT_EQ(BigScreenShown, 1);
    EXPECT_EQ(ScopeClearRequest, 0);
    // Shown with a fresh picture: its graticule and the time/div text at its
    // own place (the main picture's X + 592 is the Big Screen's X + 892).
    const ui::Canvas& big = Form10->Image10->GetCanvas();
    EXPECT_EQ(Form10->Image10->Picture().At(16 + 50, 21 + 64), GridColor);
    ASSERT_NE(big.LastTextAt(16 + 892, 3), nullptr);
    EXPECT_EQ(big.LastTextAt(16 + 892, 3)->text, ScreenText.TimeDiv);

    ASSERT_TRUE(p.backend().PressHotKey(kAltB));
    EXPECT_FALSE(Form1->GrSpeedButton1->Down());
    EXPECT_FALSE(Form10->Visible());
    EXPECT_EQ(BigScreenShown, 0);
}

TEST(BigScreenButton, OtherHotKeyIdsDoNothing) {
    test::ProgramFixture p;
    StartDemo(p);
    Form1->HotKey(98);
    EXPECT_FALSE(Form1->GrSpeedButton1->Down());
    EXPECT_FALSE(Form10->Visible());
}

TEST(BigScreenButton, ClickingTheButtonDoesWhatTheHotKeyDoes) {
    test::ProgramFixture p;
    StartDemo(p);
    Form1->GrSpeedButton1->UserClick();
    EXPECT_TRUE(Form10->Visible());
    EXPECT_EQ(BigScreenShown, 1);
    Form1->GrSpeedButton1->UserClick();
    EXPECT_FALSE(Form10->Visible());
    EXPECT_EQ(BigScreenShown, 0);
}

TEST(BigScreenButton, ClosingTheBigScreenPutsTheButtonUp) {
    test::ProgramFixture p;
    StartDemo(p);
    Form1->GrSpeedButton1->UserClick();
    Form10->Close();
    EXPECT_FALSE(Form1->GrSpeedButton1->Down());
    EXPECT_FALSE(Form10->Visible());
    EXPECT_EQ(BigScreenShown, 0);
}

TEST(BigScreenButton, TimerSevenShowsTheBigScreenOnceAHundredMillisecondsLater) {
    test::ProgramFixture p;
    StartDemo(p);
    Form1->GrSpeedButton1->SetDown(true);
    Form1->Timer7->SetEnabled(true);
    p.app().RunFor(90);
    EXPECT_FALSE(Form10->Visible());
    p.app().RunFor(20);
    EXPECT_TRUE(Form10->Visible());
    EXPECT_FALSE(Form1->Timer7->Enabled());
    EXPECT_EQ(BigScreenShown, 1);
}

TEST(BigScreenButton, OpenAtCloseIsOpenAgainAtTheNextStart) {
    test::ProgramFixture first;
    StartDemo(first);
    Form1->GrSpeedButton1->UserClick();
    Form1->Close();
    ASSERT_TRUE(ui::App().Terminated());
    EXPECT_TRUE(os::IniFile(first.home().OrvexIni()).ReadBool("Big_Screen", "Visible", false));
}

TEST(BigScreenButton, StartUpReopensTheBigScreenKeptVisible) {
    test::ProgramFixture p;
    StartDemo(p, "[Big_Screen]\r\nVisible=1\r\n");
    EXPECT_TRUE(Form1->GrSpeedButton1->Down());
    EXPECT_TRUE(Form10->Visible());
    EXPECT_EQ(BigScreenShown, 1);
}

TEST(BigScreenButton, CaptionAndGrabberHint) {
    test::ProgramFixture p;
    p.Start();
    EXPECT_EQ(Form1->GrSpeedButton1->Caption(), "Big Screen");
    EXPECT_EQ(Form1->GrSpeedButton2->Caption(), "Probe Test");
    EXPECT_EQ(Form1->GrSpeedButton15->Caption(), "10110010");
    EXPECT_EQ(Form1->GrSpeedButton15->Hint(), "Digital level grabber for code import");
    EXPECT_EQ(Form1->SpeedButton25->Caption(), "Function Generator");
    EXPECT_EQ(Form1->SpeedButton26->Caption(), "Circuit Analyzer");
    EXPECT_EQ(Form1->SpeedButton27->Caption(), "Transient Recorder");
    EXPECT_TRUE(Form10->KeyPreview());
    EXPECT_FALSE(Form1->ExittoMenu1->Visible());
    EXPECT_EQ(Form1->ClearDisplayonRunSingle1->Parent(), Form1->View1);
}

}  // namespace
