// The scope's settings packet and its acquisition commands.
//
// One OUT packet programs the whole oscilloscope side of the instrument:
// 0x0E 0x80 0x07 followed by the seven bytes of instrument.settingsBlock (both
// input stages, both offset DACs, the trigger level, the timebase byte and
// the trigger and channel mode bits). Acquisition is driven by one-byte
// commands: 0x09 reset, 0x0B arm, 0x0A start the readout of a captured
// record, 0x0C newest-sample query (recorder), 0x0D 32-pair block query
// (calibration).
//
// The block is built by a pure function of the state (BuildScopeSettings);
// SendScopeSettings applies its result to the program's state and sends it.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "common/scope_state.h"

// Header of the settings packet; the packet is 10 bytes.
constexpr std::array<byte, 3> kScopeSetSettingsHeader{0x0E, 0x80, 0x07};
constexpr int kScopeSetSettingsBytes = 3 + kScopeSettingsBytes;

// One-byte commands (see SendAcquisitionCommand).
constexpr byte kCmdReset = 0x09;
constexpr byte kCmdReadout = 0x0A;
constexpr byte kCmdArm = 0x0B;
constexpr byte kCmdNewestSample = 0x0C;
constexpr byte kCmdPairBlock = 0x0D;
// Time-out of every command write on the pipe path.
constexpr std::uint32_t kCommandTimeoutMs = 10;

// ---- tables ----
// Range bits of the input stage for a VoltsPerDivCode (1, 27, 11, 29, 13,
// 30); nullopt for any other code.
std::optional<byte> RangeBits(VoltsPerDivCode code);
// The instrument's timebase byte and the sample rate the program assumes
// for each TimebaseCode.
struct TimebaseByteRow {
    TimebaseCode code;
    byte hw;
    double rate;  // S/s; 0 = the recorder's own timing
};
inline constexpr TimebaseByteRow kTimebaseBytes[] = {
    {5, 0xC1, 250},            // 500 ms/div
    {2, 0xC2, 625},            // 200 ms/div
    {93, 0xE0, 1250},          // 100 ms/div
    {64, 0xE1, 2500},          // 50 ms/div
    {65, 0xE2, 6250},          // 20 ms/div
    {66, 0xF0, 12500},         // 10 ms/div
    {80, 0xF1, 25000},         // 5 ms/div
    {81, 0xF2, 62500},         // 2 ms/div
    {82, 0xF8, 125000},        // 1 ms/div
    {88, 0xF9, 250000},        // 0.5 ms/div
    {89, 0xFA, 625000},        // 0.2 ms/div
    {90, 0xFC, 1250000},       // 0.1 ms/div
    {92, 0xFD, 2500000},       // 50 us/div
    {85, 0xFE, 6250000},       // 20 us/div
    {94, 0x80, 12500000},      // 10 us/div
    {32, 0x40, 25000000},      // 5 us/div and faster
    {0, 0x00, 50000000},       // math functions
    {153, 0x02, 0},            // transient recorder
};
// Timebase byte for a TimebaseCode; nullopt for a code outside the table.
std::optional<byte> TimebaseByte(TimebaseCode code);
// Sample rate (S/s) the program assumes for a TimebaseCode; nullopt for a
// code outside the table and for the recorder's code.
std::optional<double> TimebaseSampleRate(TimebaseCode code);

// ---- the packet builder ----
// Channel switches in force: the recorder's while its window is visible,
// else the scope's.
struct ChannelSwitches {
    byte Ch1On = 1;
    byte Ch2On = 1;
};

struct ScopeSettings {
    // The state with TimebaseHwByte, TimebaseHwByteSent and the three
    // derived mode bits brought up to date.
    ScopeStateT State;
    ScopeSettingsBlockT Block{};
    // False when a channel's VoltsPerDivCode has no range bits: such a
    // block is not sent.
    bool Valid = true;
};

// Builds the settings block from `state`, the channel switches in force
// and the digital level grabber. Depends on nothing else.
ScopeSettings BuildScopeSettings(const ScopeStateT& state, ChannelSwitches on, byte digitalGrabberOn);

// Low 8 bits of offs + range + timebase + position terms (the sum wraps).
byte OffsetDacByte(int offs, std::int32_t range, std::int32_t timebase, std::int32_t position);

// Which channel switches are in force now.
ChannelSwitches ChannelSwitchesInForce();

// ---- senders ----
// Builds instrument.settingsBlock from instrument.settings and the switches, keeps the
// derived state, and sends it (SendSettingsPacket) unless in demo mode.
void SendScopeSettings();
// Forms both offset DAC bytes from the calibration and instrument.offsetTerms,
// then SendScopeSettings.
void Set_DACs();
// Sends the settings packet when DeviceLink.Demo is 0 and DeviceLink.Open is 1.
void SendSettingsPacket();
// Sends the command of (step, armed) when DeviceLink.Demo is 0 and DeviceLink.Open is
// 1: (0,0) 0x09, (1,0) 0x0A, (1,1) 0x0B, (2,0) 0x0C, (3,0) 0x0D. Any other
// pair sends nothing.
void SendAcquisitionCommand(byte step, byte armed);
// The command byte of a pair, or nullopt.
std::optional<byte> CommandOf(byte step, byte armed);
