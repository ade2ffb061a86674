/*
 * Tests IniFile reading and writing, together with the home-folder helpers. Checks read back
 * through a fresh IniFile on the same path, so they see what reached the disk. The file covers
 * case-blind names, defaults for bad or out-of-form values, and keeping unknown lines. It also
 * covers refused writes that leave the old file whole, batching that writes once at EndBatch, and
 * writes through symbolic links. The home-folder checks run with HOME and the XDG variables unset.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/os/folders.h"
#include "platform/os/ini_file.h"
#include "tests/support/program_fixture.h"

namespace {
// path is built from home, which is declared first and so constructed first. Swapping the two
// members would call Path on an unconstructed home.
struct IniFixture : ::testing::Test {
    test::TempHome home;
    std::string path = home.Path() + "/t.ini";
};
}  // namespace

// Names match regardless of case: written as "Menu"/"Hide_Scope", they are found as
// "menu"/"Hide_scope". A write spelled "HIDE_SCOPE" changes the value but keeps the first
// spelling, as ReadSection shows.
TEST_F(IniFixture, SectionsAndKeysMatchWithoutCase) {
    os::IniFile ini(path);
    ini.WriteBool("Menu", "Hide_Scope", true);
    os::IniFile again(path);
    EXPECT_TRUE(again.ReadBool("menu", "Hide_scope", false));
    EXPECT_TRUE(again.SectionExists("MENU"));
    // Writing under another spelling replaces the value in place.
    again.WriteInteger("MENU", "HIDE_SCOPE", 0);
    EXPECT_EQ(os::IniFile(path).ReadSection("Menu"), std::vector<std::string>{"Hide_Scope"});
    EXPECT_FALSE(os::IniFile(path).ReadBool("Menu", "hide_scope", true));
}

TEST_F(IniFixture, MalformedOrMissingValuesGiveTheDefault) {
    // The file holds one case per key. "12x" has trailing text, so it gives 5, and empty gives 5.
    // "$1F" is read as hex 31, and " -7 " with spaces as -7. 99999999999 is beyond int range and
    // gives 5. ReadFloat takes "2,5" as 2.5.
    test::WriteFile(path, "[A]\r\nnum=12x\r\nempty=\r\nhex=$1F\r\nneg= -7 \r\nflt=2,5\r\nbig=99999999999\r\n");
    os::IniFile ini(path);
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"num", 5}, {"empty", 5}, {"hex", 31}, {"neg", -7}, {"missing", 5}, {"big", 5}};
    for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("A", c.key, 5), c.expected) << c.key;
    EXPECT_DOUBLE_EQ(ini.ReadFloat("A", "flt", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("A", "num", 1.5), 1.5);
    // ReadBool gives true for -7, so any nonzero integer reads as true.
    EXPECT_TRUE(ini.ReadBool("A", "neg", false));  // nonzero is true
}

TEST_F(IniFixture, UnknownSectionsKeysAndCommentsAreKept) {
    // Starts from existing text, then updates one key and adds a section. The comment line, the
    // unknown section and the unknown key foo must survive. Skin changes in place next to foo, and
    // the new section appears as "[New]" followed by "k=2".
    test::WriteFile(path, "; a comment\r\n[Other]\r\nx=1\r\n[Menu]\r\nSkin=3\r\nfoo=bar\r\n");
    os::IniFile ini(path);
    ini.WriteInteger("Menu", "Skin", 5);
    ini.WriteInteger("New", "k", 2);
    const std::string text = test::ReadFile(path);
    EXPECT_NE(text.find("; a comment"), std::string::npos);
    EXPECT_NE(text.find("[Other]\r\nx=1"), std::string::npos);
    EXPECT_NE(text.find("Skin=5\r\nfoo=bar"), std::string::npos);
    EXPECT_NE(text.find("[New]\r\nk=2"), std::string::npos);
}

TEST_F(IniFixture, EraseSectionAndDeleteKey) {
    os::IniFile ini(path);
    ini.WriteString("A", "a", "1");
    ini.WriteString("A", "b", "2");
    ini.WriteString("B", "c", "3");
    // The lower-case names still match the sections A and B, since matching ignores case.
    ini.DeleteKey("a", "A");
    ini.EraseSection("b");
    os::IniFile again(path);
    EXPECT_EQ(again.ReadSection("A"), std::vector<std::string>{"b"});
    EXPECT_FALSE(again.SectionExists("B"));
}

TEST_F(IniFixture, FailedWriteKeepsTheOldFileWholeAndIsReported) {
    // As root, folder permissions do not stop the write, so a missing parent folder provides the
    // failure instead.
    if (geteuid() == 0) {
        // Root ignores folder permissions; remove the folder instead.
        os::IniFile ini(home.Path() + "/gone/t.ini");
        EXPECT_FALSE(ini.WriteInteger("A", "x", 1));
        EXPECT_TRUE(ini.WriteFailed());
        EXPECT_FALSE(ini.LastError().empty());
        return;
    }
    const std::string dir = home.Path() + "/ro";
    std::filesystem::create_directories(dir);
    const std::string p = dir + "/t.ini";
    test::WriteFile(p, "[A]\r\nx=1\r\n");
    // Only the folder loses write permission; t.ini itself is untouched. The test expects the
    // write to fail anyway and the old bytes to remain.
    chmod(dir.c_str(), 0555);
    os::IniFile ini(p);
    EXPECT_FALSE(ini.WriteInteger("A", "x", 2));
    EXPECT_TRUE(ini.WriteFailed());
    // Write permission is restored before the file is read back.
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(test::ReadFile(p), "[A]\r\nx=1\r\n");
}

TEST_F(IniFixture, BatchWritesOnceAtTheEnd) {
    os::IniFile ini(path);
    ini.BeginBatch();
    ini.WriteInteger("A", "x", 1);
    // Between BeginBatch and EndBatch nothing reaches the disk, so the file does not exist yet.
    // EndBatch then writes both keys and returns true.
    EXPECT_FALSE(os::FileExists(path));
    ini.WriteInteger("A", "y", 2);
    EXPECT_TRUE(ini.EndBatch());
    os::IniFile again(path);
    EXPECT_EQ(again.ReadInteger("A", "x", 0), 1);
    EXPECT_EQ(again.ReadInteger("A", "y", 0), 2);
}

// ---- settings files behind symbolic links ----

namespace {
namespace fs = std::filesystem;

struct LinkCase {
    const char* name;
    // The link as written into the file system: absolute, relative to the
    // link's folder, or a chain of two links.
    enum Kind { Absolute, Relative, Chain } kind;
    bool targetExists;
};

// Lets gtest show a LinkCase by its name in failure messages.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// Names in a folder other than the ini files the program wrote itself.
std::vector<std::string> Names(const std::string& dir) {
    // Lists every entry in the folder, sorted, so a test can compare the whole folder against an
    // exact vector.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Combines the fixture's temporary home and path with a LinkCase parameter for each instance.
class IniBehindLink : public IniFixture, public ::testing::WithParamInterface<LinkCase> {};
}  // namespace

TEST_P(IniBehindLink, WritesGoToTheTargetAndTheLinkStays) {
    const LinkCase c = GetParam();
    // The settings folder holds a link to a file kept elsewhere (a dotfiles
    // folder under version control, say).
    const std::string settings = home.Path() + "/settings";
    const std::string store = home.Path() + "/store";
    fs::create_directories(settings);
    fs::create_directories(store);
    const std::string target = store + "/Orvex.ini";
    // The target is created only when targetExists. Otherwise the link dangles, and the first
    // write must create the file at the target.
    if (c.targetExists) test::WriteFile(target, "[Colors]\r\nCh1=255\r\n");
    const std::string link = settings + "/Orvex.ini";
    switch (c.kind) {
        case LinkCase::Absolute: fs::create_symlink(target, link); break;
        // A relative link resolves against the link's own folder, settings, so it reaches
        // store/Orvex.ini.
        case LinkCase::Relative: fs::create_symlink("../store/Orvex.ini", link); break;
        case LinkCase::Chain:
            fs::create_symlink(target, store + "/middle.ini");
            // The chain runs from the settings link to store/middle.ini, then on to the target.
            fs::create_symlink("../store/middle.ini", link);
            break;
    }

    os::IniFile ini(link);
    EXPECT_EQ(ini.ReadInteger("Colors", "Ch1", 0), c.targetExists ? 255 : 0);
    // Two writes in a row check that the link is still honoured after the first write has already
    // been made.
    ASSERT_TRUE(ini.WriteInteger("Status", "Running", 1)) << ini.LastError();
    ASSERT_TRUE(ini.WriteInteger("Status", "Running", 0)) << ini.LastError();

    // The name must still be a link, and the target must hold Running=0, plus Ch1=255 when it had
    // that before.
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a plain file";
    const std::string text = test::ReadFile(target);
    EXPECT_NE(text.find("Running=0"), std::string::npos) << text;
    if (c.targetExists) {
        EXPECT_NE(text.find("Ch1=255"), std::string::npos) << text;
    }
    // No temporary file is left behind in either folder.
    EXPECT_EQ(Names(settings), std::vector<std::string>{"Orvex.ini"});
    const auto storeNames = Names(store);
    for (const auto& n : storeNames) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
}

// The name generator labels each instance by its name field, for example "ChainOfTwo".
INSTANTIATE_TEST_SUITE_P(Links, IniBehindLink,
                         ::testing::Values(LinkCase{"Absolute", LinkCase::Absolute, true},
                                           LinkCase{"Relative", LinkCase::Relative, true},
                                           LinkCase{"ChainOfTwo", LinkCase::Chain, true},
                                           LinkCase{"TargetNotYetThere", LinkCase::Absolute, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFixture, ALoopOfLinksIsAFailedWriteNotAReplacedLink) {
    const std::string a = home.Path() + "/a.ini", b = home.Path() + "/b.ini";
    // a.ini and b.ini point at each other, so resolving either never ends. The write must fail and
    // leave both links in place.
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    os::IniFile ini(a);
    EXPECT_FALSE(ini.WriteInteger("A", "x", 1));
    EXPECT_TRUE(ini.WriteFailed());
    EXPECT_TRUE(fs::is_symlink(a));
    EXPECT_TRUE(fs::is_symlink(b));
}

TEST_F(IniFixture, ASettingsFileThatIsAFolderIsAFailedWrite) {
    // The settings name is a folder. The write must fail with "it is a folder" in LastError, and
    // afterwards the home may hold only Documents and t.ini.
    fs::create_directories(path);
    os::IniFile ini(path);
    EXPECT_FALSE(ini.WriteInteger("A", "x", 1));
    EXPECT_TRUE(ini.WriteFailed());
    EXPECT_NE(ini.LastError().find("it is a folder"), std::string::npos) << ini.LastError();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Names(home.Path()), (std::vector<std::string>{"Documents", "t.ini"}))
        << "no temporary file left";
}

TEST_F(IniFixture, AReadOnlySettingsFileIsNotReplaced) {
    // Root bypasses mode 0444, so the check is skipped there.
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    test::WriteFile(path, "[A]\r\nx=1\r\n");
    // The file is read-only while its folder stays writable. The test expects the write refused
    // and the bytes unchanged.
    chmod(path.c_str(), 0444);
    os::IniFile ini(path);
    EXPECT_FALSE(ini.WriteInteger("A", "x", 2));
    EXPECT_EQ(test::ReadFile(path), "[A]\r\nx=1\r\n");
}

// ---- the home folder ----

namespace {
// HOME and the XDG variables unset for one test.
class NoHomeVariables : public ::testing::Test {
protected:
    // Each variable's value is saved (nullopt when unset) before it is unset. The destructor sets
    // back only those that had a value, so a variable unset before the test stays unset.
    NoHomeVariables() {
        for (const char* v : kVars) {
            const char* old = std::getenv(v);
            saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
    }
    ~NoHomeVariables() override {
        for (const auto& [name, value] : saved_)
            if (value) setenv(name, value->c_str(), 1);
    }
    static constexpr const char* kVars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// This user's home folder as the user database has it.
std::string DatabaseHome() {
    // getpwuid looks up the real user id. A null entry or a null pw_dir yields "".
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}
}  // namespace

TEST_F(NoHomeVariables, TheUserDatabaseGivesTheHomeFolder) {
    const std::string home = DatabaseHome();
    // The test skips unless the database gives an absolute home.
    if (home.empty() || home[0] != '/') GTEST_SKIP() << "this user has no home in the user database";
    EXPECT_EQ(os::HomeFolder(), home);
    // With no variables set, app data must be home + "/.config" and Documents must start with home
    // + "/". App data must also not start with /tmp.
    EXPECT_EQ(os::LocalAppDataFolder(), home + "/.config");
    EXPECT_EQ(os::DocumentsFolder().rfind(home + "/", 0), 0u) << os::DocumentsFolder();
    EXPECT_NE(os::LocalAppDataFolder().rfind("/tmp", 0), 0u);
}

TEST_F(NoHomeVariables, AUserWithoutAHomeGetsNoFolderAtAll) {
    // A user the database does not know (a container's arbitrary uid).
    if (geteuid() != 0) GTEST_SKIP() << "needs root to take on an unknown user id";
    // A forked child takes on user and group 54321 and writes the three folders into a pipe. This
    // leaves the test process's own identity unchanged.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // setgid comes first because, once the uid is no longer root, changing the group would be
        // refused. Exit code 2 makes the status check below fail.
        if (setgid(54321) != 0 || setuid(54321) != 0) _exit(2);
        const std::string got = "[" + os::HomeFolder() + "][" + os::LocalAppDataFolder() + "][" +
                                os::DocumentsFolder() + "]";
        [[maybe_unused]] const ssize_t n = write(fds[1], got.data(), got.size());
        _exit(0);
    }
    // The parent closes its write end, so read returns 0 once the child exits and the loop ends.
    close(fds[1]);
    std::string got;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) got.append(buf, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // All three folders must come back empty, giving exactly "[][][]".
    EXPECT_EQ(got, "[][][]") << "never a shared folder such as /tmp";
}
