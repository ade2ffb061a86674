// Writers and readers of the recorder's data files (see recorder_data_format.h).
#include "recorder/recorder_data_format.h"

#include <algorithm>

namespace recfile {
namespace {

// Every line written ends in CR LF; the reader accepts that as well as a bare LF.
constexpr const char* kEol = "\r\n";

void AddLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append(kEol);
}

// Slots hold 255 minus the code, so the code is recovered as 255 minus the slot, clamped: slot 0
// gives 255, slot 255 gives 0, and a slot of 300 gives 0 rather than -45.
int CodeOfSlot(std::int32_t slot) { return std::clamp(255 - slot, 0, 255); }

// Keeps at most kStampChars characters; a shorter stamp is kept whole because substr stops at the
// string's end.
std::string Stamp(const std::string& s) { return s.substr(0, kStampChars); }

// Lines 3..12, the same in both writers.
void AddHeaderBody(std::string& out, const HeaderTexts& h) {
    AddLine(out, "");
    AddLine(out, "TIME STEP:");
    AddLine(out, TimeStepLine(h.timeDiv));
    AddLine(out, "");
    AddLine(out, "VOLTAGE STEP:");
    AddLine(out, "CH1:  32 = " + h.ch1Range);
    AddLine(out, "CH2:  32 = " + h.ch2Range);
    AddLine(out, "");
    AddLine(out, "N\tCH1\tCH2");
    AddLine(out, "");
}

// A row is N, TAB, CH1, TAB, CH2, CR LF. For example, AddRow(out, 7, 128, 3) appends
// "7\t128\t3\r\n", which ParseRow splits at its two TABs.
void AddRow(std::string& out, std::int32_t n, int ch1, int ch2) {
    out += std::to_string(n);
    out += '\t';
    out += std::to_string(ch1);
    out += '\t';
    out += std::to_string(ch2);
    out += kEol;
}

bool StartsWith1to9(std::string_view s) { return !s.empty() && s[0] >= '1' && s[0] <= '9'; }

// The labels run in button order, so the label at index i is button i + 1.
constexpr std::array<const char*, 16> kTimeLabels{"2000s", "1000s", "500s", "200s", "100s", "50s",
                                                  "20s",   "10s",   "5s",   "2s",   "1s",   "0.5s",
                                                  "0.2s",  "0.1s",  "50ms", "20ms"};

}  // namespace

// Only the five fastest labels get their own sample count; every other label, unknown ones
// included, gets "100 = ". For example, "1s" gives "100 = 1s" and "0.2s" gives "20 = 0.2s".
std::string TimeStepLine(const std::string& label) {
    static constexpr std::pair<const char*, const char*> kPrefixes[] = {
        {"0.5s", "50 = "}, {"0.2s", "20 = "}, {"0.1s", "10 = "}, {"50ms", "5 = "}, {"20ms", "2 = "}};
    for (const auto& [l, prefix] : kPrefixes)
        if (label == l) return prefix + label;
    return "100 = " + label;
}

std::string SaveDataFile(const HeaderTexts& h, const std::int32_t* ch1, const std::int32_t* ch2, int writeIndex,
                         const std::optional<datafile::NoteBlock>& note) {
    std::string out;
    // Reserves room for the rows at about 14 characters each plus the header, so appending needs
    // little regrowth.
    out.reserve(std::size_t(kPageRows) * 14 + 512);
    AddLine(out, "START: \t" + Stamp(h.startStamp));
    AddLine(out, "STOP : \t" + Stamp(h.stopStamp));
    AddHeaderBody(out, h);
    // All kPageRows rows are always written. With writeIndex 501, samples 0..499 become rows
    // 1..500 and rows 501..2000 are "0 0". With writeIndex 0 or 1, every row is "0 0".
    for (int i = 0; i < kPageRows; ++i) {
        if (i >= writeIndex - 1)
            AddRow(out, i + 1, 0, 0);
        else
            AddRow(out, i + 1, CodeOfSlot(ch1[i]), CodeOfSlot(ch2[i]));
    }
    if (note && !note->lines.empty()) out += datafile::WriteNoteBlock(*note);
    return out;
}

