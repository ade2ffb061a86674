// A command's round trip through the control library: the real program in
// demo mode (offscreen), a command written by the library until the bridge
// has taken it. Reports the worst case (target: within the bridge's 10 ms
// period plus one timer tick) and the client's processor time per command
// while it waits (target: near zero).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LUMETRA_SHM_SUFFIX", ("bench" + std::to_string(getpid())).c_str(), 1);
    setenv("LUMETRA_PROGRAM", LUMETRA_BENCH_PROGRAM, 1);
    {
        orvex::ControlLibrary lib;
        if (!lib.Start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!lib.ProgramPresent() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        double worst = 0, cpu = 0;
        long commands = 0;
        for (auto _ : state) {
            const double cpuBefore = ThreadCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            lib.Command(9, int(commands % 200) + 20);  // trigger level
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpu += ThreadCpuSeconds() - cpuBefore;
            worst = std::max(worst, seconds);
            state.SetIterationTime(seconds);
            ++commands;
        }
        state.counters["worst_ms"] = worst * 1000;
        state.counters["client_cpu_us_per_command"] = commands ? cpu / double(commands) * 1e6 : 0;
        // Closing waits for the start-up's demo-mode message, which no one
        // answers here: the program this benchmark started is ended.
        const int pid = lib.StartedPid();
        lib.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (os::ProcessExists(pid)) kill(pid, SIGKILL);
    }
    fs::remove_all(home);
#endif
}

}  // namespace

BENCHMARK(BM_CommandRoundTrip)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
