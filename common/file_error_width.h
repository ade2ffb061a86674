// The "File Error" windows name a refused file in one line: wide enough for a
// long name (about 7 pixels a character with the margins), never narrower than
// their designed width.
#pragma once
#include <algorithm>
#include <string>

constexpr int kFileErrorWindowWidth = 420;

inline int FileErrorWindowWidth(const std::string& text) {
    return std::max(kFileErrorWindowWidth, int(text.size()) * 7 + 32);
}
