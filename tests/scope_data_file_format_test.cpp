// Text formats of the scope's data files: the DSO record file and its note
// block byte for byte, the reader's keyword tables, short and bad files, the
// spectrum table, the waveform export and the replacing file writer, plus
// random and mutated input for the readers.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "scope/files/data_file_format.h"
#include "tests/support/case_names.h"

namespace {

using namespace datafile;

// Channel 1 is a ramp and channel 2 its mirror, so sample i holds i % 256 and 255 − i % 256, which
// makes shifted or repeated data lines easy to spot.
DsoRecord SampleRecord() {
    DsoRecord r;
    r.timeDiv = "1ms";
    r.ch1Range = "10V ";
    r.ch2Range = "0.3V";
    r.ch1Ground = 127;
    r.ch2Ground = 100;
    for (int i = 0; i < kRecordSamples; ++i) {
        r.ch1[size_t(i)] = i % 256;
        r.ch2[size_t(i)] = 255 - i % 256;
    }
    return r;
}

// dx and dy are passed on as the default note position, the same 11 and 20 that ReadNote uses
// below.
DsoParse Parse(const std::string& text, int dx = 11, int dy = 20) {
    std::istringstream in(text);
    return ParseDsoDataFile(in, dx, dy);
}

// A file with only the header lines 1..7 as given, then valid data.
std::string FileWithHeader(const std::string& l3, const std::string& l6, const std::string& l7) {
    // Only the time caption and the two range captions change, the three header texts that the
    // reader must recognise.
    DsoRecord r = SampleRecord();
    r.timeDiv = l3;
    r.ch1Range = l6;
    r.ch2Range = l7;
    return WriteDsoDataFile(r);
}

// Ten header lines (the first one empty), 4096 data lines and the seven-line note give 4106 + 7
// line ends, each line ending in CR LF.
TEST(DsoFileWriter, WritesHeaderDataLinesAndNoteWithCrLf) {
    DsoRecord r = SampleRecord();
    // Written as COMMENT, the line count 2, x 40, y 60, flag 1 and then the text lines.
    r.note = NoteBlock{40, 60, true, {"first", "second line"}};
    const std::string text = WriteDsoDataFile(r);
    const std::string head =
        "\r\nTIME STEP:\r\n125 = 1ms\r\n\r\nVOLTAGE STEP:\r\nCH1:  32 = 10V \r\nCH2:  32 = 0.3V\r\n"
        "GND\t127\t100\r\nN\tCH1\tCH2\r\n\r\n0\t0\t255\r\n1\t1\t254\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail = "4095\t255\t0\r\nCOMMENT\r\n2\r\n40\r\n60\r\n1\r\nfirst\r\nsecond line\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 4106u + 7u);
}

TEST(DsoFileWriter, NoteWithoutLinesIsLeftOut) {
    DsoRecord r = SampleRecord();
    // A note with no lines writes nothing, so the file ends on the last data line.
    r.note = NoteBlock{40, 60, false, {}};
    const std::string text = WriteDsoDataFile(r);
    EXPECT_EQ(text.find("COMMENT"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 12), "4095\t255\t0\r\n");
}

TEST(DsoFileReader, ReadsBackWhatWasWritten) {
    DsoRecord r = SampleRecord();
    r.note = NoteBlock{40, 60, true, {"hello"}};
    const DsoParse p = Parse(WriteDsoDataFile(r));
    ASSERT_EQ(p.status, DsoStatus::Ok) << p.error;
    EXPECT_STREQ(kTimebaseKeywords[size_t(p.data.timebase)].timeDivCaption, "1ms");
    // "10V " with its trailing space reads as the 1V setting with a x10 probe, while "0.3V" is
    // read as it stands.
    EXPECT_STREQ(kVoltsDivCaptions[size_t(p.data.ch1Volts)], "1V");
    EXPECT_TRUE(p.data.ch1X10);
    EXPECT_STREQ(kVoltsDivCaptions[size_t(p.data.ch2Volts)], "0.3V");
    EXPECT_FALSE(p.data.ch2X10);
    ASSERT_TRUE(p.data.groundFromFile);
    // The GND fields, written as 127 and 100, come back as 128 and 155.
    EXPECT_EQ(*p.data.groundFromFile, (std::pair{128, 155}));
    EXPECT_EQ(p.data.ch1, r.ch1);
    EXPECT_EQ(p.data.ch2, r.ch2);
    EXPECT_EQ(p.data.note.outcome, NoteOutcome::Block);
    EXPECT_EQ(p.data.note.x, 40);
    EXPECT_EQ(p.data.note.y, 60);
    EXPECT_EQ(p.data.note.transparent, std::optional<bool>(true));
    EXPECT_EQ(p.data.note.lines, std::vector<std::string>{"hello"});
}

