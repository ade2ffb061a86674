// The Bode plot picture: grid and frame, legends per scale, the re-plot of
// stored traces (several traces, a missing phase, a CH1 range change), the
// options that redraw it, and the markers with their readouts and dragging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "generator/gen_state.h"
#include "scope/display/display.h"
#include "tests/support/bode_fixture.h"

namespace {

// Expected pixel colours of the plot picture; every pixel check below compares against one of
// these or a colour from UserColors.
constexpr ui::Color kWhite = 0xFFFFFF;
constexpr ui::Color kGrid = 0xC0C0C0;
constexpr ui::Color kBorder = 0x404040;
constexpr ui::Color kBlue = 0xFF0000;

// Plot geometry of the 530 x 300 picture: margin 15, plot 500 x 270.
constexpr int kM = 15;

// Fixture base for all plot tests. Each helper reads the Bode window's plot canvas, so the results
// depend on the last draw of that window.
class BodePlot : public test::BodeTest {
protected:
    ui::Canvas& Canvas() { return bodeWindow->plotImage->GetCanvas(); }
    // The newest text drawn with its corner at (x, y), "" when none.
    std::string TextAt(int x, int y) {
        const ui::TextRecord* t = Canvas().LastTextAt(x, y);
        return t ? t->text : std::string();
    }
    // Searches every text record on the canvas, not just the newest one at a place, so it only
    // proves that the text was drawn at some point.
    bool Drew(const std::string& text) {
        for (const auto& t : Canvas().Texts())
            if (t.text == text) return true;
        return false;
    }
    // Replaces the data memo and redraws, so the plot is re-plotted from this text alone.
    void SetData(std::vector<std::string> lines) {
        bodeWindow->dataMemo->SetLines(std::move(lines));
        bodeWindow->draw();
    }
    // Counts pixels of colour c on row y from x0 to x1, both ends included; thresholds such as
    // more than 50 tolerate a line that is not perfectly flat.
    int CountOnRow(int y, int x0, int x1, ui::Color c) {
        int n = 0;
        for (int x = x0; x <= x1; ++x) n += Pixel(x, y) == c;
        return n;
    }
};

// 100 Hz and 1 kHz at a level: x 182 and 348 on the 10 kHz range from 10 Hz.
std::vector<std::string> Trace(const std::string& dbv, bool phase = false) {
    // Without phase, each point has only three fields, which lets a test show how a point with no
    // phase is drawn.
    const std::string tail = phase ? "\t-45.0" : "";
    return {"  Hz\t Vrms\tdBV\tdeg", "100.0\t1.000\t" + dbv + tail, "1000.0\t1.000\t" + dbv + tail};
}

}  // namespace

// ---- grid, frame, legends ----

TEST_F(BodePlot, EmptyPlotHasItsFrameAndLogGrid) {
    // On the log axis from 10 Hz to 10 kHz, three decades share 500 px, about 166.7 px each. The
    // 10 divisions of the 270 px height are 27 px apart, and the centre line is at kM + 135.
    EXPECT_EQ(Pixel(kM, kM), kBorder);
    EXPECT_EQ(Pixel(kM + 500, 100), kBorder);
    EXPECT_EQ(Pixel(100, kM + 270), kBorder);
    EXPECT_EQ(Pixel(100, kM + 27), kGrid) << "horizontal division";
    // log10(3) x 166.7 is about 80 px, so kM + 80 lies on the log line at 30 Hz. kM + 40 falls
    // between grid lines.
    EXPECT_EQ(Pixel(kM + 80, 100), kGrid) << "3 x the start frequency";
    EXPECT_EQ(Pixel(kM + 40, 100), kWhite);
    EXPECT_EQ(Pixel(100, kM + 135), kGrid) << "centre line without the phase plot";
    EXPECT_EQ(bodeWindow->Caption(), "Bode Plotter");
}

