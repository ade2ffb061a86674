// Helpers shared by the Qt tests: the arguments the Qt backend is created
// with, reading a whole file, and waiting in real time for a condition.
#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace test {

inline int qtArgc = 1;
inline char qtArg0[] = "lumetra_qt_tests";
inline char* qtArgv[] = {qtArg0, nullptr};

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Polls `done` every 5 ms for at most `seconds`; true once it holds.
template <class F>
bool WaitFor(F done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace test
