// The frame decoder: sample positions after the rotation, grounded channels,
// averaging, Noise Reject, the history ring and the logic-level view.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "acquisition/acquisition_controller.h"
#include "acquisition/frame_decode.h"
#include "common/scope_state.h"
#include "scope/display/view_state.h"

namespace {

using Record = std::vector<int>;  // 4096 codes of one channel, record order

// A device frame that decodes to the given record samples: device sample j
// of CH1 is record sample j + 32, of CH2 record sample j + 31.
void LoadFrame(const Record& ch1, const Record& ch2) {
    // Device bytes interleave the channels, CH2 on even offsets and CH1 on odd ones. Each device
    // sample is filled from the record index it must decode to, wrapping at 4096; for example, CH1
    // device sample 4064 takes record sample (4064 + 32) % 4096 = 0.
    for (int j = 0; j < 4096; ++j) {
        RecordBuffers.DeviceFrame[std::size_t(2 * j + 1)] = byte(ch1[std::size_t((j + 32) % 4096)]);
        RecordBuffers.DeviceFrame[std::size_t(2 * j)] = byte(ch2[std::size_t((j + 31) % 4096)]);
    }
}

Record Flat(int v) { return Record(4096, v); }

// Codes wrap at 256, so the 4096 samples hold sixteen full ramps whatever the offset; Ramp(77)
// starts at 77, reaches 255 at sample 178 and begins again at 0.
Record Ramp(int offset) {
    Record r(4096);
    for (int k = 0; k < 4096; ++k) r[std::size_t(k)] = (k + offset) % 256;
    return r;
}

// The frame is written in device order, and DecodeFrame leaves the record-order result in
// RecordBuffers.Samples.
void Decode(const Record& ch1, const Record& ch2) {
    LoadFrame(ch1, ch2);
    DecodeFrame();
}

// The decoded store keeps CH2 in entries 0..4095 and CH1 in 4096..8191, the layout every
// expectation below indexes.
int Ch1(int k) { return RecordBuffers.Samples[std::size_t(4096 + k)]; }
int Ch2(int k) { return RecordBuffers.Samples[std::size_t(k)]; }

// Each case plants one marked byte in an otherwise uniform frame and expects exactly one entry to
// change, which pins both the channel split and the rotation; raw offset 2001 is CH1 device sample
// 1000 and lands on record sample 1032.
TEST(FrameDecode, RotationPutsDeviceSamplesAtTheirRecordPositions) {
    struct Case {
        int rawOffset;
        int entry;
    } cases[] = {
        {1, 4096 + 32},     // CH1 device sample 0 -> record sample 32
        {0, 31},            // CH2 device sample 0 -> record sample 31
        {8191, 4096 + 31},  // CH1 device sample 4095
        {8190, 30},         // CH2 device sample 4095
        {8129, 4096 + 0},   // CH1 device sample 4064 wraps to record sample 0
        {8130, 0},          // CH2 device sample 4065 wraps to record sample 0
        {2 * 1000 + 1, 4096 + 1032},
    };
    for (const Case& c : cases) {
        // The background is refilled for each case so that a marker left by the previous case
        // cannot pass for a misplaced one.
        RecordBuffers.DeviceFrame.fill(0x80);
        RecordBuffers.DeviceFrame[std::size_t(c.rawOffset)] = 0x33;
        DecodeFrame();
        // All 8192 entries are checked, so a write into the wrong channel or a second copy
        // anywhere also fails.
        for (int e = 0; e < 8192; ++e)
            ASSERT_EQ(RecordBuffers.Samples[std::size_t(e)], e == c.entry ? 0x33 : 0x80)
                << "raw offset " << c.rawOffset << ", entry " << e;
    }
}

// A disconnected channel is replaced by its own mean only while self-calibration is not running;
// {0, 0, 1} keeps both raw ramps, and {1, 1, 0} checks that connected channels pass unchanged.
TEST(FrameDecode, GroundedChannelIsFlatAtTheMeanExceptWhileCalibrating) {
    struct Case {
        byte ch1Connected, ch2Connected, calibrating;
    } cases[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 1, 0}};
    const Record ch1 = Ramp(0), ch2 = Ramp(77);
    // Sum of 16 full ramps 0..255 = 16 * 32640; shifted right by 12 -> 127.
    const int mean = (std::accumulate(ch1.begin(), ch1.end(), 0)) >> 12;
    ASSERT_EQ(mean, 127);
    for (const Case& c : cases) {
        instrument.settings.Ch1Connected = c.ch1Connected;
        instrument.settings.Ch2Connected = c.ch2Connected;
        SelfCalibration.Running = c.calibrating;
        Decode(ch1, ch2);
        const bool flat1 = !c.ch1Connected && !c.calibrating, flat2 = !c.ch2Connected && !c.calibrating;
        for (int k = 0; k < 4096; ++k) {
            ASSERT_EQ(Ch1(k), flat1 ? 127 : ch1[std::size_t(k)]) << "CH1 sample " << k;
            ASSERT_EQ(Ch2(k), flat2 ? 127 : ch2[std::size_t(k)]) << "CH2 sample " << k;
        }
    }
}

