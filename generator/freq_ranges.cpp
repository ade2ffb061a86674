/*
 * Keeps the eight frequency ranges and the value-entry rules that the range buttons, sliders,
 * entry boxes and sweep fields share. Range() looks up a row by index. FoldIntoRange,
 * SliderPosition and SliderValue work within that row's min..max. ParseTypedNumber is the single
 * parser behind the typed-value and sweep-field helpers. The text helpers all build on FixedText
 * or ShortestText.
 */
#include "generator/freq_ranges.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace gen {

namespace {
// Rows are in index order, so index n is element n-1. The 0.05Hz row counts in mHz (5..50 mHz), so
// it reuses the 5..50 numbers of the 50Hz row with a different unit.
const std::array<RangeRow, 8> kRanges{{
    {1, 5, 3, 5, 50, " mHz    ", "0.05Hz"},
    {2, 4, 5, 0.05, 0.5, " Hz       ", "0.5Hz"},
    {3, 3, 4, 0.5, 5, " Hz       ", "5Hz"},
    {4, 2, 3, 5, 50, " Hz       ", "50Hz"},
    {5, 1, 2, 50, 500, " Hz       ", "500Hz"},
    {6, 6, 1, 500, 5000, " Hz       ", "5k"},
    {7, 7, 3, 5, 50, " kHz       ", "50k"},
    {8, 0, 2, 50, 500, " kHz       ", "500k"},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal syntax: [+-] digits [. digits] [(e|E) [+-] digits], at
// least one digit in the mantissa.
bool PlainDecimal(std::string_view s) {
    // For example "1." and ".5" pass, while ".", "e5" and "1e" fail.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // Digits before and after the point count together, so a lone sign or point is refused.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int exp = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}
}  // namespace

const RangeRow& Range(int index) {
    // Index 5 is the 500Hz row.
    if (index < 1 || index > 8) index = 5;
    return kRanges[size_t(index - 1)];
}

double FoldIntoRange(double value, double min, double max) {
    // A zero, negative or non-finite value would make the loops below run forever. For example,
    // 0.3 in 5..50 becomes 30, and 700 becomes 7.
    if (!std::isfinite(value) || value <= 0) return min;
    while (value < min) value *= 10;
    while (value > max) value /= 10;
    return value;
}

bool IsMultipleOf(double value, double min) {
    const double r = value / min;
    // The 2e-6 tolerance applies to the ratio, so 150 against min 50 gives 3 and is a multiple.
    return std::fabs(r - std::nearbyint(r)) < 2e-6;
}

int SliderPosition(double value, double min, double max) {
    // For example, 275 in the 50..500 range gives 225 * 100 / 500 = 45.
    return int(std::nearbyint((value - min) * 100 / max));
}

double SliderValue(int position, double min, double max, bool topRangeSine) {
    if (position >= 90) return max;
    // Each step is min/10, or min/5 for the top-range sine. Position 45 in 50..500 gives 50 + 45 *
    // 5 = 275, which is the inverse of SliderPosition.
    const double v = topRangeSine ? min + position * min / 5 : min + position * min / 10;
    return std::clamp(v, min, max);
}

std::optional<double> ParseTypedNumber(std::string_view text) {
    std::string s(text);
    // Commas become points before trimming, so "1,5" parses as 1.5.
    std::replace(s.begin(), s.end(), ',', '.');
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    if (!PlainDecimal(s)) return std::nullopt;
    const char* b = s.data();
    // from_chars does not accept a leading '+', so it is skipped here after PlainDecimal has
    // checked the syntax.
    if (*b == '+') ++b;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(b, s.data() + s.size(), v);
    // An overflowing text such as "1e999" reports an error and gives nullopt.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool AcceptTypedFrequency(double value, double min, double max) {
    // The slack applies only below min, so 4.9999999999 is taken in the 5..50 range.
    return value >= min - 1e-9 && value <= max;
}

double SweepFrequencyFromText(std::string_view text) {
    const auto v = ParseTypedNumber(text);
    // An unreadable text or zero both give 1 Hz. Negative values clamp to 0.0001.
    if (!v || *v == 0) return 1;
    return std::clamp(*v, 0.0001, 1000000.0);
}

double SweepTimeFromText(std::string_view text) {
    const auto v = ParseTypedNumber(text);
    if (!v) return 1;
    if (*v == 0) return 0.001;
    return std::clamp(*v, 0.001, 200000.0);
}

std::string FixedText(double v, int decimals, int width) {
    char buf[64];
    // For example, FixedText(3.5, 2, 6) gives "  3.50".
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
    return buf;
}

std::string ShortestText(double v) {
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    // Very large values, such as 1e300 in fixed notation, do not fit in 64 characters and fall
    // back to six decimals.
    if (ec != std::errc()) return FixedText(v, 6);
    return std::string(buf, ptr);
}

std::string FrequencyText(double value, int decimals, const std::string& unit) {
    return FixedText(value, decimals, 4) + unit;
}

std::string FrequencyEntryText(double value) {
    // For example, 12.345678 shows as 12.3457.
    return ShortestText(std::nearbyint(value * 1e4) / 1e4);
}

}  // namespace gen
