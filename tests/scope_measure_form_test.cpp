// The measurements in the running program: the Waveform Parameters table
// filled by measure and MeasureCh2Parameters, the phase row, the rows cleared for a
// moved trace, the RMS and dBm readouts and the spectrum span text.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scope/windows/main_form.h"
#include "scope/display/display.h"
#include "scope/panel/measure.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum_state.h"
#include "tests/support/program_fixture.h"

using namespace measure;

namespace {

// Each test starts the program without hardware and runs startup, then sets 1 V per division on
// both channels and fills the sample store with two square waves, so every expected text below is
// worked from codes 192 and 64 around zero code 127.
class MeasureForm : public ::testing::Test {
protected:
    void SetUp() override {
        p.Start();
        p.ExpectNoHardwareRoad();
        p.RunStartup();
        instrument.settings.TimebaseCode = 82;  // 125 kS/s
        instrument.settings.TimeDivValue = 100000;
        instrument.settings.Ch1VoltsPerDiv = 27;  // 1 V
        instrument.settings.Ch2VoltsPerDiv = 27;
        instrument.groundLevel = GroundLevelT{};  // zero code 127 on both channels
        // The waveforms go into the live sample store, which the measurements read outside
        // spectrum mode.
        Fill(RecordBuffers.Samples.data());
    }

    // CH1: square wave 64/192 of 128 samples; CH2: the same 32 samples
    // (a quarter period) later.
    static void Fill(std::int32_t* store) {
        for (int n = 0; n < kSamples; ++n) {
            // CH1 fills the entries from kSamples onward: code 192 for samples 0 to 63 of each 128
            // and code 64 for the rest, a 50 % duty cycle.
            store[kSamples + n] = n % 128 < 64 ? 192 : 64;
            // CH2 fills entries 0 to kSamples - 1, and adding 96 moves the high half to samples 32
            // to 95; for example, n = 32 gives 128 % 128 = 0, so 192.
            store[n] = (n + 96) % 128 < 64 ? 192 : 64;
        }
        // The entry just past both channel blocks is set to zero.
        store[2 * kSamples] = 0;
    }

    // Column 0 holds the labels, column 1 holds CH1 and column 2 holds CH2; rows are parameter
    // indices such as kMax.
    static std::string Cell(int col, int row) { return measurementsWindow->parameterGrid->Cell(col, row); }

    static void Tick(std::initializer_list<int> rows) {
        for (int r : rows) measurementsWindow->RowBox(r)->SetChecked(true);
    }

    test::ProgramFixture p;
};

}  // namespace

// Neither the tick nor the explicit measuring call fills the grid while the window is hidden.
TEST_F(MeasureForm, NothingIsMeasuredWhileTheWindowIsHidden) {
    ASSERT_FALSE(measurementsWindow->Visible());
    measurementsWindow->maxCheckBox->SetChecked(true);
    mainWindow->MeasureWaveformParameters();
    EXPECT_EQ(Cell(1, kMax), "");
}

TEST_F(MeasureForm, TickedBoxesFillBothColumns) {
    measurementsWindow->Show();
    Tick({kMax, kAmplitude, kFrequency, kDutyCycle});  // each box measures again
    // 192 - 127 = 65 codes, at 32 codes per division and 1 V per division, gives 2.03 V.
    EXPECT_EQ(Cell(1, kMax), "2.03 V");
    EXPECT_EQ(Cell(2, kMax), "2.03 V");
    // 192 - 64 = 128 codes is four divisions, so 4.00 V.
    EXPECT_EQ(Cell(1, kAmplitude), "4.00 V");
    // One period is 128 samples at 125 kS/s, and 125000 / 128 = 976.6 Hz.
    EXPECT_EQ(Cell(1, kFrequency), "0.977 kHz");
    EXPECT_EQ(Cell(2, kDutyCycle), "50.0 %");
    EXPECT_EQ(Cell(1, kMean), "");  // not ticked
    EXPECT_EQ(Cell(0, 0), "Amplitude:");
    EXPECT_EQ(Cell(0, 14), "Timing:");
    EXPECT_EQ(measurementsWindow->parameterGrid->Row(), 23);  // selected when the window was made

    // Unticking CH2 clears the whole column.
    measurementsWindow->ch2CheckBox->SetChecked(false);
    // Rows 1 to 22 are every parameter row, so nothing is left in the column.
    for (int r = 1; r <= 22; ++r) EXPECT_EQ(Cell(2, r), "") << r;
    EXPECT_EQ(Cell(1, kMax), "2.03 V");
    measurementsWindow->ch1CheckBox->SetChecked(false);
    for (int r = 1; r <= 22; ++r) EXPECT_EQ(Cell(1, r), "") << r;
}

