// The Wave Sequence player's text rules: step lines cut into fields, the
// numbers, the step times, library names from outside, the serial line
// receiver and the checks a script file passes; then random and mutated
// input through all of them (no crash, no hang, bounded results).
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "generator/wave_sequence_lines.h"

namespace {

// When split is false, SplitStepLine must return nothing, and the expected field strings are not
// looked at.
struct SplitCase {
    const char* name;
    std::string line;
    bool split;
    std::string function, frequency, amplitude, time, library;
};
// gtest prints a parameter through this function, so a failure shows the case's name instead of
// the whole struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// "only five commas" has six commas across the line. The first five become points and the sixth
// stays, giving "4.4.5,5". "line cut to 100" is 2 + 97 + 1 characters up to the second tab, so the
// cut leaves just two separators and the line is not split.
const SplitCase kSplitCases[] = {
    {"plain", "1\t1000\t5\t10", true, "1", "1000", "5", "10", ""},
    {"library with name", "4\t300\t7\t10\tburst1.lib", true, "4", "300", "7", "10", "burst1.lib"},
    {"name without a 4 is ignored", "1\t300\t7\t10\tburst1.lib", true, "1", "300", "7", "10", ""},
    {"4 anywhere in the function", "1.4\t300\t7\t10\tx.lib", true, "1.4", "300", "7", "10", "x.lib"},
    {"library line without name", "4\t300\t7\t10", true, "4", "300", "7", "10", ""},
    {"fifth field ends at a tab", "4\t1\t2\t3\ta.lib\tjunk", true, "4", "1", "2", "3", "a.lib"},
    {"commas as points", "1,5\t550,9\t5,5\t0,5", true, "1.5", "550.9", "5.5", "0.5", ""},
    {"only five commas", "1,1\t2,2\t3,3\t4,4,5,5", true, "1.1", "2.2", "3.3", "4.4.5,5", ""},
    {"blanks removed", " 1 \t 1 000 \t5 \t 10", true, "1", "1000", "5", "10", ""},
    {"at most five blanks a field", "1\t1      0\t5\t10", true, "1", "1 0", "5", "10", ""},
    {"field cut to 20", "1\t123456789012345678901234\t5\t10", true, "1", "12345678901234567890", "5", "10", ""},
    {"line cut to 100 before the time",
     std::string("1\t") + std::string(97, '1') + "\t5\t10", false, "", "", "", "", ""},
    {"two separators only", "1\t1000\t5 10", false, "", "", "", "", ""},
    {"spaces in place of tabs", "1 1000 5 10 x", false, "", "", "", "", ""},
    {"empty time field", "1\t1000\t5\t", true, "1", "1000", "5", "", ""},
};

class SequenceSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SequenceSplit, FieldsAsTheRulesCutThem) {
    const SplitCase& c = GetParam();
    const auto f = seq::SplitStepLine(c.line);
    ASSERT_EQ(f.has_value(), c.split);
    if (!f) return;
    EXPECT_EQ(f->function, c.function);
    EXPECT_EQ(f->frequency, c.frequency);
    EXPECT_EQ(f->amplitude, c.amplitude);
    EXPECT_EQ(f->time, c.time);
    EXPECT_EQ(f->library, c.library);
}

// Characters other than letters and digits become underscores so each case's name is a valid gtest
// name.
INSTANTIATE_TEST_SUITE_P(Lines, SequenceSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Plain, signed, fractional and exponent forms are accepted. An empty field, a sign alone,
// trailing or leading characters, inf, nan, hex, an exponent without digits and an overflowing
// 1e999 are all refused.
TEST(SequenceNumbers, FieldsThatAreNumbers) {
    const struct {
        const char* text;
        double value;
    } good[] = {{"1", 1}, {"-2.5", -2.5}, {"+3", 3}, {".5", 0.5}, {"5.", 5}, {"1e3", 1000}, {"2E-3", 0.002}};
    for (const auto& g : good) {
        const auto v = seq::FieldNumber(g.text);
        ASSERT_TRUE(v.has_value()) << g.text;
        EXPECT_DOUBLE_EQ(*v, g.value) << g.text;
    }
    for (const char* bad : {"", "-", "+", "abc", "1x", "1 0", "inf", "-nan", "NaN", "0x10", "1e", "1e999", "--1",
                            "1.2.3", " 1"})
        EXPECT_FALSE(seq::FieldNumber(bad).has_value()) << '"' << bad << '"';
}

// The out value names the first field that fails. It is 2 for the amplitude "x" even though the
// time "y" fails too. The empty library field is not converted.
TEST(SequenceNumbers, FirstFieldThatIsNoNumberIsNamed) {
    int bad = -1;
    EXPECT_FALSE(seq::ConvertStep({"1", "1000", "x", "y", ""}, &bad));
    EXPECT_EQ(bad, 2);
    EXPECT_FALSE(seq::ConvertStep({"", "1000", "5", "1", ""}, &bad));
    EXPECT_EQ(bad, 0);
    const auto v = seq::ConvertStep({"1.5", "550.9", "5.5", "0", ""}, &bad);
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->frequency, 550.9);
}

