// The recorder's front panel: the time/div, volts/div and coupling tables,
// the position sliders with the stored trace's shift, the demo tables, and
// the ways out of the window.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

class RecorderControls : public test::RecorderTest {
protected:
    RecorderControls() { Enter(); }
    // A Single sweep at the current time base, from the instrument.
    void RecordSingle() {
        rec().SpeedButtonSingle->UserClick();
        RunUntilIdle(60 * 60 * 1000);
    }
};

// ---- time/div ----

struct TimeDivCase {
    ui::SpeedButton* TForm1_rec::*button;
    const char* label;
    std::int32_t intervalCode;
    std::uint32_t timerMs;
    double baseStep;
    const char* rateText;
    int demoStep;
};

void PrintTo(const TimeDivCase& c, std::ostream* os) { *os << c.label; }

class RecorderTimeDiv : public RecorderControls, public ::testing::WithParamInterface<TimeDivCase> {};

TEST_P(RecorderTimeDiv, SetsTheClockTheZoomTheTextsAndTheDemoStep) {
    const TimeDivCase& c = GetParam();
    DemoMode = 1;
    (rec().*c.button)->UserClick();
    EXPECT_EQ(RecorderIntervalCode, c.intervalCode);
    EXPECT_EQ(rec().FastTimer1->Interval(), c.timerMs);
    EXPECT_DOUBLE_EQ(RecorderView.BaseStep, c.baseStep);
    EXPECT_EQ(RecorderText.SampleRate, c.rateText);
    EXPECT_EQ(RecorderText.TimeDiv, c.label);
    // The record on display keeps its own interval (10 ms since creation).
    EXPECT_DOUBLE_EQ(RecorderView.DisplayStep, c.intervalCode / 500.0 * c.baseStep);
    EXPECT_EQ(RecorderDemoStep, c.demoStep);
    const ui::TextRecord* t = rec().Image1->GetCanvas().LastTextAt(RecorderView.GridLeft + 151, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, c.label);
    EXPECT_EQ(t->color, RecorderColors.TimeMarker);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecorderTimeDiv,
    ::testing::Values(TimeDivCase{&TForm1_rec::SpeedButton01s, "2000s", 1000000, 20000, 6.25, "1S/20s", 2000},
                      TimeDivCase{&TForm1_rec::SpeedButton50ms, "1000s", 500000, 10000, 6.25, "1S/10s", 1000},
                      TimeDivCase{&TForm1_rec::SpeedButton20ms, "500s", 250000, 5000, 6.25, "1S/5s", 400},
                      TimeDivCase{&TForm1_rec::SpeedButton10ms, "200s", 100000, 2000, 6.25, "1S/2s", 200},
                      TimeDivCase{&TForm1_rec::SpeedButton5ms, "100s", 50000, 1000, 6.25, "1S/s", 100},
                      TimeDivCase{&TForm1_rec::SpeedButton2ms, "50s", 25000, 500, 6.25, "2S/s", 40},
                      TimeDivCase{&TForm1_rec::SpeedButton1ms, "20s", 10000, 200, 6.25, "5S/s", 20},
                      TimeDivCase{&TForm1_rec::SpeedButton05ms, "10s", 5000, 100, 6.25, "10S/s", 10},
                      TimeDivCase{&TForm1_rec::SpeedButton02ms, "5s", 2500, 50, 6.25, "20S/s", 4},
                      TimeDivCase{&TForm1_rec::SpeedButton01ms, "2s", 1000, 20, 6.25, "50S/s", 2},
                      TimeDivCase{&TForm1_rec::SpeedButton50us, "1s", 500, 10, 6.25, "100S/s", 1},
                      TimeDivCase{&TForm1_rec::SpeedButton20us, "0.5s", 500, 10, 3.125, "100S/s", 1},
                      TimeDivCase{&TForm1_rec::SpeedButton10us, "0.2s", 500, 10, 1.25, "100S/s", 1},
                      TimeDivCase{&TForm1_rec::SpeedButton5us, "0.1s", 500, 10, 0.625, "100S/s", 1},
                      TimeDivCase{&TForm1_rec::SpeedButton2us, "50ms", 500, 10, 0.3125, "100S/s", 1},
                      TimeDivCase{&TForm1_rec::SpeedButton8, "20ms", 500, 10, 0.125, "100S/s", 1}),
    test::ByPrintedCase());