TEST(FrameDecode, GroundedMeanRoundsDown) {
    instrument.settings.Ch1Connected = 0;
    // The CH1 sum is 4095 * 11 + 10 = 45055, and 45055 >> 12 is 10, so the flat level is floored
    // rather than rounded up to 11.
    Record ch1 = Flat(11);
    ch1[5] = 10;  // mean 10.9998 -> 10
    Decode(ch1, Flat(0));
    EXPECT_EQ(Ch1(0), 10);
    EXPECT_EQ(Ch1(5), 10);
    // A flat zero record has mean 0, so CH2 reads 0 whether it is decoded raw or flattened.
    EXPECT_EQ(Ch2(0), 0);
}

// ---- averaging ----

void SwitchAveragingOn(int depth) {
    // Primed = 1 skips the show-one-frame-and-prime step exercised by
    // UnprimedAveragingShowsTheFrameAndPrimes, and RestartAveraging runs only after all four
    // fields are set.
    RecordPipeline.Averaging.On = 1;
    RecordPipeline.Averaging.Primed = 1;
    RecordPipeline.Averaging.Depth = depth;
    RecordPipeline.Averaging.Column = 0;
    RestartAveraging();
}

TEST(FrameDecode, AveragingHoldsTheFloorOfTheMeanOfTheLastNFrames) {
    // The ring gets 128 columns of kSampleStoreSize entries, enough for the deepest depth tried,
    // and is zeroed so leftovers from earlier tests cannot leak in.
    RecordBuffers.AveragingRing.assign(std::size_t(kSampleStoreSize) * 128, 0);
    for (int depth : {2, 4, 8, 128}) {
        SwitchAveragingOn(depth);
        std::vector<int> values;
        // Feeding depth + 3 frames wraps the ring, so the three oldest values must have dropped
        // out of the mean; for depth 2 the values are 2, 39, 76, 113 and 150, and the expected
        // code is (113 + 150) / 2 = 131.
        for (int i = 0; i < depth + 3; ++i) {
            const int v = (i * 37 + depth) % 256;
            values.push_back(v);
            // CH2 gets the complement 255 - v, so a mix-up between the two channel averages would
            // show.
            Decode(Flat(v), Flat(255 - v));
        }
        const auto last = values.end() - depth;
        const int sum1 = std::accumulate(last, values.end(), 0);
        int sum2 = 0;
        for (auto it = last; it != values.end(); ++it) sum2 += 255 - *it;
        EXPECT_EQ(Ch1(100), sum1 / depth) << "depth " << depth;
        EXPECT_EQ(Ch2(100), sum2 / depth) << "depth " << depth;
        EXPECT_EQ(Ch1(4095), sum1 / depth) << "depth " << depth;
        // After depth + 3 writes the column has wrapped to 3 % depth: 1 for depth 2 and 3 for
        // depths 4, 8 and 128.
        EXPECT_EQ(RecordPipeline.Averaging.Column, (depth + 3) % depth);
    }
}

