// Self-calibration: its run state, the limits its results are judged by,
// the lines of its log and the log file.
//
// The log collects in the memo of the results window (never shown) and is
// saved as "Calibration.log" in the data folder, one line per entry with
// CR LF line ends:
//   Calibration results:
//   (empty line)
//   CH1 offset at 3V/div      :<TAB>Ch1OffsetAt3V<TAB>OK|FAIL
//   CH2 offset at 3V/div      :<TAB>Ch2OffsetAt3V<TAB>OK|FAIL
//   CH1 offset at 1V/div   :<TAB>Ch1OffsetAt1V<TAB>OK|FAIL
//   CH2 offset at 1V/div   :<TAB>Ch2OffsetAt1V<TAB>OK|FAIL
//   CH1 Y-position low<TAB>Ch1PositionLow     (then mid, high, and CH2's three)
// A position point whose search ended short of its target at DAC 0 or 255,
// or whose DAC value equals another point's of its channel, has a TAB and
// "FAIL" after its reading. A run that stopped early ends with a line that
// names the reason.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/types.h"

// The wait ends and calibrates after this many Run records.
constexpr int kExtendedWaitRecords = 150;

// The position points a calibration starts from, taken at start-up too when
// the stored points cannot be used (two equal converter readings): both
// channels get the same DAC positions and expected converter codes.
void SetDefaultPositionPoints(CalibrationTableT& c);

// ---- limits ----
// A 3 V/div offset is OK from 91 to 165.
bool OffsetWithinLimits(int offs);
// A 1 V/div correction is OK while its absolute value is below 50.
bool RangeCorrectionWithinLimits(int term);

// ---- log lines ----
enum class PositionPoint { Low, Mid, High };
// Lines 3 and 4 (channel 1 or 2).
std::string OffsetLogLine(int channel, int offs);
// Lines 5 and 6.
std::string RangeCorrectionLogLine(int channel, int term);
// Lines 7 to 12: the reading at the point, "FAIL" added when it failed.
std::string PositionLogLine(int channel, PositionPoint point, int pos, bool failed);

// ---- the file ----
inline constexpr const char* kCalibrationLogName = "Calibration.log";
// The log's bytes: every line followed by CR LF.
std::string CalibrationLogText(const std::vector<std::string>& lines);
// Saves the log into `folder` through a temporary file renamed over the old
// log. On failure the old log stays as it was and `error` says why.
bool SaveCalibrationLog(const std::vector<std::string>& lines, const std::string& folder, std::string& error);
