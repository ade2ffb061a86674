// File-system helpers: copying a file only to a name where nothing is yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/os/folders.h"
#include "tests/support/program_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(CopyFileToNewName, CopiesToAFreeNameAndLeavesAnythingAlreadyThereAsItIs) {
    test::TempHome home;
    const std::string from = home.Path() + "/from.lib";
    const std::string to = home.Path() + "/to.lib";
    const std::string elsewhere = home.Path() + "/elsewhere.lib";
    // The length-taking constructor keeps the embedded '\0' and the bytes after it; a bare literal
    // would stop at the '\0'. This makes the equality check prove a byte-exact copy.
    test::WriteFile(from, std::string("shipped\n\0binary", 15));

    ASSERT_TRUE(os::CopyFileToNewName(from, to));
    EXPECT_EQ(test::ReadFile(to), test::ReadFile(from));

    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> check;
    };
    // Each case puts something at the destination: a file, a link to a file, a broken link, or a
    // folder. The copy must return false, and check confirms the thing was neither followed nor
    // replaced.
    const Case cases[] = {
        {"file", [&] { test::WriteFile(to, "mine\n"); }, [&] { EXPECT_EQ(test::ReadFile(to), "mine\n"); }},
        {"link to a file elsewhere",
         [&] {
             test::WriteFile(elsewhere, "linked\n");
             fs::create_symlink(elsewhere, to);
         },
         [&] {
             EXPECT_EQ(fs::read_symlink(to), fs::path(elsewhere));
             EXPECT_EQ(test::ReadFile(elsewhere), "linked\n");
         }},
        {"broken link", [&] { fs::create_symlink(home.Path() + "/gone.lib", to); },
         [&] {
             EXPECT_TRUE(fs::is_symlink(to));
             EXPECT_FALSE(fs::exists(home.Path() + "/gone.lib"));
         }},
        {"folder", [&] { fs::create_directories(to + "/inside"); },
         [&] { EXPECT_TRUE(fs::is_directory(to + "/inside")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both names are reset so each case starts with nothing at to or elsewhere.
        fs::remove_all(to);
        fs::remove(elsewhere);
        c.make();
        EXPECT_FALSE(os::CopyFileToNewName(from, to));
        c.check();
    }
    // A source that cannot be read makes nothing.
    fs::remove_all(to);
    EXPECT_FALSE(os::CopyFileToNewName(home.Path() + "/missing.lib", to));
    // symlink_status counts even a dangling link at to as existing, so this proves that no name at
    // all was made.
    EXPECT_FALSE(fs::exists(fs::symlink_status(to)));
}

}  // namespace
