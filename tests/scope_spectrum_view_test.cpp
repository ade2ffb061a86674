// The spectrum view in the running program: the window items, entering and
// leaving the view, the axis and zoom buttons, and the per-record steps
// with peak hold and RMS averaging.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "acquisition/calibration_windows.h"
#include "scope/windows/main_form.h"
#include "scope/windows/control_panel.h"
#include "common/scope_state.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/spectrum.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/program_fixture.h"

using namespace spectrum;

namespace {

// Each test starts from a program just started up, with a known sample store and a tone in each
// channel's transform input. `scope` keeps a copy of the whole store, so a test can check that
// leaving the spectrum view, or staying outside it, leaves the record exactly as it was.
class SpectrumView : public ::testing::Test {
protected:
    void SetUp() override {
        p.Start();
        p.ExpectNoHardwareRoad();
        p.RunStartup();
        // Fills the store with a fixed, non-constant pattern of byte values, so any half the view
        // rewrites, or fails to restore, shows up as a mismatch against `scope`.
        for (int i = 0; i < kSampleStoreSize; ++i) RecordBuffers.Samples[size_t(i)] = (i * 7 + 3) % 256;
        // The two channels carry different tones: bin 300 at amplitude 20 on CH1 and bin 500 at
        // amplitude 30 on CH2. Their spectra differ, so a test can tell which channel was analysed
        // into which half.
        Tone(RecordBuffers.FftInputCh1(), 300, 20);
        Tone(RecordBuffers.FftInputCh2(), 500, 30);
        // The snapshot is taken after every setup write, so it is the exact state the view must
        // give back on leaving.
        scope = std::vector<std::int32_t>(RecordBuffers.Samples.begin(), RecordBuffers.Samples.end());
    }

    // Writes kFftPoints codes round(128 + amp sin(2 pi bin n / 4096)). With a whole bin number the
    // tone completes exactly that many cycles in the record; for example, bin 300 gives 300
    // cycles.
    static void Tone(std::int32_t* x, double bin, double amp) {
        for (int n = 0; n < kFftPoints; ++n)
            x[n] = std::int32_t(std::nearbyint(128 + amp * std::sin(2 * std::numbers::pi * bin * n / 4096)));
    }

    // The display codes the transform of `x` through `kind` gives.
    static std::vector<std::int32_t> Expected(const std::int32_t* x, FftWindowKind kind) {
        // Builds the whole display path from fresh local buffers, without the program's state, so
        // its result is the reference the program's own codes must equal.
        std::vector<float> slots(kTwiddleFloats), re(kFftPoints), im(kFftPoints), w(kFftPoints), avg(kFftPoints),
            history(8 * kFftBins);
        BuildTwiddleSlots(slots.data());
        FftPlan plan;
        plan.Load(slots.data());
        FillWindow(kind, w.data());
        // With averaging off the record is copied whatever the restart count and weights are, so
        // these starting values do not change the result.
        std::int32_t restart = 1;
        double weight = 0.5, complement = 0.5;
        PrepareRecord(x, false, {restart, weight, complement}, avg.data(), w.data(), WindowScaleOf(kind).gain,
                      im.data());
        Transform(plan, re.data(), im.data());
        std::vector<std::int32_t> display(kFftPoints), db(kFftPoints);
        // History slot 0 with the restart flag set writes each magnitude into all eight slots. The
        // display codes hold each bin's code twice, at entries 2k and 2k+1.
        MagnitudesToCodes(re.data(), im.data(), history.data(), 0, true, display.data(), db.data());
        return display;
    }

    // As the tests use it, Half(0) is the CH2 half and Half(kFftPoints) the CH1 half of the sample
    // store. The start must leave kFftPoints values in the store.
    std::vector<std::int32_t> Half(int start) const {
        return std::vector<std::int32_t>(RecordBuffers.Samples.begin() + start, RecordBuffers.Samples.begin() + start + kFftPoints);
    }

