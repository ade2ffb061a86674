// The instrument as the program has set it up: the settings in the form
// they are sent to the device, the acquisition command in progress, the
// calibration and offset terms the offset DACs are formed from, the probes,
// the ground levels, and which channels are switched on. One object, so a
// reader sees who owns these values and a reset or a copy takes the whole
// of them.
//
// The program changes these values only through the verbs below (defined
// in common/instrument.cpp, the one place that writes the fields; tests set
// fields directly to arrange a state). A verb only stores: the settings
// packet goes out where the caller sends it (SendScopeSettings, Set_DACs),
// at the moments the device expects it.
#pragma once
#include <array>
#include <cstdint>

#include "common/module_state.h"
#include "common/scope_settings.h"
#include "common/types.h"

struct ScopeStateT {
    VoltsPerDivCode Ch1VoltsPerDiv = 27;
    VoltsPerDivCode Ch2VoltsPerDiv = 27;
    ::TimebaseCode TimebaseCode = 88;
    byte TriggerLevelPos = 0;
    byte TriggerSource = 0x10;  // 0x10 CH1, 0x00 CH2, 0x01 Ext
    byte TriggerEdge = 0x20;    // 0x20 rising, 0x00 falling
    byte TriggerLevel = 128;
    byte TriggerMode = 0x40;    // 0x00 trigger on, 0x40 free run
    byte TriggerSourceBit = 1;
    byte TriggerOnBit = 0;
    byte FallingEdgeBit = 0;
    byte Ch1AcCoupled = 0;
    byte Ch1Connected = 1;
    byte Ch2AcCoupled = 0;
    byte Ch2Connected = 1;
    byte TimebaseHwByte = 0;
    byte TimebaseHwByteSent = 0;
    byte Ch1OffsetDac = 0x7F;
    byte Ch2OffsetDac = 0x7F;
    std::uint16_t SampleStep = 10;
    std::uint16_t DisplayStretch = 2;
    ::TimeDivValue TimeDivValue = 100000;
};

struct AcqHandshakeT {
    byte Step = 0;
    byte Armed = 0;
};

// Each channel's ground level (a sample code): the one the main picture
// draws, the one computed from the calibration points, and the one a loaded
// data file holds (10000: none).
struct GroundLevelT {
    int Ch1 = 128;
    int Ch2 = 128;
    int Ch1Computed = 128;
    int Ch2Computed = 128;
    int Ch1FromFile = 10000;
    int Ch2FromFile = 10000;
};

struct OffsetDacTermsT {
    std::int32_t Ch1Range = 0, Ch2Range = 0;
    std::int32_t Ch1Timebase = 0, Ch2Timebase = 0;
    std::int32_t Ch1Position = 0, Ch2Position = 0;
    std::int32_t Ch1RangeAlt = 0, Ch2RangeAlt = 0;
    std::int32_t Ch1TimebaseRec = 0, Ch2TimebaseRec = 0;
    std::int32_t Ch1TimebaseFast = 0, Ch2TimebaseFast = 0;
};

// Each channel's offset DAC value in use: its calibrated offset plus the
// position term (where the ground markers are drawn from).
struct EffectiveOffsetsT {
    std::int32_t Ch1 = 0;
    std::int32_t Ch2 = 0;
};

// Channels switched on (in the scope, or in the recorder while its window
// is visible).
struct ChannelsOnT {
    byte Ch1 = 1;
    byte Ch2 = 1;
};

// The seven bytes of the settings packet after its header.
constexpr int kScopeSettingsBytes = 7;
using ScopeSettingsBlockT = std::array<byte, kScopeSettingsBytes>;

struct Instrument {
    // The settings in the form they are sent (volts/div and timebase codes,
    // trigger, coupling and offset DAC bytes).
    ScopeStateT settings;
    // The acquisition command step last set (see SendAcquisitionCommand).
    AcqHandshakeT handshake;
    GroundLevelT groundLevel;
    // The terms added to each channel's calibrated offset to form its DAC byte.
    OffsetDacTermsT offsetTerms;
    CalibrationTableT calibration;
    ProbeScaleT probeScale;
    EffectiveOffsetsT effectiveOffsets;
    ChannelsOnT scopeChannelsOn;
    ChannelsOnT recorderChannelsOn;
    // The block last built by SendScopeSettings (built in demo mode too,
    // sent only on the instrument).
    ScopeSettingsBlockT settingsBlock{};

