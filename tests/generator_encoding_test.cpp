// The generator's device encodings: control bytes, tuning words, sweep
// increment and dwell, the frequency block and the packets built from them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "generator/gen_encoding.h"
#include "generator/gen_state.h"

using gen::Bytes;

TEST(GeneratorEncoding, AmplitudeCodeAtTheEndsAndBetween) {
    struct Case {
        double vpp;
        int code;
    } cases[] = {
        {0.2, 2},  {0.5, 12},  {1.0, 28},  {2.5, 77},
        {4.0, 125}, {6.0, 190}, {7.9, 252}, {8.0, 255},
    };
    for (const auto& c : cases) EXPECT_EQ(gen::AmplitudeCode(c.vpp), c.code) << c.vpp << " Vpp";
}

TEST(GeneratorEncoding, AmplitudeOutsideTheRangeIsLimitedNotWrapped) {
    // Below the smallest amplitude the formula goes negative, above the
    // largest past 255; either would wrap into a wrong byte.
    for (double vpp : {0.0, 0.1, -3.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(gen::AmplitudeCode(vpp), 2) << vpp << " Vpp";
    for (double vpp : {8.01, 10.0, 100.0, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(gen::AmplitudeCode(vpp), 255) << vpp << " Vpp";
}

TEST(GeneratorEncoding, RangeByteCarriesTheRangeCodeAndTheFixedBits) {
    // Range codes of the eight ranges: 500k 0, 50k 7, 5k 6, 500Hz 1, 50Hz 2,
    // 5Hz 3, 0.5Hz 4, 0.05Hz 5.
    const int expected[8] = {0x47, 0x4F, 0x57, 0x5F, 0x67, 0x6F, 0x77, 0x7F};
    for (int code = 0; code < 8; ++code) EXPECT_EQ(gen::RangeByte(code), expected[code]) << code;
}

TEST(GeneratorEncoding, OutputByteLeavesTheSyncBitOutForSineAndTriangle) {
    struct Case {
        int onCode;
        bool sync;
        int trim;
        int mode;
        int byte;
    } cases[] = {
        {2, false, 3, genmode::Sine, 0x23},
        {2, true, 3, genmode::Sine, 0x23},
        {2, true, 3, genmode::Triangle, 0x23},
        {2, true, 3, genmode::Square, 0x2B},
        {2, true, 0, genmode::SinX, 0x28},
        {0, true, 5, genmode::Library, 0x0D},
        {0, false, 8, genmode::Square, 0x07},   // trim 8 is sent as 7
        {2, false, 12, genmode::Square, 0x27},  // never spills into the sync or output bits
        {2, false, -1, genmode::Square, 0x20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gen::OutputByte(c.onCode, c.sync, c.trim, c.mode), c.byte)
            << "on " << c.onCode << " sync " << c.sync << " trim " << c.trim << " mode " << c.mode;
}

TEST(GeneratorEncoding, SweepByte) {
    EXPECT_EQ(gen::SweepByte(true, 0), 8);
    EXPECT_EQ(gen::SweepByte(false, 0), 0);
    EXPECT_EQ(gen::SweepByte(true, 1), 9);
    EXPECT_EQ(gen::SweepByte(false, 7), 7);
}

TEST(GeneratorEncoding, TuningWordsAreTruncated) {
    struct Case {
        double hz;
        std::uint64_t word;
    } cases[] = {
        {0, 0},
        {0.05, 35184},               // 35184.37
        {1, 703687},                 // 703687.44
        {123.456, 86874436},
        {1000, 703687441},           // 703687441.78
        {1000000, 703687441776ull},  // 703687441776.64
    };
    for (const auto& c : cases) EXPECT_EQ(gen::TuningWord(c.hz), c.word) << c.hz << " Hz";
    // 400 MHz would need 49 bits; the word stays within 48.
    EXPECT_EQ(gen::TuningWord(400e6), gen::kMaxTuningWord);
    EXPECT_EQ(gen::TuningWord(-5), 0u);
}

TEST(GeneratorEncoding, SweepIncrementAndDwell) {
    EXPECT_EQ(gen::SweepIncrement(1000, 10000, 10, false), 66408278665ull);
    EXPECT_EQ(gen::SweepIncrement(1000, 10000, 10, true), 2075258708ull);
    EXPECT_EQ(gen::SweepDwell(10, false), 100000u);
    EXPECT_EQ(gen::SweepDwell(10, true), 12500u);
    // A sweep that does not move still steps by 1.
    EXPECT_EQ(gen::SweepIncrement(5000, 5000, 10, false), 1u);
    EXPECT_EQ(gen::SweepIncrement(5000, 1000, 10, true), 1u);
    // The fastest, widest sweep the fields allow still fits.
    EXPECT_EQ(gen::SweepIncrement(0.0001, 1000000, 0.001, false), 73786976287459520ull);
    // Dwell ticks are rounded half to even; the logarithmic dwell divides
    // with the remainder dropped.
    EXPECT_EQ(gen::SweepDwell(0.00125, false), 12u);  // 12.5
    EXPECT_EQ(gen::SweepDwell(0.00125, true), 1u);
    EXPECT_EQ(gen::SweepDwell(0.001, false), 10u);
    EXPECT_EQ(gen::SweepDwell(200000, false), 2000000000u);
    EXPECT_EQ(gen::SweepDwell(0.0157, true), 19u);  // 157 / 8
}

TEST(GeneratorEncoding, FrequencyBlockLayout) {
    gen::FrequencyBlock b;
    b.increment = 0x0102030405060708ull;
    b.tuningWord = 703687441;  // 1 kHz
    b.dwell = 100000;
    b.flags = 2;
    const auto bytes = gen::EncodeFrequencyBlock(b);
    const std::array<std::uint8_t, 19> expected{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // increment
                                                0x11, 0x6B, 0xF1, 0x29, 0x00, 0x00,              // tuning word
                                                0xA0, 0x86, 0x01, 0x00,                          // dwell
                                                0x02};
    EXPECT_EQ(bytes, expected);
}

TEST(GeneratorEncoding, PacketsHaveTheirHeaders) {
    EXPECT_EQ(gen::ControlPacket({125, 0x4F, 0x23, 8}), (Bytes{0x0E, 0x05, 0x04, 125, 0x4F, 0x23, 8}));

    gen::FrequencyBlock b;
    b.tuningWord = gen::TuningWord(1000);
    const Bytes f = gen::FrequencyPacket(b);
    ASSERT_EQ(f.size(), 22u);
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 3), (Bytes{0x0E, 0x02, 0x13}));
    EXPECT_EQ(Bytes(f.begin() + 3, f.begin() + 11), Bytes(8, 0));  // no sweep
    EXPECT_EQ(Bytes(f.begin() + 11, f.begin() + 17), (Bytes{0x11, 0x6B, 0xF1, 0x29, 0x00, 0x00}));
    EXPECT_EQ(Bytes(f.begin() + 17, f.end()), (Bytes{0xA0, 0x86, 0x01, 0x00, 0x00}));

    EXPECT_EQ(gen::FlatWaveformData(0x7F), Bytes(512, 0x7F));
}

TEST(GeneratorEncoding, WaveformDataIsEverySixteenthEntryOfThePeriod) {
    std::vector<std::int32_t> table(kDeviceTableSize);
    for (int i = 0; i < kDeviceTableSize; ++i) table[i] = (i / 16) % 256 + (i % 16 ? 1000 : 0);
    const Bytes data = gen::WaveformData(table.data());
    ASSERT_EQ(data.size(), 512u);
    for (int k = 0; k < 512; ++k) ASSERT_EQ(data[k], k % 256) << k;
}