    test::ProgramFixture p;
    std::vector<std::int32_t> scope;
};

}  // namespace

// Checks the state right after startup: the Hamming window with gain 1.852 and a 1.0 dB
// correction, its table starting at 0.54 - 0.46, the scope view shown, the linear axis, zoom x2
// (step 8) and the 120k range.
TEST_F(SpectrumView, StartsInTheScopeViewWithHamming) {
    EXPECT_TRUE(mainWindow->hammingWindowMenuItem->Checked());
    EXPECT_FALSE(mainWindow->rectangleWindowMenuItem->Checked());
    EXPECT_EQ(SpectrumState.Options.WindowGain, 1.852);
    EXPECT_EQ(SpectrumState.Options.WindowCorrectionDb, 1.0);
    EXPECT_EQ(WindowTable()[0], float(0.54 - 0.46));
    EXPECT_EQ(RecordPipeline.FftMode, 0);
    EXPECT_TRUE(mainWindow->displayPanel.oscilloscopeViewButton->Down());
    EXPECT_FALSE(mainWindow->displayPanel.spectrumViewButton->Down());
    EXPECT_FALSE(mainWindow->Freq_Range->Visible());
    EXPECT_TRUE(mainWindow->linearAxisButton->Down());
    EXPECT_TRUE(mainWindow->spectrumZoomX2Button->Down());
    EXPECT_TRUE(mainWindow->freqRange120kHzButton->Down());
    EXPECT_EQ(mainWindow->freqRange120kHzButton->Caption(), "120k");
    EXPECT_FALSE(mainWindow->freqRange25MHzButton->Visible());
    EXPECT_EQ(ScopeView.Horizontal.FftZoomStep, 8);
    EXPECT_EQ(ScopeView.Horizontal.SpectrumDrawCount, 4096);
    // Puts 14670 cells across log10(2048), the same constant the log-axis transform test uses for
    // its bounds.
    EXPECT_EQ(SpectrumState.Constants.CellsPerDecade, 14670.0 / std::log10(2048.0));
}

TEST_F(SpectrumView, WindowItemsCheckThemselvesAndSetGainAndTable) {
    struct Case {
        ui::MenuItem* item;
        FftWindowKind kind;
    };
    // Hamming comes last, so the loop ends back on the startup window, and each click moves the
    // check from a different item.
    const Case cases[] = {
        {mainWindow->rectangleWindowMenuItem, FftWindowKind::Rectangle}, {mainWindow->bartlettWindowMenuItem, FftWindowKind::Bartlett},
        {mainWindow->hanningWindowMenuItem, FftWindowKind::Hanning},     {mainWindow->blackmanWindowMenuItem, FftWindowKind::Blackman},
        {mainWindow->flatTopWindowMenuItem, FftWindowKind::FlatTop},     {mainWindow->hammingWindowMenuItem, FftWindowKind::Hamming},
    };
    ui::MenuItem* all[] = {mainWindow->rectangleWindowMenuItem, mainWindow->bartlettWindowMenuItem, mainWindow->hammingWindowMenuItem,
                           mainWindow->hanningWindowMenuItem,   mainWindow->blackmanWindowMenuItem, mainWindow->flatTopWindowMenuItem};
    for (const Case& c : cases) {
        c.item->Click();
        // After each click exactly one item is checked: the one clicked.
        for (ui::MenuItem* m : all) EXPECT_EQ(m->Checked(), m == c.item) << m->Name();
        EXPECT_EQ(SpectrumState.Options.WindowGain, WindowScaleOf(c.kind).gain);
        EXPECT_EQ(SpectrumState.Options.WindowCorrectionDb, WindowScaleOf(c.kind).correctionDb);
        std::vector<float> w(kFftPoints);
        FillWindow(c.kind, w.data());
        // The program's window table must equal FillWindow's output element for element.
        EXPECT_EQ(std::vector<float>(WindowTable(), WindowTable() + kFftPoints), w);
    }
    // Outside the spectrum view nothing is transformed.
    EXPECT_EQ(std::vector<std::int32_t>(RecordBuffers.Samples.begin(), RecordBuffers.Samples.end()), scope);
}

