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

// Hot key id that the main window answers by toggling the Big Screen; any other id, such as 98, is
// ignored.
constexpr int kAltB = 99;

// Writes an INI with demo mode on and the hardware dialog off, appends extraIni so a caller can
// add whole sections, then starts the program. The OK answer is queued before RunStartup so the
// demo-mode message that start-up shows is answered without a user.
void StartDemo(test::ProgramFixture& p, const std::string& extraIni = {}) {
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n[Menu]\r\nHWdialog=0\r\n" + extraIni);
    p.Start();
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    p.RunStartup();
}

TEST(BigScreenButton, AltBShowsAndHidesTheBigScreenAndTogglesTheButton) {
    test::ProgramFixture p;
    StartDemo(p);
    // ASSERT rather than EXPECT, because none of the checks below mean anything if the hot key was
    // not handled.
    ASSERT_TRUE(p.backend().PressHotKey(kAltB));
    EXPECT_TRUE(mainWindow->bigScreenButton->Down());
    EXPECT_TRUE(bigScreenWindow->Visible());
    EXPECT_EQ(ScopeOptions.BigScreenShown, 1);
    // Showing the Big Screen clears its own picture but leaves no clear pending.
    EXPECT_EQ(ScopeScreen.ClearRequest, 0);
    // Shown with a fresh picture: its graticule and the time/div text at its
    // own place (the main picture's X + 592 is the Big Screen's X + 892).
    const ui::Canvas& big = bigScreenWindow->scopeImage->GetCanvas();
    // The Big Screen's origin is (16, 21), and 50 across and 64 down lies on a graticule line, so
    // this pixel has the grid colour only if the Big Screen was freshly cleared when it was shown.
    EXPECT_EQ(bigScreenWindow->scopeImage->Picture().At(16 + 50, 21 + 64), ScopeScreen.Grid.InUse);
    // Guards the dereference on the next line.
    ASSERT_NE(big.LastTextAt(16 + 892, 3), nullptr);
    EXPECT_EQ(big.LastTextAt(16 + 892, 3)->text, ScopeScreen.Texts.TimeDiv);

    // A second press undoes the first, which puts the button up and sets BigScreenShown back to 0.
    ASSERT_TRUE(p.backend().PressHotKey(kAltB));
    EXPECT_FALSE(mainWindow->bigScreenButton->Down());
    EXPECT_FALSE(bigScreenWindow->Visible());
    EXPECT_EQ(ScopeOptions.BigScreenShown, 0);
}

// A clear the main picture still waits for (a pasted picture stays until the
// next clear) survives the Big Screen being shown: the Big Screen gets its
// fresh picture, the main picture is wiped by its own next clear.
TEST(BigScreenButton, ShowingTheBigScreenKeepsTheMainPicturesPendingClear) {
    test::ProgramFixture p;
    StartDemo(p);
    // A 6×6 green bitmap is pasted, so pixel (5, 5) of the main picture is green. The paste leaves
    // ClearRequest at 1.
    p.backend().SetClipboardBitmap(ui::Bitmap(6, 6, 0x00FF00));
    mainWindow->pasteMenuItem->Click();
    // A reference, so the later checks read the main picture's current pixels and not a copy.
    const ui::Bitmap& main = mainWindow->scopeImage->Picture();
    ASSERT_EQ(main.At(5, 5), 0x00FF00u);
    ASSERT_EQ(ScopeScreen.ClearRequest, 1);

    mainWindow->bigScreenButton->UserClick();
    ASSERT_TRUE(bigScreenWindow->Visible());
    EXPECT_EQ(bigScreenWindow->scopeImage->Picture().At(16 + 50, 21 + 64), ScopeScreen.Grid.InUse);
    EXPECT_EQ(main.At(5, 5), 0x00FF00u);
    // Clearing the Big Screen did not consume the main picture's request.
    EXPECT_EQ(ScopeScreen.ClearRequest, 1);

    // The main picture's own clear takes the request and wipes the pasted pixels.
    ClearScreenIfRequested(MainPicture);
    EXPECT_NE(main.At(5, 5), 0x00FF00u);
    EXPECT_EQ(ScopeScreen.ClearRequest, 0);
}

TEST(BigScreenButton, OtherHotKeyIdsDoNothing) {
    test::ProgramFixture p;
    StartDemo(p);
    // Calls the handler directly with an id next to kAltB.
    mainWindow->HotKey(98);
    EXPECT_FALSE(mainWindow->bigScreenButton->Down());
    EXPECT_FALSE(bigScreenWindow->Visible());
}

