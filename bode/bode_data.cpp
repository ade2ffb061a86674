/*
 * Splits each line after the first at TABs. A kHeaderField line opens a new trace and any other
 * line adds a point to the last trace. Reading stops at the first line without a TAB, or with an
 * unreadable frequency or dBV.
 */
#include "bode/bode_data.h"

#include <cmath>
#include <string_view>

#include "bode/bode_scale.h"

namespace bode {

namespace {
// The line's fields between TABs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return out;
        line.remove_prefix(tab + 1);
    }
}
}  // namespace

std::vector<DataTrace> ParseTraces(const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    std::vector<DataTrace> traces(1);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find('\t') == std::string::npos) break;
        const auto f = Fields(line);
        if (f[0] == kHeaderField) {
            traces.emplace_back();
            continue;
        }
        const auto hz = ParseNumber(f[0]);
        const auto dbv = f.size() > 2 ? ParseNumber(f[2]) : std::nullopt;
        if (!hz || !dbv) break;
        // For example, 1000 Hz at -6 dBV gives log 3 and amplitude 10^-0.3 ≈ 0.501, while 0 Hz
        // gets log 0.
        DataPoint p{*hz, *dbv, 0, *hz > 0 ? std::log10(*hz) : 0.0, std::pow(10.0, *dbv / 20)};
        if (f.size() > 3) p.phase = ParseNumber(f[3]).value_or(0);
        traces.back().points.push_back(p);
    }
    return traces;
}

}  // namespace bode