TEST_F(SpectrumView, EnteringAnalysesCh1AndLeavingRestoresTheRecordExactly) {
    // Entering transforms once. FftMode goes to 1, the settings are marked changed, and the CH1
    // half is overwritten with the display codes of the Hamming-windowed CH1 input, while the CH2
    // half keeps its samples.
    mainWindow->displayPanel.ShowSpectrum();
    EXPECT_EQ(RecordPipeline.FftMode, 1);
    EXPECT_EQ(ProgramLife.LastSettings.Changed, 1);
    EXPECT_EQ(RecordPipeline.History.Armed, 0);
    EXPECT_EQ(Half(kFftPoints), Expected(RecordBuffers.FftInputCh1(), FftWindowKind::Hamming));
    EXPECT_EQ(Half(0), std::vector<std::int32_t>(scope.begin(), scope.begin() + kFftPoints));  // CH2 half untouched
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 1);
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 0);
    EXPECT_EQ(mainWindow->Caption(), "Spectrum Analyzer");
    EXPECT_EQ(bigScreenWindow->Caption(), "Spectrum analyzer");
    EXPECT_EQ(bigScreenPanel->Caption(), "Spectrum analyzer");
    EXPECT_TRUE(mainWindow->Freq_Range->Visible());
    EXPECT_FALSE(mainWindow->horizontalPanel.groupBox->Visible());
    EXPECT_FALSE(mainWindow->displayPanel.oscilloscopeViewButton->Down());
    EXPECT_TRUE(mainWindow->displayPanel.spectrumViewButton->Down());
    // CH2 is switched off in the spectrum view, and its label turns grey.
    EXPECT_EQ(mainWindow->ch2Panel.label->GetFont().color, ui::Color(0x808080));  // CH2 switched off
    EXPECT_TRUE(bigScreenPanel->Freq_Range->Visible());
    EXPECT_FALSE(bigScreenPanel->Time_div->Visible());

    // Leaving restores the first 2 x kFftPoints samples exactly, from the backup taken on entry,
    // and switches CH2 back on.
    mainWindow->displayPanel.ShowOscilloscope();
    EXPECT_EQ(RecordPipeline.FftMode, 0);
    EXPECT_EQ(std::vector<std::int32_t>(RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + 2 * kFftPoints),
              std::vector<std::int32_t>(scope.begin(), scope.begin() + 2 * kFftPoints));
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 1);
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 1);
    EXPECT_EQ(mainWindow->Caption(), "Orvex");
    EXPECT_EQ(bigScreenWindow->Caption(), "Orvex");
    EXPECT_FALSE(mainWindow->Freq_Range->Visible());
    EXPECT_TRUE(mainWindow->horizontalPanel.groupBox->Visible());
    EXPECT_TRUE(mainWindow->displayPanel.oscilloscopeViewButton->Down());
    EXPECT_EQ(ScopeView.Horizontal.SpectrumDrawCount, 4096);
    EXPECT_EQ(mainWindow->ch2Panel.label->GetFont().color, UserColors.Scope.Ch2);
    EXPECT_FALSE(bigScreenPanel->Freq_Range->Visible());
    EXPECT_TRUE(bigScreenPanel->Time_div->Visible());
}

