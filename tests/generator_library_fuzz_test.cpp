// Random and mutated library files through the reader and the
// interpolation: nothing crashes or hangs, no entry is written outside one
// period, every entry stays within full scale, and a refused file keeps no
// points. A fixed seed keeps every run the same; the sanitizer build runs
// this too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "generator/gen_state.h"
#include "generator/waveform_library.h"

namespace {

// Fills the table before each run, so any entry that no longer holds it was written.
constexpr std::int16_t kGuard = 0x5A5A;
// Extra entries past the whole master table, so a write beyond its end lands on guards and is
// caught.
constexpr int kGuardEntries = 64;

// Valid library texts that mutation starts from, each using a different part of the grammar.
const char* const kSeeds[] = {
    "0\n(10)\n255\n",
    "255(3)\n0(3)\n",
    "0.5\n0.5\n(0)\n-0.5\n",
    "; library file\r\n0\r\n128\r\n(4)\r\n255\r\n(0)\r\n0\r\n",
    "1,5\n-1e-3\n0.25(7)\n(3)\n-0,75E-1\n",
    "\n12 V\n1 2\n(\n)\n()\n5(x)\n",
};

// Pieces the grammar reacts to, so random texts reach its branches.
const char* const kTokens[] = {"0", "1", "9", "255", "-", ".", ",", "e", "E", "(", ")", "(0)", "(1)", "(7)",
                               "(32000)", "(99999999999999999999)", " ", "\t", "\n", "\r\n", "\r", "x", "%",
                               "\x1a"};

class Fuzzer {
public:
    explicit Fuzzer(std::uint32_t seed) : rng_(seed) {}

    // Up to 200 pieces. About one in four is a raw byte and the rest are grammar tokens.
    std::string Random() {
        std::string s;
        const int pieces = Pick(0, 200);
        for (int i = 0; i < pieces; ++i) {
            if (Pick(0, 3) == 0)
                s += char(Pick(0, 255));
            else
                s += kTokens[Pick(0, int(std::size(kTokens)) - 1)];
        }
        return s;
    }

    std::string Mutated() {
        std::string s = kSeeds[Pick(0, int(std::size(kSeeds)) - 1)];
        const int edits = Pick(1, 12);
        for (int i = 0; i < edits; ++i) {
            // An empty string has no valid index, and Pick(0, -1) would be an invalid range, so
            // edits then go to position 0.
            const std::size_t at = s.empty() ? 0 : std::size_t(Pick(0, int(s.size()) - 1));
            switch (Pick(0, 4)) {
                case 0: if (!s.empty()) s[at] = char(Pick(0, 255)); break;
                case 1: s.insert(at, kTokens[Pick(0, int(std::size(kTokens)) - 1)]); break;
                case 2: if (!s.empty()) s.erase(at, std::size_t(Pick(1, 4))); break;
                // Inserts a copy of a prefix, which can double the text.
                case 3: s.insert(at, s.substr(0, std::size_t(Pick(0, int(s.size()))))); break;
                // Appends a run of up to 5000 of one character, giving long numbers, runs of minus
                // signs and deep parentheses.
                default: s += std::string(std::size_t(Pick(1, 5000)), "9.(-"[Pick(0, 3)]); break;
            }
        }
        return s;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::mt19937 rng_;
};

// Checks the parser's limits, that a refused file keeps no points, that the first point is never
// empty, and that interpolation stays within full scale and within one period.
void CheckOne(const std::string& text) {
    const genlib::ParsedLibrary p = genlib::ParseLibrary(text);
    ASSERT_LE(p.points.size(), std::size_t(genlib::kMaxPoints));
    if (p.refused) {
        ASSERT_TRUE(p.points.empty());
    }
    if (!p.points.empty()) {
        ASSERT_FALSE(p.points.front().empty);
    }

    std::vector<std::int16_t> table(kMasterTableSize + kGuardEntries, kGuard);
    const bool filled = genlib::Interpolate(p.points, table.data());
    // Interpolate must report a fill exactly when there are at least two points.
    ASSERT_EQ(filled, p.points.size() >= 2);
    for (int e = 0; e < kMasterPeriod && filled; ++e) {
        ASSERT_GE(table[std::size_t(e)], -kFullScale) << e;
        ASSERT_LE(table[std::size_t(e)], kFullScale) << e;
    }
    // From the end of the period, or from entry 0 when nothing was filled, every entry must still
    // hold the guard.
    for (std::size_t e = std::size_t(filled ? kMasterPeriod : 0); e < table.size(); ++e)
        ASSERT_EQ(table[e], kGuard) << e;
}

}  // namespace

TEST(LibraryFuzz, RandomAndMutatedFiles) {
    // A fixed seed makes every run see the same 3000 inputs, half random and half mutated.
    Fuzzer f(20240611);
    for (int i = 0; i < 3000; ++i) {
        const std::string text = i % 2 ? f.Random() : f.Mutated();
        SCOPED_TRACE(testing::Message() << "input " << i);
        CheckOne(text);
        // Stops at the first fatal failure, so one bad input is not buried under thousands of
        // repeats.
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST(LibraryFuzz, ExtremeShapes) {
    // Texts joined from runs of one character.
    auto text = [](std::initializer_list<std::pair<std::size_t, const char*>> runs) {
        std::string s;
        for (const auto& [count, piece] : runs)
            for (std::size_t i = 0; i < count; ++i) s.append(piece);
        return s;
    };
    // Each shape stresses one limit: a megabyte of one character, 100000 empty lines, mantissas
    // and exponents of 200000 digits, and 40000 points past the limit. Each must finish within the
    // checks.
    const std::vector<std::string> shapes = {
        text({{1 << 20, "("}}),
        text({{1 << 20, ")"}, {1, "5"}}),
        text({{1, "0\n"}, {1 << 20, "9"}, {1, "("}, {1 << 20, "9"}, {1, ")\n"}}),
        text({{100000, "\n"}, {1, "0\n255"}}),
        text({{200000, "5"}, {1, "e"}, {200000, "9"}}),
        text({{1, "0.5\n"}, {1 << 20, "-"}, {1, "1\n"}}),
        text({{40000, "1\n"}}),
        text({{1, "0\n"}, {40000, "(0)\n1(0)\n"}, {1, "255\n"}}),
    };
    for (const std::string& s : shapes) {
        SCOPED_TRACE(s.substr(0, 40));
        CheckOne(s);
    }
}