// Averaging works per entry: at sample 250 the four ramps hold 250, 251, 253 and 4 (Ramp(10) has
// wrapped), so the expected code is 758 / 4 = 189, far from any single frame.
TEST(FrameDecode, AveragingDepthFourAveragesPerEntry) {
    RecordBuffers.AveragingRing.assign(std::size_t(kSampleStoreSize) * 128, 0);
    SwitchAveragingOn(4);
    const Record frames[] = {Ramp(0), Ramp(1), Ramp(3), Ramp(10)};
    for (const Record& f : frames) Decode(f, Flat(9));
    for (int k : {0, 1, 250, 251, 252, 253, 4095}) {
        int sum = 0;
        for (const Record& f : frames) sum += f[std::size_t(k)];
        EXPECT_EQ(Ch1(k), sum / 4) << "sample " << k;
    }
}

TEST(FrameDecode, AveragingJustSwitchedOnIgnoresOldRingColumns) {
    // The ring is full of stale codes from an earlier run.
    RecordBuffers.AveragingRing.assign(std::size_t(kSampleStoreSize) * 128, 250);
    // Columns not yet written since switching on are left out, so the first frame shows 10 instead
    // of a mix with the stale 250s.
    SwitchAveragingOn(8);
    Decode(Flat(10), Flat(20));
    EXPECT_EQ(Ch1(0), 10);
    EXPECT_EQ(Ch2(0), 20);
    EXPECT_EQ(RecordBuffers.Samples[8192], 0);  // the carried entry keeps its own value
    // The second frame is averaged with the first only: (10 + 30) / 2 = 20.
    Decode(Flat(30), Flat(20));
    EXPECT_EQ(Ch1(0), 20);

    // Switching to another depth mid-run starts afresh, even if the handler
    // forgot to reset the column.
    RecordPipeline.Averaging.Depth = 4;
    // After the depth change only the new frame counts, so sample 7 shows 100 and not a mix with
    // 10 and 30.
    Decode(Flat(100), Flat(100));
    EXPECT_EQ(Ch1(7), 100);

    // Averaging off for a frame, then on again with the same depth and column.
    RecordPipeline.Averaging.On = 0;
    // Neither the 1 decoded while averaging was off nor the earlier 100 enters the mean once it is
    // back on.
    Decode(Flat(1), Flat(1));
    RecordPipeline.Averaging.On = 1;
    Decode(Flat(200), Flat(200));
    EXPECT_EQ(Ch1(7), 200);
}

// With Primed clear, the first frame is shown unaveraged and sets Primed; the ring then starts
// from the second frame, so the third gives (60 + 81) / 2 = 70.5, floored to 70, with 40 left out.
TEST(FrameDecode, UnprimedAveragingShowsTheFrameAndPrimes) {
    RecordBuffers.AveragingRing.assign(std::size_t(kSampleStoreSize) * 128, 0);
    RecordPipeline.Averaging.On = 1;
    RecordPipeline.Averaging.Depth = 2;
    RecordPipeline.Averaging.Primed = 0;
    Decode(Flat(40), Flat(40));
    EXPECT_EQ(RecordPipeline.Averaging.Primed, 1);
    EXPECT_EQ(Ch1(3), 40);
    Decode(Flat(60), Flat(60));
    EXPECT_EQ(Ch1(3), 60);  // the ring started with this frame
    Decode(Flat(81), Flat(60));
    EXPECT_EQ(Ch1(3), 70);
}

TEST(FrameDecode, NoAveragingDuringAutoset) {
    RecordBuffers.AveragingRing.assign(std::size_t(kSampleStoreSize) * 128, 0);
    SwitchAveragingOn(2);
    // One frame of 100 is in the depth-2 ring; during autoset the next frame is shown as 0 instead
    // of (100 + 0) / 2 = 50.
    Decode(Flat(100), Flat(0));
    Acquisition().BeginAutoset();
    Decode(Flat(0), Flat(0));
    EXPECT_EQ(Ch1(0), 0);
    // Ending the autoset keeps later tests from running inside one.
    Acquisition().EndAutoset();
}

// ---- Noise Reject ----

