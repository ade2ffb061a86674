/*
 * Turns the recorded OUT transfers into generator packets by matching each transfer's exact length
 * and header bytes. The waveform packet is taken together with the transfer that follows it.
 * PacketOrder, SentFrequencies and ReadGenerator each reduce that list for the assertions.
 */
#include "tests/support/generator_decoder.h"

namespace test {

namespace {
// Byte at+n-1 is the most significant: {0x34, 0x12} with n = 2 gives 0x1234.
std::uint64_t LittleEndian(const Bytes& b, size_t at, int n) {
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
    return v;
}

bool StartsWith(const Bytes& b, std::initializer_list<std::uint8_t> head, size_t length) {
    // The length must match exactly before the header bytes are compared.
    if (b.size() != length) return false;
    size_t i = 0;
    for (std::uint8_t h : head)
        if (b[i++] != h) return false;
    return true;
}
}  // namespace

std::vector<GenPacket> DecodeGeneratorPackets(const std::vector<UsbTransfer>& out) {
    std::vector<GenPacket> packets;
    for (size_t i = 0; i < out.size(); ++i) {
        const UsbTransfer& t = out[i];
        if (t.dir != Dir::Out) continue;
        const Bytes& b = t.bytes;
        if (StartsWith(b, {0x0E, 0x05, 0x04}, 7)) {
            packets.push_back({GenPacketKind::Control, Bytes(b.begin() + 3, b.end()), {t.timeoutMs}});
        } else if (StartsWith(b, {0x0E, 0x02, 0x13}, 22)) {
            packets.push_back({GenPacketKind::Frequency, Bytes(b.begin() + 3, b.end()), {t.timeoutMs}});
        } else if (b == Bytes{0x06}) {
            packets.push_back({GenPacketKind::Commit, {}, {t.timeoutMs}});
        } else if (b == Bytes{0x04} && i + 1 < out.size() && out[i + 1].bytes.size() == 512) {
            packets.push_back({GenPacketKind::Waveform, out[i + 1].bytes, {t.timeoutMs, out[i + 1].timeoutMs}});
            ++i;
        }
    }
    return packets;
}

std::string PacketOrder(const std::vector<GenPacket>& packets) {
    std::string s;
    for (const GenPacket& p : packets) {
        switch (p.kind) {
            case GenPacketKind::Control: s += 'C'; break;
            case GenPacketKind::Waveform: s += 'W'; break;
            case GenPacketKind::Frequency: s += 'F'; break;
            case GenPacketKind::Commit: s += 'K'; break;
        }
    }
    return s;
}

double GenFrequencyFields::FrequencyHz() const {
    // A tuning word of 17592186044416 gives 25000000 Hz, and half of that word gives 12.5 MHz.
    return double(tuningWord) * 25000000.0 / 17592186044416.0;
}

// Field layout: increment in bytes 0-7, tuning word in 8-13, dwell in 14-17 and flags in 18.
GenFrequencyFields DecodeFrequencyBlock(const Bytes& b) {
    GenFrequencyFields f;
    f.increment = LittleEndian(b, 0, 8);
    f.tuningWord = LittleEndian(b, 8, 6);
    f.dwell = std::uint32_t(LittleEndian(b, 14, 4));
    f.flags = b[18];
    return f;
}

std::vector<double> SentFrequencies(const std::vector<UsbTransfer>& out) {
    std::vector<double> f;
    for (const GenPacket& pk : DecodeGeneratorPackets(out))
        if (pk.kind == GenPacketKind::Frequency) f.push_back(DecodeFrequencyBlock(pk.data).FrequencyHz());
    return f;
}

GeneratorReadout ReadGenerator(const std::vector<GenPacket>& packets) {
    GeneratorReadout r;
    for (const GenPacket& p : packets) {
        switch (p.kind) {
            // Later packets overwrite earlier ones of the same kind. Commits are counted.
            case GenPacketKind::Control: r.control = {p.data[0], p.data[1], p.data[2], p.data[3]}; break;
            case GenPacketKind::Waveform: r.waveform = p.data; break;
            case GenPacketKind::Frequency: r.frequency = DecodeFrequencyBlock(p.data); break;
            case GenPacketKind::Commit: ++r.commits; break;
        }
    }
    return r;
}

}  // namespace test
