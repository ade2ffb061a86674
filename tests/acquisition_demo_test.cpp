// The demo-mode simulator in the whole program: its tables after entering
// demo mode, the records it builds free-running and triggered, and the Run
// and Single engines on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "acquisition/demo.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr double kTwoPi = 2.0 * 3.14159265358979323846;

// The sources as the demo defines them, worked out here independently.
int SourceA(int i) {
    // SourceA sums the odd harmonics 1 to 9 with amplitude 1/n over a 300-entry period, scaled by
    // 5000 and rounded to nearest.
    const double t = kTwoPi * i / 300;
    return int(std::nearbyint(5000 * (std::sin(t) + std::sin(3 * t) / 3 + std::sin(5 * t) / 5 +
                                      std::sin(7 * t) / 7 + std::sin(9 * t) / 9)));
}
// SourceB is a sine of amplitude 3000 about 2000 on the same 300-entry period, so it runs from
// -1000 to 5000.
int SourceB(int i) { return int(std::nearbyint(3000 * std::sin(kTwoPi * i / 300 + 0.3490658504) + 2000)); }

std::vector<int> Table(int first) {
    std::vector<int> v;
    // Reads kDemoTableLength consecutive entries through DemoTableEntry, starting at a table's
    // first index.
    for (int i = 0; i < kDemoTableLength; ++i) v.push_back(DemoTableEntry(first + i));
    return v;
}

std::vector<int> Channel(int ch) {
    // CH1 comes from kChannelSamples on and CH2 from 0, the same split the decoder uses.
    const int first = ch == 1 ? kChannelSamples : 0;
    return {RecordBuffers.Samples.begin() + first, RecordBuffers.Samples.begin() + first + kChannelSamples};
}

// The program started in demo mode (from its ini), the demo message answered.
class DemoProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertion stops each test before it can run against anything but demo mode.
        p.StartInDemoMode();
        ASSERT_EQ(DeviceLink.Demo, 1);
    }

    void TriggerOn(byte source, byte edge, byte level) {
        instrument.settings.TriggerMode = kTriggerModeOn;
        instrument.settings.TriggerSource = source;
        instrument.settings.TriggerEdge = edge;
        instrument.settings.TriggerLevel = level;
    }
    // Pixels of `colour` in the top text row between x0 and x1.
    int PixelsOf(ui::Color colour, int x0, int x1) {
        ui::Bitmap& image = ScopeBitmap();
        // Only rows from kTopTextRow to two pixels above the graticule origin are counted.
        int n = 0;
        for (int y = kTopTextRow; y < MainPicture.Origin.Y - 2; ++y)
            for (int x = x0; x < x1; ++x) n += image.At(x, y) == colour;
        return n;
    }

    test::ProgramFixture p;
};

TEST_F(DemoProgram, EnteringDemoSetsOneVoltOneMillisecondAndPositions) {
    // Demo mode sets volts/div index 27 on both channels, a TimeDivValue of 100000, and positions
    // -20 and 20 in both the sliders and VerticalState.
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 27);
    EXPECT_EQ(instrument.settings.Ch2VoltsPerDiv, 27);
    EXPECT_EQ(instrument.settings.TimeDivValue, 100000);
    EXPECT_EQ(mainWindow->ch1Panel.positionSlider->Position(), -20);
    EXPECT_EQ(mainWindow->ch2Panel.positionSlider->Position(), 20);
    EXPECT_EQ(VerticalState.Position.Ch1, -20);
    EXPECT_EQ(VerticalState.Position.Ch2, 20);
}

TEST_F(DemoProgram, DisplayTablesAtOneMillisecondFollowTheSourcesAndPositions) {
    const std::vector<int> ch1 = Table(kDemoCh1Table), ch2 = Table(kDemoCh2Table);
    for (int i = 0; i < kDemoTableLength; ++i) {
        ASSERT_EQ(DemoTableEntry(kDemoSourceA + i), SourceA(i)) << i;
        ASSERT_EQ(DemoTableEntry(kDemoSourceB + i), SourceB(i)) << i;
        // Integer division truncates toward zero; CH1 is built from source B and CH2 from source
        // A.
        ASSERT_EQ(ch1[std::size_t(i)], SourceB(i) / 100 + 168) << i;
        ASSERT_EQ(ch2[std::size_t(i)], SourceA(i) / 100 + 88) << i;
    }
    // 158 and 218 are SourceB's extremes, -1000 and 5000, divided by 100, plus 168.
    EXPECT_EQ(*std::min_element(ch1.begin(), ch1.end()), 158);
    EXPECT_EQ(*std::max_element(ch1.begin(), ch1.end()), 218);
    // A square wave centred on 88: as many entries above as below.
    EXPECT_EQ(std::count_if(ch2.begin(), ch2.end(), [](int c) { return c > 88; }),
              std::count_if(ch2.begin(), ch2.end(), [](int c) { return c < 88; }));
}

