/*
 * Text helpers for the window layer: ASCII case folding and comparison, trimming, integer parsing
 * and formatting, and line splitting. TryStrToInt trims its input with Trim, and StrToIntDef
 * narrows TryStrToInt's result.
 */
#include "platform/ui/strings.h"

#include <cctype>
#include <charconv>
#include <climits>

namespace ui {

bool SameText(std::string_view a, std::string_view b) {
    // The lengths must match before the loop indexes both views. The unsigned char cast keeps
    // negative char values away from tolower.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::string Trim(std::string_view s) {
    // Every byte up to and including space counts as blank, control bytes too, while bytes above
    // 127 are kept.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

bool TryStrToInt(std::string_view s, long long& out) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    std::string_view v(t);
    bool neg = false;
    // The sign comes before any hex prefix: "-$FF" gives -255, while "0x-1" fails because
    // from_chars takes no sign for an unsigned type.
    if (v[0] == '+' || v[0] == '-') {
        neg = v[0] == '-';
        v.remove_prefix(1);
    }
    int base = 10;
    if (!v.empty() && v[0] == '$') {
        base = 16;
        v.remove_prefix(1);
    } else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        base = 16;
        v.remove_prefix(2);
    }
    if (v.empty()) return false;
    unsigned long long u = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), u, base);
    if (ec != std::errc() || p != v.data() + v.size()) return false;
    if (u > static_cast<unsigned long long>(LLONG_MAX)) return false;
    out = neg ? -static_cast<long long>(u) : static_cast<long long>(u);
    return true;
}

int StrToIntDef(std::string_view s, int def) {
    long long v;
    // Values outside int, such as 3000000000, also give def.
    if (!TryStrToInt(s, v) || v < INT_MIN || v > INT_MAX) return def;
    return int(v);
}

std::string IntToStr(long long v) { return std::to_string(v); }

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as a single line end, so "a\r\nb" gives two lines with no empty one between
        // them.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A line end at the very end adds no empty last line, and empty text gives no lines at all.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace ui
