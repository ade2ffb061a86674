// Recalling settings files: small files through each path, the generator's
// sections, files that are refused, numbers that are not numbers, the
// round trip of a whole set-up, the command line and the last settings at
// the next start.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <unistd.h>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "generator/generator_panel.h"
#include "generator/gen_encoding.h"
#include "generator/gen_panel.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "generator/fgen_window.h"
#include "platform/os/folders.h"
#include "recorder/recorder_form.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"
#include "settings/settings_files.h"
#include "tests/support/case_names.h"
#include "tests/support/settings_files_fixture.h"

namespace {

class SettingsRecall : public test::SettingsFileTest {
protected:
    // The refusal message for `path` is answered; the text is returned.
    std::string RecallRefused(const std::string& path) {
        // An OK answer is queued together with the path, ready for the refusal box of this file.
        program.backend().QueueAnswer(ui::mrOk, path);
        Recall(path);
        EXPECT_EQ(program.backend().messages.size(), 1u);
        // Returns an empty string when no box appeared, so the failed size check above is not
        // followed by indexing an empty vector.
        return program.backend().messages.empty() ? "" : program.backend().messages.back().text;
    }
};

TEST_F(SettingsRecall, OneKeyFileSetsThatControlPressesTheOthersAgainAndEndsInTheSpectrumView) {
    // CH2 is chosen as the trigger source first. The file has no trigger section, so CH2 must
    // still be down afterwards.
    mainWindow->triggerPanel.PressSource(scope_settings::TriggerSource::Ch2);  // trigger on CH2
    // The file has no [Device] section, and the checks show the recall ends in the spectrum view
    // with the main window shown and no message.
    RecallText("one.set", "[CH1]\r\n0.1V=1\r\n");
    EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton("0.1V")->Down());
    // Pressing 0.1V must release the 1V button, which was down before.
    EXPECT_FALSE(mainWindow->ch1Panel.VoltsButton("1V")->Down());
    EXPECT_TRUE(mainWindow->triggerPanel.ch2Button->Down());
    EXPECT_EQ(RecordPipeline.FftMode, 1);
    EXPECT_TRUE(mainWindow->Visible());
    EXPECT_FALSE(recorderWindow->Visible());
    EXPECT_TRUE(program.backend().messages.empty());
}

struct DeviceCase {
    const char* name;
    const char* text;
    // Whether the main window is visible after the recall.
    bool scopeShown;
    bool recorderShown;
    // The expected FftMode, checked only when the main window is shown.
    int fftMode;
};
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class SettingsRecallDevice : public SettingsRecall, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SettingsRecallDevice, EndsInTheStoredInstrument) {
    RecallText("device.set", GetParam().text);
    EXPECT_EQ(mainWindow->Visible(), GetParam().scopeShown);
    EXPECT_EQ(recorderWindow->Visible(), GetParam().recorderShown);
    if (GetParam().scopeShown) {
        EXPECT_EQ(RecordPipeline.FftMode, GetParam().fftMode);
    }
}

// Scope=1 gives the scope view, Scope=0 with FFT=1 gives the spectrum view, and Scope=0 with
// Recorder=1 leaves only the recorder shown.
INSTANTIATE_TEST_SUITE_P(
    Views, SettingsRecallDevice,
    ::testing::Values(DeviceCase{"Scope", "[Device]\r\nScope=1\r\n", true, false, 0},
                      DeviceCase{"Spectrum", "[Device]\r\nScope=0\r\nFFT=1\r\n", true, false, 1},
                      DeviceCase{"Recorder", "[Device]\r\nScope=0\r\nRecorder=1\r\n", false, true, 0}),
    test::ByName());

TEST_F(SettingsRecall, RecallFromTheRecorderLeavesItThroughItsOscilloscopeButtonFirst) {
    // The recall starts from the recorder view. Its buttons are set from the file, and then the
    // scope view is reached again.
    mainWindow->displayPanel.OpenRecorder();
    ASSERT_TRUE(recorderWindow->Visible());
    RecallText("rec.set", "[Rec_CH1]\r\n0.3V=1\r\n[Rec_Time]\r\n10s=1\r\n[Device]\r\nScope=1\r\n");
    EXPECT_TRUE(recorderWindow->ch1Volts300mVButton->Down());
    EXPECT_TRUE(recorderWindow->timeDiv10sButton->Down());
    EXPECT_FALSE(recorderWindow->Visible());
    EXPECT_TRUE(mainWindow->Visible());
    EXPECT_EQ(RecordPipeline.FftMode, 0);
}

