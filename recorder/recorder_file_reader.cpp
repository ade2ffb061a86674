#include "recorder/recorder_file_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Fills size and modification time in nanoseconds (seconds times 1e9 plus the nanosecond field)
// from stat; false when stat fails, leaving both outputs untouched.
bool FileStamp(const std::string& path, std::int64_t& size, std::int64_t& mtimeNs) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return false;
    size = std::int64_t(st.st_size);
    mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

}  // namespace

// Close comes first because Scan adds to index_ and lineCount_ rather than resetting them. A scan
// that fails or is given up closes again, so no partial index survives.
bool RecorderFileReader::Open(const std::string& path) {
    Close();
    if (in_.Open(path) != os::ReadStatus::Ok) return false;
    path_ = path;
    size_ = std::int64_t(in_.Size());
    mtimeNs_ = in_.ModifiedNs();
    if (Scan()) return true;
    Close();
    return false;
}

// The old index is kept only when the path matches, a scan exists (Close sets size_ to -1), stat
// succeeds and both size and time equal those taken at Open; anything else means a full Open with
// a new scan.
bool RecorderFileReader::Reopen(const std::string& path) {
    std::int64_t size = 0, mtime = 0;
    if (path != path_ || size_ < 0 || !FileStamp(path, size, mtime) || size != size_ || mtime != mtimeNs_)
        return Open(path);
    // Dropping the reader makes the next read seek again on the reopened stream.
    reader_.reset();
    return in_.Open(path) == os::ReadStatus::Ok;
}

void RecorderFileReader::Release() {
    reader_.reset();
    in_.Close();
}

bool RecorderFileReader::Scan() {
    // One pass over the bytes: line starts for the index, and the first
    // line that is exactly "COMMENT" (a CR before its LF allowed). Only a
    // line's first characters are looked at.
    std::string head;  // the start of the current line
    // File offset of the first byte in buf; adding the position within buf gives a line's absolute
    // offset.
    std::streamoff offset = 0;
    bool atLineStart = true;
    std::vector<char> buf(std::size_t(1) << 16);
    auto lineEnded = [this, &head] {
        // lineCount_ was already incremented when this line began, so it is this line's number
        // from 1. Only the first match is kept.
        if (commentLine_ == 0 && (head == "COMMENT" || head == "COMMENT\r")) commentLine_ = lineCount_;
    };
    // The first report comes once 4 MiB have been scanned.
    std::uint64_t nextReport = kProgressBytes;
    for (;;) {
        in_.read(buf.data(), std::streamsize(buf.size()));
        // Only a hard error fails the scan; a short last read at end of file still returns its
        // bytes through gcount.
        if (in_.bad()) return false;
        const std::size_t got = std::size_t(in_.gcount());
        if (got == 0) break;
        const char* p = buf.data();
        const char* const end = p + got;
        while (p < end) {
            if (atLineStart) {
                if (lineCount_ % kIndexStep == 0) index_.push_back(offset + (p - buf.data()));
                ++lineCount_;
                atLineStart = false;
                head.clear();
            }
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            const char* stop = nl ? nl : end;
            // head stops growing at kLineBuffer + 1 characters, so a very long line costs no
            // memory. A line split across two reads keeps appending to the same head.
            if (head.size() <= recfile::kLineBuffer)
                head.append(p, std::min<std::size_t>(std::size_t(stop - p), recfile::kLineBuffer + 1 - head.size()));
            // No newline in what remains: the line goes on into the next read, so atLineStart
            // stays false.
            if (!nl) {
                p = end;
                break;
            }
            lineEnded();
            atLineStart = true;
            p = nl + 1;
        }
        offset += std::streamoff(got);
        if (progress_ && std::uint64_t(offset) >= nextReport) {
            // The next threshold is measured from the current offset, so reports are at least
            // kProgressBytes apart, even after a large jump.
            nextReport = std::uint64_t(offset) + kProgressBytes;
            if (!progress_(std::uint64_t(offset), std::uint64_t(size_))) return false;
        }
    }
    // A last line with no final newline is still counted and checked.
    if (!atLineStart) lineEnded();
    // The last line as a line reader keeps it, for the lines past the end.
    lastLine_ = head.substr(0, recfile::kLineBuffer);
    // If the file ends with a newline, head still holds the last terminated line, because head is
    // cleared only when a new line begins.
    if (!lastLine_.empty() && lastLine_.back() == '\r') lastLine_.pop_back();
    // Clears the end-of-file state so that later seekg calls work.
    in_.clear();
    return true;
}