// The scope-only controls are unusable in the spectrum view and usable
// again after it; the FFT marker items the other way round.
TEST_F(SpectrumView, ScopeOnlyControlsFollowTheViewOnBothWindows) {
    // Two round trips check that both directions can be repeated, not only the first entry and
    // exit.
    for (bool spectrum : {true, false, true, false}) {
        if (spectrum)
            mainWindow->displayPanel.ShowSpectrum();
        else
            mainWindow->displayPanel.ShowOscilloscope();
        // Scope-only buttons on both windows are disabled in the spectrum view and enabled in the
        // scope view. The FFT marker items below follow the opposite rule.
        const ui::Control* scopeButtons[] = {mainWindow->levelGrabberButton, bigScreenPanel->Digi,
                                             mainWindow->ch1AutosetButton, mainWindow->ch2AutosetButton,
                                             bigScreenPanel->ch1AutosetButton, bigScreenPanel->ch2AutosetButton};
        for (const ui::Control* b : scopeButtons) EXPECT_EQ(b->Enabled(), !spectrum) << b->Name() << " spectrum " << spectrum;
        for (ui::MenuItem* m : {mainWindow->dsoMarkersMenuItem, mainWindow->ch1PlusCh2MenuItem, mainWindow->invertCh2MenuItem,
                                bigScreenPanel->dsoMarkersMenuItem, bigScreenPanel->xyPlotMenuItem})
            EXPECT_EQ(m->Enabled(), !spectrum) << m->Name() << " spectrum " << spectrum;
        for (ui::MenuItem* m : {mainWindow->fftLevelMarkersMenuItem, mainWindow->fftSpectralDensityMarkersMenuItem,
                                bigScreenPanel->fftLevelDifferenceMarkersMenuItem})
            EXPECT_EQ(m->Enabled(), spectrum) << m->Name() << " spectrum " << spectrum;
    }
}

// Each view comes back with its own bar position and display start; the
// spectrum's bar spans 0..127 on the linear axis and 0..70 on the log axis.
TEST_F(SpectrumView, EachViewKeepsItsBarPositionAndDisplayStart) {
    ui::ScrollBar* bar = mainWindow->horizontalPositionBar;
    // Position 40 belongs to the scope view and must come back when that view returns.
    bar->SetPosition(40);
    const int scopeStart = ScopeView.Horizontal.Start;
    mainWindow->displayPanel.ShowSpectrum();
    // The spectrum view brings its own range, 0..127 on the linear axis, to the bars of both
    // windows, and opens at position 0.
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->Max(), 127);
    EXPECT_EQ(bigScreenWindow->horizontalPositionBar->Max(), 127);
    bar->SetPosition(90);
    const int spectrumStart = ScopeView.Horizontal.Start;
    ASSERT_NE(spectrumStart, scopeStart);
    // The log axis narrows the range to 0..70 on both bars.
    mainWindow->logAxisButton->UserClick();
    EXPECT_EQ(bar->Max(), 70);
    EXPECT_EQ(bigScreenWindow->horizontalPositionBar->Max(), 70);
    bar->SetPosition(60);
    const int logStart = ScopeView.Horizontal.Start;

    // Returning to the scope view restores position 40 on both bars and the scope's display start.
    mainWindow->displayPanel.ShowOscilloscope();
    EXPECT_EQ(bar->Position(), 40);
    EXPECT_EQ(bigScreenWindow->horizontalPositionBar->Position(), 40);
    EXPECT_EQ(ScopeView.Horizontal.Start, scopeStart);

    // Re-entering brings back the log axis, its position 60 and its display start.
    mainWindow->displayPanel.ShowSpectrum();
    EXPECT_EQ(bar->Max(), 70);
    EXPECT_EQ(bar->Position(), 60);
    EXPECT_EQ(ScopeView.Horizontal.Start, logStart);
    mainWindow->linearAxisButton->UserClick();
    EXPECT_EQ(bar->Max(), 127);
}