TEST_F(BodePlot, LinearScaleAndPhasePlotChangeTheGrid) {
    bodeWindow->logFrequencyScaleCheckBox->UserClick();
    // The same column that held the 30 Hz log line must be background colour once the scale is
    // linear.
    EXPECT_EQ(Pixel(kM + 80, 100), kWhite) << "no log line on the linear scale";
    EXPECT_EQ(Pixel(kM + 100, 100), kGrid) << "a tenth of the width";
    bodeWindow->phasePlotMenuItem->Click();
    EXPECT_TRUE(bodeWindow->phasePlotMenuItem->Checked());
    EXPECT_TRUE(bodeWindow->markersFPhaseMenuItem->Enabled());
    EXPECT_EQ(Pixel(100, kM + 135), kBorder) << "centre line of the phase";
    EXPECT_TRUE(Drew("Phase: +/-180deg  36deg/div"));
}

struct LegendCase {
    const char* name;
    int scaleButton;  // 1..4
    int ch1Row;       // volts/div row, 3 V first
    bool probeX10;
    const char* legend;
};
// Lets gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const LegendCase& c, std::ostream* os) { *os << c.name; }

class BodeLegends : public BodePlot, public ::testing::WithParamInterface<LegendCase> {};

TEST_P(BodeLegends, VerticalScaleTextFollowsScaleRangeAndProbe) {
    const LegendCase& c = GetParam();
    // Index into this array is LegendCase::ch1Row: 0 is 3 V and 5 is 10 mV.
    ui::SpeedButton* rows[] = {mainWindow->ch1Panel.VoltsButton("3V"),   mainWindow->ch1Panel.VoltsButton("1V"), mainWindow->ch1Panel.VoltsButton("0.3V"),
                               mainWindow->ch1Panel.VoltsButton("0.1V"), mainWindow->ch1Panel.VoltsButton("30mV"), mainWindow->ch1Panel.VoltsButton("10mV")};
    // The probe is pressed before the volts/div button, so the range click already sees the x10
    // probe.
    if (c.probeX10) mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X10);
    rows[c.ch1Row]->UserClick();
    ui::RadioButton* scales[] = {bodeWindow->scaleVoltsRadio, bodeWindow->scale10dBRadio, bodeWindow->scale5dBRadio,
                                 bodeWindow->scale1dBRadio};
    scales[c.scaleButton - 1]->UserClick();
    bodeWindow->draw();
    EXPECT_EQ(TextAt(kM, 1), c.legend);
}

// The top is twice the volts/div setting and a division is a tenth of it. For example, 10 mV gives
// 20 mVrms, which is 20 log10(0.02), about -34 dBV. 3 V gives 6 Vrms, about 15.6 dBV, shown as 16.
// The x10 probe turns 2 Vrms (6 dBV) into 20 Vrms (26 dBV).
INSTANTIATE_TEST_SUITE_P(
    Bode, BodeLegends,
    ::testing::Values(LegendCase{"Volts1V", 1, 1, false, "0.20Vrms/div      Top: 2.00Vrms        "},
                      LegendCase{"Volts30mV", 1, 4, false, "6.00mVrms/div      Top: 60.00mVrms        "},
                      LegendCase{"VoltsProbe", 1, 1, true, "2.00Vrms/div      Top: 20.00Vrms        "},
                      LegendCase{"Db10", 2, 1, false, "10dB/div     Top:   6dBV      "},
                      LegendCase{"Db5On3V", 3, 0, false, "5dB/div      Top:  16dBV      "},
                      LegendCase{"Db1On10mV", 4, 5, false, "1dB/div      Top: -34dBV      "},
                      LegendCase{"Db10Probe", 2, 1, true, "10dB/div     Top:  26dBV      "}),
    [](const auto& info) { return std::string(info.param.name); });

// The end legend follows the range and the start legend follows the span: 10 kHz starts at 10 Hz,
// and 1 MHz over the same three decades starts at 1 kHz. With DC start on the linear scale, the
// start reads 0Hz at a different place.
TEST_F(BodePlot, FrequencyLegendsFollowRangeStartAndDcStart) {
    EXPECT_TRUE(Drew("10kHz"));
    EXPECT_EQ(TextAt(kM - 6, 300 - kM + 2), "10Hz");
    bodeWindow->frequencyRange1MHzRadio->UserClick();
    EXPECT_TRUE(Drew("1MHz"));
    EXPECT_EQ(TextAt(kM - 6, 300 - kM + 2), "1kHz");
    bodeWindow->logFrequencyScaleCheckBox->UserClick();
    bodeWindow->startFromDcCheckBox->UserClick();
    EXPECT_EQ(TextAt(15, 300 - 13), "0Hz");
}

