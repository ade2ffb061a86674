// The recorder's front panel: the time/div, volts/div and coupling tables,
// the position sliders with the stored trace's shift, the demo tables, and
// the ways out of the window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "recorder/recorder_state.h"
#include "scope/panel/front_panel.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/recorded_starts.h"
#include "tests/support/recorder_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Each test starts inside the recorder window, because the constructor calls Enter(); later tests
// call Enter() again to come back after leaving.
class RecorderControls : public test::RecorderTest {
protected:
    RecorderControls() { Enter(); }
    // A Single sweep at the current time base, from the instrument.
    void RecordSingle() {
        rec().singleButton->UserClick();
        // 60 * 60 * 1000 = 3,600,000 is a generous ceiling, so that even the slowest time base can
        // end its sweep before the test goes on.
        RunUntilIdle(60 * 60 * 1000);
    }
};

// ---- time/div ----

struct TimeDivCase {
    // A pointer to a member, applied as rec().*c.button, so one table row names the button to
    // click without a switch over sixteen buttons.
    ui::SpeedButton* RecorderWindow::*button;
    const char* label;
    // Expected in Recorder.Run.IntervalCode; in every row it is 50 times timerMs (20000 ms gives
    // 1000000, 10 ms gives 500), and from 1s down it stays at 500.
    std::int32_t intervalCode;
    std::uint32_t timerMs;
    // 6.25 for 1s and slower, then scaled by the time/div in seconds: 0.5s gives 3.125, 0.1s gives
    // 0.625, 20ms gives 0.125.
    double baseStep;
    const char* rateText;
    int demoStep;
};

// gtest prints the parameter through this overload, so a failing case shows its time/div label
// instead of raw bytes.
void PrintTo(const TimeDivCase& c, std::ostream* os) { *os << c.label; }

class RecorderTimeDiv : public RecorderControls, public ::testing::WithParamInterface<TimeDivCase> {};

TEST_P(RecorderTimeDiv, SetsTheClockTheZoomTheTextsAndTheDemoStep) {
    const TimeDivCase& c = GetParam();
    // The demo source is selected before the click, because the click is also expected to set
    // Recorder.Demo.Step.
    DeviceLink.Demo = 1;
    (rec().*c.button)->UserClick();
    EXPECT_EQ(Recorder.Run.IntervalCode, c.intervalCode);
    EXPECT_EQ(rec().sampleTimer->Interval(), c.timerMs);
    EXPECT_DOUBLE_EQ(Recorder.Screen.View.BaseStep, c.baseStep);
    EXPECT_EQ(Recorder.Screen.Text.SampleRate, c.rateText);
    EXPECT_EQ(Recorder.Screen.Text.TimeDiv, c.label);
    // The record on display keeps its own interval (10 ms since creation).
    EXPECT_DOUBLE_EQ(Recorder.Screen.View.DisplayStep, c.intervalCode / 500.0 * c.baseStep);
    EXPECT_EQ(Recorder.Demo.Step, c.demoStep);
    // The time/div label is read back from the canvas at GridLeft + 151, row 3: the last text
    // drawn there must be the new label in the time-marker colour.
    const ui::TextRecord* t = rec().recordImage->GetCanvas().LastTextAt(Recorder.Screen.View.GridLeft + 151, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, c.label);
    EXPECT_EQ(t->color, UserColors.Recorder.TimeMarker);
}

