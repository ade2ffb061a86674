// Opening files for reading without ever waiting on them, and the stream
// over the opened file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/file_read.h"
#include "platform/os/folders.h"
#include "platform/os/ini_file.h"
#include "tests/support/program_fixture.h"
#include "tests/support/special_files.h"

namespace {

// Each test gets a fresh test::TempHome, and Path joins a bare name onto its folder with a slash,
// so every file a test makes lives under that folder.
struct FileRead : ::testing::Test {
    test::TempHome home;
    std::string Path(const std::string& name) const { return home.Path() + "/" + name; }
};

// 1 << 20 is 1,048,576 bytes; the refusal text for this limit is expected to read "it is larger
// than 1 MB".
constexpr std::uint64_t kOneMB = std::uint64_t(1) << 20;

}  // namespace

// For each special kind, InputFile::Open with the 1 MB limit and ReadFileBounded must refuse with
// the same status and reason and leave the special file as it was. Afterwards a 2 GiB sparse file
// must open when no limit is given.
TEST_F(FileRead, OnlyARegularFileWithinTheLimitIsOpened) {
    // One row per kind gives the status Open must return, whether NotAFile should be true, and the
    // exact Reason text. Only the sparse file counts as a file, and it is refused for its size
    // rather than its kind.
    struct Case {
        test::SpecialFile kind;
        os::ReadStatus status;
        bool notAFile;
        const char* reason;
    } cases[] = {
        {test::SpecialFile::NamedPipe, os::ReadStatus::CannotOpen, true, "it is a named pipe"},
        {test::SpecialFile::LinkToDevZero, os::ReadStatus::CannotOpen, true, "it is a device"},
        {test::SpecialFile::Sparse2GB, os::ReadStatus::TooLarge, false, "it is larger than 1 MB"},
        {test::SpecialFile::Folder, os::ReadStatus::CannotOpen, true, "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::SpecialFileName(c.kind));
        const std::string path = Path("special");
        test::MakeSpecialFile(path, c.kind);
        os::InputFile in;
        EXPECT_EQ(in.Open(path, kOneMB), c.status);
        // After any refusal the stream reports closed and not good. Missing stays false because
        // the name does exist.
        EXPECT_FALSE(in.IsOpen());
        EXPECT_FALSE(in.good());
        EXPECT_EQ(in.NotAFile(), c.notAFile);
        EXPECT_FALSE(in.Missing());
        EXPECT_EQ(in.Reason(), c.reason);
        // The whole-file reader refuses it the same way and leaves the text.
        std::string bytes = "kept";
        // The string starts as "kept", so the check proves that a refused read neither clears nor
        // overwrites the caller's buffer.
        EXPECT_EQ(os::ReadFileBounded(path, std::size_t(kOneMB), bytes), c.status);
        EXPECT_EQ(bytes, "kept");
        // Both refused attempts must have left the special file exactly as MakeSpecialFile made
        // it.
        EXPECT_TRUE(test::SpecialFileIntact(path, c.kind));
    }
    // Without a limit the large file opens; its bytes are the zeros it holds.
    test::MakeSpecialFile(Path("big"), test::SpecialFile::Sparse2GB);
    os::InputFile big;
    // Open is called with only a path here, and a 2 GiB file must then succeed, so the
    // one-argument form imposes no 1 MB limit.
    ASSERT_EQ(big.Open(Path("big")), os::ReadStatus::Ok);
    // 2 << 30 is 2,147,483,648 bytes, one past the largest signed 32-bit value, so Size and seekg
    // must carry 64-bit offsets.
    EXPECT_EQ(big.Size(), std::uint64_t(2) << 30);
    // The test seeks two bytes before the end and asks for four. Only 2 bytes remain, so gcount
    // must be 2, and both bytes read from the sparse hole are zeros.
    big.seekg(std::streamoff(big.Size()) - 2);
    char tail[4] = {1, 1, 1, 1};
    big.read(tail, 4);
    EXPECT_EQ(big.gcount(), 2);
    EXPECT_EQ(std::string(tail, 2), std::string(2, '\0'));
}

// The same InputFile is reused: a missing name and the empty name each give CannotOpen with
// Missing true. A later Open on a real file must succeed despite those earlier failures.
TEST_F(FileRead, MissingFileAndLimitBoundary) {
    os::InputFile in;
    EXPECT_EQ(in.Open(Path("none")), os::ReadStatus::CannotOpen);
    EXPECT_TRUE(in.Missing());
    EXPECT_EQ(in.Open(""), os::ReadStatus::CannotOpen);
    EXPECT_TRUE(in.Missing());
    test::WriteFile(Path("ten"), "0123456789");
    // The limit is inclusive: the 10-byte file fails at 9 and opens at 10. A small limit is worded
    // in bytes ("9 bytes"), where the 1 MB limit read "1 MB".
    EXPECT_EQ(in.Open(Path("ten"), 9), os::ReadStatus::TooLarge);
    EXPECT_EQ(in.Reason(), "it is larger than 9 bytes");
    ASSERT_EQ(in.Open(Path("ten"), 10), os::ReadStatus::Ok);
    EXPECT_EQ(in.Size(), 10u);
    std::string bytes;
    EXPECT_EQ(os::ReadFileBounded(Path("ten"), 10, bytes), os::ReadStatus::Ok);
    EXPECT_EQ(bytes, "0123456789");
    // bytes still holds the earlier successful read, so a TooLarge refusal leaves the output
    // string untouched.
    EXPECT_EQ(os::ReadFileBounded(Path("ten"), 9, bytes), os::ReadStatus::TooLarge);
    EXPECT_EQ(bytes, "0123456789");
}

// The stream over the descriptor answers every read, seek and tell as the
// standard file stream does, across its 64 KiB buffer.
TEST_F(FileRead, StreamReadsSeeksAndTellsAsAFileStreamDoes) {
    // The loop builds about 300,000 bytes of multiples of 7919. Each is followed by a tab, or by
    // "\r\n" when i is a multiple of 5 (i = 0, 5, 10, ...). Reads, getline and ignore therefore
    // cross several 64 KiB buffer edges.
    std::string text;
    for (int i = 0; text.size() < 300000; ++i) text += std::to_string(i * 7919) + (i % 5 ? "\t" : "\r\n");
    const std::string path = Path("lines.txt");
    test::WriteFile(path, text);
    os::InputFile ours;
    ASSERT_EQ(ours.Open(path), os::ReadStatus::Ok);
    // Binary mode keeps the \r bytes intact on the reference side, so offsets and texts compare
    // one to one.
    std::ifstream theirs(path, std::ios::binary);
    // The steps are chosen to meet buffer edges. "s 65530" then "r 12" straddles 65536, and "c
    // -20" steps back across it. "e -5" then "r 100" gets only 5 bytes and sets eof and fail,
    // which the following "s 0" clears.
    struct Step {
        char op;  // r read n, s seek to n, e seek n from the end, c seek n on, l getline, i ignore past n '\n's
        long long n;
    } steps[] = {{'r', 10},     {'l', 0},   {'r', 70000}, {'s', 65530}, {'r', 12},   {'c', -20}, {'l', 0},
                 {'i', 3},      {'r', 200000}, {'e', -5}, {'r', 100},   {'s', 0},    {'c', 131072},
                 {'r', 65536}, {'e', 0},   {'r', 1}};
    // Each step makes the same call on both streams. The text, eof, fail and tellg must then
    // agree; after a failed read the standard tellg gives -1, so ours must also give -1.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.op) + " " + std::to_string(s.n));
        std::string a, b;
        switch (s.op) {
            case 'r':
                a.resize(std::size_t(s.n));
                b.resize(std::size_t(s.n));
                ours.read(a.data(), s.n);
                theirs.read(b.data(), s.n);
                // Shrinking each string to its gcount means a short read at end of file compares
                // only the bytes actually delivered.
                a.resize(std::size_t(ours.gcount()));
                b.resize(std::size_t(theirs.gcount()));
                break;
            case 's':
                // Seeks by 's' and 'e' clear first because seekg does nothing while failbit is
                // set. The 'c' steps come only after steps that leave both streams good.
                ours.clear(), theirs.clear();
                ours.seekg(s.n), theirs.seekg(s.n);
                break;
            case 'e':
                ours.clear(), theirs.clear();
                ours.seekg(s.n, std::ios::end), theirs.seekg(s.n, std::ios::end);
                break;
            case 'c':
                ours.seekg(s.n, std::ios::cur), theirs.seekg(s.n, std::ios::cur);
                break;
            case 'l':
                // getline stops at '\n' and keeps the preceding '\r', so both sides must return
                // identical "\r"-ended lines.
                std::getline(ours, a), std::getline(theirs, b);
                break;
            case 'i':
                // Each round skips up to 1 MiB, stopping after the next '\n', so "i 3" moves past
                // three line ends.
                for (int k = 0; k < s.n; ++k) ours.ignore(1 << 20, '\n'), theirs.ignore(1 << 20, '\n');
                break;
        }
        EXPECT_EQ(a, b);
        EXPECT_EQ(ours.eof(), theirs.eof());
        EXPECT_EQ(ours.fail(), theirs.fail());
        EXPECT_EQ(std::streamoff(ours.tellg()), std::streamoff(theirs.tellg()));
    }
    // Closed, the stream reads nothing.
    ours.Close();
    EXPECT_FALSE(ours.IsOpen());
    char c = 'x';
    EXPECT_EQ(ours.read(&c, 1).gcount(), 0);
    EXPECT_EQ(c, 'x');
}

