// "Colors...", the Color dialog and its schemes, "Bright Grid", and the
// Warnings and About boxes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "scope/windows/main_form.h"
#include "platform/os/ini_file.h"
#include "recorder/recorder_form.h"
#include "device/scope_commands.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/program_fixture.h"
#include "tests/support/recorded_starts.h"

namespace {

// Packs red into the low byte, green into the next and blue into the third, so Rgb(10, 200, 30) is
// 10 + 200 * 256 + 30 * 65536; every expected colour in these tests is built this way so it
// compares equal to the stored value.
constexpr ui::Color Rgb(int r, int g, int b) { return ui::Color(r | (g << 8) | (b << 16)); }

// Each test gets its own program started in demo mode from a fresh settings file, with the
// start-up message box already answered.
class ScopeColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings file must exist before Start so start-up reads demo mode and the site link;
        // the About test later expects that same link as the opener's only argument.
        test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n[Links]\r\nMakerSite=https://example.org/\r\n");
        p.Start();
        // Queued before RunStartup because start-up shows this box and takes the answer; the first
        // test's AllAnswersUsed check would fail if it were left over.
        p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
        p.RunStartup();
    }

    // The dialog's next showing runs `script` (which presses its buttons).
    void WithDialog(std::function<void(ColorsDialog&)> script) {
        // The lambda keeps its own copy of the script, so it still runs when the dialog is shown
        // later by the menu click; the form is cast down because the queue hands over a plain
        // form.
        p.backend().QueueModal("colorsDialog", [script](ui::Form& f) { script(static_cast<ColorsDialog&>(f)); });
    }

    // Reads the main picture; (2, 2) is the spot these tests use to see the background colour.
    static ui::Color Pixel(int x, int y) { return mainWindow->scopeImage->Picture().At(x, y); }

    test::ProgramFixture p;
};

// One queued colour answers the one colour-picker call that the Ch1 button makes; OK must then
// carry it to the scope pens, the recorder colours and both labels.
TEST_F(ScopeColorsTest, OkKeepsAChosenColourAndRemakesPensAndTheRecorderColours) {
    const ui::Color background = UserColors.Scope.Background;
    p.backend().QueueColor(Rgb(10, 200, 30));
    WithDialog([](ColorsDialog& d) {
        // Index 1 is the Ch1 button and index 0 the background button, as the other tests use
        // them.
        d.ColorButtons[1]->UserClick();  // Ch1
        EXPECT_TRUE(d.ColorButtons[1]->Down());
        // The sample shows the new colour on its Ch1 line at once.
        EXPECT_EQ(d.sampleImage->Picture().At(5, 10), Rgb(10, 200, 30));
        d.OKBtn->UserClick();
    });
    mainWindow->colorsMenuItem->Click();
    EXPECT_EQ(UserColors.Scope.Ch1, Rgb(10, 200, 30));
    EXPECT_EQ(UserColors.Scope.Background, background);
    // The pen depends on both the channel colour and the background, so it is checked against the
    // unchanged background.
    EXPECT_EQ(ScopeScreen.Pens.Ch1, XorPenFor(Rgb(10, 200, 30), background));
    EXPECT_EQ(UserColors.Recorder.Ch1, Rgb(10, 200, 30));
    // The recorder applied them too.
    ASSERT_TRUE(instrument.recorderChannelsOn.Ch1);
    // Only meaningful because the recorder's Ch1 channel is on, which the line above makes a
    // precondition.
    EXPECT_EQ(recorderWindow->ch1Label->GetFont().color, Rgb(10, 200, 30));
    EXPECT_EQ(mainWindow->ch1Panel.label->GetFont().color, Rgb(10, 200, 30));
    // Confirms the demo answer and the queued colour were both taken, so the picker was opened
    // exactly as often as colours were queued.
    EXPECT_TRUE(p.backend().AllAnswersUsed());
}

TEST_F(ScopeColorsTest, CancelKeepsTheNewChannelColourButRestoresTheBackground) {
    const ui::Color background = UserColors.Scope.Background;
    // Colours are taken in queue order: the first by the background button, the second by the Ch1
    // button.
    p.backend().QueueColor(Rgb(1, 2, 3));
    p.backend().QueueColor(Rgb(50, 60, 70));
    WithDialog([](ColorsDialog& d) {
        d.ColorButtons[0]->UserClick();  // Background
        d.ColorButtons[1]->UserClick();  // Ch1
        d.CancelBtn->UserClick();
    });
    mainWindow->colorsMenuItem->Click();
    EXPECT_EQ(UserColors.Scope.Background, background);
    EXPECT_EQ(UserColors.Scope.Ch1, Rgb(50, 60, 70));
    // The pixel shows the old background, so the picture itself was put back, not only the stored
    // colour.
    EXPECT_EQ(Pixel(2, 2), background);
}