TEST_F(DemoProgram, RangePositionAndTimebaseRescaleTheTables) {
    // Dividing SourceB by 50 doubles its swing to 148..268, so the clamp to 0..255 clips the top,
    // which the clipped count confirms.
    mainWindow->ch1Panel.VoltsButton("0.3V")->SetDown(true);
    mainWindow->ch1Panel.PressVoltsDiv("0.3V");  // CH1 0.3 V/div: divisor 50
    mainWindow->ch2Panel.MovePosition(-30);                  // CH2 offset 188
    int clipped = 0;
    for (int i = 0; i < kDemoTableLength; ++i) {
        ASSERT_EQ(DemoTableEntry(kDemoCh1Table + i), std::clamp(SourceB(i) / 50 + 168, 0, 255)) << i;
        ASSERT_EQ(DemoTableEntry(kDemoCh2Table + i), SourceA(i) / 100 + 188) << i;
        clipped += DemoTableEntry(kDemoCh1Table + i) == 255;
    }
    EXPECT_GT(clipped, 0);
    // Faster than 20 us/div the channels show sources D and C.
    mainWindow->horizontalPanel.SelectTimebase(kTb10us);
    // The tables keep the divisor 50 and offset 188 at 10 us/div; only the sources change.
    for (int i = 0; i < kDemoTableLength; ++i) {
        ASSERT_EQ(DemoTableEntry(kDemoCh1Table + i), std::clamp(DemoTableEntry(kDemoSourceD + i) / 50 + 168, 0, 255));
        ASSERT_EQ(DemoTableEntry(kDemoCh2Table + i), DemoTableEntry(kDemoSourceC + i) / 100 + 188);
    }
}

TEST_F(DemoProgram, DemoTextRightOfTheGraticuleOriginInTheBrightGridColour) {
    // The text starts kDemoTextX right of the graticule origin: more than 20 grid-coloured pixels
    // in the 60 columns after it and none in the 40 before.
    const int x = MainPicture.Origin.X + kDemoTextX;
    const ui::Color grey = UserColors.Scope.BrightGrid;
    BuildDemoDisplayTables();
    EXPECT_GT(PixelsOf(grey, x, x + 60), 20);
    EXPECT_EQ(PixelsOf(grey, x - 40, x), 0);
    // "DEMO 2" below 20 us/div differs only in its last character.
    std::vector<ui::Color> slow;
    // Row 8 is sampled across those 60 columns before and after switching to 10 us/div; at least
    // one pixel must change while the text stays in the grid colour.
    for (int px = x; px < x + 60; ++px) slow.push_back(ScopeBitmap().At(px, 8));
    mainWindow->horizontalPanel.SelectTimebase(kTb10us);
    int differ = 0;
    for (int px = x; px < x + 60; ++px) differ += ScopeBitmap().At(px, 8) != slow[std::size_t(px - x)];
    EXPECT_GT(differ, 0);
    EXPECT_GT(PixelsOf(grey, x, x + 60), 20);
}

TEST_F(DemoProgram, FreeRunRecordsAdvanceTenEntriesPerRecord) {
    instrument.settings.TriggerMode = kTriggerModeOff;
    // FreeRunPos counts bytes, two per entry, so 580 starts the first record at entry 290; ten
    // samples later it wraps to entry 0.
    DemoSource.FreeRunPos = 580;
    std::vector<std::vector<int>> records;
    for (int n = 0; n < 4; ++n) {
        // The trigger is off, yet FindDemoTrigger must still report a find before ReadDemoRecord
        // builds a record.
        FindDemoTrigger();
        ASSERT_EQ(DemoSource.TriggerFound, 1);
        ReadDemoRecord();
        records.push_back(Channel(1));
    }
    // 580 bytes is entry 290; the next record wraps to entry 0.
    const std::vector<int> ch1 = Table(kDemoCh1Table);
    EXPECT_EQ(records[0][0], ch1[290]);
    EXPECT_EQ(records[0][10], ch1[0]);
    EXPECT_EQ(records[1][0], ch1[0]);
    // Each record begins ten entries after the one before, so it is the previous record shifted by
    // ten samples.
    for (int n = 1; n + 1 < 4; ++n)
        for (int k = 0; k + 10 < kChannelSamples; ++k) ASSERT_EQ(records[std::size_t(n + 1)][std::size_t(k)], records[std::size_t(n)][std::size_t(k + 10)]);
    // At 1 ms/div every sample takes the next entry, round the table.
    for (int k = 0; k < kChannelSamples; ++k) ASSERT_EQ(records[1][std::size_t(k)], ch1[std::size_t(k % 300)]) << k;
}

