// The recorder's data file texts: Save Data and AutoSave bytes, the header
// keyword tables, the row and following-line rules, and the paged reader
// over generated files, including random and damaged input.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/resource.h>

#include "recorder/autosave_stream.h"
#include "recorder/recorder_data_format.h"
#include "recorder/recorder_file_reader.h"
#include "tests/support/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/special_files.h"

namespace {

// Shared header texts: the start and stop stamps, the time-step label, then the CH1 and CH2 volt
// labels. CH2's label keeps a trailing space, which Save Data copies byte for byte and which the
// keyword cases below read as the x10 probe form.
const recfile::HeaderTexts kTexts{"14.12.2026\t10:00:00", "14.12.2026\t10:00:20", "0.5s", "1V", "0.1V "};

// Rows from `from` to `to` inclusive, both codes zero; ZeroRows(4, 2000) gives the 1997 rows that
// finish a 2000-row file.
std::string ZeroRows(int from, int to) {
    std::string s;
    for (int n = from; n <= to; ++n) s += std::to_string(n) + "\t0\t0\r\n";
    return s;
}

// Save Data writes each slot as 255 minus its value, clamped to 0..255, and numbers rows from 1.
// The note follows as COMMENT, line count, x, y, transparency as 0 or 1, then the lines.
TEST(RecorderDataFormat, SaveDataFileBytesWithZeroTailAndNote) {
    std::array<std::int32_t, 2000> ch1{}, ch2{};
    ch1.fill(255);
    ch2.fill(255);
    // Slot 245 gives code 10 and slot 55 gives code 200, as in row 1 of the expected text.
    ch1[0] = 255 - 10, ch2[0] = 255 - 200;
    ch1[1] = 0, ch2[1] = 255;
    // 300 gives 255 - 300 = -45, written as 0; -7 gives 262, written as 255.
    ch1[2] = 300, ch2[2] = -7;  // out of range slots give codes clamped to 0..255
    // Later slots hold 255 and would give 0 anyway; slot 3 holds 1, which would be code 254 if it
    // were written.
    ch1[3] = 1, ch2[3] = 1;     // at writeIndex - 1: written as zeros
    datafile::NoteBlock note{40, 60, true, {"first line", "second\tline"}};
    // The fourth argument is the write index the comment above refers to: slots 0..2 become rows
    // 1..3 and the 1997 later rows are zeros.
    const std::string bytes = recfile::SaveDataFile(kTexts, ch1.data(), ch2.data(), 4, note);
    const std::string expected =
        "START: \t14.12.2026\t10:00:00\r\n"
        "STOP : \t14.12.2026\t10:00:20\r\n"
        "\r\n"
        "TIME STEP:\r\n"
        "50 = 0.5s\r\n"
        "\r\n"
        "VOLTAGE STEP:\r\n"
        "CH1:  32 = 1V\r\n"
        "CH2:  32 = 0.1V \r\n"
        "\r\n"
        "N\tCH1\tCH2\r\n"
        "\r\n"
        "1\t10\t200\r\n"
        "2\t255\t0\r\n"
        "3\t0\t255\r\n" +
        ZeroRows(4, 2000) +
        "COMMENT\r\n2\r\n40\r\n60\r\n1\r\nfirst line\r\nsecond\tline\r\n";
    EXPECT_EQ(bytes, expected);
    // No note block without note lines.
    const std::string plain = recfile::SaveDataFile(kTexts, ch1.data(), ch2.data(), 4, datafile::NoteBlock{});
    // Without note lines the output stops just before "COMMENT" and is otherwise byte-identical to
    // the noted version.
    EXPECT_EQ(plain, expected.substr(0, expected.find("COMMENT")));
}

// AutoSave splits the Save Data layout. The header opens with an empty line and has no STOP line,
// and rows carry the caller's number as given, 0 included. The trailer brings the STOP line,
// spelled with two spaces, plus any note block.
TEST(RecorderDataFormat, AutoSaveHeaderRowsAndTrailerBytes) {
    const std::string header = recfile::AutoSaveHeader(kTexts);
    EXPECT_EQ(header,
              "\r\nSTART: \t14.12.2026\t10:00:00\r\n\r\nTIME STEP:\r\n50 = 0.5s\r\n\r\nVOLTAGE STEP:\r\n"
              "CH1:  32 = 1V\r\nCH2:  32 = 0.1V \r\n\r\nN\tCH1\tCH2\r\n\r\n");
    EXPECT_EQ(recfile::AutoSaveRow(0, 0, 255), "0\t0\t255\r\n");
    EXPECT_EQ(recfile::AutoSaveRow(123456, 17, 3), "123456\t17\t3\r\n");
    EXPECT_EQ(recfile::AutoSaveTrailer("14.12.2026\t11:00:00", std::nullopt), "\r\nSTOP:  \t14.12.2026\t11:00:00\r\n");
    // A note with transparency false writes the flag as 0, and the stop stamp's tab is copied
    // unchanged.
    EXPECT_EQ(recfile::AutoSaveTrailer("d\tt", datafile::NoteBlock{5, 6, false, {"x"}}),
              "\r\nSTOP:  \td\tt\r\nCOMMENT\r\n1\r\n5\r\n6\r\n0\r\nx\r\n");
    // Stamps keep 135 characters after the keyword.
    recfile::HeaderTexts longStamp = kTexts;
    // Of 300 characters only the first 135 appear, followed directly by the line break.
    longStamp.startStamp = std::string(300, 'x');
    EXPECT_NE(recfile::AutoSaveHeader(longStamp).find("START: \t" + std::string(135, 'x') + "\r\n"),
              std::string::npos);
}

// Each prefix equals the step in hundredths of a second, capped at 100: 0.5s gives 50, 50ms gives
// 5, and 1s, 5s or 2000s all give 100.
TEST(RecorderDataFormat, TimeStepLinePrefixes) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5s", "50 = 0.5s"}, {"0.2s", "20 = 0.2s"}, {"0.1s", "10 = 0.1s"}, {"50ms", "5 = 50ms"},
        {"20ms", "2 = 20ms"},  {"1s", "100 = 1s"},    {"2000s", "100 = 2000s"}, {"5s", "100 = 5s"}};
    for (const auto& [label, line] : cases) EXPECT_EQ(recfile::TimeStepLine(label), line) << label;
}

