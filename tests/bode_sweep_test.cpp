// The Bode sweep through its Start button: the data text it writes, the
// steps it takes, the instrument traffic of each step, what it measures on
// a first-order low-pass, and how Stop, Pause and a second Start act on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engines.h"
#include "generator/generator_panel.h"
#include "generator/gen_panel.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_scale.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "generator/gen_state.h"
#include "scope/panel/front_panel.h"
#include "tests/support/bode_fixture.h"
#include "tests/support/generator_decoder.h"

using test::BodeTest;

namespace {

// Range 10 kHz from 10 Hz, decade steps of 100 %: 10, 20, ... 90, 100, 200,
// ... 9000, 10000 Hz.
std::vector<std::string> DecadeFrequencies() {
    std::vector<std::string> f;
    for (double decade : {10.0, 100.0, 1000.0})
        for (int k = 1; k <= 9; ++k) f.push_back(bode::FrequencyText(decade * k));
    f.push_back("10000");
    return f;
}

}  // namespace

// ---- NoScope mode: every point reads 2.0 without acquisitions ----

TEST_F(BodeTest, NoScopeSweepWritesOneLinePerDecadeStepUpToTheRightEdge) {
    ScopeOptions.NoScopeMode = 1;
    Sweep();
    const auto& lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "  Hz\t Vrms\tdBV\tdeg");
    EXPECT_EQ(Frequencies(), DecadeFrequencies());
    // 2.0 Vrms on 1 V/div: full scale, 6 dBV.
    EXPECT_EQ(lines[1], "10.00\t2.000\t6.000");
    EXPECT_EQ(lines.back(), "10000\t2.000\t6.000");
    EXPECT_EQ(scope->Arms(), 0) << "no acquisition in NoScope mode";
    EXPECT_FALSE(Acquisition().SweepRunning());
    EXPECT_TRUE(bodeWindow->stopButton->Down());
    EXPECT_EQ(bodeWindow->sweepStatusLabel->Caption(), "");
}

TEST_F(BodeTest, NoScopeSweepReportsAPointAboveThePlot) {
    // 2.0 V on the 0.3 V/div range (full scale 0.6 V) lies above the plot.
    ScopeOptions.NoScopeMode = 1;
    mainWindow->ch1Panel.PressVoltsDiv("0.3V");
    std::vector<std::string> warnings, status;
    dut->SetPacketObserver([&](const test::Bytes&) {
        warnings.push_back(bodeWindow->warningLabel->Caption());
        status.push_back(bodeWindow->sweepStatusLabel->Caption());
    });
    Sweep();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Trace is above the display area!"), warnings.end());
    EXPECT_NE(std::find(status.begin(), status.end(), "Running 20.00Hz"), status.end());
    EXPECT_NE(std::find(status.begin(), status.end(), "Running 9000.0Hz"), status.end());
    EXPECT_EQ(bodeWindow->warningLabel->Caption(), "") << "Stop clears the warnings at the end";
    EXPECT_EQ(Lines()[0], "  Hz\t Vrms\tdBV\tdeg");
}

// ---- step kinds ----

