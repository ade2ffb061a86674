// The Bode data file's text: where the note block is found, which lines
// stay data, and random and mutated files through the reader (no crash, no
// hang, nothing read past the file's end, a written file read back the
// same). A fixed seed keeps every run the same; the sanitizer build runs
// this too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bode/bode_data_file.h"
#include "platform/ui/strings.h"

namespace {

using bode::DataFileOutcome;
using bode::ReadDataFileText;
using Lines = std::vector<std::string>;

// One reader case: the input text, the outcome expected, the data lines kept, the note's own lines
// and the hideNote flag. In the cases below hideNote is false only for the empty text and for a
// text whose first line is COMMENT.
struct FindCase {
    const char* name;
    std::string text;
    DataFileOutcome outcome;
    Lines data;
    Lines note;
    bool hideNote;
};
// Names a failing case by its name in test output instead of printing every field of the struct.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }
class BodeDataFileFind : public ::testing::TestWithParam<FindCase> {};

// Each case runs the reader once and checks the outcome, the kept data lines, the note lines and
// the flag together, so a wrong split shows in every field that differs.
TEST_P(BodeDataFileFind, SplitsDataAndNote) {
    const FindCase& c = GetParam();
    const bode::DataFileRead r = ReadDataFileText(c.text);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.lines, c.data);
    EXPECT_EQ(r.note.lines, c.note);
    EXPECT_EQ(r.hideNote, c.hideNote);
}

