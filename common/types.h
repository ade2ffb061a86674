// Shared value types of the instrument: range and timebase codes, the
// settings block, calibration and colours.
#pragma once
#include <cstdint>

#include "platform/ui/types.h"

using byte = std::uint8_t;

// One byte per channel: 1 = 3 V/div, 27 = 1 V/div, 11 = 0.3 V/div,
// 29 = 0.1 V/div, 13 = 30 mV/div, 30 = 10 mV/div.
using VoltsPerDivCode = byte;
// One-byte timebase code set by the time/div buttons.
using TimebaseCode = byte;
// Time per division in units of 10 ns (100000 = 1 ms/div).
using TimeDivValue = std::int32_t;

struct ProbeScaleT {
    double Ch1Factor = 1;  // 1 or 10
    double Ch2Factor = 1;
    double Ch1GainDb = 0;  // 0 or 20
    double Ch2GainDb = 0;
};

struct CalibrationTableT {
    int Ch1OffsetAt3V = 124;
    int Ch2OffsetAt3V = 124;
    int Ch1OffsetAt1V = 0;
    int Ch2OffsetAt1V = 0;
    int Ch1PositionMid = 128, Ch1PositionLow = 32, Ch1PositionHigh = 224;
    int Ch2PositionMid = 128, Ch2PositionLow = 32, Ch2PositionHigh = 224;
    int Ch1AdcMid = 120, Ch1AdcLow = 75, Ch1AdcHigh = 164;
    int Ch2AdcMid = 120, Ch2AdcLow = 75, Ch2AdcHigh = 164;
};

struct ScopeColorsT {
    ui::Color Background = 16121855;  // F5FFFF
    ui::Color Ch1 = 14417920;         // DC0000
    ui::Color Ch2 = 220;              // 0000DC
    ui::Color Math1 = 16711808;       // FF0080
    ui::Color Math2 = 16711935;       // FF00FF
    ui::Color DarkGrid = 12632256;    // C0C0C0
    ui::Color BrightGrid = 8421504;   // 808080
    ui::Color TimeMarker = 4194432;   // 400080
};