// ---- re-plot ----

TEST_F(BodePlot, MultipleTracesAreDrawnInTheirColoursAndSetTheNextColour) {
    Bode.Settings.MultiTrace = 1;
    // 0.667 Vrms is a third of the 2 Vrms top, so the line is 90 px above the bottom edge at 285,
    // giving y 195. -9.542 dBV is 0.333 Vrms, a sixth of the top, giving y 240.
    auto lines = Trace("-3.522");  // 2/3 of full scale: y 195
    for (const auto& l : Trace("-9.542")) lines.push_back(l);  // 1/3: y 240
    SetData(lines);
    EXPECT_EQ(Pixel(250, 195), UserColors.BodeTraces[0]);
    EXPECT_EQ(Pixel(250, 240), UserColors.BodeTraces[1]);
    // TraceIndex ends at the number of traces drawn, which picks the colour for the next sweep.
    EXPECT_EQ(Bode.Plot.TraceIndex, 2);
    // One trace only without multiple traces.
    Bode.Settings.MultiTrace = 0;
    bodeWindow->draw();
    EXPECT_EQ(Pixel(250, 195), UserColors.Bode.Trace);
    EXPECT_EQ(Pixel(250, 240), kWhite);
    EXPECT_EQ(Bode.Plot.TraceIndex, 1);
}

// An empty memo plots nothing, so the index stays on the first colour.
TEST_F(BodePlot, AnEmptyTextLeavesTheFirstTraceColourForTheNextSweep) {
    Bode.Settings.MultiTrace = 1;
    SetData({});
    EXPECT_EQ(Bode.Plot.TraceIndex, 0);
}

// -45 deg on the +/-180 deg scale is 45/180 of the 135 px half-height, about 34 px below the
// centre line. The no-phase trace instead lies on the centre row.
TEST_F(BodePlot, ATraceWithoutPhaseShowsItsPhaseOnTheCentreLine) {
    bodeWindow->phasePlotMenuItem->Click();
    SetData(Trace("-3.522"));
    EXPECT_GT(CountOnRow(kM + 135, 190, 340, UserColors.Bode.Trace), 50);
    SetData(Trace("-3.522", true));
    // -45 degrees: a quarter of the half-height below the centre.
    EXPECT_GT(CountOnRow(kM + 135 + 34, 190, 340, UserColors.Bode.Trace), 50);
    EXPECT_EQ(CountOnRow(kM + 135, 190, 340, UserColors.Bode.Trace), 0);
}

// 6.021 dBV is 2 Vrms. With 3 V/div the top is 6 Vrms, so 2 Vrms is a third of the height and
// lands on y 195 without new data.
TEST_F(BodePlot, ACh1RangeChangeReplotsFromTheStoredLevels) {
    SetData(Trace("6.021"));  // 2 V: the top of the 1 V/div plot
    EXPECT_NE(Pixel(250, 195), UserColors.Bode.Trace);
    mainWindow->ch1Panel.PressVoltsDiv("3V");  // 3 V/div: 2 V is a third of 6 V
    EXPECT_EQ(Pixel(250, 195), UserColors.Bode.Trace);
}

// Reading stops at the non-numeric line, so the 3000 Hz point is never joined. Its segment from
// 1000 Hz (x 348) would have crossed x 390 at y 195.
TEST_F(BodePlot, ReplotStopsAtTheFirstLineThatIsNotAPointAndSkipsDcOnTheLogScale) {
    SetData({"  Hz\t Vrms\tdBV\tdeg", "  0\t1.0\t-3.522", "100.0\t1.0\t-3.522", " 1000.0 \t1.0\t-3.522",
             "2000.0\tx\tbad", "3000.0\t1.0\t-3.522"});
    EXPECT_EQ(Pixel(250, 195), UserColors.Bode.Trace) << "leading and trailing blanks are read";
    EXPECT_EQ(Pixel(kM + 20, 195), kWhite) << "no DC point on the log axis";
    EXPECT_EQ(Pixel(390, 195), kWhite) << "nothing after the bad line";
}

