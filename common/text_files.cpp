#include "common/text_files.h"

#include <fstream>

#include "platform/os/folders.h"

TextFileRead ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text) {
    text.clear();
    if (path.empty() || os::DirectoryExists(path)) return TextFileRead::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return TextFileRead::Unreadable;
    text.assign(maxBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) {
        text.clear();
        return TextFileRead::Unreadable;
    }
    text.resize(std::size_t(in.gcount()));
    if (text.size() > maxBytes) {
        text = std::string();
        return TextFileRead::TooLarge;
    }
    return text.find('\0') == std::string::npos ? TextFileRead::Ok : TextFileRead::NotText;
}

std::string TextFileReadMessage(TextFileRead result, const std::string& path) {
    const std::string name = "\"" + path + "\"";
    switch (result) {
        case TextFileRead::Ok: return {};
        case TextFileRead::Unreadable: return "The file " + name + " cannot be read.";
        case TextFileRead::TooLarge: return "The file " + name + " is too large to be opened here.";
        case TextFileRead::NotText: return "The file " + name + " is not a text file.";
    }
    return {};
}
