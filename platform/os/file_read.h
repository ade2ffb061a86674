// Reading a whole file a user picked, with a size limit.
#pragma once
#include <cstddef>
#include <string>

namespace os {

enum class ReadStatus { Ok, CannotOpen, TooLarge, ReadError };

// Reads the whole file into `bytes`. Reading stops within 64 KiB past
// `maxBytes`, so neither a huge file nor a device that never ends fills memory;
// a longer file gives TooLarge. A folder cannot be opened. `bytes` is only
// changed when the result is Ok.
ReadStatus ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace os