// Sixteen rows, from 2000s to 20ms; the last five rows share interval 500, timer 10 ms and demo
// step 1, and only the base step tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Table, RecorderTimeDiv,
    ::testing::Values(TimeDivCase{&RecorderWindow::timeDiv2000sButton, "2000s", 1000000, 20000, 6.25, "1S/20s", 2000},
                      TimeDivCase{&RecorderWindow::timeDiv1000sButton, "1000s", 500000, 10000, 6.25, "1S/10s", 1000},
                      TimeDivCase{&RecorderWindow::timeDiv500sButton, "500s", 250000, 5000, 6.25, "1S/5s", 400},
                      TimeDivCase{&RecorderWindow::timeDiv200sButton, "200s", 100000, 2000, 6.25, "1S/2s", 200},
                      TimeDivCase{&RecorderWindow::timeDiv100sButton, "100s", 50000, 1000, 6.25, "1S/s", 100},
                      TimeDivCase{&RecorderWindow::timeDiv50sButton, "50s", 25000, 500, 6.25, "2S/s", 40},
                      TimeDivCase{&RecorderWindow::timeDiv20sButton, "20s", 10000, 200, 6.25, "5S/s", 20},
                      TimeDivCase{&RecorderWindow::timeDiv10sButton, "10s", 5000, 100, 6.25, "10S/s", 10},
                      TimeDivCase{&RecorderWindow::timeDiv5sButton, "5s", 2500, 50, 6.25, "20S/s", 4},
                      TimeDivCase{&RecorderWindow::timeDiv2sButton, "2s", 1000, 20, 6.25, "50S/s", 2},
                      TimeDivCase{&RecorderWindow::timeDiv1sButton, "1s", 500, 10, 6.25, "100S/s", 1},
                      TimeDivCase{&RecorderWindow::timeDiv500msButton, "0.5s", 500, 10, 3.125, "100S/s", 1},
                      TimeDivCase{&RecorderWindow::timeDiv200msButton, "0.2s", 500, 10, 1.25, "100S/s", 1},
                      TimeDivCase{&RecorderWindow::timeDiv100msButton, "0.1s", 500, 10, 0.625, "100S/s", 1},
                      TimeDivCase{&RecorderWindow::timeDiv50msButton, "50ms", 500, 10, 0.3125, "100S/s", 1},
                      TimeDivCase{&RecorderWindow::timeDiv20msButton, "20ms", 500, 10, 0.125, "100S/s", 1}),
    test::ByPrintedCase());

TEST_F(RecorderControls, ARecordViewedAtAnotherTimeBaseKeepsItsOwnInterval) {
    // The default time base records at interval code 500, which is the record's own interval
    // checked at the end.
    RecordSingle();
    rec().timeDiv100msButton->UserClick();  // 0.1 s/div: ten times wider
    EXPECT_DOUBLE_EQ(Recorder.Screen.View.DisplayStep, 0.625);
    rec().timeDiv2sButton->UserClick();  // 2 s/div: every 12.5th sample
    EXPECT_DOUBLE_EQ(Recorder.Screen.View.DisplayStep, 12.5);
    // Changing time/div changes only how the stored record is drawn; its interval code stays 500.
    EXPECT_EQ(Recorder.Record.IntervalCode, 500);
    // The next recording samples every 20 ms and owns the new interval.
    RecordSingle();
    // 2 s/div records at code 1000, so the new record's own step is back to the base 6.25 (1000 /
    // 1000 * 6.25).
    EXPECT_EQ(Recorder.Record.IntervalCode, 1000);
    EXPECT_DOUBLE_EQ(Recorder.Screen.View.DisplayStep, 6.25);
}

TEST_F(RecorderControls, TimeDivButtonsAreLockedWhileRecording) {
    // Run starts a recording. While it runs, the time base and the channel on/off button are
    // locked, and both come back after the second click stops it.
    rec().runButton->UserClick();
    EXPECT_FALSE(rec().timeDivGroupBox->Enabled());
    EXPECT_FALSE(rec().ch1OnButton->Enabled());
    EXPECT_TRUE(rec().voltsDivGroupBox->Enabled());  // inputs stay usable
    rec().runButton->UserClick();
    EXPECT_TRUE(rec().timeDivGroupBox->Enabled());
    EXPECT_TRUE(rec().ch1OnButton->Enabled());
}

// ---- volts/div and coupling ----

struct VoltsCase {
    // The row index into the six-button arrays below, ordered 3V, 1V, 300mV, 100mV, 30mV, 10mV.
    int row;
    // Expected in both channels' VoltsPerDiv after the click.
    VoltsPerDivCode code;
    // Range term source: 0 none, 1 the 1 V/div calibration, 2 the alternate term.
    int term;
    const char* labelX1;
    const char* labelX10;
};

void PrintTo(const VoltsCase& c, std::ostream* os) { *os << c.labelX1; }

class RecorderVolts : public RecorderControls, public ::testing::WithParamInterface<VoltsCase> {};

