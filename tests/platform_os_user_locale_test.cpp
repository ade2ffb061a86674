// The user's decimal separator comes from the environment, not from the
// program's own C locale (which keeps numbers with a point).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/os/user_locale.h"

namespace {

// Sets the locale variables for one test and puts them back after it.
class LocaleEnv {
public:
    LocaleEnv() {
        for (auto& v : saved_) {
            const char* s = std::getenv(v.name);
            if (s) v.value = s;
            unsetenv(v.name);
        }
    }
    ~LocaleEnv() {
        for (auto& v : saved_) {
            if (v.value) setenv(v.name, v.value->c_str(), 1);
            else unsetenv(v.name);
        }
        std::setlocale(LC_ALL, "C");
    }

private:
    struct Var {
        const char* name;
        std::optional<std::string> value;
    };
    Var saved_[3] = {{"LC_ALL", {}}, {"LC_NUMERIC", {}}, {"LANG", {}}};
};

bool Installed(const char* name) {
    const bool ok = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, "C");
    return ok;
}

}  // namespace

TEST(UserDecimalSeparator, FollowsTheEnvironmentNotTheProgramsLocale) {
    LocaleEnv env;
    EXPECT_EQ(os::UserDecimalSeparator(), '.') << "no locale set: the C locale";
    setenv("LANG", "C", 1);
    EXPECT_EQ(os::UserDecimalSeparator(), '.');
    setenv("LANG", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(os::UserDecimalSeparator(), '.') << "an unknown locale";
    if (!Installed("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(os::UserDecimalSeparator(), ',');
    // The program's own numbers stay with the point meanwhile.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(os::UserDecimalSeparator(), ',');
    // LC_NUMERIC and LC_ALL take precedence over LANG, as for the C library.
    setenv("LC_NUMERIC", "C", 1);
    EXPECT_EQ(os::UserDecimalSeparator(), '.');
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(os::UserDecimalSeparator(), ',');
}
