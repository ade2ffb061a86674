// Frequency ranges, sliders and typed values on the generator window, with a
// panel copy wired to its handlers: digits kept across ranges, slider ends,
// tolerances of typed values, amplitude limits and the sweep fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/scope_state.h"
#include "generator/freq_ranges.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "generator/master_tables.h"
#include "tests/support/generator_panel_fixture.h"
#include "tests/support/program_fixture.h"

using test::GeneratorPanelFixture;

// Each range index from 1 to 8 maps to a device code, a decimal count, a span and a padded unit
// text. The spans step by ten, from 5..50 mHz at index 1 up to 50..500 kHz at index 8. The codes
// do not follow the index: index 8 has code 0 and index 5 has code 1.
TEST(GeneratorRanges, TableOfRanges) {
    struct Row {
        int index, code, decimals;
        double min, max;
        const char* unit;
    } rows[] = {
        {8, 0, 2, 50, 500, " kHz       "}, {7, 7, 3, 5, 50, " kHz       "},  {6, 6, 1, 500, 5000, " Hz       "},
        {5, 1, 2, 50, 500, " Hz       "},  {4, 2, 3, 5, 50, " Hz       "},    {3, 3, 4, 0.5, 5, " Hz       "},
        {2, 4, 5, 0.05, 0.5, " Hz       "}, {1, 5, 3, 5, 50, " mHz    "},
    };
    for (const auto& r : rows) {
        const gen::RangeRow& g = gen::Range(r.index);
        EXPECT_EQ(g.code, r.code) << r.index;
        EXPECT_EQ(g.decimals, r.decimals) << r.index;
        EXPECT_EQ(g.min, r.min) << r.index;
        EXPECT_EQ(g.max, r.max) << r.index;
        // The unit is a C string, so EXPECT_STREQ compares its characters; EXPECT_EQ would compare
        // only the pointers.
        EXPECT_STREQ(g.unit, r.unit) << r.index;
    }
}

// Folding scales by powers of ten until the value lies in [min, max], so its digits are kept. 2500
// into 5..50 is divided by 100 to give 25, and 0.07 into 50..500 is multiplied by 1000 to give 70.
TEST(GeneratorRanges, FoldingKeepsTheDigits) {
    EXPECT_DOUBLE_EQ(gen::FoldIntoRange(2500, 5, 50), 25);
    EXPECT_DOUBLE_EQ(gen::FoldIntoRange(25, 50, 500), 250);
    // 500 divided by 100 lands exactly on the maximum 5, which counts as inside the range.
    EXPECT_DOUBLE_EQ(gen::FoldIntoRange(500, 0.5, 5), 5);
    EXPECT_DOUBLE_EQ(gen::FoldIntoRange(0.07, 50, 500), 70);
    // A value already inside the range comes back unchanged.
    EXPECT_DOUBLE_EQ(gen::FoldIntoRange(123, 50, 500), 123);
    // Values that could never be folded take the range's minimum.
    for (double v : {0.0, -0.0, -20.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
        EXPECT_DOUBLE_EQ(gen::FoldIntoRange(v, 50, 500), 50) << v;
}

// Parsing accepts a comma as the decimal mark, surrounding spaces, a sign, an exponent and a
// leading dot. It refuses an empty text, trailing letters, a second dot, inf, nan, hex and an
// exponent with no digits.
TEST(GeneratorRanges, TypedNumbers) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"123", true, 123},     {"1,5", true, 1.5},   {" 42.25 ", true, 42.25}, {"+7", true, 7},
        {"-3", true, -3},       {"2e3", true, 2000},  {".5", true, 0.5},        {"abc", false, 0},
        {"", false, 0},         {"1.2.3", false, 0},  {"12abc", false, 0},      {"inf", false, 0},
        {"nan", false, 0},      {"0x10", false, 0},   {"1e", false, 0},         {".", false, 0},
    };
    for (const auto& c : cases) {
        const auto v = gen::ParseTypedNumber(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << '"' << c.text << '"';
        // Dereferencing only when both agree keeps a parse that wrongly succeeds from hiding
        // behind the has_value failure reported just above.
        if (v && c.ok) {
            EXPECT_DOUBLE_EQ(*v, c.value) << '"' << c.text << '"';
        }
    }
}