TEST_F(ScopeColorsTest, EscapeCancelsAndEnterAccepts) {
    const ui::Color background = UserColors.Scope.Background;
    p.backend().QueueColor(Rgb(9, 9, 9));
    // Escape must act as Cancel and Return as OK, each on a fresh showing of the dialog.
    WithDialog([](ColorsDialog& d) {
        d.ColorButtons[0]->UserClick();
        d.UserKeyDown(ui::vk::Escape, {});
    });
    mainWindow->colorsMenuItem->Click();
    EXPECT_EQ(UserColors.Scope.Background, background);

    // Queued again because the first showing used up the earlier colour.
    p.backend().QueueColor(Rgb(9, 9, 9));
    WithDialog([](ColorsDialog& d) {
        d.ColorButtons[0]->UserClick();
        d.UserKeyDown(ui::vk::Return, {});
    });
    mainWindow->colorsMenuItem->Click();
    EXPECT_EQ(UserColors.Scope.Background, Rgb(9, 9, 9));
    EXPECT_EQ(Pixel(2, 2), Rgb(9, 9, 9));
}

// black picks which scheme button the case clicks; the four colours are what that scheme must
// leave behind.
struct SchemeCase {
    const char* name;
    bool black;
    ui::Color background, ch1, ch2, darkGrid;
};

void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

class ColourSchemes : public ScopeColorsTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(ColourSchemes, AreAppliedToPixelsPensAndTheSettingsFile) {
    const SchemeCase& c = GetParam();
    // Start from the other scheme so every colour changes.
    UserColors.Scope.Background = Rgb(1, 1, 1);
    // The button is chosen per case; no OK is clicked, so the scheme buttons themselves end the
    // dialog with their colours kept.
    WithDialog([&c](ColorsDialog& d) { (c.black ? d.BlackBtn : d.BrightBtn)->UserClick(); });
    mainWindow->colorsMenuItem->Click();
    EXPECT_EQ(UserColors.Scope.Background, c.background);
    EXPECT_EQ(UserColors.Scope.Ch1, c.ch1);
    EXPECT_EQ(UserColors.Scope.Ch2, c.ch2);
    EXPECT_EQ(ScopeScreen.Pens.Ch2, XorPenFor(c.ch2, c.background));
    EXPECT_EQ(ScopeScreen.Grid.InUse, c.darkGrid);
    // The pixel at Origin.X + 50 lies on a vertical grid line, since divisions are 50 pixels wide.
    EXPECT_EQ(Pixel(2, 2), c.background);
    // A graticule line in the dark grid colour.
    EXPECT_EQ(Pixel(MainPicture.Origin.X + 50, MainPicture.Origin.Y + 5), c.darkGrid);

    // Closing the main window ends the application and saves the colours; the file is read only
    // after that, and -1 as default makes a missing key fail instead of matching.
    mainWindow->Close();
    ASSERT_TRUE(ui::App().Terminated());
    os::IniFile ini(p.home().OrvexIni());
    EXPECT_EQ(ui::Color(ini.ReadInteger("Colors", "Background", -1)), c.background);
    EXPECT_EQ(ui::Color(ini.ReadInteger("Colors", "Ch1", -1)), c.ch1);
    EXPECT_EQ(ui::Color(ini.ReadInteger("Colors", "Dark_Grid", -1)), c.darkGrid);
}

