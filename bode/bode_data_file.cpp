/*
 * Builds and parses the Bode data file's text. DataFileText joins the data lines and a written
 * note block, each followed by CR LF. LooksBinary screens the raw bytes before any parsing.
 * ReadDataFileText splits the text into lines and finds the first line starting with "COMMENT". It
 * then checks the four integer lines after it in order (count, x, y, flag) and stops at the first
 * failure, so `error` names only that field. On success the note lines are cut out, and the data
 * lines are trimmed to those before the line ahead of "COMMENT".
 */
#include "bode/bode_data_file.h"

#include <cstdint>
#include <optional>

#include "platform/ui/strings.h"

namespace bode {

std::string DataFileText(const std::vector<std::string>& dataLines, const datafile::NoteBlock& note) {
    return datafile::JoinLines(dataLines) + "\r\n" + datafile::WriteNoteBlock(note) + "\r\n";
}

bool LooksBinary(std::string_view bytes) {
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // C0 controls and DEL count as binary; bytes 0x80 and up pass, so 8-bit or UTF-8 text is
        // accepted.
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return true;
    }
    return false;
}

namespace {

// The integer of line `at` when there is such a line and its value lies in
// lo..hi; otherwise `error` says what was wrong.
std::optional<int> IntegerLine(const std::vector<std::string>& lines, std::size_t at, long long lo, long long hi,
                               const char* what, std::string& error) {
    if (at >= lines.size()) {
        error = std::string("the file ends before the note's ") + what;
        return std::nullopt;
    }
    const auto v = datafile::ParseInt(lines[at]);
    if (!v) {
        // Only the first 40 characters of the bad line are quoted, so a long line keeps the
        // message short.
        error = "\"" + lines[at].substr(0, 40) + "\" is not a valid integer value (note " + what + ")";
        return std::nullopt;
    }
    if (*v < lo || *v > hi) {
        error = "the note " + std::string(what) + " " + std::to_string(*v) + " is out of range";
        return std::nullopt;
    }
    return *v;
}

}  // namespace

DataFileRead ReadDataFileText(std::string_view text) {
    DataFileRead r;
    r.lines = ui::SplitLines(text);
    std::size_t i = 0;
    while (i < r.lines.size() && r.lines[i].rfind("COMMENT", 0) != 0) ++i;
    // True when "COMMENT" is not the first line, and also when there is no "COMMENT" but the file
    // has a line (i then equals the line count).
    r.hideNote = i > 0;
    if (i == r.lines.size()) return r;

    const std::size_t head = i + 5;  // first note line
    const long long after = r.lines.size() > head ? static_cast<long long>(r.lines.size() - head) : 0;
    const auto n = IntegerLine(r.lines, i + 1, 0, after, "line count", r.error);
    // Each check runs only if the one before succeeded, so `error` keeps the first fault.
    const auto x = n ? IntegerLine(r.lines, i + 2, 0, kNoteMaxPosition, "x position", r.error) : std::nullopt;
    const auto y = x ? IntegerLine(r.lines, i + 3, 0, kNoteMaxPosition, "y position", r.error) : std::nullopt;
    const auto flag = y ? IntegerLine(r.lines, i + 4, INT32_MIN, INT32_MAX, "background flag", r.error)
                        : std::nullopt;
    if (!flag) {
        r.outcome = DataFileOutcome::ConversionError;
        return r;
    }
    r.outcome = DataFileOutcome::Note;
    r.note.x = *x;
    r.note.y = *y;
    // Any flag value other than 1 gives an opaque note.
    r.note.transparent = *flag == 1;
    r.note.lines.assign(r.lines.begin() + std::ptrdiff_t(head), r.lines.begin() + std::ptrdiff_t(head + *n));
    r.lines.resize(i >= 1 ? i - 1 : 0);
    return r;
}

}  // namespace bode