// One header line with the time index, CH1 volt index and x10 flag it must yield; the empty line
// gives 0, 0 and false.
struct HeaderCase {
    const char* line;
    int time;
    int volts;
    bool x10;
};
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << (*c.line ? c.line : "empty line") << (c.x10 ? " x10 probe" : "");
}
class RecorderHeaderKeywords : public ::testing::TestWithParam<HeaderCase> {};
// The same line stands for the time, CH1 and CH2 lines. "0.3V" also contains "3V" yet gives 3, not
// 1, which fits the last-match rule. A trailing space sets x10 and gives the index of the label a
// tenth as large: "3V " and "0.3V" both give 3, and "0.1V " and "10mV" both give 6.
TEST_P(RecorderHeaderKeywords, LastMatchWins) {
    const HeaderCase& c = GetParam();
    EXPECT_EQ(recfile::FindTimeIndex(c.line), c.time);
    const recfile::HeaderIndexes h = recfile::ReadHeaderIndexes(c.line, c.line, c.line);
    EXPECT_EQ(h.ch1, c.volts);
    EXPECT_EQ(h.ch1X10, c.x10);
}
INSTANTIATE_TEST_SUITE_P(
    Lines, RecorderHeaderKeywords,
    ::testing::Values(HeaderCase{"50 = 0.5s", 12, 0, false}, HeaderCase{"100 = 5s", 9, 0, false},
                      HeaderCase{"100 = 2000s", 1, 0, false}, HeaderCase{"100 = 1000s", 2, 0, false},
                      HeaderCase{"100 = 50s", 6, 0, false}, HeaderCase{"5 = 50ms", 15, 0, false},
                      HeaderCase{"2 = 20ms", 16, 0, false}, HeaderCase{"100 = 1s", 11, 0, false},
                      HeaderCase{"CH1:  32 = 0.1V ", 0, 6, true}, HeaderCase{"CH1:  32 = 0.1V", 0, 4, false},
                      HeaderCase{"CH1:  32 = 3V", 0, 1, false}, HeaderCase{"CH1:  32 = 0.3V", 0, 3, false},
                      HeaderCase{"CH1:  32 = 3V ", 0, 3, true}, HeaderCase{"CH1:  32 = 10V ", 0, 2, true},
                      HeaderCase{"CH1:  32 = 30mV", 0, 5, false}, HeaderCase{"CH1:  32 = 10mV", 0, 6, false},
                      HeaderCase{"CH1:  32 = 5V", 0, 0, false}, HeaderCase{"", 0, 0, false}),
    test::ByPrintedCase());