TEST_F(SpectrumView, WithOnlyCh2OnTheCh2HalfIsAnalysed) {
    // With CH1 off before entry, CH2's input is analysed into the CH2 half and the CH1 half keeps
    // its samples. On leaving, CH1 stays off.
    instrument.scopeChannelsOn.Ch1 = 0;
    mainWindow->displayPanel.ShowSpectrum();
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 1);
    EXPECT_EQ(Half(0), Expected(RecordBuffers.FftInputCh2(), FftWindowKind::Hamming));
    EXPECT_EQ(Half(kFftPoints), std::vector<std::int32_t>(scope.begin() + kFftPoints, scope.begin() + 2 * kFftPoints));
    mainWindow->displayPanel.ShowOscilloscope();
    EXPECT_EQ(instrument.scopeChannelsOn.Ch1, 0);
    EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 1);
    EXPECT_EQ(Half(0), std::vector<std::int32_t>(scope.begin(), scope.begin() + kFftPoints));
}

TEST_F(SpectrumView, PressingSpectrumAgainNeitherTransformsNorSavesAgain) {
    mainWindow->displayPanel.ShowSpectrum();
    const auto spectrumCodes = Half(kFftPoints);
    // The CH1 input and a CH2 sample change while the view is shown. The second press must neither
    // recompute the codes nor take a new backup.
    Tone(RecordBuffers.FftInputCh1(), 100, 50);
    RecordBuffers.Samples[5] = 999;  // the CH2 half changes while the spectrum is shown
    mainWindow->displayPanel.ShowSpectrum();
    EXPECT_EQ(Half(kFftPoints), spectrumCodes);
    EXPECT_EQ(ProgramLife.LastSettings.Changed, 1);
    mainWindow->displayPanel.ShowOscilloscope();
    // Sample 5, changed in between, is overwritten by the value saved on the first entry.
    EXPECT_EQ(RecordBuffers.Samples[5], scope[5]);  // the first backup came back
    EXPECT_EQ(std::vector<std::int32_t>(RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + 2 * kFftPoints),
              std::vector<std::int32_t>(scope.begin(), scope.begin() + 2 * kFftPoints));
}

// Pressing "Spectrum Analyzer" again, or another instrument's button, ends
// the level grabber; the timebase that goes again is the frequency range on
// show, not the scope's hidden time/div choice.
TEST_F(SpectrumView, EndingTheGrabberInTheViewKeepsTheFrequencyRange) {
    ScopeOptions.ShowBodeHelp = 0;
    mainWindow->displayPanel.ShowSpectrum();
    // The 3k range selects the 20 ms timebase code.
    mainWindow->freqRange3kHzButton->UserClick();
    ASSERT_EQ(instrument.settings.TimebaseCode, kTimebases[kTb20ms].code);
    // Each press ends the level grabber. Afterwards the 3k range must still be down and the
    // timebase still 20 ms, not the 1 ms/div choice that belongs to the scope view.
    for (auto press : {+[] { mainWindow->displayPanel.ShowSpectrum(); },
                       +[] { mainWindow->displayPanel.OpenCircuitAnalyzer(); }}) {
        press();
        EXPECT_TRUE(mainWindow->freqRange3kHzButton->Down());
        EXPECT_FALSE(mainWindow->freqRange60kHzButton->Down());  // the 1 ms/div sibling
        EXPECT_EQ(instrument.settings.TimebaseCode, kTimebases[kTb20ms].code);
        EXPECT_EQ(RecordPipeline.DigitalGrabberOn, 0);
    }
    // Back in the scope view, its own 1 ms/div button and timebase return.
    mainWindow->displayPanel.ShowOscilloscope();
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv1msButton->Down());
    EXPECT_EQ(instrument.settings.TimebaseCode, kTimebases[kTb1ms].code);
}

TEST_F(SpectrumView, WindowItemInTheViewTransformsAgain) {
    mainWindow->displayPanel.ShowSpectrum();
    // A window item clicked while the view is shown transforms the CH1 input again with the new
    // window.
    mainWindow->rectangleWindowMenuItem->Click();
    EXPECT_EQ(Half(kFftPoints), Expected(RecordBuffers.FftInputCh1(), FftWindowKind::Rectangle));
    mainWindow->flatTopWindowMenuItem->Click();
    EXPECT_EQ(Half(kFftPoints), Expected(RecordBuffers.FftInputCh1(), FftWindowKind::FlatTop));
}

