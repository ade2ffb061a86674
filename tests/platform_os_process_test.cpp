// Starting programs: absolute paths only, an argument vector that no shell
// reads, the child's own working folder, PATH searched only in its absolute
// folders, failed starts reported with their reason, and none of the
// caller's descriptors passed on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <thread>

#include "platform/os/process.h"
#include "tests/support/program_fixture.h"

namespace {

namespace fs = std::filesystem;

// The fixture saves the current folder and restores it in the destructor, because some tests
// change into the temporary home.
class StartProgram : public ::testing::Test {
protected:
    StartProgram() : savedFolder_(fs::current_path()) {}
    ~StartProgram() override { fs::current_path(savedFolder_); }

    // Writes a /bin/sh script with the given body into the home folder and sets its mode (0755
    // unless given).
    std::string Program(const std::string& name, const std::string& body, mode_t mode = 0755) {
        const std::string path = home.Path() + "/" + name;
        test::WriteFile(path, "#!/bin/sh\n" + body);
        chmod(path.c_str(), mode);
        return path;
    }
    // Waits for the detached child's output file (the child is not ours to wait for).
    std::string WaitForFile(const std::string& path) {
        // Polls up to 500 times at 10 ms, about 5 s, for path + ".done", which each script touches
        // last. It then reads path whether or not the marker appeared.
        for (int i = 0; i < 500 && !fs::exists(path + ".done"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return test::ReadFile(path);
    }
    test::TempHome home;

private:
    fs::path savedFolder_;
};

TEST_F(StartProgram, RunsDetachedInItsFolderWithArgumentsTakenLiterally) {
    const std::string out = home.Path() + "/out.txt";
    // The script records its working folder, then each argument in brackets. Arguments containing
    // a space, $( ) and ; must arrive unchanged, and no file may appear in work, showing that no
    // shell read them.
    const std::string prog =
        Program("report", "pwd > \"" + out + "\"; for a in \"$@\"; do echo \"[$a]\" >> \"" + out + "\"; done; touch \"" +
                              out + ".done\"\n");
    fs::create_directories(home.Path() + "/work");
    ASSERT_TRUE(os::StartProgram({prog, {"a b", "$(touch pwned)", "; rm -rf x"}, home.Path() + "/work"}));
    EXPECT_EQ(WaitForFile(out), home.Path() + "/work\n[a b]\n[$(touch pwned)]\n[; rm -rf x]\n");
    EXPECT_FALSE(fs::exists(home.Path() + "/work/pwned"));
}

TEST_F(StartProgram, RefusesWhatIsNotAnAbsoluteExecutableFile) {
    const std::string plain = Program("plain", "exit 0\n", 0644);
    // After changing into home, "bare" and "./bare" name a real executable, yet both must be
    // refused because they are not absolute.
    fs::current_path(home.Path());
    Program("bare", "touch ran\n");
    EXPECT_FALSE(os::StartProgram({plain, {}, {}}));
    EXPECT_FALSE(os::StartProgram({"bare", {}, {}}));
    EXPECT_FALSE(os::StartProgram({"./bare", {}, {}}));
    EXPECT_FALSE(os::StartProgram({home.Path(), {}, {}}));  // a folder
    EXPECT_FALSE(os::IsExecutableFile(plain));
    EXPECT_TRUE(os::IsExecutableFile(home.Path() + "/bare"));
}

TEST_F(StartProgram, SystemProgramsAreFoundOnlyInAbsolutePathFolders) {
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    fs::create_directories(home.Path() + "/bin");
    const std::string real = Program("bin/tool", "exit 0\n");
    Program("tool", "exit 0\n");  // in the current folder
    fs::current_path(home.Path());
    // The empty entry, "." and relative "bin" are all skipped, so only the absolute <home>/bin
    // yields tool. With just ".:bin" nothing is found, and a name containing a slash also gives
    // "".
    setenv("PATH", (":.:bin:" + home.Path() + "/bin").c_str(), 1);
    EXPECT_EQ(os::FindSystemProgram("tool"), real);
    setenv("PATH", ".:bin", 1);
    EXPECT_EQ(os::FindSystemProgram("tool"), "");
    EXPECT_EQ(os::FindSystemProgram("bin/tool"), "");  // names only
    setenv("PATH", saved.c_str(), 1);
}

// Calls done every 5 ms until it returns true, or returns false once 10 s have passed.
bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(StartProgram, FailedStartsAreReportedWithTheirReason) {
    const std::string plain = Program("plain", "exit 0\n", 0600);
    const std::string ok = Program("ok", "exit 0\n");
    struct Case {
        os::ProgramStart request;
        int error;
    };
    // Expected errors: a missing file gives ENOENT, and a bare name or empty string gives EINVAL.
    // Mode 0600 gives EACCES, and a missing working folder gives ENOENT. The pid must be 0
    // whenever the start fails.
    const Case cases[] = {{{"/nonexistent/program", {}, {}}, ENOENT},
                          {{"true", {}, {}}, EINVAL},
                          {{"", {}, {}}, EINVAL},
                          {{plain, {}, {}}, EACCES},
                          {{ok, {}, home.Path() + "/no-such-folder"}, ENOENT}};
    for (const Case& c : cases) {
        const os::StartResult r = os::StartProgramDetached(c.request);
        EXPECT_FALSE(r.started) << c.request.program;
        EXPECT_EQ(r.error, c.error) << c.request.program;
        EXPECT_EQ(r.pid, 0) << c.request.program;
    }
}

TEST_F(StartProgram, ReportsTheIdOfTheStartedProgramUntilItEnds) {
    const std::string flag = home.Path() + "/go";
    // The script loops until the flag file exists, so the process must exist at first and end
    // within 10 s of the flag being written.
    const std::string prog = Program("waiter", "while [ ! -e \"" + flag + "\" ]; do sleep 0.01; done\n");
    const os::StartResult r = os::StartProgramDetached({prog, {}, {}});
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_TRUE(os::ProcessExists(r.pid));
    test::WriteFile(flag, "");
    EXPECT_TRUE(WaitFor([&] { return !os::ProcessExists(r.pid); }));
}

TEST_F(StartProgram, TheCallersDescriptorsAreNotPassedOn) {
    const std::string out = home.Path() + "/fd";
    // The script checks /proc/self/fd/<fd>. "closed" shows the descriptor was not inherited even
    // though it lacks O_CLOEXEC.
    const int fd = open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
    ASSERT_GE(fd, 3);
    const std::string prog = Program("fds", "if [ -e /proc/self/fd/" + std::to_string(fd) + " ]; then echo open > \"" +
                                                out + "\"; else echo closed > \"" + out + "\"; fi; touch \"" +
                                                out + ".done\"\n");
    ASSERT_TRUE(os::StartProgramDetached({prog, {}, {}}).started);
    EXPECT_EQ(WaitForFile(out), "closed\n");
    close(fd);
}

TEST(ProcessExists, OwnProcessYesNonsenseIdsNo) {
    EXPECT_TRUE(os::ProcessExists(getpid()));
    // 0, -1 and the very large id 0x7FFFFFF0 must all read as no process.
    EXPECT_FALSE(os::ProcessExists(0));
    EXPECT_FALSE(os::ProcessExists(-1));
    EXPECT_FALSE(os::ProcessExists(0x7FFFFFF0));
}

}  // namespace