struct StepCase {
    const char* name;
    bool logSteps;
    bool octaveSteps;
    bool logScale;
    int stepItem;       // Frequency Step list item
    int rangeButton;    // 5..8
    int startButton;    // 9..12
    int points;
    const char* first;
    const char* second;
    const char* last;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class BodeSteps : public BodeTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(BodeSteps, PointsLandOnTheirStepsUpToTheEnd) {
    const StepCase& c = GetParam();
    ScopeOptions.NoScopeMode = 1;
    bodeWindow->logFrequencyStepsCheckBox->SetChecked(c.logSteps);
    if (c.octaveSteps) bodeWindow->octaveStepsCheckBox->SetChecked(true);
    bodeWindow->logFrequencyScaleCheckBox->SetChecked(c.logScale);
    ui::RadioButton* ranges[] = {bodeWindow->frequencyRange1kHzRadio, bodeWindow->frequencyRange10kHzRadio, bodeWindow->frequencyRange100kHzRadio,
                                 bodeWindow->frequencyRange1MHzRadio};
    ui::RadioButton* starts[] = {bodeWindow->start4DecadesRadio, bodeWindow->start3DecadesRadio, bodeWindow->start2DecadesRadio,
                                 bodeWindow->start1DecadeRadio};
    ranges[c.rangeButton - 5]->UserClick();
    starts[c.startButton - 9]->UserClick();
    bodeFrequencyStepDialog->itemComboBox->UserSelect(c.stepItem);
    Sweep();
    const auto f = Frequencies();
    ASSERT_EQ(int(f.size()), c.points);
    EXPECT_EQ(f[0], c.first);
    EXPECT_EQ(f[1], c.second);
    EXPECT_EQ(f.back(), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Bode, BodeSteps,
    ::testing::Values(
        // 1 % decade steps from 100 Hz on exact hertz; 998 Hz already lands
        // on the right edge's pixel.
        StepCase{"Decade1Percent", true, false, true, 6, 5, 12, 899, "100.0", "101.0", "998.0"},
        StepCase{"Decade10Percent", true, false, true, 3, 6, 11, 181, "100.0", "110.0", "10000"},
        StepCase{"Octave3rd", false, true, true, 0, 6, 10, 31, "10.00", "12.59", "10000"},
        StepCase{"Octave12th", false, true, true, 2, 5, 12, 41, "100.0", "105.9", "1000.0"},
        StepCase{"Linear50Percent", false, false, false, 1, 6, 12, 19, "1000.0", "1500.0", "10000"},
        StepCase{"LinearFullOnLogScale", false, false, true, 0, 5, 12, 10, "100.0", "200.0", "1000.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodeTest, DecadeStepsAreExactAcrossDecades) {
    // 1 % steps from 10 Hz over three decades: 0.1 Hz steps below 100 Hz,
    // 1 Hz to 1 kHz, 10 Hz above, each an exact decimal, up to 9940 Hz,
    // the first point on the right edge's pixel.
    ScopeOptions.NoScopeMode = 1;
    bodeFrequencyStepDialog->itemComboBox->UserSelect(6);
    Sweep();
    const auto f = Frequencies();
    ASSERT_EQ(f.size(), 2695u);
    for (size_t i = 0; i < f.size(); ++i) {
        const double expected = i <= 900 ? 10 + 0.1 * double(i) : i <= 1800 ? 100 + double(i - 900)
                                                                             : 1000 + 10.0 * double(i - 1800);
        ASSERT_EQ(f[i], bode::FrequencyText(expected)) << "point " << i;
    }
}

// ---- measured on the instrument ----

TEST_F(BodeTest, DcStartOnTheLinearScaleMeasuresTheTwoDcLevelsFirst) {
    bodeWindow->logFrequencyStepsCheckBox->SetChecked(false);
    bodeWindow->logFrequencyScaleCheckBox->SetChecked(false);
    bodeWindow->startFromDcCheckBox->SetChecked(true);
    bodeWindow->frequencyRange1kHzRadio->UserClick();    // 1 kHz
    bodeWindow->start1DecadeRadio->UserClick();   // from 100 Hz
    bodeWindow->phasePlotMenuItem->Click();
    Sweep();
    const auto& lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    const auto dc = Fields(lines[1]);
    ASSERT_EQ(dc.size(), 4u);
    EXPECT_EQ(dc[0], "  0");
    EXPECT_EQ(dc[3], "0.0");
    // +-Vpp/2 at the output: the swing of 4 Vpp, as RMS of the sine it stands for.
    EXPECT_NEAR(std::stod(dc[1]), 4.0 / 2 / std::sqrt(2.0), 0.03);
    EXPECT_EQ(Fields(lines[2])[0], "100.0");
    EXPECT_EQ(Fields(lines.back())[0], "1000.0");
}

TEST_F(BodeTest, LowPassLevelAndPhaseInThePassbandAndAtTheCorner) {
    dut->SetCornerHz(1000);
    bodeWindow->phasePlotMenuItem->Click();
    Sweep();
    const auto src = dut->GeneratorSource();
    const double sourceRms = std::hypot(src.cosVolts, src.sinVolts) / std::sqrt(2.0);
    int checked = 0;
    for (const std::string& line : Lines()) {
        const auto f = Fields(line);
        if (f[0] != "10.00" && f[0] != "100.0" && f[0] != "1000.0" && f[0] != "2000.0") continue;
        const double hz = std::stod(f[0]);
        ASSERT_EQ(f.size(), 4u);
        EXPECT_NEAR(std::stod(f[1]), sourceRms * dut->Gain(hz), 0.03 * sourceRms) << line;
        EXPECT_NEAR(std::stod(f[3]), dut->PhaseDegrees(hz), 3.0) << line;
        // 1 V/div: full scale 2 V is 6 dBV.
        EXPECT_NEAR(std::stod(f[2]), 20 * std::log10(std::stod(f[1]) / 2.0) + 6.0, 0.01) << line;
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

TEST_F(BodeTest, SilentOutputRecordsMinus80AtTheBottomAndAnUnmeasurablePhaseAsZero) {
    dut->SilenceCh1(true);
    bodeWindow->phasePlotMenuItem->Click();
    bodeWindow->frequencyRange1kHzRadio->UserClick();
    bodeWindow->start1DecadeRadio->UserClick();
    Sweep();
    const auto& lines = Lines();
    ASSERT_EQ(lines.size(), 11u);
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto f = Fields(lines[i]);
        ASSERT_EQ(f.size(), 4u) << lines[i];
        EXPECT_EQ(f[1], "0.0000");
        EXPECT_EQ(f[2], "-80");
        EXPECT_EQ(f[3], "0.0");
    }
    // The phase plot runs dotted along the centre line, in the trace colour.
    const int m = Bode.Settings.Margin;
    int onCentre = 0;
    for (int x = m + 1; x < m + 40; ++x) onCentre += Pixel(x, m + 135) == UserColors.Bode.Trace;
    EXPECT_GT(onCentre, 10);
}

TEST_F(BodeTest, EachStepSetsItsFrequencyAndTimebaseAndWaitsTheSettleTime) {
    bodeWindow->frequencyRange1kHzRadio->UserClick();   // 1 kHz
    bodeWindow->start1DecadeRadio->UserClick();  // from 100 Hz
    Sweep();
    ASSERT_EQ(Lines().size(), 11u);
    // At each acquisition: the generator's frequency and the timebase byte
    // in force, and the time since the generator's last commit.
    std::vector<std::pair<int, int>> steps;  // (Hz, timebase byte) when either changed
    double hz = 0;
    int timebase = -1;
    std::int64_t commitMs = -1;
    int settled = 0;
    for (const auto& e : dut->Events()) {
        const auto& p = e.packet;
        if (p.size() == 22 && p[0] == 0x0E && p[1] == 0x02 && p[2] == 0x13)
            hz = test::DecodeFrequencyBlock(test::Bytes(p.begin() + 3, p.end())).FrequencyHz();
        if (p.size() == 10 && p[0] == 0x0E && p[1] == 0x80 && p[2] == 0x07) timebase = p[8];
        if (p == test::Bytes{0x06}) commitMs = e.ms;
        if (p != test::Bytes{0x0B}) continue;
        if (commitMs >= 0) {
            EXPECT_GE(e.ms - commitMs, 700) << "acquisition at " << hz << " Hz";
            ++settled;
            commitMs = -1;
        }
        const std::pair<int, int> step{int(std::lround(hz)), timebase};
        if (steps.empty() || steps.back() != step) steps.push_back(step);
    }
    // The 500Hz range's 5 ms/div at 100 Hz, 2 ms from 200 Hz, the 5k range's
    // 0.5 ms from 500 Hz.
    const std::vector<std::pair<int, int>> expected{{100, 0xF1}, {200, 0xF2}, {300, 0xF2}, {400, 0xF2},
                                                    {500, 0xF9}, {600, 0xF9}, {700, 0xF9}, {800, 0xF9},
                                                    {900, 0xF9}, {1000, 0xF9}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(settled, 10);
}

// ---- automatic voltage scale ----

TEST_F(BodeTest, AutomaticScaleMovesToLessSensitiveRangesAndKeepsTheStartUnit) {
    // 1.4 Vrms clips on 10 mV/div: the range steps up to 1 V/div, the values
    // stay in the header's mV, and the 10 mV range comes back at the end.
    Bode.Settings.AutoScale = 1;
    mainWindow->ch1Panel.PressVoltsDiv("10mV");
    bodeWindow->frequencyRange1kHzRadio->UserClick();
    bodeWindow->start1DecadeRadio->UserClick();
    std::vector<std::string> status;
    dut->SetPacketObserver([&](const test::Bytes&) { status.push_back(bodeWindow->sweepStatusLabel->Caption()); });
    Sweep();
    const auto& lines = Lines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "  Hz\t mVrms\tdBV\tdeg");
    const auto src = dut->GeneratorSource();
    const double mv = std::hypot(src.cosVolts, src.sinVolts) / std::sqrt(2.0) * 1000;
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_NEAR(std::stod(Fields(lines[i])[1]), mv, 0.03 * mv) << lines[i];
    EXPECT_NE(std::find(status.begin(), status.end(), "Changing Voltage Scale..."), status.end());
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 30);
    EXPECT_EQ(Bode.Sweep.AutoScaleActive, 0);
}

TEST_F(BodeTest, AutomaticScaleFollowsAFallingLevelDownToMillivoltRanges) {
    // A low-pass at 100 Hz: 14 mV at 10 kHz is measured on 30 mV/div and
    // recorded in the header's volts.
    Bode.Settings.AutoScale = 1;
    dut->SetCornerHz(100);
    Sweep();
    const auto src = dut->GeneratorSource();
    const double rms = std::hypot(src.cosVolts, src.sinVolts) / std::sqrt(2.0);
    const auto last = Fields(Lines().back());
    ASSERT_EQ(last[0], "10000");
    EXPECT_NEAR(std::stod(last[1]), rms * dut->Gain(10000), 0.1 * rms * dut->Gain(10000));
    EXPECT_EQ(Lines()[0], "  Hz\t Vrms\tdBV\tdeg");
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 27) << "the start range is pressed again";
    // The last point was drawn against the start's full scale (2 V): about
    // 0.7 % of the height above the bottom.
    EXPECT_NEAR(Bode.Plot.LastAmplitudePoint.Y, Bode.Settings.Margin + 270 - std::lround(270 * std::stod(last[1]) / 2.0), 1);
}

TEST_F(BodeTest, AutomaticScaleAcceptsLowReadingsOnTheMostSensitiveRange) {
    Bode.Settings.AutoScale = 1;
    dut->SilenceCh1(true);
    mainWindow->ch1Panel.PressVoltsDiv("10mV");
    bodeWindow->frequencyRange1kHzRadio->UserClick();
    bodeWindow->start1DecadeRadio->UserClick();
    Sweep();
    EXPECT_EQ(Lines().size(), 11u);
    EXPECT_EQ(Fields(Lines()[1])[2], "-80");
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 30);
}

// ---- Stop, a lost record, Pause, a second Start ----

class BodeInterrupted : public BodeTest {
protected:
    BodeInterrupted() {
        bodeWindow->frequencyRange1kHzRadio->UserClick();
        bodeWindow->start1DecadeRadio->UserClick();
        scope->AdvanceClockOnTimeouts(program.backend());
    }
    // Runs `action` at the n-th packet that starts with `head` (the
    // frequency block, the arm command ...), noting the point count then.
    void AtPacket(test::Bytes head, int n, std::function<void()> action) {
        dut->SetPacketObserver([this, head, n, count = 0, action](const test::Bytes& p) mutable {
            if (p.size() >= head.size() && std::equal(head.begin(), head.end(), p.begin()) && ++count == n) {
                pointsThen = Lines().size() - 1;
                action();
            }
        });
    }
    void AtFrequencyPacket(int n, std::function<void()> action) { AtPacket({0x0E, 0x02, 0x13}, n, action); }
    void ExpectHandedBack() {
        EXPECT_FALSE(Acquisition().SweepRunning());
        EXPECT_TRUE(bodeWindow->stopButton->Down());
        EXPECT_EQ(bodeWindow->sweepStatusLabel->Caption(), "");
        EXPECT_TRUE(bodeWindow->frequencyRange1kHzRadio->Enabled());
        EXPECT_TRUE(bodeWindow->viewMenu->Enabled());
    }
    size_t pointsThen = 0;
};

TEST_F(BodeInterrupted, StopDuringAnAcquisitionEndsTheSweepAtOnce) {
    std::int64_t stopAt = 0;
    AtFrequencyPacket(4, [&] {
        scope->SetPollsUntilReady(-1);
        After(300, [&] {
            stopAt = Now();
            bodeWindow->stopButton->UserClick();
        });
    });
    Sweep();
    ASSERT_GT(stopAt, 0);
    EXPECT_LT(Now() - stopAt, 1000);
    EXPECT_EQ(Lines().size() - 1, pointsThen) << "the step that was stopped records nothing";
    ExpectHandedBack();
}

TEST_F(BodeInterrupted, StopWhileTheInstrumentNeverReportsARecordEndsTheSweepWithinOnePoll) {
    // The instrument gets the fourth step's capture but never answers its
    // status polls (each one waits out its read time-out); Stop is pressed
    // one second into the wait.
    std::int64_t clickAt = 0;
    int pollsAtStop = 0;
    AtFrequencyPacket(4, [&] {
        scope->SetPollsUntilReady(-1);
        clickAt = Now() + 1000;
        After(1000, [&] {
            pollsAtStop = scope->StatusPolls();
            bodeWindow->stopButton->UserClick();
        });
    });
    Sweep();
    ASSERT_GT(clickAt, 0);
    EXPECT_LE(Now() - clickAt, 50) << "the click waits at most one poll to be seen, and ends the sweep then";
    EXPECT_EQ(scope->StatusPolls(), pollsAtStop) << "no poll after the stop";
    EXPECT_EQ(Lines().size() - 1, pointsThen);
    ExpectHandedBack();
}

TEST_F(BodeInterrupted, ACaptureThatBringsNoRecordEndsTheSweepWithoutAPoint) {
    AtFrequencyPacket(4, [&] { scope->SetPollsUntilReady(-1); });
    Sweep();
    EXPECT_EQ(Lines().size() - 1, pointsThen);
    ExpectHandedBack();
}

TEST_F(BodeInterrupted, StopDuringTheSettleWaitEndsAfterTheAcquisitionThen) {
    Bode.Settings.WaitSeconds = 20;
    std::int64_t stopAt = 0;
    AtFrequencyPacket(3, [&] {
        After(2000, [&] {
            stopAt = Now();
            bodeWindow->stopButton->UserClick();
        });
    });
    Sweep();
    ASSERT_GT(stopAt, 0);
    EXPECT_LT(Now() - stopAt, 1000);
    EXPECT_LE(Lines().size() - 1, pointsThen + 1);
    ExpectHandedBack();
}

TEST_F(BodeInterrupted, PauseHoldsTheSweepUntilReleased) {
    std::string whilePaused;
    std::int64_t releasedAt = 0;
    AtFrequencyPacket(3, [&] {
        bodeWindow->pauseButton->UserClick();
        After(5000, [&] { whilePaused = bodeWindow->warningLabel->Caption(); });
        After(10000, [&] {
            releasedAt = Now();
            bodeWindow->pauseButton->UserClick();
        });
    });
    Sweep();
    EXPECT_EQ(whilePaused, "        Click \"Pause\" to continue.");
    EXPECT_EQ(Lines().size(), 11u);
    ASSERT_GT(releasedAt, 0);
    // Nothing went to the generator while paused.
    std::int64_t lastBefore = 0;
    for (const auto& e : dut->Events())
        if (e.packet.size() == 22 && e.ms < releasedAt) lastBefore = e.ms;
    EXPECT_LE(lastBefore, releasedAt - 10000 + 1000);
    EXPECT_EQ(bodeWindow->warningLabel->Caption(), "");
}

TEST_F(BodeInterrupted, StopWhilePausedRecordsThePointMeasuredBeforeThePause) {
    // Pause is pressed as the third step starts: that step is measured,
    // then the sweep waits; Stop during the wait keeps its point and ends.
    AtFrequencyPacket(3, [&] {
        bodeWindow->pauseButton->UserClick();
        After(5000, [&] { bodeWindow->stopButton->UserClick(); });
    });
    Sweep();
    ASSERT_EQ(pointsThen, 2u);
    const auto& lines = Lines();
    ASSERT_EQ(lines.size() - 1, pointsThen + 1) << "the paused step's point is recorded, no later one";
    EXPECT_EQ(Fields(lines.back())[0], "300.0");
    EXPECT_FALSE(bodeWindow->pauseButton->Down());
    EXPECT_EQ(bodeWindow->warningLabel->Caption(), "");
    ExpectHandedBack();
}

TEST_F(BodeInterrupted, NoScopeStopDuringAStepsGeneratorUpdateEndsWithoutItsPoint) {
    // Without acquisitions the step still looks for a Stop where it would
    // have waited for a record.
    ScopeOptions.NoScopeMode = 1;
    AtFrequencyPacket(3, [&] { bodeWindow->stopButton->UserClick(); });
    Sweep();
    EXPECT_EQ(pointsThen, 2u);
    EXPECT_EQ(Lines().size() - 1, pointsThen) << "the stopped step records nothing";
    ExpectHandedBack();
}

TEST_F(BodeInterrupted, ASecondStartDuringACaptureChangesNothing) {
    // Pressed while the third step's capture waits for the device.
    scope->SetPollsUntilReady(2);
    bool pressed = false;
    AtPacket({0x0B}, 3, [&] {
        After(1, [&] {
            EXPECT_FALSE(Acquisition().Idle());
            bodeWindow->OnStartClick(bodeWindow->startButton);
            pressed = true;
        });
    });
    Sweep();
    const auto& lines = Lines();
    EXPECT_TRUE(pressed);
    ASSERT_EQ(lines.size(), 11u) << "the running capture was not released";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  Hz\t Vrms\tdBV\tdeg"), 1);
    ExpectHandedBack();
}

// ---- Normalize Output by Input ----

struct NormalizeCase {
    const char* name;
    int ch1Row;  // of the volts/div table, 3 V first
    int ch2Row;
    const char* header;
    double perVoltOfGenerator;  // expected value per volt RMS of the generator
};
void PrintTo(const NormalizeCase& c, std::ostream* os) { *os << c.name; }

class BodeNormalizing : public BodeTest, public ::testing::WithParamInterface<NormalizeCase> {};

TEST_P(BodeNormalizing, ReadsTheGeneratorLevelTimesTheGainInCh1Unit) {
    const NormalizeCase& c = GetParam();
    Bode.Settings.Normalize = 1;
    GeneratorState.Amplitude = 0.2;
    dut->SetCornerHz(1000);
    mainWindow->ch1Panel.PressVoltsRow(c.ch1Row);
    mainWindow->ch2Panel.PressVoltsRow(c.ch2Row);
    bodeWindow->frequencyRange1kHzRadio->UserClick();
    bodeWindow->start1DecadeRadio->UserClick();
    Sweep();
    const auto& lines = Lines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(Fields(lines[0])[1], c.header);
    const double generatorRms = 0.2 / 2 / std::sqrt(2.0);
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto f = Fields(lines[i]);
        const double expected = generatorRms * c.perVoltOfGenerator * dut->Gain(std::stod(f[0]));
        EXPECT_NEAR(std::stod(f[1]), expected, 0.04 * expected) << lines[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Bode, BodeNormalizing,
                         ::testing::Values(NormalizeCase{"BothOnMillivolts", 4, 4, " mVrms", 1000},
                                           NormalizeCase{"InputOnVolts", 4, 3, " mVrms", 1000},
                                           NormalizeCase{"OutputOnVolts", 3, 4, " Vrms", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodeTest, NormalizeWithASilentInputRecordsNoReading) {
    Bode.Settings.Normalize = 1;
    dut->SilenceCh2(true);
    bodeWindow->frequencyRange1kHzRadio->UserClick();
    bodeWindow->start1DecadeRadio->UserClick();
    Sweep();
    const auto& lines = Lines();
    ASSERT_EQ(lines.size(), 11u);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(Fields(lines[i])[1], "0.0000") << lines[i];
        EXPECT_EQ(Fields(lines[i])[2], "-80") << lines[i];
    }
    EXPECT_EQ(Bode.Plot.LastAmplitudePoint.Y, Bode.Settings.Margin + 270) << "drawn on the bottom edge";
}

// ---- taking over and handing back ----

TEST_F(BodeTest, SweepTakesTheInstrumentsOverAndHandsThemBack) {
    ScopeOptions.NoScopeMode = 1;
    mainWindow->displayPanel.ShowSpectrum();  // spectrum view
    mainWindow->runButton->UserClick();
    mainWindow->ch1Panel.offButton->UserClick();  // CH1 off: the sweep measures on it
    bodeWindow->frequencyRange1kHzRadio->UserClick();
    bodeWindow->start1DecadeRadio->UserClick();
    bool lockedWhileRunning = false;
    const GeneratorPanel& generator = *mainWindow->generatorPanel;
    dut->SetPacketObserver([&](const test::Bytes&) {
        lockedWhileRunning = !bodeWindow->frequencyRange1kHzRadio->Enabled() && !bodeWindow->viewMenu->Enabled() &&
                             !bodeWindow->editMenu->Enabled() && bodeWindow->startButton->Down() &&
                             !generator.FrequencyBox->Enabled() && !generator.sineButton->Enabled();
    });
    Sweep();
    EXPECT_TRUE(lockedWhileRunning);
    EXPECT_TRUE(mainWindow->displayPanel.oscilloscopeViewButton->Down()) << "oscilloscope view";
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_EQ(instrument.settings.TriggerMode, 0x40) << "free-running";
    EXPECT_EQ(GeneratorState.Mode, genmode::Sine);
    EXPECT_FALSE(mainWindow->ch1Panel.offButton->Down()) << "CH1 switched on";
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 1);
    EXPECT_TRUE(generator.FrequencyBox->Enabled());
    EXPECT_TRUE(generator.sineButton->Enabled());
    EXPECT_TRUE(generator.sineButton->Down()) << "the sine chosen";
    EXPECT_TRUE(bodeWindow->frequencyRange1kHzRadio->Enabled());
    EXPECT_TRUE(bodeWindow->viewMenu->Enabled());
    EXPECT_FALSE(bodeWindow->startFromDcCheckBox->Enabled()) << "Start from DC only on the linear scale";
}

TEST_F(BodeTest, WithMultipleTracesASweepAppendsItsTraceInTheNextColour) {
    ScopeOptions.NoScopeMode = 1;
    Bode.Settings.MultiTrace = 1;
    mainWindow->ch1Panel.PressVoltsDiv("3V");  // 3 V/div: 2.0 V is a third of the height
    bodeWindow->dataMemo->SetLines({"  Hz\t Vrms\tdBV\tdeg", "100.0\t1.000\t0.000", "  Hz\t Vrms\tdBV\tdeg",
                                "100.0\t1.000\t0.000"});
    bodeWindow->frequencyRange1kHzRadio->UserClick();
    bodeWindow->start1DecadeRadio->UserClick();
    Sweep();
    const auto& lines = Lines();
    ASSERT_EQ(lines.size(), 4u + 11u);
    EXPECT_EQ(lines[4], "  Hz\t Vrms\tdBV\tdeg");
    EXPECT_EQ(Pixel(100, Bode.Settings.Margin + 180), UserColors.BodeTraces[2]) << "third trace, third colour";
    EXPECT_EQ(Bode.Plot.TraceIndex, 3);
    EXPECT_TRUE(bodeWindow->clearAllButton->Visible());
    EXPECT_TRUE(bodeWindow->clearLastButton->Visible());
}
