// Text formats of the scope's data files, free of windows: the DSO record
// file with its optional note block, the spectrum table and the generator
// waveform export. Lines are written with CR LF and read with CR LF or LF;
// numbers are written and read in the C locale whatever the user's locale.
#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datafile {

constexpr int kRecordSamples = 4096;
// Lines a DSO record file has before its note block.
constexpr int kDsoLines = 4106;
// Characters kept of each line read (the rest of a longer line is skipped).
constexpr std::size_t kLineBuffer = 30;
// Most note lines taken from a file, so a huge count cannot hang the reader.
constexpr int kMaxNoteLines = 1000;
// Far above any DSO record file (4106 short lines and a note): a larger
// file is not opened.
constexpr std::uint64_t kDsoFileMaxBytes = std::uint64_t(16) << 20;

// ---- note block ----
struct NoteBlock {
    int x = 0;
    int y = 0;
    bool transparent = false;
    std::vector<std::string> lines;
};
// "COMMENT", the line count, x, y, the transparency flag, then the lines.
std::string WriteNoteBlock(const NoteBlock& note);

// Reads lines from a stream keeping at most `limit` characters of each; at
// the end of the stream it gives the previous line again, as the readers
// of these files always have.
class LineReader {
public:
    LineReader(std::istream& in, std::size_t limit) : in_(in), limit_(limit) {}
    const std::string& Next();
    bool AtEnd();

private:
    std::istream& in_;
    std::size_t limit_;
    std::string line_;
};

// The integer of a whole text (optional sign, decimal digits, nothing else),
// empty when it is not one or does not fit in 32 bits.
std::optional<std::int32_t> ParseInt(std::string_view text);

// What the note pass of a reader found after the data lines.
enum class NoteOutcome {
    FileEnded,  // no more lines: a note on show is hidden
    NoBlock,    // no block or a count of 0: the note on show stays
    Block,      // a block with at least one line
};
struct NoteRead {
    NoteOutcome outcome = NoteOutcome::NoBlock;
    std::optional<bool> transparent;  // set only by a flag line starting with a digit
    int x = 0, y = 0;
    std::vector<std::string> lines;
};
// Reads a note block at the reader's position. Positions that do not start
// with a digit 1-9 take `defaultX`/`defaultY`. False on a bad integer.
bool ReadNoteBlock(LineReader& reader, int defaultX, int defaultY, std::size_t lineLimit, NoteRead& out);

// ---- DSO record file ----
struct DsoRecord {
    std::string timeDiv;   // "1ms"
    std::string ch1Range;  // "1V", or "10V " with a x10 probe
    std::string ch2Range;
    int ch1Ground = 0;  // zero-volt levels as sample codes
    int ch2Ground = 0;
    std::array<std::int32_t, kRecordSamples> ch1{}, ch2{};
    std::optional<NoteBlock> note;
};
std::string WriteDsoDataFile(const DsoRecord& record);

// Keyword tables of the reader: time/div captions with the matching
// frequency-range captions, and the six volts/div captions.
struct TimebaseKeyword {
    const char* keyword;
    const char* timeDivCaption;
    const char* freqRangeCaption;
};
extern const std::array<TimebaseKeyword, 16> kTimebaseKeywords;
extern const std::array<const char*, 6> kVoltsDivCaptions;
// Index into the tables of the last keyword found in `line`, or -1.
int FindTimebaseKeyword(std::string_view line);
int FindVoltsKeyword(std::string_view line);
// True when the line holds a x10 probe's range text.
bool HasX10Text(std::string_view line);

enum class DsoStatus { Ok, NotRecognised, ConversionError };
struct DsoData {
    int timebase = -1;   // index into kTimebaseKeywords
    int ch1Volts = -1;   // index into kVoltsDivCaptions
    int ch2Volts = -1;
    bool ch1X10 = false, ch2X10 = false;
    std::optional<std::pair<int, int>> groundFromFile;  // 255 - the file's fields
    std::array<std::int32_t, kRecordSamples> ch1{}, ch2{};  // codes 0..255
    NoteRead note;
};
struct DsoParse {
    DsoStatus status = DsoStatus::NotRecognised;
    std::string error;  // what was wrong, for a conversion error
    DsoData data;
};
// Reads and checks a whole DSO file; nothing is applied by the parser.
// `defaultX`/`defaultY` place a note whose position line is not a number.
DsoParse ParseDsoDataFile(std::istream& in, int defaultX, int defaultY);

// ---- spectrum table ----
struct FftTableInput {
    double refDb = 0;          // reference level of the shown channel, probe gain included
    std::int64_t timeDivValue = 0;
    int displayStart = 0;
    int zoomStep = 1;
    int drawCount = 0;
    bool logAxis = false;
    const std::int32_t* dbCodes = nullptr;  // raw dB codes of the shown channel (16-bit values)
    std::size_t dbCodeCount = 0;
};
// Reference level in dBV of volts/div code 0..5.
double FftReferenceDb(int voltsDivIndex);
// Header line and rows, without line ends.
std::vector<std::string> BuildFftTable(const FftTableInput& in);
// Lines joined with CR LF after each.
std::string JoinLines(const std::vector<std::string>& lines);

// ---- waveform export ----
// An empty line, then the codes one per line.
std::string WriteWaveformExport(const std::int32_t* codes, int count);

// Writes `bytes` through a temporary file renamed over `path`
// (os::WriteFileReplacing); false when anything fails, the target then
// untouched, and `error` a message naming the file.
bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace datafile