class NoiseReject : public ::testing::Test {
protected:
    // Every Noise Reject test starts in Run with Noise Reject on, the trigger set as these tests
    // treat it (source 0x10 on CH1, edge 0x20 rising), and the count, last edge and both slot
    // indices at zero.
    void SetUp() override {
        RecordPipeline.NoiseReject.On = 1;
        Acquisition().Begin(AcquisitionState::Run);
        instrument.settings.TriggerMode = 0x00;
        instrument.settings.TriggerSource = 0x10;
        instrument.settings.TriggerEdge = 0x20;
        RecordPipeline.NoiseReject.Count = 0;
        RecordPipeline.NoiseReject.LastEdge = 0;
        RecordPipeline.NoiseReject.WriteSlot = 0;
        RecordPipeline.NoiseReject.ReadSlot = 0;
    }
    // A CH1 record whose samples 1000..1024 are `a` and 1025..1049 are `b`,
    // marked with `tag` elsewhere.
    static Record Edge(int a, int b, int tag) {
        // Only samples 1000..1049 carry the edge; the tag fills the rest, so an entry such as 2000
        // shows which frame a slot or the display holds.
        Record r = Flat(tag);
        for (int k = 1000; k < 1025; ++k) r[std::size_t(k)] = a;
        for (int k = 1025; k < 1050; ++k) r[std::size_t(k)] = b;
        return r;
    }
};

TEST_F(NoiseReject, FirstAcceptedFrameFillsAllThreeSlots) {
    Decode(Edge(10, 20, 7), Flat(3));
    EXPECT_EQ(RecordPipeline.NoiseReject.Count, 1);
    // The edge is the difference of the two 25-sample sums: 25 * 20 - 25 * 10 = 250.
    EXPECT_EQ(RecordPipeline.NoiseReject.LastEdge, 25 * 10);
    EXPECT_EQ(RecordPipeline.NoiseReject.WriteSlot, 1);
    EXPECT_EQ(RecordPipeline.NoiseReject.ReadSlot, 1);
    for (int s = 0; s < 3; ++s) {
        // Each slot holds a whole 8192-entry record in the Samples layout with CH1 at +4096, so
        // entry 2000 shows the CH1 tag and entry 100 the CH2 code.
        EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(s * 8192 + 4096 + 2000)], 7) << "slot " << s;
        EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(s * 8192 + 100)], 3) << "slot " << s;
    }
    EXPECT_EQ(Ch1(2000), 7);
    // Entry 1000 lies inside the edge, so the display holds the full frame and not only its tag.
    EXPECT_EQ(Ch1(1000), 10);
}

TEST_F(NoiseReject, RejectedFrameChangesNoSlotButTheDisplayAdvances) {
    Decode(Edge(10, 20, 7), Flat(3));  // accepted, all slots
    // Falling edge on a rising trigger: rejected.
    Decode(Edge(30, 20, 99), Flat(99));
    // A rejected frame leaves Count and WriteSlot alone but still moves ReadSlot from 1 to 2.
    EXPECT_EQ(RecordPipeline.NoiseReject.Count, 1);
    EXPECT_EQ(RecordPipeline.NoiseReject.WriteSlot, 1);
    EXPECT_EQ(RecordPipeline.NoiseReject.ReadSlot, 2);
    // The rejected frame's 99 reaches neither the display nor any slot.
    EXPECT_EQ(Ch1(2000), 7);  // slot 1 shown
    for (int s = 0; s < 3; ++s) EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(s * 8192 + 4096 + 2000)], 7);
}

// Counts 1 and 2 both fill every slot. From the third accepted frame on, a similar edge (250, 275,
// 300 here) writes only WriteSlot, here slot 2, and both indices then wrap to 0.
TEST_F(NoiseReject, SimilarEdgesGoIntoOneSlotEachAndTheSecondFillsAll) {
    Decode(Edge(10, 20, 7), Flat(3));  // count 1, all slots, read 0 -> 1
    Decode(Edge(10, 21, 8), Flat(3));  // count 2: all slots again
    for (int s = 0; s < 3; ++s) EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(s * 8192 + 4096 + 2000)], 8);
    Decode(Edge(10, 22, 9), Flat(3));  // count 3, similar edge: slot 2 only
    EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(2 * 8192 + 4096 + 2000)], 9);
    EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(0 * 8192 + 4096 + 2000)], 8);
    EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(1 * 8192 + 4096 + 2000)], 8);
    EXPECT_EQ(RecordPipeline.NoiseReject.WriteSlot, 0);
    EXPECT_EQ(RecordPipeline.NoiseReject.ReadSlot, 0);
    // A much steeper edge (more than five times the last) fills all slots.
    Decode(Edge(0, 200, 11), Flat(3));
    // The previous edge was 25 * 12 = 300 and this one is 25 * 200 = 5000, well past 5 * 300 =
    // 1500.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(s * 8192 + 4096 + 2000)], 11);
}