// ---- markers ----

TEST_F(BodePlot, MarkerModesDrawTheirMarkersAndReadouts) {
    // Marker readouts sit below the plot, with the level text at x 150 and the frequency text at x
    // 250.
    const int y = 300 - kM + 2;
    bodeWindow->markersFVMenuItem->Click();
    EXPECT_EQ(Bode.Plot.MarkersShown, 1);
    // The level marker starts 13 px below the top, so 2 - 13/270 x 2 is about 1.90 Vrms. The
    // frequency marker is at 13/500 of three decades, so 10 x 10^0.078 is about 12.0 Hz.
    EXPECT_EQ(TextAt(150, y), "V: 1.90Vrms     ");
    EXPECT_EQ(TextAt(250, y), "f: 12.0Hz     ");
    EXPECT_EQ(Pixel(kM + 1, kM + 13), kBlue) << "dotted level marker";
    EXPECT_EQ(Pixel(kM + 13, kM + 1), kBlue) << "dotted frequency marker";
    // The marker menu items act as exclusive toggles: picking one unchecks the other, and clicking
    // the checked one again hides the markers.
    bodeWindow->markersFdVMenuItem->Click();
    EXPECT_FALSE(bodeWindow->markersFVMenuItem->Checked());
    EXPECT_EQ(TextAt(150, y), "dV: 1.81Vrms     ");
    bodeWindow->scale10dBRadio->UserClick();
    EXPECT_EQ(TextAt(150, y), "dV: 90.4dB   ");
    bodeWindow->markersFdVMenuItem->Click();
    EXPECT_EQ(Bode.Plot.MarkersShown, 0);
    EXPECT_EQ(Pixel(kM + 1, kM + 13), kWhite);
    // Hiding the markers erases the readout by drawing it again in the background colour, so the
    // newest text record there is white.
    const ui::TextRecord* erased = Canvas().LastTextAt(150, y);
    ASSERT_NE(erased, nullptr);
    EXPECT_EQ(erased->color, kWhite) << "readout written over in the background colour";
}

TEST_F(BodePlot, PhaseMarkersReadDegreesAndGoWithThePhasePlot) {
    bodeWindow->phasePlotMenuItem->Click();
    bodeWindow->markersFPhaseMenuItem->Click();
    EXPECT_EQ(Bode.Plot.PhaseMarkers, 1);
    // 13 px below the top on the 135 px half-height is 180 - 13/135 x 180, about 162.7 deg.
    EXPECT_EQ(TextAt(150, 300 - kM + 2), "ph: 162.7deg   ");
    // Turning the phase plot off also clears phase markers and all markers, and disables the
    // phase-marker item.
    bodeWindow->phasePlotMenuItem->Click();
    EXPECT_EQ(Bode.Plot.PhaseMarkers, 0);
    EXPECT_EQ(Bode.Plot.MarkersShown, 0);
    EXPECT_FALSE(bodeWindow->markersFPhaseMenuItem->Enabled());
}

