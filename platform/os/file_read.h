// Opening and reading files the program did not write itself a moment ago:
// files a user picked, settings files someone may have replaced. Every such
// read goes through InputFile, so that no file can hang the program: a
// named pipe or a device is never opened for reading, and a file larger
// than its format can be is refused before a byte of it is read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace os {

enum class ReadStatus { Ok, CannotOpen, TooLarge, ReadError };

constexpr std::uint64_t kAnyFileSize = UINT64_MAX;

// A regular file open for reading, as a seekable input stream. Open never
// waits: only a regular file is opened (a link to one is followed); a named
// pipe, a device, a socket or a folder gives CannotOpen, as a missing or
// unreadable file does, and a file larger than `maxBytes` gives TooLarge.
// Once open, reads wait for the disk as usual. A failing read sets the
// stream's badbit.
class InputFile : public std::istream {
public:
    InputFile();
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    ReadStatus Open(const std::string& path, std::uint64_t maxBytes = kAnyFileSize);
    bool IsOpen() const;
    void Close();

    // Of the file as it was opened.
    std::uint64_t Size() const { return size_; }
    std::int64_t ModifiedNs() const { return modifiedNs_; }

    // Why the last Open failed.
    bool Missing() const { return failure_ == Failure::Missing; }
    bool NotAFile() const { return failure_ == Failure::NotAFile; }
    // In words, for a message ("it is a named pipe", "Permission denied",
    // "it is larger than 1 MB").
    std::string Reason() const;

private:
    class Buffer;
    enum class Failure { None, Missing, NotAFile, System, TooLarge };
    std::unique_ptr<Buffer> buffer_;
    std::uint64_t size_ = 0;
    std::uint64_t limit_ = kAnyFileSize;
    std::int64_t modifiedNs_ = 0;
    Failure failure_ = Failure::None;
    int errno_ = 0;
    unsigned mode_ = 0;  // the file type found, for NotAFile
};

// Reads the whole file into `bytes`. A file larger than `maxBytes` gives
// TooLarge without being read, and reading stops within 64 KiB past
// `maxBytes` should the file grow meanwhile. Whatever InputFile refuses
// cannot be opened. `bytes` is only changed when the result is Ok.
ReadStatus ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace os
