#include "platform/os/file_read.h"

#include <fstream>

#include "platform/os/folders.h"

namespace os {

ReadStatus ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    if (path.empty() || DirectoryExists(path)) return ReadStatus::CannotOpen;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadStatus::CannotOpen;
    std::string text;
    constexpr std::size_t kChunk = 1 << 16;
    char buffer[kChunk];
    while (text.size() <= maxBytes) {
        in.read(buffer, std::streamsize(kChunk));
        if (in.bad()) return ReadStatus::ReadError;
        const std::size_t got = std::size_t(in.gcount());
        text.append(buffer, got);
        if (got < kChunk) break;
    }
    if (text.size() > maxBytes) return ReadStatus::TooLarge;
    bytes = std::move(text);
    return ReadStatus::Ok;
}

}  // namespace os
