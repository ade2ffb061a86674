// Writers and readers of the scope's data files (see data_file_format.h).
#include "scope/files/data_file_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/os/folders.h"

namespace datafile {
namespace {

// Every line written by these writers ends with CR LF; LineReader also accepts a bare LF when
// reading back.
constexpr const char* kEol = "\r\n";

// Formats v with exactly `decimals` digits after the point through std::to_chars, so the output
// does not depend on the user's locale: Fixed(0.15258, 4) gives "0.1526".
std::string Fixed(double v, int decimals) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

void AddLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append(kEol);
}

// Limits a file value to the sample-code range 0..255: 300 becomes 255 and -4 becomes 0.
int ClampCode(std::int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Only a first character of 1-9 counts, so "0", "-3", "+7" and "" are all false; ReadNoteBlock
// then treats the line as absent and uses its default.
bool StartsWithDigit1to9(const std::string& s) { return !s.empty() && s[0] >= '1' && s[0] <= '9'; }

// The fields of a line split at TABs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return out;
}

}  // namespace

// Keywords are matched as substrings, keeping the last match. Order therefore matters: "0.5ms"
// also contains "5ms", and the later "0.5ms" entry must win.
const std::array<TimebaseKeyword, 16> kTimebaseKeywords{{
    {"500ms", "500ms", "120Hz"}, {"200ms", "200ms", "300Hz"}, {"100ms", "100ms", "600Hz"},
    {"50ms", "50ms", "1.2k"},    {"20ms", "20ms", "3k"},      {"10ms", "10ms", "6k"},
    {"5ms", "5ms", "12k"},       {"2ms", "2ms", "30k"},       {"1ms", "1ms", "60k"},
    {"0.5ms", "0.5ms", "120k"},  {"0.2ms", "0.2ms", "300k"},  {"0.1ms", "0.1ms", "0.6M"},
    {"50us", "50us", "1.2M"},    {"20us", "20us", "3M"},      {"10us", "10us", "6M"},
    {"5us", "5us", "12M"},
}};
// Same order as the rows of kVoltsKeywords, so one index from FindVoltsKeyword selects both the
// caption and its row.
const std::array<const char*, 6> kVoltsDivCaptions{"3V", "1V", "0.3V", "0.1V", "30mV", "10mV"};

namespace {
// x1 text and x10 text of each volts/div button, tried in this order.
constexpr std::array<std::array<const char*, 2>, 6> kVoltsKeywords{{
    {"3V", "30V "}, {"1V", "10V "}, {"0.3V", "3V "}, {"0.1V", "1V "}, {"30mV", "0.3V "}, {"10mV", "0.1V "},
}};
}  // namespace

// The scan continues past the first hit, so the last matching entry wins: "1 = 0.5ms" matches
// entries 6 and 9 and returns 9.
int FindTimebaseKeyword(std::string_view line) {
    int found = -1;
    for (std::size_t i = 0; i < kTimebaseKeywords.size(); ++i)
        if (line.find(kTimebaseKeywords[i].keyword) != std::string_view::npos) found = int(i);
    return found;
}

// Both texts of every row are tried and the last hit wins. "0.1V " matches "1V" (row 1), "0.1V"
// and "1V " (row 3), then "0.1V " (row 5), so it returns 5.
int FindVoltsKeyword(std::string_view line) {
    int found = -1;
    for (std::size_t i = 0; i < kVoltsKeywords.size(); ++i)
        for (const char* k : kVoltsKeywords[i])
            if (line.find(k) != std::string_view::npos) found = int(i);
    return found;
}

bool HasX10Text(std::string_view line) {
    for (const auto& row : kVoltsKeywords)
        if (line.find(row[1]) != std::string_view::npos) return true;
    return false;
}

// The running value is capped at INT32_MAX + 1 after each digit, so the int64 accumulator cannot
// overflow. That cap still admits "-2147483648", while "+2147483648" fails the range check after
// the sign is applied.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    // A lone sign has no digits and is rejected.
    if (i >= text.size()) return std::nullopt;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > std::int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return std::int32_t(v);
}

// At end of stream line_ is not cleared, so each further call repeats the last line read.
const std::string& LineReader::Next() {
    if (AtEnd()) return line_;
    line_.clear();
    for (;;) {
        // With kLineBuffer 30, the first 30 characters are kept and everything up to and including
        // the next LF is consumed.
        if (line_.size() == limit_) {
            // The rest of a long line is skipped a buffer at a time.
            in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            break;
        }
        const int c = in_.get();
        if (c == std::char_traits<char>::eof() || c == '\n') break;
        line_.push_back(char(c));
    }
    // A CR before the LF (or the last kept character of a cut line) ends
    // the text of the line.
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return line_;
}

bool LineReader::AtEnd() { return in_.peek() == std::char_traits<char>::eof(); }

