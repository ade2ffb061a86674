// The real program on the offscreen window system, asked to close while it
// is still starting (the control library's close request, which closes the
// main window as File > Exit does): it ends normally, writes its settings
// with the running marker cleared and removes its shared-memory objects.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/shared_blocks.h"
#include "bridge/shared_layout.h"

#include "tests/qt/qt_test_support.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using test::ReadText;
using test::WaitFor;

bool ObjectExists(shm::BlockId id) {
    const int fd = shm_open(shm::BlockName(id).c_str(), O_RDONLY, 0);
    if (fd >= 0) close(fd);
    return fd >= 0 || errno != ENOENT;
}

// The program in a fresh home, with shared-memory names of its own.
class StartingProgram {
public:
    StartingProgram() : suffix_("startclose" + std::to_string(getpid())) {
        std::string tmpl = (fs::temp_directory_path() / "lumetra-startclose-XXXXXX").string();
        home_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
        fs::create_directories(fs::path(home_) / ".config/Tarnwick/Orvex");
        // Demo mode: the start-up's third tick shows its message (and would
        // wait there for the user).
        std::ofstream(Ini(), std::ios::binary) << "[Hardware]\r\nDemoMode=1\r\n";
        setenv("LUMETRA_SHM_SUFFIX", suffix_.c_str(), 1);
    }
    ~StartingProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        quorra.Close();
        unsetenv("LUMETRA_SHM_SUFFIX");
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
            "LUMETRA_SHM_SUFFIX=" + suffix_,
        };
        return test::SpawnProgram(LUMETRA_PROGRAM, std::move(env), pid_);
    }

    // Waits for the program to end; its wait status, or -1 when it did not.
    int WaitForExit(double seconds) { return test::WaitForExit(pid_, seconds); }

    pid_t Pid() const { return pid_; }
    // "QuorraData", mapped by the test as the control library maps it.
    shm::SharedBlock quorra;

private:
    std::string suffix_;
    std::string home_;
    pid_t pid_ = -1;
};

struct CloseCase {
    const char* name;
    // Whether the request waits until the program's bridge runs (its
    // process id in the block); otherwise it is there before the program
    // has opened the blocks.
    bool oncePresent;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class RealProgramCloseDuringStartup : public ::testing::TestWithParam<CloseCase> {};

TEST_P(RealProgramCloseDuringStartup, EndsNormallyAndLeavesNothingBehind) {
    StartingProgram p;
    ASSERT_TRUE(p.quorra.Open(shm::BlockId::Quorra));
    ASSERT_TRUE(p.Start());
    if (GetParam().oncePresent) {
        ASSERT_TRUE(WaitFor([&] { return p.quorra.Get(shm::quorra::kProgramPid) == p.Pid(); }, 30))
            << "the program did not start";
    }
    p.quorra.Release(shm::quorra::kCloseRequest, p.Pid());

    const int status = p.WaitForExit(30);
    ASSERT_NE(status, -1) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status)) << "it died (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(p.quorra.Get(shm::quorra::kCloseRequest), 0) << "the request was taken";
    const std::string ini = ReadText(p.Ini());
    EXPECT_NE(ini.find("Running=0"), std::string::npos) << ini;
    // The blocks only the program had mapped are gone with it.
    EXPECT_FALSE(ObjectExists(shm::BlockId::Fenrix));
    EXPECT_FALSE(ObjectExists(shm::BlockId::ShareDso));
}

INSTANTIATE_TEST_SUITE_P(Moments, RealProgramCloseDuringStartup,
                         ::testing::Values(CloseCase{"BeforeTheBlocksAreOpened", false},
                                           CloseCase{"OnceTheBridgeRuns", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
