// Text formats of the recorder's data files, free of windows: the headers,
// rows and trailers that Save Data and AutoSave write, the header lines the
// reader takes the time base and ranges from, and the row and page rules of
// the reader. Lines are written with CR LF and read with CR LF or LF;
// numbers are plain decimal integers in the C locale.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scope/files/data_file_format.h"

namespace recfile {

// Rows of one page, lines of the header before them, characters kept of
// each line read.
constexpr int kPageRows = 2000;
constexpr int kHeaderLines = 12;
constexpr std::size_t kLineBuffer = 50;
// Characters of a start or stop stamp kept after its keyword.
constexpr std::size_t kStampChars = 135;

// What the header states about the recording: stamps ("date TAB time") and
// the time/div and range labels shown when it started (a x10 probe's range
// label ends in a blank).
struct HeaderTexts {
    std::string startStamp;
    std::string stopStamp;
    std::string timeDiv;
    std::string ch1Range;
    std::string ch2Range;
};

// Samples per division, " = " and the time/div label ("50 = 0.5s").
std::string TimeStepLine(const std::string& timeDivLabel);

// The Save Data file: header, rows 1..2000 of the slots (255 minus the
// code; sample i is row i + 1, and samples from `writeIndex` - 1 on are
// written as 0 0), then the note block when it has lines.
std::string SaveDataFile(const HeaderTexts& h, const std::int32_t* ch1Slots, const std::int32_t* ch2Slots,
                         int writeIndex, const std::optional<datafile::NoteBlock>& note);

// AutoSave pieces: the header at the recording's start, one row per
// sample, the trailer at its stop.
std::string AutoSaveHeader(const HeaderTexts& h);
std::string AutoSaveRow(std::int32_t n, int ch1Code, int ch2Code);
std::string AutoSaveTrailer(const std::string& stopStamp, const std::optional<datafile::NoteBlock>& note);

// ---- reading ----
// Time/div button index 1..16 ("2000s" .. "20ms") of the last label found
// in the line, 0 when none.
int FindTimeIndex(std::string_view line);
// Volts/div button index 1..6 ("3V" .. "10mV") of the last label found
// (x1 or x10 text), 0 when none.
int FindVoltsIndex(std::string_view line);

struct HeaderIndexes {
    int time = 0;
    int ch1 = 0;
    int ch2 = 0;
    bool ch1X10 = false;
    bool ch2X10 = false;
    bool Valid() const { return time > 0 && ch1 > 0 && ch2 > 0; }
};
// From lines 5, 8 and 9 of a file.
HeaderIndexes ReadHeaderIndexes(std::string_view line5, std::string_view line8, std::string_view line9);

// One row line of a page.
enum class RowKind {
    Sample,          // the two codes (clamped to 0..255)
    DataEnd,         // opening and next page: this and every later row empty
    Empty,           // previous page: this row only empty
    ConversionError  // the fields are not integers
};
struct Row {
    RowKind kind = RowKind::Empty;
    int ch1 = 0;
    int ch2 = 0;
};
// `previousPage` selects the rule of "<<" (a short or untabbed line empties
// only its row) over that of opening and ">>" (a short line or one holding
// "COM" ends the data).
Row ParseRow(std::string_view line, bool previousPage);

// The line read after a page: what it says about the next page.
enum class FollowKind {
    NumberedRow,  // a TAB, more lines after it, starting with 1-9: its N
    TabNoDigit,   // a TAB and more lines after it, not starting with 1-9
    Other,        // no TAB, or the file's last line
    BadNumber     // a numbered row whose N is not a 32-bit integer
};
struct Follow {
    FollowKind kind = FollowKind::Other;
    std::int32_t n = 0;
};
Follow ClassifyFollowingLine(std::string_view line, bool lastLine);

}  // namespace recfile