std::string WriteNoteBlock(const NoteBlock& note) {
    std::string out;
    AddLine(out, "COMMENT");
    AddLine(out, std::to_string(note.lines.size()));
    AddLine(out, std::to_string(note.x));
    AddLine(out, std::to_string(note.y));
    AddLine(out, note.transparent ? "1" : "0");
    for (const std::string& l : note.lines) AddLine(out, l);
    return out;
}

// The first two lines are consumed even when they are not a block. Without "COMMENT" and a count
// starting with 1-9, the call returns true with the reset outcome NoBlock.
bool ReadNoteBlock(LineReader& reader, int defaultX, int defaultY, std::size_t lineLimit, NoteRead& out) {
    out = NoteRead{};
    if (reader.AtEnd()) {
        out.outcome = NoteOutcome::FileEnded;
        return true;
    }
    const bool comment = reader.Next() == "COMMENT";
    const std::string count = reader.Next();
    int n = 0;
    if (comment && StartsWithDigit1to9(count)) {
        const auto v = ParseInt(count);
        if (!v) return false;
        // A count above kMaxNoteLines is read as 1000 lines. If the stream ends sooner, the reader
        // repeats its last line to fill the remaining entries.
        n = std::min(*v, kMaxNoteLines);
    }
    if (n <= 0) return true;
    const std::string xLine = reader.Next();
    if (StartsWithDigit1to9(xLine)) {
        const auto v = ParseInt(xLine);
        if (!v) return false;
        out.x = *v;
    } else {
        out.x = defaultX;
    }
    const std::string yLine = reader.Next();
    if (StartsWithDigit1to9(yLine)) {
        const auto v = ParseInt(yLine);
        if (!v) return false;
        out.y = *v;
    } else {
        out.y = defaultY;
    }
    const std::string flag = reader.Next();
    // Any leading digit makes this a flag line: only the value 1 means transparent, and 0 or 7
    // mean opaque. A non-digit line leaves `transparent` unset.
    if (!flag.empty() && flag[0] >= '0' && flag[0] <= '9') {
        const auto v = ParseInt(flag);
        if (!v) return false;
        out.transparent = *v == 1;
    }
    for (int i = 0; i < n; ++i) {
        const std::string& l = reader.Next();
        out.lines.push_back(l.substr(0, lineLimit));
    }
    out.outcome = NoteOutcome::Block;
    return true;
}

std::string WriteDsoDataFile(const DsoRecord& r) {
    std::string out;
    out.reserve(kRecordSamples * 16 + 256);
    AddLine(out, "");
    AddLine(out, "TIME STEP:");
    AddLine(out, "125 = " + r.timeDiv);
    AddLine(out, "");
    AddLine(out, "VOLTAGE STEP:");
    AddLine(out, "CH1:  32 = " + r.ch1Range);
    AddLine(out, "CH2:  32 = " + r.ch2Range);
    AddLine(out, "GND\t" + std::to_string(r.ch1Ground) + "\t" + std::to_string(r.ch2Ground));
    AddLine(out, "N\tCH1\tCH2");
    AddLine(out, "");
    for (int i = 0; i < kRecordSamples; ++i)
        AddLine(out, std::to_string(i) + "\t" + std::to_string(r.ch1[size_t(i)]) + "\t" +
                         std::to_string(r.ch2[size_t(i)]));
    // A note with no lines is not written, so a reader finds either the end of file or a real
    // block.
    if (r.note && !r.note->lines.empty()) out += WriteNoteBlock(*r.note);
    return out;
}