// The same text is read once as a frequency and once as a time. Unreadable text gives 1 for both.
// Frequencies are held to 0.0001..1000000 and times to 0.001..200000. "0" gives a frequency of 1
// but a time of 0.001, while "0.00001" and "-5" give the frequency floor 0.0001.
TEST(GeneratorRanges, SweepFieldRules) {
    struct Case {
        const char* text;
        double frequency, time;
    } cases[] = {
        {"abc", 1, 1},          {"", 1, 1},           {"0", 1, 0.001},      {"2000000", 1000000, 200000},
        {"0.00001", 0.0001, 0.001}, {"-5", 0.0001, 0.001}, {"1500,5", 1500.5, 1500.5}, {"300000", 300000, 200000},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(gen::SweepFrequencyFromText(c.text), c.frequency) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(gen::SweepTimeFromText(c.text), c.time) << '"' << c.text << '"';
    }
}

TEST(GeneratorRanges, Texts) {
    // FrequencyText prints the value with the range's fixed decimal count and then appends the
    // unit text unchanged.
    EXPECT_EQ(gen::FrequencyText(500, 2, " Hz       "), "500.00 Hz       ");
    EXPECT_EQ(gen::FrequencyText(5, 3, " kHz       "), "5.000 kHz       ");
    EXPECT_EQ(gen::FrequencyText(0.5, 0, " Hz"), "   0 Hz");  // width 4
    // FrequencyEntryText drops trailing zeros and keeps at most four decimals, so 1.23456789
    // becomes "1.2346" and 0.05 stays "0.05".
    EXPECT_EQ(gen::FrequencyEntryText(275), "275");
    EXPECT_EQ(gen::FrequencyEntryText(1.23456789), "1.2346");
    EXPECT_EQ(gen::FrequencyEntryText(0.05), "0.05");
    // The largest sweep frequency prints in full, with no exponent.
    EXPECT_EQ(gen::ShortestText(1000000), "1000000");
}

namespace {
// p is declared before panel, so the program exists before the panel copy is built and outlives
// it. Every test begins from a fresh program in demo mode.
class GeneratorValueEntry : public ::testing::Test {
protected:
    void SetUp() override {
        p.StartInDemoMode();
        ASSERT_NE(generatorWindow, nullptr);
    }
    // Both helpers go through the window's own handlers, and the tests then read the results back
    // from this panel copy.
    GenPanel& main() { return panel.panel(); }
    // Selects a range by its index directly, skipping the range buttons' click handlers.
    void Range(int index) { generatorWindow->SelectRange(index); }

    test::ProgramFixture p;
    GeneratorPanelFixture panel;
};
}  // namespace

// 2500 Hz is carried through three ranges by folding alone; no value is ever clamped.
TEST_F(GeneratorValueEntry, RangeButtonsKeepTheDigits) {
    GeneratorState.Frequency.Value = 2500;
    // 2500 already lies inside 500..5000, so the value stays where it is.
    generatorWindow->OnRange5kClick();  // 5k
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 2500);
    // 2500 folds into 5..50 as 25, now read in kHz with three decimals.
    generatorWindow->OnRange50kClick();  // 50k
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 25);
    EXPECT_EQ(GeneratorState.UnitText, " kHz       ");
    EXPECT_EQ(GeneratorState.RangeIndex, 7);
    EXPECT_EQ(GeneratorState.RangeCode, 7);
    EXPECT_EQ(GeneratorState.Decimals, 3);
    generatorWindow->OnRange500HzClick();  // 500Hz
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 250);
    // For 50..500 each slider step is 5 above the minimum, so 250 sits at (250 − 50) / 5 = 40.
    EXPECT_EQ(main().frequencySlider->Position(), 40);
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().frequencyDisplay), "250.00 Hz       ");
    // The slider's own change event did not re-quantise the value.
    generatorWindow->OnRange0p05HzClick();  // 0.05Hz, in mHz
    // 250 folds into 5..50 as 25, shown in mHz with three decimals.
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 25);
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().frequencyDisplay), "25.000 mHz    ");
}