// The expected kind for one data line; ch1 and ch2 are compared only for Sample and default to 0.
struct RecorderRowCase {
    const char* line;
    bool previousPage;
    recfile::RowKind kind;
    int ch1 = 0, ch2 = 0;
};
void PrintTo(const RecorderRowCase& c, std::ostream* os) {
    std::string line;
    // Each '-' is printed as " minus", so "-5" shows as " minus5" in the case name.
    for (const char* p = c.line; *p; ++p) line += *p == '-' ? std::string(" minus") : std::string(1, *p);
    *os << (line.empty() ? "empty line" : "line " + line) << (c.previousPage ? " after a page" : "");
}
class RecorderRowRule : public ::testing::TestWithParam<RecorderRowCase> {};
TEST_P(RecorderRowRule, Rows) {
    const RecorderRowCase& c = GetParam();
    // A Sample needs exactly three tab-separated numbers, and its codes are clamped, so 999 gives
    // 255 and -5 gives 0. An empty line, a lone number or a line with COM in it ends the data.
    // Other malformed lines, including 2^32 or a fourth field, are conversion errors. With
    // previousPage set, short lines only blank their row, but a bad number is still an error.
    const recfile::Row r = recfile::ParseRow(c.line, c.previousPage);
    EXPECT_EQ(r.kind, c.kind) << c.line;
    if (c.kind == recfile::RowKind::Sample) {
        EXPECT_EQ(r.ch1, c.ch1);
        EXPECT_EQ(r.ch2, c.ch2);
    }
}
using K = recfile::RowKind;
INSTANTIATE_TEST_SUITE_P(
    Lines, RecorderRowRule,
    ::testing::Values(RecorderRowCase{"7\t12\t34", false, K::Sample, 12, 34}, RecorderRowCase{"7\t999\t-5", false, K::Sample, 255, 0},
                      RecorderRowCase{"", false, K::DataEnd}, RecorderRowCase{"12", false, K::DataEnd},
                      RecorderRowCase{"COMMENT", false, K::DataEnd}, RecorderRowCase{"1\tCOM\t2", false, K::DataEnd},
                      RecorderRowCase{"abc", false, K::ConversionError}, RecorderRowCase{"1\t2", false, K::ConversionError},
                      RecorderRowCase{"1\tx\t2", false, K::ConversionError},
                      RecorderRowCase{"1\t4294967296\t2", false, K::ConversionError},
                      RecorderRowCase{"1\t2\t3\t4", false, K::ConversionError},
                      // "<<": short or untabbed lines empty their row only.
                      RecorderRowCase{"", true, K::Empty}, RecorderRowCase{"1\t2", true, K::Empty},
                      RecorderRowCase{"COMMENT", true, K::Empty}, RecorderRowCase{"1\t2\t3", true, K::Sample, 2, 3},
                      RecorderRowCase{"1\ty\t3", true, K::ConversionError}),
    test::ByPrintedCase());