// Halves go to the even neighbour: 1.5 and 2.5 both give 2, and 0.5 gives 0. Values far out of
// range give -1.
TEST(SequenceNumbers, FunctionRoundsHalvesToEven) {
    const struct {
        double function;
        int code;
    } cases[] = {{1.5, 2}, {2.5, 2}, {0.5, 0}, {3.49, 3}, {-0.4, 0}, {4, 4}, {1e12, -1}, {-1e12, -1}};
    for (const auto& c : cases) EXPECT_EQ(seq::FunctionCode(c.function), c.code) << c.function;
}

TEST(SequenceTimes, StepIntervalAndCountdown) {
    const struct {
        double seconds;
        int intervalMs;
        int countdown;
    } cases[] = {
        {10, 10000, 10},          {0.5, 500, 0},     {1.5, 1500, 2},   {0.0004, 1, 0},
        {0.0005, 1, 0},           {0.0016, 2, 0},    {0, 0, 0},        {-3, 0, -3},
        {1e300, INT_MAX, INT_MAX}, {-1e300, 0, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(seq::StepIntervalMs(c.seconds), c.intervalMs) << c.seconds;
        EXPECT_EQ(seq::CountdownSeconds(c.seconds), c.countdown) << c.seconds;
    }
}

// "..lib" is accepted because only "." and ".." exactly are refused. Any slash, backslash, control
// byte or DEL refuses a name.
TEST(SequenceLibraryNames, OnlyPlainFileNamesFromOutside) {
    for (const char* ok : {"burst1.lib", "a", "my wave.lib", "..lib"}) EXPECT_TRUE(seq::IsPlainFileName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "../x.lib", "/etc/passwd", "lib/x.lib", "a\\b", "x\x01y", "\x7f"})
        EXPECT_FALSE(seq::IsPlainFileName(bad)) << bad;
}

// A partial line is held between calls. CR and LF each end a line. Empty lines and short ones like
// "abc" are dropped, and nothing stays pending after a line end.
TEST(SequenceReceiver, LinesEndAtCrOrLfAndShortLinesAreDropped) {
    seq::LineReceiver r;
    EXPECT_TRUE(r.Take("1\t1000\t5").empty());
    EXPECT_EQ(r.Take("\t0\r\n2\t2000\t6\t1\r"), (std::vector<std::string>{"1\t1000\t5\t0", "2\t2000\t6\t1"}));
    EXPECT_EQ(r.Take("\n\n\r\nabc\r3\t300\t1\t2\n"), (std::vector<std::string>{"3\t300\t1\t2"}));
    EXPECT_EQ(r.Pending(), "");
}

TEST(SequenceReceiver, OverlongLineIsDroppedAndTheNextOneTaken) {
    seq::LineReceiver r;
    // 80 characters are kept; the 81st drops the line up to its end.
    const std::string keep = "1\t1000\t5\t0\t" + std::string(80 - 11, 'x');
    // keep is 11 + 69 = 80 characters, exactly the kept length.
    EXPECT_EQ(r.Take(keep + "\r"), std::vector<std::string>{keep});
    EXPECT_TRUE(r.Take(std::string(200, '7')).empty());
    EXPECT_TRUE(r.Pending().empty());
    // This chunk is still the end of the overlong line, so it is thrown away up to its CR. The
    // next line is then taken normally.
    EXPECT_TRUE(r.Take("1\t2\t3\t4 still the long line\r").empty());
    EXPECT_EQ(r.Take("2\t550\t5\t0\r"), std::vector<std::string>{"2\t550\t5\t0"});
}

TEST(SequenceScriptFile, TextIsTakenBinaryAndHugeRefused) {
    // Tab, CR, LF, form feed, 0x1A and UTF-8 bytes are all accepted, and an accepted text gives no
    // refusal.
    EXPECT_FALSE(seq::CheckScriptText("1\t1000\t5\t10\r\n\f\x1a"));
    EXPECT_FALSE(seq::CheckScriptText("caf\xc3\xa9\t1\t2\t3\n"));
    EXPECT_EQ(seq::CheckScriptText(std::string("1\t2\0\t3", 6)), seq::ScriptRefusal::Binary);
    // The literal is split so that the hex escape stops after 7f; written as one string, \x7fE
    // would be read as a single longer escape.
    EXPECT_EQ(seq::CheckScriptText("\x7f" "ELF\x02\x01"), seq::ScriptRefusal::Binary);
    // The size limit is inclusive: kMaxScriptBytes is taken and one byte more is refused.
    EXPECT_EQ(seq::CheckScriptText(std::string(seq::kMaxScriptBytes + 1, 'a')), seq::ScriptRefusal::TooLarge);
    EXPECT_FALSE(seq::CheckScriptText(std::string(seq::kMaxScriptBytes, 'a')));
}