TEST_P(RecorderVolts, WritesCodeRangeTermAndLabelForBothChannels) {
    const VoltsCase& c = GetParam();
    // These are distinct non-zero values, so each source of the range term can be told apart: term
    // 1 must give 7 / -5, term 2 must give 11 / -9, and term 0 gives 0.
    instrument.calibration.Ch1OffsetAt1V = 7;
    instrument.calibration.Ch2OffsetAt1V = -5;
    instrument.offsetTerms.Ch1RangeAlt = 11;
    instrument.offsetTerms.Ch2RangeAlt = -9;
    ui::SpeedButton* ch1[] = {rec().ch1Volts3VButton,     rec().ch1Volts1VButton, rec().ch1Volts300mVButton,
                              rec().ch1Volts100mVButton, rec().ch1Volts30mVButton, rec().ch1Volts10mVButton};
    ui::SpeedButton* ch2[] = {rec().ch2Volts3VButton,    rec().ch2Volts1VButton, rec().ch2Volts300mVButton,
                              rec().ch2Volts100mVButton, rec().ch2Volts30mVButton, rec().ch2Volts10mVButton};
    // Indexed by VoltsCase::term, so that entry 0 is "no term".
    const int terms1[] = {0, 7, 11}, terms2[] = {0, -5, -9};
    ch1[c.row]->UserClick();
    ch2[c.row]->UserClick();
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, c.code);
    EXPECT_EQ(instrument.settings.Ch2VoltsPerDiv, c.code);
    EXPECT_EQ(instrument.offsetTerms.Ch1Range, terms1[c.term]);
    EXPECT_EQ(instrument.offsetTerms.Ch2Range, terms2[c.term]);
    EXPECT_EQ(Recorder.Screen.Text.Ch1Range, c.labelX1);
    EXPECT_EQ(Recorder.Screen.Text.Ch2Range, c.labelX1);
    // The offset DAC byte sent carries the range term.
    const auto s = scope->CurrentSettings();
    ASSERT_TRUE(s.has_value());
    // Byte 2 of the settings block must equal OffsetDacByte built from CH1's 3 V offset, the
    // chosen range term and the timebase and position terms, which proves the term reaches the
    // instrument and not just the state.
    EXPECT_EQ((*s)[2], OffsetDacByte(instrument.calibration.Ch1OffsetAt3V, terms1[c.term], instrument.offsetTerms.Ch1Timebase,
                                     instrument.offsetTerms.Ch1Position));
    // With the x10 probe the label is the x10 one, trailing blank included.
    VerticalState.ProbeX10.Ch1 = 1;
    // Clicking the same button again makes the label be computed again under the x10 probe.
    ch1[c.row]->UserClick();
    EXPECT_EQ(Recorder.Screen.Text.Ch1Range, c.labelX10);
}

// The term sources cycle 0, 1, 2 twice. Each x10 label is one decade up with a trailing blank, for
// example 30mV becomes "0.3V ".
INSTANTIATE_TEST_SUITE_P(Table, RecorderVolts,
                         ::testing::Values(VoltsCase{0, 1, 0, "3V", "30V "}, VoltsCase{1, 27, 1, "1V", "10V "},
                                           VoltsCase{2, 11, 2, "0.3V", "3V "}, VoltsCase{3, 29, 0, "0.1V", "1V "},
                                           VoltsCase{4, 13, 1, "30mV", "0.3V "},
                                           VoltsCase{5, 30, 2, "10mV", "0.1V "}),
                         test::ByPrintedCase());