// A block is "COMMENT", then four number lines (line count, x, y, flag) and then that many note
// lines. In NoteAndTrailingLines, d1 and d2 stay data, the empty line is dropped, the count of 1
// takes n1, and the empty line and "extra" after it are left out. In FirstOfTwoBlocks, the count
// of 1 takes the second "COMMENT" line as note text rather than as a new block. CommentWithText
// shows that a line only beginning with COMMENT still opens a block.
INSTANTIATE_TEST_SUITE_P(
    , BodeDataFileFind,
    ::testing::Values(
        FindCase{"Empty", "", DataFileOutcome::Data, {}, {}, false},
        FindCase{"DataOnlyLf", "  Hz\t V\n1.000\t2\n", DataFileOutcome::Data, {"  Hz\t V", "1.000\t2"}, {}, true},
        FindCase{"LastLineWithoutEnd", "a\r\nb", DataFileOutcome::Data, {"a", "b"}, {}, true},
        // Everything after the note's lines is left out, the empty line
        // written after them included.
        FindCase{"NoteAndTrailingLines", "d1\r\nd2\r\n\r\nCOMMENT\r\n1\r\n3\r\n4\r\n0\r\nn1\r\n\r\nextra\r\n",
                 DataFileOutcome::Note, {"d1", "d2"}, {"n1"}, true},
        // The line before "COMMENT" is dropped whatever it holds.
        FindCase{"NoEmptyLineBeforeComment", "d1\r\nd2\r\nCOMMENT\r\n0\r\n3\r\n4\r\n0\r\n",
                 DataFileOutcome::Note, {"d1"}, {}, true},
        FindCase{"CommentFirst", "COMMENT\r\n1\r\n3\r\n4\r\n1\r\nonly", DataFileOutcome::Note, {}, {"only"}, false},
        FindCase{"CommentWithText", "d\r\n\r\nCOMMENTS\r\n1\r\n3\r\n4\r\n1\r\nx\r\n", DataFileOutcome::Note, {"d"},
                 {"x"}, true},
        FindCase{"FirstOfTwoBlocks", "\r\nCOMMENT\r\n1\r\n0\r\n0\r\n0\r\nCOMMENT\r\n",
                 DataFileOutcome::Note, {}, {"COMMENT"}, true},
        FindCase{"CommentNotAtLineStart", "x COMMENT\r\n1\r\n", DataFileOutcome::Data, {"x COMMENT", "1"}, {},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The number lines after COMMENT are count 1, x 321, y 45 and flag 1, so the note sits at (321,
// 45) and is transparent.
TEST(BodeDataFile, NotePositionAndFlagAreRead) {
    const bode::DataFileRead r = ReadDataFileText("d\r\n\r\nCOMMENT\r\n1\r\n321\r\n45\r\n1\r\nline\r\n\r\n");
    ASSERT_EQ(r.outcome, DataFileOutcome::Note);
    EXPECT_EQ(r.note.x, 321);
    EXPECT_EQ(r.note.y, 45);
    EXPECT_TRUE(r.note.transparent);
    // A block with a count of 0 and a flag of 2 is still read as a note; only the flag decides
    // transparency.
    const bode::DataFileRead opaque = ReadDataFileText("COMMENT\r\n0\r\n0\r\n0\r\n2\r\n");
    ASSERT_EQ(opaque.outcome, DataFileOutcome::Note);
    EXPECT_FALSE(opaque.note.transparent) << "only a flag of 1 is transparent";
}

// The note's fields are given in the order x, y, transparent, lines. The last note line is empty,
// so "x\r\n" is followed by its "\r\n" and then by the closing empty line's "\r\n", which gives
// three line ends in a row.
TEST(BodeDataFile, WrittenTextHasOneEmptyLineEachSideOfTheBlock) {
    EXPECT_EQ(bode::DataFileText({"a\tb", "c\td"}, {7, 8, false, {"x", ""}}),
              "a\tb\r\nc\td\r\n\r\nCOMMENT\r\n2\r\n7\r\n8\r\n0\r\nx\r\n\r\n\r\n");
}

// Tabs, both line ends and bytes above 0x7F (the UTF-8 degree sign here) pass. NUL, SOH, ESC, DEL
// and form feed each mark the text as binary; int(c) names the byte that failed.
TEST(BodeDataFile, ControlCharactersOtherThanLineEndsAndTabsMarkABinaryFile) {
    EXPECT_FALSE(bode::LooksBinary("  Hz\t Vrms\r\n1.0\t2.0\n\xc2\xb0 note"));
    for (const char c : {'\0', '\x01', '\x1b', '\x7f', '\x0c'})
        EXPECT_TRUE(bode::LooksBinary(std::string("ab") + c + "cd")) << int(c);
}

// ---- random and mutated files ----

const char* const kSeeds[] = {
    "  Hz\t Vrms\tdBV\tdeg\r\n10.00\t2.000\t6.000\r\n\r\nCOMMENT\r\n2\r\n120\r\n40\r\n1\r\nA\r\nB\r\n\r\n",
    "  Hz\t mVrms\tdBV\r\n  0\t1.000\t-60.000\r\n100.0\t0.0010\t-80\r\n",
    "COMMENT\r\n0\r\n0\r\n0\r\n0\r\n",
    "\nCOMMENT\n3\n1\n2\n1\nx\n",
};
// The pieces cover the block keyword, every line end, signs, blanks, a fraction, and the largest
// 32-bit int next to values one past it and far past it, plus an empty token that adds nothing.
const char* const kTokens[] = {"COMMENT", "\r\n", "\n", "\r", "\t", "0", "1", "-1", "2147483647", "2147483648",
                               "99999999999", "-", "+", " ", "x", "  Hz", "1.5", ""};

// Every draw comes from the single mt19937 seeded in the constructor, so the texts produced depend
// only on the seed and on the order of calls.
class Fuzzer {
public:
    explicit Fuzzer(std::uint32_t seed) : rng_(seed) {}
    std::string Random() {
        std::string s;
        // A text is 0 to 120 pieces; Pick(0, 4) == 0 makes one piece in five a single random byte,
        // and the rest are tokens.
        const int pieces = Pick(0, 120);
        for (int i = 0; i < pieces; ++i)
            s += Pick(0, 4) == 0 ? std::string(1, char(Pick(0, 255))) : kTokens[Pick(0, int(std::size(kTokens)) - 1)];
        return s;
    }
    // A mutated text starts from one of the seed files and gets 1 to 8 random edits, so most
    // inputs stay close to a real file.
    std::string Mutated() {
        std::string s = kSeeds[Pick(0, int(std::size(kSeeds)) - 1)];
        const int edits = Pick(1, 8);
        for (int i = 0; i < edits; ++i) {
            // The position is drawn from 0 to size - 1; on an empty string it is 0, so an insert
            // still works and the overwrite is skipped.
            const std::size_t at = s.empty() ? 0 : std::size_t(Pick(0, int(s.size()) - 1));
            switch (Pick(0, 3)) {
                case 0: if (!s.empty()) s[at] = char(Pick(0, 255)); break;
                case 1: s.insert(at, kTokens[Pick(0, int(std::size(kTokens)) - 1)]); break;
                // Case 0 overwrites one byte, case 1 inserts a token, case 2 cuts the text at the
                // position, and the default inserts 1 to 3000 copies of either '9' or '\n', which
                // gives very long numbers or long runs of empty lines.
                case 2: s.resize(at); break;  // truncated
                default: s.insert(at, std::string(std::size_t(Pick(1, 3000)), "9\n"[Pick(0, 1)])); break;
            }
        }
        return s;
    }
    std::string Word() {
        std::string w;
        const int n = Pick(0, 12);
        // Only printable ASCII from space to tilde is used, so a word never holds a tab or a line
        // end that would split or join lines on the way back.
        for (int i = 0; i < n; ++i) w += char(Pick(' ', '~'));
        return w;
    }
    // Both bounds are inclusive; a new distribution is built on each call from the shared engine.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
    std::mt19937 rng_;
};

// What any reading must keep to, whatever the text.
void CheckRead(const std::string& text) {
    // The reference split of the whole text, against which every reader result is checked.
    const Lines all = ui::SplitLines(text);
    const bode::DataFileRead r = ReadDataFileText(text);
    switch (r.outcome) {
        // With no note, every line comes back unchanged, and an error text is present exactly when
        // the outcome is ConversionError.
        case DataFileOutcome::Data:
        case DataFileOutcome::ConversionError:
            ASSERT_EQ(r.lines, all);
            ASSERT_EQ(r.outcome == DataFileOutcome::ConversionError, !r.error.empty());
            break;
        // The data lines must be a prefix of all the lines.
        case DataFileOutcome::Note: {
            ASSERT_LE(r.lines.size(), all.size());
            ASSERT_TRUE(std::equal(r.lines.begin(), r.lines.end(), all.begin()));
            // Besides the data and note lines, a block uses the dropped line before COMMENT,
            // COMMENT itself and four number lines, 6 in all. The + 1 allows a block on the first
            // line, which has no line to drop: "COMMENT,1,3,4,1,only" has 6 lines and 0 + 6 + 1 =
            // 7 ≤ 6 + 1.
            ASSERT_LE(r.lines.size() + 6 + r.note.lines.size(), all.size() + 1);
            // Whatever numbers the text held, x and y must lie within 0 to kNoteMaxPosition.
            ASSERT_GE(r.note.x, 0);
            ASSERT_LE(r.note.x, bode::kNoteMaxPosition);
            ASSERT_GE(r.note.y, 0);
            ASSERT_LE(r.note.y, bode::kNoteMaxPosition);
            break;
        }
    }
}

// Even rounds use random texts and odd rounds use mutated ones, 2000 of each with seed 25.
TEST(BodeDataFileFuzz, RandomAndMutatedTextsKeepTheReaderInBounds) {
    Fuzzer f(25);
    for (int round = 0; round < 4000; ++round) {
        const std::string text = round % 2 ? f.Mutated() : f.Random();
        CheckRead(text);
        // An ASSERT inside CheckRead only returns from CheckRead, so the loop checks for a fatal
        // failure itself, prints the offending text and stops at the first one.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "text: " << ::testing::PrintToString(text);
            return;
        }
    }
}

TEST(BodeDataFileFuzz, WrittenFilesReadBackTheSame) {
    Fuzzer f(2025);
    for (int round = 0; round < 500; ++round) {
        Lines data(std::size_t(f.Pick(0, 20)));
        for (std::string& l : data) {
            l = f.Word() + "\t" + f.Word();
            // A data line that begins with COMMENT would be read back as the start of a block, so
            // it gets a leading space; CommentNotAtLineStart shows that such a line stays data.
            if (l.rfind("COMMENT", 0) == 0) l.insert(0, " ");
        }
        // The fields are x (0 to 529), y (0 to 299), transparent, and an empty line list that is
        // filled next with 1 to 8 words.
        datafile::NoteBlock note{f.Pick(0, 529), f.Pick(0, 299), f.Pick(0, 1) == 1, {}};
        note.lines.resize(std::size_t(f.Pick(1, 8)));
        for (std::string& l : note.lines) l = f.Word();
        // The file is written with DataFileText and read straight back, so any field that does not
        // survive the round trip fails that round, which is named by its number.
        const bode::DataFileRead r = ReadDataFileText(bode::DataFileText(data, note));
        ASSERT_EQ(r.outcome, DataFileOutcome::Note) << round;
        EXPECT_EQ(r.lines, data) << round;
        EXPECT_EQ(r.note.lines, note.lines) << round;
        EXPECT_EQ(r.note.x, note.x);
        EXPECT_EQ(r.note.y, note.y);
        EXPECT_EQ(r.note.transparent, note.transparent);
    }
}

}  // namespace
