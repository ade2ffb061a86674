// Records published to "ShareDSOData": the slot image of a record, the
// tables behind its header, a record from the running engine in scope and
// spectrum mode, and readers that never see half of one record and half of
// the next.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bridge/program_blocks.h"
#include "bridge/shared_record.h"
#include "tests/support/external_control.h"
#include "tests/support/program_fixture.h"

namespace {

namespace dso = shm::dso;

std::vector<std::int32_t> Half(shm::SharedBlock& b, int first) {
    std::vector<std::int32_t> v(dso::kHalf);
    EXPECT_TRUE(shm::ReadRecordHalf(b, first, v.data()));
    return v;
}

class PublishedRecord : public ::testing::Test {
protected:
    void SetUp() override { p.Start(); }
    // RecordBuffers.Samples filled with a ramp that tells the entries apart.
    void FillStore(int seed) {
        for (int i = 0; i < 8192; ++i) RecordBuffers.Samples[std::size_t(i)] = (i * 7 + seed) & 0xFF;
    }
    test::ProgramFixture p;
    test::PeerBlocks peer;
};

TEST_F(PublishedRecord, SlotsHoldHeaderAndCodesOfBothChannels) {
    instrument.settings.Ch1VoltsPerDiv = 30;  // 10 mV/div
    instrument.settings.Ch2VoltsPerDiv = 1;   // 3 V/div
    instrument.settings.TimebaseCode = 82;    // 1 ms/div
    instrument.groundLevel.Ch1 = 100;
    instrument.groundLevel.Ch2 = 128;
    FillStore(3);
    mainWindow->SaveShareData();
    EXPECT_EQ(peer.dso.Get(dso::kDataReady), 1);
    const auto ch2 = Half(peer.dso, dso::kCh2);
    const auto ch1 = Half(peer.dso, dso::kCh1);
    EXPECT_EQ(ch2[0], 125000);
    EXPECT_EQ(ch2[1], 24000);
    EXPECT_EQ(ch2[2], 127);
    EXPECT_EQ(ch1[0], 125000);
    EXPECT_EQ(ch1[1], 80);
    EXPECT_EQ(ch1[2], 155);
    for (int i = 0; i < 4096; ++i) {
        ASSERT_EQ(ch2[std::size_t(i) + 3], RecordBuffers.Samples[std::size_t(i)]) << i;
        ASSERT_EQ(ch1[std::size_t(i) + 3], RecordBuffers.Samples[std::size_t(i) + 4096]) << i;
    }
    EXPECT_EQ(peer.dso.Get(dso::kDataReady), 0) << "reading clears DataReady";
}

TEST_F(PublishedRecord, HeaderTables) {
    struct Case {
        int voltsCode, fullScale;
        int timebaseCode, rate;
    };
    const Case cases[] = {{1, 24000, 5, 250},          {27, 8000, 93, 1250},     {11, 2400, 81, 62500},
                          {29, 800, 90, 1250000},      {13, 240, 94, 12500000},  {30, 80, 32, 25000000},
                          {27, 8000, 0, 50000000},     {27, 8000, 7, 0 /* no row: no rate */}};
    for (const Case& c : cases) {
        instrument.settings.Ch1VoltsPerDiv = VoltsPerDivCode(c.voltsCode);
        instrument.settings.TimebaseCode = ::TimebaseCode(c.timebaseCode);
        mainWindow->SaveShareData();
        EXPECT_EQ(peer.dso.Get(dso::kCh1 + 1), c.fullScale) << c.voltsCode;
        EXPECT_EQ(peer.dso.Get(dso::kCh1), c.rate) << c.timebaseCode;
        EXPECT_EQ(peer.dso.Get(dso::kCh2), c.rate) << c.timebaseCode;
    }
}

TEST_F(PublishedRecord, TwoRecordsBeforeAReadLeaveTheSecond) {
    FillStore(1);
    mainWindow->SaveShareData();
    FillStore(2);
    mainWindow->SaveShareData();
    EXPECT_EQ(peer.dso.Get(dso::kDataReady), 1);
    const auto ch1 = Half(peer.dso, dso::kCh1);
    EXPECT_EQ(ch1[3], RecordBuffers.Samples[4096]);
    EXPECT_EQ(ch1[3], (4096 * 7 + 2) & 0xFF);
}

// Whole records of one value each, written while another thread reads:
// every read that reports a whole record is one record, whether records
// follow back to back (some reads then run out of retries) or paced.
TEST_F(PublishedRecord, ReadersNeverMixTwoRecords) {
    for (const int pauseUs : {0, 20}) {
        std::atomic<bool> stop{false};
        std::atomic<int> mixed{0}, reads{0}, torn{0};
        std::thread reader([&] {
            std::vector<std::int32_t> half(dso::kHalf);
            while (!stop.load()) {
                const bool whole = shm::ReadRecordHalf(peer.dso, dso::kCh1, half.data());
                ++reads;
                if (!whole) {
                    ++torn;
                    continue;
                }
                // Header slot 2 (ground) carries the record's value too.
                const std::int32_t v = half[3];
                bool same = half[2] == v;
                for (int i = 3; i < dso::kHalf && same; ++i) same = half[std::size_t(i)] == v;
                if (!same) ++mixed;
            }
        });
        std::vector<std::int32_t> codes(8192);
        for (int k = 0; k < 5000 || reads.load() < 300; ++k) {
            std::fill(codes.begin(), codes.end(), k & 0xFF);
            shm::RecordHeader h;
            h.ch1Ground = h.ch2Ground = k & 0xFF;
            shm::PublishRecord(BridgeLink.Blocks.ShareDso, h, codes.data());
            if (pauseUs) std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
        }
        stop = true;
        reader.join();
        EXPECT_EQ(mixed.load(), 0) << "of " << reads.load() << " reads, pause " << pauseUs;
        EXPECT_GT(reads.load() - torn.load(), 0) << "no whole record was read, pause " << pauseUs;
    }
}

// A record published after the reader cleared DataReady is announced again.
TEST_F(PublishedRecord, RecordPublishedDuringAReadIsAnnounced) {
    mainWindow->SaveShareData();
    std::vector<std::int32_t> half(dso::kHalf);
    ASSERT_TRUE(shm::ReadRecordHalf(peer.dso, dso::kCh2, half.data()));
    EXPECT_EQ(peer.dso.Get(dso::kDataReady), 0);
    mainWindow->SaveShareData();
    EXPECT_EQ(peer.dso.Get(dso::kDataReady), 1);
}

// A writer that ended in the middle of a record left the sequence odd: the
// next writer and the readers carry on.
TEST_F(PublishedRecord, SequenceLeftOddByAnEndedWriterDoesNotStopReaders) {
    peer.dso.Set(dso::kSequence, 41);
    FillStore(9);
    mainWindow->SaveShareData();
    EXPECT_EQ(peer.dso.Get(dso::kSequence) % 2, 0);
    EXPECT_EQ(Half(peer.dso, dso::kCh2)[3], RecordBuffers.Samples[0]);
    // Ended mid-record again: the reader gives up after its retries and
    // keeps what it copied.
    peer.dso.Set(dso::kSequence, 43);
    std::vector<std::int32_t> half(dso::kHalf);
    EXPECT_FALSE(shm::ReadRecordHalf(peer.dso, dso::kCh2, half.data()));
    EXPECT_EQ(half[3], RecordBuffers.Samples[0]);
}

class RunningDemo : public ::testing::Test {
protected:
    void SetUp() override {
        p.StartInDemoMode();
        ASSERT_EQ(DeviceLink.Demo, 1);
    }
    test::ProgramFixture p;
    test::PeerBlocks peer;
};

TEST_F(RunningDemo, EveryRecordOfRunIsPublishedInScopeAndSpectrumMode) {
    for (bool spectrum : {false, true}) {
        if (spectrum) mainWindow->displayPanel.ShowSpectrum();
        ASSERT_EQ(RecordPipeline.FftMode, spectrum ? 1 : 0);
        mainWindow->runButton->UserClick();
        peer.dso.Set(dso::kDataReady, 0);
        ASSERT_TRUE(test::RunUntil(p, [&] { return peer.dso.Get(dso::kDataReady) == 1; }));
        mainWindow->runButton->UserClick();
        p.app().RunFor(100);
        const auto ch1 = Half(peer.dso, dso::kCh1);
        const auto ch2 = Half(peer.dso, dso::kCh2);
        EXPECT_EQ(ch1[0], shm::SampleRateOfCode(instrument.settings.TimebaseCode));
        EXPECT_GT(ch1[0], 0);
        for (int i = 0; i < 4096; ++i) {
            ASSERT_EQ(ch2[std::size_t(i) + 3], RecordBuffers.Samples[std::size_t(i)]) << spectrum << " " << i;
            ASSERT_EQ(ch1[std::size_t(i) + 3], RecordBuffers.Samples[std::size_t(i) + 4096]) << spectrum << " " << i;
        }
    }
}

}  // namespace
