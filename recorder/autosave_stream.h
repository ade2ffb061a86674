// The AutoSave file of a recording: its header when the recording starts,
// one row per sample as the samples arrive, its trailer at the stop, so a
// long recording is on disk however it ends.
//
// Nothing recorded is lost to a failing disk: every row's two codes stay
// in memory until the trailer is safely written. A write that fails (disk
// full, I/O error) leaves the unwritten pieces to be retried in order with
// the next row; a file that is no longer where it was opened (deleted, its
// folder removed or replaced) is given up, and the owner writes the whole
// file elsewhere from memory.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class RecorderAutoSaveStream {
public:
    RecorderAutoSaveStream() = default;
    ~RecorderAutoSaveStream();
    RecorderAutoSaveStream(const RecorderAutoSaveStream&) = delete;
    RecorderAutoSaveStream& operator=(const RecorderAutoSaveStream&) = delete;

    // Creates (or empties) the file and arms the stream; false when it
    // cannot be created.
    bool Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // The recording starts: its header is written first.
    void Begin(const std::string& header);
    // One sample's codes, row number = rows written before it.
    void AddRow(int ch1Code, int ch2Code);
    std::size_t RowCount() const { return rows_.size(); }
    // True when the file is still the one opened at its path; a file found
    // gone stays given up.
    bool CheckPresent();
    // A write failed or the file is gone (cleared by a later successful
    // write, never after the file is gone).
    bool Faulted() const { return gone_ || writeFailed_; }
    bool Gone() const { return gone_; }

    // Writes what is left and the trailer and closes the file; true when
    // the file is complete on disk. The rows stay until Close.
    bool Finish(const std::string& trailer);
    // The whole file (header, every row, trailer) written to `path`
    // through a temporary file; false with `error` naming it.
    bool WriteAllTo(const std::string& path, std::string& error) const;
    // Closes the file and forgets the recording.
    void Close();

private:
    std::string Piece(std::size_t i) const;
    std::size_t PieceCount() const { return 1 + rows_.size() + (finishing_ ? 1 : 0); }
    // Writes pending pieces in order; false at the first that fails.
    bool Pump();

    int fd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    std::string path_;
    std::string header_, trailer_;
    bool begun_ = false;
    bool finishing_ = false;
    std::vector<std::array<std::uint8_t, 2>> rows_;
    // Pieces (header, rows, trailer) fully written, bytes of the next one.
    std::size_t donePieces_ = 0;
    std::size_t doneBytes_ = 0;
    bool writeFailed_ = false;
    bool gone_ = false;
};

// The stream of the recording in progress.
RecorderAutoSaveStream& RecorderAutoSaveFile();
