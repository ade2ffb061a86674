// Waveform library files: the grammar (modes, point extraction, counts and
// steps, limits), the interpolation into the master table with its segment
// boundaries, the two loaders with their folders, warnings and refusals, and
// the shipped files copied into the user's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/scope_state.h"
#include "generator/fgen_window.h"
#include "generator/gen_state.h"
#include "generator/lib_folders.h"
#include "generator/waveform_library.h"
#include "tests/support/program_fixture.h"

namespace {

// Fills each table before a load, so entries the interpolation never wrote can be told apart.
constexpr std::int16_t kUntouched = 12345;

struct Loaded {
    genlib::ParsedLibrary parsed;
    bool filled = false;
    std::array<std::int16_t, kMasterTableSize> table;
};

// Parses the text, then interpolates into a table filled with the marker, the same two steps the
// loaders perform.
Loaded Load(const std::string& text) {
    Loaded l;
    l.table.fill(kUntouched);
    l.parsed = genlib::ParseLibrary(text);
    l.filled = genlib::Interpolate(l.parsed.points, l.table.data());
    return l;
}

// nearbyint in the default rounding mode rounds halves to even, which the expected values rely on:
// 8191.5 becomes 8192.
int Nint(double v) { return int(std::nearbyint(v)); }

std::int16_t Value(const std::string& text, bool decimal, bool& ok) { return genlib::PointValue(text, decimal, ok); }

}  // namespace

// One mode holds for the whole file. Any point or comma on a line that has a digit makes it
// decimal, even inside a count line, while "Ramp." on a line without digits does not.
TEST(LibraryGrammar, ModeIsChosenForTheWholeFile) {
    struct Case {
        const char* name;
        const char* text;
        bool decimal;
    } cases[] = {
        {"integers", "0\n128\n255\n", false},
        {"a point anywhere", "0\n128\n0.5\n", true},
        {"a comma", "1,5\n0\n", true},
        {"separator on a line without digits", "Ramp.\n0\n255\n", false},
        {"separator inside a count line", "0\n(2.)\n255\n", true},
    };
    for (const Case& c : cases) EXPECT_EQ(genlib::ParseLibrary(c.text).decimalMode, c.decimal) << c.name;
}