TEST_F(RecorderControls, CouplingSetsTheFlagsAndTheTildeFollowsAc) {
    // CH2's input byte as sent: 0x01 DC coupled, 0x10 grounded.
    auto ch2Input = [&] {
        const auto s = scope->CurrentSettings();
        return s ? (*s)[1] & 0x11 : -1;
    };
    rec().ch2AcButton->UserClick();
    // AC clears both bits, GND sets 0x10 with the DC bit clear, and DC sets 0x01 alone.
    EXPECT_EQ(ch2Input(), 0x00);
    EXPECT_EQ(instrument.settings.Ch2AcCoupled, 1);
    EXPECT_EQ(instrument.settings.Ch2Connected, 1);
    // The tilde marks AC coupling. GND keeps it, because the AC flag is left set.
    EXPECT_EQ(Recorder.Screen.Text.Ch2Range, "1V~");
    rec().ch2GndButton->UserClick();
    EXPECT_EQ(ch2Input(), 0x10);
    EXPECT_EQ(instrument.settings.Ch2Connected, 0);
    EXPECT_EQ(instrument.settings.Ch2AcCoupled, 1);  // GND leaves the AC flag
    EXPECT_EQ(Recorder.Screen.Text.Ch2Range, "1V~");
    rec().ch2DcButton->UserClick();
    EXPECT_EQ(ch2Input(), 0x01);
    EXPECT_EQ(instrument.settings.Ch2AcCoupled, 0);
    EXPECT_EQ(instrument.settings.Ch2Connected, 1);
    EXPECT_EQ(Recorder.Screen.Text.Ch2Range, "1V");
    // The old label was erased: it was drawn again in the background colour.
    const ui::TextRecord* t = rec().recordImage->GetCanvas().LastTextAt(Recorder.Screen.View.GridLeft + 70, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "1V");
    EXPECT_EQ(t->color, UserColors.Recorder.Ch2);
}

// The on/off button sends the channel state bits at once: 0 off, 1 on but
// grounded, 2 on and connected.
TEST_F(RecorderControls, ChannelSwitchSendsTheChannelState) {
    // Takes bits 4 and 5 of byte 6, or -1 when no settings block exists.
    auto ch1State = [&] {
        const auto s = scope->CurrentSettings();
        return s ? ((*s)[6] >> 4) & 3 : -1;
    };
    // After Enter() CH1 starts on and connected (state 2).
    EXPECT_EQ(ch1State(), 2);
    rec().ch1OnButton->UserClick();
    EXPECT_EQ(instrument.recorderChannelsOn.Ch1, 0);
    EXPECT_EQ(ch1State(), 0);
    rec().ch1GndButton->UserClick();
    // Off wins over coupling: grounding a switched-off channel still sends 0.
    EXPECT_EQ(ch1State(), 0);
    rec().ch1OnButton->UserClick();
    EXPECT_EQ(instrument.recorderChannelsOn.Ch1, 1);
    // Switching on while grounded sends 1, and DC then moves it to 2.
    EXPECT_EQ(ch1State(), 1);
    rec().ch1DcButton->UserClick();
    EXPECT_EQ(ch1State(), 2);
}

// ---- position sliders ----

TEST_F(RecorderControls, SliderShiftsAStoredInstrumentRecordAndLimitsTheTerm) {
    // A fresh instrument recording makes the slider shift the stored trace, in the opposite
    // direction (10 gives -10), and it also moves the main window's slider.
    RecordSingle();
    rec().ch1PositionSlider->SetPosition(10);
    EXPECT_EQ(Recorder.Screen.TraceShift.Ch1, -10);
    EXPECT_EQ(mainWindow->ch1Panel.positionSlider->Position(), 10);  // the main window's slider follows
    // A 3 V offset of 250 sits near the top of a byte, so 250 plus the range term plus 20 runs
    // past 255 and the position term is cut back. If the range term were 0, the excess would be
    // 250 + 20 - 255 = 15, the position term 20 - 15 = 5, and ZeroBase 255.
    instrument.calibration.Ch1OffsetAt3V = 250;
    rec().ch1PositionSlider->SetPosition(20);
    EXPECT_EQ(instrument.offsetTerms.Ch1Position, 20 - (((250 + instrument.offsetTerms.Ch1Range) & 0xFF) + 20 - 255));
    EXPECT_EQ(Recorder.Screen.ZeroBase.Ch1, 250 + instrument.offsetTerms.Ch1Position);
}

TEST_F(RecorderControls, SliderAfterALoadedRecordOnlyMovesTheOffset) {
    RecordSingle();
    // With the live-record flag cleared, the record counts as one loaded from a file, and the
    // slider then moves only the offset term and leaves the trace unshifted.
    RecordPipeline.LiveDataFlags &= ~kRecorderLiveRecord;  // the file reader's record
    rec().ch2PositionSlider->SetPosition(-30);
    EXPECT_EQ(Recorder.Screen.TraceShift.Ch2, 0);
    EXPECT_EQ(instrument.offsetTerms.Ch2Position, -30);
}