TEST_F(RecorderControls, ARecordViewedAtAnotherTimeBaseKeepsItsOwnInterval) {
    RecordSingle();
    rec().SpeedButton5us->UserClick();  // 0.1 s/div: ten times wider
    EXPECT_DOUBLE_EQ(RecorderView.DisplayStep, 0.625);
    rec().SpeedButton01ms->UserClick();  // 2 s/div: every 12.5th sample
    EXPECT_DOUBLE_EQ(RecorderView.DisplayStep, 12.5);
    EXPECT_EQ(RecordedIntervalCode, 500);
    // The next recording samples every 20 ms and owns the new interval.
    RecordSingle();
    EXPECT_EQ(RecordedIntervalCode, 1000);
    EXPECT_DOUBLE_EQ(RecorderView.DisplayStep, 6.25);
}

TEST_F(RecorderControls, TimeDivButtonsAreLockedWhileRecording) {
    rec().SpeedButtonRun->UserClick();
    EXPECT_FALSE(rec().GroupBox2->Enabled());
    EXPECT_FALSE(rec().CH1on->Enabled());
    EXPECT_TRUE(rec().GroupBox1->Enabled());  // inputs stay usable
    rec().SpeedButtonRun->UserClick();
    EXPECT_TRUE(rec().GroupBox2->Enabled());
    EXPECT_TRUE(rec().CH1on->Enabled());
}

// ---- volts/div and coupling ----

struct VoltsCase {
    int row;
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
    CalibrationTable.v5_offs1 = 7;
    CalibrationTable.v5_offs2 = -5;
    OffsetDacTerms.Ch1RangeAlt = 11;
    OffsetDacTerms.Ch2RangeAlt = -9;
    ui::SpeedButton* ch1[] = {rec().SpeedButton9,     rec().SpeedButton15v1, rec().SpeedButton5v1,
                              rec().SpeedButton1p5v1, rec().SpeedButton05v1, rec().SpeedButton015v1};
    ui::SpeedButton* ch2[] = {rec().SpeedButton10,    rec().SpeedButton15v2, rec().SpeedButton5v2,
                              rec().SpeedButton1p5v2, rec().SpeedButton05v2, rec().SpeedButton015v2};
    const int terms1[] = {0, 7, 11}, terms2[] = {0, -5, -9};
    ch1[c.row]->UserClick();
    ch2[c.row]->UserClick();
    EXPECT_EQ(ScopeState.Ch1VoltsPerDiv, c.code);
    EXPECT_EQ(ScopeState.Ch2VoltsPerDiv, c.code);
    EXPECT_EQ(OffsetDacTerms.Ch1Range, terms1[c.term]);
    EXPECT_EQ(OffsetDacTerms.Ch2Range, terms2[c.term]);
    EXPECT_EQ(RecorderText.Ch1Range, c.labelX1);
    EXPECT_EQ(RecorderText.Ch2Range, c.labelX1);
    // The offset DAC byte sent carries the range term.
    const auto s = scope->CurrentSettings();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ((*s)[2], OffsetDacByte(CalibrationTable.offs_1, terms1[c.term], OffsetDacTerms.Ch1Timebase,
                                     OffsetDacTerms.Ch1Position));
    // With the x10 probe the label is the x10 one, trailing blank included.
    Ch1ProbeX10 = 1;
    ch1[c.row]->UserClick();
    EXPECT_EQ(RecorderText.Ch1Range, c.labelX10);
}

INSTANTIATE_TEST_SUITE_P(Table, RecorderVolts,
                         ::testing::Values(VoltsCase{0, 1, 0, "3V", "30V "}, VoltsCase{1, 27, 1, "1V", "10V "},
                                           VoltsCase{2, 11, 2, "0.3V", "3V "}, VoltsCase{3, 29, 0, "0.1V", "1V "},
                                           VoltsCase{4, 13, 1, "30mV", "0.3V "},
                                           VoltsCase{5, 30, 2, "10mV", "0.1V "}),
                         test::ByPrintedCase());