DsoParse ParseDsoDataFile(std::istream& in, int defaultX, int defaultY) {
    DsoParse result;
    DsoData& d = result.data;
    LineReader reader(in, kLineBuffer);
    // Returns a copy of `result` carrying ConversionError and a message naming the line number and
    // its text.
    auto conversionError = [&](int lineNo, std::string_view text) {
        result.status = DsoStatus::ConversionError;
        result.error = "'" + std::string(text) + "' on line " + std::to_string(lineNo) + " is not a valid integer value";
        return result;
    };
    for (int lineNo = 1; lineNo <= kDsoLines; ++lineNo) {
        const std::string& line = reader.Next();
        if (lineNo == 3) d.timebase = FindTimebaseKeyword(line);
        if (lineNo == 6 || lineNo == 7) {
            (lineNo == 6 ? d.ch1Volts : d.ch2Volts) = FindVoltsKeyword(line);
            (lineNo == 6 ? d.ch1X10 : d.ch2X10) = HasX10Text(line);
        }
        if (lineNo < 8) continue;
        if (d.timebase < 0 || d.ch1Volts < 0 || d.ch2Volts < 0) return result;  // NotRecognised
        if (lineNo == 8) {
            const auto f = Fields(line);
            // A missing or different eighth line leaves groundFromFile empty, and the scope keeps
            // its own zero levels.
            if (f.size() > 1 && f[0] == "GND") {
                const auto a = ParseInt(f[1]);
                const auto b = f.size() > 2 ? ParseInt(f[2]) : std::nullopt;
                if (!a) return conversionError(lineNo, f[1]);
                if (!b) return conversionError(lineNo, f.size() > 2 ? f[2] : std::string_view{});
                // The clamp keeps 255 - value inside int for any parsed value; a file field of 128
                // gives 127.
                d.groundFromFile = std::pair{255 - std::clamp(*a, -100000, 100000),
                                             255 - std::clamp(*b, -100000, 100000)};
            }
        }
        if (lineNo >= 11) {
            const auto f = Fields(line);
            const std::string_view s1 = f.size() > 1 ? f[1] : std::string_view{};
            const std::string_view s2 = f.size() > 2 ? f[2] : std::string_view{};
            const auto a = ParseInt(s1);
            if (!a) return conversionError(lineNo, s1);
            const auto b = ParseInt(s2);
            if (!b) return conversionError(lineNo, s2);
            d.ch1[size_t(lineNo - 11)] = ClampCode(*a);
            d.ch2[size_t(lineNo - 11)] = ClampCode(*b);
        }
    }
    if (!ReadNoteBlock(reader, defaultX, defaultY, kLineBuffer, d.note))
        return conversionError(kDsoLines + 1, "note block");
    result.status = DsoStatus::Ok;
    return result;
}

double FftReferenceDb(int voltsDivIndex) {
    static constexpr double kRef[6] = {15.563, 6.0, -4.4369, -13.98, -24.44, -33.98};
    // An index outside 0..5 gives a reference of 0 dB.
    return voltsDivIndex >= 0 && voltsDivIndex < 6 ? kRef[voltsDivIndex] : 0.0;
}

std::vector<std::string> BuildFftTable(const FftTableInput& in) {
    std::vector<std::string> rows;
    // A zero or negative time/div or zoom step yields no rows, not even the header.
    if (in.timeDivValue <= 0 || in.zoomStep <= 0) return rows;
    const bool khz = in.timeDivValue > 30000;
    // The frequency span is chosen by time/div. At 1000 it is 6.25, so the linear bin e = 100
    // gives 100 × 6.25 / 4096 ≈ 0.1526.
    const double span = (khz ? 6250000.0 : 6250.0) / double(in.timeDivValue);
    rows.emplace_back(khz ? "N\tf/[kHz]\tV/[dBV]" : "N\tf/[MHz]\tV/[dBV]");
    int row = 0;
    const std::int64_t end = std::int64_t(in.displayStart) + 325LL * in.zoomStep;
    // At most 325 rows are produced, and the loop stops a zoom step before drawCount.
    for (std::int64_t e = in.displayStart; e < end && e < std::int64_t(in.drawCount) - in.zoomStep;
         e += in.zoomStep) {
        double k = double(e);
        if (in.logAxis)
            k = 2.0 * std::nearbyint(std::pow(10.0, double(2 * e + 2215) * std::log10(2048.0) / 7335.0));
        const double freq = k * span / 4096.0;
        std::int32_t level = 0;
        // The loop covers zoomStep + 1 codes, with both ends inclusive. Because level starts at 0,
        // all-negative codes give 0, and indexes outside dbCodes are skipped.
        for (std::int64_t j = e; j <= e + in.zoomStep; ++j) {
            if (j < 0 || std::size_t(j) >= in.dbCodeCount) continue;
            const auto code = std::int32_t(std::int16_t(std::uint16_t(in.dbCodes[j] & 0xFFFF)));
            if (code > level) level = code;
        }
        // A code of 210 gives refDb - 80; a code of 0 gives about refDb - 145.9.
        const double db = (level - 210) / 3.1875 - 80.0 + in.refDb;
        std::string line = std::to_string(row++);
        line += '\t';
        line += Fixed(freq, 4);
        line += '\t';
        line += Fixed(db, 1);
        rows.push_back(std::move(line));
    }
    return rows;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    // Every line, including the last, gets CR LF; an empty list gives an empty string.
    for (const std::string& l : lines) AddLine(out, l);
    return out;
}

std::string WriteWaveformExport(const std::int32_t* codes, int count) {
    std::string out;
    AddLine(out, "");
    // A count of zero or less writes only the leading empty line.
    for (int i = 0; i < count; ++i) AddLine(out, std::to_string(codes[i]));
    return out;
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error) {
    if (os::WriteFileReplacing(path, bytes, error)) return true;
    // The OS error text is kept in parentheses after the path.
    error = "The file " + path + " cannot be written (" + error + ").";
    return false;
}

}  // namespace datafile
