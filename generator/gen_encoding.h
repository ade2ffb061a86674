// What the device's generator takes, as pure functions: the control block's
// bytes, the 48-bit tuning word, the sweep increment and dwell, and the bytes
// of the four generator packets. The senders of the generator window build
// their transfers with these.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/types.h"

namespace gen {

using Bytes = std::vector<std::uint8_t>;

// Output amplitude limits in Vpp.
constexpr double kMinAmplitude = 0.2;
constexpr double kMaxAmplitude = 8.0;
// Tuning-word units per Hz: 2^44 / 25 MHz.
constexpr double kTuningPerHz = 17592186044416.0 / 25000000.0;
// Largest tuning word (48 bits).
constexpr std::uint64_t kMaxTuningWord = (std::uint64_t(1) << 48) - 1;

// Amplitude limited to 0.2..8 Vpp (a value that is not a number gives the
// smallest amplitude).
double ClampAmplitude(double vpp);
// Control byte 0: nint(32 Vpp - (0.4 (8 - Vpp) + 1)), 2..255 for 0.2..8 Vpp.
// The amplitude is limited to its range first, so no request wraps into a
// wrong code.
byte AmplitudeCode(double vpp);
// Control byte 1 after a build: range code in bits 3..5, bits 0..2 and 6 set.
byte RangeByte(int rangeCode);
// Amplitude trim as control byte 2 carries it (0..7).
int TrimBits(int amplitudeTrim);
// Control byte 2: output-on code in bits 4..5, sync bit 3 (left out for sine
// and triangle), trim in bits 0..2.
byte OutputByte(int outputOnCode, bool sync, int amplitudeTrim, int mode);
// Control byte 3: sweep-run bit 3, sweep phase in bits 0..2.
byte SweepByte(bool sweepRun, int sweepPhase);

// Tuning word of an output frequency in Hz: floor(f * 2^44 / 25 MHz),
// limited to 0..2^48-1.
std::uint64_t TuningWord(double hz);
// Sweep increment per dwell step, at least 1:
// 2^44/25e6 * (stop - start) * K / (time * 10000), K = 2^20 linear, 2^15 log.
std::uint64_t SweepIncrement(double startHz, double stopHz, double seconds, bool logarithmic);
// Dwell of a sweep: nint(time * 10000), a logarithmic sweep's divided by 8.
std::uint32_t SweepDwell(double seconds, bool logarithmic);
// Dwell of a fixed frequency.
constexpr std::uint32_t kFixedDwell = 100000;

// The 19-byte frequency block.
struct FrequencyBlock {
    std::uint64_t increment = 0;
    std::uint64_t tuningWord = 0;
    std::uint32_t dwell = kFixedDwell;
    std::uint8_t flags = 0;  // 2: logarithmic sweep
};
std::array<std::uint8_t, 19> EncodeFrequencyBlock(const FrequencyBlock& block);

// ---- packets (each a separate transfer) ----
constexpr std::uint8_t kLoadWaveformCommand = 0x04;
constexpr std::uint8_t kCommitCommand = 0x06;
constexpr int kWaveformBytes = 512;
// 0x0E 0x05 0x04 and the four control bytes.
Bytes ControlPacket(const std::array<byte, 4>& block);
// 0x0E 0x02 0x13 and the frequency block.
Bytes FrequencyPacket(const FrequencyBlock& block);
// The 512 waveform bytes: the low byte of every 16th entry of the first
// period of the device table.
Bytes WaveformData(const std::int32_t* deviceTable);
// 512 bytes of one level (0x7F while a change is pending, 0x80 before an
// output-off control packet).
Bytes FlatWaveformData(std::uint8_t level);

}  // namespace gen
