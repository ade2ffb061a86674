// Small string helpers with the class library's conventions.
#pragma once
#include <string>
#include <string_view>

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

}  // namespace ui