// A numbered row after a page reports its number unless `last` is set. The row numbered 0 gives
// TabNoDigit, an oversized number gives BadNumber, and empty or text lines give Other.
TEST(RecorderDataFormat, FollowingLineClasses) {
    using F = recfile::FollowKind;
    const struct {
        const char* line;
        bool last;
        F kind;
        int n;
    } cases[] = {{"2000\t1\t2", false, F::NumberedRow, 2000}, {"2000\t1\t2", true, F::Other, 0},
                 {"0\t1\t2", false, F::TabNoDigit, 0},        {"", false, F::Other, 0},
                 {"COMMENT", false, F::Other, 0},              {"99999999999\t1\t2", false, F::BadNumber, 0}};
    for (const auto& c : cases) {
        const recfile::Follow f = recfile::ClassifyFollowingLine(c.line, c.last);
        EXPECT_EQ(f.kind, c.kind) << c.line;
        if (c.kind == F::NumberedRow) {
            EXPECT_EQ(f.n, c.n);
        }
    }
}

// ---- the paged reader ----

class RecorderReader : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        // Each call writes a fresh f1.txt, f2.txt, … under the temporary home, so text written for
        // one check never lands on a path the reader used before.
        const std::string path = home.Path() + "/f" + std::to_string(++files) + ".txt";
        test::WriteFile(path, text);
        return path;
    }
    // An AutoSave file of `rows` rows (codes n mod 256 and 255 - that).
    static std::string AutoSaveText(int rows, const std::optional<datafile::NoteBlock>& note) {
        std::string s = recfile::AutoSaveHeader(kTexts);
        // The file's CH1 column holds n mod 256 and CH2 the rest up to 255; row 300 is
        // "300\t44\t211".
        for (int n = 0; n < rows; ++n) s += recfile::AutoSaveRow(n, n % 256, 255 - n % 256);
        return s + recfile::AutoSaveTrailer("a\tb", note);
    }
    test::TempHome home;
    int files = 0;
};

TEST_F(RecorderReader, PagesAnywhereInALongFileReadTheirRows) {
    RecorderFileReader r;
    ASSERT_TRUE(r.Open(Write(AutoSaveText(10000, std::nullopt))));
    EXPECT_EQ(r.LineCount(), 12 + 10000 + 2);
    for (std::int64_t first : {0, 1, 1023, 1024, 1025, 4097, 8000}) {
        // Line first + 13 is row `first`; the starts straddle the 1024 and 4096 row marks and also
        // reach near the end.
        const RecorderPage p = ReadRecorderPage(r, first + 13, false);
        // Pages hold up to 2000 rows; first 8000 gives min(2000, 2000) = 2000, so the page ends on
        // the file's last row.
        const int rows = int(std::min<std::int64_t>(2000, 10000 - first));
        for (int k : {0, rows - 1}) {
            const int n = int(first) + k;
            // Pages store slots, 255 minus the file's code, so row n reads back 255 - n%256 on CH1
            // and n%256 on CH2; row 1023 gives 0 and 255.
            ASSERT_EQ(p.ch1[std::size_t(k)], 255 - n % 256) << first;
            ASSERT_EQ(p.ch2[std::size_t(k)], n % 256) << first;
        }
        EXPECT_EQ(p.dataEnded, rows < 2000) << first;
        if (rows < 2000) {
            // The slot after the last row keeps 255, which Save Data writes as code 0.
            EXPECT_EQ(p.ch1[std::size_t(rows)], 255);
        } else if (first + 2000 < 10000) {
            EXPECT_EQ(p.follow.kind, recfile::FollowKind::NumberedRow);
            // follow describes the line after the page: for first 1024 it is row 3024.
            EXPECT_EQ(p.follow.n, first + 2000);
        } else {
            // The trailer's empty line follows the last row.
            EXPECT_EQ(p.follow.kind, recfile::FollowKind::Other);
        }
    }
    // Lines past the end give the file's last line.
    EXPECT_EQ(r.Line(1'000'000), "STOP:  \ta\tb");
    // Line is 1-based: the header's fifth line is the time-step line.
    EXPECT_EQ(r.Line(5), "50 = 0.5s");
}