TEST_F(SettingsRecall, SpectrumRangeIsSetWithoutItsHandlerInAllThreePaths) {
    // Each of the three recall paths must press the 25MHz range button from this file. The checks
    // show only the button state, whatever its handler would do.
    const std::string text = "[FFT]\r\n25MHz=1\r\n";
    // The dialog.
    RecallText("range.set", text);
    EXPECT_TRUE(mainWindow->freqRange25MHzButton->Down());
    // The command line and the last settings at start-up.
    for (bool commandLine : {true, false}) {
        SCOPED_TRACE(commandLine ? "command line" : "last settings");
        // 120Hz is pressed down without its handler, so the recall has to move the selection to
        // 25MHz.
        mainWindow->freqRange120HzButton->SetDown(true);
        const std::string path = commandLine ? PathOf("range.set") : LastSettingsFile();
        test::WriteFile(path, text);
        mainWindow->recallSettingsDialog->SetFileName(path);
        if (commandLine) {
            // For the command line, the file dialog is answered with the file's path before the
            // recall runs.
            program.backend().QueueFile(path);
            RecallChosenSettingsFile();
        } else {
            // The last-settings path reads LastSettingsFile(), which was just written.
            RecallSettings();
        }
        EXPECT_TRUE(mainWindow->freqRange25MHzButton->Down());
        EXPECT_FALSE(mainWindow->freqRange120HzButton->Down());
    }
}

TEST_F(SettingsRecall, X10ProbesShowNoWarningAndTheUsersSuppressionStays) {
    // The loop runs with the user's X10 warning suppression both off and on. Each pass resets the
    // probes to X1 and hides the dialog, so the recall has real work to do.
    for (byte before : {byte(0), byte(1)}) {
        mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X1);
        mainWindow->ch2Panel.PressProbe(scope_settings::Probe::X1);
        probeWarningDialog->Hide();
        ScopeOptions.X10WarningOff = before;
        RecallText("x10.set", "[CH1]\r\nx10=1\r\n[CH2]\r\nx10=1\r\n");
        EXPECT_TRUE(mainWindow->ch1Panel.probeX10Button->Down());
        EXPECT_TRUE(mainWindow->ch2Panel.probeX10Button->Down());
        EXPECT_FALSE(probeWarningDialog->Visible());
        EXPECT_EQ(ScopeOptions.X10WarningOff, before);
    }
}

TEST_F(SettingsRecall, GeneratorSectionsSetRangeWaveformAndValuesClampedLikeTypedOnes) {
    struct Case {
        const char* frequency;
        const char* amplitude;
        double wantFrequency;  // in the 5 Hz range, 0.5 .. 5
        double wantAmplitude;
    };
    // Each case checks how a value is read or clamped. "2,5" and "3.5" read as 2.5 and 3.5. 1e12
    // Hz and 1e300 V go to the top of the 5 Hz range and gen::kMaxAmplitude. Negative values go to
    // 0.5 Hz and gen::kMinAmplitude.
    const Case cases[] = {
        {"2,5", "3.5", 2.5, 3.5},                       // comma and point both read
        {"1e12", "1e300", 5.0, gen::kMaxAmplitude},      // above the range and the output
        {"-7", "-2", 0.5, gen::kMinAmplitude},           // below both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        RecallText("gen.set", std::string("[Device]\r\nScope=1\r\nGenerator=1\r\n[Freq]\r\n5Hz=1\r\n[Wave]\r\n"
                                          "Square=1\r\n[Signal]\r\nFrequency=") +
                                  c.frequency + "\r\nAmplitude=" + c.amplitude + "\r\nSymmetry=30\r\n");
        EXPECT_TRUE(mainWindow->generatorPanel->PanelButton(8)->Down());
        EXPECT_EQ(GeneratorState.Mode, genmode::Square);
        EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, c.wantFrequency);
        EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, c.wantAmplitude);
        EXPECT_EQ(mainWindow->generatorPanel->dutySlider->Position(), 30);
        // Clamping happens silently: no message box.
        EXPECT_TRUE(program.backend().messages.empty());
    }
}

