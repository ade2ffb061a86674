// The scope settings packet: its builder by tables, and the senders'
// guards and bytes on the emulated instrument.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "device/usb_link.h"
#include "recorder/recorder_windows.h"
#include "tests/support/device_fixture.h"
#include "tests/support/emulated_scope.h"
#include "tests/support/case_names.h"

using test::Bytes;

namespace {

// A state whose every field the builder reads has a known value: 1 V/div,
// AC-coupled and connected on both channels, trigger off on CH1 rising.
ScopeStateT Plain() {
    // Each field the builder reads is set, and values are codes rather than units. 27 is the range
    // code that RangeName calls 1V. Trigger source 0x10, edge 0x20 and mode 0x40 give CH1, rising
    // and free run, so byte 6 starts at zero. Level 128 goes out as 127.
    ScopeStateT s;
    s.Ch1VoltsPerDiv = 27;
    s.Ch2VoltsPerDiv = 27;
    s.Ch1AcCoupled = 1;
    s.Ch2AcCoupled = 1;
    s.Ch1Connected = 1;
    s.Ch2Connected = 1;
    s.TimebaseCode = 82;
    s.TriggerSource = 0x10;
    s.TriggerEdge = 0x20;
    s.TriggerMode = 0x40;
    s.TriggerLevel = 128;
    s.Ch1OffsetDac = 0x11;
    s.Ch2OffsetDac = 0x22;
    return s;
}

// With both channel switches off, the high bits of byte 6 stay zero, so the tables below see only
// the trigger and grabber bits.
constexpr ChannelSwitches kBothOff{0, 0};

// Used only for naming test cases; a code outside the six known ranges prints as "unknown" instead
// of failing.
const char* RangeName(VoltsPerDivCode code) {
    switch (code) {
        case 1: return "3V";
        case 27: return "1V";
        case 11: return "300mV";
        case 29: return "100mV";
        case 13: return "30mV";
        case 30: return "10mV";
        default: return "unknown";
    }
}

std::string HexByte(byte b) {
    // Eight chars hold "0x", two hex digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", unsigned(b));
    return text;
}

// ---- input stages ----

struct RangeCase {
    VoltsPerDivCode code;
    byte bits;
};

// Gives each instance a readable name through test::ByPrintedCase, so a failing row shows its
// range and bits.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << RangeName(c.code) << " bits " << HexByte(c.bits); }

class RangeBitsTable : public ::testing::TestWithParam<RangeCase> {};

// With AC coupling and the input connected, nothing is added to the range bits. The InputByteTable
// rows show the additions: DC adds 0x01 and grounded adds 0x10. For example, 1V (0x28) grounded
// and DC gives 0x28 | 0x10 | 0x01 = 0x39.
TEST_P(RangeBitsTable, EachCodeGivesItsRangeBitsOnBothChannels) {
    const RangeCase c = GetParam();
    ScopeStateT s = Plain();
    s.Ch1VoltsPerDiv = c.code;
    s.Ch2VoltsPerDiv = c.code;
    const ScopeSettings out = BuildScopeSettings(s, kBothOff, 0);
    EXPECT_TRUE(out.Valid);
    EXPECT_EQ(out.Block[0], c.bits);  // AC-coupled and connected: the bits alone
    EXPECT_EQ(out.Block[1], c.bits);
}

INSTANTIATE_TEST_SUITE_P(ScopeSettings, RangeBitsTable,
                         ::testing::Values(RangeCase{1, 0x08}, RangeCase{27, 0x28}, RangeCase{11, 0x04},
                                           RangeCase{29, 0x24}, RangeCase{13, 0x02}, RangeCase{30, 0x22}),
                         test::ByPrintedCase());

struct InputCase {
    VoltsPerDivCode code;
    byte acCoupled;
    byte connected;
    byte expected;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << RangeName(c.code) << (c.acCoupled ? " AC " : " DC ") << (c.connected ? "connected" : "grounded") << " byte "
        << HexByte(c.expected);
}

class InputByteTable : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputByteTable, GroundAndDcCouplingAddTheirBits) {
    const InputCase c = GetParam();
    // CH1 gets the case, CH2 the opposite coupling and connection, so a
    // swapped channel shows.
    ScopeStateT s = Plain();
    s.Ch1VoltsPerDiv = c.code;
    s.Ch1AcCoupled = c.acCoupled;
    s.Ch1Connected = c.connected;
    // CH2 is held at 3V, AC and connected, whose byte 0x08 differs from every expected row, so a
    // channel mix-up shows up as a mismatch.
    s.Ch2VoltsPerDiv = 1;
    s.Ch2AcCoupled = 1;
    s.Ch2Connected = 1;
    EXPECT_EQ(BuildScopeSettings(s, kBothOff, 0).Block[0], c.expected);
    EXPECT_EQ(BuildScopeSettings(s, kBothOff, 0).Block[1], 0x08);

