// Small string helpers with the class library's conventions.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Case-insensitive comparison of ASCII text.
bool SameText(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
std::string Trim(std::string_view s);
// Integer conversion that reports failure instead of throwing.
bool TryStrToInt(std::string_view s, long long& out);
int StrToIntDef(std::string_view s, int def);
std::string IntToStr(long long v);
// A text cut into lines at CR LF, LF or a lone CR, as a memo loads it: a
// last line without a line end counts only when it is not empty.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace ui
