// The colours the user chooses: the scope picture's, the recorder's (a copy
// of the scope's when the recorder follows it), the Bode plot's and the Bode
// traces'. Read from the settings files at start and read by every window
// that draws.
#pragma once
#include <array>

#include "common/module_state.h"
#include "common/types.h"
#include "platform/ui/types.h"

struct BodeColorsT {
    ui::Color Background = 0xFFFFFF;
    ui::Color Grid = 0xC0C0C0;
    ui::Color Border = 0x404040;
    ui::Color Text = 0x000000;
    ui::Color Trace = 0x000000;
    ui::Color VMarker = 0xFF0000;
    ui::Color FMarker = 0xFF0000;
    ui::Color VMarkerXor = 0xFF0000;
    ui::Color FMarkerXor = 0xFF0000;
};

constexpr int kBodeTraceColorCount = 101;

struct UserColorsT {
    ScopeColorsT Scope;
    ScopeColorsT Recorder;
    BodeColorsT Bode;
    // Entries 0..4 are the user's "Trace 1".."Trace 5".
    std::array<ui::Color, kBodeTraceColorCount> BodeTraces{};
};
inline UserColorsT UserColors;
inline const bool kUserColorsKept = module_state::Keep(UserColors);