TEST_F(SettingsRecall, WithoutTheGeneratorKeyTheGeneratorIsLeftAlone) {
    const double frequency = GeneratorState.Frequency.Value;
    const int mode = GeneratorState.Mode;
    // The [Freq] and [Signal] sections are present, but without Generator=1 none of them may reach
    // the generator.
    RecallText("nogen.set", "[Device]\r\nScope=1\r\n[Freq]\r\n50Hz=1\r\n[Signal]\r\nFrequency=3\r\n");
    EXPECT_EQ(GeneratorState.Frequency.Value, frequency);
    EXPECT_EQ(GeneratorState.Mode, mode);
    EXPECT_FALSE(mainWindow->generatorPanel->PanelButton(7)->Down());
}

TEST_F(SettingsRecall, ANumberThatIsNotANumberSkipsTheGeneratorOnlyAndNamesFileAndKey) {
    const double frequency = GeneratorState.Frequency.Value;
    const std::string path = PathOf("bad.set");
    // "4 V" is not a number. The answer is queued with the text naming the section and key.
    program.backend().QueueAnswer(ui::mrOk, "[Signal] Amplitude");
    RecallText("bad.set",
               "[Device]\r\nScope=1\r\nGenerator=1\r\n[Freq]\r\n50Hz=1\r\n[Signal]\r\nFrequency=12\r\n"
               "Amplitude=4 V\r\n[Math]\r\nButton=1\r\n[Trigger]\r\nPosition_x=40\r\n");
    ASSERT_EQ(program.backend().messages.size(), 1u);
    EXPECT_NE(program.backend().messages[0].text.find(path), std::string::npos);
    // The valid Frequency=12 is not applied either: one bad number skips the whole generator step.
    EXPECT_EQ(GeneratorState.Frequency.Value, frequency);
    EXPECT_FALSE(mainWindow->generatorPanel->PanelButton(7)->Down());
    // The steps after the generator's still ran.
    EXPECT_TRUE(mainWindow->displayPanel.mathResultButton->Down());
    EXPECT_EQ(mainWindow->horizontalPositionBar->Position(), 40);
    EXPECT_EQ(RecordPipeline.FftMode, 0);
}

struct RefusedCase {
    const char* name;
    // Builds the file at the path, or does nothing so that the file is missing.
    std::function<void(const std::string& path)> make;
    // Text expected inside the refusal message, alongside the path.
    const char* reason;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name << " file"; }

class SettingsRecallRefused : public SettingsRecall, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SettingsRecallRefused, NamesTheFileAndChangesNothing) {
    // 0.3V is pressed first, so "changes nothing" can be seen on a non-default button.
    mainWindow->ch1Panel.PressVoltsDiv("0.3V");
    const std::string path = PathOf("refused.set");
    GetParam().make(path);
    const std::string text = RecallRefused(path);
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
    EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton("0.3V")->Down());
    EXPECT_EQ(RecordPipeline.FftMode, 0);
    EXPECT_TRUE(mainWindow->Visible());
}

// Six cases. Foreign and Empty share their reason: neither file has a section this program reads.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRecallRefused,
    ::testing::Values(
        RefusedCase{"Missing", [](const std::string&) {}, "does not exist"},
        RefusedCase{"Folder", [](const std::string& p) { std::filesystem::create_directories(p); }, "not a file"},
        RefusedCase{"Huge",
                    [](const std::string& p) {
                        // A valid start followed by 1 << 20 = 1,048,576 semicolons. The file must
                        // be refused for its size, even though its first section could be read.
                        test::WriteFile(p, "[CH1]\r\n0.1V=1\r\n" + std::string(1 << 20, ';'));
                    },
                    "too large"},
        RefusedCase{"Binary",
                    [](const std::string& p) { test::WriteFile(p, std::string("[CH1]\r\n0.1V=1\r\n\0\x01\x02", 18)); },
                    "not a text file"},
        RefusedCase{"Foreign", [](const std::string& p) { test::WriteFile(p, "[Colors]\r\nGrid=1\r\n"); },
                    "no oscilloscope settings"},
        RefusedCase{"Empty", [](const std::string& p) { test::WriteFile(p, ""); }, "no oscilloscope settings"}),
    test::ByName());

TEST_F(SettingsRecall, CancelledDialogRecallsNothing) {
    // An empty answer is how a cancelled file dialog is queued.
    program.backend().QueueFile(std::nullopt);
    mainWindow->OnRecallSettingsClick(mainWindow);
    EXPECT_EQ(RecordPipeline.FftMode, 0);
    ASSERT_EQ(program.backend().fileDialogs.size(), 1u);
    // The dialog opens once, in the settings folder, with the .set filter first.
    EXPECT_EQ(program.backend().fileDialogs[0].initialDir, Folders.Settings);
    EXPECT_EQ(program.backend().fileDialogs[0].filter, "Setup file (*.set)|*.set|All files (*.*)|*.*");
}

