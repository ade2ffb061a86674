/*
 * Turns generator settings into the device's control bytes, frequency words and packet bytes. The
 * functions share no state. TruncateTo keeps every double-to-integer conversion in range, and
 * PutLittleEndian lays out the multi-byte fields of the frequency block. ControlPacket,
 * FrequencyPacket and WaveformData produce the finished bytes of one transfer each.
 */
#include "generator/gen_encoding.h"

#include <algorithm>
#include <cmath>

#include "generator/gen_state.h"

namespace gen {

namespace {
// Integer part of a non-negative value, limited to `max`; not-a-number and
// negative values give 0.
std::uint64_t TruncateTo(double v, std::uint64_t max) {
    // Written as !(v > 0) so that NaN also gives 0.
    if (!(v > 0)) return 0;
    // Compared before the cast, because casting a double beyond the integer's range is undefined.
    if (v >= double(max)) return max;
    return std::uint64_t(v);
}

void PutLittleEndian(std::uint8_t* out, std::uint64_t v, int bytes) {
    // The least significant byte goes first.
    for (int i = 0; i < bytes; ++i) out[i] = std::uint8_t(v >> (8 * i));
}
}  // namespace

double ClampAmplitude(double vpp) {
    if (!(vpp >= kMinAmplitude)) return kMinAmplitude;
    return std::min(vpp, kMaxAmplitude);
}

byte AmplitudeCode(double vpp) {
    const double v = ClampAmplitude(vpp);
    // For example, 8 Vpp gives 256 - 1 = 255, and 0.2 Vpp gives 6.4 - 4.12 = 2.28, which rounds to
    // 2.
    const double code = std::nearbyint(32.0 * v - (0.4 * (8.0 - v) + 1.0));
    return byte(std::clamp(code, 0.0, 255.0));
}

// For example, range code 5 gives 40 + 7 + 64 = 111.
byte RangeByte(int rangeCode) { return byte((rangeCode & 7) * 8 + 7 + 64); }

int TrimBits(int amplitudeTrim) { return std::clamp(amplitudeTrim, 0, 7); }

byte OutputByte(int outputOnCode, bool sync, int amplitudeTrim, int mode) {
    const bool syncBit = sync && mode != genmode::Sine && mode != genmode::Triangle;
    // For example, on-code 1 with sync on a square and trim 3 gives 16 + 8 + 3 = 27.
    return byte((outputOnCode & 3) * 16 + (syncBit ? 8 : 0) + TrimBits(amplitudeTrim));
}

byte SweepByte(bool sweepRun, int sweepPhase) { return byte((sweepRun ? 8 : 0) + (sweepPhase & 7)); }

// For example, 1000 Hz times about 703687.44 gives 703687441.
std::uint64_t TuningWord(double hz) { return TruncateTo(kTuningPerHz * hz, kMaxTuningWord); }

std::uint64_t SweepIncrement(double startHz, double stopHz, double seconds, bool logarithmic) {
    const double k = logarithmic ? 32768.0 : 1048576.0;
    const double inc = kTuningPerHz * (stopHz - startHz) * k / (seconds * 10000.0);
    // A stop frequency at or below the start gives an increment of 0 or less, which becomes 1.
    return std::max<std::uint64_t>(1, TruncateTo(inc, ~std::uint64_t(0) >> 1));
}

std::uint32_t SweepDwell(double seconds, bool logarithmic) {
    // For example, 2 s gives 20000 ticks, or 2500 for a logarithmic sweep.
    const double ticks = std::nearbyint(seconds * 10000.0);
    const std::uint32_t dwell = std::uint32_t(TruncateTo(ticks, 0xFFFFFFFFu));
    return logarithmic ? dwell / 8 : dwell;
}

std::array<std::uint8_t, 19> EncodeFrequencyBlock(const FrequencyBlock& block) {
    std::array<std::uint8_t, 19> out{};
    PutLittleEndian(&out[0], block.increment, 8);
    // The limit is applied again because only six bytes hold the tuning word.
    PutLittleEndian(&out[8], std::min(block.tuningWord, kMaxTuningWord), 6);
    PutLittleEndian(&out[14], block.dwell, 4);
    out[18] = block.flags;
    return out;
}

Bytes ControlPacket(const std::array<byte, 4>& block) {
    return {0x0E, 0x05, 0x04, block[0], block[1], block[2], block[3]};
}

Bytes FrequencyPacket(const FrequencyBlock& block) {
    Bytes p{0x0E, 0x02, 0x13};
    const auto data = EncodeFrequencyBlock(block);
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

Bytes WaveformData(const std::int32_t* deviceTable) {
    Bytes data(kWaveformBytes);
    // Reads entries 0..8176, so the table must hold at least 8177 entries.
    for (int i = 0; i < kWaveformBytes; ++i) data[i] = std::uint8_t(deviceTable[i * 16] & 0xFF);
    return data;
}

Bytes FlatWaveformData(std::uint8_t level) { return Bytes(kWaveformBytes, level); }

}  // namespace gen
