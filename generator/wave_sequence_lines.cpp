/*
 * Turns step-script text into values for the Wave Sequence player. SplitStepLine cuts a line into
 * cleaned text fields, and ConvertStep turns the four numeric ones into doubles through
 * FieldNumber. FunctionCode, StepIntervalMs and CountdownSeconds turn those doubles into bounded
 * integers. LineReceiver builds serial bytes into whole lines, keeping its partial line between
 * calls, while CheckScriptText and ScriptLines check and split a script file.
 */
#include "generator/wave_sequence_lines.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace seq {

namespace {

constexpr char kTab = '\t';

// Only the first kMaxBlanks spaces are removed, wherever they stand in the field. For example, "1
// 2 3 4 5 6 7" has six spaces and becomes "123456 7". The field is cut to kMaxField after
// cleaning, not before.
std::string CleanField(std::string_view raw) {
    std::string f;
    f.reserve(raw.size());
    int blanks = 0;
    for (char c : raw) {
        if (c == ' ' && blanks < kMaxBlanks) {
            ++blanks;
            continue;
        }
        f += c;
    }
    if (f.size() > kMaxField) f.resize(kMaxField);
    return f;
}

}  // namespace

std::optional<StepFields> SplitStepLine(std::string_view line) {
    // The line is cut to kMaxLine first, so commas past character 100 never count.
    std::string text(line.substr(0, kMaxLine));
    int commas = 0;
    for (char& c : text)
        if (c == ',' && commas < kMaxCommas) {
            c = '.';
            ++commas;
        }
    // Fields 1..5: each ends at the next TAB; the fifth may end the line.
    std::vector<std::string_view> raw;
    std::string_view rest = text;
    // At most five fields are taken, and text after a fifth TAB is ignored. For "1\t1000\t5\t2",
    // the fourth find returns npos, which ends the loop with four fields.
    while (raw.size() < 5) {
        const size_t tab = rest.find(kTab);
        raw.push_back(rest.substr(0, tab));
        if (tab == std::string_view::npos) {
            rest = {};
            break;
        }
        rest.remove_prefix(tab + 1);
    }
    // The time field needs the TAB before it.
    if (raw.size() < 4) return std::nullopt;
    StepFields f;
    f.function = CleanField(raw[0]);
    f.frequency = CleanField(raw[1]);
    f.amplitude = CleanField(raw[2]);
    f.time = CleanField(raw[3]);
    // Any "4" in the function text counts, for example "14" or "4.0".
    if (raw.size() > 4 && f.function.find('4') != std::string::npos) f.library = CleanField(raw[4]);
    return f;
}

std::optional<double> FieldNumber(std::string_view field) {
    std::string_view s = field;
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Digits or a point first: no "inf", "nan" or second sign.
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return std::nullopt;
    double v = 0;
    // Sign is stripped above because from_chars takes no leading '+'. The whole rest must convert,
    // so "1.5x" or "1.2.3" fails.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

std::optional<StepValues> ConvertStep(const StepFields& f, int* badField) {
    const std::string* fields[4] = {&f.function, &f.frequency, &f.amplitude, &f.time};
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> v = FieldNumber(*fields[i]);
        if (!v) {
            // badField is written only on failure, and only for the first bad field.
            if (badField) *badField = i;
            return std::nullopt;
        }
        values[i] = *v;
    }
    return StepValues{values[0], values[1], values[2], values[3]};
}

int FunctionCode(double function) {
    // NaN also fails this test and gives -1. The bound keeps the int conversion in range.
    // nearbyint rounds halves to even in the default mode, so 2.5 gives 2.
    if (!(std::fabs(function) < 1e6)) return -1;
    return int(std::nearbyint(function));
}

int StepIntervalMs(double seconds) {
    // Zero, negative and NaN times all give 0.
    if (!(seconds > 0)) return 0;
    const double ms = std::nearbyint(seconds * 1000);
    // A short positive time such as 0.0004 s rounds to 0 ms and is raised to 1.
    if (ms < 1) return 1;
    if (ms > double(INT_MAX)) return INT_MAX;
    return int(ms);
}

int CountdownSeconds(double seconds) {
    const double s = std::nearbyint(seconds);
    // A NaN fails both tests and gives INT_MIN.
    if (!(s > double(INT_MIN))) return INT_MIN;
    if (!(s < double(INT_MAX))) return INT_MAX;
    return int(s);
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::vector<std::string> LineReceiver::Take(std::string_view bytes) {
    std::vector<std::string> lines;
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            // A line end after a dropped line yields nothing. The LF of CR LF meets an empty
            // buffer and is dropped by the length test.
            if (!dropping_ && buffer_.size() >= kMinStepLine) lines.push_back(buffer_);
            buffer_.clear();
            dropping_ = false;
            continue;
        }
        if (dropping_) continue;
        buffer_ += c;
        // Past the limit, the rest of the line is skipped until the next CR or LF.
        if (buffer_.size() > kMaxReceived) {
            buffer_.clear();
            dropping_ = true;
        }
    }
    return lines;
}

std::optional<ScriptRefusal> CheckScriptText(std::string_view bytes) {
    // Size is checked before the byte scan.
    if (bytes.size() > kMaxScriptBytes) return ScriptRefusal::TooLarge;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // Text holds no control characters but line ends, TAB, form feed
        // and an end-of-file mark.
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && u != 0x1A)
            return ScriptRefusal::Binary;
    }
    return std::nullopt;
}

std::vector<std::string> ScriptLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one line end, and a lone CR or LF each ends a line. So "a\r\rb" gives
        // "a", "", "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a line end is kept, and a trailing line end adds no empty line.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace seq