TEST_F(DemoProgram, SteppingFollowsTheTimebase) {
    struct Case {
        TimeDivValue value;
        int step, repeat;
    };
    // Each row pairs a TimeDivValue with the byte step between groups and the group size; for
    // example, 2000 steps 2 bytes and repeats each value 50 times.
    const Case cases[] = {{50, 4, 1},      {500, 8, 1},       {1000, 16, 1},    {2000, 2, 50},
                          {20000, 2, 5},   {100000, 2, 1},    {500000, 10, 1},  {50000000, 500, 1}};
    for (const Case& c : cases) {
        instrument.settings.TimeDivValue = c.value;
        SetDemoStepping();
        EXPECT_EQ(DemoSource.Step, c.step) << c.value;
        EXPECT_EQ(DemoSource.Repeat, c.repeat) << c.value;
    }
    // A value without a row keeps the last stepping.
    instrument.settings.TimeDivValue = 3000000;
    SetDemoStepping();
    EXPECT_EQ(DemoSource.Step, 500);
    EXPECT_EQ(DemoSource.Repeat, 1);
}

TEST_F(DemoProgram, SlowAndRepeatedRecordsStayInsideTheTables) {
    instrument.settings.TriggerMode = kTriggerModeOff;
    // 500 ms/div: 500 bytes per group, back to 0 at 600 or more, so the
    // record alternates between two entries.
    mainWindow->horizontalPanel.SelectTimebase(kTb500ms);
    DemoSource.FreeRunPos = 0;
    FindDemoTrigger();
    ReadDemoRecord();
    const std::vector<int> ch2 = Channel(2);
    // Odd samples hold entry 250, byte 500, and even samples hold entry 0.
    for (int k = 0; k < kChannelSamples; ++k)
        ASSERT_EQ(ch2[std::size_t(k)], DemoTableEntry(kDemoCh2Table + (k % 2 ? 250 : 0))) << k;
    // 0.2 ms/div: 819 groups of 5 fill 4095 samples; the last one keeps its value.
    mainWindow->horizontalPanel.SelectTimebase(kTb02ms);
    // Markers in the last sample of each channel show that 819 groups of 5, 4095 samples, never
    // write sample 4095.
    RecordBuffers.Samples[kChannelSamples - 1] = 7;
    RecordBuffers.Samples[2 * kChannelSamples - 1] = 9;
    FindDemoTrigger();
    ReadDemoRecord();
    EXPECT_EQ(RecordBuffers.Samples[kChannelSamples - 1], 7);
    EXPECT_EQ(RecordBuffers.Samples[2 * kChannelSamples - 1], 9);
    // Samples 4090..4094 form the last group of five, so its first and last samples are equal.
    EXPECT_EQ(RecordBuffers.Samples[4094], RecordBuffers.Samples[4090]);
}

TEST_F(DemoProgram, TriggeredRecordsCrossTheLevelAtSample1024) {
    struct Case {
        byte source, edge, level;
    };
    // The record must cross the level between kDemoTriggerSample - 1 and kDemoTriggerSample; the
    // one-code jitter is why the bound on the other side is level + 1.
    const Case cases[] = {{kTriggerSourceCh1, kTriggerEdgeUp, 188},
                          {kTriggerSourceCh1, kTriggerEdgeDown, 170},
                          {kTriggerSourceCh2, kTriggerEdgeUp, 120},
                          {kTriggerSourceCh2, kTriggerEdgeDown, 100}};
    for (const Case& c : cases) {
        TriggerOn(c.source, c.edge, c.level);
        for (int n = 0; n < 5; ++n) {  // the level jitters by one code
            FindDemoTrigger();
            ASSERT_EQ(DemoSource.TriggerFound, 1) << int(c.level);
            // ReadPos must stay inside the table's bytes for the record to start at a valid
            // position.
            ASSERT_LT(DemoSource.ReadPos, kDemoTableBytes);
            ReadDemoRecord();
            const std::vector<int> rec = Channel(c.source == kTriggerSourceCh1 ? 1 : 2);
            const int before = rec[kDemoTriggerSample - 1], at = rec[kDemoTriggerSample];
            if (c.edge == kTriggerEdgeUp) {
                EXPECT_GT(at, c.level);
                EXPECT_LE(before, c.level + 1);
            } else {
                EXPECT_LT(at, c.level + 1);
                EXPECT_GE(before, c.level);
            }
        }
    }
}

