/*
 * Reads a file the user picked, with a size cap, and sorts the outcome into four results, then
 * turns a failed result into a message that names the file in quotes.
 */
#include "common/text_files.h"

#include "platform/os/file_read.h"

TextFileRead ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text) {
    text.clear();
    switch (os::ReadFileBounded(path, maxBytes, text)) {
        case os::ReadStatus::Ok: break;
        case os::ReadStatus::TooLarge: return TextFileRead::TooLarge;
        case os::ReadStatus::CannotOpen:
        case os::ReadStatus::ReadError: return TextFileRead::Unreadable;
    }
    // The NUL test runs only on a complete read, and a file that fails it keeps its bytes in text.
    return text.find('\0') == std::string::npos ? TextFileRead::Ok : TextFileRead::NotText;
}

std::string TextFileReadMessage(TextFileRead result, const std::string& path) {
    const std::string name = "\"" + path + "\"";
    switch (result) {
        // Ok gives an empty message, so callers can test the message for emptiness.
        case TextFileRead::Ok: return {};
        case TextFileRead::Unreadable: return "The file " + name + " cannot be read.";
        case TextFileRead::TooLarge: return "The file " + name + " is too large to be opened here.";
        case TextFileRead::NotText: return "The file " + name + " is not a text file.";
    }
    return {};
}
