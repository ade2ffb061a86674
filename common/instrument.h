// The instrument as the program has set it up: the settings in the form
// they are sent to the device, the acquisition command in progress, the
// calibration and offset terms the offset DACs are formed from, the probes,
// and which channels are switched on. One object, so a reader sees who owns
// these values and a reset or a copy takes the whole of them.
#pragma once
#include <array>
#include <cstdint>

#include "common/module_state.h"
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
};

inline Instrument instrument;
inline const bool kInstrumentKept = module_state::Keep(instrument);