// A settings file that cannot be read reads as empty, says why, and is
// never written over.
TEST_F(FileRead, IniFileThatCannotBeReadIsLeftAsItIs) {
    // Every kind in test::kSpecialFiles is made at the settings name, and IniFile must treat it as
    // unreadable. Reads give their defaults (7 here), and a single write and a batch both fail.
    // The error is the read reason plus ", so it was left as it is", and the special file stays
    // intact.
    for (test::SpecialFile kind : test::kSpecialFiles) {
        SCOPED_TRACE(test::SpecialFileName(kind));
        const std::string path = Path("Orvex.ini");
        test::MakeSpecialFile(path, kind);
        os::IniFile ini(path);
        EXPECT_TRUE(ini.ReadFailed());
        EXPECT_FALSE(ini.ReadError().empty());
        EXPECT_TRUE(ini.ReadSections().empty());
        EXPECT_EQ(ini.ReadInteger("Status", "Running", 7), 7);
        EXPECT_FALSE(ini.WriteBool("Status", "Running", true));
        EXPECT_TRUE(ini.WriteFailed());
        EXPECT_EQ(ini.LastError(), ini.ReadError() + ", so it was left as it is");
        // A batched write must fail as well: EndBatch and UpdateFile both report false.
        ini.BeginBatch();
        ini.WriteInteger("Menu", "Skin", 2);
        EXPECT_FALSE(ini.EndBatch());
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_TRUE(test::SpecialFileIntact(path, kind));
    }
    // A missing file is a first start: nothing failed, the first write makes it.
    os::IniFile fresh(Path("new.ini"));
    EXPECT_FALSE(fresh.ReadFailed());
    EXPECT_TRUE(fresh.WriteInteger("Menu", "Skin", 2));
    EXPECT_EQ(os::IniFile(Path("new.ini")).ReadInteger("Menu", "Skin", 0), 2);
}

