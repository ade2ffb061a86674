// The generator window's life cycle and its ini "Pomwell.ini": start values
// on a first start, every key read and written back, window placements,
// octave steps, and the close path.
#include <gtest/gtest.h>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "common/module_state.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "platform/os/folders.h"
#include "platform/os/ini_file.h"
#include "tests/support/program_fixture.h"

namespace {
// Builds the path of the generator's ini inside the settings folder. Each test reads this file
// back after the program has closed.
std::string PomwellIni(test::ProgramFixture& p) { return p.home().SettingsFolder() + "/Pomwell.ini"; }

// Starts the program in demo mode. The main ini gets DemoMode=1 plus any extra lines. The
// generator's ini is written only when text is given, so the empty default leaves no file, as on a
// first start. RunStartup then performs the reads the tests check.
void StartDemo(test::ProgramFixture& p, const std::string& pomwell = {}, const std::string& orvexExtra = {}) {
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n" + orvexExtra);
    if (!pomwell.empty()) test::WriteFile(PomwellIni(p), pomwell);
    p.Start();
    // The answer must be queued before RunStartup, because start-up shows this demo-mode notice
    // and the fixture answers each box from its queue.
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    p.RunStartup();
}
}  // namespace

// Uses plain Start, with no demo ini and no generator ini, so every value checked here is the
// program's built-in start value.
TEST(GeneratorLifeCycle, FirstStartValues) {
    test::ProgramFixture p;
    p.Start();
    EXPECT_FALSE(os::FileExists(PomwellIni(p))) << "created by the first write at close";
    // Outside demo mode the hardware code is the present code. After the demo start in the next
    // test, it is 0.
    EXPECT_EQ(GeneratorHardware.Code, kGeneratorPresentCode);
    EXPECT_EQ(GeneratorState.AmplitudeTrim, 3);
    EXPECT_EQ(GeneratorState.OffsetTrim, 0);
    EXPECT_EQ(GeneratorState.SyncMode, 0);
    EXPECT_EQ(GeneratorState.LptSlow, 0);
    EXPECT_EQ(GeneratorState.ComPort, "COM3");
    // This is the same ratio that OctaveStep=0 gives in the parameterised test below.
    EXPECT_DOUBLE_EQ(Bode.Settings.OctaveStepRatio, 1.258925412) << "octave steps stay off";
    // The designed window positions are kept.
    BodeWindow designed(nullptr);
    // A BodeWindow constructed with no owner supplies the designed bounds to compare against.
    EXPECT_EQ(bodeWindow->BoundsRect(), designed.BoundsRect());
    // Start values of the state.
    EXPECT_EQ(GeneratorState.Mode, genmode::None);
    EXPECT_EQ(GeneratorState.RangeIndex, 5);
    EXPECT_EQ(GeneratorState.RangeCode, 1);
    EXPECT_EQ(GeneratorState.Decimals, 2);
    // The start frequency of 500 sits at the top of the 50..500 span.
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 500);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Min, 50);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Max, 500);
    // Compared exactly, so the trailing spaces of the unit text are part of the start value.
    EXPECT_EQ(GeneratorState.UnitText, " Hz       ");
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 4.0);
    EXPECT_EQ(GeneratorState.OffsetCode, 127);
    EXPECT_EQ(GeneratorState.DutyPercent, 50);
    EXPECT_EQ(GeneratorState.OutputOff, 1);
    EXPECT_EQ(GeneratorState.SweepRun, 1);
    EXPECT_DOUBLE_EQ(GeneratorState.GainFactor, 0.95);
    EXPECT_EQ(GeneratorState.MasterIsSine, 1);
    // The master table starts as the built-in wave, with MasterIsSine set. Entry 8000 holds 32766,
    // the top value the library tests also use.
    EXPECT_EQ(GeneratorTables.MasterWave[8000], 32766);
    // No apply is pending at start, so the timer that builds the device table stays off.
    EXPECT_FALSE(generatorWindow->applyTimer->Enabled());
    EXPECT_EQ(generatorWindow->Caption(), "Function Generator ");
    // The Bode plotter's colours: trace defaults and the marker pens.
    EXPECT_EQ(UserColors.BodeTraces[0], 0u);
    EXPECT_EQ(UserColors.BodeTraces[1], 0xFF0000u);
    EXPECT_EQ(UserColors.BodeTraces[2], 0xFFu);
    EXPECT_EQ(UserColors.BodeTraces[3], 0xFF00u);
    EXPECT_EQ(UserColors.BodeTraces[4], 0xFF00FFu);
    // The marker pens are XOR pens derived from the marker and background colours, by the rule
    // checked in the next test.
    EXPECT_EQ(UserColors.Bode.VMarkerXor, 0xFF0000u);
    EXPECT_EQ(UserColors.Bode.FMarkerXor, 0xFF0000u);
    EXPECT_EQ(Bode.Settings.PhasePlot, 0);
}

