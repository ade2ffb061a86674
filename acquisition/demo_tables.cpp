// The demo's tables: the four source waves, computed once on entering demo
// mode, and the two display tables scaled from them whenever a range,
// position or timebase changes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "acquisition/demo.h"
#include "acquisition/demo_random.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"

namespace {

constexpr int kTableEntries = kWorkBlockSize / 2;
// At this time/div and slower the demo shows sources B and A, faster D and C.
constexpr TimeDivValue kSlowSources = 2000;

// The block as 16-bit entries; nullptr while it is not allocated.
byte* Block() {
    auto& b = WorkBlocks.DemoWaveTables;
    return b.size() >= std::size_t(kWorkBlockSize) ? b.data() : nullptr;
}

void SetEntry(byte* block, int index, std::int16_t value) {
    std::memcpy(block + 2 * index, &value, sizeof value);
}

std::int16_t Entry(const byte* block, int index) {
    std::int16_t value;
    std::memcpy(&value, block + 2 * index, sizeof value);
    return value;
}

std::int16_t Rounded(double v) { return std::int16_t(std::nearbyint(v)); }

void ComputeSources(byte* block) {
    constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
    constexpr double kPhase20 = 0.3490658504;
    for (int i = 0; i < kDemoTableLength; ++i) {
        const double t = kTwoPi * i / kDemoTableLength;  // one cycle over the table
        const double a = std::sin(t) + std::sin(3 * t) / 3 + std::sin(5 * t) / 5 + std::sin(7 * t) / 7 +
                         std::sin(9 * t) / 9;
        SetEntry(block, kDemoSourceA + i, Rounded(5000 * a));
        SetEntry(block, kDemoSourceB + i, Rounded(3000 * std::sin(t + kPhase20) + 2000));
        SetEntry(block, kDemoSourceC + i,
                 Rounded(3000 * std::sin(4 * t) / 3 + 3000 * std::sin(5 * t) + 3000 * std::sin(6 * t) / 3));
        SetEntry(block, kDemoSourceD + i, Rounded(3000 * std::sin(5 * t) + 3000));
    }
}

void ScaleTable(byte* block, int table, int source, int divisor, int offset) {
    for (int i = 0; i < kDemoTableLength; ++i) {
        const int code = Entry(block, source + i) / divisor + offset;
        SetEntry(block, table + i, std::int16_t(std::clamp(code, 0, 255)));
    }
}

int g_ch1Divisor = 100;
int g_ch2Divisor = 100;
const bool kDivisorsKept = module_state::Keep(g_ch1Divisor, g_ch2Divisor);

void PressOneVoltPerDiv(MainWindow& f, int ch) { f.ChannelPanel(ch).PressVoltsRow(VoltsPerDivRowOf(27)); }

// Moves a position slider and runs its handler once, whether or not the
// slider was already there.
void SetPositionSlider(VerticalPanel& p, int position) {
    const bool fires = p.positionSlider->Position() != position && p.positionSlider->OnChange;
    p.MovePosition(position);
    if (!fires) p.ApplyPosition();
}

}  // namespace

// Source units per display code at a volts/div code; a code without a
// button keeps the channel's last divisor.
int DemoDivisorFor(VoltsPerDivCode code, int last) {
    switch (code) {
        case 1: return 200;
        case 27: return 100;
        case 11: return 50;
        case 29: return 20;
        case 13: return 10;
        case 30: return 5;
        default: return last;
    }
}

std::int16_t DemoTableEntry(int index) {
    const byte* block = Block();
    if (!block || index < 0 || index >= kTableEntries) return 0;
    return Entry(block, index);
}

void PrepareDemoMode() {
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    if (mainWindow) {
        MainWindow& f = *mainWindow;
        PressOneVoltPerDiv(f, 1);
        PressOneVoltPerDiv(f, 2);
        f.horizontalPanel.SelectTimebase(kTb1ms);
        SetPositionSlider(f.ch1Panel, -20);
        SetPositionSlider(f.ch2Panel, 20);
    }
    SeedDemoRandom();
    if (byte* block = Block()) ComputeSources(block);
}

void BuildDemoDisplayTables() {
    const bool slow = instrument.settings.TimeDivValue >= kSlowSources;
    DrawScreenText(MainPicture, slow ? "DEMO 1" : "DEMO 2", MainPicture.Origin.X + kDemoTextX, kTopTextRow,
                   UserColors.Scope.BrightGrid);
    byte* block = Block();
    if (!block) return;
    g_ch1Divisor = DemoDivisorFor(instrument.settings.Ch1VoltsPerDiv, g_ch1Divisor);
    g_ch2Divisor = DemoDivisorFor(instrument.settings.Ch2VoltsPerDiv, g_ch2Divisor);
    ScaleTable(block, kDemoCh1Table, slow ? kDemoSourceB : kDemoSourceD, g_ch1Divisor, 128 - 2 * VerticalState.Position.Ch1);
    ScaleTable(block, kDemoCh2Table, slow ? kDemoSourceA : kDemoSourceC, g_ch2Divisor, 128 - 2 * VerticalState.Position.Ch2);
}