std::string AutoSaveHeader(const HeaderTexts& h) {
    std::string out;
    AddLine(out, "");
    AddLine(out, "START: \t" + Stamp(h.startStamp));
    AddHeaderBody(out, h);
    return out;
}

std::string AutoSaveRow(std::int32_t n, int ch1, int ch2) {
    std::string out;
    AddRow(out, n, ch1, ch2);
    return out;
}

std::string AutoSaveTrailer(const std::string& stopStamp, const std::optional<datafile::NoteBlock>& note) {
    std::string out;
    AddLine(out, "");
    AddLine(out, "STOP:  \t" + Stamp(stopStamp));
    if (note && !note->lines.empty()) out += datafile::WriteNoteBlock(*note);
    return out;
}

int FindTimeIndex(std::string_view line) {
    int found = 0;
    // Every label is tried and the last match wins, which separates labels that contain one
    // another. For "50 = 0.5s", "5s" first gives 9, then "0.5s" gives 12, which is kept.
    for (std::size_t i = 0; i < kTimeLabels.size(); ++i)
        if (line.find(kTimeLabels[i]) != std::string_view::npos) found = int(i) + 1;
    return found;
}

int FindVoltsIndex(std::string_view line) { return datafile::FindVoltsKeyword(line) + 1; }

HeaderIndexes ReadHeaderIndexes(std::string_view line5, std::string_view line8, std::string_view line9) {
    HeaderIndexes h;
    h.time = FindTimeIndex(line5);
    h.ch1 = FindVoltsIndex(line8);
    h.ch2 = FindVoltsIndex(line9);
    h.ch1X10 = datafile::HasX10Text(line8);
    h.ch2X10 = datafile::HasX10Text(line9);
    return h;
}

Row ParseRow(std::string_view line, bool previousPage) {
    const std::size_t tab = line.find('\t');
    // On "<<" a line of three characters or fewer is empty. On the other paths only a line under
    // three characters ends the data. For example, "1\t5" is Empty on "<<" but a ConversionError
    // otherwise, since it lacks a second TAB.
    if (previousPage) {
        if (line.size() <= 3 || tab == std::string_view::npos) return {RowKind::Empty};
    } else if (line.size() < 3 || line.find("COM") != std::string_view::npos) {
        return {RowKind::DataEnd};
    }
    if (tab == std::string_view::npos) return {RowKind::ConversionError};
    const std::string_view rest = line.substr(tab + 1);
    const std::size_t tab2 = rest.find('\t');
    if (tab2 == std::string_view::npos) return {RowKind::ConversionError};
    const auto ch1 = datafile::ParseInt(rest.substr(0, tab2));
    const auto ch2 = datafile::ParseInt(rest.substr(tab2 + 1));
    if (!ch1 || !ch2) return {RowKind::ConversionError};
    // Out-of-range codes are clamped, so "3\t300\t-4" yields 255 and 0.
    return {RowKind::Sample, std::clamp(*ch1, 0, 255), std::clamp(*ch2, 0, 255)};
}

Follow ClassifyFollowingLine(std::string_view line, bool lastLine) {
    const std::size_t tab = line.find('\t');
    // The file's last line is Other even when it holds a TAB.
    if (tab == std::string_view::npos || lastLine) return {FollowKind::Other};
    if (!StartsWith1to9(line)) return {FollowKind::TabNoDigit};
    // Only the text before the first TAB is parsed as N.
    const auto n = datafile::ParseInt(line.substr(0, tab));
    if (!n) return {FollowKind::BadNumber};
    return {FollowKind::NumberedRow, *n};
}

}  // namespace recfile
