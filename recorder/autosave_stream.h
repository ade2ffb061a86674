// The AutoSave text file of a recording: one row per sample, written as
// the samples arrive, so a long recording is on disk however it ends.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

class RecorderAutoSaveStream {
public:
    RecorderAutoSaveStream() = default;
    ~RecorderAutoSaveStream();
    RecorderAutoSaveStream(const RecorderAutoSaveStream&) = delete;
    RecorderAutoSaveStream& operator=(const RecorderAutoSaveStream&) = delete;

    // Creates (or empties) the file; false when it cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    // One line as it stands (header and trailer lines).
    bool WriteLine(const std::string& line);
    // One sample row: row number, CH1 code, CH2 code, TAB-separated.
    // False when the row could not be written.
    bool WriteRow(std::int32_t row, int ch1, int ch2);
    // Flushes and closes; false when buffered rows could not be written.
    bool Close();

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

// The stream of the recording in progress.
RecorderAutoSaveStream& RecorderAutoSaveFile();
