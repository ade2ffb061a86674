// Reading a recorder data file of any length a page at a time. Opening
// scans the file once (the note pass reads it all anyway) and keeps the
// offset of every 1024th line, so a page anywhere in the file is found by
// one seek and at most 1023 skipped lines, and memory stays at a few bytes
// per page whatever the file's size. Only a regular file is opened (see
// os::InputFile); a long scan reports its progress and can be given up.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/file_read.h"
#include "recorder/recorder_data_format.h"

class RecorderFileReader {
public:
    // Called during a scan after every kProgressBytes with the bytes
    // scanned and the file's size; returning false gives the scan up (the
    // open then fails).
    using Progress = std::function<bool(std::uint64_t done, std::uint64_t size)>;
    static constexpr std::uint64_t kProgressBytes = std::uint64_t(4) << 20;
    void SetProgress(Progress progress) { progress_ = std::move(progress); }

    // Opens and scans the file; false when it cannot be read.
    bool Open(const std::string& path);
    void Close();
    // Closes the file but keeps what the scan found; Reopen opens the same
    // file again, scanning it afresh when it changed meanwhile.
    void Release();
    bool Reopen(const std::string& path);
    bool IsOpen() const { return in_.IsOpen(); }
    std::int64_t LineCount() const { return lineCount_; }

    // The note block after the first line that is exactly "COMMENT"; an
    // outcome of NoBlock when there is none. False on a bad integer.
    bool ReadNote(int defaultX, int defaultY, datafile::NoteRead& out);
    // Line n (from 1); past the end, the file's last line (empty for an
    // empty file), as a reader that keeps its last line does.
    std::string Line(std::int64_t n);

    // Sequential reading from line n on.
    void SeekLine(std::int64_t n);
    const std::string& Next();
    bool AtEnd();

private:
    static constexpr std::int64_t kIndexStep = 1024;
    bool Scan();
    std::string path_;
    std::int64_t size_ = -1;
    std::int64_t mtimeNs_ = 0;
    os::InputFile in_;
    Progress progress_;
    std::vector<std::streamoff> index_;  // offset of line 1 + k * kIndexStep
    std::int64_t lineCount_ = 0;
    std::int64_t commentLine_ = 0;  // 0: none
    std::string lastLine_;          // as Next would give it
    std::optional<datafile::LineReader> reader_;
};

// One page of rows as slot values (255 minus the code; 255 empty).
struct RecorderPage {
    std::array<std::int32_t, recfile::kPageRows> ch1{}, ch2{};
    bool dataEnded = false;
    // A row whose fields are not integers (the rows from it on are empty),
    // or a following row whose N is not an integer.
    bool conversionError = false;
    int errorRow = -1;
    recfile::Follow follow;
};
// Reads the page whose first row is line `firstLine` and classifies the
// line after it. `previousPage` selects the rules of "<<".
RecorderPage ReadRecorderPage(RecorderFileReader& file, std::int64_t firstLine, bool previousPage);