// Loads an ini that sets every key and checks that each value reached its place. It then changes
// three values at run time and checks that the ini written at close holds the new values beside
// the unchanged ones.
TEST(GeneratorLifeCycle, EveryKeyIsReadAndWrittenBack) {
    test::ProgramFixture p;
    // Status=1 lets start-up read the placement sections; a later test shows that Status=0 keeps
    // the designed bounds.
    StartDemo(p,
              "[MainForm]\r\nStatus=1\r\n"
              "[Bode_Plotter]\r\nTop=11\r\nLeft=12\r\nWidth=613\r\nHeight=414\r\n"
              "[Wave_Sequence]\r\nTop=21\r\nLeft=22\r\nWidth=323\r\nHeight=224\r\n"
              "[Wave_Editor]\r\nTop=31\r\nLeft=32\r\nWidth=533\r\nHeight=334\r\n"
              "[More_Functions]\r\nTop=41\r\nLeft=42\r\n"
              "[Hardware]\r\nHW_Gen=7\r\nCOM_Port=COM9\r\n"
              "[Menu]\r\nLPT_Speed_Slow=1\r\nSync Mode=1\r\nOctaveStep=0\r\n"
              "[Colors]\r\nBackground=1\r\nGrid=2\r\nText=3\r\nTrace=4\r\nBorder=5\r\nF_Marker=6\r\n"
              "V_Marker=7\r\nTrace_1=11\r\nTrace_2=12\r\nTrace_3=13\r\nTrace_4=14\r\nTrace_5=15\r\n"
              "[Calibration]\r\nOffset=-2\r\nGain=5\r\n");
    // Rect is left, top, right, bottom. Left=12, Top=11, Width=613 and Height=414 give {12, 11,
    // 625, 425}.
    EXPECT_EQ(bodeWindow->BoundsRect(), (ui::Rect{12, 11, 12 + 613, 11 + 414}));
    EXPECT_EQ(waveSequenceWindow->BoundsRect(), (ui::Rect{22, 21, 22 + 323, 21 + 224}));
    EXPECT_EQ(waveEditorWindow->BoundsRect(), (ui::Rect{32, 31, 32 + 533, 31 + 334}));
    // More_Functions carries only Top and Left. The dialog keeps its designed size, and the end of
    // this test checks that no Width is written.
    EXPECT_EQ(moreWaveformsDialog->Left(), 42);
    EXPECT_EQ(moreWaveformsDialog->Top(), 41);
    EXPECT_EQ(GeneratorState.ComPort, "COM9");
    EXPECT_EQ(GeneratorState.LptSlow, 1);
    EXPECT_EQ(GeneratorState.SyncMode, 1);
    EXPECT_EQ(UserColors.Bode.Background, 1u);
    EXPECT_EQ(UserColors.Bode.VMarker, 7u);
    // The XOR pen is the complement of marker XOR background, kept to 24 bits. 7 ^ 1 is 6, so the
    // pen is 0xFFFFF9.
    EXPECT_EQ(UserColors.Bode.VMarkerXor, ~(7u ^ 1u) & 0xFFFFFF);
    EXPECT_EQ(UserColors.BodeTraces[4], 15u);
    EXPECT_EQ(GeneratorState.OffsetTrim, -2);
    EXPECT_EQ(GeneratorState.AmplitudeTrim, 5);
    // Although the running code is 0, HW_Gen=7 from the ini is written back unchanged at close, as
    // the key list below shows.
    EXPECT_EQ(GeneratorHardware.Code, 0) << "demo start-up replaces the ini's code";

    // SetBounds takes left, top, width and height, so the ini must then hold Left=100, Top=110,
    // Width=620 and Height=420.
    bodeWindow->SetBounds(100, 110, 620, 420);
    // Written as the decimal 1193046.
    UserColors.Bode.Grid = 0x123456;
    GeneratorState.SyncMode = 0;
    // Closing the main window ends the program and writes the ini. The assert stops the reads
    // below if the program never ended.
    mainWindow->Close();
    ASSERT_TRUE(ui::App().Terminated());

    os::IniFile ini(PomwellIni(p));
    struct Key {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {
        {"MainForm", "Status", "1"},      {"Bode_Plotter", "Top", "110"},  {"Bode_Plotter", "Left", "100"},
        {"Bode_Plotter", "Width", "620"}, {"Bode_Plotter", "Height", "420"}, {"Wave_Sequence", "Width", "323"},
        {"Wave_Editor", "Top", "31"},     {"More_Functions", "Left", "42"}, {"Hardware", "HW_Gen", "7"},
        {"Hardware", "COM_Port", "COM9"}, {"Menu", "LPT_Speed_Slow", "1"},  {"Menu", "Sync Mode", "0"},
        {"Menu", "OctaveStep", "0"},      {"Colors", "Background", "1"},    {"Colors", "Grid", "1193046"},
        {"Colors", "F_Marker", "6"},      {"Colors", "Trace_1", "11"},      {"Colors", "Trace_5", "15"},
        {"Calibration", "Offset", "-2"},  {"Calibration", "Gain", "5"},
    };
    // The "?" default tells a missing key apart from any stored value.
    for (const auto& k : keys)
        EXPECT_EQ(ini.ReadString(k.section, k.key, "?"), k.value) << k.section << "/" << k.key;
    // The dialog's width is neither read nor written.
    EXPECT_FALSE(ini.ValueExists("More_Functions", "Width"));
}

// With no generator ini at start, the close writes Status and the default of every setting, but no
// HW_Gen or COM_Port key.
TEST(GeneratorLifeCycle, FirstCloseWritesStatusAndDefaultsButNotTheHardwareKeys) {
    test::ProgramFixture p;
    StartDemo(p);
    mainWindow->Close();
    os::IniFile ini(PomwellIni(p));
    EXPECT_EQ(ini.ReadInteger("MainForm", "Status", 0), 1);
    // The Gain and Offset values are the trim defaults from the first-start test: 3 and 0.
    EXPECT_EQ(ini.ReadInteger("Calibration", "Gain", -1), 3);
    EXPECT_EQ(ini.ReadInteger("Calibration", "Offset", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Colors", "Trace_2", -1), 0xFF0000);
    EXPECT_EQ(ini.ReadInteger("Colors", "Grid", -1), 0xC0C0C0);
    // Placements are written on this first close as well.
    EXPECT_TRUE(ini.ValueExists("Bode_Plotter", "Height"));
    EXPECT_FALSE(ini.ValueExists("Hardware", "HW_Gen"));
    EXPECT_FALSE(ini.ValueExists("Hardware", "COM_Port"));
}

// Status=0 makes start-up ignore the stored Bode placement. With the generator window minimised at
// close, no placement is written, so the old Left=12 survives while Status is still written as 1.
TEST(GeneratorLifeCycle, PlacementsAreNeitherReadWithStatusZeroNorWrittenWhenMinimised) {
    test::ProgramFixture p;
    StartDemo(p, "[MainForm]\r\nStatus=0\r\n[Bode_Plotter]\r\nTop=11\r\nLeft=12\r\n");
    BodeWindow designed(nullptr);
    EXPECT_EQ(bodeWindow->BoundsRect(), designed.BoundsRect());
    // The generator window is minimised, not the Bode window; the Bode window's new bounds are
    // still not stored.
    generatorWindow->SetWindowState(ui::WindowState::Minimized);
    bodeWindow->SetBounds(300, 300, 500, 400);
    mainWindow->Close();
    os::IniFile ini(PomwellIni(p));
    EXPECT_EQ(ini.ReadInteger("MainForm", "Status", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Bode_Plotter", "Left", -1), 12) << "kept as it was";
    // Width was never in the file and is not added.
    EXPECT_FALSE(ini.ValueExists("Bode_Plotter", "Width"));
    // No placement section that was absent before is created.
    EXPECT_FALSE(ini.SectionExists("Wave_Editor"));
}

// Each parameter pairs an OctaveStep index from the ini with the ratio that start-up must set.
class GeneratorOctaveStep : public ::testing::TestWithParam<std::pair<int, double>> {};

TEST_P(GeneratorOctaveStep, IniIndexSetsTheRatio) {
    test::ProgramFixture p;
    const auto [index, ratio] = GetParam();
    StartDemo(p, "[Menu]\r\nOctaveStep=" + std::to_string(index) + "\r\n");
    EXPECT_DOUBLE_EQ(Bode.Settings.OctaveStepRatio, ratio);
}

// Indexes past 4 read as index 4: 5 and 8 give the same ratio as 4. The lambda names each case
// after its index.
INSTANTIATE_TEST_SUITE_P(Items, GeneratorOctaveStep,
                         ::testing::Values(std::pair{0, 1.258925412}, std::pair{1, 1.122018454},
                                           std::pair{2, 1.059253725}, std::pair{3, 1.029200527},
                                           std::pair{4, 1.014495208}, std::pair{5, 1.014495208},
                                           std::pair{8, 1.014495208}),
                         [](const auto& info) { return "OctaveStep" + std::to_string(info.param.first); });

// Closing the generator window asks the wave editor first. Cancel to its save question keeps both
// windows open. No lets the generator window hide while the program runs on with the hardware
// still active.
TEST(GeneratorLifeCycle, AnEditorThatRefusesToCloseKeepsTheWindow) {
    test::ProgramFixture p;
    StartDemo(p);
    generatorWindow->Show();
    // Unsaved text, and Cancel to the editor's question.
    waveEditorWindow->libraryTextMemo->UserSetText("0\r\n255\r\n");
    p.backend().QueueAnswer(ui::mrCancel, "Save changes to file?");
    // Closing the generator window, unlike the main window, does not end the program in either
    // case.
    generatorWindow->Close();
    EXPECT_FALSE(WaveEditorAgreedToClose());
    EXPECT_TRUE(generatorWindow->Visible());
    EXPECT_TRUE(waveEditorWindow->Visible());
    EXPECT_FALSE(ui::App().Terminated());
    p.backend().QueueAnswer(ui::mrNo, "Save changes to file?");
    generatorWindow->Close();
    EXPECT_TRUE(WaveEditorAgreedToClose());
    EXPECT_FALSE(generatorWindow->Visible());
    EXPECT_FALSE(ui::App().Terminated());
    // Hiding the generator window leaves the hardware active; ending the program in the next test
    // sets Active to 0.
    EXPECT_EQ(GeneratorHardware.Active, 1);
}

// With Hide_scope=1, closing the main window ends the program. The generator's window object and
// tables stay usable until the forms are destroyed.
TEST(GeneratorLifeCycle, WithoutTheScopeWindowClosingEndsTheProgramAndTheStateLivesOn) {
    test::ProgramFixture p;
    // The extra text goes into the main ini, not the generator's.
    StartDemo(p, {}, "[Menu]\r\nHide_scope=1\r\n");
    ASSERT_EQ(ScopeOptions.HideScope, 1);
    mainWindow->Close();
    ASSERT_TRUE(ui::App().Terminated());
    EXPECT_EQ(GeneratorHardware.Active, 0);
    // Callers that still reach the generator (the poller, a Bode sweep)
    // find its tables and can apply.
    ASSERT_NE(generatorWindow, nullptr);
    EXPECT_EQ(GeneratorTables.MasterWave[8000], 32766);
    GeneratorState.Mode = genmode::Sine;
    GeneratorState.OutputOff = 0;
    // The values are set straight on the window, and the timer handler is called by hand after the
    // end. In sine mode with the output on, entry 0 of the device table becomes 128.
    generatorWindow->SetOutputValues(100, 0, 2);
    generatorWindow->OnApplyTimer();
    EXPECT_EQ(GeneratorTables.DeviceWave[0], 128);
    // Once the windows are gone nothing reaches a freed one.
    p.app().app().DestroyForms();
    EXPECT_EQ(generatorWindow, nullptr);
}

// Window places in Pomwell.ini that would hide a window are mended before use.
TEST(GeneratorLifeCycle, StoredWindowPlacesLandOnTheScreen) {
    test::ProgramFixture p;
    // The expected rectangles assume a screen from 0 to 1920 across and from 0 to 1080 down.
    StartDemo(p,
              "[MainForm]\r\nStatus=1\r\n"
              "[Bode_Plotter]\r\nTop=-9000\r\nLeft=12\r\nWidth=0\r\nHeight=414\r\n"
              "[Wave_Sequence]\r\nTop=21\r\nLeft=99999\r\nWidth=323\r\nHeight=-224\r\n"
              "[Wave_Editor]\r\nTop=1000\r\nLeft=1800\r\nWidth=533\r\nHeight=334\r\n"
              "[More_Functions]\r\nTop=77777\r\nLeft=-77777\r\n");
    BodeWindow bode(nullptr);
    WaveSequenceWindow sequence(nullptr);
    // Bode: Top=-9000 is raised to 0, and Width=0 is replaced by the designed width, while Left
    // and Height are kept.
    EXPECT_EQ(bodeWindow->BoundsRect(), (ui::Rect{12, 0, 12 + bode.Width(), 414}));
    // Sequence: Left=99999 moves the window until its right edge is at 1920 (1920 - 323 = 1597),
    // and Height=-224 is replaced by the designed height.
    EXPECT_EQ(waveSequenceWindow->BoundsRect(),
              (ui::Rect{1920 - 323, 21, 1920, 21 + sequence.Height()}));
    // Editor: 1800 + 533 and 1000 + 334 both pass the screen, so the window moves to left 1387 and
    // top 746, keeping its size.
    EXPECT_EQ(waveEditorWindow->BoundsRect(), (ui::Rect{1920 - 533, 1080 - 334, 1920, 1080}));
    // More_Functions: Left=-77777 becomes 0, and Top=77777 becomes the bottom of the screen minus
    // the dialog's height.
    EXPECT_EQ(moreWaveformsDialog->Left(), 0);
    EXPECT_EQ(moreWaveformsDialog->Top(), 1080 - moreWaveformsDialog->Height());
}

// OctaveStep=2 ticks the octave box with the matching caption, and clears and disables the
// log-steps box. The step list starts at 1/3 octave.
TEST(GeneratorLifeCycle, OctaveStepFromTheIniSwitchesTheBodePlotterToOctaveSteps) {
    test::ProgramFixture p;
    StartDemo(p, "[Menu]\r\nOctaveStep=2\r\n");
    EXPECT_TRUE(bodeWindow->octaveStepsCheckBox->Checked());
    EXPECT_EQ(bodeWindow->octaveStepsCheckBox->Caption(), "1/12 Octave Freq. Steps");
    EXPECT_FALSE(bodeWindow->logFrequencyStepsCheckBox->Checked());
    EXPECT_FALSE(bodeWindow->logFrequencyStepsCheckBox->Enabled());
    EXPECT_EQ(bodeFrequencyStepDialog->itemComboBox->Items()[0], "1/3 octave");
    // What the ini writes back at close.
    EXPECT_TRUE(BodeOctaveStepsTicked());
    EXPECT_EQ(BodeFrequencyStepIndex(), 2);
}

// A trim or colour the generator cannot take reads as the key's default, as
// a missing key does, and is written back so; the ends of the ranges stay.
TEST(GeneratorLifeCycle, ValuesOutOfRangeReadAsTheDefaultAndAreWrittenBackSo) {
    // Each case gives ini text and the expected offset, gain and grid. The accepted ranges are
    // offset -3..3, gain 0..8 and grid 0..16777215. The first two cases lie just outside, and the
    // last two sit on the ends.
    struct Case {
        const char* ini;
        int offset, gain;
        std::uint32_t grid;
    } cases[] = {
        {"[Calibration]\r\nOffset=-4\r\nGain=-7\r\n[Colors]\r\nGrid=-1\r\n", 0, 3, 0xFFFFFFFFu},
        {"[Calibration]\r\nOffset=4\r\nGain=9\r\n[Colors]\r\nGrid=16777216\r\n", 0, 3, 0xFFFFFFFFu},
        {"[Calibration]\r\nOffset=-3\r\nGain=0\r\n[Colors]\r\nGrid=0\r\n", -3, 0, 0},
        {"[Calibration]\r\nOffset=3\r\nGain=8\r\n[Colors]\r\nGrid=16777215\r\n", 3, 8, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        // Every case starts a fresh program in the same process, so the global state left by the
        // previous case is reset first.
        module_state::ResetAll();
        test::ProgramFixture p;
        StartDemo(p, c.ini);
        // 0xFFFFFFFF: the plot's own grid colour stays.
        const std::uint32_t grid = c.grid == 0xFFFFFFFFu ? BodeColorsT{}.Grid : c.grid;
        EXPECT_EQ(GeneratorState.OffsetTrim, c.offset);
        EXPECT_EQ(GeneratorState.AmplitudeTrim, c.gain);
        EXPECT_EQ(UserColors.Bode.Grid, grid);
        mainWindow->Close();
        ASSERT_TRUE(ui::App().Terminated());
        os::IniFile ini(PomwellIni(p));
        // The fallback of 99 is outside the offset and gain ranges, so a missing key cannot pass
        // for those two.
        EXPECT_EQ(ini.ReadInteger("Calibration", "Offset", 99), c.offset);
        EXPECT_EQ(ini.ReadInteger("Calibration", "Gain", 99), c.gain);
        EXPECT_EQ(std::uint32_t(ini.ReadInteger("Colors", "Grid", 99)), grid);
    }
}