// Folding can land exactly on a range's end, and the slider must keep its end position rather than
// being recomputed.
TEST_F(GeneratorValueEntry, ASliderAtItsEndStaysThere) {
    Range(5);
    main().frequencySlider->SetPosition(90);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 500);
    generatorWindow->OnRange5HzClick();  // 5Hz: 500 folds to 5, the maximum
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 5);
    // 5 is the new range's maximum, so the slider stays at its top position, 90.
    EXPECT_EQ(main().frequencySlider->Position(), 90);
    main().frequencySlider->SetPosition(0);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 0.5);
    generatorWindow->OnRange5kClick();  // 5k: 0.5 folds to 500, the minimum
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 500);
    // 500 is the 5k range's minimum, so the slider stays at 0.
    EXPECT_EQ(main().frequencySlider->Position(), 0);
}

// A slider step is a hundredth of the range's maximum, added to the minimum. In 50..500, position
// 45 gives 50 + 45 × 5 = 275.
TEST_F(GeneratorValueEntry, SliderPositionsGiveValues) {
    Range(5);
    ASSERT_EQ(main().frequencySlider->Position(), 90);
    main().frequencySlider->SetPosition(45);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 275);
    EXPECT_TRUE(generatorWindow->applyTimer->Enabled()) << "a slider restarts the debounce";
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().frequencyDisplay), "275.00 Hz       ");
    // The sine covers 50..950 kHz in the top range, and 90 is its maximum.
    GeneratorState.Mode = genmode::Sine;
    Range(8);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Max, 1000);
    main().frequencySlider->SetPosition(45);
    // With a maximum of 1000 a step is 10, so 45 gives 50 + 450 = 500. The end position 90 gives
    // the maximum itself, not 950.
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 500);
    main().frequencySlider->SetPosition(90);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 1000);
}

// Square caps the top range at 500, so 800 is clamped to 500 rather than folded to 80.
TEST_F(GeneratorValueEntry, TopRangeMaximumFollowsTheWaveform) {
    GeneratorState.Mode = genmode::Sine;
    Range(8);
    generatorWindow->SetOutputValues(800, 0, 4);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 800);
    GeneratorState.Mode = genmode::Square;
    Range(8);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Max, 500);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 500);
}

// Zero, negative and NaN values cannot be folded by powers of ten, so selecting a range sets its
// minimum.
TEST_F(GeneratorValueEntry, AFrequencyThatCannotFoldTakesTheMinimum) {
    for (double v : {0.0, -12.0, std::numeric_limits<double>::quiet_NaN()}) {
        GeneratorState.Frequency.Value = v;
        Range(5);
        EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 50) << v;
    }
}

// SetOutputValues clamps rather than folds: in 500..5000, 7000 becomes 5000 and 100 becomes 500,
// not 1000.
TEST_F(GeneratorValueEntry, SetFgClampsIntoTheRangeAndSetsOffsetAndAmplitude) {
    Range(6);
    // The debounce is started first, so the check below shows that SetOutputValues stops it.
    generatorWindow->RestartDebounce();
    generatorWindow->SetOutputValues(7000, 2.5, 3.0);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 5000);
    EXPECT_EQ(GeneratorState.OffsetCode, 127 + 64);  // nint(63.5) = 64
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 3.0);
    EXPECT_FALSE(generatorWindow->applyTimer->Enabled());
    generatorWindow->SetOutputValues(100, -7, 12);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 500);
    // An offset of -7 would fall below the lowest code, so the code stops at 0.
    EXPECT_EQ(GeneratorState.OffsetCode, 0);
    // An amplitude of 12 is capped at 8 Vpp.
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 8.0);
}

