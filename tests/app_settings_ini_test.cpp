/*
 * Tests how the program reads its settings file at start and writes it back when the main window
 * closes. Most tests hand settings text to the fixture's demo-mode start, check the values in
 * force and in dialogs, close the main window, then reopen the written file with os::IniFile and
 * compare keys. Reading the file is only meaningful once ui::App().Terminated() holds, because the
 * close path can be refused and retried later by a timer. Other tests cover defaults without a
 * file, window bounds mended to fit the screen, failed writes reported as error boxes, and a start
 * with no usable home folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_state.h"
#include "platform/os/folders.h"
#include "platform/os/ini_file.h"
#include "recorder/recorder_windows.h"
#include "scope/windows/control_panel.h"
#include "scope/windows/measure_window.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/program_fixture.h"

namespace {
// Starts in demo mode (no dialogs but the demo message).
void StartDemo(test::ProgramFixture& p, const std::string& extraIni = {}) {
    // Thin wrapper so every test starts the same way; the optional text is given to the fixture's
    // start as settings content, with the \r\n line ends every caller here writes.
    p.StartInDemoMode(extraIni);
}
}  // namespace

// One start sets a value in every section, so a single close shows both what was read and what is
// written, including keys the input never gave.
TEST(SettingsIni, EveryKeyRoundTripsThroughAClose) {
    test::ProgramFixture p;
    StartDemo(p,
              "[Calibration]\r\noffs_1=101\r\noffs_2=102\r\nv5_offs1=3\r\nv5_offs2=4\r\n"
              "Ch1_pos0=120\r\nCh1_pos1=30\r\nCh1_pos2=220\r\nCh2_pos0=121\r\nCh2_pos1=31\r\n"
              "Ch2_pos2=221\r\nCh1_ad0=110\r\nCh1_ad1=70\r\nCh1_ad2=160\r\nCh2_ad0=111\r\n"
              "Ch2_ad1=71\r\nCh2_ad2=161\r\n"
              "[Menu]\r\nBrightGrid_rec=1\r\nBrightGrid_dso=1\r\nDot_Join=0\r\nHWdialog=0\r\n"
              "RMS_on=1\r\ndBm_on=1\r\nRate_on=1\r\nNoNote=1\r\nSaveRecallLastSettings=1\r\n"
              "ShowHistoryHint=0\r\nBodehelp=0\r\nPhasehelp=0\r\nClearDisplay=1\r\nSkin=4\r\n"
              "[Persistence]\r\nNormalPersistence=0\r\nVariablePersistence=1\r\nDuration=31\r\n"
              "Duration2=127\r\nNumber_of_Acquisitions=7\r\nLowColor=3\r\nHighColor=40\r\n"
              "[Colors]\r\nBackground=1\r\nCh1=2\r\nCh2=3\r\nMath1=4\r\nMath2=5\r\nDark_Grid=6\r\n"
              "Bright_Grid=7\r\nTime_Marker=8\r\n"
              "[ScopeMainForm]\r\nTop=50\r\nLeft=60\r\nWidth=1000\r\nHeight=650\r\n");
    // offs_1=101 from the text lands in the channel 1 offset, showing the Calibration section is
    // read into instrument.calibration.
    EXPECT_EQ(instrument.calibration.Ch1OffsetAt3V, 101);
    EXPECT_EQ(instrument.calibration.Ch2AdcHigh, 161);
    EXPECT_EQ(ScopeOptions.DotJoin, 0);
    // A start without any file leaves Pending at 1 (see MissingFileGivesDefaults), so 0 here comes
    // from the given settings.
    EXPECT_EQ(SelfCalibration.Pending, 0);
    EXPECT_TRUE(mainWindow->brightGridMenuItem->Checked());
    EXPECT_TRUE(mainWindow->saveRecallLastSettingsMenuItem->Checked());
    EXPECT_TRUE(mainWindow->clearOnRunSingleMenuItem->Checked());
    // VariablePersistence=1 with NormalPersistence=0 selects the variable mode menu item and
    // unchecks the infinite one.
    EXPECT_TRUE(mainWindow->variablePersistenceMenuItem->Checked());
    EXPECT_FALSE(mainWindow->infinitePersistenceMenuItem->Checked());
    EXPECT_EQ(ScopeOptions.SelectedSkin, 4);
    EXPECT_EQ(UserColors.Scope.TimeMarker, 8u);
    // Duration2=127 is kept as the graded duration; Duration=31 goes elsewhere and is only checked
    // in the written file.
    EXPECT_EQ(PersistenceSettings.GradedDuration, 127);
    // The persistence dialog's edits show the loaded values, so the dialog and the settings agree
    // from the start.
    EXPECT_EQ(persistenceOptionsDialog->acquisitionsEdit->Text(), "7");
    EXPECT_EQ(persistenceOptionsDialog->highColorEdit->Text(), "40");
    EXPECT_EQ(mainWindow->Left(), 60);
    EXPECT_EQ(mainWindow->Width(), 1000);

    // The close writes the settings; the assert stops the test before the file is opened if the
    // close was refused.
    mainWindow->Close();
    ASSERT_TRUE(ui::App().Terminated());
    os::IniFile ini(p.home().OrvexIni());
    // A null value means only the key's presence is checked, for window places whose numbers come
    // from the windows themselves.
    struct Key {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {
        {"Calibration", "offs_1", "101"},    {"Calibration", "v5_offs2", "4"},
        {"Calibration", "Ch1_pos1", "30"},   {"Calibration", "Ch2_ad2", "161"},
        {"Menu", "BrightGrid_rec", "1"},     {"Menu", "BrightGrid_dso", "1"},
        {"Menu", "Dot_Join", "0"},           {"Menu", "HWdialog", "0"},
        {"Menu", "RMS_on", "1"},             {"Menu", "Hide_Scope", "0"},
        {"Menu", "NoNote", "1"},             {"Menu", "SaveRecallLastSettings", "1"},
        {"Menu", "ShowHistoryHint", "0"},    {"Menu", "Bodehelp", "0"},
        {"Menu", "ClearDisplay", "1"},       {"Menu", "Skin", "4"},
        {"Persistence", "NormalPersistence", "0"},
        {"Persistence", "VariablePersistence", "1"},
        {"Persistence", "Number_of_Acquisitions", "7"},
        {"Persistence", "HighColor", "40"},  {"Persistence", "Duration", "31"},
        {"Persistence", "Duration2", "127"}, {"ScopeMainForm", "Left", "60"},
        {"ScopeMainForm", "Width", "1000"},  {"ScopeMainForm", "Probe_CH1", "1"},
        {"ScopeMainForm", "Status", "1"},    {"Status", "Running", "0"},
        {"Hardware", "DemoMode", "1"},       {"Colors", "DefaultColors", "0"},
        {"Colors", "Background", "1"},       {"Colors", "Time_Marker", "8"},
        {"Big_Screen", "Visible", "0"},      {"Wave_Parameters", "Width", nullptr},
        {"EditForm", "Height", nullptr},     {"Big_Screen_ctrl", "Top", nullptr},
    };
    // ASSERT ends the test at the first missing key, so the failure names the section and key that
    // were not written.
    for (const auto& k : keys) {
        ASSERT_TRUE(ini.ValueExists(k.section, k.key)) << k.section << "/" << k.key;
        if (k.value) {
            EXPECT_EQ(ini.ReadString(k.section, k.key, "?"), k.value) << k.section << "/" << k.key;
        }
    }
    // Keys that are read but never written.
    EXPECT_FALSE(ini.ValueExists("Menu", "No_scope"));
    // ExtendCalTime and No_scope are read at start but never written, so a close must not add
    // them.
    EXPECT_FALSE(ini.ValueExists("Hardware", "ExtendCalTime"));
}

// The persistence options' colour limits through a start and a close.
struct ColourPairCase {
    // Used both as the test instance's suffix and, through PrintTo, in failure output.
    const char* name;
    const char* low;
    const char* high;
    int wantLow, wantHigh;  // in force after the start, and written back
};
// Without this gtest prints the struct as raw bytes in failure messages.
void PrintTo(const ColourPairCase& c, std::ostream* os) { *os << c.name; }

class PersistenceColourPair : public ::testing::TestWithParam<ColourPairCase> {};

TEST_P(PersistenceColourPair, IsInForceAfterTheStartAndWrittenBackUnchanged) {
    const ColourPairCase& c = GetParam();
    test::ProgramFixture p;
    // Builds a one-section text such as "[Persistence]\r\nLowColor=40\r\nHighColor=30\r\n" for the
    // start to read.
    StartDemo(p, std::string("[Persistence]\r\nLowColor=") + c.low + "\r\nHighColor=" + c.high + "\r\n");
    EXPECT_EQ(PersistenceSettings.LowColor, c.wantLow);
    EXPECT_EQ(PersistenceSettings.HighColor, c.wantHigh);
    // The dialog edits must show the pair in force, not the raw text, so for HighNotAboveLow the
    // high edit reads "41".
    EXPECT_EQ(persistenceOptionsDialog->lowColorEdit->Text(), std::to_string(c.wantLow));
    EXPECT_EQ(persistenceOptionsDialog->highColorEdit->Text(), std::to_string(c.wantHigh));
    mainWindow->Close();
    ASSERT_TRUE(ui::App().Terminated());
    os::IniFile ini(p.home().OrvexIni());
    // The file gets the pair in force, not the one read, so a mended pair stays mended on the next
    // start.
    EXPECT_EQ(ini.ReadString("Persistence", "LowColor", "?"), std::to_string(c.wantLow));
    EXPECT_EQ(ini.ReadString("Persistence", "HighColor", "?"), std::to_string(c.wantHigh));
}

// Worked spans: WidestSpan keeps 100..867, a span of 767; SpanTooWide starts at 5 and is cut to 5
// + 767 = 772; HighNotAboveLow moves the high to low + 1 = 41.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PersistenceColourPair,
    ::testing::Values(
        // Both above the start's high colour (32).
        ColourPairCase{"LowAboveTheStartHigh", "40", "64", 40, 64},
        // A high colour below the start's is in force at once.
        ColourPairCase{"HighBelowTheStartHigh", "1", "2", 1, 2},
        ColourPairCase{"WidestSpan", "100", "867", 100, 867},
        // Not a pair the program writes: the high colour follows the low.
        ColourPairCase{"HighNotAboveLow", "40", "30", 40, 41},
        ColourPairCase{"SpanTooWide", "5", "100000", 5, 772}),
    [](const auto& info) { return std::string(info.param.name); });

// p.Start() is not a demo start and gives no settings text, so every value here is the program's
// own default.
TEST(SettingsIni, MissingFileGivesDefaults) {
    test::ProgramFixture p;
    p.Start();
    EXPECT_EQ(instrument.calibration.Ch1OffsetAt3V, 124);
    EXPECT_EQ(instrument.calibration.Ch1AdcLow, 75);
    EXPECT_EQ(ScopeOptions.DotJoin, 1);
    EXPECT_EQ(SelfCalibration.Pending, 1);
    EXPECT_EQ(ScopeOptions.ShowHistoryHint, 1);
    EXPECT_EQ(ScopeOptions.SelectedSkin, 1);
    EXPECT_TRUE(mainWindow->infinitePersistenceMenuItem->Checked());
    EXPECT_EQ(UserColors.Scope.Background, 16121855u);
    EXPECT_EQ(UserColors.Scope.Ch1, 14417920u);
    EXPECT_EQ(UserColors.Scope.Ch2, 220u);
    // Demo stays 0 because this start is not the demo-mode one.
    EXPECT_EQ(DeviceLink.Demo, 0);
}

// The file holds the key spelled Hide_scope; the close must update that key and not add a second
// under the spelling it writes.
TEST(SettingsIni, HideScopeWrittenIsReadBackUnderTheOtherSpelling) {
    test::ProgramFixture p;
    StartDemo(p, "[Menu]\r\nHide_scope=1\r\n");
    EXPECT_EQ(ScopeOptions.HideScope, 1);
    mainWindow->Close();
    const std::string text = test::ReadFile(p.home().OrvexIni());
    EXPECT_NE(text.find("Hide_scope=1"), std::string::npos);  // replaced in place, one key
    // No Hide_Scope line anywhere, so only one key holds the setting.
    EXPECT_EQ(text.find("Hide_Scope"), std::string::npos);
}

TEST(SettingsIni, MaximisedWindowKeepsItsStoredBounds) {
    test::ProgramFixture p;
    StartDemo(p, "[ScopeMainForm]\r\nTop=11\r\nLeft=22\r\nWidth=900\r\nHeight=600\r\n");
    // Maximise first, then give the maximised size, so the close sees a maximised window whose
    // live bounds differ from the stored ones.
    mainWindow->SetWindowState(ui::WindowState::Maximized);
    mainWindow->SetBounds(0, 0, 1920, 1040);
    mainWindow->Close();
    os::IniFile ini(p.home().OrvexIni());
    // The stored 11 and 900 come back, not 0 and 1920 from the maximised bounds.
    EXPECT_EQ(ini.ReadInteger("ScopeMainForm", "Top", 0), 11);
    EXPECT_EQ(ini.ReadInteger("ScopeMainForm", "Width", 0), 900);
}

TEST(SettingsIni, RestoreDefaultsDeletesBothFiles) {
    test::ProgramFixture p;
    StartDemo(p);
    const std::string pomwell = p.home().SettingsFolder() + "/Pomwell.ini";
    // A generator settings file is written so its removal by the menu item can be seen.
    test::WriteFile(pomwell, "[x]\r\n");
    mainWindow->restoreDefaultsAndExitMenuItem->Click();
    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_FALSE(os::FileExists(p.home().OrvexIni()));
    EXPECT_FALSE(os::FileExists(pomwell));
}

// Both settings files fail to write at the close and each failure gets its own error box, in the
// order the queued answers expect.
TEST(SettingsIni, UnwritableSettingsAreReportedAtClose) {
    test::ProgramFixture p;
    StartDemo(p);
    // The settings folder disappears while the program runs.
    std::filesystem::remove_all(p.home().SettingsFolder());
    // The generator's file is written first (its window closes first).
    p.backend().QueueAnswer(ui::mrOk, "The settings could not be saved to " + p.home().SettingsFolder() +
                                          "/Pomwell.ini");
    // Queued after the generator's message because its window closes, and so writes, first.
    p.backend().QueueAnswer(ui::mrOk, "The settings could not be saved to " + p.home().OrvexIni());
    // Only messages added by the close are counted; the demo start has shown its own.
    const std::size_t before = p.backend().messages.size();
    mainWindow->Close();
    EXPECT_TRUE(ui::App().Terminated());
    ASSERT_EQ(p.backend().messages.size(), before + 2);
    EXPECT_EQ(p.backend().messages[before].type, ui::MsgDlgType::Error);
    EXPECT_EQ(p.backend().messages[before + 1].type, ui::MsgDlgType::Error);
}

// A folder where the generator's settings file belongs makes reading fail at start; the user is
// told once, at start only.
TEST(SettingsIni, AGeneratorSettingsFileThatIsAFolderIsReportedOnce) {
    test::ProgramFixture p;
    const std::string pomwell = p.home().SettingsFolder() + "/Pomwell.ini";
    std::filesystem::create_directories(pomwell);
    // Told when the file is read at start, not again when it is not saved.
    p.backend().QueueAnswer(ui::mrOk, "The settings could not be read from " + pomwell);
    StartDemo(p);
    // All queued answers used proves the read error was shown during the start.
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    const auto& m = p.backend().messages.front();
    EXPECT_EQ(m.type, ui::MsgDlgType::Error);
    EXPECT_NE(m.text.find("it is a folder"), std::string::npos) << m.text;
    const std::size_t before = p.backend().messages.size();
    mainWindow->Close();
    EXPECT_TRUE(ui::App().Terminated());
    // No new message at close, so the generator settings are not written and the instrument
    // settings are.
    ASSERT_EQ(p.backend().messages.size(), before) << "the instrument settings were saved";
    // The folder is left as it was, not replaced with a file.
    EXPECT_TRUE(std::filesystem::is_directory(pomwell));
    EXPECT_NE(test::ReadFile(p.home().OrvexIni()).find("Running=0"), std::string::npos);
}

// While an acquisition runs, the close is refused, a stop with reason Closing is requested, and a
// timer retries the close.
TEST(ClosePath, RefusedWhileAcquisitionBusyThenCompletedByTheRetryTimer) {
    test::ProgramFixture p;
    StartDemo(p);
    Acquisition().Begin(AcquisitionState::Run);
    mainWindow->Close();
    EXPECT_FALSE(ui::App().Terminated());
    EXPECT_TRUE(mainWindow->closeRetryTimer->Enabled());
    EXPECT_TRUE(Acquisition().StopRequested());
    EXPECT_EQ(Acquisition().LastStopReason(), StopReason::Closing);
    // 300 ms give three retries at the 100 ms interval, and each is refused because the
    // acquisition is still busy.
    p.app().RunFor(300);
    EXPECT_FALSE(ui::App().Terminated());  // still busy: retried every 100 ms
    Acquisition().MarkIdle();
    // Once idle, one more interval lets the next retry finish the close and stop the timer.
    p.app().RunFor(100);
    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_FALSE(mainWindow->closeRetryTimer->Enabled());
    // -1 as default makes a missing Running key fail distinctly from a written 1.
    EXPECT_EQ(os::IniFile(p.home().OrvexIni()).ReadInteger("Status", "Running", -1), 0);
}

// A Bode sweep in progress blocks the close the same way until it ends.
TEST(ClosePath, RefusedWhileBodeSweepRuns) {
    test::ProgramFixture p;
    StartDemo(p);
    Acquisition().BeginSweep();
    mainWindow->Close();
    EXPECT_FALSE(ui::App().Terminated());
    Acquisition().EndSweep();
    // One retry interval after EndSweep completes the close.
    p.app().RunFor(100);
    EXPECT_TRUE(ui::App().Terminated());
}


// A window rectangle in Orvex.ini that would hide the window (no size, far
// off the screen) is mended before use, so the close writes a usable one
// back; a sound one is kept as it is.
TEST(SettingsIni, StoredMainWindowBoundsAreFittedOnTheScreen) {
    // want is {left, top, right, bottom}; a missing or negative size takes the window's own size
    // and a window off the 1920 by 1080 screen is moved onto it.
    const struct {
        const char* what;
        const char* bounds;
        ui::Rect want;
    } cases[] = {
        {"sound bounds are kept", "Top=11\r\nLeft=22\r\nWidth=900\r\nHeight=600", {22, 11, 922, 611}},
        {"zero width", "Top=11\r\nLeft=22\r\nWidth=0\r\nHeight=600", {22, 11, 22 + 1012, 611}},
        {"negative height", "Top=11\r\nLeft=22\r\nWidth=900\r\nHeight=-40", {22, 11, 922, 11 + 680}},
        {"far off every screen", "Top=-30000\r\nLeft=90000\r\nWidth=900\r\nHeight=600",
         {1920 - 900, 0, 1920, 600}},
        {"partly off the bottom", "Top=700\r\nLeft=22\r\nWidth=900\r\nHeight=600",
         {22, 1080 - 600, 922, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so each start reads only that case's bounds.
        test::ProgramFixture p;
        StartDemo(p, std::string("[ScopeMainForm]\r\n") + c.bounds + "\r\n");
        EXPECT_EQ(mainWindow->BoundsRect(), c.want);
        mainWindow->Close();
        os::IniFile ini(p.home().OrvexIni());
        EXPECT_EQ(ini.ReadInteger("ScopeMainForm", "Left", 0), c.want.left);
        EXPECT_EQ(ini.ReadInteger("ScopeMainForm", "Top", 0), c.want.top);
        // Width and height are written as right minus left and bottom minus top of the mended
        // rectangle.
        EXPECT_EQ(ini.ReadInteger("ScopeMainForm", "Width", 0), c.want.Width());
        EXPECT_EQ(ini.ReadInteger("ScopeMainForm", "Height", 0), c.want.Height());
    }
}

// Every other window that restores its place from Orvex.ini gets the same
// mending: with no size stored it keeps its own, and it lands on the screen.
TEST(SettingsIni, EveryRestoredWindowLandsOnTheScreen) {
    // The fixture's screen size as the other bounds test also assumes it.
    const ui::Rect screen{0, 0, 1920, 1080};
    struct Window {
        const char* section;
        ui::Form* (*form)();
    };
    const Window windows[] = {
        {"Big_Screen", []() -> ui::Form* { return bigScreenWindow; }},
        {"Big_Screen_ctrl", []() -> ui::Form* { return bigScreenPanel; }},
        {"Wave_Parameters", []() -> ui::Form* { return measurementsWindow; }},
        {"EditForm", []() -> ui::Form* { return noteWindow; }},
        {"EditForm_rec", []() -> ui::Form* { return recorderNoteWindow; }},
    };
    // Every window gets a place far off the screen with a zero width and a negative height, so
    // both mendings apply at once.
    std::string ini;
    for (const auto& w : windows)
        ini += std::string("[") + w.section + "]\r\nTop=-5000\r\nLeft=70000\r\nWidth=0\r\nHeight=-1\r\n";
    // The windows' own sizes, from a start without the file.
    std::vector<ui::Rect> own;
    {
        // This fixture lives only in the braces, so it is destroyed before the second start below.
        test::ProgramFixture p;
        StartDemo(p);
        // Each window's bounds from a start without stored places, its own size.
        for (const auto& w : windows) own.push_back(w.form()->BoundsRect());
    }
    test::ProgramFixture p;
    StartDemo(p, ini);
    for (size_t i = 0; i < std::size(windows); ++i) {
        SCOPED_TRACE(windows[i].section);
        const ui::Rect r = windows[i].form()->BoundsRect();
        // With no usable size stored, the window keeps its own size rather than a stored or zero
        // one.
        EXPECT_EQ(r.Width(), own[i].Width());
        EXPECT_EQ(r.Height(), own[i].Height());
        EXPECT_GE(r.left, screen.left);
        EXPECT_GE(r.top, screen.top);
        EXPECT_LE(r.right, screen.right);
        EXPECT_LE(r.bottom, screen.bottom);
    }
}

// A user the user database does not know, with HOME unset (a container's
// arbitrary uid): the program says the settings cannot be kept, and keeps
// them nowhere else, never in a shared folder such as /tmp.
TEST(SettingsIni, WithoutAHomeFolderTheUserIsToldAndNoSharedFolderIsUsed) {
    // Changing to a user id outside the user database needs root, so other users skip the test.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to take on a user id the user database does not know";
    // The threadsafe style runs the death test's child by starting the test binary again, not by
    // forking a threaded process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the changed environment and user id never reach the
    // test process; the child reports through its exit code.
    EXPECT_EXIT(
        {
            bool ok = true;
            auto check = [&](bool cond, const std::string& what) {
                // Failures are printed and collected instead of ending the child at once, so one
                // run lists every failed check.
                if (!cond) std::fprintf(stderr, "failed: %s\n", what.c_str());
                ok = ok && cond;
            };
            test::ProgramFixture p;
            for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) unsetenv(v);
            if (setgid(54321) != 0 || setuid(54321) != 0) std::exit(3);
            p.backend().QueueAnswer(ui::mrOk, "No folder for the settings was found");
            p.Start();
            p.ExpectNoHardwareRoad();
            p.RunStartup();
            check(Folders.Settings.empty(), "settings folder '" + Folders.Settings + "'");
            check(Folders.Data.rfind("/tmp", 0) != 0, "data folder '" + Folders.Data + "'");
            mainWindow->Close();
            check(ui::App().Terminated(), "closed");
            const auto& m = p.backend().messages;
            check(!m.empty() && m[0].type == ui::MsgDlgType::Error, "the error box first");
            check(m.size() == 2, "no message about failed writes: " + std::to_string(m.size()));
            check(!std::filesystem::exists("/tmp/.config/Tarnwick/Orvex/Orvex.ini") ||
                      std::filesystem::last_write_time("/tmp/.config/Tarnwick/Orvex/Orvex.ini") <
                          std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1),
                  "settings written under /tmp");
            check(!std::filesystem::exists("Orvex.ini") && !std::filesystem::exists("Pomwell.ini"),
                  "settings written in the current folder");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Values the instrument or a control cannot take read as the key's default,
// as a missing key does, and the default is what is written back; values at
// the ends of their ranges are kept.
TEST(SettingsIni, ValuesOutOfRangeReadAsTheDefaultAndAreWrittenBackSo) {
    // Each value is at or just past the end of its key's range; those past the end read as the
    // key's default.
    test::ProgramFixture p;
    StartDemo(p,
              "[Calibration]\r\noffs_1=255\r\noffs_2=99999\r\nv5_offs1=-255\r\nv5_offs2=256\r\n"
              "Ch1_pos0=-5\r\nCh1_pos1=0\r\nCh2_ad2=300\r\n"
              "[ScopeMainForm]\r\nProbe_CH1=7\r\nProbe_CH2=-1\r\n"
              "[Persistence]\r\nDuration=8\r\nDuration2=0\r\n"
              "[Colors]\r\nBackground=-5\r\nCh1=16777215\r\nCh2=16777216\r\n");
    // The same value is expected in the program after the start and in the file after the close.
    struct Key {
        const char* section;
        const char* key;
        int value;  // read and written back
    } keys[] = {
        {"Calibration", "offs_1", 255},      {"Calibration", "offs_2", 124},     {"Calibration", "v5_offs1", -255},
        {"Calibration", "v5_offs2", 0},      {"Calibration", "Ch1_pos0", 128},   {"Calibration", "Ch1_pos1", 0},
        {"Calibration", "Ch2_ad2", 164},     {"ScopeMainForm", "Probe_CH1", 1},  {"ScopeMainForm", "Probe_CH2", 1},
        {"Persistence", "Duration", 15},     {"Persistence", "Duration2", 0},
        {"Colors", "Background", 16121855}, {"Colors", "Ch1", 16777215},        {"Colors", "Ch2", 220},
    };
    // The pairs copy the values at this point, after the start and before the close can change
    // anything.
    const std::pair<const char*, int> read[] = {
        {"offs_1", instrument.calibration.Ch1OffsetAt3V},     {"offs_2", instrument.calibration.Ch2OffsetAt3V},
        {"v5_offs1", instrument.calibration.Ch1OffsetAt1V}, {"v5_offs2", instrument.calibration.Ch2OffsetAt1V},
        {"Ch1_pos0", instrument.calibration.Ch1PositionMid}, {"Ch1_pos1", instrument.calibration.Ch1PositionLow},
        {"Ch2_ad2", instrument.calibration.Ch2AdcHigh},   {"Probe_CH1", int(instrument.probeScale.Ch1Factor)},
        {"Probe_CH2", int(instrument.probeScale.Ch2Factor)},
        {"Duration", PersistenceSettings.VariableDuration}, {"Duration2", PersistenceSettings.GradedDuration},
        {"Background", int(UserColors.Scope.Background)}, {"Ch1", int(UserColors.Scope.Ch1)},
        {"Ch2", int(UserColors.Scope.Ch2)}};
    // Each read value is matched to its expected row by key name; no key name appears twice in the
    // table.
    for (const auto& [key, value] : read) {
        const auto k = std::find_if(std::begin(keys), std::end(keys), [key = key](const Key& x) {
            return std::string(x.key) == key;
        });
        // Every checked value must have a row, otherwise the lookup would dereference the end.
        ASSERT_NE(k, std::end(keys)) << key;
        EXPECT_EQ(value, k->value) << key << " as read";
    }
    mainWindow->Close();
    ASSERT_TRUE(ui::App().Terminated());
    os::IniFile ini(p.home().OrvexIni());
    // 12345 is in no expected row, so a key the close did not write shows up as that number
    // instead of passing.
    for (const Key& k : keys)
        EXPECT_EQ(ini.ReadInteger(k.section, k.key, 12345), k.value) << k.key << " as written";
}
