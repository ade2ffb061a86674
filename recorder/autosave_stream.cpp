/*
 * Streams a recording to its AutoSave file while keeping every row in memory, so the whole file
 * can also be written elsewhere. Open creates the file, Begin supplies the header and AddRow
 * appends rows; each calls Pump. Pump writes pieces strictly in order (header, rows, then the
 * trailer once Finish sets it), counting finished pieces and bytes of the current piece, so a
 * failed write resumes at the exact byte. Nothing is written before Begin, so earlier rows wait in
 * memory. CheckPresent compares the path's device and inode with the open file's, and Finish
 * writes the rest, syncs and closes.
 */
#include "recorder/autosave_stream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/module_state.h"
#include "recorder/recorder_data_format.h"
#include "scope/files/data_file_format.h"

RecorderAutoSaveStream::~RecorderAutoSaveStream() { Close(); }

bool RecorderAutoSaveStream::Open(const std::string& path) {
    // Closing first means a reopened stream starts with no rows, header or fault flags from the
    // last recording.
    Close();
    // Opening a named pipe nobody reads would wait for a reader: the open
    // does not wait (it fails instead), the writes then do as usual.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return false;
    struct stat st{};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    // Device and inode come from the open descriptor, so CheckPresent compares the path with the
    // file actually being written.
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    path_ = path;
    return true;
}

void RecorderAutoSaveStream::Begin(const std::string& header) {
    header_ = header;
    begun_ = true;
    CheckPresent();
    Pump();
}

void RecorderAutoSaveStream::AddRow(int ch1, int ch2) {
    // Only the low byte of each code is kept: 0x1FF is stored as 0xFF.
    rows_.push_back({std::uint8_t(ch1 & 0xFF), std::uint8_t(ch2 & 0xFF)});
    Pump();
}

bool RecorderAutoSaveStream::CheckPresent() {
    if (fd_ < 0 || gone_) return false;
    struct stat st{};
    // A failed stat (file deleted, folder removed) or a different device or inode (file replaced)
    // marks the stream gone for good.
    if (::stat(path_.c_str(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_) gone_ = true;
    return !gone_;
}

std::string RecorderAutoSaveStream::Piece(std::size_t i) const {
    // Piece 0 is the header, pieces 1 to rows_.size() are the rows numbered from 0, and the next
    // one is the trailer.
    if (i == 0) return header_;
    if (i <= rows_.size()) {
        const auto& r = rows_[i - 1];
        return recfile::AutoSaveRow(std::int32_t(i - 1), r[0], r[1]);
    }
    return trailer_;
}

bool RecorderAutoSaveStream::Pump() {
    if (fd_ < 0 || gone_ || !begun_) return false;
    const std::size_t count = PieceCount();
    // The trailer counts only while finishing, so before Finish the loop stops after the last row.
    while (donePieces_ < count) {
        const std::string piece = Piece(donePieces_);
        while (doneBytes_ < piece.size()) {
            const ssize_t n = ::write(fd_, piece.data() + doneBytes_, piece.size() - doneBytes_);
            // An interrupted write is retried at once.
            if (n < 0 && errno == EINTR) continue;
            // A failed or zero-byte write leaves both counters unchanged, so the next Pump resumes
            // at the same byte.
            if (n <= 0) {
                writeFailed_ = true;
                return false;
            }
            doneBytes_ += std::size_t(n);
        }
        ++donePieces_;
        doneBytes_ = 0;
    }
    writeFailed_ = false;
    return true;
}

bool RecorderAutoSaveStream::Finish(const std::string& trailer) {
    if (fd_ < 0) return false;
    trailer_ = trailer;
    finishing_ = true;
    // Set so that a recording finished without Begin still writes its header and trailer.
    begun_ = true;
    CheckPresent();
    bool complete = Pump() && !gone_;
    // fsync fails with EINVAL or EROFS on files that cannot be synced, such as a pipe; that does
    // not make the file incomplete.
    if (complete && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) complete = false;
    // The descriptor is closed even when the file is incomplete; the rows stay for WriteAllTo.
    complete = ::close(fd_) == 0 && complete;
    fd_ = -1;
    return complete;
}

bool RecorderAutoSaveStream::WriteAllTo(const std::string& path, std::string& error) const {
    std::string all = header_;
    // 14 bytes per row only sizes the reservation; rows may be longer or shorter.
    all.reserve(header_.size() + rows_.size() * 14 + trailer_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) all += Piece(i + 1);
    all += trailer_;
    return datafile::WriteFileReplacing(path, all, error);
}

void RecorderAutoSaveStream::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
    header_.clear();
    trailer_.clear();
    rows_.clear();
    // Returns the memory of a long recording instead of keeping its capacity.
    rows_.shrink_to_fit();
    begun_ = finishing_ = writeFailed_ = gone_ = false;
    donePieces_ = doneBytes_ = 0;
}

namespace {
RecorderAutoSaveStream g_stream;
// The registered callback closes the single program-wide stream.
const bool kStreamKept = module_state::Register([] { g_stream.Close(); });
}  // namespace

RecorderAutoSaveStream& RecorderAutoSaveFile() { return g_stream; }