TEST_F(SettingsRecall, DurationsAreTakenOnlyFromTheDialogsValues) {
    struct Case {
        const char* duration;
        const char* duration2;
        int want;
        int want2;
    };
    PersistenceSettings.VariableDuration = 15;
    PersistenceSettings.GradedDuration = 63;
    // The cases run in order from 15 and 63. "31"/"255" are taken, "5"/"64" are not, so 31/255
    // stay. "7"/"0" are taken, and "-1"/"99999999999" are ignored, so 7/0 stay.
    const Case cases[] = {{"31", "255", 31, 255}, {"5", "64", 31, 255}, {"7", "0", 7, 0}, {"-1", "99999999999", 7, 0}};
    for (const Case& c : cases) {
        RecallText("dur.set", std::string("[Persistence]\r\nDuration=") + c.duration + "\r\nDuration2=" +
                                  c.duration2 + "\r\n");
        EXPECT_EQ(PersistenceSettings.VariableDuration, c.want) << c.duration;
        EXPECT_EQ(PersistenceSettings.GradedDuration, c.want2) << c.duration2;
    }
}

TEST_F(SettingsRecall, TickedPersistenceModeIsTheModeInForce) {
    RecallText("pers.set",
               "[Persistence]\r\nNormalPersistence=0\r\nPersistence_with_Intensity_Grading=0\r\n"
               "VariablePersistence=1\r\n");
    EXPECT_TRUE(mainWindow->variablePersistenceMenuItem->Checked());
    EXPECT_FALSE(mainWindow->infinitePersistenceMenuItem->Checked());
    // Only VariablePersistence is ticked in the file, so its item is checked and Mode becomes 3.
    // Infinite persistence is not left checked from before.
    EXPECT_EQ(PersistenceSettings.Mode, 3);
}

TEST_F(SettingsRecall, RecalledHighColourTakesEffectInTheSameRecall) {
    RecallText("colour.set", "[Persistence]\r\nNumber_of_Acquisitions=40\r\nLowColor=3\r\nHighColor=9\r\n");
    // The dialog's edit box shows the recalled HighColor within the same recall.
    EXPECT_EQ(persistenceOptionsDialog->highColorEdit->Text(), "9");
    EXPECT_EQ(PersistenceSettings.LowColor, 3);
    EXPECT_EQ(PersistenceSettings.HighColor, 9);
}

TEST_F(SettingsRecall, ColourLimitsAreRecalledAsAPairWhateverLimitsWereInForce) {
    struct Case {
        const char* low;
        const char* high;
        int wantLow, wantHigh;
    };
    // Each recall starts from the limits the one before left.
    const Case cases[] = {{"40", "64", 40, 64}, {"3", "9", 3, 9}, {"700", "1400", 700, 1400}, {"1", "2", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        RecallText("pair.set", std::string("[Persistence]\r\nLowColor=") + c.low + "\r\nHighColor=" + c.high +
                                   "\r\n");
        EXPECT_EQ(PersistenceSettings.LowColor, c.wantLow);
        EXPECT_EQ(PersistenceSettings.HighColor, c.wantHigh);
        // Saving right away must write back exactly the recalled texts.
        SaveAs(PathOf("pair-saved.set"));
        EXPECT_EQ(Value(PathOf("pair-saved.set"), "Persistence", "LowColor"), c.low);
        EXPECT_EQ(Value(PathOf("pair-saved.set"), "Persistence", "HighColor"), c.high);
    }
}

TEST_F(SettingsRecall, SliderPositionsAreClampedAndOutOfRangeIntegersCountAsMissing) {
    mainWindow->ch1Panel.MovePosition(10);
    // 99999999999 does not fit an int, so CH1's position counts as missing and stays at 10. 500
    // and -9 are in range but past the sliders' ends, so they clamp to Max and Min.
    RecallText("pos.set", "[CH1]\r\nPosition=99999999999\r\n[CH2]\r\nPosition=500\r\n[Trigger]\r\nPosition=-9\r\n");
    EXPECT_EQ(mainWindow->ch1Panel.positionSlider->Position(), 10);
    EXPECT_EQ(mainWindow->ch2Panel.positionSlider->Position(), mainWindow->ch2Panel.positionSlider->Max());
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), mainWindow->triggerPanel.levelSlider->Min());
}

