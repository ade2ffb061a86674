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
        program.backend().QueueAnswer(ui::mrOk, path);
        Recall(path);
        EXPECT_EQ(program.backend().messages.size(), 1u);
        return program.backend().messages.empty() ? "" : program.backend().messages.back().text;
    }
};

TEST_F(SettingsRecall, OneKeyFileSetsThatControlPressesTheOthersAgainAndEndsInTheSpectrumView) {
    Form1->SpeedButton4->UserClick();  // trigger on CH2
    RecallText("one.set", "[CH1]\r\n0.1V=1\r\n");
    EXPECT_TRUE(Form1->SpeedButton1p5v1->Down());
    EXPECT_FALSE(Form1->SpeedButton15v1->Down());
    EXPECT_TRUE(Form1->SpeedButton4->Down());
    EXPECT_EQ(FftMode, 1);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form1_rec->Visible());
    EXPECT_TRUE(program.backend().messages.empty());
}

struct DeviceCase {
    const char* name;
    const char* text;
    bool scopeShown;
    bool recorderShown;
    int fftMode;
};
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class SettingsRecallDevice : public SettingsRecall, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SettingsRecallDevice, EndsInTheStoredInstrument) {
    RecallText("device.set", GetParam().text);
    EXPECT_EQ(Form1->Visible(), GetParam().scopeShown);
    EXPECT_EQ(Form1_rec->Visible(), GetParam().recorderShown);
    if (GetParam().scopeShown) {
        EXPECT_EQ(FftMode, GetParam().fftMode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, SettingsRecallDevice,
    ::testing::Values(DeviceCase{"Scope", "[Device]\r\nScope=1\r\n", true, false, 0},
                      DeviceCase{"Spectrum", "[Device]\r\nScope=0\r\nFFT=1\r\n", true, false, 1},
                      DeviceCase{"Recorder", "[Device]\r\nScope=0\r\nRecorder=1\r\n", false, true, 0}),
    test::ByName());

TEST_F(SettingsRecall, RecallFromTheRecorderLeavesItThroughItsOscilloscopeButtonFirst) {
    Form1->SpeedButton27->UserClick();
    ASSERT_TRUE(Form1_rec->Visible());
    RecallText("rec.set", "[Rec_CH1]\r\n0.3V=1\r\n[Rec_Time]\r\n10s=1\r\n[Device]\r\nScope=1\r\n");
    EXPECT_TRUE(Form1_rec->SpeedButton5v1->Down());
    EXPECT_TRUE(Form1_rec->SpeedButton05ms->Down());
    EXPECT_FALSE(Form1_rec->Visible());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(FftMode, 0);
}

TEST_F(SettingsRecall, SpectrumRangeIsSetWithoutItsHandlerInAllThreePaths) {
    const std::string text = "[FFT]\r\n25MHz=1\r\n";
    // The dialog.
    RecallText("range.set", text);
    EXPECT_TRUE(Form1->SpeedButton20->Down());
    // The command line and the last settings at start-up.
    for (bool commandLine : {true, false}) {
        SCOPED_TRACE(commandLine ? "command line" : "last settings");
        Form1->SpeedButton120Hz->SetDown(true);
        const std::string path = commandLine ? PathOf("range.set") : LastSettingsFile();
        test::WriteFile(path, text);
        Form1->OpenDialog2->SetFileName(path);
        if (commandLine) {
            program.backend().QueueFile(path);
            RecallSettings2();
        } else {
            RecallSettings();
        }
        EXPECT_TRUE(Form1->SpeedButton20->Down());
        EXPECT_FALSE(Form1->SpeedButton120Hz->Down());
    }
}

TEST_F(SettingsRecall, X10ProbesShowNoWarningAndTheUsersSuppressionStays) {
    for (byte before : {byte(0), byte(1)}) {
        Form1->x11->UserClick();
        Form1->x12->UserClick();
        Form12->Hide();
        X10WarningOff = before;
        RecallText("x10.set", "[CH1]\r\nx10=1\r\n[CH2]\r\nx10=1\r\n");
        EXPECT_TRUE(Form1->x101->Down());
        EXPECT_TRUE(Form1->x102->Down());
        EXPECT_FALSE(Form12->Visible());
        EXPECT_EQ(X10WarningOff, before);
    }
}

TEST_F(SettingsRecall, GeneratorSectionsSetRangeWaveformAndValuesClampedLikeTypedOnes) {
    struct Case {
        const char* frequency;
        const char* amplitude;
        double wantFrequency;  // in the 5 Hz range, 0.5 .. 5
        double wantAmplitude;
    };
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
        EXPECT_TRUE(MainGenPanel.GrSpeedButton(8)->Down());
        EXPECT_EQ(GeneratorMode, genmode::Square);
        EXPECT_DOUBLE_EQ(GenFrequency.Value, c.wantFrequency);
        EXPECT_DOUBLE_EQ(GenAmplitude, c.wantAmplitude);
        EXPECT_EQ(MainGenPanel.TrackBar5->Position(), 30);
        EXPECT_TRUE(program.backend().messages.empty());
    }
}

TEST_F(SettingsRecall, WithoutTheGeneratorKeyTheGeneratorIsLeftAlone) {
    const double frequency = GenFrequency.Value;
    const int mode = GeneratorMode;
    RecallText("nogen.set", "[Device]\r\nScope=1\r\n[Freq]\r\n50Hz=1\r\n[Signal]\r\nFrequency=3\r\n");
    EXPECT_EQ(GenFrequency.Value, frequency);
    EXPECT_EQ(GeneratorMode, mode);
    EXPECT_FALSE(MainGenPanel.GrSpeedButton(7)->Down());
}

TEST_F(SettingsRecall, ANumberThatIsNotANumberSkipsTheGeneratorOnlyAndNamesFileAndKey) {
    const double frequency = GenFrequency.Value;
    const std::string path = PathOf("bad.set");
    program.backend().QueueAnswer(ui::mrOk, "[Signal] Amplitude");
    RecallText("bad.set",
               "[Device]\r\nScope=1\r\nGenerator=1\r\n[Freq]\r\n50Hz=1\r\n[Signal]\r\nFrequency=12\r\n"
               "Amplitude=4 V\r\n[Math]\r\nButton=1\r\n[Trigger]\r\nPosition_x=40\r\n");
    ASSERT_EQ(program.backend().messages.size(), 1u);
    EXPECT_NE(program.backend().messages[0].text.find(path), std::string::npos);
    EXPECT_EQ(GenFrequency.Value, frequency);
    EXPECT_FALSE(MainGenPanel.GrSpeedButton(7)->Down());
    // The steps after the generator's still ran.
    EXPECT_TRUE(Form1->SpeedButton21->Down());
    EXPECT_EQ(Form1->ScrollBar2->Position(), 40);
    EXPECT_EQ(FftMode, 0);
}

struct RefusedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name << " file"; }

