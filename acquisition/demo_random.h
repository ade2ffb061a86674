// The demo's random source: the one-code trigger-level jitter and the
// spectrum-mode noise. Seeded from the clock on entering demo mode.
#pragma once

void SeedDemoRandom();
// 0 or 1.
int DemoRandomBit();
