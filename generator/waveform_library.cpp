#include "generator/waveform_library.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace genlib {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasDigit(std::string_view s) { return std::any_of(s.begin(), s.end(), IsDigit); }

bool HasSeparator(std::string_view s) { return s.find_first_of(",.") != std::string_view::npos; }

// Splits text into lines at CR LF, LF or CR, calling f for each.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        f(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

// The digits of a count, limited so that no sum of counts can overflow;
// nothing when the text holds no digit.
constexpr std::uint64_t kCountCap = std::uint64_t(1) << 40;
bool CountOf(std::string_view s, std::uint64_t& n) {
    bool any = false;
    n = 0;
    for (char c : s) {
        if (!IsDigit(c)) continue;
        any = true;
        n = std::min<std::uint64_t>(n * 10 + std::uint64_t(c - '0'), kCountCap);
    }
    return any;
}

// Integer mode: digits and every "-", then a number 0..255 (larger numbers
// are limited, never overflow).
std::int16_t IntegerValue(std::string_view text, bool& ok) {
    std::string s;
    for (char c : text)
        if (IsDigit(c) || c == '-') s += c;
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative) ++i;
    const std::size_t firstDigit = i;
    long long n = 0;
    while (i < s.size() && IsDigit(s[i])) {
        n = std::min<long long>(n * 10 + (s[i] - '0'), 1000);
        ++i;
    }
    ok = i > firstDigit && i == s.size();
    if (negative) n = -n;
    n = std::clamp<long long>(n, 0, 255);
    return std::int16_t(n * 65532 / 255 - kFullScale);
}

// Decimal mode: digits; the first "," or "." (as "."); one "-" before any
// separator and exponent; the first "e"/"E"; one "-" after it.
std::string DecimalText(std::string_view text) {
    std::string s;
    bool separator = false, exponent = false, minus = false, expMinus = false;
    for (char c : text) {
        if (IsDigit(c)) {
            s += c;
        } else if (c == ',' || c == '.') {
            if (!separator) s += '.';
            separator = true;
        } else if (c == 'e' || c == 'E') {
            if (!exponent) s += 'e';
            exponent = true;
        } else if (c == '-') {
            if (!exponent && !separator && !minus) {
                s += '-';
                minus = true;
            } else if (exponent && !expMinus) {
                s += '-';
                expMinus = true;
            }
        }
    }
    return s;
}

// Mantissas longer than this carry no more precision for a 16-bit entry;
// digits beyond it only scale the number, which the exponent does.
constexpr std::size_t kMantissaDigits = 40;

// The number in `s` (built by DecimalText) as far as it converts. Long
// digit runs are shortened first so conversion time stays linear.
double DecimalNumber(const std::string& s, bool& ok) {
    std::string t;
    long long shift = 0;  // decimal places moved into the exponent
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') t += s[i++];
    std::size_t kept = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        if (kept < kMantissaDigits) {
            t += s[i];
            ++kept;
        } else {
            ++shift;
        }
    }
    if (i < s.size() && s[i] == '.') {
        t += s[i++];
        for (; i < s.size() && IsDigit(s[i]); ++i)
            if (kept < kMantissaDigits) {
                t += s[i];
                ++kept;
            }
    }
    std::string rest = s.substr(i);
    // An exponent of many digits: limited like any other large number.
    if (!rest.empty() && rest[0] == 'e') {
        std::size_t j = 1;
        const bool negExp = j < rest.size() && rest[j] == '-';
        if (negExp) ++j;
        long long e = 0;
        const std::size_t expStart = j;
        for (; j < rest.size() && IsDigit(rest[j]); ++j) e = std::min<long long>(e * 10 + (rest[j] - '0'), 100000);
        if (j > expStart) {
            e = (negExp ? -e : e) + shift;
            t += 'e' + std::to_string(e);
            shift = 0;
            rest = rest.substr(j);
        }
    }
    if (shift > 0) t += 'e' + std::to_string(shift);
    // Converted under the C locale, so "." is the separator whatever the
    // user's locale says.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    const char* begin = t.c_str();
    char* end = nullptr;
    errno = 0;
    double v = cLocale ? strtod_l(begin, &end, cLocale) : std::strtod(begin, &end);
    if (end == begin) v = 0;
    ok = end != begin && *end == '\0' && rest.empty();
    return v;
}