// An accepted frame fills all three slots only when its edge differs from
// the last accepted one by more than a factor of five either way; at
// exactly five times (or a fifth) it takes its one slot.
struct EdgeRatioCase {
    // Used as the test-name suffix and by PrintTo.
    const char* name;
    int a, b;   // samples 1000..1024 and 1025..1049
    int bump;   // added to sample 1049: the edge |A - B| is 25 (b - a) + bump
    // Whether slots 0 and 1 take the third frame as well as slot 2.
    bool fillsAll;
};

// gtest calls this to print a failing parameter, so a failure names the case instead of dumping
// the struct's bytes.
void PrintTo(const EdgeRatioCase& c, std::ostream* os) { *os << c.name; }

// Reuses NoiseReject's SetUp, so every parameter starts from the same Run state and zeroed
// counters.
class NoiseRejectEdgeRatio : public NoiseReject, public ::testing::WithParamInterface<EdgeRatioCase> {};

TEST_P(NoiseRejectEdgeRatio, OnlyAnEdgeBeyondFiveTimesEitherWayFillsEverySlot) {
    const EdgeRatioCase& c = GetParam();
    // Two accepted frames with edge 250: the second fills every slot (the
    // second accepted frame always does), the next frame writes slot 2.
    Decode(Edge(10, 20, 7), Flat(3));
    // With edge 250 twice, WriteSlot ends at 2, the slot that a non-filling third frame writes
    // alone.
    Decode(Edge(10, 20, 8), Flat(3));
    ASSERT_EQ(RecordPipeline.NoiseReject.LastEdge, 250);
    ASSERT_EQ(RecordPipeline.NoiseReject.WriteSlot, 2);
    // The bump goes on sample 1049, in the second half, so it changes the edge one code at a time;
    // for example, 10 and 60 with bump 1 give 1251, one past five times 250.
    Record frame = Edge(c.a, c.b, 9);
    frame[1049] += c.bump;
    Decode(frame, Flat(3));
    ASSERT_EQ(RecordPipeline.NoiseReject.Count, 3) << "the frame must be accepted";
    EXPECT_EQ(RecordPipeline.NoiseReject.LastEdge, 25 * (c.b - c.a) + c.bump);
    EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(2 * 8192 + 4096 + 2000)], 9);
    // Slots 0 and 1 keep the second frame's tag 8 unless the new edge was far enough from 250 to
    // fill every slot.
    const int expectedOther = c.fillsAll ? 9 : 8;
    for (int s : {0, 1})
        EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[std::size_t(s * 8192 + 4096 + 2000)], expectedOther) << "slot " << s;
}

// The cases bracket both sides of the factor of five: 1250 ties and 1251 exceeds it, while 5 * 50
// = 250 ties and 5 * 49 = 245 falls short. The name generator turns each case's name into its test
// name.
INSTANTIATE_TEST_SUITE_P(
    FrameDecode, NoiseRejectEdgeRatio,
    ::testing::Values(EdgeRatioCase{"SteeperExactlyFiveTimes", 10, 60, 0, false},         // 1250 = 5 x 250
                      EdgeRatioCase{"SteeperJustBeyondFiveTimes", 10, 60, 1, true},       // 1251
                      EdgeRatioCase{"ShallowerExactlyAFifth", 10, 12, 0, false},          // 5 x 50 = 250
                      EdgeRatioCase{"ShallowerJustBelowAFifth", 10, 12, -1, true},        // 5 x 49 < 250
                      EdgeRatioCase{"SimilarEdge", 10, 21, 0, false}),                    // 275
    [](const ::testing::TestParamInfo<EdgeRatioCase>& info) { return std::string(info.param.name); });

// Source 0x00 with edge 0x00 is treated as a falling CH2 trigger: the falling Edge(200, 100) is
// accepted and shown, and the rising one after it is rejected, leaving Count at 1.
TEST_F(NoiseReject, FallingTriggerOnCh2AcceptsFallingEdges) {
    instrument.settings.TriggerSource = 0x00;
    instrument.settings.TriggerEdge = 0x00;
    Decode(Flat(1), Edge(200, 100, 5));
    EXPECT_EQ(RecordPipeline.NoiseReject.Count, 1);
    EXPECT_EQ(Ch2(3000), 5);
    Decode(Flat(1), Edge(100, 200, 6));
    EXPECT_EQ(RecordPipeline.NoiseReject.Count, 1);
}

