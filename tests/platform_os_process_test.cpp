// Starting programs: absolute paths only, an argument vector that no shell
// reads, the child's own working folder, and PATH searched only in its
// absolute folders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/os/process.h"
#include "tests/support/program_fixture.h"

namespace {

namespace fs = std::filesystem;

class StartProgram : public ::testing::Test {
protected:
    StartProgram() : savedFolder_(fs::current_path()) {}
    ~StartProgram() override { fs::current_path(savedFolder_); }

    std::string Program(const std::string& name, const std::string& body, mode_t mode = 0755) {
        const std::string path = home.Path() + "/" + name;
        test::WriteFile(path, "#!/bin/sh\n" + body);
        chmod(path.c_str(), mode);
        return path;
    }
    // Waits for the detached child's output file (the child is not ours to wait for).
    std::string WaitForFile(const std::string& path) {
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
    setenv("PATH", (":.:bin:" + home.Path() + "/bin").c_str(), 1);
    EXPECT_EQ(os::FindSystemProgram("tool"), real);
    setenv("PATH", ".:bin", 1);
    EXPECT_EQ(os::FindSystemProgram("tool"), "");
    EXPECT_EQ(os::FindSystemProgram("bin/tool"), "");  // names only
    setenv("PATH", saved.c_str(), 1);
}

}  // namespace