TEST_F(SpectrumView, LogAxisMapsAndLinRestoresExactlyEvenAfterAFrequencyEstimate) {
    mainWindow->displayPanel.ShowSpectrum();
    const auto linear = Half(kFftPoints);
    const auto linearDb = std::vector<std::int32_t>(SpectrumState.DbCodes.begin() + kFftPoints, SpectrumState.DbCodes.end());
    // The log axis remaps the first 2560 entries of the CH1 half by the log bounds, sets the draw
    // count to 2560 and converts zoom step 8 to 5. Entry 0 takes bin 10's code and entry 2559 bin
    // 2044's, in the dB codes as well.
    mainWindow->logAxisButton->UserClick();
    EXPECT_EQ(SpectrumState.Options.LogAxis, 1);
    EXPECT_EQ(ScopeView.Horizontal.SpectrumDrawCount, 2560);
    EXPECT_EQ(ScopeView.Horizontal.FftZoomStep, 5);  // x2: 8 -> 5
    EXPECT_EQ(ProgramLife.LastSettings.Changed, 1);
    EXPECT_EQ(RecordBuffers.Samples[kFftPoints + 0], linear[2 * 10]);       // bin 10
    EXPECT_EQ(RecordBuffers.Samples[kFftPoints + 2559], linear[2 * 2044]);  // bin 2044
    EXPECT_EQ(SpectrumState.DbCodes[kFftPoints + 0], linearDb[2 * 10]);
    // Entries from 2560 on keep their linear codes.
    for (int j = 2560; j < kFftPoints; ++j) ASSERT_EQ(RecordBuffers.Samples[size_t(kFftPoints + j)], linear[size_t(j)]);

    // A measurement's frequency estimate runs the transform in between.
    ASSERT_TRUE(mainWindow->FindPeakFrequencyBin(2));
    // Back on the linear axis, the draw count returns to 4096, the zoom step to 8, and both the
    // display and the dB halves to their values before the mapping.
    mainWindow->linearAxisButton->UserClick();
    EXPECT_EQ(SpectrumState.Options.LogAxis, 0);
    EXPECT_EQ(ScopeView.Horizontal.SpectrumDrawCount, 4096);
    EXPECT_EQ(ScopeView.Horizontal.FftZoomStep, 8);
    EXPECT_EQ(Half(kFftPoints), linear);
    EXPECT_EQ(std::vector<std::int32_t>(SpectrumState.DbCodes.begin() + kFftPoints, SpectrumState.DbCodes.end()), linearDb);
}

TEST_F(SpectrumView, ZoomStepsOnBothAxesAndAxisConversion) {
    struct Case {
        ui::SpeedButton* button;
        int lin, log;
    };
    // For zoom x1 to x8, the linear steps 16, 8, 4, 2 pair with the log steps 10, 5, 3, 2.
    const Case cases[] = {{mainWindow->spectrumZoomX1Button, 16, 10},
                          {mainWindow->spectrumZoomX2Button, 8, 5},
                          {mainWindow->spectrumZoomX4Button, 4, 3},
                          {mainWindow->spectrumZoomX8Button, 2, 2}};
    mainWindow->displayPanel.ShowSpectrum();
    // Each case starts on the linear axis. The button sets the linear step and switching to log
    // converts it. Choosing x2 and then the button again on log gives the log step directly, and
    // switching back converts it to the linear step.
    for (const Case& c : cases) {
        c.button->UserClick();
        EXPECT_EQ(ScopeView.Horizontal.FftZoomStep, c.lin);
        mainWindow->logAxisButton->UserClick();
        EXPECT_EQ(ScopeView.Horizontal.FftZoomStep, c.log);  // the axis converts the zoom in force
        mainWindow->spectrumZoomX2Button->UserClick();
        c.button->UserClick();
        EXPECT_EQ(ScopeView.Horizontal.FftZoomStep, c.log);
        mainWindow->linearAxisButton->UserClick();
        EXPECT_EQ(ScopeView.Horizontal.FftZoomStep, c.lin);
    }
}