TEST_F(RecorderReader, NoteBlockAfterTheRowsAndLinesKeptAtFiftyCharacters) {
    // The 80-character line comes back cut to 50 characters.
    datafile::NoteBlock note{33, 44, true, {std::string(80, 'n'), "two"}};
    RecorderFileReader r;
    ASSERT_TRUE(r.Open(Write(AutoSaveText(30, note))));
    datafile::NoteRead read;
    // 11 and 20 are the x and y used when the position lines are not numbers, as the last case
    // shows; here the file's 33 and 44 win.
    ASSERT_TRUE(r.ReadNote(11, 20, read));
    EXPECT_EQ(read.outcome, datafile::NoteOutcome::Block);
    EXPECT_EQ(read.x, 33);
    EXPECT_EQ(read.y, 44);
    EXPECT_EQ(read.transparent, std::optional<bool>(true));
    EXPECT_EQ(read.lines, (std::vector<std::string>{std::string(50, 'n'), "two"}));

    ASSERT_TRUE(r.Open(Write(AutoSaveText(30, std::nullopt))));
    ASSERT_TRUE(r.ReadNote(11, 20, read));
    // A file without a note still reads successfully but gives no Block outcome.
    EXPECT_NE(read.outcome, datafile::NoteOutcome::Block);
    // A note count that is not a number is a conversion error; a huge one
    // is cut to the cap.
    ASSERT_TRUE(r.Open(Write("x\r\nCOMMENT\r\n12q\r\n")));
    EXPECT_FALSE(r.ReadNote(11, 20, read));
    // "ab" and an empty line stand where x and y go, so 11 and 20 are used. The two-billion count
    // is cut to kMaxNoteLines, and that many lines come back although the file holds one.
    ASSERT_TRUE(r.Open(Write("COMMENT\r\n2000000000\r\nab\r\n\r\n1\r\nline\r\n")));
    ASSERT_TRUE(r.ReadNote(11, 20, read));
    EXPECT_EQ(read.x, 11);
    EXPECT_EQ(read.y, 20);
    EXPECT_EQ(read.lines.size(), std::size_t(datafile::kMaxNoteLines));
}

TEST_F(RecorderReader, ReopenScansAgainWhenTheFileChanged) {
    RecorderFileReader r;
    const std::string path = Write(AutoSaveText(3000, std::nullopt));
    ASSERT_TRUE(r.Open(path));
    r.Release();
    // While released, the file is rewritten with 100 rows and 5000 bare line breaks. Each '\n'
    // counts as a line, giving 12 + 100 + 2 + 5000 after Reopen.
    test::WriteFile(path, AutoSaveText(100, std::nullopt) + std::string(5000, '\n'));
    ASSERT_TRUE(r.Reopen(path));
    EXPECT_EQ(r.LineCount(), 12 + 100 + 2 + 5000);
    r.Close();
    // After Close, Reopen of a path that does not exist fails.
    EXPECT_FALSE(r.Reopen(home.Path() + "/missing.txt"));
}

TEST_F(RecorderReader, RandomAndDamagedFilesNeverCrashOrHang) {
    // A fixed seed makes every run build the same inputs.
    std::mt19937 rng(12345);
    const std::string good = AutoSaveText(4100, datafile::NoteBlock{1, 2, false, {"n"}});
    auto randomBytes = [&rng](std::size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = char(rng() & 0xFF);
        return s;
    };
    // Edge inputs: an empty file, bare line breaks, 1 MiB with no line break, headers cut short,
    // and note blocks without their lines.
    std::vector<std::string> inputs = {"", "\n", "\r\n\r\n", std::string(1 << 20, 'a'), good.substr(0, 300),
                                       good.substr(0, 1000), "COMMENT", "COMMENT\r\n5\r\n"};
    // Each of 60 rounds adds the good file with 20 random bytes overwritten, a random and possibly
    // empty prefix of it, and up to 4999 random bytes: 8 + 180 = 188 inputs.
    for (int i = 0; i < 60; ++i) {
        std::string m = good;
        for (int k = 0; k < 20; ++k) m[rng() % m.size()] = char(rng() & 0xFF);
        inputs.push_back(m);
        inputs.push_back(m.substr(0, rng() % m.size()));
        inputs.push_back(randomBytes(rng() % 5000));
    }
    for (const std::string& in : inputs) {
        RecorderFileReader r;
        ASSERT_TRUE(r.Open(Write(in)));
        datafile::NoteRead note;
        if (r.ReadNote(11, 20, note)) {
            EXPECT_LE(note.lines.size(), std::size_t(datafile::kMaxNoteLines));
        }
        // Line(5), Line(8) and Line(9) hold the time step and the two volt lines in a good header;
        // damaged text must still give a time index of at most 16, the largest in the keyword
        // cases.
        const recfile::HeaderIndexes h = recfile::ReadHeaderIndexes(r.Line(5), r.Line(8), r.Line(9));
        EXPECT_LE(h.time, 16);
        for (std::int64_t first : {13, 2013, 4013, 1}) {
            for (bool previous : {false, true}) {
                const RecorderPage p = ReadRecorderPage(r, first, previous);
                // Only every 97th slot is checked across the 188 × 8 page reads.
                for (std::size_t k = 0; k < p.ch1.size(); k += 97) {
                    ASSERT_GE(p.ch1[k], 0);
                    ASSERT_LE(p.ch1[k], 255);
                    ASSERT_GE(p.ch2[k], 0);
                    ASSERT_LE(p.ch2[k], 255);
                }
            }
        }
    }
}