TEST(BigScreenButton, ClickingTheButtonDoesWhatTheHotKeyDoes) {
    test::ProgramFixture p;
    StartDemo(p);
    mainWindow->bigScreenButton->UserClick();
    EXPECT_TRUE(bigScreenWindow->Visible());
    EXPECT_EQ(ScopeOptions.BigScreenShown, 1);
    mainWindow->bigScreenButton->UserClick();
    EXPECT_FALSE(bigScreenWindow->Visible());
    EXPECT_EQ(ScopeOptions.BigScreenShown, 0);
}

TEST(BigScreenButton, ClosingTheBigScreenPutsTheButtonUp) {
    test::ProgramFixture p;
    StartDemo(p);
    mainWindow->bigScreenButton->UserClick();
    bigScreenWindow->Close();
    EXPECT_FALSE(mainWindow->bigScreenButton->Down());
    EXPECT_FALSE(bigScreenWindow->Visible());
    EXPECT_EQ(ScopeOptions.BigScreenShown, 0);
}

TEST(BigScreenButton, TimerSevenShowsTheBigScreenOnceAHundredMillisecondsLater) {
    test::ProgramFixture p;
    StartDemo(p);
    // The button is put down without a click, so only the timer's handler can show the window.
    mainWindow->bigScreenButton->SetDown(true);
    mainWindow->bigScreenReshowTimer->SetEnabled(true);
    // At 90 ms the 100 ms interval has not elapsed, and the extra 20 ms make 110 ms, which passes
    // it once.
    p.app().RunFor(90);
    EXPECT_FALSE(bigScreenWindow->Visible());
    p.app().RunFor(20);
    EXPECT_TRUE(bigScreenWindow->Visible());
    // The timer disables itself after firing, so the window is shown only once.
    EXPECT_FALSE(mainWindow->bigScreenReshowTimer->Enabled());
    EXPECT_EQ(ScopeOptions.BigScreenShown, 1);
}

TEST(BigScreenButton, OpenAtCloseIsOpenAgainAtTheNextStart) {
    test::ProgramFixture first;
    StartDemo(first);
    mainWindow->bigScreenButton->UserClick();
    // Closing the main window ends the application and stores the Big Screen's visibility.
    mainWindow->Close();
    ASSERT_TRUE(ui::App().Terminated());
    // The default is false, so a missing key fails the check just as a stored 0 would.
    EXPECT_TRUE(os::IniFile(first.home().OrvexIni()).ReadBool("Big_Screen", "Visible", false));
}

TEST(BigScreenButton, StartUpReopensTheBigScreenKeptVisible) {
    test::ProgramFixture p;
    // The appended section is what start-up reads to decide whether to re-open the Big Screen.
    StartDemo(p, "[Big_Screen]\r\nVisible=1\r\n");
    EXPECT_TRUE(mainWindow->bigScreenButton->Down());
    EXPECT_TRUE(bigScreenWindow->Visible());
    EXPECT_EQ(ScopeOptions.BigScreenShown, 1);
}

TEST(BigScreenButton, CaptionAndGrabberHint) {
    test::ProgramFixture p;
    // Only Start is called, with no demo INI and no RunStartup, so these checks see the state the
    // windows have after they are built.
    p.Start();
    EXPECT_EQ(mainWindow->bigScreenButton->Caption(), "Big Screen");
    EXPECT_EQ(mainWindow->probeTestButton->Caption(), "Probe Test");
    EXPECT_EQ(mainWindow->levelGrabberButton->Caption(), "10110010");
    EXPECT_EQ(mainWindow->levelGrabberButton->Hint(), "Digital level grabber for code import");
    EXPECT_EQ(mainWindow->displayPanel.functionGeneratorButton->Caption(), "Function Generator");
    EXPECT_EQ(mainWindow->displayPanel.circuitAnalyzerButton->Caption(), "Circuit Analyzer");
    EXPECT_EQ(mainWindow->displayPanel.transientRecorderButton->Caption(), "Transient Recorder");
    // KeyPreview lets the Big Screen form see key events before its controls do.
    EXPECT_TRUE(bigScreenWindow->KeyPreview());
    EXPECT_FALSE(mainWindow->exitToLauncherMenuItem->Visible());
    EXPECT_EQ(mainWindow->clearOnRunSingleMenuItem->Parent(), mainWindow->viewMenu);
}

}  // namespace
