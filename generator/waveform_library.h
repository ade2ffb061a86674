// Waveform library files (*.lib): one period of a waveform as a list of
// points in plain text, and the linear interpolation that turns the points
// into a table of 32,000 entries. Pure functions over text and tables; the
// file dialogs and the generator state live in fgen_library.cpp.
//
// The grammar, line by line:
//   - a line without a digit is ignored (headers, comments, empty lines);
//   - a point line: its digits (with sign, separator and exponent as the
//     file's mode allows) are joined into one number, other characters are
//     ignored;
//   - the whole file is in decimal mode (values -1..+1) when any line with a
//     digit holds "," or ".", else in integer mode (values 0..255);
//   - "value(n)": the value taken n times; "(n)" alone: n - 1 empty points
//     follow, so the next point is reached by one ramp; "(0)" alone: the next
//     point is a step; one parenthesis alone or "()" makes the line ignored.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "generator/gen_state.h"

namespace genlib {

// More points than this would give segments shorter than one entry.
constexpr int kMaxPoints = 32001;
// A file larger than this is no waveform (a 32,001-point file with long
// comments stays far below it).
constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;

struct Point {
    std::int16_t value = 0;  // entry value, meaningless for an empty point
    bool empty = false;      // a point the ramp passes through
    bool step = false;       // the segments before it hold its value already
};

struct ParsedLibrary {
    std::vector<Point> points;     // every point, empty points included
    bool decimalMode = false;
    bool conversionError = false;  // some count or value did not convert
    bool refused = false;          // more than kMaxPoints points: nothing taken
};

// Reads the text of a library file (any of CR, LF or CR LF ends a line).
// Memory stays within the text plus kMaxPoints points, whatever the counts.
ParsedLibrary ParseLibrary(std::string_view text);

// Entry value of a point text in the file's mode; `ok` false when the text
// did not convert as a whole (the part that converted is used, 0 when none).
std::int16_t PointValue(std::string_view text, bool decimalMode, bool& ok);

// Fills entries 0..31999 of `table` (kMasterTableSize entries) from the points.
// With fewer than two points nothing is written and the result is false.
bool Interpolate(const std::vector<Point>& points, std::int16_t* table);

}  // namespace genlib