// ---- the AutoSave stream ----

TEST(RecorderAutoSaveStream, AFullDeviceKeepsEveryRowForAnotherPlace) {
    test::TempHome home;
    RecorderAutoSaveStream s;
    // Writes to /dev/full fail for lack of space, so the rows are held by the stream instead.
    ASSERT_TRUE(s.Open("/dev/full"));
    s.Begin("H\r\n");
    // The stream numbers rows itself from 0; row 299 has CH1 299 mod 256 = 43.
    for (int i = 0; i < 300; ++i) s.AddRow(i % 256, 7);
    EXPECT_TRUE(s.Faulted());
    // Finish reports failure while faulted, yet its trailer still reaches the later WriteAllTo
    // output.
    EXPECT_FALSE(s.Finish("T\r\n"));
    std::string error;
    const std::string other = home.Path() + "/other.txt";
    ASSERT_TRUE(s.WriteAllTo(other, error)) << error;
    const std::string text = test::ReadFile(other);
    EXPECT_EQ(text.substr(0, 3), "H\r\n");
    EXPECT_NE(text.find("\r\n0\t0\t7\r\n1\t1\t7\r\n"), std::string::npos);
    EXPECT_NE(text.find("299\t43\t7\r\nT\r\n"), std::string::npos);
    s.Close();
}

// Files of this process may grow only to `bytes` while it lives (writes
// beyond fail with EFBIG rather than a signal).
class FileSizeLimit {
public:
    // Saves the current limit and ignores SIGXFSZ, whose default action ends the process, then
    // lowers only the soft limit.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved_;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    // Puts back both the saved limit and the previous handler, so writes after the scope are not
    // held to the 20-byte limit.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(RecorderAutoSaveStream, RowsThatFailedAreWrittenInOrderOnceTheDiskTakesThemAgain) {
    test::TempHome home;
    const std::string path = home.Path() + "/a.txt";
    RecorderAutoSaveStream s;
    ASSERT_TRUE(s.Open(path));
    {
        // 20 bytes let "HEADER\r\n" (8) and "0\t10\t200\r\n" (10) in, 18 in all; the next 10-byte
        // row would pass 20, so the stream faults.
        const FileSizeLimit limit(20);
        s.Begin("HEADER\r\n");
        for (int i = 0; i < 5; ++i) s.AddRow(10 + i, 200);
        EXPECT_TRUE(s.Faulted());
    }
    // With the limit gone, this row first writes every held row in order, then itself as row 5;
    // the file shows no row twice or cut.
    s.AddRow(99, 98);
    EXPECT_FALSE(s.Faulted());
    ASSERT_TRUE(s.Finish("END\r\n"));
    EXPECT_EQ(test::ReadFile(path),
              "HEADER\r\n0\t10\t200\r\n1\t11\t200\r\n2\t12\t200\r\n3\t13\t200\r\n4\t14\t200\r\n"
              "5\t99\t98\r\nEND\r\n");
}

