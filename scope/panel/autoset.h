// Autoset: the main window's "Autoset" button under each channel searches
// a volts/div setting, a time/div setting and a trigger level for the
// signal on that channel by taking single captures and pressing the front
// panel's buttons as a user would, then starts Run.
#pragma once
#include <cstdint>

// Enables or disables ch1AutosetButton and ch2AutosetButton on both windows.
void SetAutosetButtonsEnabled(bool enabled);

// Most captures of each search (the range search takes two per pass).
constexpr int kAutosetRangePasses = 10;
constexpr int kAutosetTimebaseCaptures = 15;

// The span of a record's measured window (samples 4..4004 of one channel).
struct RecordSpan {
    int min = 255;
    int max = 0;
};
RecordSpan SpanOf(const std::int32_t* channel);
// The longest runs of consecutive samples at or above the centre code (128)
// and below it over the same window.
struct CentreRuns {
    int high = 0;
    int low = 0;
};
CentreRuns RunsOf(const std::int32_t* channel);
