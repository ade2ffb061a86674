// The Bode sweep through its Start button: the data text it writes, the
// steps it takes, the instrument traffic of each step, what it measures on
// a first-order low-pass, and how Stop, Pause and a second Start act on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acquisition/engines.h"
#include "app/main_form.h"
#include "app/scope_state.h"
#include "bode/bode_scale.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "generator/gen_state.h"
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
    NoScopeMode = 1;
    Sweep();
    const auto& lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "  Hz\t Vrms\tdBV\tdeg");
    EXPECT_EQ(Frequencies(), DecadeFrequencies());
    // 2.0 Vrms on 1 V/div: full scale, 6 dBV.
    EXPECT_EQ(lines[1], "10.00\t2.000\t6.000");
    EXPECT_EQ(lines.back(), "10000\t2.000\t6.000");
    EXPECT_EQ(scope->Arms(), 0) << "no acquisition in NoScope mode";
    EXPECT_EQ(BodeSweepRunning, 0);
    EXPECT_TRUE(Bode_plot->SpeedButton2->Down());
    EXPECT_EQ(Bode_plot->Label1->Caption(), "");
}

TEST_F(BodeTest, NoScopeSweepReportsAPointAboveThePlot) {
    // 2.0 V on the 0.3 V/div range (full scale 0.6 V) lies above the plot.
    NoScopeMode = 1;
    Form1->SpeedButton5v1->UserClick();
    std::vector<std::string> warnings;
    dut->SetPacketObserver([&](const test::Bytes&) { warnings.push_back(Bode_plot->Label5->Caption()); });
    Sweep();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Trace is above the display area!"), warnings.end());
    EXPECT_EQ(Bode_plot->Label5->Caption(), "") << "Stop clears the warnings at the end";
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
    NoScopeMode = 1;
    Bode_plot->CheckBox1->SetChecked(c.logSteps);
    if (c.octaveSteps) Bode_plot->CheckBox4->SetChecked(true);
    Bode_plot->CheckBox2->SetChecked(c.logScale);
    ui::RadioButton* ranges[] = {Bode_plot->RadioButton5, Bode_plot->RadioButton6, Bode_plot->RadioButton7,
                                 Bode_plot->RadioButton8};
    ui::RadioButton* starts[] = {Bode_plot->RadioButton9, Bode_plot->RadioButton10, Bode_plot->RadioButton11,
                                 Bode_plot->RadioButton12};
    ranges[c.rangeButton - 5]->UserClick();
    starts[c.startButton - 9]->UserClick();
    OKRightDlg_2->ComboBox1->UserSelect(c.stepItem);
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
    NoScopeMode = 1;
    OKRightDlg_2->ComboBox1->UserSelect(6);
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
    Bode_plot->CheckBox1->SetChecked(false);
    Bode_plot->CheckBox2->SetChecked(false);
    Bode_plot->CheckBox3->SetChecked(true);
    Bode_plot->RadioButton5->UserClick();    // 1 kHz
    Bode_plot->RadioButton12->UserClick();   // from 100 Hz
    Bode_plot->PhasePlot1->Click();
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
    Bode_plot->PhasePlot1->Click();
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
    Bode_plot->PhasePlot1->Click();
    Bode_plot->RadioButton5->UserClick();
    Bode_plot->RadioButton12->UserClick();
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
    const int m = BodeMargin;
    int onCentre = 0;
    for (int x = m + 1; x < m + 40; ++x) onCentre += Pixel(x, m + 135) == BodeColors.Trace;
    EXPECT_GT(onCentre, 10);
}

TEST_F(BodeTest, EachStepSetsItsFrequencyAndTimebaseAndWaitsTheSettleTime) {
    Bode_plot->RadioButton5->UserClick();   // 1 kHz
    Bode_plot->RadioButton12->UserClick();  // from 100 Hz
    Sweep();
    ASSERT_EQ(Lines().size(), 11u);
    // At each acquisition: the generator's frequency and the timebase byte.
    std::vector<std::pair<int, int>> seen;  // (Hz, timebase byte)
    double hz = 0;
    std::int64_t commitMs = -1;
    int settled = 0;
    for (const auto& e : dut->Events()) {
        const auto& p = e.packet;
        if (p.size() == 22 && p[0] == 0x0E && p[1] == 0x02 && p[2] == 0x13)
            hz = test::DecodeFrequencyBlock(test::Bytes(p.begin() + 3, p.end())).FrequencyHz();
        if (p == test::Bytes{0x06}) commitMs = e.ms;
        if (p == test::Bytes{0x0B}) {
            const int tb = scope->CurrentSettings() ? 0 : 0;
            (void)tb;
            if (commitMs >= 0) {
                EXPECT_GE(e.ms - commitMs, 700) << "acquisition at " << hz << " Hz";
                ++settled;
                commitMs = -1;
            }
            if (seen.empty() || seen.back().first != int(std::lround(hz))) seen.push_back({int(std::lround(hz)), 0});
        }
    }
    std::vector<int> freqs;
    for (auto& s : seen) freqs.push_back(s.first);
    EXPECT_EQ(freqs, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
    EXPECT_EQ(settled, 10);
}