    // Swapping all three fields moves the case to CH2. The same byte must then appear in Block[1],
    // with CH2's former 0x08 in Block[0].
    std::swap(s.Ch1VoltsPerDiv, s.Ch2VoltsPerDiv);
    std::swap(s.Ch1AcCoupled, s.Ch2AcCoupled);
    std::swap(s.Ch1Connected, s.Ch2Connected);
    EXPECT_EQ(BuildScopeSettings(s, kBothOff, 0).Block[1], c.expected);
    EXPECT_EQ(BuildScopeSettings(s, kBothOff, 0).Block[0], 0x08);
}

INSTANTIATE_TEST_SUITE_P(ScopeSettings, InputByteTable,
                         ::testing::Values(InputCase{27, 0, 0, 0x39},  // grounded, DC, 1 V
                                           InputCase{30, 1, 1, 0x22},  // connected, AC, 10 mV
                                           InputCase{30, 0, 1, 0x23},  // connected, DC
                                           InputCase{30, 1, 0, 0x32},  // grounded, AC
                                           InputCase{1, 0, 0, 0x19}, InputCase{11, 0, 1, 0x05},
                                           InputCase{29, 1, 0, 0x34}, InputCase{13, 0, 0, 0x13}),
                         test::ByPrintedCase());

TEST(ScopeSettings, UnknownRangeCodeIsRejected) {
    // Code 2 is not in the range table. One unknown channel is enough to mark the whole packet
    // invalid, and RangeBits returns an empty optional for it.
    ScopeStateT s = Plain();
    s.Ch2VoltsPerDiv = 2;
    EXPECT_FALSE(BuildScopeSettings(s, kBothOff, 0).Valid);
    EXPECT_FALSE(RangeBits(2).has_value());
}

// ---- timebase ----

struct TimebaseCase {
    TimebaseCode code;
    byte hw;
};

void PrintTo(const TimebaseCase& c, std::ostream* os) { *os << "code " << int(c.code) << " byte " << HexByte(c.hw); }

// Every row of the program's timebase table.
std::vector<TimebaseCase> TimebaseCases() {
    // Built from kTimebaseBytes itself, so each row of the program's table becomes its own case
    // and a new row is tested without editing this file.
    std::vector<TimebaseCase> cases;
    for (const TimebaseByteRow& r : kTimebaseBytes) cases.push_back({r.code, r.hw});
    return cases;
}

class TimebaseTable : public ::testing::TestWithParam<TimebaseCase> {};

TEST_P(TimebaseTable, CodeGivesItsByteInByte5AndTheState) {
    const TimebaseCase c = GetParam();
    ScopeStateT s = Plain();
    s.TimebaseCode = c.code;
    // Seeded with 0x55, so a builder that kept the previous byte would fail. A code found in the
    // table overwrites both the held and the sent byte.
    s.TimebaseHwByte = 0x55;
    const ScopeSettings out = BuildScopeSettings(s, kBothOff, 0);
    EXPECT_EQ(out.Block[5], c.hw);
    EXPECT_EQ(out.State.TimebaseHwByte, c.hw);
    EXPECT_EQ(out.State.TimebaseHwByteSent, c.hw);
}

INSTANTIATE_TEST_SUITE_P(
    ScopeSettings, TimebaseTable,
    ::testing::ValuesIn(TimebaseCases()), test::ByPrintedCase());

TEST(ScopeSettings, TimebaseCodeOutsideTheTableKeepsThePreviousByte) {
    // Code 7 has no row. The held byte 0xF9 is kept and copied into the sent byte and block byte
    // 5, and the old sent value 0x12 is dropped.
    ScopeStateT s = Plain();
    s.TimebaseCode = 7;
    s.TimebaseHwByte = 0xF9;
    s.TimebaseHwByteSent = 0x12;
    const ScopeSettings out = BuildScopeSettings(s, kBothOff, 0);
    EXPECT_EQ(out.State.TimebaseHwByte, 0xF9);
    EXPECT_EQ(out.State.TimebaseHwByteSent, 0xF9);
    EXPECT_EQ(out.Block[5], 0xF9);
}