    // ---- vertical (channel 1 or 2) ----
    // The channel's volts/div code and the offset DAC's range term that goes
    // with it.
    void SetVoltsPerDiv(int channel, VoltsPerDivCode code, std::int32_t rangeTerm);
    // AC and DC connect the input (AC or DC coupled); GND disconnects it and
    // leaves the AC bit as it was; None changes nothing.
    void SetCoupling(int channel, scope_settings::Coupling kind);
    void SetProbe(int channel, double factor, double gainDb);
    // The factor alone (as read from the settings file at start).
    void SetProbeFactor(int channel, double factor);
    // The offset DAC's position term of the channel.
    void SetPositionTerm(int channel, std::int32_t term);
    // The channel's effective offset from its calibrated offset and position
    // term as they are now.
    void UpdateEffectiveOffset(int channel);

    // ---- horizontal ----
    // The time/div, its timebase code and the record's sample step.
    void SetTimebase(::TimeDivValue timeDiv, ::TimebaseCode code, std::uint16_t sampleStep);
    // The timebase code alone: the recorder's own codes and the scope's code
    // it restores on return.
    void SetTimebaseCode(::TimebaseCode code);
    // The offset DACs' timebase terms: the fast timebases' terms, or none.
    void UseFastTimebaseTerms(bool fast);
    // The offset DACs' timebase terms of the recorder.
    void UseRecorderTimebaseTerms();
    void SetDisplayStretch(std::uint16_t stretch);

    // ---- trigger ----
    void SetTriggerSource(byte source);
    void SetTriggerEdge(byte edge);
    void SetTriggerMode(byte mode);
    // The level slider's position, and the level code the device (or the
    // demo source) compares with.
    void SetTriggerLevelPosition(byte position);
    void SetTriggerLevel(byte level);

    // ---- the recorder ----
    // The codes the recorder window starts with: timebase code 0, both
    // channels at volts/div code 27.
    void SetRecorderStartCodes();

    // ---- the settings packet ----
    // Keeps what the packet builder derived (the timebase bytes and mode
    // bits) and the block it built.
    void KeepBuiltSettings(const ScopeStateT& built, const ScopeSettingsBlockT& block);
    void SetOffsetDacs(byte ch1, byte ch2);
    // The acquisition command step (see SendAcquisitionCommand).
    void SetHandshake(byte step, byte armed);

    // ---- calibration ----
    void SetCalibration(const CalibrationTableT& table);
    // Each channel's offset DAC value at 3 V/div.
    void SetCalibratedOffset(int channel, int offset);
    void SetCalibratedOffsets(int ch1, int ch2);
    // The range corrections found at 1 V/div.
    void SetRangeCorrections(int ch1, int ch2);
    // The offset DACs' range terms in use.
    void SetRangeTerms(std::int32_t ch1, std::int32_t ch2);
    // Every offset term at zero.
    void ClearOffsetTerms();

    // ---- ground levels ----
    void SetGroundLevel(int channel, int level);
    void SetComputedGroundLevel(int channel, int level);
    // The ground levels a loaded data file holds.
    void SetGroundLevelsFromFile(int ch1, int ch2);
    // The record on screen no longer comes from a data file.
    void ForgetGroundLevelFromFile();

    // ---- channels switched on ----
    void SetScopeChannelsOn(byte ch1, byte ch2);
    void SetScopeChannelOn(int channel, byte on);
    void SetRecorderChannelsOn(byte ch1, byte ch2);
    void SetRecorderChannelOn(int channel, byte on);

    // The settings, command step, ground levels and scope channels at their
    // start values (the main window does so when it is created); the
    // calibration, offset terms and probes stay.
    void ResetStartValues();
};

inline Instrument instrument;
inline const bool kInstrumentKept = module_state::Keep(instrument);