// Trigger mode 0x40, or the Single state, keeps Noise Reject out of the path: Count stays 0 and
// the frame is decoded straight into the display.
TEST_F(NoiseReject, InactiveWithoutTriggerOrOutsideRun) {
    instrument.settings.TriggerMode = 0x40;
    Decode(Edge(10, 20, 7), Flat(3));
    EXPECT_EQ(RecordPipeline.NoiseReject.Count, 0);
    instrument.settings.TriggerMode = 0x00;
    Acquisition().Begin(AcquisitionState::Single);
    Decode(Edge(10, 20, 7), Flat(3));
    EXPECT_EQ(RecordPipeline.NoiseReject.Count, 0);
    EXPECT_EQ(Ch1(2000), 7);  // decoded the normal way
}

// ---- history ----

TEST(FrameDecode, HistoryRingHoldsTheLast1001RecordsAndWraps) {
    // Length 1000 gives columns 0..1000, 1001 in all; the record at i = 1000 fills column 1000,
    // the write index wraps to 0, and the record at i = 1001 overwrites column 0.
    RecordPipeline.History.Length = 1000;
    RecordPipeline.History.WriteIndex = 0;
    RecordPipeline.History.Armed = 1;
    for (int i = 0; i < 1002; ++i) {
        Decode(Flat(i % 256), Flat((i + 1) % 256));
        if (i == 1000) {
            EXPECT_EQ(RecordPipeline.History.ShownIndex, 1000);
            EXPECT_EQ(RecordPipeline.History.WriteIndex, 0);
        }
    }
    EXPECT_EQ(RecordPipeline.History.ShownIndex, 0);
    EXPECT_EQ(RecordPipeline.History.WriteIndex, 1);
    // HistoryRecord(column) holds a record in the Samples layout, so entry 4096 + 5 is CH1 sample
    // 5 and entry 5 is CH2 sample 5.
    auto at = [](int entry, int column) { return RecordBuffers.HistoryRecord(column)[entry]; };
    EXPECT_EQ(at(4096 + 5, 0), 1001 % 256);  // record 1002 overwrote column 0
    EXPECT_EQ(at(5, 0), 1002 % 256);
    EXPECT_EQ(at(4096 + 5, 1000), 1000 % 256);
    // Columns 999 and 1000 still hold the records written just before the wrap.
    EXPECT_EQ(at(4096 + 5, 999), 999 % 256);
}

// A disarmed history drops exactly one record and re-arms; the next record goes to column 5, which
// becomes the shown column, and WriteIndex moves on to 6.
TEST(FrameDecode, DisarmedHistorySkipsOneRecord) {
    RecordPipeline.History.WriteIndex = 5;
    RecordPipeline.History.Armed = 0;
    Decode(Flat(1), Flat(1));
    EXPECT_EQ(RecordPipeline.History.WriteIndex, 5);
    EXPECT_EQ(RecordPipeline.History.Armed, 1);
    Decode(Flat(2), Flat(2));
    EXPECT_EQ(RecordPipeline.History.WriteIndex, 6);
    EXPECT_EQ(RecordPipeline.History.ShownIndex, 5);
    EXPECT_EQ(RecordBuffers.HistoryRecord(5)[4096], 2);
}

// ---- modes ----

TEST(FrameDecode, SpectrumModeFillsTheFftInputOnly) {
    // In spectrum mode the decoder writes record-order samples to both FFT inputs and changes
    // neither Samples, pre-filled with 17, nor the history index; samples 0, 31, 32 and 4095 sit
    // at the rotation's wrap points.
    RecordPipeline.FftMode = 1;
    RecordPipeline.History.WriteIndex = 0;
    RecordBuffers.Samples.fill(17);
    Decode(Ramp(0), Ramp(5));
    for (int k : {0, 31, 32, 4095}) {
        EXPECT_EQ(RecordBuffers.FftInputCh1()[k], k % 256);
        EXPECT_EQ(RecordBuffers.FftInputCh2()[k], (k + 5) % 256);
    }
    EXPECT_EQ(Ch1(10), 17);
    EXPECT_EQ(RecordPipeline.History.WriteIndex, 0);
}

