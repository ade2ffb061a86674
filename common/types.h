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
    int offs_1 = 124;
    int offs_2 = 124;
    int v5_offs1 = 0;
    int v5_offs2 = 0;
    int Ch1_pos0 = 128, Ch1_pos1 = 32, Ch1_pos2 = 224;
    int Ch2_pos0 = 128, Ch2_pos1 = 32, Ch2_pos2 = 224;
    int Ch1_ad0 = 120, Ch1_ad1 = 75, Ch1_ad2 = 164;
    int Ch2_ad0 = 120, Ch2_ad1 = 75, Ch2_ad2 = 164;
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
