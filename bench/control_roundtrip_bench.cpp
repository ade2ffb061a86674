// A command's round trip through the control library: the real program in
// demo mode (offscreen), from the command written by the library until
// GetSettings shows its effect (the bridge takes the command on one poll
// and shows the new state on the next). Reports the median, the 99th
// percentile and the worst case (targets: the median within one bridge
// period plus one tick, 20 ms; the 99th percentile 40 ms) and the client's
// processor time per command while it waits in the library (target: near
// zero).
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
#include <vector>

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
    // A program named by the caller is measured instead (an earlier build side by side).
    setenv("LUMETRA_PROGRAM", LUMETRA_BENCH_PROGRAM, 0);
    {
        orvex::ControlLibrary lib;
        if (!lib.Start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!lib.ProgramPresent() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        double cpu = 0;
        long commands = 0, lost = 0;
        std::vector<double> trips;
        for (auto _ : state) {
            // Trigger level (command 9); the status shows it in slot 20.
            const int level = int(commands % 200) + 20;
            const double cpuBefore = ThreadCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            lib.Command(9, level);
            cpu += ThreadCpuSeconds() - cpuBefore;
            std::int32_t status[shm::quorra::kStatusCount] = {};
            const auto giveUp = start + std::chrono::seconds(1);
            bool shown = false;
            while (!shown && std::chrono::steady_clock::now() < giveUp) {
                shown = lib.GetSettings(status) && status[20 - shm::quorra::kStatusFirst] == level;
                if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!shown) ++lost;
            trips.push_back(seconds);
            state.SetIterationTime(seconds);
            ++commands;
        }
        std::sort(trips.begin(), trips.end());
        const auto at = [&](double q) { return trips.empty() ? 0 : trips[size_t(q * double(trips.size() - 1))] * 1000; };
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["worst_ms"] = at(1.0);
        state.counters["not_shown"] = double(lost);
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