TEST_F(SettingsRecall, FlatTopWindowComesBack) {
    mainWindow->OnFlatTopWindowClick(mainWindow->flatTopWindowMenuItem);
    SaveAs(PathOf("flat.set"));
    // Hanning is chosen between save and recall, so the recall has to switch the window back.
    mainWindow->OnHanningWindowClick(mainWindow->hanningWindowMenuItem);
    Recall(PathOf("flat.set"));
    EXPECT_TRUE(mainWindow->flatTopWindowMenuItem->Checked());
    EXPECT_FALSE(mainWindow->hanningWindowMenuItem->Checked());
}

TEST_F(SettingsRecall, SaveRecallAndSaveAgainGiveTheSameFile) {
    // A set-up far from the start-up's.
    mainWindow->ch2Panel.PressVoltsDiv("30mV");
    mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Ac);
    mainWindow->ch2Panel.MovePosition(-33);
    mainWindow->horizontalPanel.PressTimeDiv("20us");
    mainWindow->triggerPanel.PressEdge(scope_settings::TriggerEdge::Falling);
    mainWindow->triggerPanel.MoveLevel(77);
    mainWindow->average16MenuItem->Click();
    mainWindow->dsoMarkersMenuItem->Click();
    mainWindow->rmsValueMenuItem->Click();
    mainWindow->OnBlackmanWindowClick(mainWindow->blackmanWindowMenuItem);
    mainWindow->logAxisButton->UserClick();
    mainWindow->spectrumZoomX4Button->UserClick();
    mainWindow->horizontalPanel.interpolationButton->UserClick();
    recorderWindow->ch1Volts30mVButton->UserClick();
    recorderWindow->timeDiv200sButton->UserClick();
    mainWindow->generatorPanel->PressRange("500Hz");
    mainWindow->generatorPanel->PressWave(GenWave::Triangle);
    // The app's clock runs on after the clicks, so anything they left pending has happened before
    // the save.
    program.app().RunFor(1500);
    SaveAs(PathOf("a.set"));

    // Another set-up, then the first one recalled.
    mainWindow->ch1Panel.PressVoltsDiv("3V");
    mainWindow->ch2Panel.PressVoltsDiv("3V");
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
    mainWindow->averageOffMenuItem->Click();
    mainWindow->OnHammingWindowClick(mainWindow->hammingWindowMenuItem);
    mainWindow->linearAxisButton->UserClick();
    mainWindow->generatorPanel->PressRange("50k");
    program.app().RunFor(1500);
    // The second set-up changes several of the same controls. The recall must restore each, or
    // b.set would differ from a.set.
    Recall(PathOf("a.set"));
    SaveAs(PathOf("b.set"));
    EXPECT_TRUE(program.backend().messages.empty());
    EXPECT_EQ(test::ReadFile(PathOf("b.set")), test::ReadFile(PathOf("a.set")));
}

// Every spectrum range, the hidden "25M" among them, as the range in force
// when its own settings are saved and recalled again.
struct RangeCase {
    const char* key;  // [FFT] key
    // A pointer to the MainWindow member holding this range's button.
    ui::SpeedButton* MainWindow::*button;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.key; }

class SettingsRecallRange : public SettingsRecall, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SettingsRecallRange, SaveRecallAndSaveAgainKeepFileTimeDivAndTimebase) {
    ui::SpeedButton* range = mainWindow->*GetParam().button;
    for (bool spectrum : {false, true}) {
        SCOPED_TRACE(spectrum ? "ending in the spectrum view" : "ending in the scope view");
        // Each pass returns to the scope view first, so the time/div is pressed there.
        if (RecordPipeline.FftMode) mainWindow->displayPanel.ShowOscilloscope();
        mainWindow->horizontalPanel.PressTimeDiv("0.2ms");
        mainWindow->displayPanel.ShowSpectrum();
        // As a user presses it (the hidden range has no other way in).
        range->SetDown(true);
        range->OnClick(range);
        if (!spectrum) mainWindow->displayPanel.ShowOscilloscope();
        // The codes in force just before saving, in whichever view the pass ends. The recall must
        // leave the same ones.
        const auto timebase = instrument.settings.TimebaseCode;
        const auto timeDiv = instrument.settings.TimeDivValue;
        SaveAs(PathOf("a.set"));
        // The file must hold both the time/div and the range, whichever view was last.
        ASSERT_EQ(Value(PathOf("a.set"), "Time", "0.2ms"), "1");
        ASSERT_EQ(Value(PathOf("a.set"), "FFT", GetParam().key), "1");
        Recall(PathOf("a.set"));
        SaveAs(PathOf("b.set"));
        EXPECT_EQ(test::ReadFile(PathOf("b.set")), test::ReadFile(PathOf("a.set")));
        EXPECT_EQ(RecordPipeline.FftMode, spectrum ? 1 : 0);
        EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv200usButton->Down());
        EXPECT_TRUE(range->Down());
        // The acquisition runs on the view's own setting: the time/div, or
        // the range in the spectrum view.
        EXPECT_EQ(instrument.settings.TimebaseCode, timebase);
        EXPECT_EQ(instrument.settings.TimeDivValue, timeDiv);
    }
}