TEST(DsoFileReader, AcceptsLfOnlyLines) {
    std::string text = WriteDsoDataFile(SampleRecord());
    std::string lf;
    // Drops every CR, so the reader must split lines on LF alone.
    for (char c : text)
        if (c != '\r') lf.push_back(c);
    const DsoParse p = Parse(lf);
    ASSERT_EQ(p.status, DsoStatus::Ok);
    EXPECT_EQ(p.data.ch2, SampleRecord().ch2);
}

struct KeywordCase {
    const char* line;
    const char* expectedCaption;  // nullptr: not recognised
    // Whether the same line must also be detected as a x10 probe range.
    bool x10;
};

void PrintTo(const KeywordCase& c, std::ostream* os) {
    *os << c.line << (!c.expectedCaption ? " not a range" : c.x10 ? " x10 probe" : "");
}

class VoltsKeywords : public ::testing::TestWithParam<KeywordCase> {};
TEST_P(VoltsKeywords, LastFoundKeywordWinsAndX10IsDetected) {
    const KeywordCase& c = GetParam();
    // Several captions occur inside others, such as "3V" inside "0.3V"; the expected results rely
    // on a later match in the table winning, and a trailing space after the caption marks the x10
    // variants.
    const int i = FindVoltsKeyword(std::string("CH1:  32 = ") + c.line);
    if (!c.expectedCaption) {
        EXPECT_EQ(i, -1);
        return;
    }
    ASSERT_GE(i, 0);
    EXPECT_STREQ(kVoltsDivCaptions[size_t(i)], c.expectedCaption);
    EXPECT_EQ(HasX10Text(std::string("CH1:  32 = ") + c.line), c.x10);
}
INSTANTIATE_TEST_SUITE_P(
    Table, VoltsKeywords,
    ::testing::Values(KeywordCase{"3V", "3V", false}, KeywordCase{"30V ", "3V", true},
                      KeywordCase{"1V", "1V", false}, KeywordCase{"10V ", "1V", true},
                      KeywordCase{"0.3V", "0.3V", false}, KeywordCase{"3V ", "0.3V", true},
                      KeywordCase{"0.1V", "0.1V", false}, KeywordCase{"1V ", "0.1V", true},
                      KeywordCase{"30mV", "30mV", false}, KeywordCase{"0.3V ", "30mV", true},
                      KeywordCase{"10mV", "10mV", false}, KeywordCase{"0.1V ", "10mV", true},
                      KeywordCase{"5V", nullptr, false}),
    test::ByPrintedCase());

TEST(DsoFileReader, TimebaseKeywordTriedLaterWins) {
    auto caption = [](const char* l) {
        // As with the volts table, "5ms" also occurs inside "0.5ms", and the later table entry
        // decides.
        const int i = FindTimebaseKeyword(std::string("125 = ") + l);
        return i < 0 ? std::string("none") : std::string(kTimebaseKeywords[size_t(i)].timeDivCaption);
    };
    EXPECT_EQ(caption("0.5ms"), "0.5ms");
    EXPECT_EQ(caption("5ms"), "5ms");
    EXPECT_EQ(caption("500ms"), "500ms");
    EXPECT_EQ(caption("5us"), "5us");
    EXPECT_EQ(caption("50us"), "50us");
    EXPECT_EQ(caption("2us"), "none");
    // Each timebase entry pairs its time caption with a frequency range caption.
    EXPECT_STREQ(kTimebaseKeywords[size_t(FindTimebaseKeyword("0.1ms"))].freqRangeCaption, "0.6M");
}