// ---- demo source ----

TEST_F(RecorderControls, DemoTablesHoldTheTriangleAndTheHarmonicsScaledAndClamped) {
    // With demo on, the tables are laid out as follows: raw triangle at 900..1199, raw harmonic
    // sum at 600..899, and scaled CH1 and CH2 tables at 0..299 and 300..599.
    DeviceLink.Demo = 1;
    rec().BuildDemoWaveforms();
    const auto src1 = [](int i) { return int(Recorder.Demo.Tables[std::size_t(900 + i)]); };
    // The triangle falls by 50 per step, -50 * (i + 1), down to -7550 at index 150, then rises by
    // 50 back up; for example index 151 is -7500 and index 299 is -100.
    EXPECT_EQ(src1(0), -50);
    EXPECT_EQ(src1(149), -7500);
    // theta = pi still falls (its sine is not negative): 151 falls, 149 rises.
    EXPECT_EQ(src1(150), -7550);
    EXPECT_EQ(src1(151), -7500);
    EXPECT_EQ(src1(299), -100);
    // 3000 sin + 1500 sin(2t + pi/2) + 1000 sin(3t + pi) at t = 0 and 2 pi 75/300.
    EXPECT_EQ(Recorder.Demo.Tables[600 + 0], 1500);
    EXPECT_EQ(Recorder.Demo.Tables[600 + 75], 3000 - 1500 + 1000);
    rec().ScaleDemoTables();
    // Scaling divides by 100 and adds 128, so -7500 becomes 53 and 2500 becomes 153.
    EXPECT_EQ(Recorder.Demo.Tables[149], -75 + 128);
    EXPECT_EQ(Recorder.Demo.Tables[300 + 75], 2500 / 100 + 128);
    // 10 mV/div on CH1 and the slider low: the triangle clamps at 0.
    rec().ch1Volts10mVButton->UserClick();
    rec().ch1PositionSlider->SetPosition(-60);
    EXPECT_EQ(Recorder.Demo.Tables[149], 0);
    // At 10 mV/div the divisor is 5 and the slider adds twice its position. Index 0 gives -10 -
    // 120 + 128 = -2, which is clamped to 0.
    EXPECT_EQ(Recorder.Demo.Tables[0], std::clamp(-50 / 5 + 2 * -60 + 128, 0, 255));
}

TEST_F(RecorderControls, DemoRecordingTouchesNoDeviceAndFollowsTheTables) {
    DeviceLink.Demo = 1;
    rec().BuildDemoWaveforms();
    rec().ScaleDemoTables();
    // The record is cleared first, so every slot checked below was written by the demo recording,
    // with no USB transfer at all.
    scope->ClearRecord();
    rec().singleButton->UserClick();
    RunUntilIdle(30000);
    EXPECT_TRUE(device->Transfers().empty());
    EXPECT_EQ(Recorder.Screen.View.RecordLength, 2000);
    for (int i : {0, 1, 149, 299, 300, 1000})
        EXPECT_EQ(Ch1Slot(i), Recorder.Demo.Tables[std::size_t(i % 300)]) << i;
    EXPECT_EQ(Ch2Slot(7), Recorder.Demo.Tables[300 + 7]);
}

// ---- leaving ----

TEST_F(RecorderControls, OscilloscopeHandsBackAtTheRecordersPlace) {
    // Leaving takes the recorder's left, top and height, but the main window keeps its own width
    // of 1012.
    rec().SetBounds(100, 80, 900, 600);
    mainWindow->SetBounds(10, 10, 1012, 640);
    rec().oscilloscopeButton->UserClick();
    EXPECT_FALSE(rec().Visible());
    EXPECT_TRUE(mainWindow->Visible());
    EXPECT_FALSE(ui::App().Terminated());
    EXPECT_EQ(mainWindow->Left(), 100);
    EXPECT_EQ(mainWindow->Top(), 80);
    EXPECT_EQ(mainWindow->Height(), 600);
    EXPECT_EQ(mainWindow->Width(), 1012);
    // Returning is flagged, and the timebase and trigger mode are restored from the values saved
    // in RecorderSwitch.
    EXPECT_EQ(RecorderSwitch.Returning, 1);
    EXPECT_EQ(instrument.settings.TimebaseCode, RecorderSwitch.SavedTimebaseCode);
    EXPECT_EQ(instrument.settings.TriggerMode, RecorderSwitch.SavedTriggerMode);
    EXPECT_TRUE(mainWindow->displayPanel.oscilloscopeViewButton->Down());
}