// Seventeen ranges.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SettingsRecallRange,
    ::testing::Values(RangeCase{"120Hz", &MainWindow::freqRange120HzButton}, RangeCase{"300Hz", &MainWindow::freqRange300HzButton},
                      RangeCase{"600Hz", &MainWindow::freqRange600HzButton}, RangeCase{"1.2kHz", &MainWindow::freqRange1200HzButton},
                      RangeCase{"3kHz", &MainWindow::freqRange3kHzButton}, RangeCase{"6kHz", &MainWindow::freqRange6kHzButton},
                      RangeCase{"12kHz", &MainWindow::freqRange12kHzButton}, RangeCase{"30kHz", &MainWindow::freqRange30kHzButton},
                      RangeCase{"60kHz", &MainWindow::freqRange60kHzButton}, RangeCase{"120kHz", &MainWindow::freqRange120kHzButton},
                      RangeCase{"300kHz", &MainWindow::freqRange300kHzButton}, RangeCase{"0.6MHz", &MainWindow::freqRange600kHzButton},
                      RangeCase{"1.2MHz", &MainWindow::freqRange1200kHzButton}, RangeCase{"3MHz", &MainWindow::freqRange3MHzButton},
                      RangeCase{"6MHz", &MainWindow::freqRange6MHzButton}, RangeCase{"12MHz", &MainWindow::freqRange12MHzButton},
                      RangeCase{"25MHz", &MainWindow::freqRange25MHzButton}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in parameter names, so "1.2kHz"
        // becomes "1_2kHz".
        std::string name = info.param.key;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

TEST_F(SettingsRecall, BigScreenThatIsShownStaysShownAndIsMarkedShown) {
    mainWindow->bigScreenButton->UserClick();
    ASSERT_TRUE(bigScreenWindow && bigScreenWindow->Visible());
    // The flag is cleared by hand, so the recall must set it again from the window actually shown.
    ScopeOptions.BigScreenShown = 0;
    RecallText("big.set", "[Device]\r\nScope=1\r\n");
    EXPECT_TRUE(bigScreenWindow->Visible());
    EXPECT_EQ(ScopeOptions.BigScreenShown, 1);
}

TEST_F(SettingsRecall, ShownControlPanelHasItsOscilloscopeButtonPressedToo) {
    mainWindow->bigScreenButton->UserClick();
    ASSERT_TRUE(bigScreenPanel);
    int presses = 0;
    ui::NotifyEvent press = bigScreenPanel->oscilloscopeViewButton->OnClick;
    // The wrapper counts presses, checks that the button is already down when its click runs, and
    // then calls the original handler.
    bigScreenPanel->oscilloscopeViewButton->OnClick = [&](ui::Object* s) {
        ++presses;
        EXPECT_TRUE(bigScreenPanel->oscilloscopeViewButton->Down());
        press(s);
    };
    RecallText("hidden.set", "[CH1]\r\n0.1V=1\r\n");
    EXPECT_EQ(presses, 0);  // the panel is normally hidden

    bigScreenPanel->Show();
    // The recall starts from the spectrum view, with the control panel shown.
    mainWindow->displayPanel.ShowSpectrum();
    RecallText("shown.set", "[CH1]\r\n0.1V=1\r\n");
    EXPECT_EQ(presses, 1);
    // The original handler is put back, since the wrapper holds references to this test's locals.
    bigScreenPanel->oscilloscopeViewButton->OnClick = press;
}

// ---- decimal separators ----

class SettingsRecallLocale : public SettingsRecall {
protected:
    // Only the LC_ALL environment variable changes; the process's own C locale is not switched
    // here.
    void UseLocale(const char* name) { setenv("LC_ALL", name, 1); }
    // Restores LC_ALL as it was when the fixture was built, or removes it if it was unset.
    ~SettingsRecallLocale() override {
        if (saved_) {
            setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    // Read when the fixture is constructed, before the test body changes LC_ALL.
    std::optional<std::string> saved_ = getenv("LC_ALL") ? std::optional<std::string>(getenv("LC_ALL")) : std::nullopt;
};

TEST_F(SettingsRecallLocale, FrequencyAndAmplitudeFollowTheUsersSeparatorAndReadUnderEither) {
    // setlocale is only a probe that the German locale exists. It switches the numeric locale, so
    // the next line switches it back to "C".
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    std::setlocale(LC_NUMERIC, "C");
    mainWindow->generatorPanel->PressRange("5Hz");
    // Frequency 2.5 and amplitude 1.25, values whose decimals show the separator.
    generatorWindow->SetOutputValues(2.5, 0, 1.25);
    UseLocale("de_DE.UTF-8");
    SaveAs(PathOf("comma.set"));
    EXPECT_EQ(Value(PathOf("comma.set"), "Signal", "Frequency"), "2,5");
    EXPECT_EQ(Value(PathOf("comma.set"), "Signal", "Amplitude"), "1,25");
    // Every other number stays as it was.
    EXPECT_EQ(Value(PathOf("comma.set"), "CH1", "Position"), std::to_string(mainWindow->ch1Panel.positionSlider->Position()));
    UseLocale("C");
    SaveAs(PathOf("point.set"));
    EXPECT_EQ(Value(PathOf("point.set"), "Signal", "Frequency"), "2.5");
    for (const char* name : {"comma.set", "point.set"}) {
        // Other values are set before each recall, so 2.5 and 1.25 can only come from the file.
        generatorWindow->SetOutputValues(4, 0, 6);
        Recall(PathOf(name));
        EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 2.5) << name;
        EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 1.25) << name;
    }
}

// ---- the command line and the next start ----

// The program started with `args` from the folder `cwd`; the start-up's
// file dialog answered with `answer`.
class CurrentFolder {
public:
    // Saves the current folder and switches to `to`. The destructor switches back when the object
    // leaves scope.
    explicit CurrentFolder(const std::string& to) : saved_(os::CurrentDirectory()) { os::SetCurrentDirectory(to); }
    ~CurrentFolder() { os::SetCurrentDirectory(saved_); }

private:
    std::string saved_;
};

TEST(SettingsCommandLine, RelativeNameIsOfferedAbsoluteInTheDataFolderAndRecalledWhenConfirmed) {
    test::TempHome folder;  // where the user started the program
    test::WriteFile(folder.Path() + "/bench.set", "[CH1]\r\n0.1V=1\r\n[Device]\r\nScope=1\r\n");
    // Declared after `folder`, so it is destroyed first: the current folder is restored before
    // `folder` goes.
    CurrentFolder cwd(folder.Path());
    // The program is given the relative name bench.set, resolved against the folder switched to
    // above.
    test::ProgramFixture p({"bench.set"});
    // The last settings are on but not recalled when a file is named.
    test::WriteFile(p.home().SettingsFolder() + "/Brandux.ini", "[CH2]\r\n10mV=1\r\n");
    p.backend().QueueFile(folder.Path() + "/bench.set");
    // Last-settings recall is switched on. Even so, the 10mV from Brandux.ini must not be applied
    // when a file is named.
    p.StartInDemoMode("[Menu]\r\nSaveRecallLastSettings=1\r\n");
    ASSERT_EQ(p.backend().fileDialogs.size(), 1u);
    // The dialog offers the name as an absolute path and opens in the data folder.
    EXPECT_EQ(p.backend().fileDialogs[0].fileName, folder.Path() + "/bench.set");
    EXPECT_EQ(p.backend().fileDialogs[0].initialDir, Folders.Data);
    EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton("0.1V")->Down());
    EXPECT_FALSE(mainWindow->ch2Panel.VoltsButton("10mV")->Down());
    EXPECT_EQ(RecordPipeline.LiveDataFlags, 0);  // the start-up ran to its end
    // The menu's dialog later starts in the settings folder, not the file's.
    p.backend().QueueFile(std::nullopt);
    mainWindow->OnRecallSettingsClick(mainWindow);
    ASSERT_EQ(p.backend().fileDialogs.size(), 2u);
    EXPECT_EQ(p.backend().fileDialogs[1].initialDir, Folders.Settings);
    // The later dialog keeps just the file's name, without its folder.
    EXPECT_EQ(p.backend().fileDialogs[1].fileName, "bench.set");
}