// Typed frequencies in 50..500: 1e-10 above the maximum is refused, yet 5e-10 below the minimum is
// taken as typed, and 49.99 is refused. A refused or unreadable text leaves the value unchanged
// but still closes the entry.
TEST_F(GeneratorValueEntry, TypedFrequencies) {
    struct Case {
        const char* text;
        bool taken;
        double value;
    } cases[] = {
        {"500.0000000001", false, 0}, {"49.9999999995", true, 49.9999999995},
        {"123,5", true, 123.5},       {" 300 ", true, 300},
        {"49.99", false, 0},          {"abc", false, 0},
        {"", false, 0},               {"500", true, 500},
    };
    Range(5);
    for (const auto& c : cases) {
        // Reset before each case, so a refused entry shows up as 275 remaining.
        GeneratorState.Frequency.Value = 275;
        // Clicking the display hides it and opens the entry, prefilled with the value's entry text
        // and the range's unit.
        generatorWindow->OnFrequencyDisplayClick();
        ASSERT_TRUE(main().frequencyEntry->Visible());
        EXPECT_EQ(main().frequencyEntry->Text(), "275");
        EXPECT_EQ(main().frequencyUnitBox->Text(), " Hz       ");
        EXPECT_FALSE(main().frequencyDisplay->Visible());
        panel.Enter(main().frequencyEntry, c.text);
        EXPECT_FALSE(main().frequencyEntry->Visible()) << c.text;
        EXPECT_TRUE(main().frequencyDisplay->Visible()) << c.text;
        EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, c.taken ? c.value : 275) << '"' << c.text << '"';
        if (c.taken) {
            // A taken value moves the slider to (value − 50) / 5, rounded; 49.9999999995 rounds to
            // position 0.
            EXPECT_EQ(main().frequencySlider->Position(), int(std::nearbyint((c.value - 50) * 100 / 500))) << c.text;
        }
    }
    // No entry opens while a sweep runs.
    GeneratorState.Mode = genmode::Sweep;
    // While a sweep runs, clicking the display opens no entry.
    generatorWindow->OnFrequencyDisplayClick();
    EXPECT_FALSE(main().frequencyEntry->Visible());
}

// Typed Vpp is held to 0.2..8, and the slider sits at Vpp × 32. So 8 gives 256, 2.5 gives 80, and
// 0.2 gives 6.4, rounded to 6. Every accepted entry restarts the debounce.
TEST_F(GeneratorValueEntry, TypedAmplitudesAreLimited) {
    struct Case {
        const char* text;
        double vpp;
        int slider;
        const char* shown;
    } cases[] = {
        {"10", 8.0, 256, "8.00  "}, {"0.1", 0.2, 6, "0.20  "}, {"2,5", 2.5, 80, "2.50  "}, {"-1", 0.2, 6, "0.20  "},
    };
    GeneratorState.Mode = genmode::Square;
    for (const auto& c : cases) {
        GeneratorState.Amplitude = 4.0;
        generatorWindow->OnAmplitudeDisplayClick();
        EXPECT_EQ(main().amplitudeEntry->Text(), "4.00");
        panel.Enter(main().amplitudeEntry, c.text);
        EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, c.vpp) << c.text;
        EXPECT_EQ(main().amplitudeSlider->Position(), c.slider) << c.text;
        EXPECT_EQ(GeneratorPanelFixture::LastText(main().amplitudeDisplay), c.shown) << c.text;
        EXPECT_EQ(main().amplitudeUnitLabel->Caption(), "Vpp");
        EXPECT_FALSE(main().amplitudeEntry->Visible());
        EXPECT_TRUE(generatorWindow->applyTimer->Enabled());
    }
    // An unreadable text leaves the amplitude as it was.
    GeneratorState.Amplitude = 4.0;
    panel.Enter(main().amplitudeEntry, "abc");
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 4.0);
}