// Integer values are limited to 0..255 and mapped as v * 65532 / 255 - 32766 in integer
// arithmetic. For 128 that gives 8388096 / 255 = 32894, minus 32766, which is 128. Spaces between
// digits are skipped, so "1 2" reads as 12. A minus after a digit stops the conversion, keeping
// what was read and clearing ok.
TEST(LibraryGrammar, IntegerPointValues) {
    struct Case {
        const char* text;
        int entry;
        bool ok;
    } cases[] = {
        {"0", -32766, true},        {"255", 32766, true},   {"128", 128, true},
        {"-3", -32766, true},       {"300", 32766, true},   {"12 V", 12 * 65532 / 255 - 32766, true},
        {"1 2", 12 * 65532 / 255 - 32766, true},
        {"99999999999999999999999999", 32766, true},  // limited, never wrapped
        {"-99999999999999999999999", -32766, true},
        {"1-2", 1 * 65532 / 255 - 32766, false},     // as far as it converted
        {"--3", -32766, false},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(Value(c.text, false, ok), c.entry) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// Decimal values are limited to -1..1 and scaled by 32766, so 0.5 gives 16383. A second point is
// dropped ("1.2.3" reads as 1.23), and a minus after the point is skipped. A bare "1e" keeps its
// mantissa but clears ok, and a text with no mantissa gives 0.
TEST(LibraryGrammar, DecimalPointValues) {
    struct Case {
        const char* text;
        int entry;
        bool ok;
    } cases[] = {
        {"0.5", 16383, true},      {"-0.5", -16383, true},   {"0,25", 8192, true},  // 8191.5 to even
        {"1,5", 32766, true},      {"-7.0", -32766, true},   {"1.2.3", 32766, true},  // 1.23
        {"5e-1", 16383, true},     {"-5E-1", -16383, true},  {"0.-5", 16383, true},
        {"x = 0.5 V", 16383, true},  // neither "x" nor "V" is taken
        {"1e999", 32766, true},    {"-1e99999999999", -32766, true}, {"1e-99999999", 0, true},
        {"1e", 32766, false},      {"e5", 0, false},         {".", 0, false},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(Value(c.text, true, ok), c.entry) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// A line without digits, or with an unmatched or empty pair of parentheses, is ignored. value(n)
// repeats a point n times, and value(0) drops it. A bare (n) adds n - 1 empty points after the
// previous point. A count with no digits counts as a conversion error.
TEST(LibraryGrammar, LinesAndParentheses) {
    struct Case {
        const char* name;
        const char* text;
        std::size_t points;
        bool error;
    } cases[] = {
        {"no digit: ignored", "; Ramp\n\nabc\n0\n255\n", 2, false},
        {"one parenthesis: ignored", "0\n5(\n5)\n255\n", 2, false},
        {"nothing between: ignored", "0\n5()\n255\n", 2, false},
        {"closing first: ignored", "0\n)5(\n255\n", 2, false},
        {"value(n)", "7(4)\n", 4, false},
        {"value(0) drops the point", "0\n7(0)\n255\n", 2, false},
        {"count without digits", "0\n7(x)\n255\n", 2, true},
        {"(1) alone adds nothing", "0\n(1)\n255\n", 2, false},
        {"(3) alone adds two empty points", "0\n(3)\n255\n", 4, false},
        {"(n) before any point is ignored", "(5)\n0\n255\n", 2, false},
        {"CR line ends", "0\r255\r128\r", 3, false},
        {"CR LF line ends", "0\r\n255\r\n", 2, false},
        {"no final line end", "0\n255", 2, false},
    };
    for (const Case& c : cases) {
        const genlib::ParsedLibrary p = genlib::ParseLibrary(c.text);
        EXPECT_EQ(p.points.size(), c.points) << c.name;
        EXPECT_EQ(p.conversionError, c.error) << c.name;
        EXPECT_FALSE(p.refused) << c.name;
    }
}

// The limit of 32001 points is checked on the counts before any point is made. A count too large
// for any integer, or counts that add up past the limit, are refused rather than expanded.
TEST(LibraryGrammar, PointCountsAreLimitedBeforeExpanding) {
    struct Case {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"exactly the maximum by a value count", "5(32001)\n", false},
        {"exactly the maximum by a ramp count", "0\n(32000)\n255\n", false},
        {"one past by a value count", "5(32002)\n", true},
        {"one past by a ramp count", "0\n(32001)\n255\n", true},
        {"a count past every integer type", "0\n(999999999999999999999999999999)\n255\n", true},
        {"counts that add up past it", "0\n3(16000)\n4(16001)\n", true},
    };
    for (const Case& c : cases) {
        const genlib::ParsedLibrary p = genlib::ParseLibrary(c.text);
        EXPECT_EQ(p.refused, c.refused) << c.name;
        if (c.refused) {
            EXPECT_TRUE(p.points.empty()) << c.name;
            std::array<std::int16_t, kMasterTableSize> t;
            t.fill(kUntouched);
            // A refused file has no points, so Interpolate returns false and writes nothing.
            EXPECT_FALSE(genlib::Interpolate(p.points, t.data())) << c.name;
        } else {
            EXPECT_EQ(p.points.size(), std::size_t(genlib::kMaxPoints)) << c.name;
        }
    }
}

// One point, nine empty points and another point give a single straight ramp across the
// 32000-entry period, with 0 at its middle.
TEST(LibraryInterpolation, OneRampOverTheWholePeriod) {
    const Loaded l = Load("0\n(10)\n255\n");
    ASSERT_TRUE(l.filled);
    EXPECT_EQ(l.parsed.points.size(), 11u);
    EXPECT_EQ(l.table[0], -32766);
    EXPECT_EQ(l.table[16000], 0);
    EXPECT_EQ(l.table[31999], Nint(31999 * 65532.0 / 32000 - 32766));
    EXPECT_TRUE(std::is_sorted(l.table.begin(), l.table.begin() + 32000));
    // The last point's own value is never written: entry 0 follows it.
    EXPECT_EQ(l.table[32000], kUntouched);
    // Entries past the period, up to the end of the table, are not written either.
    EXPECT_EQ(l.table[kMasterTableSize - 1], kUntouched);
}

// N points share the period in N - 1 segments. Here 32000 / 5 gives 6400 entries per segment.
// Three 255s hold for two segments, one segment ramps down, and the last two hold 0.
TEST(LibraryInterpolation, RepeatedValuesHoldThenRamp) {
    const Loaded l = Load("255(3)\n0(3)\n");
    ASSERT_TRUE(l.filled);
    ASSERT_EQ(l.parsed.points.size(), 6u);  // 6,400 entries per segment
    for (int e : {0, 6399, 6400, 12799, 12800}) EXPECT_EQ(l.table[e], 32766) << e;
    // One step into the ramp: 32766 - 65532 / 6400 = 32755.76, which rounds to 32756.
    EXPECT_EQ(l.table[12801], Nint(-65532.0 / 6400 + 32766));
    EXPECT_EQ(l.table[19199], Nint(6399 * -65532.0 / 6400 + 32766));
    for (int e : {19200, 25600, 31999}) EXPECT_EQ(l.table[e], -32766) << e;
}

TEST(LibraryInterpolation, AZeroCountMakesAStep) {
    // A (0) between two points makes a step: entries 0..15999 hold 16383 and entries 16000..31999
    // hold -16383, with no ramp between.
    const Loaded l = Load("0.5\n0.5\n(0)\n-0.5\n");
    ASSERT_TRUE(l.filled);
    EXPECT_TRUE(l.parsed.decimalMode);
    for (int e : {0, 8000, 15999}) EXPECT_EQ(l.table[e], 16383) << e;
    for (int e : {16000, 24000, 31999}) EXPECT_EQ(l.table[e], -16383) << e;
}

TEST(LibraryInterpolation, AZeroCountAfterOnePointIsIgnored) {
    // A (0) after a single point has no segment before it to cut, so 0 to 255 ramps normally.
    const Loaded l = Load("0\n(0)\n255\n");
    ASSERT_TRUE(l.filled);
    EXPECT_EQ(l.table[0], -32766);
    EXPECT_EQ(l.table[16000], 0);  // a ramp, no step
}

TEST(LibraryInterpolation, EntriesAtSegmentBoundaries) {
    // Three points: the middle one starts its segment at entry 16000 with
    // its own value; the entry before is one step short of it.
    const Loaded l = Load("0.0\n1.0\n0.0\n");
    ASSERT_TRUE(l.filled);
    // 15999 × 32766 / 16000 = 32763.95, which rounds to 32764.
    EXPECT_EQ(l.table[15999], Nint(15999 * 32766.0 / 16000));
    EXPECT_EQ(l.table[16000], 32766);
    EXPECT_EQ(l.table[16001], Nint(-32766.0 / 16000 + 32766));
}

TEST(LibraryInterpolation, FewerThanTwoPointsLeaveTheTable) {
    // One point, no text, no digits, or a bare count before any point all leave fewer than two
    // points.
    for (const char* text : {"100\n", "", "no numbers here\n", "(5)\n"}) {
        const Loaded l = Load(text);
        EXPECT_FALSE(l.filled) << text;
        EXPECT_TRUE(std::all_of(l.table.begin(), l.table.end(), [](std::int16_t v) { return v == kUntouched; }))
            << text;
    }
}

TEST(LibraryInterpolation, TrailingEmptyPointsHoldTheLastValue) {
    // 0, 255 and four empty points: six points, one ramp, then 255 held.
    const Loaded l = Load("0\n255\n(5)\n");
    ASSERT_TRUE(l.filled);
    ASSERT_EQ(l.parsed.points.size(), 6u);
    EXPECT_EQ(l.table[0], -32766);
    EXPECT_EQ(l.table[6399], Nint(6399 * 65532.0 / 6400 - 32766));
    for (int e : {6400, 20000, 31999}) EXPECT_EQ(l.table[e], 32766) << e;
    // A trailing step with no point after it changes nothing.
    const Loaded s = Load("0\n255\n(0)\n");
    ASSERT_TRUE(s.filled);
    EXPECT_EQ(s.table[16000], 0);
}

// The leading empty line has no digit and is ignored. The 4096 points give 4095 segments of 32000
// / 4095 ≈ 7.81 entries. Each point's own value lands at the rounded start of its segment.
TEST(LibraryInterpolation, TheScopesExportLoadsAsItsSamples) {
    // An empty line, then one integer sample per line.
    std::string text = "\r\n";
    for (int i = 0; i < 4096; ++i) text += std::to_string((i * 7) % 256) + "\r\n";
    const Loaded l = Load(text);
    ASSERT_TRUE(l.filled);
    ASSERT_EQ(l.parsed.points.size(), 4096u);
    EXPECT_FALSE(l.parsed.decimalMode);
    const double L = 32000.0 / 4095;
    for (int k : {0, 1, 2, 1000, 4094}) {
        const int start = Nint(k * L);
        EXPECT_EQ(l.table[start], (k * 7) % 256 * 65532 / 255 - 32766) << k;
    }
}

// Two lines of over two million characters each read as one value. 0.999… is limited to 32766 and
// -777… to -32766, so the table ramps down from the top.
TEST(LibraryInterpolation, AHugeLineReadsAsOneLimitedValue) {
    std::string text = "0.";
    text.append(std::size_t(2) << 20, '9');
    text += "\n-";
    text.append(std::size_t(2) << 20, '7');
    text += "\n";
    const Loaded l = Load(text);
    ASSERT_TRUE(l.filled);
    EXPECT_EQ(l.table[0], 32766);
    EXPECT_EQ(l.table[31999], Nint(31999 * -65532.0 / 32000 + 32766));
}

// ---- the loaders in the running program ----

namespace {
// Starts a demo program, makes the user's library folder, fills the master table with the marker
// and counts message boxes from this point on.
class LibraryLoader : public ::testing::Test {
protected:
    void SetUp() override {
        p.StartInDemoMode();
        ASSERT_NE(generatorWindow, nullptr);
        userLib = Folders.Data + "/lib";
        // Folders.Program already ends in a separator and Folders.Data does not, so only the data
        // path gets a slash.
        programLib = Folders.Program + "lib";
        std::filesystem::create_directories(userLib);
        GeneratorTables.MasterWave.fill(kUntouched);
        GeneratorState.MasterIsSine = 1;
        boxesBefore = p.backend().messages.size();
    }
    void TearDown() override {
        // Shipped files go into the program folder, so they are removed after each test and later
        // tests start without them.
        for (const std::string& f : shippedFiles) std::filesystem::remove(f);
    }
    std::string InUserLib(const std::string& name, const std::string& text) {
        test::WriteFile(userLib + "/" + name, text);
        return userLib + "/" + name;
    }
    void Shipped(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(programLib);
        test::WriteFile(programLib + "/" + name, text);
        shippedFiles.push_back(programLib + "/" + name);
    }
    std::size_t Boxes() { return p.backend().messages.size() - boxesBefore; }
    bool TableUntouched() const {
        return std::all_of(GeneratorTables.MasterWave.begin(), GeneratorTables.MasterWave.end(),
                           [](std::int16_t v) { return v == kUntouched; });
    }

    test::ProgramFixture p;
    std::string userLib, programLib;
    std::vector<std::string> shippedFiles;
    std::size_t boxesBefore = 0;
};
}  // namespace

// With the same name in both folders, the user's file wins. The loader sets LibraryFile to the
// full path and the caption to the bare name, and clears MasterIsSine. A name found only among the
// shipped files still loads, without a message box.
TEST_F(LibraryLoader, ARequestedNameIsLookedUpInTheUsersFolderFirst) {
    Shipped("i22_both.lib", "0\n255\n");
    InUserLib("i22_both.lib", "255\n0\n");
    GeneratorState.RequestedLibraryFile = "i22_both.lib";
    GeneratorState.Mode = genmode::Sine;
    ASSERT_TRUE(generatorWindow->LoadRequestedLibraryFile());
    EXPECT_EQ(GeneratorTables.MasterWave[0], 32766);  // the user's file
    EXPECT_EQ(GeneratorState.LibraryFile, userLib + "/i22_both.lib");
    EXPECT_EQ(generatorWindow->Caption(), "Function Generator i22_both.lib");
    EXPECT_EQ(GeneratorState.MasterIsSine, 0);
    // The loader neither selects the library mode nor applies.
    EXPECT_EQ(GeneratorState.Mode, genmode::Sine);

    Shipped("i22_shipped.lib", "0\n255\n");
    GeneratorState.RequestedLibraryFile = "i22_shipped.lib";
    ASSERT_TRUE(generatorWindow->LoadRequestedLibraryFile());
    EXPECT_EQ(GeneratorTables.MasterWave[0], -32766);
    EXPECT_EQ(Boxes(), 0u);
}

// Names that are unknown, empty, in a missing folder or naming a folder all return false. They
// show no box and change neither the table nor LibraryFile.
TEST_F(LibraryLoader, AMissingRequestedFileLoadsNothingQuietly) {
    GeneratorState.LibraryFile = "before.lib";
    for (const char* name : {"nowhere.lib", "", "/no/such/folder/x.lib"}) {
        GeneratorState.RequestedLibraryFile = name;
        EXPECT_FALSE(generatorWindow->LoadRequestedLibraryFile()) << name;
    }
    GeneratorState.RequestedLibraryFile = userLib;  // a folder
    EXPECT_FALSE(generatorWindow->LoadRequestedLibraryFile());
    EXPECT_TRUE(TableUntouched());
    EXPECT_EQ(GeneratorState.LibraryFile, "before.lib");
    EXPECT_EQ(GeneratorState.MasterIsSine, 1);
    EXPECT_EQ(Boxes(), 0u);
}

// "1-2" reads 1, "7(x)" has no count digits and "--5" reads as 0, yet all points that converted
// are kept. The single warning comes only after the whole file.
TEST_F(LibraryLoader, ConversionErrorsWarnOnceAfterTheWholeFile) {
    GeneratorState.RequestedLibraryFile = InUserLib("bad.lib", "0\n1-2\n7(x)\n--5\n255\n");
    p.backend().QueueAnswer(ui::mrOk, "Error found in data file");  // a second box would fail
    ASSERT_TRUE(generatorWindow->LoadRequestedLibraryFile());
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(p.backend().messages.back().text, "Error found in data file");
    EXPECT_EQ(p.backend().messages.back().type, ui::MsgDlgType::Warning);
    // The points that converted are used: 0, 1, 0 (from "--5") and 255.
    EXPECT_EQ(GeneratorTables.MasterWave[0], -32766);
    // The points 0, 1, 0 and 255 make three segments of 32000 / 3 entries. The last one starts at
    // 21333 and ramps from 0 up toward 255.
    EXPECT_EQ(GeneratorTables.MasterWave[31999], Nint((31999 - 21333) * 65532 / (32000.0 / 3) - 32766));
}

// A refused file shows one box, returns false, leaves the table untouched and leaves LibraryFile
// empty.
TEST_F(LibraryLoader, RefusedFilesWarnAndLeaveTheTable) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"too many points", "0\n1(32001)\n"},
        {"far too large", "0\n255\n" + std::string(genlib::kMaxFileBytes, ';')},
    };
    for (const Case& c : cases) {
        const std::size_t before = Boxes();
        GeneratorState.RequestedLibraryFile = InUserLib("refused.lib", c.text);
        p.backend().QueueAnswer(ui::mrOk, "Error found in data file");
        EXPECT_FALSE(generatorWindow->LoadRequestedLibraryFile()) << c.name;
        EXPECT_EQ(Boxes(), before + 1) << c.name;
        EXPECT_TRUE(TableUntouched()) << c.name;
        EXPECT_TRUE(GeneratorState.LibraryFile.empty()) << c.name;
    }
}