void RecorderFileReader::Close() {
    Release();
    path_.clear();
    size_ = -1;
    index_.clear();
    lineCount_ = 0;
    commentLine_ = 0;
    lastLine_.clear();
}

bool RecorderFileReader::ReadNote(int defaultX, int defaultY, datafile::NoteRead& out) {
    out = datafile::NoteRead{};
    // With no COMMENT line the reset out is returned as success.
    if (commentLine_ == 0) return true;
    // Positions the reader at the COMMENT line itself before the note block is read.
    SeekLine(commentLine_);
    return datafile::ReadNoteBlock(*reader_, defaultX, defaultY, recfile::kLineBuffer, out);
}

void RecorderFileReader::SeekLine(std::int64_t n) {
    if (n < 1) n = 1;
    in_.clear();
    // An empty file has no index entries, so the reader starts at offset 0.
    if (lineCount_ == 0) {
        in_.seekg(0);
        reader_.emplace(in_, recfile::kLineBuffer);
        return;
    }
    // Past the end: read the last line now, so that it stays.
    const bool past = n > lineCount_;
    const std::int64_t target = past ? lineCount_ : n;
    const std::int64_t block = (target - 1) / kIndexStep;
    in_.seekg(index_[std::size_t(block)]);
    for (std::int64_t line = block * kIndexStep + 1; line < target; ++line)
        in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    reader_.emplace(in_, recfile::kLineBuffer);
    if (past) reader_->Next();
}

const std::string& RecorderFileReader::Next() {
    if (!reader_) SeekLine(1);
    return reader_->Next();
}

bool RecorderFileReader::AtEnd() {
    if (!reader_) SeekLine(1);
    return reader_->AtEnd();
}

std::string RecorderFileReader::Line(std::int64_t n) {
    // Past the end without reading the last line again: it may be long.
    if (n > lineCount_) {
        // The cached line is returned and the reader dropped, so the next Next must seek again
        // rather than continue from a stale position.
        reader_.reset();
        return lastLine_;
    }
    SeekLine(n);
    return Next();
}

RecorderPage ReadRecorderPage(RecorderFileReader& file, std::int64_t firstLine, bool previousPage) {
    RecorderPage page;
    // 255 marks an empty slot, so the rows after a DataEnd, or rows missing at the end of the
    // file, stay empty.
    page.ch1.fill(255);
    page.ch2.fill(255);
    file.SeekLine(firstLine);
    for (int k = 0; k < recfile::kPageRows && !page.dataEnded; ++k) {
        const recfile::Row row = recfile::ParseRow(file.Next(), previousPage);
        switch (row.kind) {
            case recfile::RowKind::Sample:
                page.ch1[std::size_t(k)] = 255 - row.ch1;
                page.ch2[std::size_t(k)] = 255 - row.ch2;
                break;
            case recfile::RowKind::DataEnd: page.dataEnded = true; break;
            case recfile::RowKind::Empty: break;
            case recfile::RowKind::ConversionError:
                page.conversionError = true;
                page.errorRow = k;
                // The following line is not classified; follow keeps its default.
                return page;
        }
    }
    if (page.dataEnded) return page;
    // "<<" reads no further once the file has ended; the others read the
    // last line again, which then counts as the file's last.
    if (previousPage && file.AtEnd()) return page;
    const std::string& line = file.Next();
    // Whether the file ended right after the following line is passed along with it.
    page.follow = recfile::ClassifyFollowingLine(line, file.AtEnd());
    if (page.follow.kind == recfile::FollowKind::BadNumber) page.conversionError = true;
    return page;
}