TEST_F(DemoProgram, NoCrossingWithinTheTableFindsNothing) {
    // Levels 0 and 255 get no jitter: nothing lies beyond them.
    TriggerOn(kTriggerSourceCh1, kTriggerEdgeUp, 255);
    FindDemoTrigger();
    EXPECT_EQ(DemoSource.TriggerFound, 0);
    TriggerOn(kTriggerSourceCh1, kTriggerEdgeDown, 0);
    FindDemoTrigger();
    EXPECT_EQ(DemoSource.TriggerFound, 0);
    // CH1 runs 158..218: a level above it is never crossed.
    TriggerOn(kTriggerSourceCh1, kTriggerEdgeUp, 230);
    FindDemoTrigger();
    EXPECT_EQ(DemoSource.TriggerFound, 0);
}

TEST_F(DemoProgram, RunShowsFreeRunningRecordsPacedByTheTimebase) {
    instrument.settings.TriggerMode = kTriggerModeOff;
    // Samples is pre-filled with -1, so a record that was never written fails the table match.
    RecordBuffers.Samples.fill(-1);
    const int historyBefore = RecordPipeline.History.WriteIndex;
    mainWindow->runButton->UserClick();
    p.app().RunFor(1000);
    mainWindow->runButton->UserClick();
    p.app().RunFor(50);
    const std::vector<int> ch1 = Channel(1), table = Table(kDemoCh1Table);
    // The record is the CH1 table from some entry on.
    const auto start = std::find(table.begin(), table.end(), ch1[0]);
    ASSERT_NE(start, table.end());
    bool matches = false;
    for (int s = 0; s < kDemoTableLength && !matches; ++s) {
        matches = true;
        for (int k = 0; k < kChannelSamples && matches; ++k) matches = ch1[std::size_t(k)] == table[std::size_t((s + k) % 300)];
    }
    EXPECT_TRUE(matches);
    // At 1 ms/div one record per tick pair at most: 2 ms pace, 10 ms ticks.
    const int records = RecordPipeline.History.WriteIndex - historyBefore;
    EXPECT_GT(records, 20);
    EXPECT_LE(records, 101);
    // Stopping Run also disables the demo pace timer.
    EXPECT_FALSE(mainWindow->demoPaceTimer->Enabled());
}

TEST_F(DemoProgram, ExtTriggerNeverTakesARecord) {
    // An external trigger has no demo signal: neither Run nor Single takes a record, Single stays
    // pressed, history does not advance, and every sample keeps the -1 fill.
    TriggerOn(kTriggerSourceExt, kTriggerEdgeUp, 128);
    RecordBuffers.Samples.fill(-1);
    const int historyBefore = RecordPipeline.History.WriteIndex;
    mainWindow->runButton->UserClick();
    p.app().RunFor(500);
    mainWindow->runButton->UserClick();
    p.app().RunFor(50);
    mainWindow->singleButton->UserClick();
    p.app().RunFor(500);
    EXPECT_TRUE(mainWindow->singleButton->Down());
    EXPECT_EQ(RecordPipeline.History.WriteIndex, historyBefore);
    EXPECT_TRUE(std::all_of(RecordBuffers.Samples.begin(), RecordBuffers.Samples.end(), [](std::int32_t v) { return v == -1; }));
}

TEST_F(DemoProgram, SingleTakesOneTriggeredRecord) {
    TriggerOn(kTriggerSourceCh1, kTriggerEdgeUp, 188);
    RecordBuffers.Samples.fill(-1);
    mainWindow->singleButton->UserClick();
    p.app().RunFor(200);
    // Single releases its button after one triggered record, and CH1 at the trigger sample lies
    // above the level of 188.
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_GT(RecordBuffers.Samples[kChannelSamples + kDemoTriggerSample], 188);
}

}  // namespace