TEST_F(SpectrumView, LogOutsideTheViewOnlyMovesTheButton) {
    // Outside the view the log button only changes its own state. LogAxis stays 0, the draw count
    // and zoom are unchanged, and the samples are untouched.
    mainWindow->logAxisButton->UserClick();
    EXPECT_TRUE(mainWindow->logAxisButton->Down());
    EXPECT_EQ(SpectrumState.Options.LogAxis, 0);
    EXPECT_EQ(ScopeView.Horizontal.SpectrumDrawCount, 4096);
    EXPECT_EQ(ScopeView.Horizontal.FftZoomStep, 8);
    EXPECT_EQ(std::vector<std::int32_t>(RecordBuffers.Samples.begin(), RecordBuffers.Samples.end()), scope);
}

TEST_F(SpectrumView, EnteringOnTheLogAxisMapsTheFirstSpectrum) {
    // The log choice survives leaving. Re-entering maps the first spectrum at once, so entry 0
    // holds linear[20], bin 10's code.
    mainWindow->displayPanel.ShowSpectrum();
    mainWindow->logAxisButton->UserClick();
    mainWindow->displayPanel.ShowOscilloscope();
    // In the scope view the draw count is back to 4096.
    EXPECT_EQ(ScopeView.Horizontal.SpectrumDrawCount, 4096);
    mainWindow->displayPanel.ShowSpectrum();
    EXPECT_EQ(ScopeView.Horizontal.SpectrumDrawCount, 2560);
    const auto linear = Expected(RecordBuffers.FftInputCh1(), FftWindowKind::Hamming);
    EXPECT_EQ(RecordBuffers.Samples[kFftPoints], linear[20]);
    // Leaving from the log axis still restores the record exactly.
    mainWindow->displayPanel.ShowOscilloscope();
    EXPECT_EQ(std::vector<std::int32_t>(RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + 2 * kFftPoints),
              std::vector<std::int32_t>(scope.begin(), scope.begin() + 2 * kFftPoints));
}

TEST_F(SpectrumView, PeakHoldKeepsTheLargestAndRestartsAfterSettingsChange) {
    mainWindow->displayPanel.ShowSpectrum();
    // Changed is 1 from entering, so the first Run step clears the hold and resets Changed to 0.
    SpectrumState.Options.Maximum = 1;
    // First record after the change: no hold yet, the hold is cleared.
    RunSpectrumRecordSteps(true);
    EXPECT_EQ(ProgramLife.LastSettings.Changed, 0);
    for (int i = 0; i < 8192; ++i) ASSERT_EQ(PeakHold()[i], 0) << i;
    // A strong tone, then a weak one: the strong tone's codes stay.
    Tone(RecordBuffers.FftInputCh1(), 300, 60);
    RunSpectrumRecordSteps(true);
    const int strong = RecordBuffers.Samples[kFftPoints + 600];
    Tone(RecordBuffers.FftInputCh1(), 300, 5);
    RunSpectrumRecordSteps(true);
    EXPECT_EQ(RecordBuffers.Samples[kFftPoints + 600], strong);
    EXPECT_EQ(PeakHold()[kFftPoints + 600], strong);
    // Single (not the Run engine) neither holds nor refreshes.
    RunSpectrumRecordSteps(false);
    EXPECT_LT(RecordBuffers.Samples[kFftPoints + 600], strong);
}

