// The Wave Sequence player on the virtual clock against the emulated
// instrument: steps played for their time with the generator's packets,
// the output switched off at the end, the labels, the field rules, range
// choice and limits, Repeat, "Next Step", the warnings, Exit and closing
// while playing, and its script files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <sys/stat.h>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "generator/generator_panel.h"
#include "generator/gen_encoding.h"
#include "generator/gen_panel.h"
#include "generator/gen_state.h"
#include "tests/support/recorded_starts.h"
#include "tests/support/wave_sequence_fixture.h"

namespace {


// Uses WaveSequenceFixture like the serial tests, but plays the memo in file mode against the
// emulated instrument.
class WaveSequence : public ::testing::Test, protected test::WaveSequenceFixture {
protected:
    // Every test starts with the window shown and the player idle.
    void SetUp() override {
        Start();
        Seq().Show();
    }

    // The step the generator was set to, as the instrument received it.
    void ExpectOutput(double hz, double vpp, const char* what) {
        SCOPED_TRACE(what);
        // The readout decodes what the instrument last received; without both control and
        // frequency packets, no step was applied.
        const test::GeneratorReadout r = Readout();
        ASSERT_TRUE(r.control && r.frequency) << "no apply sequence";
        EXPECT_TRUE(r.OutputOn());
        // The tolerance is 1e-4 of the frequency plus 1e-3, for example ±0.05609 at 550.9 Hz.
        EXPECT_NEAR(r.FrequencyHz(), hz, hz * 1e-4 + 1e-3);
        // Amplitude is compared as the encoded code, so any voltage that encodes to the same code
        // passes.
        EXPECT_EQ(r.AmplitudeCode(), gen::AmplitudeCode(vpp));
        // Every step ends in a whole apply sequence.
        const std::string order = test::PacketOrder(Packets());
        EXPECT_EQ(order.substr(order.size() - 4), "CWFK") << order;
    }
    // The waveform buttons of the main window's panel, and the recorder's
    // copy alike.
    static void ExpectWaveButtons(int down) {
        // Checked first, so the loop never dereferences a missing recorder copy.
        ASSERT_NE(RecorderGenCopy().PanelButton(GenPanel::kSineButton), nullptr);
        // A button must be down only when its number equals `down`, on the main panel and on the
        // recorder's copy alike.
        for (int n = GenPanel::kSineButton; n <= GenPanel::kMoreButton; ++n) {
            EXPECT_EQ(mainWindow->generatorPanel->PanelButton(n)->Down(), n == down) << n;
            EXPECT_EQ(RecorderGenCopy().PanelButton(n)->Down(), n == down) << "recorder " << n;
        }
    }
    // The state every way of ending leaves behind: both timers off, Run and Open enabled, Next
    // Step hidden, OutputOff set, the five step labels reset to "0", no waveform button down, and
    // a last control packet with the output off.
    void ExpectEnded() {
        EXPECT_FALSE(Seq().stepTimer->Enabled());
        EXPECT_FALSE(Seq().countdownTimer->Enabled());
        EXPECT_TRUE(Seq().runButton->Enabled());
        EXPECT_TRUE(Seq().openOrPortSetupButton->Enabled());
        EXPECT_FALSE(Seq().nextStepButton->Visible());
        EXPECT_EQ(GeneratorState.OutputOff, 1);
        EXPECT_EQ(StepTexts(), (std::vector<std::string>{"0", "0", "0", "0", "0"}));
        ExpectWaveButtons(0);
        const test::GeneratorReadout r = Readout();
        ASSERT_TRUE(r.control.has_value());
        EXPECT_FALSE(r.OutputOn());
    }
};

TEST_F(WaveSequence, StartsWithTheExampleScriptAndIdle) {
    // The memo opens with an example script whose fourth line names burst1.lib, and word wrap is
    // off.
    EXPECT_EQ(Seq().scriptMemo->Lines(), (std::vector<std::string>{"1\t1000\t5\t10", "2\t550.9\t5.5\t10", "3\t800\t6\t10",
                                                             "4\t300\t7\t10\tburst1.lib"}));
    EXPECT_FALSE(Seq().scriptMemo->WordWrap());
    EXPECT_TRUE(Seq().Stopped());
    EXPECT_FALSE(Seq().stepTimer->Enabled());
    EXPECT_TRUE(Seq().fileSourceRadio->Checked());
    EXPECT_FALSE(Seq().nextStepButton->Visible());
    // With no file yet, noname.txt is the name that Save As offers first.
    EXPECT_EQ(Seq().CurrentName(), "noname.txt");
    EXPECT_EQ(Seq().Caption(), "Wave Sequence");
}

TEST_F(WaveSequence, TimedScriptPlaysEachStepForItsTimeThenSwitchesTheOutputOff) {
    // Step times are 2, 1 and 1 s; functions 1, 2 and 3 give sine, square and triangle.
    Script({"1\t1000\t5\t2", "2\t550.9\t5.5\t1", "3\t800\t6\t1"});
    RunFirstStep();
    ExpectOutput(1000, 5, "sine");
    ExpectWaveButtons(GenPanel::kSineButton);
    EXPECT_EQ(GeneratorState.Mode, genmode::Sine);
    EXPECT_FALSE(Seq().runButton->Enabled());
    EXPECT_FALSE(Seq().openOrPortSetupButton->Enabled());
    // The labels show the line's function, frequency and amplitude, then 0, then the step time, 2.
    EXPECT_EQ(StepTexts(), (std::vector<std::string>{"1", "1000", "5", "0", "2"}));

    // The countdown runs every second; nothing is sent before the step ends.
    ClearPackets();
    RunFor(1000);
    // The countdown label drops from 2 to 1 after one second.
    EXPECT_EQ(Seq().timeLabel->Caption(), "1");
    // 1000 + 990 = 1990 ms is still inside the 2 s step, so nothing was sent; the square follows
    // within the last 10 ms.
    RunFor(990);
    EXPECT_TRUE(Packets().empty());
    RunFor(10);
    ExpectOutput(550.9, 5.5, "square");
    ExpectWaveButtons(GenPanel::kSquareButton);
    EXPECT_EQ(GeneratorState.Mode, genmode::Square);

    ClearPackets();
    RunFor(1000);
    ExpectOutput(800, 6, "triangle");
    ExpectWaveButtons(GenPanel::kTriangleButton);

    ClearPackets();
    // There is no fourth line, so after the third 1 s step the output is switched off; StepIndex 3
    // counts the lines played.
    RunFor(1000);
    ExpectEnded();
    EXPECT_EQ(Seq().StepIndex(), 3);
}

TEST_F(WaveSequence, MainWindowRunAndSingleKeepTheirStates) {
    // Run is down on the scope: Single is disabled and stays so after a step.
    mainWindow->singleButton->SetEnabled(false);
    Script({"1\t1000\t5\t1"});
    RunFirstStep();
    EXPECT_TRUE(mainWindow->runButton->Enabled());
    EXPECT_FALSE(mainWindow->singleButton->Enabled());
    mainWindow->singleButton->SetEnabled(true);
    RunFor(1000);
    EXPECT_TRUE(mainWindow->runButton->Enabled());
    EXPECT_TRUE(mainWindow->singleButton->Enabled());
}

TEST_F(WaveSequence, CommasBlanksAndHalfFunctions) {
    // Decimal commas, blanks around fields and a blank inside "1 000" are all accepted; the first
    // step's time 0 waits for Next Step.
    Script({" 1,5 \t 550,9\t5,5 \t0", "0\t1 000\t3\t0"});
    RunFirstStep();
    // 1.5 rounds to 2: the square.
    EXPECT_EQ(StepTexts(), (std::vector<std::string>{"1.5", "550.9", "5.5", "0", "0"}));
    ExpectOutput(550.9, 5.5, "1,5 is a square");
    ExpectWaveButtons(GenPanel::kSquareButton);
    // Function 0 keeps the square with the new frequency and amplitude.
    ClearPackets();
    // Function 0 keeps the square, and "1 000" is read as 1000 Hz.
    Seq().nextStepButton->UserClick();
    RunFor(50);
    ExpectOutput(1000, 3, "previous waveform");
    EXPECT_EQ(GeneratorState.Mode, genmode::Square);
}

TEST_F(WaveSequence, LinesShorterThanNineCharactersEndTheScript) {
    Script({"1\t1000\t5\t1", "1\t50\t5\t1", "2\t500\t4\t1"});
    RunFirstStep();
    ClearPackets();
    RunFor(1000);
    ExpectEnded();
    EXPECT_EQ(Seq().StepIndex(), 1);
}

TEST_F(WaveSequence, RangeByFrequencyAndLimits) {
    // Range from frequency: 50000 Hz and above is 8, 5000 up to 49999 is 7, 500 is 6, 50 is 5, and
    // so on down to 1 at 0.01. Frequency is held between 0.005 Hz and 1 MHz and amplitude between
    // 0.1 and 10 Vpp, so 20 gives 10 and -3 gives 0.1.
    const struct {
        const char* line;
        int range;
        double hz;
        double vpp;
    } cases[] = {
        {"1\t2000000\t5\t0", 8, 1e6, 5},  {"1\t60000\t20\t0", 8, 60000, 10}, {"1\t50000\t5\t0", 8, 50000, 5},
        {"1\t49999\t5\t0", 7, 49999, 5},  {"1\t5000\t0.01\t0", 7, 5000, 0.1}, {"1\t500\t-3\t0", 6, 500, 0.1},
        {"1\t50\t5.0\t0", 5, 50, 5},      {"1\t5\t5.00\t0", 4, 5, 5},           {"1\t0.5\t5\t0", 3, 0.5, 5},
        {"1\t0.05\t5\t0", 2, 0.05, 5},    {"1\t0.01\t5\t0", 1, 0.01, 5},     {"1\t0\t5.00\t0", 1, 0.005, 5},
        {"1\t-40\t5\t0", 1, 0.005, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Script({c.line});
        ClearPackets();
        RunFirstStep();
        EXPECT_EQ(GeneratorState.RangeIndex, c.range);
        // Range buttons run the other way: range 8 is panel button 3 and range 1 is button 10.
        EXPECT_TRUE(mainWindow->generatorPanel->PanelButton(3 + 8 - c.range)->Down());
        ExpectOutput(c.hz, c.vpp, c.line);
        // Exit and 50 ms leave the player stopped, so the next case starts afresh.
        Seq().stopButton->UserClick();
        RunFor(50);
        ASSERT_TRUE(Seq().runButton->Enabled());
    }
}

TEST_F(WaveSequence, SquareAboveItsTopIsHeldAt500kHz) {
    // The square stops at 500 kHz, while the range stays 8 as it does for the other waveforms at 2
    // MHz.
    Script({"2\t2000000\t5\t0"});
    RunFirstStep();
    EXPECT_EQ(GeneratorState.RangeIndex, 8);
    ExpectOutput(500000, 5, "square at its maximum");
}

TEST_F(WaveSequence, StepTimesThatRoundToZeroOrAreNegative) {
    // 0.1 ms runs for 1 ms; a negative time keeps the interval before it.
    Script({"1\t1000\t5\t0.0001", "1\t2000\t5\t2", "1\t3000\t5\t-1", "1\t4000\t5\t1"});
    RunFirstStep();
    EXPECT_EQ(Seq().stepTimer->Interval(), 1);
    RunFor(1);
    EXPECT_EQ(Seq().frequencyLabel->Caption(), "2000");
    RunFor(2000);
    EXPECT_EQ(Seq().frequencyLabel->Caption(), "3000");
    EXPECT_EQ(Seq().stepTimer->Interval(), 2000);
    EXPECT_TRUE(Seq().stepTimer->Enabled());
    RunFor(1999);
    EXPECT_EQ(Seq().frequencyLabel->Caption(), "3000");
    RunFor(1);
    EXPECT_EQ(Seq().frequencyLabel->Caption(), "4000");
}

TEST_F(WaveSequence, NextStepWaitsAtTimeZeroAndTakesTheFocusAndEnter) {
    Script({"1\t1000\t5\t0", "3\t800\t6\t0", "2\t100\t2\t1"});
    RunFirstStep();
    // Time 0 shows Next Step and stops both timers, so the step holds for as long as it takes.
    EXPECT_TRUE(Seq().nextStepButton->Visible());
    EXPECT_FALSE(Seq().stepTimer->Enabled());
    EXPECT_FALSE(Seq().countdownTimer->Enabled());
    RunFor(60000);  // waits as long as it takes
    EXPECT_EQ(Seq().frequencyLabel->Caption(), "1000");
    // Next Step has the focus, so Enter at the dialog level acts on it; DialogKey returns true
    // when it has taken the key.
    EXPECT_EQ(Seq().ActiveControl(), Seq().nextStepButton);
    // Enter on the focused "Next Step".
    ClearPackets();
    EXPECT_TRUE(Seq().DialogKey(ui::vk::Return, {}, Seq().ActiveControl()));
    RunFor(50);
    ExpectOutput(800, 6, "second step");
    // "Next Step" clicked directly.
    Seq().nextStepButton->UserClick();
    RunFor(50);
    EXPECT_EQ(Seq().frequencyLabel->Caption(), "100");
    EXPECT_FALSE(Seq().nextStepButton->Visible());
    RunFor(1000);
    ExpectEnded();
}

TEST_F(WaveSequence, RepeatStartsAgainAtLineOne) {
    Script({"1\t1000\t5\t1", "2\t500\t4\t1", ""});
    Seq().repeatCheckBox->UserClick();
    EXPECT_TRUE(Seq().RepeatOn());
    RunFirstStep();
    const char* expected[] = {"500", "1000", "500", "1000"};
    for (const char* hz : expected) {
        RunFor(1000);
        EXPECT_EQ(Seq().frequencyLabel->Caption(), hz);
    }
    EXPECT_FALSE(Seq().Stopped());
    EXPECT_TRUE(Seq().stepTimer->Enabled());
}

TEST_F(WaveSequence, MissingSeparatorWarnsAndEnds) {
    Script({"1\t1000\t5\t1", "2 500 4 1 and more"});
    RunFirstStep();
    backend().QueueAnswer(ui::mrOk, "Missing data or missing separator (Tab) on the line 2 of the input data.");
    ClearPackets();
    RunFor(1000);
    ExpectEnded();
    EXPECT_TRUE(backend().AllAnswersUsed());
}

TEST_F(WaveSequence, NoNumberWarnsWithTheLineAndEnds) {
    // "5OO" holds the letter O, not zeros, so the frequency is not a number.
    Script({"1\t1000\t5\t1", "2\t5OO\t4\t1", "3\t800\t6\t1"});
    RunFirstStep();
    backend().QueueAnswer(ui::mrOk, "Error on line 2 of the input data.");
    ClearPackets();
    RunFor(1000);
    ExpectEnded();
    EXPECT_TRUE(backend().AllAnswersUsed());
}

TEST_F(WaveSequence, RepeatWithoutAPlayableLineWarnsOnceAndEnds) {
    Script({"1 1000 5 1 no tabs here", "2\t500\t4\t1"});
    Seq().repeatCheckBox->UserClick();
    // A second warning would find no answer and fail the test.
    backend().QueueAnswer(ui::mrOk, "on the line 1 of the input data.");
    ClearPackets();
    RunFirstStep();
    ExpectEnded();
    EXPECT_TRUE(backend().AllAnswersUsed());
}

TEST_F(WaveSequence, RepeatWithABadLaterLineWarnsEachRound) {
    Script({"1\t1000\t5\t1", "bad line no tabs"});
    Seq().repeatCheckBox->UserClick();
    RunFirstStep();
    for (int round = 0; round < 2; ++round) {
        backend().QueueAnswer(ui::mrOk, "on the line 2 of the input data.");
        RunFor(1000);
        EXPECT_EQ(Seq().frequencyLabel->Caption(), "1000");
        EXPECT_TRUE(Seq().stepTimer->Enabled());
    }
    EXPECT_TRUE(backend().AllAnswersUsed());
}

TEST_F(WaveSequence, ExitEndsATimedStepAtTheNextTick) {
    // Exit does not wait out the 7 s that are left: the step timer's interval drops to 50 ms, and
    // the sequence ends at that tick.
    Script({"1\t1000\t5\t10", "2\t500\t4\t10"});
    RunFirstStep();
    RunFor(3000);
    Seq().stopButton->UserClick();
    EXPECT_EQ(Seq().stepTimer->Interval(), 50);
    ClearPackets();
    RunFor(50);
    ExpectEnded();
    EXPECT_TRUE(Seq().Stopped());
    // Run again starts from line 1.
    RunFirstStep();
    EXPECT_EQ(Seq().frequencyLabel->Caption(), "1000");
}

TEST_F(WaveSequence, EscapeEndsAStepWaitingForNextStep) {
    Script({"1\t1000\t5\t0", "2\t500\t4\t0"});
    RunFirstStep();
    ASSERT_TRUE(Seq().nextStepButton->Visible());
    // Escape needs no focused control; it stops playing and hides Next Step at once.
    EXPECT_TRUE(Seq().DialogKey(ui::vk::Escape, {}));
    EXPECT_FALSE(Seq().nextStepButton->Visible());
    // Next Step does nothing once stopped.
    Seq().nextStepButton->UserClick();
    ClearPackets();
    RunFor(50);
    ExpectEnded();
}

TEST_F(WaveSequence, ClosingWhilePlayingEndsTheSequence) {
    // One step is timed and one waits on Next Step; Show is called on each pass because Close
    // hides the window.
    for (const char* line : {"1\t1000\t5\t10", "1\t1000\t5\t0"}) {
        SCOPED_TRACE(line);
        Script({line});
        Seq().Show();
        RunFirstStep();
        // The output is on while playing, so ExpectEnded below shows that Close switched it off.
        ASSERT_EQ(GeneratorState.OutputOff, 0);
        ClearPackets();
        Seq().Close();
        EXPECT_FALSE(Seq().Visible());
        ExpectEnded();
    }
}

TEST_F(WaveSequence, ClosingAfterTheEndLeavesTheGeneratorAlone) {
    Script({"1\t1000\t5\t1"});
    RunFirstStep();
    RunFor(1000);
    // The user switches the generator on again from the panel.
    mainWindow->generatorPanel->PressWave(GenWave::Triangle);
    ASSERT_EQ(GeneratorState.OutputOff, 0);
    Seq().Show();
    Seq().Close();
    EXPECT_EQ(GeneratorState.OutputOff, 0);
    EXPECT_TRUE(mainWindow->generatorPanel->PanelButton(GenPanel::kTriangleButton)->Down());
}

TEST_F(WaveSequence, LibraryStepLoadsTheNamedFile) {
    // WriteUserLibrary returns the full path, which LibraryFile holds; RequestedLibraryFile keeps
    // the bare name from the line.
    const std::string path = WriteUserLibrary("ramp9.lib", "0\n255\n");
    Script({"4\t300\t7\t1\tramp9.lib", "4\t400\t6\t1", "1\t1000\t5\t1"});
    RunFirstStep();
    EXPECT_EQ(GeneratorState.Mode, genmode::Library);
    EXPECT_EQ(GeneratorState.LibraryFile, path);
    EXPECT_EQ(GeneratorState.RequestedLibraryFile, "ramp9.lib");
    ExpectOutput(300, 7, "library");
    // A library waveform has no panel button down, shows the frequency slider and hides the duty
    // cycle.
    ExpectWaveButtons(0);
    EXPECT_TRUE(mainWindow->generatorPanel->frequencySlider->Visible());
    EXPECT_FALSE(mainWindow->generatorPanel->dutySlider->Visible());
    // A "4" line without a name plays without a new library waveform.
    ClearPackets();
    RunFor(1000);
    // Nothing new is requested, but the loaded file stays and the new frequency and amplitude
    // apply to it.
    EXPECT_EQ(GeneratorState.RequestedLibraryFile, "");
    EXPECT_EQ(GeneratorState.LibraryFile, path);
    ExpectOutput(400, 6, "library kept");
}

TEST_F(WaveSequence, LibraryStepAfterASquareHidesTheDutyCycleOnBothCopies) {
    WriteUserLibrary("ramp9.lib", "0\n255\n");
    Script({"2\t1000\t5\t1", "4\t300\t7\t1\tramp9.lib"});
    RunFirstStep();
    // After the square step the recorder copy shows its duty controls, so hiding them is a real
    // change.
    ASSERT_TRUE(RecorderGenCopy().dutySlider->Visible());
    RunFor(1000);
    ASSERT_EQ(GeneratorState.Mode, genmode::Library);
    // Both panel copies are checked, and any failure names the copy and the control.
    for (GenPanel* g : GenPanels()) {
        const char* copy = g == &MainGenCopy() ? "main" : "recorder";
        EXPECT_TRUE(g->frequencySlider->Visible()) << copy;
        for (ui::Control* c : {static_cast<ui::Control*>(g->dutySlider), static_cast<ui::Control*>(g->dutyCaptionLabel),
                               static_cast<ui::Control*>(g->dutyValueLabel), static_cast<ui::Control*>(g->dutyPercentLabel)})
            EXPECT_FALSE(c->Visible()) << copy << " " << c->Name();
    }
}

TEST_F(WaveSequence, LibraryFileThatCannotBeReadAppliesTheRest) {
    // The file does not exist, so the mode stays at the previous sine while the step's 400 Hz and
    // 6 Vpp still apply.
    Script({"1\t1000\t5\t1", "4\t400\t6\t1\tmissing.lib"});
    RunFirstStep();
    ClearPackets();
    RunFor(1000);
    EXPECT_EQ(GeneratorState.Mode, genmode::Sine);
    ExpectOutput(400, 6, "sine kept");
}

// ---- script files ----

class WaveSequenceFiles : public WaveSequence {
protected:
    // Full path of a file in the program's home folder.
    std::string Path(const std::string& name) { return program().home().Path() + "/" + name; }
};

TEST_F(WaveSequenceFiles, OpenReplacesTheMemoAndNamesTheWindow) {
    // CR LF, a bare LF and no end on the last line all split the same way.
    test::WriteFile(Path("steps.txt"), "1\t100\t1\t1\r\n2\t200\t2\t2\n3\t300\t3\t3");
    backend().QueueFile(Path("steps.txt"));
    Seq().openOrPortSetupButton->UserClick();
    EXPECT_EQ(Seq().scriptMemo->Lines(), (std::vector<std::string>{"1\t100\t1\t1", "2\t200\t2\t2", "3\t300\t3\t3"}));
    EXPECT_EQ(Seq().Caption(), "Wave Sequence - steps.txt");
    EXPECT_EQ(Seq().CurrentName(), Path("steps.txt"));
    ASSERT_FALSE(backend().fileDialogs.empty());
    // The open dialog starts in the data folder and offers text files first.
    EXPECT_EQ(backend().fileDialogs.back().initialDir, Folders.Data);
    EXPECT_EQ(backend().fileDialogs.back().filter, "Text file|*.txt|All files|*.*");
}

TEST_F(WaveSequenceFiles, FilesThatCannotBeTakenLeaveTheMemoAsItWas) {
    // The length 10 keeps the NUL byte inside the literal, which marks the file as not text.
    test::WriteFile(Path("binary.txt"), std::string("1\t100\0\t1\t1", 10));
    // 10 bytes over kMaxScriptBytes.
    test::WriteFile(Path("huge.txt"), std::string(seq::kMaxScriptBytes + 10, '1'));
    // A folder with a text file's name cannot be read as one.
    std::filesystem::create_directories(Path("folder.txt"));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"missing.txt", "The file \"missing.txt\" cannot be read."},
        {"folder.txt", "The file \"folder.txt\" cannot be read."},
        {"binary.txt", "The file \"binary.txt\" is not a text file."},
        {"huge.txt", "The file \"huge.txt\" is too large for a wave sequence."},
    };
    const std::vector<std::string> before = Seq().scriptMemo->Lines();
    // Each refusal shows its own message and leaves the memo, the caption and the current name
    // unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend().QueueFile(Path(c.name));
        backend().QueueAnswer(ui::mrOk, c.message);
        Seq().openOrPortSetupButton->UserClick();
        EXPECT_EQ(Seq().scriptMemo->Lines(), before);
        EXPECT_EQ(Seq().Caption(), "Wave Sequence");
        EXPECT_EQ(Seq().CurrentName(), "noname.txt");
    }
    EXPECT_TRUE(backend().AllAnswersUsed());
}

