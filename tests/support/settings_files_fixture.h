// The whole program started in demo mode, for tests of settings files:
// saving through "Save Oscilloscope Settings...", recalling through
// "Recall Oscilloscope Settings..." and reading what was written.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_fixture.h"

namespace test {

// "[Section]" and "Key" lines of an ini text, in file order (values left
// out).
std::vector<std::string> SectionsAndKeys(const std::string& text);

class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest();

    // A file name in the test's home folder.
    std::string PathOf(const std::string& name) { return program.home().Path() + "/" + name; }
    std::string LastSettingsFile() { return program.home().SettingsFolder() + "/Brandux.ini"; }
    // "Save Oscilloscope Settings..." answered with `path`.
    void SaveAs(const std::string& path);
    // "Recall Oscilloscope Settings..." answered with `path`.
    void Recall(const std::string& path);
    // Writes `text` to `name` in the home folder and recalls it.
    void RecallText(const std::string& name, const std::string& text);
    // The value of a key in a file, "<none>" when it has none.
    static std::string Value(const std::string& path, const std::string& section, const std::string& key);

    ProgramFixture program;
};

}  // namespace test
