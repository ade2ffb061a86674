// Readable names for the cases of parameterised tests. Without a name
// generator a case is listed as ".../3", and without a PrintTo for its type
// GoogleTest prints the parameter as a dump of its bytes. A case type
// gets a PrintTo that says what the case is; the generators below turn
// that text (or a `name` member) into the case's name.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test {

// `text` as a test name: letters and digits stay, each run of other
// characters becomes one '_', none at either end ("0.3V " -> "0_3V").
inline std::string CaseNameOf(std::string_view text) {
    std::string name;
    bool gap = false;
    for (char ch : text) {
        const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!keep) {
            gap = !name.empty();
            continue;
        }
        if (gap) name += '_';
        gap = false;
        name += ch;
    }
    return name.empty() ? "Blank" : name;
}

// A signed number for a name, which keeps no '-': "minus3" for -3.
inline std::string SignedText(long long v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); }

// Names each case by its `name` member.
struct ByName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseNameOf(info.param.name);
    }
};

// Names each case by what its PrintTo prints.
struct ByPrintedCase {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseNameOf(::testing::PrintToString(info.param));
    }
};

}  // namespace test