TEST_F(SpectrumView, RmsAverageOverEightSpectraAndHistorySlots) {
    mainWindow->displayPanel.ShowSpectrum();  // FFT once: slot 4, history restart 3 -> 2
    EXPECT_EQ(SpectrumState.OnScreen.HistorySlot, 4);
    SpectrumState.Options.RmsAverage = 1;
    ProgramLife.LastSettings.Changed = 0;
    // Restart writes all slots: the average equals the plain spectrum.
    RunSpectrumRecordSteps(true);
    const auto first = Half(kFftPoints);
    EXPECT_EQ(first, Expected(RecordBuffers.FftInputCh1(), FftWindowKind::Hamming));
    RunSpectrumRecordSteps(true);  // restart ends here (2 -> 0 over two spectra)
    EXPECT_EQ(RecordPipeline.SpectrumAveraging.HistoryRestart, 0);
    // One record of a four times larger tone among eight slots.
    Tone(RecordBuffers.FftInputCh1(), 300, 80);
    // Amplitude 80 is four times 20 and lands in only one of the eight slots. The RMS over all
    // slots, sqrt(sum / 8), lies above the first spectrum and below the plain spectrum of the new
    // tone.
    RunSpectrumRecordSteps(true);
    // Bin 300's eight slots start at 8 x 300 in the history.
    const float* h = History() + 8 * 300;
    double sum = 0;
    for (int s = 0; s < 8; ++s) sum += double(h[s]) * h[s];
    EXPECT_EQ(SpectrumState.DbCodes[kFftPoints + 600], DbCodeDirect(std::sqrt(0.125 * sum)));
    EXPECT_GT(RecordBuffers.Samples[kFftPoints + 600], first[600]);
    EXPECT_LT(RecordBuffers.Samples[kFftPoints + 600], Expected(RecordBuffers.FftInputCh1(), FftWindowKind::Hamming)[600]);
    // The slot walks 0, 4, ..., 28 and wraps.
    std::vector<int> slots;
    // HistorySlot rises by 4 per record and wraps from 28 to 0. Before this loop it was 16: 4
    // after entering, then 8, 12 and 16 over three runs.
    for (int i = 0; i < 9; ++i) {
        RunSpectrumRecordSteps(true);
        slots.push_back(SpectrumState.OnScreen.HistorySlot);
    }
    EXPECT_EQ(slots, (std::vector<int>{20, 24, 28, 0, 4, 8, 12, 16, 20}));  // after 4, 8, 12, 16
}

TEST_F(SpectrumView, VectorAverageStartsFromCopiesAfterTheRestart) {
    mainWindow->displayPanel.ShowSpectrum();
    SpectrumState.Options.VectorAverage = 1;
    // With restart 3 and weight 0.5, the next three transforms copy the record and count the
    // restart down to 0.
    RecordPipeline.SpectrumAveraging.AverageRestart = 3;
    RecordPipeline.SpectrumAveraging.VectorWeight = RecordPipeline.SpectrumAveraging.VectorComplement = 0.5;
    for (int i = 0; i < 3; ++i) mainWindow->FFT();
    EXPECT_EQ(RecordPipeline.SpectrumAveraging.AverageRestart, 0);
    // After a copy, the buffer holds the input's 16-bit value as a float.
    EXPECT_EQ(VectorAverageBuffer[7], float(std::int16_t(RecordBuffers.FftInputCh1()[7])));
    const float before = VectorAverageBuffer[7];
    // With sample 7 at 0, the next transform averages. The weight is first divided by 1.1, giving
    // 0.5 / 1.1 (about 0.4545), so the value becomes before x (1 - 0.4545) + 0 x 0.4545.
    RecordBuffers.FftInputCh1()[7] = 0;
    mainWindow->FFT();
    EXPECT_DOUBLE_EQ(RecordPipeline.SpectrumAveraging.VectorWeight, 0.5 / 1.1);
    EXPECT_EQ(VectorAverageBuffer[7], float(double(before) * (1 - 0.5 / 1.1)));
}
