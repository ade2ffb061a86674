// A command's round trip through the control library: the real program in
// demo mode, from the command written by the library until GetSettings
// shows its effect. Reports the median, the 99th percentile and the worst
// case (targets: the median within one bridge period plus one tick, 20 ms;
// the 99th percentile 40 ms) and the client's processor time per command
// while it waits in the library (target: near zero).
//
// The program carries commands out only once its start-up has finished,
// and in demo mode the start-up ends with a message that waits for the
// user. Offscreen (the default) no one can answer it: the benchmark then
// ends with an error. With QT_QPA_PLATFORM=xcb and a DISPLAY whose window
// manager gives the message the focus, the benchmark answers it with
// xdotool (Return) and measures. LUMETRA_PROGRAM names another build of the
// program to measure side by side.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/shared_blocks.h"
#include "bridge/shared_layout.h"
#include "controllib/control_library.h"
#include "platform/os/process.h"

namespace {

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_CommandRoundTrip(benchmark::State& state) {
#ifndef LUMETRA_BENCH_PROGRAM
    state.SkipWithError("built without the program");
#else
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("lumetra-bench-" + std::to_string(getpid()));
    fs::create_directories(home / ".config/Tarnwick/Orvex");
    std::ofstream(home / ".config/Tarnwick/Orvex/Orvex.ini") << "[Hardware]\r\nDemoMode=1\r\n";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    const bool onX = qpa && std::string(qpa) == "xcb" && std::getenv("DISPLAY");
    if (!onX) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LUMETRA_SHM_SUFFIX", ("bench" + std::to_string(getpid())).c_str(), 1);
    // However the run ends, once the library and the program are gone: the
    // block names of this run (a program that was killed never removes
    // them) and the home folder go too.
    struct Cleanup {
        fs::path home;
        ~Cleanup() {
            for (shm::BlockId id : {shm::BlockId::Quorra, shm::BlockId::Fenrix, shm::BlockId::ShareDso})
                shm_unlink(shm::BlockName(id).c_str());
            std::error_code ignored;
            fs::remove_all(home, ignored);
        }
    } cleanup{home};
    // A program named by the caller is measured instead (an earlier build side by side).
    setenv("LUMETRA_PROGRAM", LUMETRA_BENCH_PROGRAM, 0);
    {
        orvex::ControlLibrary lib;
        if (!lib.Start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        const int pid = lib.StartedPid();
        // The program is ended however the benchmark ends (closing would
        // wait for messages no one answers here).
        struct Ender {
            orvex::ControlLibrary& lib;
            int pid;
            ~Ender() {
                lib.Stop();
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                if (!os::ProcessExists(pid)) return;
                kill(pid, SIGKILL);
                // Gone before the library closes its blocks, so the last
                // one out removes their names.
                for (int i = 0; i < 200 && os::ProcessExists(pid); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        } ender{lib, pid};
        // Waits for the command slot to be taken are bounded, so a program
        // that stops taking commands ends the run instead of holding it.
        orvex::Timing timing;
        timing.commandWaitMs = 2000;
        timing.previousWaitMs = 2000;
        lib.SetTiming(timing);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!lib.ProgramPresent() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!lib.ProgramPresent()) {
            state.SkipWithError("the program did not show itself in the shared block within 20 s");
            return;
        }
        // Shows the effect of a trigger level command, or false after `ms`.
        const auto shows = [&lib](int level, int ms) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            std::int32_t status[shm::quorra::kStatusCount] = {};
            for (;;) {
                if (lib.GetSettings(status) && status[shm::quorra::kTriggerLevel - shm::quorra::kStatusFirst] == level)
                    return true;
                if (std::chrono::steady_clock::now() > giveUp) return false;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        };
        // The start-up has finished once a command is carried out.
        bool ready = false;
        for (int attempt = 0; attempt < 20 && !ready; ++attempt) {
            lib.Command(9, 250 - attempt);
            ready = shows(250 - attempt, 1000);
            if (!ready && onX) (void)!std::system("xdotool key Return >/dev/null 2>&1");
        }
        if (!ready) {
            state.SkipWithError(onX ? "the program takes no commands: its start-up did not finish"
                                    : "the program takes no commands: its start-up waits for an answer to its "
                                      "demo-mode message (run with QT_QPA_PLATFORM=xcb and a DISPLAY)");
            return;
        }
        double cpu = 0;
        long commands = 0, lost = 0, lostInARow = 0;
        std::vector<double> trips;
        for (auto _ : state) {
            // Trigger level (command 9); the status shows it in slot 20.
            const int level = int(commands % 200) + 20;
            const double cpuBefore = ThreadCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            lib.Command(9, level);
            cpu += ThreadCpuSeconds() - cpuBefore;
            const bool shown = shows(level, 1000);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            lostInARow = shown ? 0 : lostInARow + 1;
            if (!shown) ++lost;
            trips.push_back(seconds);
            state.SetIterationTime(seconds);
            ++commands;
            if (lostInARow == 3) {
                state.SkipWithError("three commands in a row were not carried out within 1 s");
                break;
            }
        }
        std::sort(trips.begin(), trips.end());
        const auto at = [&](double q) { return trips.empty() ? 0 : trips[size_t(q * double(trips.size() - 1))] * 1000; };
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["worst_ms"] = at(1.0);
        state.counters["not_shown"] = double(lost);
        state.counters["client_cpu_us_per_command"] = commands ? cpu / double(commands) * 1e6 : 0;
    }
#endif
}

}  // namespace

BENCHMARK(BM_CommandRoundTrip)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
