// Random and mutated settings files through the refusal check and the
// recall: no crash, no hang, every message answered, and the program still
// saves and recalls a good file afterwards. Run in the sanitizer build too.
#include <gtest/gtest.h>

#include <random>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "settings/settings_files.h"
#include "tests/support/settings_files_fixture.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// One damaged variant of `good`, chosen by `kind`.
std::string Mutate(const std::string& good, int kind, std::mt19937& rng) {
    std::vector<std::string> lines = Lines(good);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    auto randomText = [&](std::size_t n) {
        std::string s(n, ' ');
        for (char& c : s) c = char(std::uniform_int_distribution<int>(0, 255)(rng));
        return s;
    };
    switch (kind) {
        case 0:  // truncated anywhere
            return good.substr(0, pick(good.size()));
        case 1: {  // bytes flipped
            std::string s = good;
            for (int i = 0; i < 20; ++i) s[pick(s.size())] = char(std::uniform_int_distribution<int>(0, 255)(rng));
            return s;
        }
        case 2:  // random bytes
            return randomText(pick(4096) + 1);
        case 3: {  // values replaced by junk, huge or odd numbers
            const char* junk[] = {"", "x", "-1", "99999999999", "1e400", "nan", "0x10", "2,5,5", "  7  ", "-2147483648"};
            for (std::string& l : lines)
                if (const auto eq = l.find('='); eq != std::string::npos && pick(3) == 0)
                    l = l.substr(0, eq + 1) + junk[pick(std::size(junk))];
            return Join(lines);
        }
        case 4: {  // lines duplicated, dropped and shuffled
            std::vector<std::string> out;
            for (const std::string& l : lines) {
                const std::size_t r = pick(6);
                if (r == 0) continue;
                out.push_back(l);
                if (r == 1) out.push_back(l);
            }
            for (int i = 0; i < 10 && out.size() > 1; ++i) std::swap(out[pick(out.size())], out[pick(out.size())]);
            return Join(out);
        }
        case 5: {  // long lines and long names
            lines.insert(lines.begin() + long(pick(lines.size())), "[" + std::string(5000, 'S') + "]");
            lines.insert(lines.begin() + long(pick(lines.size())), std::string(20000, 'k') + "=" + std::string(50000, '1'));
            lines.insert(lines.begin() + long(pick(lines.size())), "Frequency=" + std::string(3000, '9'));
            return Join(lines);
        }
        case 6: {  // broken section headers
            for (std::string& l : lines)
                if (!l.empty() && l.front() == '[' && pick(2) == 0) l = pick(2) ? l.substr(0, l.size() - 1) : "[" + l;
            return Join(lines);
        }
        default:  // another program's ini
            return "[Colors]\r\nGrid=1\r\n[Window]\r\nLeft=4\r\n";
    }
}

class SettingsFuzz : public test::SettingsFileTest {};

TEST_F(SettingsFuzz, DamagedFilesNeverCrashOrHangAndTheProgramStaysUsable) {
    program.backend().onMessage = [this](const ui::MessageRequest&) { program.backend().QueueAnswer(ui::mrOk); };
    // The program gives up waiting long before this.
    program.backend().SetTimeLimit(program.app().Now() + 3'600'000);
    const std::string good = PathOf("good.set");
    SaveAs(good);
    const std::string text = test::ReadFile(good);
    ASSERT_FALSE(text.empty());
    std::mt19937 rng(20261215);
    for (int i = 0; i < 96; ++i) {
        const int kind = i % 8;
        const std::string path = PathOf("fuzz" + std::to_string(i) + ".set");
        test::WriteFile(path, Mutate(text, kind, rng));
        SCOPED_TRACE("variant " + std::to_string(i) + " kind " + std::to_string(kind));
        settings::RecallRefusal(path);
        Recall(path);
    }
    // Still usable: the good file comes back and saves to the same text.
    program.backend().onMessage = nullptr;
    Recall(good);
    SaveAs(PathOf("again.set"));
    EXPECT_EQ(test::ReadFile(PathOf("again.set")), text);
    mainWindow->ch1Panel.PressVoltsDiv("0.1V");
    EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton("0.1V")->Down());
}

}  // namespace