TEST(RecorderAutoSaveStream, AFileRemovedWhileRecordingIsGivenUp) {
    test::TempHome home;
    const std::string dir = home.Path() + "/sub";
    std::filesystem::create_directories(dir);
    RecorderAutoSaveStream s;
    ASSERT_TRUE(s.Open(dir + "/a.txt"));
    s.Begin("H\r\n");
    s.AddRow(1, 2);
    EXPECT_TRUE(s.CheckPresent());
    std::filesystem::remove_all(dir);
    // Removing the folder makes CheckPresent false; the next AddRow then leaves the stream Gone.
    EXPECT_FALSE(s.CheckPresent());
    s.AddRow(3, 4);
    EXPECT_TRUE(s.Gone());
    EXPECT_FALSE(s.Finish("T\r\n"));
    std::string error;
    // Row 1, added after the removal, is kept too, and the copy ends with the trailer given to the
    // failed Finish.
    ASSERT_TRUE(s.WriteAllTo(home.Path() + "/b.txt", error));
    EXPECT_EQ(test::ReadFile(home.Path() + "/b.txt"), "H\r\n0\t1\t2\r\n1\t3\t4\r\nT\r\n");
    EXPECT_FALSE(s.WriteAllTo(dir + "/c.txt", error));
    // The error text names the path that could not be written.
    EXPECT_NE(error.find(dir + "/c.txt"), std::string::npos);
}

}  // namespace

// A long scan reports how far it has come and is given up when the answer
// is false; only a regular file is opened at all.
TEST_F(RecorderReader, ScanReportsProgressAndCanBeGivenUp) {
    // 600000 rows: about 9 MB, two reports.
    const std::string path = Write(AutoSaveText(600000, std::nullopt));
    const std::uint64_t size = std::filesystem::file_size(path);
    // The file must span at least two progress steps for the report checks below to mean anything.
    ASSERT_GT(size, 2 * RecorderFileReader::kProgressBytes);
    RecorderFileReader r;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    r.SetProgress([&](std::uint64_t done, std::uint64_t total) {
        reports.emplace_back(done, total);
        return true;
    });
    ASSERT_TRUE(r.Open(path));
    // One report per whole kProgressBytes read: size / kProgressBytes reports, none for the final
    // part.
    ASSERT_EQ(reports.size(), std::size_t(size / RecorderFileReader::kProgressBytes));
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // Report i comes after at least (i + 1) steps and less than 64 KiB beyond that, and always
        // gives the whole file size as total.
        EXPECT_GE(reports[i].first, (i + 1) * RecorderFileReader::kProgressBytes);
        EXPECT_LT(reports[i].first, (i + 1) * RecorderFileReader::kProgressBytes + (1 << 16));
        EXPECT_EQ(reports[i].second, size);
    }
    EXPECT_EQ(r.LineCount(), 12 + 600000 + 2);
    EXPECT_EQ(r.Line(5), "50 = 0.5s");

    // Given up at the first report: not open, nothing of the scan kept.
    reports.clear();
    r.SetProgress([&](std::uint64_t done, std::uint64_t total) {
        reports.emplace_back(done, total);
        return false;
    });
    // A false answer at the first report stops the scan. Open fails after that one report, and the
    // reader opened by the earlier call is left closed with no lines.
    EXPECT_FALSE(r.Open(path));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(r.IsOpen());
    EXPECT_EQ(r.LineCount(), 0);

    // A named pipe, a link to /dev/zero and a folder are each refused, leaving the reader closed;
    // SCOPED_TRACE names the kind in any failure.
    for (test::SpecialFile kind : {test::SpecialFile::NamedPipe, test::SpecialFile::LinkToDevZero,
                                   test::SpecialFile::Folder}) {
        SCOPED_TRACE(test::SpecialFileName(kind));
        const std::string special = home.Path() + "/special.txt";
        test::MakeSpecialFile(special, kind);
        EXPECT_FALSE(r.Open(special));
        EXPECT_FALSE(r.IsOpen());
    }
}