// The dialog opens in the user's folder with the library filter, and a chosen file loads like a
// requested one. Cancelling the dialog returns false and keeps the loaded file, with no box.
TEST_F(LibraryLoader, TheDialogStartsInTheUsersFolderWithTheLibraryFilter) {
    const std::string file = InUserLib("ramp.lib", "0\n(10)\n255\n");
    p.backend().QueueFile(file);
    ASSERT_TRUE(generatorWindow->ChooseAndLoadLibraryFile());
    const ui::FileDialogRequest& req = p.backend().fileDialogs.back();
    EXPECT_EQ(req.filter, "Library File|*.LIB|All Files|*.*");
    EXPECT_EQ(req.initialDir, userLib);
    EXPECT_EQ(GeneratorTables.MasterWave[16000], 0);
    EXPECT_EQ(GeneratorState.LibraryFile, file);
    EXPECT_EQ(generatorWindow->Caption(), "Function Generator ramp.lib");

    p.backend().QueueFile(std::nullopt);
    EXPECT_FALSE(generatorWindow->ChooseAndLoadLibraryFile());
    EXPECT_EQ(GeneratorState.LibraryFile, file);
    EXPECT_EQ(Boxes(), 0u);
}

// A chosen file that does not exist shows one box naming it and returns false, as a cancel does,
// changing nothing.
TEST_F(LibraryLoader, AChosenFileThatCannotBeReadIsNamedAndCountsAsCancelled) {
    p.backend().QueueFile(userLib + "/gone.lib");
    p.backend().QueueAnswer(ui::mrOk, "gone.lib");
    EXPECT_FALSE(generatorWindow->ChooseAndLoadLibraryFile());
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_TRUE(TableUntouched());
    EXPECT_TRUE(GeneratorState.LibraryFile.empty());
    EXPECT_EQ(generatorWindow->Caption(), "Function Generator ");
}

