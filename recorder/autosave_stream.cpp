#include "recorder/autosave_stream.h"

#include "common/module_state.h"

RecorderAutoSaveStream::~RecorderAutoSaveStream() { Close(); }

bool RecorderAutoSaveStream::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_) path_ = path;
    return file_ != nullptr;
}

bool RecorderAutoSaveStream::WriteLine(const std::string& line) {
    if (!file_) return false;
    return std::fputs(line.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF;
}

bool RecorderAutoSaveStream::WriteRow(std::int32_t row, int ch1, int ch2) {
    if (!file_) return false;
    return std::fprintf(file_, "%d\t%d\t%d\n", int(row), ch1, ch2) > 0;
}

bool RecorderAutoSaveStream::Close() {
    if (!file_) return true;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    path_.clear();
    return ok;
}

namespace {
RecorderAutoSaveStream g_stream;
const bool kStreamKept = module_state::Register([] { g_stream.Close(); });
}  // namespace

RecorderAutoSaveStream& RecorderAutoSaveFile() { return g_stream; }