// In sine mode the Vrms entry shows Vpp / (2√2), so 4 Vpp gives 1.41. Typing 1.0 sets 2√2 Vpp.
// Typing 3 would need 8.49 Vpp, so the amplitude is capped at 8, which shows as 2.83 Vrms.
TEST_F(GeneratorValueEntry, TypedVrms) {
    GeneratorState.Mode = genmode::Sine;
    generatorWindow->OnVrmsDisplayClick();
    EXPECT_EQ(main().vrmsEntry->Text(), "1.41");
    panel.Enter(main().vrmsEntry, "1.0");
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 2.8284271247461900975);
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().amplitudeDisplay), "2.83  ");
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().vrmsDisplay), "1.00");
    EXPECT_TRUE(main().vrmsPanel->Visible());
    panel.Enter(main().vrmsEntry, "3");
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 8.0);
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().vrmsDisplay), "2.83");
}

// In DC mode a typed amplitude changes only the display; the stored amplitude stays 3.0.
TEST_F(GeneratorValueEntry, TypedAmplitudeInDcModeLeavesTheLevel) {
    GeneratorState.Mode = genmode::Dc;
    GeneratorState.Amplitude = 3.0;
    panel.Enter(main().amplitudeEntry, "5");
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 3.0);
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().amplitudeDisplay), "5.00  ");
}

// Position 64 gives 64 / 32 = 2.0 Vpp. While TrackBarEventsEnabled is 0, moving the slider leaves
// the amplitude alone.
TEST_F(GeneratorValueEntry, AmplitudeSliderNeedsTrackBarEvents) {
    main().amplitudeSlider->SetPosition(64);
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 2.0);
    TrackBarEventsEnabled = 0;
    main().amplitudeSlider->SetPosition(96);
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 2.0);
    // Set back to 1, so the last move is handled and starts the debounce.
    TrackBarEventsEnabled = 1;
    main().amplitudeSlider->SetPosition(6);
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 0.2);
    EXPECT_TRUE(generatorWindow->applyTimer->Enabled());
}

// The duty value and its label change at once, but the square table is rebuilt only when the 1000
// ms debounce fires, and that stops the timer.
TEST_F(GeneratorValueEntry, DutySliderRebuildsTheSquareAfterTheDebounce) {
    GeneratorState.Mode = genmode::Square;
    GeneratorState.OutputOff = 0;
    // Running the apply directly builds the square at the start duty, giving the baseline of 50.
    generatorWindow->OnApplyTimer();
    ASSERT_EQ(GeneratorState.DutyBuilt, 50);
    main().dutySlider->SetPosition(30);
    EXPECT_EQ(GeneratorState.DutyPercent, 30);
    EXPECT_EQ(main().dutyValueLabel->Caption(), "30");
    p.app().RunFor(999);
    EXPECT_EQ(GeneratorState.DutyBuilt, 50) << "still waiting for the debounce";
    p.app().RunFor(1);
    EXPECT_EQ(GeneratorState.DutyBuilt, 30);
    EXPECT_FALSE(generatorWindow->applyTimer->Enabled());
    // The expected table comes from FillSkew at 30, and only its first kMasterPeriod + 1 entries
    // are compared with the master wave.
    std::vector<std::int16_t> skew(kMasterTableSize);
    gen::FillSkew(skew.data(), 30);
    EXPECT_TRUE(std::equal(skew.begin(), skew.begin() + kMasterPeriod + 1, GeneratorTables.MasterWave.begin()));
}