TEST_F(RecorderControls, SpectrumAnalyzerHandsBackInTheSpectrumView) {
    rec().spectrumAnalyzerButton->UserClick();
    EXPECT_TRUE(mainWindow->Visible());
    EXPECT_TRUE(mainWindow->displayPanel.spectrumViewButton->Down());
    // The spectrum button also turns FFT mode on in the record pipeline.
    EXPECT_EQ(RecordPipeline.FftMode, 1);
    EXPECT_FALSE(ui::App().Terminated());
}

TEST_F(RecorderControls, ExitEndsTheProgram) {
    rec().exitMenuItem->Click();
    EXPECT_TRUE(ui::App().Terminated());
}

TEST_F(RecorderControls, ARefusedMainWindowCloseLeavesAWorkingProgram) {
    // A running acquisition makes the main window refuse to close, so Exit must not end the
    // program. The main window comes back and the recorder hides.
    Acquisition().Begin(AcquisitionState::Run);  // the main window refuses to close
    rec().exitMenuItem->Click();
    EXPECT_FALSE(ui::App().Terminated());
    EXPECT_TRUE(mainWindow->Visible());
    EXPECT_FALSE(rec().Visible());
    // The recorder can be entered again and works.
    Acquisition().MarkIdle();
    // Idling the acquisition and disabling the close-retry timer put things back to a state from
    // which Enter() can show the recorder again.
    mainWindow->closeRetryTimer->SetEnabled(false);
    Enter();
    EXPECT_TRUE(rec().Visible());
    rec().singleButton->UserClick();
    RunFor(100);
    // After 100 units of run time a working recorder must have written more than five samples.
    EXPECT_GT(Recorder.Record.WriteIndex, 5);
}

TEST_F(RecorderControls, ExitToMenuStartsTheLauncherByItsPathAndCloses) {
    // An executable launcher in the private home is recorded under Programs/Launcher. Exit to menu
    // must request exactly one start of that path and then end the program.
    const std::string launcher = program.home().Path() + "/launcher";
    test::WriteFile(launcher, "#!/bin/sh\n");
    ::chmod(launcher.c_str(), 0755);
    mainWindow->Ini()->WriteString("Programs", "Launcher", launcher);
    test::RecordedStarts starts;
    rec().exitToLauncherMenuItem->Click();
    ASSERT_EQ(starts.requests.size(), 1u);
    EXPECT_EQ(starts.requests[0].program, launcher);
    EXPECT_TRUE(ui::App().Terminated());
}

TEST_F(RecorderControls, ExitToMenuWithoutALauncherStillCloses) {
    // With no launcher entry, nothing is started and no message is shown, but the program still
    // ends.
    test::RecordedStarts starts;
    rec().exitToLauncherMenuItem->Click();
    EXPECT_TRUE(starts.requests.empty());
    EXPECT_TRUE(program.backend().messages.empty());
    EXPECT_TRUE(ui::App().Terminated());
}

}  // namespace

namespace {

TEST_F(RecorderControls, WaveformParametersWindowComesBackWhenItWasOpen) {
    // The measurements window is opened after leaving the recorder, so entering the recorder again
    // must hide it and leaving must bring it back.
    rec().oscilloscopeButton->UserClick();
    measurementsWindow->Show();
    Enter();
    EXPECT_FALSE(measurementsWindow->Visible());
    rec().oscilloscopeButton->UserClick();
    EXPECT_TRUE(measurementsWindow->Visible());
    // Closed when the recorder was entered: it stays closed.
    measurementsWindow->Hide();
    Enter();
    rec().oscilloscopeButton->UserClick();
    EXPECT_FALSE(measurementsWindow->Visible());
}

}  // namespace
