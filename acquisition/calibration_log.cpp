/*
 * Formats the self-calibration log and saves it. Each measurement becomes a line of label, tab and
 * value, plus a tab and OK or FAIL where a verdict applies. Offset and range-correction lines
 * judge their value against fixed limits here, while position lines take their verdict from the
 * caller. The lines are joined with CRLF endings and written to kCalibrationLogName in the given
 * folder, replacing the file there.
 */
#include <cstdlib>

#include "acquisition/calibration.h"
#include "platform/os/folders.h"

namespace {

const char* Result(bool ok) { return ok ? "OK" : "FAIL"; }

// label TAB value [TAB result]
std::string Line(const char* label, int value, const char* result) {
    std::string line(label);
    line += '\t';
    line += std::to_string(value);
    if (result) {
        line += '\t';
        line += result;
    }
    return line;
}

}  // namespace

// Inclusive at both ends: 91 and 165 pass, 90 and 166 fail.
bool OffsetWithinLimits(int offs) { return offs >= 91 && offs <= 165; }

// Strict bound on the magnitude: -49 and 49 pass, -50 and 50 fail.
bool RangeCorrectionWithinLimits(int term) { return std::abs(term) < 50; }

// Any channel other than 1 gets the CH2 label.
std::string OffsetLogLine(int channel, int offs) {
    return Line(channel == 1 ? "CH1 offset at 3V/div      :" : "CH2 offset at 3V/div      :", offs,
                Result(OffsetWithinLimits(offs)));
}

std::string RangeCorrectionLogLine(int channel, int term) {
    return Line(channel == 1 ? "CH1 offset at 1V/div   :" : "CH2 offset at 1V/div   :", term,
                Result(RangeCorrectionWithinLimits(term)));
}

// No limit is checked here: a failed point ends in FAIL, a passing one has no result column, e.g.
// "CH1 Y-position mid\t12".
std::string PositionLogLine(int channel, PositionPoint point, int pos, bool failed) {
    static const char* const kLabels[2][3] = {
        {"CH1 Y-position low", "CH1 Y-position mid", "CH1 Y-position high"},
        {"CH2 Y-position low", "CH2 Y-position mid", "CH2 Y-position high"}};
    // int(point) must be 0..2 to index the row; any channel but 1 picks the CH2 row.
    return Line(kLabels[channel == 1 ? 0 : 1][int(point)], pos, failed ? "FAIL" : nullptr);
}

// Every line, the last included, ends in CRLF; an empty vector gives empty text.
std::string CalibrationLogText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += "\r\n";
    }
    return text;
}

bool SaveCalibrationLog(const std::vector<std::string>& lines, const std::string& folder, std::string& error) {
    // The outcome and any error text come from os::WriteFileReplacing.
    return os::WriteFileReplacing(os::JoinPath(folder, kCalibrationLogName), CalibrationLogText(lines), error);
}
