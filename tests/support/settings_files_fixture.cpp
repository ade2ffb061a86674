/*
 * Supports tests of saving and recalling settings files. The fixture starts the program in demo
 * mode and clears the start-up's messages. Save and recall queue a file-dialog answer and then
 * call the main window's menu handlers. Helpers read back an ini's layout and values.
 */
#include "tests/support/settings_files_fixture.h"

#include "scope/windows/main_form.h"
#include "platform/os/ini_file.h"
#include "platform/ui/strings.h"

namespace test {

// Lines are split on '\n' and trimmed. Lines without '[' or '=' are dropped. Only the trimmed line
// is cut at '=', so "Key = 1" gives "Key ".
std::vector<std::string> SectionsAndKeys(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = ui::Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        if (line.front() == '[') {
            out.push_back(line);
        } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
            out.push_back(line.substr(0, eq));
        }
    }
    return out;
}

SettingsFileTest::SettingsFileTest() {
    program.StartInDemoMode();
    // Clearing the messages keeps the demo-mode notice from the start-up out of a test's checks.
    program.backend().messages.clear();
}

void SettingsFileTest::SaveAs(const std::string& path) {
    // The queued path answers the file dialog that the handler opens.
    program.backend().QueueFile(path);
    mainWindow->OnSaveSettingsClick(mainWindow);
}

void SettingsFileTest::Recall(const std::string& path) {
    program.backend().QueueFile(path);
    mainWindow->OnRecallSettingsClick(mainWindow);
}

void SettingsFileTest::RecallText(const std::string& name, const std::string& text) {
    WriteFile(PathOf(name), text);
    Recall(PathOf(name));
}

std::string SettingsFileTest::Value(const std::string& path, const std::string& section, const std::string& key) {
    return os::IniFile(path).ReadString(section, key, "<none>");
}

}  // namespace test