TEST_F(BodePlot, DraggingMovesTheNearestMarkerWithinThePlot) {
    bodeWindow->markersFVMenuItem->Click();
    // FftMarker is zeroed here and UnitText is saved so the last checks can show that the drag
    // leaves main-picture and generator state alone.
    MainPicture.FftMarker = 0;
    const std::string unit = GeneratorState.UnitText;
    ui::Image* image = bodeWindow->plotImage;
    // The frequency marker: the pointer is nearer to it than to a level.
    image->MouseDown(ui::MouseButton::Left, {}, kM + 13, 200);
    image->MouseMove({}, 150, 200);
    image->MouseMove({}, kM + 250, 200);
    // kM + 250 is half of three decades, so the readout is 10 x 10^1.5, about 316 Hz.
    EXPECT_EQ(TextAt(250, 300 - kM + 2), "f: 316Hz      ");
    image->MouseUp(ui::MouseButton::Left, {}, kM + 250, 200);
    EXPECT_EQ(Bode.Plot.Markers.FrequencyX, kM + 250);
    EXPECT_EQ(Pixel(kM + 13, 100), kWhite) << "old place restored";
    EXPECT_EQ(Pixel(150, 100), kWhite) << "no trail";
    EXPECT_EQ(Pixel(kM + 250, 100), kBlue) << "dotted again";
    // The marker is dotted, so the next pixel down is background.
    EXPECT_EQ(Pixel(kM + 250, 101), kWhite);
    // The level marker, dragged below the plot: stops on its bottom edge.
    image->MouseDown(ui::MouseButton::Left, {}, 400, kM + 15);
    image->MouseMove({}, 400, kM + 135);
    // The middle of the height on a 2 Vrms top reads 1.00 Vrms.
    EXPECT_EQ(TextAt(150, 300 - kM + 2), "V: 1.00Vrms     ");
    image->MouseMove({}, 400, 299);
    image->MouseUp(ui::MouseButton::Left, {}, 400, 299);
    // y 299 is outside the picture area, and the marker is clamped to the bottom edge kM + 270.
    EXPECT_EQ(Bode.Plot.Markers.Level1Y, kM + 270);
    EXPECT_EQ(MainPicture.FftMarker, 0);
    EXPECT_EQ(GeneratorState.UnitText, unit);
}

// FrequencyX starting at kM + 13 is the position the drag would have changed. The first drag
// happens with markers hidden, and the second happens between BeginSweep and EndSweep.
TEST_F(BodePlot, NoDraggingDuringASweepOrWithoutMarkers) {
    ui::Image* image = bodeWindow->plotImage;
    image->MouseDown(ui::MouseButton::Left, {}, kM + 13, 200);
    image->MouseMove({}, 300, 200);
    image->MouseUp(ui::MouseButton::Left, {}, 300, 200);
    EXPECT_EQ(Bode.Plot.Markers.FrequencyX, kM + 13);
    bodeWindow->markersFVMenuItem->Click();
    Acquisition().BeginSweep();
    image->MouseDown(ui::MouseButton::Left, {}, kM + 13, 200);
    image->MouseMove({}, 300, 200);
    Acquisition().EndSweep();
    EXPECT_EQ(Bode.Plot.Markers.FrequencyX, kM + 13);
}

// The right button places the note at the pointer position without any conversion.
TEST_F(BodePlot, RightClickPlacesTheNote) {
    bodeWindow->plotImage->MouseDown(ui::MouseButton::Right, {}, 123, 45);
    EXPECT_EQ(Bode.Plot.Note.X, 123);
    EXPECT_EQ(Bode.Plot.Note.Y, 45);
}

// ---- options ----

TEST_F(BodePlot, RangeButtonsSetTheEndAndStartCaptions) {
    // RangeTenths holds the end frequency in tenths of a hertz, and SpanRatio is end over start.
    // For example, 10 kHz over 1 Hz is 10000.
    bodeWindow->start4DecadesRadio->UserClick();  // 1 Hz on 10 kHz: span 10000
    EXPECT_EQ(Bode.Settings.SpanRatio, 10000);
    // The four-decade start is hidden on the 1 kHz range and the choice falls back to three
    // decades. That start is 1 Hz, so SpanRatio is 1000.
    bodeWindow->frequencyRange1kHzRadio->UserClick();  // 1 kHz has no 0.1 Hz start
    EXPECT_EQ(Bode.Settings.RangeTenths, 10000);
    EXPECT_FALSE(bodeWindow->start4DecadesRadio->Visible());
    EXPECT_TRUE(bodeWindow->start3DecadesRadio->Checked());
    EXPECT_EQ(bodeWindow->start3DecadesRadio->Caption(), "1Hz");
    EXPECT_EQ(Bode.Settings.SpanRatio, 1000);
    bodeWindow->frequencyRange1MHzRadio->UserClick();
    EXPECT_EQ(Bode.Settings.RangeTenths, 10000000);
    EXPECT_TRUE(bodeWindow->start4DecadesRadio->Visible());
    EXPECT_EQ(bodeWindow->start3DecadesRadio->Caption(), "1kHz");
}