TEST_F(WaveSequenceFiles, SaveAsWritesTheMemoAndIsPresetWithTheCurrentName) {
    // The first Save As offers noname.txt in the data folder.
    backend().QueueFile(Path("mine.txt"));
    Seq().saveAsMenuItem->Click();
    EXPECT_EQ(backend().fileDialogs.back().fileName, "noname.txt");
    EXPECT_EQ(backend().fileDialogs.back().initialDir, Folders.Data);
    // Every memo line is written with CR LF, the last one included.
    EXPECT_EQ(test::ReadFile(Path("mine.txt")),
              "1\t1000\t5\t10\r\n2\t550.9\t5.5\t10\r\n3\t800\t6\t10\r\n4\t300\t7\t10\tburst1.lib\r\n");
    EXPECT_EQ(Seq().Caption(), "Wave Sequence - mine.txt");
    // The next Save As starts from the file just written; Cancel keeps it.
    backend().QueueFile(std::nullopt);
    Seq().saveAsMenuItem->Click();
    EXPECT_EQ(backend().fileDialogs.back().fileName, "mine.txt");
    // The dialog now starts in the folder of the saved file, with a trailing slash.
    EXPECT_EQ(backend().fileDialogs.back().initialDir, program().home().Path() + "/");
    // What was saved opens to the same memo.
    const std::vector<std::string> saved = Seq().scriptMemo->Lines();
    Seq().scriptMemo->Clear();
    backend().QueueFile(Path("mine.txt"));
    Seq().openOrPortSetupButton->UserClick();
    EXPECT_EQ(Seq().scriptMemo->Lines(), saved);
}

