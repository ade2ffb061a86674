// The Bode data text read back for the plot: one trace per sweep, each
// point a frequency, a level in dBV and a phase.
#pragma once
#include <string>
#include <vector>

namespace bode {

// Header line that starts every trace.
inline constexpr const char* kHeaderField = "  Hz";

struct DataPoint {
    double hz = 0;
    double dbv = 0;
    double phase = 0;  // 0 when the line has no phase field
    // Kept with the point so a redraw needs no logarithms: log10 of the
    // frequency (for hz > 0) and the level in volts, 10^(dbv / 20).
    double log10Hz = 0;
    double volts = 0;
};
struct DataTrace {
    std::vector<DataPoint> points;
};

// The traces of the data text. The first line (the first header) is
// skipped; a line whose first field is the header starts the next trace;
// reading stops at the first line without a TAB or whose frequency or
// level field is not a number (what came before stays). An empty text
// has no trace.
std::vector<DataTrace> ParseTraces(const std::vector<std::string>& lines);

}  // namespace bode