TEST(DsoFileReader, UnrecognisedHeaderLinesRejectTheFile) {
    // A header caption that matches no table entry, or an empty file, makes the whole file
    // NotRecognised; "10mV" in the second range line is accepted.
    EXPECT_EQ(Parse(FileWithHeader("2us", "1V", "1V")).status, DsoStatus::NotRecognised);
    EXPECT_EQ(Parse(FileWithHeader("1ms", "5V", "1V")).status, DsoStatus::NotRecognised);
    EXPECT_EQ(Parse(FileWithHeader("1ms", "1V", "")).status, DsoStatus::NotRecognised);
    EXPECT_EQ(Parse("").status, DsoStatus::NotRecognised);
    EXPECT_EQ(Parse(FileWithHeader("1ms", "1V", "10mV")).status, DsoStatus::Ok);
}

TEST(DsoFileReader, ShortFileRepeatsItsLastLine) {
    const std::string full = WriteDsoDataFile(SampleRecord());
    // Header and the first three data lines only.
    std::size_t pos = 0;
    for (int i = 0; i < 13; ++i) pos = full.find('\n', pos) + 1;
    const DsoParse p = Parse(full.substr(0, pos));
    ASSERT_EQ(p.status, DsoStatus::Ok) << p.error;
    // Samples past the end repeat the last line read: channel 1 stays at 2 and channel 2 at 255 −
    // 2 = 253 up to sample 4095, and the note read reports that the file ended.
    EXPECT_EQ(p.data.ch1[2], 2);
    EXPECT_EQ(p.data.ch1[3], 2);
    EXPECT_EQ(p.data.ch1[4095], 2);
    EXPECT_EQ(p.data.ch2[4095], 253);
    EXPECT_EQ(p.data.note.outcome, NoteOutcome::FileEnded);
}

struct BadLine {
    const char* name;
    const char* dataLine;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }
class DsoBadData : public ::testing::TestWithParam<BadLine> {};
TEST_P(DsoBadData, IsAConversionError) {
    std::string text = WriteDsoDataFile(SampleRecord());
    const std::string good = "\r\n100\t100\t155\r\n";
    const std::size_t at = text.find(good);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 2, good.size() - 4, GetParam().dataLine);
    const DsoParse p = Parse(text);
    EXPECT_EQ(p.status, DsoStatus::ConversionError);
    EXPECT_NE(p.error.find("line 111"), std::string::npos) << p.error;
}
INSTANTIATE_TEST_SUITE_P(Cases, DsoBadData,
                         ::testing::Values(BadLine{"letters", "100\tx\t155"}, BadLine{"empty", "100\t\t155"},
                                           BadLine{"missing", "100\t100"}, BadLine{"fraction", "100\t1.5\t2"},
                                           BadLine{"overflow", "100\t99999999999\t2"},
                                           BadLine{"binary", "\x01\x02\xff"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DsoFileReader, CodesAreClampedAndGroundFieldsChecked) {
    std::string text = WriteDsoDataFile(SampleRecord());
    // Replaces the first data line with out-of-range codes; −5 is clamped to 0, 999 to 255, and
    // the file still parses.
    text.replace(text.find("\r\n0\t0\t255\r\n") + 2, 7, "0\t-5\t999");
    DsoParse p = Parse(text);
    ASSERT_EQ(p.status, DsoStatus::Ok);
    EXPECT_EQ(p.data.ch1[0], 0);
    EXPECT_EQ(p.data.ch2[0], 255);
    std::string badGround = WriteDsoDataFile(SampleRecord());
    // A GND line with an unreadable number is a conversion error, while a file with no GND line
    // parses and leaves groundFromFile empty.
    badGround.replace(badGround.find("GND\t127\t100"), 11, "GND\t127\tzz");
    EXPECT_EQ(Parse(badGround).status, DsoStatus::ConversionError);
    std::string noGround = WriteDsoDataFile(SampleRecord());
    noGround.replace(noGround.find("GND\t127\t100"), 11, "GROUND 1 2");
    p = Parse(noGround);
    ASSERT_EQ(p.status, DsoStatus::Ok);
    EXPECT_FALSE(p.data.groundFromFile);
}

// Reads one note block with default position 11, 20 and line limit kLineBuffer, and fails the
// calling test if ReadNoteBlock returns false.
NoteRead ReadNote(const std::string& block) {
    std::istringstream in(block);
    LineReader reader(in, kLineBuffer);
    NoteRead n;
    EXPECT_TRUE(ReadNoteBlock(reader, 11, 20, kLineBuffer, n));
    return n;
}

TEST(NoteBlockReader, CutsLongLinesAndDefaultsPositions) {
    // Count 2, x "0", y "x" and flag "7": the position falls back to 11 and 20, the flag reads as
    // not transparent, and the 45-character line is cut to 30.
    const NoteRead n = ReadNote("COMMENT\r\n2\r\n0\r\nx\r\n7\r\n" + std::string(45, 'a') + "\r\nshort\r\n");
    EXPECT_EQ(n.outcome, NoteOutcome::Block);
    EXPECT_EQ(n.x, 11);
    EXPECT_EQ(n.y, 20);
    EXPECT_EQ(n.transparent, std::optional<bool>(false));
    EXPECT_EQ(n.lines, (std::vector<std::string>{std::string(30, 'a'), "short"}));
}

TEST(NoteBlockReader, CountZeroOrNoCommentLeavesTheNote) {
    // A count of 0, or a first line other than COMMENT, gives NoBlock; a flag of "yes" still gives
    // a block but leaves transparency unset; an empty stream reports FileEnded.
    EXPECT_EQ(ReadNote("COMMENT\r\n0\r\n5\r\n5\r\n1\r\n").outcome, NoteOutcome::NoBlock);
    EXPECT_EQ(ReadNote("REMARK\r\n2\r\n5\r\n5\r\n1\r\na\r\nb\r\n").outcome, NoteOutcome::NoBlock);
    const NoteRead flagless = ReadNote("COMMENT\r\n1\r\n5\r\n6\r\nyes\r\nline\r\n");
    EXPECT_EQ(flagless.outcome, NoteOutcome::Block);
    EXPECT_FALSE(flagless.transparent.has_value());
    EXPECT_EQ(ReadNote("").outcome, NoteOutcome::FileEnded);
}

TEST(NoteBlockReader, HugeCountIsCappedAndMissingLinesRepeat) {
    // A count of 999999999 is cut to kMaxNoteLines, and the one given line repeats to fill the
    // rest; a count of 99999999999 makes ReadNoteBlock return false.
    const NoteRead n = ReadNote("COMMENT\r\n999999999\r\n5\r\n6\r\n1\r\nonly\r\n");
    EXPECT_EQ(n.lines.size(), size_t(kMaxNoteLines));
    EXPECT_EQ(n.lines.back(), "only");
    std::istringstream in("COMMENT\r\n99999999999\r\n");
    LineReader reader(in, kLineBuffer);
    NoteRead out;
    EXPECT_FALSE(ReadNoteBlock(reader, 0, 0, kLineBuffer, out));
}

TEST(NoteBlockWriter, WritesCountPositionAndFlag) {
    // Negative positions and empty lines are written as they stand, with the flag as 0.
    EXPECT_EQ(WriteNoteBlock({-3, 7, false, {"a", ""}}), "COMMENT\r\n2\r\n-3\r\n7\r\n0\r\na\r\n\r\n");
}

TEST(FftTable, LevelFormulaUnitsAndRowLimits) {
    // 8192 codes with only the first three set, so every other entry reads as zero.
    std::vector<std::int32_t> codes(8192, 0);
    codes[0] = 210;
    codes[1] = 100;
    codes[2] = 0x0001FFFF;  // low 16 bits -1: not above 0
    FftTableInput in{FftReferenceDb(1), 100000, 0, 1, 4096, false, codes.data(), codes.size()};
    std::vector<std::string> rows = BuildFftTable(in);
    ASSERT_EQ(rows.size(), 326u);
    EXPECT_EQ(rows[0], "N\tf/[kHz]\tV/[dBV]");
    // Header row, then one row per bin; bin 1 reads 0.0153 kHz, half the 30.517578125 Hz bin width
    // of this range.
    EXPECT_EQ(rows[1], "0\t0.0000\t-74.0");
    EXPECT_EQ(rows[2], "1\t0.0153\t-108.5");  // 62.5 kHz at entry 4096, code 100
    EXPECT_EQ(rows[3], "2\t0.0305\t-139.9");  // nothing above 0
    // Time division 1000 switches the frequency column to MHz, and a draw count of 100 gives 99
    // data rows.
    in.timeDivValue = 1000;
    in.drawCount = 100;
    rows = BuildFftTable(in);
    EXPECT_EQ(rows[0], "N\tf/[MHz]\tV/[dBV]");
    EXPECT_EQ(rows.size(), 1u + 99u);
}

TEST(FftTable, LogAxisRowsGrowByAConstantRatio) {
    std::vector<std::int32_t> codes(8192, 300);
    FftTableInput in{FftReferenceDb(0) + 20, 100000, 300, 2, 4096, true, codes.data(), codes.size()};
    const std::vector<std::string> rows = BuildFftTable(in);
    ASSERT_GT(rows.size(), 300u);
    auto freq = [&](std::size_t r) { return std::stod(rows[r].substr(rows[r].find('\t') + 1)); };
    // On a log axis, the frequency ratio between rows 100 apart should be the same wherever it is
    // measured.
    const double r1 = freq(300) / freq(200), r2 = freq(200) / freq(100);
    EXPECT_NEAR(r1, r2, r1 * 0.03);  // bins are whole numbers
    EXPECT_NE(rows[1].find("\t-16.2"), std::string::npos) << rows[1];  // (300-210)/3.1875-80+35.563
}

TEST(FftTable, NumbersUseAPointWhateverTheLocale) {
    // The returned pointer is only checked for null, and the locale is set back to "C" before the
    // skip so the German locale never outlasts the test.
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    std::vector<std::int32_t> codes(8192, 211);
    const auto rows = BuildFftTable({0, 100000, 0, 1, 10, false, codes.data(), codes.size()});
    std::setlocale(LC_NUMERIC, "C");
    if (!set) GTEST_SKIP() << "no German locale installed";
    // The frequency and level columns keep a decimal point even under a comma locale.
    EXPECT_EQ(rows[2], "1\t0.0153\t-79.7");
}

TEST(WaveformExport, EmptyLineThenOneCodePerLine) {
    const std::int32_t codes[3] = {0, 127, 255};
    // A leading CR LF, then each code on its own CR LF line, with nothing after the last.
    EXPECT_EQ(WriteWaveformExport(codes, 3), "\r\n0\r\n127\r\n255\r\n");
}

TEST(FileWriter, ReplacesTargetAndReportsFailures) {
    // Named after the process id, so test processes running at the same time use separate
    // directories.
    const auto dir = std::filesystem::temp_directory_path() / ("dsofmt" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.txt").string();
    std::string error;
    { std::ofstream(path) << "old"; }
    // The old content is replaced rather than appended to; the file is read back in binary mode so
    // CR LF is compared byte for byte.
    ASSERT_TRUE(WriteFileReplacing(path, "new\r\n", error));
    std::ifstream in(path, std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "new\r\n");
    // Writing into a directory that does not exist fails, and the error text names the target
    // file.
    EXPECT_FALSE(WriteFileReplacing((dir / "missing" / "b.txt").string(), "x", error));
    EXPECT_NE(error.find("b.txt"), std::string::npos);
    // Only a.txt may remain, so neither write may leave another file in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

TEST(DataFileReaders, RandomAndMutatedInputNeverCrash) {
    // The fixed seed makes all 200 rounds reproducible.
    std::mt19937 rng(1234);
    const std::string good = WriteDsoDataFile(SampleRecord()) + WriteNoteBlock({1, 2, true, {"x"}});
    for (int round = 0; round < 200; ++round) {
        std::string text = good;
        // Rounds cycle through truncation, 20 random byte changes, a 100000-character run of Z
        // inserted, and a file of up to 4999 random bytes.
        switch (round % 4) {
            case 0: text.resize(rng() % text.size()); break;
            case 1:
                for (int i = 0; i < 20; ++i) text[rng() % text.size()] = char(rng() % 256);
                break;
            case 2: text.insert(rng() % text.size(), std::string(100000, 'Z')); break;
            case 3:
                text.assign(rng() % 5000, '\0');
                for (char& c : text) c = char(rng() % 256);
                break;
        }
        const DsoParse p = Parse(text);
        // The reader may reject any of these inputs; when it accepts one, channel 1 codes must not
        // be negative, channel 2 codes must be at most 255, and the note must stay within
        // kMaxNoteLines lines of at most kLineBuffer characters.
        if (p.status == DsoStatus::Ok) {
            for (int i = 0; i < kRecordSamples; ++i) {
                ASSERT_GE(p.data.ch1[size_t(i)], 0);
                ASSERT_LE(p.data.ch2[size_t(i)], 255);
            }
            ASSERT_LE(p.data.note.lines.size(), size_t(kMaxNoteLines));
            for (const auto& l : p.data.note.lines) ASSERT_LE(l.size(), kLineBuffer);
        }
    }
}

}  // namespace