TEST(SettingsCommandLine, CancelKeepsTheStartUpSettings) {
    test::TempHome folder;
    test::WriteFile(folder.Path() + "/bench.set", "[CH1]\r\n0.1V=1\r\n");
    CurrentFolder cwd(folder.Path());
    test::ProgramFixture p({"bench.set"});
    // The start-up's dialog is cancelled, so bench.set's 0.1V must not be applied.
    p.backend().QueueFile(std::nullopt);
    p.StartInDemoMode();
    EXPECT_EQ(p.backend().fileDialogs.size(), 1u);
    EXPECT_FALSE(mainWindow->ch1Panel.VoltsButton("0.1V")->Down());
    EXPECT_EQ(RecordPipeline.FftMode, 0);
    EXPECT_EQ(RecordPipeline.LiveDataFlags, 0);
}

TEST(SettingsLastSettings, BadGeneratorNumberAtStartUpLetsTheStartUpFinish) {
    test::ProgramFixture p;
    test::WriteFile(p.home().SettingsFolder() + "/Brandux.ini",
                    "[Device]\r\nScope=1\r\nGenerator=1\r\n[Signal]\r\nFrequency=1.2.3\r\n[CH1]\r\n0.1V=1\r\n");
    // Two boxes are expected at start-up: the demo-mode notice, then the one naming [Signal]
    // Frequency. AllAnswersUsed confirms both appeared.
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    p.backend().QueueAnswer(ui::mrOk, "[Signal] Frequency");
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n[Menu]\r\nSaveRecallLastSettings=1\r\n");
    p.Start();
    p.RunStartup();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton("0.1V")->Down());
    // The bad number skips the recalled generator values, but the generator stays active.
    EXPECT_EQ(GeneratorHardware.Active, 1);
    EXPECT_EQ(RecordPipeline.LiveDataFlags, 0);
}

