/*
 * Implements InputFile, an input stream over a POSIX descriptor, and ReadFileBounded on top of it.
 * Open checks the path with stat, opens it without blocking, checks the opened descriptor again
 * with fstat, then clears O_NONBLOCK and hands the descriptor to the private Buffer. Buffer
 * refills a 64 KiB vector through read, copies large requests straight into the caller's memory,
 * and maps seeks to lseek while allowing for bytes still buffered. The kind of failure, errno,
 * file mode and size limit from the last Open are kept so that Reason can word them later.
 */
#include "platform/os/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ios>
#include <vector>

namespace os {

namespace {

// Repeats the read only when a signal interrupted it (EINTR). Any other result, including 0 at end
// of file and -1 with another errno, is returned as it is. The narrowing to int holds because
// callers ask for at most 1 GiB.
int RetryRead(int fd, char* to, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd, to, n);
        if (got >= 0 || errno != EINTR) return int(got);
    }
}

// Uses the largest unit that divides the size exactly: 16777216 gives "16 MB", 2048 gives "2 KB",
// and 1536 gives "1536 bytes".
std::string SizeText(std::uint64_t bytes) {
    if (bytes >= (std::uint64_t(1) << 20) && bytes % (std::uint64_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

// The stream's buffer over the descriptor: 64 KiB at a time, larger reads
// straight into the caller's memory, seeks through lseek.
class InputFile::Buffer : public std::streambuf {
public:
    // The get area starts empty, so the first read goes through underflow.
    Buffer() : data_(std::size_t(1) << 16) { Empty(); }
    ~Buffer() override { Close(); }

    // Takes ownership of `fd` and closes any earlier descriptor first. Emptying the get area means
    // no byte of the previous file can be returned.
    void Adopt(int fd) {
        Close();
        fd_ = fd;
        Empty();
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        Empty();
    }
    bool IsOpen() const { return fd_ >= 0; }

protected:
    // Runs once the get area is used up and refills it with a single read of up to 64 KiB. Returns
    // eof at end of file or when nothing is open.
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (fd_ < 0) return traits_type::eof();
        const int got = RetryRead(fd_, data_.data(), data_.size());
        // The stream turns the exception into its badbit.
        if (got < 0) throw std::ios_base::failure(std::strerror(errno));
        if (got == 0) return traits_type::eof();
        setg(data_.data(), data_.data(), data_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

    // Buffered bytes are served first. When at least 64 KiB is still wanted, it reads directly
    // into `to`, up to 1 GiB per call. Otherwise it refills through underflow. For example, with n
    // = 100000 and 10 bytes buffered, it copies 10 bytes, then reads the other 99990 directly.
    std::streamsize xsgetn(char* to, std::streamsize n) override {
        std::streamsize done = 0;
        while (done < n) {
            const std::streamsize buffered = egptr() - gptr();
            if (buffered > 0) {
                const std::streamsize take = std::min(buffered, n - done);
                std::memcpy(to + done, gptr(), std::size_t(take));
                gbump(int(take));
                done += take;
                continue;
            }
            if (fd_ < 0) break;
            if (std::size_t(n - done) >= data_.size()) {
                const int got = RetryRead(fd_, to + done, std::size_t(std::min<std::streamsize>(n - done, 1 << 30)));
                if (got < 0) throw std::ios_base::failure(std::strerror(errno));
                if (got == 0) break;
                done += got;
            } else if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
                break;
            }
        }
        return done;
    }

    // The descriptor's offset lies past the buffered bytes not yet handed out, so positions
    // relative to the reader subtract `ahead`. Example: after a 65536-byte refill with 1000 bytes
    // consumed, lseek reports 65536 and ahead is 64536, giving 1000.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        if (fd_ < 0) return pos_type(off_type(-1));
        const off_type ahead = egptr() - gptr();
        if (dir == std::ios_base::cur && off == 0) {
            // Where the reader stands, without losing the buffer.
            const off_t at = ::lseek(fd_, 0, SEEK_CUR);
            return at < 0 ? pos_type(off_type(-1)) : pos_type(off_type(at) - ahead);
        }
        const int whence = dir == std::ios_base::beg ? SEEK_SET : dir == std::ios_base::cur ? SEEK_CUR : SEEK_END;
        if (dir == std::ios_base::cur) off -= ahead;
        const off_t at = ::lseek(fd_, off_t(off), whence);
        if (at < 0) return pos_type(off_type(-1));
        // After a real seek the buffered bytes belong to the old position.
        Empty();
        return pos_type(off_type(at));
    }

    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }

private:
    void Empty() { setg(data_.data(), data_.data(), data_.data()); }

    std::vector<char> data_;
    int fd_ = -1;
};

// Starts with failbit set, so any read before a successful Open fails at once.
InputFile::InputFile() : std::istream(nullptr), buffer_(std::make_unique<Buffer>()) {
    rdbuf(buffer_.get());
    setstate(std::ios_base::failbit);
}

InputFile::~InputFile() = default;

bool InputFile::IsOpen() const { return buffer_->IsOpen(); }

// Clearing and then setting failbit puts a closed file back in the same state as a new one.
void InputFile::Close() {
    buffer_->Close();
    clear();
    setstate(std::ios_base::failbit);
}

ReadStatus InputFile::Open(const std::string& path, std::uint64_t maxBytes) {
    Close();
    size_ = 0;
    modifiedNs_ = 0;
    limit_ = maxBytes;
    errno_ = 0;
    mode_ = 0;
    // Records errno at the moment of failure for Reason. TooLarge is reported as such; every other
    // failure becomes CannotOpen.
    auto fail = [this](Failure why) {
        failure_ = why;
        errno_ = errno;
        return why == Failure::TooLarge ? ReadStatus::TooLarge : ReadStatus::CannotOpen;
    };
    // Anything but a regular file is refused before it is opened: opening a
    // named pipe waits for a writer, and opening a device may do things.
    struct stat st {};
    if (path.empty()) {
        errno = ENOENT;
        return fail(Failure::Missing);
    }
    if (::stat(path.c_str(), &st) != 0) return fail(errno == ENOENT || errno == ENOTDIR ? Failure::Missing : Failure::System);
    mode_ = unsigned(st.st_mode);
    if (!S_ISREG(st.st_mode)) return fail(Failure::NotAFile);
    // The size is checked before anything is opened, so an oversized file is refused unread.
    if (std::uint64_t(st.st_size) > maxBytes) return fail(Failure::TooLarge);
    // The name may have been given to something else meanwhile: the open
    // itself does not wait either, and what it opened is checked again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(errno == ENOENT ? Failure::Missing : Failure::System);
    // Checks the descriptor actually opened rather than the name, so a swap made after stat is
    // caught here.
    if (::fstat(fd, &st) != 0) {
        // close may change errno, so the fstat error is saved and restored for `fail`.
        const int e = errno;
        ::close(fd);
        errno = e;
        return fail(Failure::System);
    }
    if (!S_ISREG(st.st_mode) || std::uint64_t(st.st_size) > maxBytes) {
        mode_ = unsigned(st.st_mode);
        ::close(fd);
        return fail(S_ISREG(st.st_mode) ? Failure::TooLarge : Failure::NotAFile);
    }
    // Non-blocking mode was only needed for the open; reads then wait for the disk as usual. If
    // F_GETFL fails, the flags are left unchanged.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    buffer_->Adopt(fd);
    clear();
    size_ = std::uint64_t(st.st_size);
    modifiedNs_ = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    failure_ = Failure::None;
    return ReadStatus::Ok;
}

std::string InputFile::Reason() const {
    switch (failure_) {
        case Failure::None: return {};
        case Failure::Missing: return "the file does not exist";
        case Failure::NotAFile:
            if (S_ISDIR(mode_)) return "it is a folder";
            if (S_ISFIFO(mode_)) return "it is a named pipe";
            if (S_ISCHR(mode_) || S_ISBLK(mode_)) return "it is a device";
            return "it is not a regular file";
        case Failure::TooLarge: return "it is larger than " + SizeText(limit_);
        case Failure::System: return std::strerror(errno_);
    }
    return {};
}

// Reserves the size seen at Open and reads in 64 KiB chunks into a local string, so `bytes` is
// untouched on any failure.
ReadStatus ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    InputFile in;
    const ReadStatus opened = in.Open(path, maxBytes);
    if (opened != ReadStatus::Ok) return opened;
    std::string text;
    text.reserve(std::size_t(in.Size()));
    constexpr std::size_t kChunk = 1 << 16;
    char buffer[kChunk];
    // Reading continues only while at most maxBytes are held. A file that grew after Open is
    // therefore read at most one chunk past the limit and then refused as TooLarge.
    while (text.size() <= maxBytes) {
        in.read(buffer, std::streamsize(kChunk));
        // A short final read sets eof and failbit, which is normal; only badbit means a read
        // error.
        if (in.bad()) return ReadStatus::ReadError;
        const std::size_t got = std::size_t(in.gcount());
        text.append(buffer, got);
        // A short chunk means end of file. When the size is an exact multiple of 64 KiB, the next
        // read returns 0 and stops the loop.
        if (got < kChunk) break;
    }
    if (text.size() > maxBytes) return ReadStatus::TooLarge;
    bytes = std::move(text);
    return ReadStatus::Ok;
}

}  // namespace os