// Each apply shows or hides the Vrms, DC-cover and sweep panels to match the waveform and
// refreshes every display.
TEST_F(GeneratorValueEntry, ApplyShowsThePanelsOfTheWaveform) {
    GeneratorState.Mode = genmode::Sine;
    generatorWindow->OnApplyTimer();
    EXPECT_TRUE(main().vrmsPanel->Visible());
    EXPECT_TRUE(main().vrmsLabel->Visible());
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().vrmsDisplay), "1.41");
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().amplitudeDisplay), "4.00  ");
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().frequencyDisplay), "500.00 Hz       ");
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().offsetDisplay), "0.00  ");
    EXPECT_FALSE(main().sweepPanel->Visible());

    GeneratorState.Mode = genmode::Dc;
    GeneratorState.Amplitude = 0.2;
    generatorWindow->OnApplyTimer();
    // In DC mode the apply doubles the stored 0.2 to 0.4, while the display still reads 0.20 in
    // Vp.
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 0.4);
    EXPECT_EQ(main().amplitudeUnitLabel->Caption(), "Vp");
    EXPECT_EQ(GeneratorPanelFixture::LastText(main().amplitudeDisplay), "0.20  ");
    EXPECT_TRUE(main().dcCoverPanel->Visible());
    EXPECT_FALSE(main().vrmsPanel->Visible());

    GeneratorState.Mode = genmode::None;
    GeneratorState.OutputOff = 0;
    generatorWindow->OnApplyTimer();
    // With no waveform chosen, the apply switches the output off and hides the DC cover.
    EXPECT_EQ(GeneratorState.OutputOff, 1);
    EXPECT_FALSE(main().dcCoverPanel->Visible());
}

// Starting a sweep reads the three fields through the sweep limits and writes the limited values
// back in their shortest form. It also sets the sweep running and releases Stop Sweep.
TEST_F(GeneratorValueEntry, SweepFieldsAreReadLimitedAndWrittenBack) {
    panel.window().Show();
    GeneratorState.Mode = genmode::Sweep;
    main().sweepStartEntry->SetText("abc");
    main().sweepStopEntry->SetText("2000000");
    main().sweepTimeEntry->SetText("0");
    main().StopSweep->SetDown(true);
    GeneratorState.SweepRun = 0;
    generatorWindow->StartSweepFromFields();
    EXPECT_DOUBLE_EQ(GeneratorState.SweepStart, 1);
    EXPECT_DOUBLE_EQ(GeneratorState.SweepStop, 1000000);
    EXPECT_DOUBLE_EQ(GeneratorState.SweepTime, 0.001);
    EXPECT_EQ(main().sweepStartEntry->Text(), "1");
    EXPECT_EQ(main().sweepStopEntry->Text(), "1000000");
    EXPECT_EQ(main().sweepTimeEntry->Text(), "0.001");
    EXPECT_EQ(GeneratorState.SweepRun, 1);
    EXPECT_FALSE(main().StopSweep->Down());
    EXPECT_TRUE(main().sweepPanel->Visible());
}

TEST_F(GeneratorValueEntry, SweepStopBelowStartIsRaisedWithAMessage) {
    panel.window().Show();
    GeneratorState.Mode = genmode::Sweep;
    main().sweepStartEntry->SetText("5000");
    main().sweepStopEntry->SetText("1000");
    // The queued answer expects this message box; AllAnswersUsed confirms that it was shown.
    p.backend().QueueAnswer(ui::mrOk, "Stop frequency must be higher than Start frequency.");
    panel.Enter(main().sweepStopEntry, "1000");
    // Committing a stop of 1000 below a start of 5000 raises the stop to the start value and
    // writes it back.
    EXPECT_DOUBLE_EQ(GeneratorState.SweepStop, 5000);
    EXPECT_EQ(main().sweepStopEntry->Text(), "5000");
    EXPECT_TRUE(p.backend().AllAnswersUsed());
}