TEST(ScopeSettings, SampleRatesOfTheTable) {
    // Rates come back as an optional. A code outside the table, such as 7, gives none instead of a
    // guessed rate.
    EXPECT_EQ(TimebaseSampleRate(5), 250.0);
    EXPECT_EQ(TimebaseSampleRate(82), 125000.0);
    EXPECT_EQ(TimebaseSampleRate(32), 25000000.0);
    EXPECT_EQ(TimebaseSampleRate(0), 50000000.0);
    EXPECT_FALSE(TimebaseSampleRate(153).has_value());  // the recorder times itself
    EXPECT_FALSE(TimebaseSampleRate(7).has_value());
}

// ---- trigger, grabber and channel states in byte 6 ----

struct ModeCase {
    const char* what;
    byte source, edge, mode;
    // The source bit left by the previous build. Only the external source (0x01) keeps it instead
    // of choosing its own.
    byte previousSourceBit;
    byte grabber;
    byte expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.what; }

class ModeByteTable : public ::testing::TestWithParam<ModeCase> {};

// Byte 6 low bits: bit 0 is the source (set for CH2, kept for external), bit 1 is set when mode is
// 0x00 (triggered), bit 2 when edge is 0x00 (falling), and bit 3 is the grabber. For example, CH2
// falling triggered gives 1 | 2 | 4 = 0x07. The first three bits are also stored back into the
// state.
TEST_P(ModeByteTable, TriggerBitsAndGrabber) {
    const ModeCase c = GetParam();
    ScopeStateT s = Plain();
    s.TriggerSource = c.source;
    s.TriggerEdge = c.edge;
    s.TriggerMode = c.mode;
    s.TriggerSourceBit = c.previousSourceBit;
    const ScopeSettings out = BuildScopeSettings(s, kBothOff, c.grabber);
    EXPECT_EQ(out.Block[6], c.expected) << c.what;
    EXPECT_EQ(out.State.TriggerSourceBit, c.expected & 1) << c.what;
    EXPECT_EQ(out.State.TriggerOnBit, (c.expected >> 1) & 1) << c.what;
    EXPECT_EQ(out.State.FallingEdgeBit, (c.expected >> 2) & 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    ScopeSettings, ModeByteTable,
    ::testing::Values(ModeCase{"CH1 rising free run", 0x10, 0x20, 0x40, 1, 0, 0x00},
                      ModeCase{"CH2 rising free run", 0x00, 0x20, 0x40, 0, 0, 0x01},
                      ModeCase{"CH1 rising triggered", 0x10, 0x20, 0x00, 1, 0, 0x02},
                      ModeCase{"CH1 falling triggered", 0x10, 0x00, 0x00, 0, 0, 0x06},
                      ModeCase{"CH2 falling triggered", 0x00, 0x00, 0x00, 0, 0, 0x07},
                      ModeCase{"Ext keeps CH2's bit", 0x01, 0x20, 0x00, 1, 0, 0x03},
                      ModeCase{"Ext keeps CH1's bit", 0x01, 0x00, 0x40, 0, 0, 0x04},
                      ModeCase{"grabber on", 0x10, 0x20, 0x40, 0, 1, 0x08}),
    test::ByPrintedCase());

struct ChannelCase {
    byte ch1On, ch1Connected, ch2On, ch2Connected;
    byte expected;
};

void PrintTo(const ChannelCase& c, std::ostream* os) {
    auto state = [](byte on, byte connected) {
        return std::string(on ? "on" : "off") + (connected ? "" : " grounded");
    };
    *os << "CH1 " << state(c.ch1On, c.ch1Connected) << " CH2 " << state(c.ch2On, c.ch2Connected);
}

class ChannelStateTable : public ::testing::TestWithParam<ChannelCase> {};

// CH1 on adds 0x20 when connected or 0x10 when grounded, and CH2 on adds 0x80 or 0x40. A channel
// switched off adds nothing whatever its connection, so both grounded and off still gives 0x00.
TEST_P(ChannelStateTable, StatesInTheHighBits) {
    const ChannelCase c = GetParam();
    ScopeStateT s = Plain();
    s.Ch1Connected = c.ch1Connected;
    s.Ch2Connected = c.ch2Connected;
    EXPECT_EQ(BuildScopeSettings(s, {c.ch1On, c.ch2On}, 0).Block[6], c.expected);
}

INSTANTIATE_TEST_SUITE_P(ScopeSettings, ChannelStateTable,
                         ::testing::Values(ChannelCase{0, 1, 0, 1, 0x00}, ChannelCase{1, 1, 0, 1, 0x20},
                                           ChannelCase{1, 0, 0, 1, 0x10}, ChannelCase{0, 1, 1, 1, 0x80},
                                           ChannelCase{0, 1, 1, 0, 0x40}, ChannelCase{1, 1, 1, 1, 0xA0},
                                           ChannelCase{1, 0, 1, 0, 0x50}, ChannelCase{0, 0, 0, 0, 0x00}),
                         test::ByPrintedCase());

TEST(ScopeSettings, OffsetsAndTriggerLevel) {
    ScopeStateT s = Plain();
    // The level goes out inverted as 255 minus level: 128 becomes 127 and 37 becomes 218. Block
    // bytes 2 and 3 keep Plain's offset DACs whatever the level.
    for (auto [level, sent] : {std::pair<int, int>{128, 127}, {0, 255}, {255, 0}, {37, 218}}) {
        s.TriggerLevel = byte(level);
        const ScopeSettings out = BuildScopeSettings(s, kBothOff, 0);
        EXPECT_EQ(out.Block[4], sent) << level;
        EXPECT_EQ(out.Block[2], 0x11);
        EXPECT_EQ(out.Block[3], 0x22);
    }
}

TEST(ScopeSettings, OffsetDacSumWraps) {
    // The four terms are summed and wrapped to a byte. 250 + 10 = 260 gives 4, and 124 − 5 + 3 −
    // 130 = −8 gives 248.
    EXPECT_EQ(OffsetDacByte(250, 0, 0, 10), 4);
    EXPECT_EQ(OffsetDacByte(124, -5, 3, -130), byte(-8));
    EXPECT_EQ(OffsetDacByte(124, 0, 0, 0), 124);
}

TEST(ScopeSettings, CommandPairs) {
    // Only five (mode, sub) pairs have a command. A sub value of 1 exists only for mode 1, and
    // mode 4 or above has none, so these give an empty optional.
    EXPECT_EQ(CommandOf(0, 0), 0x09);
    EXPECT_EQ(CommandOf(1, 0), 0x0A);
    EXPECT_EQ(CommandOf(1, 1), 0x0B);
    EXPECT_EQ(CommandOf(2, 0), 0x0C);
    EXPECT_EQ(CommandOf(3, 0), 0x0D);
    EXPECT_FALSE(CommandOf(0, 1).has_value());
    EXPECT_FALSE(CommandOf(2, 1).has_value());
    EXPECT_FALSE(CommandOf(4, 0).has_value());
}

// ---- the senders on the instrument ----

class ScopeSenders : public test::DeviceLinkTest {
protected:
    // dev is declared before scope, so it is bound first and scope can wrap it. The link must open
    // (OpenDeviceH returns 0), and Demo is cleared so the senders really write. Plain() is then
    // loaded as the instrument's settings.
    ScopeSenders() : dev(bus.AddInstrument()), scope(dev) {
        EXPECT_EQ(OpenDeviceH(), 0);
        DeviceLink.Demo = 0;
        instrument.settings = Plain();
    }
    test::EmulatedInstrument& dev;
    test::EmulatedScope scope;
};

TEST_F(ScopeSenders, ScopeSettingsGoOutAsATenBytePacket) {
    instrument.settings.Ch1AcCoupled = 0;
    instrument.settings.TriggerMode = 0x00;
    SendScopeSettings();
    const auto out = dev.OutTransfers();
    ASSERT_EQ(out.size(), 1u);
    // Three leading bytes are followed by the seven block bytes. Byte 0x29 is 1V (0x28) plus DC on
    // CH1. 0xF8 is the byte for timebase code 82. 0xA2 is both scope switches on (0xA0) plus the
    // trigger-on bit, because mode is now 0x00.
    EXPECT_EQ(out[0].bytes, (Bytes{0x0E, 0x80, 0x07, 0x29, 0x28, 0x11, 0x22, 127, 0xF8, 0xA2}));
    EXPECT_EQ(out[0].endpoint, 0x01);
    EXPECT_EQ(out[0].timeoutMs, 10u);
    EXPECT_EQ(instrument.settings.TimebaseHwByteSent, 0xF8);
    EXPECT_EQ(instrument.settings.TriggerOnBit, 1);
    ASSERT_TRUE(scope.CurrentSettings());
    EXPECT_EQ((*scope.CurrentSettings())[0], 0x29);
}

TEST_F(ScopeSenders, DemoModeBuildsTheBlockButSendsNothing) {
    // In demo mode all three senders still build the block and update the state: code 5 gives
    // 0xC1, and source 0x00 sets the CH2 source bit. None of them makes a transfer.
    DeviceLink.Demo = 1;
    instrument.settings.TimebaseCode = 5;
    instrument.settings.TriggerSource = 0x00;
    SendScopeSettings();
    SendAcquisitionCommand(1, 1);
    SendSettingsPacket();
    EXPECT_TRUE(dev.OutTransfers().empty());
    EXPECT_EQ(instrument.settingsBlock[5], 0xC1);
    EXPECT_EQ(instrument.settings.TimebaseHwByte, 0xC1);
    EXPECT_EQ(instrument.settings.TriggerSourceBit, 1);
}

TEST_F(ScopeSenders, NothingIsSentWhileTheDeviceIsClosed) {
    // ClearRecord drops the transfers made while opening, so any transfer left afterwards would
    // come from a sender writing to a closed link.
    CloseLinkHandles();
    dev.ClearRecord();
    SendScopeSettings();
    Set_DACs();
    SendAcquisitionCommand(0, 0);
    EXPECT_TRUE(dev.Transfers().empty());
    EXPECT_EQ(instrument.settingsBlock[0], 0x28);  // still built
}

TEST_F(ScopeSenders, AcquisitionCommandsAreOneByte) {
    SendAcquisitionCommand(0, 0);
    SendAcquisitionCommand(1, 1);
    SendAcquisitionCommand(1, 0);
    SendAcquisitionCommand(2, 0);
    SendAcquisitionCommand(3, 0);
    // Pair (2, 1) has no command and is skipped, so only five bytes appear, each with the 10 ms
    // time-out.
    SendAcquisitionCommand(2, 1);  // no such pair
    EXPECT_EQ(scope.CommandTrace(), "09 0B 0A 0C 0D");
    for (const auto& t : dev.OutTransfers()) EXPECT_EQ(t.timeoutMs, 10u);
}

TEST_F(ScopeSenders, SetDacsFormsBothOffsetsFromTheCalibration) {
    // CH1: 250 + 10 wraps to 4. CH2: 100 − 3 + 7 + 1 = 105. Set_DACs stores both in the settings
    // and sends one packet, where they sit at bytes 5 and 6 after the three leading bytes.
    instrument.calibration.Ch1OffsetAt3V = 250;
    instrument.calibration.Ch2OffsetAt3V = 100;
    instrument.offsetTerms = {};
    instrument.offsetTerms.Ch1Position = 10;
    instrument.offsetTerms.Ch2Range = -3;
    instrument.offsetTerms.Ch2Timebase = 7;
    instrument.offsetTerms.Ch2Position = 1;
    Set_DACs();
    EXPECT_EQ(instrument.settings.Ch1OffsetDac, 4);
    EXPECT_EQ(instrument.settings.Ch2OffsetDac, 105);
    ASSERT_EQ(dev.OutTransfers().size(), 1u);
    EXPECT_EQ(dev.OutTransfers()[0].bytes[5], 4);
    EXPECT_EQ(dev.OutTransfers()[0].bytes[6], 105);
}

TEST_F(ScopeSenders, RecorderSwitchesRuleWhileItsWindowIsVisible) {
    RecorderWindow recorder(nullptr);
    // The global pointer is aimed at a local window and cleared at the end, so it never outlives
    // the window.
    recorderWindow = &recorder;
    instrument.scopeChannelsOn.Ch1 = 1;
    instrument.scopeChannelsOn.Ch2 = 1;
    instrument.recorderChannelsOn.Ch1 = 0;
    instrument.recorderChannelsOn.Ch2 = 1;
    SendScopeSettings();
    // The trigger bits stay zero here because Plain() is CH1 rising free run, so only the channel
    // switches appear.
    EXPECT_EQ(instrument.settingsBlock[6], 0xA0);  // hidden recorder: the scope's switches
    recorder.Show();
    SendScopeSettings();
    EXPECT_EQ(instrument.settingsBlock[6], 0x80);  // CH1 off as on the recorder
    recorderWindow = nullptr;
}

TEST_F(ScopeSenders, LostDeviceOnASettingsWriteClosesTheLink) {
    // The queued answer dismisses the disconnect message. After the first failed write the link is
    // closed, so the later command never reaches the device and only one attempt is counted.
    app.backend().QueueAnswer(ui::mrOk, "Orvex disconnected.");
    dev.Unplug();
    SendScopeSettings();
    EXPECT_EQ(DeviceLink.Open, 0);
    ASSERT_EQ(app.backend().messages.size(), 1u);
    EXPECT_EQ(app.backend().messages[0].text, "Orvex disconnected.");
    SendAcquisitionCommand(1, 1);
    EXPECT_EQ(dev.AttemptsWhileUnplugged(), 1);
}

}  // namespace
