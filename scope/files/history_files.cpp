// History files: the ring written oldest record first, and read back
// after checking that the file is exactly 1001 records long.

#include "acquisition/sample_buffers.h"
#include "common/data_folder.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "platform/os/file_read.h"
#include "platform/os/folders.h"
#include "scope/panel/history.h"

// Maps a display position to a ring column. For example, with historyLength 1001 and writeIndex
// 10, position 995 gives 10+995-1002 = 3, and position 5 gives -987, which is negative, so it
// becomes 5+10 = 15.
int HistoryColumnAt(int position, int writeIndex, int historyLength) {
    const int column = writeIndex + position - historyLength - 1;
    return column < 0 ? position + writeIndex : column;
}

// File record r is ring column (writeIndex + r) mod kHistoryRecords, so the file starts at the
// column at writeIndex. For example, writeIndex 1000 stores column 1000 first, then column 0.
std::string HistoryFileBytes(int writeIndex) {
    std::string bytes(kHistoryFileBytes, '\0');
    for (int r = 0; r < kHistoryRecords; ++r) {
        const int column = (writeIndex + r) % kHistoryRecords;
        const byte* in = RecordBuffers.HistoryRecord(column);
        char* out = bytes.data() + std::size_t(r) * kHistoryRecordBytes;
        for (std::size_t i = 0; i < kHistoryRecordBytes; ++i) out[i] = char(in[i]);
    }
    return bytes;
}

// Size is checked in three steps: Open rejects a file known to be too large, a short read is
// reported as a read failure or as too short, and a one-byte probe catches extra bytes. records is
// swapped only on success, so on failure the caller's vector stays untouched.
bool ReadHistoryFile(const std::string& path, std::vector<byte>& records, std::string& error) {
    os::InputFile in;
    switch (in.Open(path, kHistoryFileBytes)) {
        case os::ReadStatus::Ok: break;
        case os::ReadStatus::TooLarge: error = "It is longer than 1001 records."; return false;
        default:
            error = in.Missing() || in.NotAFile() ? "It is not a file that can be read." : "It cannot be opened.";
            return false;
    }
    std::vector<byte> buffer(kHistoryFileBytes);
    in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size()));
    const std::size_t got = std::size_t(in.gcount());
    if (got != kHistoryFileBytes) {
        error = in.bad() ? "It cannot be read." : "It is shorter than 1001 records.";
        return false;
    }
    char extra = 0;
    if (in.read(&extra, 1).gcount() != 0) {
        error = "It is longer than 1001 records.";
        return false;
    }
    records.swap(buffer);
    return true;
}

// File record i goes to column i, so after loading, the oldest record sits in column 0.
void StoreHistoryRecords(const std::vector<byte>& records) {
    for (int column = 0; column < kHistoryRecords; ++column) {
        const byte* in = records.data() + std::size_t(column) * kHistoryRecordBytes;
        byte* out = RecordBuffers.HistoryRecord(column);
        for (std::size_t i = 0; i < kHistoryRecordBytes; ++i) out[i] = in[i];
    }
}

void MainWindow::OnSaveHistoryClick(ui::Object*) {
    SaveDialogHistory->SetInitialDir(DataFolderForWriting());
    if (!SaveDialogHistory->Execute()) return;
    const std::string path = SaveDialogHistory->FileName();
    std::string error;
    if (!os::WriteFileReplacing(path, HistoryFileBytes(RecordPipeline.History.WriteIndex), error))
        ui::ShowMessage("Cannot write the history file " + path + ":\r" + error);
}

void MainWindow::OnOpenHistoryClick(ui::Object*) {
    OpenDialogHistory->SetInitialDir(Folders.Data);
    if (!OpenDialogHistory->Execute()) return;
    const std::string path = OpenDialogHistory->FileName();
    std::vector<byte> records;
    std::string error;
    if (!ReadHistoryFile(path, records, error)) {
        ui::ShowMessage("Cannot open the history file " + path + ":\r" + error);
        return;
    }
    StoreHistoryRecords(records);
    // WriteIndex 0 matches that order: saving straight away starts at column 0 and writes the same
    // file back.
    RecordPipeline.History.WriteIndex = 0;
    RecordPipeline.History.ShownIndex = 0;
    ShowNewestHistoryRecord();
}
