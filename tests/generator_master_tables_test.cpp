// One-period master tables: spot values of every built-in waveform, the
// duty split of the skewed triangle, the chirp's rates and the Wave Editor's
// preview codes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "generator/gen_state.h"
#include "generator/master_tables.h"

namespace {
struct Spot {
    int index;
    int value;
};

class MasterTables : public ::testing::Test {
protected:
    // Entries past the period keep a marker, so a filler that writes too far
    // shows.
    MasterTables() : table(kMasterTableSize, 12345) {}
    void ExpectSpots(std::initializer_list<Spot> spots) {
        for (const Spot& s : spots) EXPECT_EQ(table[size_t(s.index)], s.value) << "entry " << s.index;
    }
    // Entries of the period are positive exactly from `first` to `last`.
    void ExpectPositiveFromTo(int first, int last) {
        for (int i = 0; i <= kMasterPeriod; ++i)
            ASSERT_EQ(table[size_t(i)] > 0, i >= first && i <= last) << "entry " << i;
    }
    // Indexes where the sign changes between neighbours in [from, to).
    std::vector<int> SignChanges(int from, int to) const {
        std::vector<int> at;
        for (int i = from + 1; i < to; ++i)
            if ((table[size_t(i - 1)] < 0) != (table[size_t(i)] < 0)) at.push_back(i);
        return at;
    }
    std::vector<std::int16_t> table;
};
}  // namespace

TEST_F(MasterTables, Sine) {
    gen::FillSine(table.data());
    ExpectSpots({{0, 0}, {1, 6}, {1000, 6392}, {3333, 19945}, {8000, 32766}, {12345, 21548},
                 {16000, 0}, {24000, -32766}, {31999, -6}, {32000, 0}, {32001, 12345}});
}

TEST_F(MasterTables, SkewAtHalfDuty) {
    gen::FillSkew(table.data(), 50);
    ExpectSpots({{0, -32762}, {7999, 0}, {8000, 4}, {15999, 32766}, {16000, 32762}, {24000, -4},
                 {32000, -32766}, {32001, 12345}});
    // Positive in the middle half only: the square is low for 50 %.
    ExpectPositiveFromTo(8000, 23998);
}

TEST_F(MasterTables, SkewAtTenPercentIsLowAtBothEnds) {
    gen::FillSkew(table.data(), 10);
    ExpectSpots({{0, -6549}, {1598, -4}, {1599, 0}, {1600, 4}, {16000, 32766}, {30399, 0},
                 {30400, -4}, {32000, -6557}});
    ExpectPositiveFromTo(1600, 30398);
}

TEST_F(MasterTables, SinXHasItsNegativeMainLobeInTheMiddle) {
    gen::FillSinX(table.data());
    // x = -1 and x = +1 on either side of the skipped x = 0.
    ExpectSpots({{0, -975}, {1000, 490}, {15999, -32155}, {16000, -32155}, {16001, -32155},
                 {20000, -3598}, {32000, -975}, {32001, 12345}});
    int lowest = 0;
    for (int i = 0; i <= 32000; ++i) lowest = std::min<int>(lowest, table[size_t(i)]);
    EXPECT_EQ(lowest, -32155);
}

TEST_F(MasterTables, ConstantLevels) {
    gen::FillConstant(table.data(), kFullScale);
    ExpectSpots({{0, 32766}, {16000, 32766}, {32000, 32766}, {32001, 12345}});
    gen::FillConstant(table.data(), -kFullScale);
    ExpectSpots({{0, -32766}, {32000, -32766}});
}

TEST_F(MasterTables, ChirpRunsFromTwoToTwentyCyclesPerTable) {
    gen::FillSweepChirp(table.data(), 1000, 10000);
    ExpectSpots({{0, 0}, {1, -13}, {100, -1274}, {4096, -20784}, {16383, -32766}, {32767, 0}});
    // The rate grows linearly from 2 to 20 cycles per 32,767 entries, so
    // the phase i (2 + 9 i / 32767) / 32767 reaches its first half cycle at
    // entry 4,897, and the last half period is about 32767 / 20 / 2 = 819
    // entries (a little more, being measured over the last half cycle).
    const auto changes = SignChanges(1, kMasterTableSize);
    ASSERT_GE(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 4897, 2);
    const int lastHalfPeriod = changes.back() - changes[changes.size() - 2];
    EXPECT_GE(lastHalfPeriod, 819);
    EXPECT_LE(lastHalfPeriod, 860);
    // 20 cycles at the end, 2 at the start: about 11 cycles in all.
    EXPECT_NEAR(double(changes.size()) / 2, 11, 0.5);
}

TEST_F(MasterTables, ChirpOfAZeroOrNegativeFrequencyHasNoNaN) {
    for (auto [start, stop] : {std::pair{0.0, 10000.0}, {0.0, 0.0}, {-5.0, 100.0}, {100.0, -1.0}}) {
        std::fill(table.begin(), table.end(), std::int16_t(12345));
        gen::FillSweepChirp(table.data(), start, stop);
        // A NaN would turn into an arbitrary entry; the limited start of
        // 0.0001 Hz shows as the lower frequency's two cycles per table.
        for (int i = 0; i < kMasterTableSize; ++i)
            ASSERT_LE(std::abs(table[size_t(i)]), kFullScale) << "entry " << i;
        EXPECT_EQ(table[0], 0);
    }
}

TEST(MasterTablesEditor, PreviewCodesRoundHalvesToEven) {
    std::vector<std::int16_t> editor(kMasterTableSize, 0);
    gen::FillSine(editor.data());
    std::vector<std::int32_t> preview(kMasterTableSize, -1);
    gen::FillEditorPreview(editor.data(), preview.data());
    EXPECT_EQ(preview[0], 128);      // 127.5
    EXPECT_EQ(preview[8000], 0);     // 0.5
    EXPECT_EQ(preview[24000], 254);  // 254.5
    // The period wraps at 32,000: entry 32,767 repeats entry 767.
    EXPECT_EQ(preview[32000], preview[0]);
    EXPECT_EQ(preview[32767], preview[767]);
    EXPECT_EQ(preview[32767], 108);
}