// A sweep asked for by another program runs while no generator panel shows:
// the main window's fields hold it.
TEST_F(GeneratorValueEntry, SweepFieldsOfHiddenWindowsAreTheMainWindows) {
    // The window is hidden, yet starting the sweep still reads its fields.
    panel.window().Hide();
    panel.panel().sweepStartEntry->SetText("20");
    panel.panel().sweepStopEntry->SetText("3000");
    panel.panel().sweepTimeEntry->SetText("4");
    GeneratorState.Mode = genmode::Sweep;
    generatorWindow->StartSweepFromFields();
    EXPECT_DOUBLE_EQ(GeneratorState.SweepStart, 20);
    EXPECT_DOUBLE_EQ(GeneratorState.SweepStop, 3000);
    EXPECT_DOUBLE_EQ(GeneratorState.SweepTime, 4);
}

// The main copy's entry holds 100 and the shown recorder's holds 200, so the result tells which
// copy was read. 200 in 50..500 puts both sliders at (200 − 50) / 5 = 30.
TEST(GeneratorRecorderPanel, EntriesAreReadFromTheRecorderWhenItShows) {
    test::ProgramFixture p;
    GeneratorPanelFixture mainPanel(GeneratorPanelFixture::Copy::Main);
    GeneratorPanelFixture recPanel(GeneratorPanelFixture::Copy::Recorder);
    p.StartInDemoMode();
    generatorWindow->SelectRange(5);
    mainPanel.panel().frequencyEntry->SetText("100");
    recPanel.window().Show();
    recPanel.Enter(recPanel.panel().frequencyEntry, "200");
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 200);
    // Both copies show the result.
    EXPECT_EQ(GeneratorPanelFixture::LastText(mainPanel.panel().frequencyDisplay), "200.00 Hz       ");
    EXPECT_EQ(GeneratorPanelFixture::LastText(recPanel.panel().frequencyDisplay), "200.00 Hz       ");
    EXPECT_EQ(mainPanel.panel().frequencySlider->Position(), 30);
    EXPECT_EQ(recPanel.panel().frequencySlider->Position(), 30);
}

// Each open handler focuses its entry on the main window, and on the recorder window only while
// that window shows.
TEST(GeneratorRecorderPanel, AnEntryOpensWithTheKeyboardOnEachShownWindow) {
    test::ProgramFixture p;
    GeneratorPanelFixture mainPanel(GeneratorPanelFixture::Copy::Main);
    GeneratorPanelFixture recPanel(GeneratorPanelFixture::Copy::Recorder);
    p.StartInDemoMode();
    GeneratorState.Mode = genmode::Sine;
    struct Case {
        const char* name;
        // These member pointers let one loop call each handler and then read the matching entry
        // box of either copy.
        void (GeneratorWindow::*open)(ui::Object*);
        ui::Edit* GenPanel::*box;
    } cases[] = {
        {"frequency", &GeneratorWindow::OnFrequencyDisplayClick, &GenPanel::frequencyEntry},
        {"Vpp", &GeneratorWindow::OnAmplitudeDisplayClick, &GenPanel::amplitudeEntry},
        {"VRMS", &GeneratorWindow::OnVrmsDisplayClick, &GenPanel::vrmsEntry},
    };
    for (bool recorderShown : {false, true}) {
        mainPanel.window().Show();
        if (recorderShown)
            recPanel.window().Show();
        else
            recPanel.window().Hide();
        for (const Case& c : cases) {
            // Focus is cleared before each case, so focus left by the previous case cannot pass
            // for a new one.
            mainPanel.window().SetActiveControl(nullptr);
            recPanel.window().SetActiveControl(nullptr);
            (generatorWindow->*c.open)(nullptr);
            EXPECT_EQ(mainPanel.window().ActiveControl(), mainPanel.panel().*c.box) << c.name;
            EXPECT_EQ(recPanel.window().ActiveControl(), recorderShown ? recPanel.panel().*c.box : nullptr)
                << c.name << (recorderShown ? " recorder shown" : " recorder hidden");
        }
    }
}
