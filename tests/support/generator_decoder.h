// Reads the function generator's packets out of the OUT transfers an
// emulated instrument recorded, and what they set: waveform, amplitude,
// range, output and sync bits, frequency and sweep.
//
// Packets: 0x0E 0x05 0x04 + 4 control bytes (one transfer of 7); 0x04 then
// 512 waveform bytes (two transfers); 0x0E 0x02 0x13 + the 19-byte frequency
// block (one transfer of 22); the commit byte 0x06. Every other transfer
// (scope commands, configuration, firmware query) is passed over.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/emulated_instrument.h"

namespace test {

enum class GenPacketKind { Control, Waveform, Frequency, Commit };

struct GenPacket {
    GenPacketKind kind;
    Bytes data;  // control: 4 bytes, waveform: 512, frequency: 19, commit: none
    // Time-outs of the packet's transfers (two for the waveform).
    std::vector<unsigned> timeouts;
};

// The generator packets among `out`, in order.
std::vector<GenPacket> DecodeGeneratorPackets(const std::vector<UsbTransfer>& out);
// The kinds in order, as letters: C control, W waveform, F frequency,
// K commit (e.g. "CWFK").
std::string PacketOrder(const std::vector<GenPacket>& packets);

struct GenFrequencyFields {
    std::uint64_t increment = 0;
    std::uint64_t tuningWord = 0;
    std::uint32_t dwell = 0;
    std::uint8_t flags = 0;
    double FrequencyHz() const;  // of the tuning word
    bool LogSweep() const { return flags == 2; }
};
GenFrequencyFields DecodeFrequencyBlock(const Bytes& block19);
// Frequencies (Hz) of the frequency blocks among the sent packets, in order.
std::vector<double> SentFrequencies(const std::vector<UsbTransfer>& out);

// The generator as the packets left it (the last packet of each kind).
struct GeneratorReadout {
    std::optional<std::array<std::uint8_t, 4>> control;
    std::optional<Bytes> waveform;
    std::optional<GenFrequencyFields> frequency;
    int commits = 0;

    int AmplitudeCode() const { return (*control)[0]; }
    // The amplitude the code stands for, to about 0.02 Vpp.
    double AmplitudeVpp() const { return (AmplitudeCode() + 4.2) / 32.4; }
    int RangeCode() const { return ((*control)[1] >> 3) & 7; }
    bool OutputOn() const { return (((*control)[2] >> 4) & 3) == 2; }
    bool Sync() const { return ((*control)[2] & 8) != 0; }
    int Trim() const { return (*control)[2] & 7; }
    bool SweepRun() const { return ((*control)[3] & 8) != 0; }
    double FrequencyHz() const { return frequency->FrequencyHz(); }
};
GeneratorReadout ReadGenerator(const std::vector<GenPacket>& packets);

}  // namespace test