TEST(SettingsLastSettings, MissingFileAtStartUpIsSkippedSilently) {
    test::ProgramFixture p;
    p.StartInDemoMode("[Menu]\r\nSaveRecallLastSettings=1\r\n");
    // With no last-settings file, the demo-mode notice is the only box.
    EXPECT_EQ(p.backend().messages.size(), 1u);  // the demo-mode notice only
    EXPECT_EQ(RecordPipeline.FftMode, 0);
}

TEST(SettingsLastSettings, RestoreDefaultsWritesTheFileOnceMoreButTheNextStartDoesNotRecallIt) {
    std::string brandux;
    {
        test::ProgramFixture p;
        p.StartInDemoMode();
        // The option is switched on, so the exit that follows writes Brandux.ini.
        mainWindow->OnSaveRecallLastSettingsClick(mainWindow);
        mainWindow->ch1Panel.PressVoltsDiv("0.1V");
        mainWindow->OnRestoreDefaultsAndExitClick(mainWindow);
        EXPECT_TRUE(ui::App().Terminated());
        // Restore Defaults removes the Orvex ini file, but Brandux.ini is still written, with the
        // 0.1V pressed just before.
        EXPECT_FALSE(os::FileExists(p.home().OrvexIni()));
        brandux = test::ReadFile(p.home().SettingsFolder() + "/Brandux.ini");
        EXPECT_NE(brandux.find("0.1V=1"), std::string::npos);
    }
    for (bool optionOn : {false, true}) {
        SCOPED_TRACE(optionOn ? "option on" : "after Restore Defaults");
        // Module state outlives the fixture, so it is reset before each new start, as ResetFirst
        // does for the fixture tests.
        module_state::ResetAll();
        test::ProgramFixture p;
        test::WriteFile(p.home().SettingsFolder() + "/Brandux.ini", brandux);
        p.StartInDemoMode(optionOn ? "[Menu]\r\nSaveRecallLastSettings=1\r\n" : "");
        // Brandux.ini is the same file in both starts. Only the option decides whether it is
        // recalled.
        EXPECT_EQ(mainWindow->ch1Panel.VoltsButton("0.1V")->Down(), optionOn);
    }
}

}  // namespace