// The head is 17 bytes, so the ';' comment carries kMaxBytes - 17 'x' bytes and the file is
// exactly kMaxBytes long; Skin still reads 4 then. One more byte makes ReadFailed true and every
// key give its default.
TEST_F(FileRead, IniFileUpToItsLimitIsRead) {
    // A key, then a comment that pads the file to exactly the limit.
    const std::string head = "[Menu]\r\nSkin=4\r\n;";
    const std::string path = Path("padded.ini");
    test::WriteFile(path, head + std::string(std::size_t(os::IniFile::kMaxBytes) - head.size(), 'x'));
    EXPECT_EQ(os::IniFile(path).ReadInteger("Menu", "Skin", 0), 4);
    test::WriteFile(path, head + std::string(std::size_t(os::IniFile::kMaxBytes) - head.size() + 1, 'x'));
    const os::IniFile over(path);
    EXPECT_TRUE(over.ReadFailed());
    EXPECT_EQ(over.ReadError(), "it is larger than 1 MB");
    EXPECT_EQ(over.ReadInteger("Menu", "Skin", 0), 0);
}

// ReadIntegerIn returns the stored value only when it parses and lies in [0, 255], inclusive at
// both ends. Here 0 and 255 come back, while -1, 256, 99999, "abc" and a missing key all give 124.
TEST_F(FileRead, IniValueOutsideItsRangeGivesTheDefault) {
    const std::string path = Path("r.ini");
    test::WriteFile(path, "[C]\r\nlow=-1\r\nzero=0\r\ntop=255\r\nover=256\r\nhuge=99999\r\nword=abc\r\n");
    const os::IniFile ini(path);
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"low", 124}, {"zero", 0}, {"top", 255}, {"over", 124}, {"huge", 124}, {"word", 124},
                 {"missing", 124}};
    for (const Case& c : cases) EXPECT_EQ(ini.ReadIntegerIn("C", c.key, 124, 0, 255), c.expected) << c.key;
}

// Writing a file whole never takes the place of a named pipe, a device or a
// folder, also when the name is a link to one.
TEST_F(FileRead, WholeFileWriteLeavesAnythingButARegularFile) {
    // The pipe, a link to the pipe, and a folder are each refused with an error text. For the
    // link, the text names what it leads to ("not a regular file"), not the link itself.
    const std::string pipe = Path("pipe");
    test::MakeSpecialFile(pipe, test::SpecialFile::NamedPipe);
    std::filesystem::create_symlink(pipe, Path("to-pipe"));
    const std::string folder = Path("folder");
    test::MakeSpecialFile(folder, test::SpecialFile::Folder);
    struct Case {
        std::string path;
        const char* error;
    } cases[] = {{pipe, "it is not a regular file"}, {Path("to-pipe"), "it is not a regular file"},
                 {folder, "it is a folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(os::WriteFileReplacing(c.path, "x", error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_TRUE(test::SpecialFileIntact(pipe, test::SpecialFile::NamedPipe));
    EXPECT_TRUE(std::filesystem::is_symlink(Path("to-pipe")));
    EXPECT_TRUE(test::SpecialFileIntact(folder, test::SpecialFile::Folder));
    // After the refused writes, no name containing ".tmp" may remain in the home folder.
    for (const auto& e : std::filesystem::directory_iterator(home.Path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "temporary file left: " << e.path();
}
