/*
 * Turns the instrument's front-panel state into the device's seven-byte settings block and sends
 * it, and sends the single-byte acquisition commands. BuildScopeSettings works only on its
 * arguments: it copies the state, derives the timebase byte and the trigger and input-stage bits
 * from their codes, and packs them. SendScopeSettings hands the built state and block to
 * instrument.KeepBuiltSettings before SendSettingsPacket, which sends whatever
 * instrument.settingsBlock holds. Set_DACs recomputes both offset DAC bytes, then resends the
 * settings. Nothing is sent in demo mode or while the link is closed.
 */
#include "device/scope_commands.h"

#include "common/scope_settings.h"
#include "device/usb_link.h"

namespace {

// Maps a volts/div code to the input-stage bits that form the channel byte before 0x10 (grounded)
// and 0x01 (DC) are added.
struct RangeRow {
    VoltsPerDivCode code;
    byte bits;
};
constexpr RangeRow kRanges[] = {
    {1, 0x08},   // 3 V/div
    {27, 0x28},  // 1 V/div
    {11, 0x04},  // 0.3 V/div
    {29, 0x24},  // 0.1 V/div
    {13, 0x02},  // 30 mV/div
    {30, 0x22},  // 10 mV/div
};

// Linear search returning the first row whose code matches, or null when no row does.
const TimebaseByteRow* FindTimebase(TimebaseCode code) {
    for (const auto& r : kTimebaseBytes)
        if (r.code == code) return &r;
    return nullptr;
}

// 0 off, 1 on and grounded, 2 on and connected.
byte ChannelState(byte on, byte connected) {
    // E.g. a channel switched on but grounded gives 1, which becomes bits 4-5 (CH1) or 6-7 (CH2)
    // of block byte 6.
    if (!on) return 0;
    return connected ? 2 : 1;
}

}  // namespace

// An unknown code gives nullopt, which BuildScopeSettings turns into an invalid block.
std::optional<byte> RangeBits(VoltsPerDivCode code) {
    for (const auto& r : kRanges)
        if (r.code == code) return r.bits;
    return std::nullopt;
}

std::optional<byte> TimebaseByte(TimebaseCode code) {
    if (const TimebaseByteRow* r = FindTimebase(code)) return r->hw;
    return std::nullopt;
}

std::optional<double> TimebaseSampleRate(TimebaseCode code) {
    const TimebaseByteRow* r = FindTimebase(code);
    // An unknown code and a row whose rate is zero or negative both give no rate.
    if (!r || r->rate <= 0) return std::nullopt;
    return r->rate;
}

ScopeSettings BuildScopeSettings(const ScopeStateT& state, ChannelSwitches on, byte digitalGrabberOn) {
    ScopeSettings out;
    ScopeStateT& s = out.State;
    s = state;

    // Timebase byte; a code outside the table keeps the previous byte.
    if (auto hw = TimebaseByte(s.TimebaseCode)) s.TimebaseHwByte = *hw;
    s.TimebaseHwByteSent = s.TimebaseHwByte;

    // Derived mode bits; the Ext source keeps the last CH1/CH2 choice.
    if (s.TriggerEdge == 0x20) s.FallingEdgeBit = 0;
    if (s.TriggerEdge == 0x00) s.FallingEdgeBit = 1;
    if (s.TriggerMode == 0x00) s.TriggerOnBit = 1;
    if (s.TriggerMode == 0x40) s.TriggerOnBit = 0;
    if (s.TriggerSource == 0x10) s.TriggerSourceBit = 0;
    if (s.TriggerSource == 0x00) s.TriggerSourceBit = 1;

    // Input stage bytes: range, grounded channel, DC coupling.
    const auto ch1RangeBits = RangeBits(s.Ch1VoltsPerDiv);
    const auto ch2RangeBits = RangeBits(s.Ch2VoltsPerDiv);
    // Invalid when either range code is unknown; the bytes are still built, with 0 as range bits,
    // so the block is always complete.
    out.Valid = ch1RangeBits.has_value() && ch2RangeBits.has_value();
    // E.g. CH2 at 1 V/div (bits 0x28), grounded and DC coupled: 0x28 + 0x10 + 0x01 = 0x39.
    byte ch2 = byte(ch2RangeBits.value_or(0) + (s.Ch2Connected ? 0 : 0x10));
    byte ch1 = byte(ch1RangeBits.value_or(0) + (s.Ch1Connected ? 0 : 0x10));
    if (!s.Ch1AcCoupled) ch1 = byte(ch1 + 0x01);
    if (!s.Ch2AcCoupled) ch2 = byte(ch2 + 0x01);

    // Whether each channel is on and connected.
    const byte ch1State = ChannelState(on.Ch1On, s.Ch1Connected);
    const byte ch2State = ChannelState(on.Ch2On, s.Ch2Connected);

    // The seven bytes of the settings block in the device's order.
    out.Block[0] = ch1;
    out.Block[1] = ch2;
    out.Block[2] = s.Ch1OffsetDac;
    out.Block[3] = s.Ch2OffsetDac;
    // The level is sent inverted: level 140 gives 115.
    out.Block[4] = byte(255 - s.TriggerLevel);
    out.Block[5] = s.TimebaseHwByteSent;
    // Bit 0 source, bit 1 trigger on, bit 2 falling edge, bit 3 digital grabber, bits 4-5 CH1
    // state, bits 6-7 CH2 state; e.g. source 1, trigger on, rising, no grabber, CH1 connected, CH2
    // off gives 1 + 2 + 32 = 35.
    out.Block[6] = byte(s.TriggerSourceBit + 2 * s.TriggerOnBit + 4 * s.FallingEdgeBit +
                        8 * (digitalGrabberOn ? 1 : 0) + 16 * ch1State + 64 * ch2State);
    return out;
}