// The user's folder has no library files here, so opening the dialog copies the shipped file into
// it. The file is then loaded from the user's folder.
TEST_F(LibraryLoader, TheDialogOffersTheShippedWaveformsInTheUsersFolder) {
    Shipped("i34_shipped.lib", "0\n255\n");
    p.backend().QueueFile(userLib + "/i34_shipped.lib");
    ASSERT_TRUE(generatorWindow->ChooseAndLoadLibraryFile());
    EXPECT_EQ(p.backend().fileDialogs.back().initialDir, userLib);
    EXPECT_EQ(GeneratorTables.MasterWave[0], -32766);
    EXPECT_EQ(GeneratorState.LibraryFile, userLib + "/i34_shipped.lib");
    EXPECT_EQ(Boxes(), 0u);
}

// ---- the shipped library files copied into the user's folder ----

namespace {
namespace fs = std::filesystem;

// Points both folders into a temporary home, writes three shipped files and one non-library file,
// and restores the folders afterwards.
class ShippedLibraries : public ::testing::Test {
protected:
    void SetUp() override {
        Folders.Program = home.Path() + "/program/";
        Folders.Data = home.Path() + "/Documents";
        programLib = Folders.Program + "lib";
        userLib = Folders.Data + "/lib";
        fs::create_directories(programLib);
        for (const auto& [name, text] : kShipped) test::WriteFile(programLib + "/" + name, text);
        test::WriteFile(programLib + "/readme.txt", "not a waveform\n");
    }
    void TearDown() override {
        Folders.Program = savedProgramFolder;
        Folders.Data = savedDataFolder;
    }
    // Each shipped file has its copy, byte for byte, in the user's folder,
    // except the names in `skip`.
    void ExpectCopies(const std::vector<std::string>& skip = {}) const {
        for (const auto& [name, text] : kShipped) {
            if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
            EXPECT_EQ(test::ReadFile(userLib + "/" + name), text) << name;
        }
    }

