// The real program on the offscreen window system, ended by a signal as a
// logout, `kill` or Ctrl+C in its terminal would: it closes properly and
// leaves its settings file with the running marker cleared, so the next
// start does not ask whether other software is active.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/qt/qt_test_support.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using test::ReadText;
using test::WaitFor;

class RealProgram {
public:
    RealProgram() {
        std::string tmpl = (fs::temp_directory_path() / "lumetra-signal-XXXXXX").string();
        home_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~RealProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        if (!home_.empty()) fs::remove_all(home_, ec);
    }

    fs::path Ini() const { return fs::path(home_) / ".config/Tarnwick/Orvex/Orvex.ini"; }

    bool Start() {
        std::vector<std::string> env = {
            "HOME=" + home_,
            "XDG_CONFIG_HOME=" + home_ + "/.config",
            "XDG_DOCUMENTS_DIR=" + home_ + "/Documents",
            "QT_QPA_PLATFORM=offscreen",
            "PATH=/usr/bin:/bin",
        };
        // The program's shared-memory blocks carry this test process's suffix,
        // so they never meet another program's, and the test process removes
        // them at its end when the program was killed.
        if (const char* suffix = std::getenv("LUMETRA_SHM_SUFFIX"))
            env.push_back(std::string("LUMETRA_SHM_SUFFIX=") + suffix);
        return test::SpawnProgram(LUMETRA_PROGRAM, std::move(env), pid_);
    }

    // Waits for the program to end; its wait status, or -1 when it did not.
    int WaitForExit(double seconds) { return test::WaitForExit(pid_, seconds); }

    pid_t Pid() const { return pid_; }

private:
    std::string home_;
    pid_t pid_ = -1;
};

struct SignalCase {
    const char* name;
    int signal;
    // How long the program runs before the signal: during the start-up
    // dialogs, or before its window system loop has run at all.
    int afterMs;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

// Each case in a test process of its own: the program could outlive the test.
class RealProgramSignalOwnProcess : public ::testing::TestWithParam<SignalCase> {};

TEST_P(RealProgramSignalOwnProcess, ClosesAndClearsTheRunningMarker) {
    const SignalCase c = GetParam();
    RealProgram p;
    ASSERT_TRUE(p.Start());
    // The marker is on disk while the program runs.
    ASSERT_TRUE(WaitFor([&] { return ReadText(p.Ini()).find("Running=1") != std::string::npos; }, 30))
        << "the program did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMs));

    ASSERT_EQ(kill(p.Pid(), c.signal), 0);
    const int status = p.WaitForExit(30);
    ASSERT_NE(status, -1) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status)) << "it ended by the signal itself instead of closing";
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const std::string ini = ReadText(p.Ini());
    EXPECT_NE(ini.find("Running=0"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("Running=1"), std::string::npos) << ini;
}

INSTANTIATE_TEST_SUITE_P(Signals, RealProgramSignalOwnProcess,
                         ::testing::Values(SignalCase{"TermDuringStartupDialogs", SIGTERM, 1500},
                                           SignalCase{"TermAtOnce", SIGTERM, 0},
                                           SignalCase{"IntDuringStartupDialogs", SIGINT, 1500},
                                           SignalCase{"HupDuringStartupDialogs", SIGHUP, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

// An instrument settings file that is a named pipe nobody writes to, or a
// link to an endless device, neither holds the start-up nor keeps the
// signal from closing the program; the file is left as it was.
class RealProgramSpecialIni : public ::testing::TestWithParam<bool> {};

TEST_P(RealProgramSpecialIni, StartsAndClosesOnTerm) {
    const bool pipe = GetParam();
    RealProgram p;
    fs::create_directories(p.Ini().parent_path());
    if (pipe)
        ASSERT_EQ(mkfifo(p.Ini().c_str(), 0644), 0);
    else
        fs::create_symlink("/dev/zero", p.Ini());
    ASSERT_TRUE(p.Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(p.Pid(), SIGTERM), 0);
    const int status = p.WaitForExit(30);
    ASSERT_NE(status, -1) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "it ended by the signal itself instead of closing";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The generator's settings were written on the way out: the program ran
    // and closed as File > Exit closes it.
    EXPECT_NE(ReadText(p.Ini().parent_path() / "Pomwell.ini").find("Status=1"), std::string::npos);
    if (pipe)
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(p.Ini())));
    else
        EXPECT_EQ(fs::read_symlink(p.Ini()), "/dev/zero");
}

INSTANTIATE_TEST_SUITE_P(Kinds, RealProgramSpecialIni, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "NamedPipe" : "LinkToDevZero"); });

}  // namespace