TEST_F(BodePlot, AudioRangeScalesTheSpanAndLeavesIt) {
    Bode.Settings.AudioRange = 1;
    // With the audio range set, 100 kHz becomes 300000 tenths (30 kHz) with span 300, and four
    // decades gives span 3000 (start 10 Hz). Picking 10 kHz drops the audio scaling: 100000 tenths
    // and span 10000.
    bodeWindow->frequencyRange100kHzRadio->UserClick();
    EXPECT_EQ(Bode.Settings.RangeTenths, 300000);
    EXPECT_EQ(Bode.Settings.SpanRatio, 300);
    bodeWindow->start4DecadesRadio->UserClick();
    EXPECT_EQ(Bode.Settings.SpanRatio, 3000);
    EXPECT_TRUE(Drew("30kHz"));
    bodeWindow->frequencyRange10kHzRadio->UserClick();
    EXPECT_EQ(Bode.Settings.RangeTenths, 100000);
    EXPECT_EQ(Bode.Settings.SpanRatio, 10000);
}

// One combo box serves both step lists. Switching between linear and octave steps refills it and
// reselects from the stored value for that mode.
TEST_F(BodePlot, StepBoxesExcludeEachOtherAndRefillTheStepList) {
    ui::ComboBox* list = bodeFrequencyStepDialog->itemComboBox;
    EXPECT_FALSE(bodeWindow->octaveStepsCheckBox->Enabled());
    bodeWindow->logFrequencyStepsCheckBox->UserClick();
    EXPECT_EQ(Bode.Settings.LogSteps, 0);
    EXPECT_TRUE(bodeWindow->octaveStepsCheckBox->Enabled());
    list->UserSelect(3);
    EXPECT_DOUBLE_EQ(Bode.Settings.StepFraction, 0.1);
    bodeWindow->octaveStepsCheckBox->UserClick();
    EXPECT_EQ(Bode.Settings.OctaveSteps, 1);
    EXPECT_FALSE(bodeWindow->logFrequencyStepsCheckBox->Enabled());
    EXPECT_EQ(list->Items()[2], "1/12 octave");
    // The index comes from the stored octave ratio, not from the linear selection made just
    // before.
    EXPECT_EQ(list->ItemIndex(), 0) << "from the ratio 1/3 octave";
    list->UserSelect(2);
    // 1.059253725 is 2^(1/12), the frequency ratio of one twelfth of an octave.
    EXPECT_DOUBLE_EQ(Bode.Settings.OctaveStepRatio, 1.059253725);
    EXPECT_EQ(bodeWindow->octaveStepsCheckBox->Caption(), "1/12 Octave Freq. Steps");
    EXPECT_DOUBLE_EQ(Bode.Settings.StepFraction, 0.1) << "kept for linear steps";
    bodeWindow->octaveStepsCheckBox->UserClick();
    EXPECT_EQ(Bode.Settings.OctaveSteps, 0);
    EXPECT_TRUE(bodeWindow->logFrequencyStepsCheckBox->Enabled());
    // Leaving octave steps restores the linear list and selects item 3 again from StepFraction
    // 0.1.
    EXPECT_EQ(list->Items()[7], "0.1%");
    EXPECT_EQ(list->ItemIndex(), 3);
    bodeWindow->logFrequencyScaleCheckBox->UserClick();
    EXPECT_EQ(Bode.Settings.LogScale, 0);
    EXPECT_TRUE(bodeWindow->startFromDcCheckBox->Enabled());
}

TEST_F(BodePlot, ClosingTheWindowStopsTheSweep) {
    bodeWindow->Show();
    // The stop flag is cleared first, so a set flag after Close can only come from closing the
    // window.
    Acquisition().ClearSweepStop();
    bodeWindow->Close();
    EXPECT_TRUE(Acquisition().SweepStopRequested());
    EXPECT_TRUE(bodeWindow->stopButton->Down());
    EXPECT_FALSE(bodeWindow->Visible());
}
