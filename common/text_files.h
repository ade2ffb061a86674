// Reading a text file a user picked: at most a given size, and refused
// when it holds NUL bytes (a binary file), before anything else sees it.
#pragma once
#include <cstddef>
#include <string>

enum class TextFileRead { Ok, Unreadable, TooLarge, NotText };

// Reads `path` into `text` through os::ReadFileBounded. TooLarge: more than
// maxBytes; NotText: the bytes hold a NUL (`text` still holds them). On
// Unreadable and TooLarge `text` is empty.
TextFileRead ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text);

// The message for a failed read, naming the file.
std::string TextFileReadMessage(TextFileRead result, const std::string& path);