byte OffsetDacByte(int offs, std::int32_t range, std::int32_t timebase, std::int32_t position) {
    // The sum wraps in 32 unsigned bits and only its low byte is kept, so a negative term
    // subtracts: 120 + 10 + 0 + (-5) gives 125, and a total of 300 gives 44.
    return byte(std::uint32_t(offs) + std::uint32_t(range) + std::uint32_t(timebase) + std::uint32_t(position));
}

ChannelSwitches ChannelSwitchesInForce() {
    // While the recorder is shown its own channel switches decide which channels are on.
    if (scopeSettings.Get().recorderShown) return {instrument.recorderChannelsOn.Ch1, instrument.recorderChannelsOn.Ch2};
    return {instrument.scopeChannelsOn.Ch1, instrument.scopeChannelsOn.Ch2};
}

void SendScopeSettings() {
    const ScopeSettings s = BuildScopeSettings(instrument.settings, ChannelSwitchesInForce(), RecordPipeline.DigitalGrabberOn);
    instrument.KeepBuiltSettings(s.State, s.Block);
    // A range code without range bits is rejected: no handler produces
    // one, and the instrument is not given an input stage it cannot take.
    if (!s.Valid) return;
    // The settings are still kept on instrument in demo mode; only the send is skipped.
    if (!DeviceLink.Demo) SendSettingsPacket();
}

void Set_DACs() {
    const auto& c = instrument.calibration;
    const auto& t = instrument.offsetTerms;
    instrument.SetOffsetDacs(OffsetDacByte(c.Ch1OffsetAt3V, t.Ch1Range, t.Ch1Timebase, t.Ch1Position),
                             OffsetDacByte(c.Ch2OffsetAt3V, t.Ch2Range, t.Ch2Timebase, t.Ch2Position));
    SendScopeSettings();
}

void SendSettingsPacket() {
    if (DeviceLink.Demo || !DeviceLink.Open) return;
    std::array<byte, kScopeSetSettingsBytes> packet{};
    for (int i = 0; i < 3; ++i) packet[i] = kScopeSetSettingsHeader[i];
    // The packet is the three header bytes followed by the settings block as last kept, not a
    // block built here.
    for (int i = 0; i < kScopeSettingsBytes; ++i) packet[3 + i] = instrument.settingsBlock[i];
    SendToDevice(packet.data(), kScopeSetSettingsBytes, kCommandTimeoutMs);
}

// Only five (step, armed) pairs have a command, and armed 1 is accepted only with step 1; any
// other pair gives nullopt, so SendAcquisitionCommand sends nothing.
std::optional<byte> CommandOf(byte step, byte armed) {
    if (step == 0 && armed == 0) return kCmdReset;
    if (step == 1 && armed == 0) return kCmdReadout;
    if (step == 1 && armed == 1) return kCmdArm;
    if (step == 2 && armed == 0) return kCmdNewestSample;
    if (step == 3 && armed == 0) return kCmdPairBlock;
    return std::nullopt;
}

void SendAcquisitionCommand(byte step, byte armed) {
    if (DeviceLink.Demo || !DeviceLink.Open) return;
    const auto cmd = CommandOf(step, armed);
    if (!cmd) return;
    const byte b = *cmd;
    SendToDevice(&b, 1, kCommandTimeoutMs);
}