TEST(FrameDecode, NothingIsDecodedInDemoModeOrWhileReplaying) {
    // Each pass raises one of the two flags and clears the other; either one alone stops decoding,
    // so Samples keeps its 17 fill.
    for (int which = 0; which < 2; ++which) {
        DeviceLink.Demo = which == 0;
        RecordPipeline.ReplayingLoadedRecord = which == 1;
        RecordBuffers.Samples.fill(17);
        Decode(Flat(1), Flat(1));
        EXPECT_EQ(Ch1(0), 17);
    }
}

TEST(FrameDecode, SettingsChangeRestartsSpectrumAccumulation) {
    // A settings change resets spectrum accumulation: both restart counters are set, and the
    // vector weight goes from 0.05 to 0.5 with a complement of 0.5.
    ProgramLife.LastSettings.Changed = 1;
    RecordPipeline.SpectrumAveraging.AverageRestart = 0;
    RecordPipeline.SpectrumAveraging.HistoryRestart = 0;
    RecordPipeline.SpectrumAveraging.VectorWeight = 0.05;
    Decode(Flat(1), Flat(1));
    EXPECT_EQ(RecordPipeline.SpectrumAveraging.AverageRestart, 3);
    EXPECT_EQ(RecordPipeline.SpectrumAveraging.HistoryRestart, 2);
    EXPECT_EQ(RecordPipeline.SpectrumAveraging.VectorWeight, 0.5);
    EXPECT_EQ(RecordPipeline.SpectrumAveraging.VectorComplement, 0.5);
}

// ---- logic-level view ----

TEST(FrameDecode, DigitalDisplayExpandsEachSampleIntoEightBitPoints) {
    // With the grabber on, each source sample from DigitalStart + 10 on becomes eight entries from
    // 1024 on, bit 0 first. CH1 draws a set bit as 224 and a clear one as 160, and CH2 as 96 and
    // 32, so 0b10000001 gives 224 at both ends.
    RecordPipeline.DigitalGrabberOn = 1;
    ScopeView.Horizontal.DigitalStart = 1024;
    Record ch1 = Flat(0), ch2 = Flat(0);
    ch1[1034] = 0b10000001;  // first source sample: ScopeView.Horizontal.DigitalStart + 10
    ch2[1034] = 0b00000110;
    ch1[500] = 77;
    Decode(ch1, ch2);
    const int ch1Bits[8] = {224, 160, 160, 160, 160, 160, 160, 224};
    const int ch2Bits[8] = {32, 96, 96, 32, 32, 32, 32, 32};
    for (int b = 0; b < 8; ++b) {
        EXPECT_EQ(Ch1(1024 + b), ch1Bits[b]) << "bit " << b;
        EXPECT_EQ(Ch2(1024 + b), ch2Bits[b]) << "bit " << b;
    }
    EXPECT_EQ(Ch1(500), 77);       // below 1024 the decoded samples stay
    // 384 * 8 = 3072 entries cover 1024..4095; the source is 0 there, so the last entry is CH1's
    // low level, 160.
    EXPECT_EQ(Ch1(4095), 160);     // 384 samples fill up to 4095
    // RawFrameCopy keeps the record before expansion, in the Samples layout.
    EXPECT_EQ(RecordBuffers.RawFrameCopy[4096 + 1034], 0b10000001);
}

TEST(FrameDecode, DigitalDisplayEmptiesTheRestWhenTheSourceRunsOut) {
    // Starting at 4080 leaves six source samples, 4090..4095, which fill 48 entries, 1024..1071;
    // entry 1071 is bit 7 of 255, drawn high, and every entry after it is set to 0.
    RecordPipeline.DigitalGrabberOn = 1;
    ScopeView.Horizontal.DigitalStart = 4080;
    Decode(Flat(255), Flat(255));
    EXPECT_EQ(Ch1(1071), 224);
    EXPECT_EQ(Ch2(1071), 96);
    for (int e : {1072, 2000, 4095}) {
        EXPECT_EQ(Ch1(e), 0) << e;
        EXPECT_EQ(Ch2(e), 0) << e;
    }
}

}  // namespace