    // UPPER.LIB is copied with the others, so the extension match ignores case.
    const std::vector<std::pair<std::string, std::string>> kShipped{
        {"burst1.lib", "0\n255\n0\n"}, {"ramp.lib", "0\n(10)\n255\n"}, {"UPPER.LIB", "128\n"}};
    // Member initialisers run before SetUp, so these hold the folders from before the test changed
    // them.
    const std::string savedProgramFolder = Folders.Program;
    const std::string savedDataFolder = Folders.Data;
    test::TempHome home;
    std::string programLib, userLib;
};
}  // namespace

// The first call creates the folder and copies only the library files. After that, the user's
// edits and deletions are never undone.
TEST_F(ShippedLibraries, FirstUseMakesTheUsersFolderWithACopyOfEachShippedFile) {
    ASSERT_FALSE(fs::exists(userLib));
    EXPECT_EQ(LibDialogFolder(), userLib);
    ExpectCopies();
    EXPECT_FALSE(fs::exists(userLib + "/readme.txt"));
    // From then on the folder is the user's: changes and deletions stay.
    test::WriteFile(userLib + "/burst1.lib", "7\n");
    fs::remove(userLib + "/ramp.lib");
    EXPECT_EQ(LibDialogFolder(), userLib);
    EXPECT_EQ(test::ReadFile(userLib + "/burst1.lib"), "7\n");
    EXPECT_FALSE(fs::exists(userLib + "/ramp.lib"));
}

