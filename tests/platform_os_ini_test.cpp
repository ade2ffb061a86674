#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/os/folders.h"
#include "platform/os/ini_file.h"
#include "tests/support/program_fixture.h"

namespace {
struct IniFixture : ::testing::Test {
    test::TempHome home;
    std::string path = home.Path() + "/t.ini";
};
}  // namespace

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
    test::WriteFile(path, "[A]\r\nnum=12x\r\nempty=\r\nhex=$1F\r\nneg= -7 \r\nflt=2,5\r\nbig=99999999999\r\n");
    os::IniFile ini(path);
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"num", 5}, {"empty", 5}, {"hex", 31}, {"neg", -7}, {"missing", 5}, {"big", 5}};
    for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("A", c.key, 5), c.expected) << c.key;
    EXPECT_DOUBLE_EQ(ini.ReadFloat("A", "flt", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("A", "num", 1.5), 1.5);
    EXPECT_TRUE(ini.ReadBool("A", "neg", false));  // nonzero is true
}

TEST_F(IniFixture, UnknownSectionsKeysAndCommentsAreKept) {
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
    ini.DeleteKey("a", "A");
    ini.EraseSection("b");
    os::IniFile again(path);
    EXPECT_EQ(again.ReadSection("A"), std::vector<std::string>{"b"});
    EXPECT_FALSE(again.SectionExists("B"));
}

TEST_F(IniFixture, FailedWriteKeepsTheOldFileWholeAndIsReported) {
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
    chmod(dir.c_str(), 0555);
    os::IniFile ini(p);
    EXPECT_FALSE(ini.WriteInteger("A", "x", 2));
    EXPECT_TRUE(ini.WriteFailed());
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(test::ReadFile(p), "[A]\r\nx=1\r\n");
}

TEST_F(IniFixture, BatchWritesOnceAtTheEnd) {
    os::IniFile ini(path);
    ini.BeginBatch();
    ini.WriteInteger("A", "x", 1);
    EXPECT_FALSE(os::FileExists(path));
    ini.WriteInteger("A", "y", 2);
    EXPECT_TRUE(ini.EndBatch());
    os::IniFile again(path);
    EXPECT_EQ(again.ReadInteger("A", "x", 0), 1);
    EXPECT_EQ(again.ReadInteger("A", "y", 0), 2);
}