TEST_F(WaveSequenceFiles, SaveThatFailsIsReportedAndKeepsTheName) {
    std::filesystem::create_directories(Path("ro"));
    // The folders under ro do not exist, so writing fails; the message names the target, and the
    // current name and caption stay.
    const std::string target = Path("ro/no/such/folder/x.txt");
    backend().QueueFile(target);
    backend().QueueAnswer(ui::mrOk, target);
    Seq().saveAsMenuItem->Click();
    EXPECT_EQ(Seq().CurrentName(), "noname.txt");
    EXPECT_EQ(Seq().Caption(), "Wave Sequence");
    EXPECT_TRUE(backend().AllAnswersUsed());
}

TEST_F(WaveSequenceFiles, HelpOpensItsTopicInTheConfiguredViewer) {
    // Records program starts instead of running them.
    test::RecordedStarts starts;
    const std::string viewer = Path("hv");
    // The viewer is a small executable script, named in the ini under Programs, HelpViewer.
    test::WriteFile(viewer, "#!/bin/sh\n");
    ::chmod(viewer.c_str(), 0755);
    mainWindow->Ini()->WriteString("Programs", "HelpViewer", viewer);
    Folders.Program = Path("prog/");
    // The help document is looked for in Info under Folders.Program.
    const std::string doc = Path("prog/Info/Fenrix.chm");
    test::WriteFile(doc, "help");
    Seq().helpMenu->Click();
    ASSERT_EQ(starts.requests.size(), 1u);
    EXPECT_EQ(starts.requests[0].program, viewer);
    // Exactly one start: the configured viewer with -mapid, 120 and the document path.
    EXPECT_EQ(starts.requests[0].args, (std::vector<std::string>{"-mapid", "120", doc}));
}

}  // namespace