// A folder holding no library file gets the copies, and the user's other files are kept.
TEST_F(ShippedLibraries, AnExistingFolderWithoutLibraryFilesGetsThemBesideTheUsersOtherFiles) {
    fs::create_directories(userLib);
    test::WriteFile(userLib + "/notes.txt", "mine\n");
    EXPECT_EQ(LibDialogFolder(), userLib);
    ExpectCopies();
    EXPECT_EQ(test::ReadFile(userLib + "/notes.txt"), "mine\n");
}

// One library file of the user's is enough for no copies to be made and for that file to stay as
// it is.
TEST_F(ShippedLibraries, AFolderHoldingTheUsersOwnLibraryFileIsLeftAsItIs) {
    fs::create_directories(userLib);
    test::WriteFile(userLib + "/burst1.lib", "mine\n");
    EXPECT_EQ(LibDialogFolder(), userLib);
    EXPECT_EQ(test::ReadFile(userLib + "/burst1.lib"), "mine\n");
    EXPECT_FALSE(fs::exists(userLib + "/ramp.lib"));
}

// With no data folder, the program's lib folder is used and no user folder is made.
TEST_F(ShippedLibraries, WithoutADataFolderTheDialogsStartInTheProgramsFolder) {
    Folders.Data.clear();
    EXPECT_EQ(LibDialogFolder(), programLib);
    EXPECT_FALSE(fs::exists(home.Path() + "/lib"));
}