class SettingsRecallRefused : public SettingsRecall, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SettingsRecallRefused, NamesTheFileAndChangesNothing) {
    Form1->SpeedButton5v1->UserClick();
    const std::string path = PathOf("refused.set");
    GetParam().make(path);
    const std::string text = RecallRefused(path);
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
    EXPECT_TRUE(Form1->SpeedButton5v1->Down());
    EXPECT_EQ(FftMode, 0);
    EXPECT_TRUE(Form1->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRecallRefused,
    ::testing::Values(
        RefusedCase{"Missing", [](const std::string&) {}, "does not exist"},
        RefusedCase{"Folder", [](const std::string& p) { std::filesystem::create_directories(p); }, "not a file"},
        RefusedCase{"Huge",
                    [](const std::string& p) {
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
    program.backend().QueueFile(std::nullopt);
    Form1->RecallSettings1Click(Form1);
    EXPECT_EQ(FftMode, 0);
    ASSERT_EQ(program.backend().fileDialogs.size(), 1u);
    EXPECT_EQ(program.backend().fileDialogs[0].initialDir, SettingsFolder);
    EXPECT_EQ(program.backend().fileDialogs[0].filter, "Setup file (*.set)|*.set|All files (*)|*");
}

TEST_F(SettingsRecall, DurationsAreTakenOnlyFromTheDialogsValues) {
    struct Case {
        const char* duration;
        const char* duration2;
        int want;
        int want2;
    };
    PersistenceSettings.Duration = 15;
    PersistenceSettings.Duration2 = 63;
    const Case cases[] = {{"31", "255", 31, 255}, {"5", "64", 31, 255}, {"7", "0", 7, 0}, {"-1", "99999999999", 7, 0}};
    for (const Case& c : cases) {
        RecallText("dur.set", std::string("[Persistence]\r\nDuration=") + c.duration + "\r\nDuration2=" +
                                  c.duration2 + "\r\n");
        EXPECT_EQ(PersistenceSettings.Duration, c.want) << c.duration;
        EXPECT_EQ(PersistenceSettings.Duration2, c.want2) << c.duration2;
    }
}

TEST_F(SettingsRecall, TickedPersistenceModeIsTheModeInForce) {
    RecallText("pers.set",
               "[Persistence]\r\nNormalPersistence=0\r\nPersistence_with_Intensity_Grading=0\r\n"
               "VariablePersistence=1\r\n");
    EXPECT_TRUE(Form1->VariablePersistence1->Checked());
    EXPECT_FALSE(Form1->NormalPersistence1->Checked());
    EXPECT_EQ(PersistenceSettings.Mode, 3);
}

TEST_F(SettingsRecall, RecalledHighColourTakesEffectInTheSameRecall) {
    RecallText("colour.set", "[Persistence]\r\nNumber_of_Acquisitions=40\r\nLowColor=3\r\nHighColor=9\r\n");
    EXPECT_EQ(OKRightDlg->Edit4->Text(), "9");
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
        SaveAs(PathOf("pair-saved.set"));
        EXPECT_EQ(Value(PathOf("pair-saved.set"), "Persistence", "LowColor"), c.low);
        EXPECT_EQ(Value(PathOf("pair-saved.set"), "Persistence", "HighColor"), c.high);
    }
}

TEST_F(SettingsRecall, SliderPositionsAreClampedAndOutOfRangeIntegersCountAsMissing) {
    Form1->TrackBar1->SetPosition(10);
    RecallText("pos.set", "[CH1]\r\nPosition=99999999999\r\n[CH2]\r\nPosition=500\r\n[Trigger]\r\nPosition=-9\r\n");
    EXPECT_EQ(Form1->TrackBar1->Position(), 10);
    EXPECT_EQ(Form1->TrackBar2->Position(), Form1->TrackBar2->Max());
    EXPECT_EQ(Form1->TrackBar3->Position(), Form1->TrackBar3->Min());
}

TEST_F(SettingsRecall, FlatTopWindowComesBack) {
    Form1->FlatTop1Click(Form1->FlatTop1);
    SaveAs(PathOf("flat.set"));
    Form1->Hanning1Click(Form1->Hanning1);
    Recall(PathOf("flat.set"));
    EXPECT_TRUE(Form1->FlatTop1->Checked());
    EXPECT_FALSE(Form1->Hanning1->Checked());
}

TEST_F(SettingsRecall, SaveRecallAndSaveAgainGiveTheSameFile) {
    // A set-up far from the start-up's.
    Form1->SpeedButton05v2->UserClick();
    Form1->SpeedButton_ac1->UserClick();
    Form1->TrackBar2->SetPosition(-33);
    Form1->SpeedButton20us->UserClick();
    Form1->SpeedButton6->UserClick();
    Form1->TrackBar3->SetPosition(77);
    Form1->N161->Click();
    Form1->Markers1->Click();
    Form1->RMScalculation1->Click();
    Form1->Blackman1Click(Form1->Blackman1);
    Form1->SpeedButtonLog->UserClick();
    Form1->SpeedButtonZoom4->UserClick();
    Form1->SpeedButton005us->UserClick();
    Form1_rec->SpeedButton05v1->UserClick();
    Form1_rec->SpeedButton10ms->UserClick();
    MainGenPanel.GrSpeedButton(6)->UserClick();  // 500 Hz range
    MainGenPanel.GrSpeedButton13->UserClick();   // triangle
    program.app().RunFor(1500);
    SaveAs(PathOf("a.set"));

    // Another set-up, then the first one recalled.
    Form1->SpeedButton28->UserClick();
    Form1->SpeedButton29->UserClick();
    Form1->SpeedButton2ms->UserClick();
    Form1->Off1->Click();
    Form1->Hamming1Click(Form1->Hamming1);
    Form1->SpeedButtonLin->UserClick();
    MainGenPanel.GrSpeedButton(4)->UserClick();
    program.app().RunFor(1500);
    Recall(PathOf("a.set"));
    SaveAs(PathOf("b.set"));
    EXPECT_TRUE(program.backend().messages.empty());
    EXPECT_EQ(test::ReadFile(PathOf("b.set")), test::ReadFile(PathOf("a.set")));
}

// Every spectrum range, the hidden "25M" among them, as the range in force
// when its own settings are saved and recalled again.
struct RangeCase {
    const char* key;  // [FFT] key
    ui::SpeedButton* TForm1::*button;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.key; }

class SettingsRecallRange : public SettingsRecall, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SettingsRecallRange, SaveRecallAndSaveAgainKeepFileTimeDivAndTimebase) {
    ui::SpeedButton* range = Form1->*GetParam().button;
    for (bool spectrum : {false, true}) {
        SCOPED_TRACE(spectrum ? "ending in the spectrum view" : "ending in the scope view");
        if (FftMode) Form1->SpeedButton22->UserClick();
        Form1->SpeedButton05ms->UserClick();  // 0.2 ms/div
        Form1->fft1->UserClick();
        // As a user presses it (the hidden range has no other way in).
        range->SetDown(true);
        range->OnClick(range);
        if (!spectrum) Form1->SpeedButton22->UserClick();
        const auto timebase = ScopeState.TimebaseCode;
        const auto timeDiv = ScopeState.TimeDivValue;
        SaveAs(PathOf("a.set"));
        ASSERT_EQ(Value(PathOf("a.set"), "Time", "0.2ms"), "1");
        ASSERT_EQ(Value(PathOf("a.set"), "FFT", GetParam().key), "1");
        Recall(PathOf("a.set"));
        SaveAs(PathOf("b.set"));
        EXPECT_EQ(test::ReadFile(PathOf("b.set")), test::ReadFile(PathOf("a.set")));
        EXPECT_EQ(FftMode, spectrum ? 1 : 0);
        EXPECT_TRUE(Form1->SpeedButton05ms->Down());
        EXPECT_TRUE(range->Down());
        // The acquisition runs on the view's own setting: the time/div, or
        // the range in the spectrum view.
        EXPECT_EQ(ScopeState.TimebaseCode, timebase);
        EXPECT_EQ(ScopeState.TimeDivValue, timeDiv);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SettingsRecallRange,
    ::testing::Values(RangeCase{"120Hz", &TForm1::SpeedButton120Hz}, RangeCase{"300Hz", &TForm1::SpeedButton300Hz},
                      RangeCase{"600Hz", &TForm1::SpeedButton01}, RangeCase{"1.2kHz", &TForm1::SpeedButton1},
                      RangeCase{"3kHz", &TForm1::SpeedButton2}, RangeCase{"6kHz", &TForm1::SpeedButton9},
                      RangeCase{"12kHz", &TForm1::SpeedButton10}, RangeCase{"30kHz", &TForm1::SpeedButton11},
                      RangeCase{"60kHz", &TForm1::SpeedButton12}, RangeCase{"120kHz", &TForm1::SpeedButton13},
                      RangeCase{"300kHz", &TForm1::SpeedButton14}, RangeCase{"0.6MHz", &TForm1::SpeedButton15},
                      RangeCase{"1.2MHz", &TForm1::SpeedButton16}, RangeCase{"3MHz", &TForm1::SpeedButton18},
                      RangeCase{"6MHz", &TForm1::SpeedButton17}, RangeCase{"12MHz", &TForm1::SpeedButton19},
                      RangeCase{"25MHz", &TForm1::SpeedButton20}),
    [](const auto& info) {
        std::string name = info.param.key;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

TEST_F(SettingsRecall, BigScreenThatIsShownStaysShownAndIsMarkedShown) {
    Form1->GrSpeedButton1->UserClick();
    ASSERT_TRUE(Form10 && Form10->Visible());
    BigScreenShown = 0;
    RecallText("big.set", "[Device]\r\nScope=1\r\n");
    EXPECT_TRUE(Form10->Visible());
    EXPECT_EQ(BigScreenShown, 1);
}

TEST_F(SettingsRecall, ShownControlPanelHasItsOscilloscopeButtonPressedToo) {
    Form1->GrSpeedButton1->UserClick();
    ASSERT_TRUE(Form11);
    int presses = 0;
    ui::NotifyEvent press = Form11->SpeedButton22->OnClick;
    Form11->SpeedButton22->OnClick = [&](ui::Object* s) {
        ++presses;
        EXPECT_TRUE(Form11->SpeedButton22->Down());
        press(s);
    };
    RecallText("hidden.set", "[CH1]\r\n0.1V=1\r\n");
    EXPECT_EQ(presses, 0);  // the panel is normally hidden

    Form11->Show();
    Form1->fft1->UserClick();
    RecallText("shown.set", "[CH1]\r\n0.1V=1\r\n");
    EXPECT_EQ(presses, 1);
    Form11->SpeedButton22->OnClick = press;
}

// ---- decimal separators ----

class SettingsRecallLocale : public SettingsRecall {
protected:
    void UseLocale(const char* name) { setenv("LC_ALL", name, 1); }
    ~SettingsRecallLocale() override {
        if (saved_) {
            setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    std::optional<std::string> saved_ = getenv("LC_ALL") ? std::optional<std::string>(getenv("LC_ALL")) : std::nullopt;
};

TEST_F(SettingsRecallLocale, FrequencyAndAmplitudeFollowTheUsersSeparatorAndReadUnderEither) {
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    std::setlocale(LC_NUMERIC, "C");
    MainGenPanel.GrSpeedButton(8)->UserClick();  // 5 Hz range
    Form1_fgen->set_fg(2.5, 0, 1.25);
    UseLocale("de_DE.UTF-8");
    SaveAs(PathOf("comma.set"));
    EXPECT_EQ(Value(PathOf("comma.set"), "Signal", "Frequency"), "2,5");
    EXPECT_EQ(Value(PathOf("comma.set"), "Signal", "Amplitude"), "1,25");
    // Every other number stays as it was.
    EXPECT_EQ(Value(PathOf("comma.set"), "CH1", "Position"), std::to_string(Form1->TrackBar1->Position()));
    UseLocale("C");
    SaveAs(PathOf("point.set"));
    EXPECT_EQ(Value(PathOf("point.set"), "Signal", "Frequency"), "2.5");
    for (const char* name : {"comma.set", "point.set"}) {
        Form1_fgen->set_fg(4, 0, 6);
        Recall(PathOf(name));
        EXPECT_DOUBLE_EQ(GenFrequency.Value, 2.5) << name;
        EXPECT_DOUBLE_EQ(GenAmplitude, 1.25) << name;
    }
}

// ---- the command line and the next start ----

// The program started with `args` from the folder `cwd`; the start-up's
// file dialog answered with `answer`.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& to) : saved_(os::CurrentDirectory()) { os::SetCurrentDirectory(to); }
    ~CurrentFolder() { os::SetCurrentDirectory(saved_); }

private:
    std::string saved_;
};

TEST(SettingsCommandLine, RelativeNameIsOfferedAbsoluteInTheDataFolderAndRecalledWhenConfirmed) {
    test::TempHome folder;  // where the user started the program
    test::WriteFile(folder.Path() + "/bench.set", "[CH1]\r\n0.1V=1\r\n[Device]\r\nScope=1\r\n");
    CurrentFolder cwd(folder.Path());
    test::ProgramFixture p({"bench.set"});
    // The last settings are on but not recalled when a file is named.
    test::WriteFile(p.home().SettingsFolder() + "/Brandux.ini", "[CH2]\r\n10mV=1\r\n");
    p.backend().QueueFile(folder.Path() + "/bench.set");
    p.StartInDemoMode("[Menu]\r\nSaveRecallLastSettings=1\r\n");
    ASSERT_EQ(p.backend().fileDialogs.size(), 1u);
    EXPECT_EQ(p.backend().fileDialogs[0].fileName, folder.Path() + "/bench.set");
    EXPECT_EQ(p.backend().fileDialogs[0].initialDir, DataFolder);
    EXPECT_TRUE(Form1->SpeedButton1p5v1->Down());
    EXPECT_FALSE(Form1->SpeedButton015v2->Down());
    EXPECT_EQ(LiveDataFlags, 0);  // the start-up ran to its end
    // The menu's dialog later starts in the settings folder, not the file's.
    p.backend().QueueFile(std::nullopt);
    Form1->RecallSettings1Click(Form1);
    ASSERT_EQ(p.backend().fileDialogs.size(), 2u);
    EXPECT_EQ(p.backend().fileDialogs[1].initialDir, SettingsFolder);
    EXPECT_EQ(p.backend().fileDialogs[1].fileName, "bench.set");
}

TEST(SettingsCommandLine, CancelKeepsTheStartUpSettings) {
    test::TempHome folder;
    test::WriteFile(folder.Path() + "/bench.set", "[CH1]\r\n0.1V=1\r\n");
    CurrentFolder cwd(folder.Path());
    test::ProgramFixture p({"bench.set"});
    p.backend().QueueFile(std::nullopt);
    p.StartInDemoMode();
    EXPECT_EQ(p.backend().fileDialogs.size(), 1u);
    EXPECT_FALSE(Form1->SpeedButton1p5v1->Down());
    EXPECT_EQ(FftMode, 0);
    EXPECT_EQ(LiveDataFlags, 0);
}

TEST(SettingsLastSettings, BadGeneratorNumberAtStartUpLetsTheStartUpFinish) {
    test::ProgramFixture p;
    test::WriteFile(p.home().SettingsFolder() + "/Brandux.ini",
                    "[Device]\r\nScope=1\r\nGenerator=1\r\n[Signal]\r\nFrequency=1.2.3\r\n[CH1]\r\n0.1V=1\r\n");
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    p.backend().QueueAnswer(ui::mrOk, "[Signal] Frequency");
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n[Menu]\r\nSaveRecallLastSettings=1\r\n");
    p.Start();
    p.RunStartup();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    EXPECT_TRUE(Form1->SpeedButton1p5v1->Down());
    EXPECT_EQ(GeneratorActive, 1);
    EXPECT_EQ(LiveDataFlags, 0);
}

TEST(SettingsLastSettings, MissingFileAtStartUpIsSkippedSilently) {
    test::ProgramFixture p;
    p.StartInDemoMode("[Menu]\r\nSaveRecallLastSettings=1\r\n");
    EXPECT_EQ(p.backend().messages.size(), 1u);  // the demo-mode notice only
    EXPECT_EQ(FftMode, 0);
}

TEST(SettingsLastSettings, RestoreDefaultsWritesTheFileOnceMoreButTheNextStartDoesNotRecallIt) {
    std::string brandux;
    {
        test::ProgramFixture p;
        p.StartInDemoMode();
        Form1->SaveRecallLastSettings1Click(Form1);
        Form1->SpeedButton1p5v1->UserClick();
        Form1->RestoreDefaultSettingsExit1Click(Form1);
        EXPECT_TRUE(ui::App().Terminated());
        EXPECT_FALSE(os::FileExists(p.home().OrvexIni()));
        brandux = test::ReadFile(p.home().SettingsFolder() + "/Brandux.ini");
        EXPECT_NE(brandux.find("0.1V=1"), std::string::npos);
    }
    for (bool optionOn : {false, true}) {
        SCOPED_TRACE(optionOn ? "option on" : "after Restore Defaults");
        module_state::ResetAll();
        test::ProgramFixture p;
        test::WriteFile(p.home().SettingsFolder() + "/Brandux.ini", brandux);
        p.StartInDemoMode(optionOn ? "[Menu]\r\nSaveRecallLastSettings=1\r\n" : "");
        EXPECT_EQ(Form1->SpeedButton1p5v1->Down(), optionOn);
    }
}

}  // namespace