TEST(SequenceScriptFile, LineEndsOfEveryKind) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\r", {"a", "b", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    // CRLF counts as one line end, while a lone CR or LF each end a line, so "\n\r" gives two
    // ends. A final line end adds no empty line, but "a\rb\r\r" does give an empty third line.
    for (const auto& c : cases) EXPECT_EQ(seq::ScriptLines(c.text), c.lines) << c.text;
}

// ---- random and mutated input ----

const char* const kTokens[] = {"1", "4", "0", "9", ".", ",", "-", "+", "e", "E", " ", "\t", "\t", "\r", "\n",
                               "\r\n", "x", "/", "..", "lib", "1e999", "nan", "inf", "\0", "\x1a", "\xff"};

// A text is made of 0 to maxPieces pieces. One piece in four is a random byte and the rest are
// tokens. The "\0" token is empty as a C string, so it adds nothing.
std::string RandomText(std::mt19937& rng, int maxPieces) {
    std::uniform_int_distribution<int> pieces(0, maxPieces), token(0, int(std::size(kTokens)) - 1), byte(0, 255),
        coin(0, 3);
    std::string s;
    const int n = pieces(rng);
    for (int i = 0; i < n; ++i) {
        if (coin(rng) == 0)
            s += char(byte(rng));
        else
            s += kTokens[token(rng)];
    }
    return s;
}

// A valid step line is taken and given 1 to 8 random inserts, deletes or overwrites.
std::string Mutated(std::mt19937& rng) {
    static const char* const kSeeds[] = {"1\t1000\t5\t10", "4\t300\t7\t10\tburst1.lib", "1,5\t550,9\t5,5\t0",
                                         "0\t-1\t99\t-3"};
    std::uniform_int_distribution<int> seed(0, 3), edits(1, 8), kind(0, 2), byte(0, 255);
    std::string s = kSeeds[seed(rng)];
    for (int i = edits(rng); i > 0; --i) {
        // The position may equal the size, so an insert can append. A delete or overwrite there
        // does nothing.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, s.size())(rng);
        switch (kind(rng)) {
            case 0: s.insert(at, 1, char(byte(rng))); break;
            case 1: if (at < s.size()) s.erase(at, 1); break;
            default: if (at < s.size()) s[at] = char(byte(rng)); break;
        }
    }
    return s;
}

// Split fields stay within kMaxField, and a library name appears only with a '4' in the function.
// Converted times and frequencies are finite, and the interval is positive exactly when the time
// is.
TEST(SequenceFuzz, LinesFieldsAndNumbersStayWithinTheirLimits) {
    std::mt19937 rng(27);
    for (int i = 0; i < 20000; ++i) {
        const std::string line = i % 2 ? RandomText(rng, 60) : Mutated(rng);
        const auto f = seq::SplitStepLine(line);
        if (!f) continue;
        for (const std::string* field : {&f->function, &f->frequency, &f->amplitude, &f->time, &f->library})
            ASSERT_LE(field->size(), seq::kMaxField) << line;
        if (!f->library.empty()) {
            ASSERT_NE(f->function.find('4'), std::string::npos);
        }
        if (const auto v = seq::ConvertStep(*f)) {
            ASSERT_TRUE(std::isfinite(v->frequency) && std::isfinite(v->time)) << line;
            const int ms = seq::StepIntervalMs(v->time);
            ASSERT_GE(ms, 0);
            ASSERT_EQ(ms > 0, v->time > 0) << line;
        }
    }
}

// Every returned line lies between kMinStepLine and kMaxReceived and holds no CR or LF. The
// pending text never grows past kMaxReceived.
TEST(SequenceFuzz, ReceiverKeepsAtMostOneLineAndReturnsOnlySteps) {
    std::mt19937 rng(2727);
    seq::LineReceiver r;
    for (int i = 0; i < 5000; ++i) {
        for (const std::string& line : r.Take(RandomText(rng, 120))) {
            ASSERT_GE(line.size(), seq::kMinStepLine);
            ASSERT_LE(line.size(), seq::kMaxReceived);
            ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);
        }
        ASSERT_LE(r.Pending().size(), seq::kMaxReceived);
    }
}

TEST(SequenceFuzz, ScriptTextsSplitIntoLinesWithoutLineEnds) {
    std::mt19937 rng(72);
    for (int i = 0; i < 3000; ++i) {
        const std::string text = RandomText(rng, 400);
        // A line holds no line ends, and the lines together are never longer than the text.
        std::size_t total = 0;
        for (const std::string& line : seq::ScriptLines(text)) {
            ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);
            total += line.size();
        }
        ASSERT_LE(total, text.size());
        if (seq::CheckScriptText(text)) continue;
        // A text accepted holds no control characters beyond the allowed.
        for (char c : text) {
            // The cast keeps bytes of 0x80 and above from counting as control characters where
            // char is signed.
            if (static_cast<unsigned char>(c) < 0x20) {
                ASSERT_NE(std::string("\t\n\r\f\x1a").find(c), std::string::npos);
            }
        }
    }
}

}  // namespace