TEST_F(MeasureForm, PhaseRowShowsCh1AndTheNegatedValueForCh2) {
    measurementsWindow->Show();
    Tick({kPhase});
    const std::string ch1 = Cell(1, kPhase), ch2 = Cell(2, kPhase);
    ASSERT_TRUE(ch1.ends_with(" deg")) << ch1;
    const double phi = std::stod(ch1);
    EXPECT_NEAR(phi, 90.0, 1.0);  // CH2 lags by a quarter period
    // The CH2 text is the CH1 value negated exactly, so the parsed numbers compare equal.
    EXPECT_EQ(std::stod(ch2), -phi);
    // Flat channels: not measurable.
    for (int i = 0; i < 2 * kSamples; ++i) RecordBuffers.Samples[size_t(i)] = 100;
    mainWindow->MeasureWaveformParameters();
    EXPECT_EQ(Cell(1, kPhase), "???");
    EXPECT_EQ(Cell(2, kPhase), "???");
    measurementsWindow->phaseCheckBox->SetChecked(false);
    EXPECT_EQ(Cell(1, kPhase), "");
    EXPECT_EQ(Cell(2, kPhase), "");
}

TEST_F(MeasureForm, MovedTraceClearsTheRowsThatDependOnTheZeroLevel) {
    measurementsWindow->Show();
    // Row 14 is skipped because it holds the Timing: heading, not a measurement.
    for (int r = 1; r <= 21; ++r)
        if (r != 14) measurementsWindow->RowBox(r)->SetChecked(true);
    ScopeView.TraceShift.Ch1 = 3;
    mainWindow->MeasureWaveformParameters();
    // The shifted CH1 loses these rows, while the unshifted CH2 keeps them.
    for (int r : {1, 2, 3, 5, 6, 11, 12, 13}) {
        EXPECT_EQ(Cell(1, r), "") << r;
        EXPECT_NE(Cell(2, r), "") << r;
    }
    // These rows stay filled for the shifted channel because they do not depend on the zero level.
    for (int r : {4, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 21}) EXPECT_NE(Cell(1, r), "") << r;
    ScopeView.TraceShift.Ch1 = 0;
    ScopeView.TraceShift.Ch2 = -2;
    mainWindow->MeasureWaveformParameters();
    EXPECT_EQ(Cell(1, kMax), "2.03 V");
    EXPECT_EQ(Cell(2, kMax), "");
    // Peak-to-peak survives a CH2 shift: 192 - 64 = 128 codes, which is 4.00 V.
    EXPECT_EQ(Cell(2, kPeakToPeak), "4.00 V");
}

TEST_F(MeasureForm, ZeroLevelOfALoadedRecordAndTheRangeScale) {
    measurementsWindow->Show();
    Tick({kMax});
    instrument.groundLevel.Ch1FromFile = 100;  // zero code 155
    instrument.groundLevel.Ch2FromFile = 128;  // zero code 127
    mainWindow->MeasureWaveformParameters();
    // 192 - 155 = 37 codes, and 37 / 32 = 1.16 V.
    EXPECT_EQ(Cell(1, kMax), "1.16 V");  // 37 codes
    EXPECT_EQ(Cell(2, kMax), "2.03 V");
    // The 65 codes expected below show that this value gives zero code 127 again.
    instrument.groundLevel.Ch1FromFile = 10000;
    instrument.settings.Ch1VoltsPerDiv = 30;  // 10 mV
    instrument.probeScale.Ch1Factor = 10;       // 100 mV per division
    mainWindow->MeasureWaveformParameters();
    EXPECT_EQ(Cell(1, kMax), "203 mV");  // 65 x 100 / 32 = 203.125; scale 100: no decimals above 100
}

TEST_F(MeasureForm, SpectrumModeMeasuresTheTimeDomainCopy) {
    measurementsWindow->Show();
    Tick({kMax, kFrequency});
    // The time-domain copy gets the square waves while the sample store holds flat spectrum codes,
    // so the expected 2.03 V and 0.977 kHz show that the copy is what gets measured.
    Fill(RecordBuffers.FftInput.data());
    for (int i = 0; i < 2 * kSamples; ++i) RecordBuffers.Samples[size_t(i)] = 7;  // spectrum codes
    RecordPipeline.FftMode = 1;
    mainWindow->MeasureWaveformParameters();
    EXPECT_EQ(Cell(1, kMax), "2.03 V");
    EXPECT_EQ(Cell(2, kFrequency), "0.977 kHz");
    RecordPipeline.FftMode = 0;
}

TEST_F(MeasureForm, DigitalLevelDisplayStopsTheMeasurements) {
    measurementsWindow->Show();
    // Ticking a box measures again, yet with the digital level display on, the cell stays empty.
    RecordPipeline.DigitalGrabberOn = 1;
    Tick({kMax});
    EXPECT_EQ(Cell(1, kMax), "");
    RecordPipeline.DigitalGrabberOn = 0;
}