INSTANTIATE_TEST_SUITE_P(Schemes, ColourSchemes,
                         ::testing::Values(SchemeCase{"Black", true, Rgb(0, 0, 0), Rgb(255, 255, 0), Rgb(0, 255, 0),
                                                      Rgb(0, 0, 128)},
                                           SchemeCase{"Bright", false, Rgb(255, 255, 245), Rgb(0, 0, 220),
                                                      Rgb(220, 0, 0), Rgb(192, 192, 192)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Black scheme is chosen in one showing; a Cancel in a later showing must not bring that
// scheme's Ch1 back over the newly picked colour.
TEST_F(ScopeColorsTest, AnEarlierSchemeIsNotAppliedAgainByALaterCancel) {
    WithDialog([](ColorsDialog& d) { d.BlackBtn->UserClick(); });
    mainWindow->colorsMenuItem->Click();
    p.backend().QueueColor(Rgb(200, 100, 50));
    WithDialog([](ColorsDialog& d) {
        d.ColorButtons[1]->UserClick();
        d.CancelBtn->UserClick();
    });
    mainWindow->colorsMenuItem->Click();
    EXPECT_EQ(UserColors.Scope.Ch1, Rgb(200, 100, 50));
}

// Clicked twice so the test ends where it began; each time the Big Screen panel's item, the grid
// colour in use and a grid pixel must agree with the main item.
TEST_F(ScopeColorsTest, BrightGridTogglesTheGridColourOnBothMenus) {
    const bool before = mainWindow->brightGridMenuItem->Checked();
    mainWindow->brightGridMenuItem->Click();
    EXPECT_NE(mainWindow->brightGridMenuItem->Checked(), before);
    EXPECT_EQ(bigScreenPanel->brightGridMenuItem->Checked(), mainWindow->brightGridMenuItem->Checked());
    const ui::Color expected = mainWindow->brightGridMenuItem->Checked() ? ScopeScreen.Grid.Bright : ScopeScreen.Grid.Dark;
    EXPECT_EQ(ScopeScreen.Grid.InUse, expected);
    EXPECT_EQ(Pixel(MainPicture.Origin.X + 50, MainPicture.Origin.Y + 5), expected);
    mainWindow->brightGridMenuItem->Click();
    EXPECT_EQ(mainWindow->brightGridMenuItem->Checked(), before);
    EXPECT_EQ(ScopeScreen.Grid.InUse, before ? ScopeScreen.Grid.Bright : ScopeScreen.Grid.Dark);
}

TEST_F(ScopeColorsTest, WarningsShowOnceTheBoxIsTicked) {
    // Both probes go to x1 first, so the last press leaves exactly one channel at x10, which shows
    // the warning.
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X1);
    mainWindow->ch2Panel.PressProbe(scope_settings::Probe::X1);
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X10);  // CH1 x10, CH2 x1
    ASSERT_TRUE(probeWarningDialog->Visible());
    probeWarningDialog->dontShowAgainCheckBox->UserClick();
    // The option is set by ticking the box alone, before OK is pressed.
    EXPECT_EQ(ScopeOptions.X10WarningOff, 1);
    probeWarningDialog->okButton->UserClick();
    EXPECT_FALSE(probeWarningDialog->Visible());

    // A new x1 to x10 change would show the warning again if the option were not kept.
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X1);
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X10);
    EXPECT_FALSE(probeWarningDialog->Visible());
}

TEST_F(ScopeColorsTest, AboutBoxTextsAndItsLinkOpenTheMakersSite) {
    // Records start requests instead of running programs, so the opener's path and arguments can
    // be checked.
    test::RecordedStarts starts;
    // The desktop's opener, found through PATH.
    const std::string bin = p.home().Path() + "/bin";
    // A do-nothing opener script in the test's own bin directory, made executable so a PATH search
    // accepts it.
    test::WriteFile(bin + "/xdg-open", "#!/bin/sh\nexit 0\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    // PATH holds only that directory, so the opener found is the script; it is put back right
    // after the click, before any assertion can end the test.
    setenv("PATH", bin.c_str(), 1);
    EXPECT_EQ(aboutDialog->Version->Caption(), "Version 1.05");
    EXPECT_EQ(aboutDialog->descriptionLabel->Caption(), "Software for Tarnwick Orvex");
    aboutDialog->webSiteLabel->Click();
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(starts.requests.size(), 1u);
    EXPECT_EQ(starts.requests[0].program, bin + "/xdg-open");
    EXPECT_EQ(starts.requests[0].args, std::vector<std::string>{"https://example.org/"});
    // Return closes the modal About box when the menu shows it.
    p.backend().QueueModal("aboutDialog", [](ui::Form& f) { f.UserKeyDown(ui::vk::Return, {}); });
    mainWindow->aboutMenuItem->Click();
    EXPECT_FALSE(aboutDialog->Visible());
    // Centred on the headless 1920 x 1080 screen.
    EXPECT_EQ(aboutDialog->Left(), (1920 - aboutDialog->Width()) / 2);
}

}  // namespace