TEST_F(RecorderControls, CouplingSetsTheFlagsAndTheTildeFollowsAc) {
    rec().SpeedButton__ac2->UserClick();
    EXPECT_EQ(ScopeState.Ch2AcCoupled, 1);
    EXPECT_EQ(ScopeState.Ch2Connected, 1);
    EXPECT_EQ(RecorderText.Ch2Range, "1V~");
    rec().SpeedButton_gnd2->UserClick();
    EXPECT_EQ(ScopeState.Ch2Connected, 0);
    EXPECT_EQ(ScopeState.Ch2AcCoupled, 1);  // GND leaves the AC flag
    EXPECT_EQ(RecorderText.Ch2Range, "1V~");
    rec().SpeedButton_dc2->UserClick();
    EXPECT_EQ(ScopeState.Ch2AcCoupled, 0);
    EXPECT_EQ(ScopeState.Ch2Connected, 1);
    EXPECT_EQ(RecorderText.Ch2Range, "1V");
    // The old label was erased: it was drawn again in the background colour.
    const ui::TextRecord* t = rec().Image1->GetCanvas().LastTextAt(RecorderView.GridLeft + 70, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "1V");
    EXPECT_EQ(t->color, RecorderColors.Ch2);
}

// ---- position sliders ----

TEST_F(RecorderControls, SliderShiftsAStoredInstrumentRecordAndLimitsTheTerm) {
    RecordSingle();
    rec().TrackBar1->SetPosition(10);
    EXPECT_EQ(RecorderTraceShift.Ch1, -10);
    EXPECT_EQ(Form1->TrackBar1->Position(), 10);  // the main window's slider follows
    CalibrationTable.offs_1 = 250;
    rec().TrackBar1->SetPosition(20);
    EXPECT_EQ(OffsetDacTerms.Ch1Position, 20 - (((250 + OffsetDacTerms.Ch1Range) & 0xFF) + 20 - 255));
    EXPECT_EQ(RecorderZeroBase.Ch1, 250 + OffsetDacTerms.Ch1Position);
}

TEST_F(RecorderControls, SliderAfterALoadedRecordOnlyMovesTheOffset) {
    RecordSingle();
    LiveDataFlags &= ~kRecorderLiveRecord;  // the file reader's record
    rec().TrackBar2->SetPosition(-30);
    EXPECT_EQ(RecorderTraceShift.Ch2, 0);
    EXPECT_EQ(OffsetDacTerms.Ch2Position, -30);
}

// ---- demo source ----

TEST_F(RecorderControls, DemoTablesHoldTheTriangleAndTheHarmonicsScaledAndClamped) {
    DemoMode = 1;
    rec().tee_demo_taulut();
    const auto src1 = [](int i) { return int(RecorderDemoTables[std::size_t(900 + i)]); };
    EXPECT_EQ(src1(0), -50);
    EXPECT_EQ(src1(149), -7500);
    // theta = pi still falls (its sine is not negative): 151 falls, 149 rises.
    EXPECT_EQ(src1(150), -7550);
    EXPECT_EQ(src1(151), -7500);
    EXPECT_EQ(src1(299), -100);
    // 3000 sin + 1500 sin(2t + pi/2) + 1000 sin(3t + pi) at t = 0 and 2 pi 75/300.
    EXPECT_EQ(RecorderDemoTables[600 + 0], 1500);
    EXPECT_EQ(RecorderDemoTables[600 + 75], 3000 - 1500 + 1000);
    rec().tee_demo();
    EXPECT_EQ(RecorderDemoTables[149], -75 + 128);
    EXPECT_EQ(RecorderDemoTables[300 + 75], 2500 / 100 + 128);
    // 10 mV/div on CH1 and the slider low: the triangle clamps at 0.
    rec().SpeedButton015v1->UserClick();
    rec().TrackBar1->SetPosition(-60);
    EXPECT_EQ(RecorderDemoTables[149], 0);
    EXPECT_EQ(RecorderDemoTables[0], std::clamp(-50 / 5 + 2 * -60 + 128, 0, 255));
}