TEST_F(MeasureForm, RmsAndDbmReadoutsOnTheImage) {
    ui::Canvas& c = mainWindow->scopeImage->GetCanvas();
    const int x0 = MainPicture.Origin.X;
    mainWindow->DrawRmsReadout();  // both readouts off: nothing
    EXPECT_EQ(ScopeScreen.Texts.Rms, "");
    ScopeOptions.RmsReadoutOn = 1;
    ScopeOptions.DbmReadoutOn = 1;
    mainWindow->DrawRmsReadout();
    // Around the mean code 128, the CH1 codes deviate by 64, which at 32 codes per division is
    // 2.00 V.
    EXPECT_EQ(ScopeScreen.Texts.Rms, "Vrms: 2.00V");
    // 8.2 dBm matches 2.00 V across 600 ohms: 4 / 600 W = 6.67 mW.
    EXPECT_EQ(ScopeScreen.Texts.Dbm, "8.2dBm");
    EXPECT_EQ(MeasuredValues.Rms, 2.0);
    EXPECT_EQ(MeasuredValues.Mean, 4.0);
    // 128 matches the mean of codes 192 and 64.
    EXPECT_EQ(MeasuredValues.TraceLevel, 128);
    // The RMS readout is drawn 510 pixels right of the picture origin and the dBm readout at 595,
    // both on the text row and in the CH1 colour.
    const ui::TextRecord* rms = c.LastTextAt(x0 + 510, MainPicture.TextRow);
    ASSERT_TRUE(rms);
    EXPECT_EQ(rms->text, "Vrms: 2.00V");
    EXPECT_EQ(rms->color, UserColors.Scope.Ch1);
    ASSERT_TRUE(c.LastTextAt(x0 + 595, MainPicture.TextRow));
    EXPECT_EQ(c.LastTextAt(x0 + 595, MainPicture.TextRow)->text, "8.2dBm");

    // CH2 in its colour; the old texts are erased in the background colour first.
    instrument.scopeChannelsOn.Ch1 = 0;
    // Only the CH2 block is rewritten: codes 140 and 116 alternate 12 codes either side of 128,
    // and 12 / 32 = 0.375 V, shown as 0.38V.
    for (int n = 0; n < kSamples; ++n) RecordBuffers.Samples[size_t(n)] = n % 2 ? 140 : 116;  // 12 codes RMS
    c.ClearTexts();
    mainWindow->DrawRmsReadout();
    ASSERT_GE(c.Texts().size(), 4u);
    // The first two texts are the previous readouts redrawn in the background colour, which erases
    // them before the new ones are drawn.
    EXPECT_EQ(c.Texts()[0].text, "Vrms: 2.00V");
    EXPECT_EQ(c.Texts()[0].color, UserColors.Scope.Background);
    EXPECT_EQ(c.Texts()[1].text, "8.2dBm");
    EXPECT_EQ(c.Texts()[1].color, UserColors.Scope.Background);
    EXPECT_EQ(ScopeScreen.Texts.Rms, "Vrms: 0.38V");
    EXPECT_EQ(c.LastTextAt(x0 + 510, MainPicture.TextRow)->color, UserColors.Scope.Ch2);
    instrument.scopeChannelsOn.Ch1 = 1;

    // Only dBm on: the RMS text is stored but not drawn.
    ScopeOptions.RmsReadoutOn = 0;
    c.ClearTexts();
    // The previous RMS text is still erased, even though no new one follows.
    mainWindow->DrawRmsReadout();
    int rmsTexts = 0;
    for (const ui::TextRecord& t : c.Texts()) {
        if (t.x != x0 + 510) continue;
        ++rmsTexts;
        EXPECT_EQ(t.color, UserColors.Scope.Background);
    }
    EXPECT_EQ(rmsTexts, 1);  // only the erase

    // Nothing in spectrum mode.
    RecordPipeline.FftMode = 1;
    c.ClearTexts();
    mainWindow->DrawRmsReadout();
    // In spectrum mode neither an erase nor a readout is drawn.
    EXPECT_TRUE(c.Texts().empty());
    RecordPipeline.FftMode = 0;
}

TEST_F(MeasureForm, SpanTextReplacesTheOldOne) {
    ui::Canvas& c = mainWindow->scopeImage->GetCanvas();
    const int x = MainPicture.Origin.X + 592;
    // A TimeDivValue of 50000 gives the 120kHz span.
    instrument.settings.TimeDivValue = 50000;
    mainWindow->DrawFftSpanText();
    EXPECT_EQ(ScopeScreen.Texts.FftSpan, "120kHz");
    ASSERT_TRUE(c.LastTextAt(x, kTopTextRow));
    EXPECT_EQ(c.LastTextAt(x, kTopTextRow)->color, UserColors.Scope.TimeMarker);
    c.ClearTexts();
    instrument.settings.TimeDivValue = 500;
    mainWindow->DrawFftSpanText();
    // Exactly two texts are drawn: the old span in the background colour, then the new one.
    ASSERT_EQ(c.Texts().size(), 2u);
    EXPECT_EQ(c.Texts()[0].text, "120kHz");
    EXPECT_EQ(c.Texts()[0].color, UserColors.Scope.Background);
    EXPECT_EQ(c.Texts()[1].text, "12.5MHz");
    EXPECT_EQ(ScopeScreen.Texts.FftSpan, "12.5MHz");
}