std::int16_t ClampEntry(double v) {
    return std::int16_t(std::clamp(v, double(-kFullScale), double(kFullScale)));
}

}  // namespace

std::int16_t PointValue(std::string_view text, bool decimalMode, bool& ok) {
    if (!decimalMode) return IntegerValue(text, ok);
    const double v = std::clamp(DecimalNumber(DecimalText(text), ok), -1.0, 1.0);
    return ClampEntry(std::nearbyint(v * kFullScale));
}

ParsedLibrary ParseLibrary(std::string_view text) {
    ParsedLibrary r;
    // The mode holds for the whole file.
    ForEachLine(text, [&](std::string_view line) {
        if (!r.decimalMode && HasDigit(line) && HasSeparator(line)) r.decimalMode = true;
    });

    std::uint64_t count = 0;  // points so far, counted before expanding
    bool stepNext = false;
    auto addPoints = [&](std::uint64_t n, Point p) {
        count += n;
        if (count > std::uint64_t(kMaxPoints)) {
            r.refused = true;
            return;
        }
        for (std::uint64_t k = 0; k < n; ++k) {
            if (!p.empty) {
                p.step = stepNext;
                stepNext = false;
            }
            r.points.push_back(p);
        }
    };
    auto valuePoint = [&](std::string_view pointText) {
        bool ok = true;
        Point p;
        p.value = PointValue(pointText, r.decimalMode, ok);
        if (!ok) r.conversionError = true;
        return p;
    };

    ForEachLine(text, [&](std::string_view line) {
        if (r.refused || !HasDigit(line)) return;
        const std::size_t open = line.find('(');
        const std::size_t anyClose = line.find(')');
        if (open == std::string_view::npos && anyClose == std::string_view::npos) {
            addPoints(1, valuePoint(line));
            return;
        }
        // Both parentheses, in order, with something between them.
        if (open == std::string_view::npos) return;
        const std::size_t close = line.find(')', open);
        if (close == std::string_view::npos || close == open + 1) return;
        const std::string_view before = line.substr(0, open);
        std::uint64_t n = 0;
        const bool counted = CountOf(line.substr(open + 1, close - open - 1), n);
        if (HasDigit(before)) {
            // "value(n)": the line without the parentheses, n times.
            if (!counted) {
                r.conversionError = true;
                return;
            }
            if (n == 0) return;
            std::string pointText(before);
            pointText += line.substr(close + 1);
            addPoints(n, valuePoint(pointText));
            return;
        }
        // "(n)" alone.
        if (!counted) {
            r.conversionError = true;
            return;
        }
        if (n > 1 && count >= 1) {
            Point empty;
            empty.empty = true;
            addPoints(n - 1, empty);
        } else if (n == 0 && count >= 2) {
            stepNext = true;
        }
    });
    if (r.refused) r.points.clear();
    return r;
}

bool Interpolate(const std::vector<Point>& points, std::int16_t* table) {
    const std::size_t count = points.size();
    if (count < 2 || count > std::size_t(kMaxPoints) || points.front().empty) return false;
    const double L = double(kMasterPeriod) / double(count - 1);
    // First entry of the segment that point k (0-based) starts.
    auto boundary = [&](std::size_t k) {
        return std::min<long>(long(std::nearbyint(double(k) * L)), kMasterPeriod);
    };
    std::size_t i = 0;  // the last real point
    for (std::size_t j = 1; j < count; ++j) {
        if (points[j].empty) continue;
        const long from = boundary(i);
        const long to = std::max(boundary(j), std::min<long>(from + 1, kMasterPeriod));
        const double b = points[j].value;
        const double a = points[j].step ? b : double(points[i].value);
        const double perEntry = (b - a) / (L * double(j - i));
        for (long e = from; e < to; ++e)
            table[e] = ClampEntry(std::nearbyint(double(e - from) * perEntry + a));
        i = j;
    }
    // Empty points after the last real one: its value holds to the end of
    // the period.
    for (long e = boundary(i); e < kMasterPeriod && i + 1 < count; ++e) table[e] = points[i].value;
    return true;
}

}  // namespace genlib