TEST_F(RecorderControls, DemoRecordingTouchesNoDeviceAndFollowsTheTables) {
    DemoMode = 1;
    rec().tee_demo_taulut();
    rec().tee_demo();
    scope->ClearRecord();
    rec().SpeedButtonSingle->UserClick();
    RunUntilIdle(30000);
    EXPECT_TRUE(device->Transfers().empty());
    EXPECT_EQ(RecorderView.RecordLength, 2000);
    for (int i : {0, 1, 149, 299, 300, 1000})
        EXPECT_EQ(Ch1Slot(i), RecorderDemoTables[std::size_t(i % 300)]) << i;
    EXPECT_EQ(Ch2Slot(7), RecorderDemoTables[300 + 7]);
}

// ---- leaving ----

TEST_F(RecorderControls, OscilloscopeHandsBackAtTheRecordersPlace) {
    rec().SetBounds(100, 80, 900, 600);
    Form1->SetBounds(10, 10, 1012, 640);
    rec().SpeedButton5->UserClick();
    EXPECT_FALSE(rec().Visible());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(ui::App().Terminated());
    EXPECT_EQ(Form1->Left(), 100);
    EXPECT_EQ(Form1->Top(), 80);
    EXPECT_EQ(Form1->Height(), 600);
    EXPECT_EQ(Form1->Width(), 1012);
    EXPECT_EQ(ReturningFromRecorder, 1);
    EXPECT_EQ(ScopeState.TimebaseCode, SavedTimebaseCode);
    EXPECT_EQ(ScopeState.TriggerMode, SavedTriggerMode);
    EXPECT_TRUE(Form1->SpeedButton22->Down());
}

TEST_F(RecorderControls, SpectrumAnalyzerHandsBackInTheSpectrumView) {
    rec().SpeedButton7->UserClick();
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(Form1->fft1->Down());
    EXPECT_EQ(FftMode, 1);
    EXPECT_FALSE(ui::App().Terminated());
}

TEST_F(RecorderControls, ExitEndsTheProgram) {
    rec().Exit->Click();
    EXPECT_TRUE(ui::App().Terminated());
}

TEST_F(RecorderControls, ARefusedMainWindowCloseLeavesAWorkingProgram) {
    AcquisitionIdle = 0;  // the main window refuses to close
    rec().Exit->Click();
    EXPECT_FALSE(ui::App().Terminated());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(rec().Visible());
    // The recorder can be entered again and works.
    AcquisitionIdle = 1;
    Form1->Timer1->SetEnabled(false);
    Enter();
    EXPECT_TRUE(rec().Visible());
    rec().SpeedButtonSingle->UserClick();
    RunFor(100);
    EXPECT_GT(RecorderWriteIndex, 5);
}

TEST_F(RecorderControls, ExitToMenuStartsTheLauncherByItsPathAndCloses) {
    const std::string launcher = program.home().Path() + "/launcher";
    test::WriteFile(launcher, "#!/bin/sh\n");
    ::chmod(launcher.c_str(), 0755);
    Form1->Ini()->WriteString("Programs", "Launcher", launcher);
    test::RecordedStarts starts;
    rec().ExittoMenu1->Click();
    ASSERT_EQ(starts.requests.size(), 1u);
    EXPECT_EQ(starts.requests[0].program, launcher);
    EXPECT_TRUE(ui::App().Terminated());
}

TEST_F(RecorderControls, ExitToMenuWithoutALauncherStillCloses) {
    test::RecordedStarts starts;
    rec().ExittoMenu1->Click();
    EXPECT_TRUE(starts.requests.empty());
    EXPECT_TRUE(program.backend().messages.empty());
    EXPECT_TRUE(ui::App().Terminated());
}

}  // namespace

namespace {

TEST_F(RecorderControls, WaveformParametersWindowComesBackWhenItWasOpen) {
    rec().SpeedButton5->UserClick();
    Form_99->Show();
    Enter();
    EXPECT_FALSE(Form_99->Visible());
    rec().SpeedButton5->UserClick();
    EXPECT_TRUE(Form_99->Visible());
    // Closed when the recorder was entered: it stays closed.
    Form_99->Hide();
    Enter();
    rec().SpeedButton5->UserClick();
    EXPECT_FALSE(Form_99->Visible());
}

}  // namespace
