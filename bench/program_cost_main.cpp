// What the user pays: the real program, its Qt windows and event loop, run
// against the emulated instrument (a record ready at every poll), measured
// as processor time of the whole process (user + system, every thread).
//
// Each case runs in a child process of its own (the program's windows and
// module state are made once per process): the child starts the program,
// sets the case up once the deferred start-up has opened the instrument,
// lets it settle for a second and then measures for a few seconds. The
// figures are per record where records flow (records counted by the
// shared record block's sequence, so a record drawn on two pictures counts
// once), per second otherwise. Voluntary context switches stand for
// wake-ups: each is the process going to sleep once. Heap allocations of
// the whole process (every thread, Qt's too) are counted per unit as well,
// all but the emulated instrument's own.
//
// Qt's offscreen platform by default; QT_QPA_PLATFORM=xcb with a DISPLAY
// measures the real window on an X server.
//
//   lumetra_program_bench                 every case, one table
//   lumetra_program_bench CASE...         those cases
//   lumetra_program_bench --case CASE     one case in this process (a line)
//
// Under valgrind --tool=callgrind --instr-atstart=no a case profiles only
// its measured stretch.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "scope/windows/main_form.h"
#include "bench/allocation_count.h"
#include "bench/uncounted_device.h"
#include "app/program.h"
#include "common/fast_timer.h"
#include "common/scope_state.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "bridge/program_blocks.h"
#include "bridge/shared_layout.h"
#include "device/fpga_upload.h"
#include "device/usb_link.h"
#include "generator/fgen_window.h"
#include "generator/gen_state.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/timer.h"
#include "recorder/recorder_windows.h"
#include "scope/windows/measure_window.h"
#include "tests/support/device_fixture.h"
#include "tests/support/emulated_dut.h"
#include "tests/support/emulated_scope.h"
#include "tests/support/own_blocks.h"
#include "tests/support/program_fixture.h"

namespace {

struct Usage {
    double cpu = 0;   // s, user + system
    double wall = 0;  // s
    long wakeups = 0;
    long allocations = 0;
};

Usage Now() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    Usage u;
    u.cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
    u.wall = double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    u.wakeups = ru.ru_nvcsw;
    u.allocations = AllocationCount();
    return u;
}

struct Case {
    const char* name;
    const char* what;
    // Sets the case up in the running program; false: it could not.
    std::function<bool()> setUp;
    // What one unit of work is: records (scope), ticks (recorder), ticks
    // of an empty timer, or none.
    enum class Unit { None, Record, Tick, EmptyTick } unit;
    // A case that measures a task of its own: runs it and returns the
    // result line (set-up above still runs first).
    std::function<std::string()> task = {};
};

bool PressRun() {
    mainWindow->horizontalPanel.PressTimeDiv("1ms");  // 1 ms/div
    mainWindow->runButton->UserClick();
    return mainWindow->runButton->Down();
}

// The persistence goes last: a change of the time base or of the math
// function releases it.
bool GradedPersistenceAndMathThenRun() {
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
    mainWindow->OnCh1PlusCh2Click(mainWindow->ch1PlusCh2MenuItem);  // CH1 + CH2
    mainWindow->OnColorGradedPersistenceClick(mainWindow->colorGradedPersistenceMenuItem);
    mainWindow->displayPanel.persistButton->UserClick();  // Persist
    if (!mainWindow->displayPanel.persistButton->Down()) return false;
    mainWindow->runButton->UserClick();
    return mainWindow->runButton->Down() && mainWindow->displayPanel.persistButton->Down();
}

bool AllMeasurements() {
    mainWindow->OnWaveformParametersClick(mainWindow->waveformParametersMenuItem);
    measurementsWindow->selectAllButton->UserClick();  // "Select All", the phase too
    return measurementsWindow->Visible() && measurementsWindow->phaseCheckBox->Checked();
}

bool BigScreen() {
    mainWindow->bigScreenButton->UserClick();
    return mainWindow->bigScreenButton->Down();
}

// The generator is there and a device under test (a wire) sits between
// its output and the inputs; ten linear steps on the log scale.
std::unique_ptr<ui::headless::HeadlessBackend> g_dutClock;
std::unique_ptr<test::EmulatedDut> g_dut;
test::EmulatedScope* g_scope = nullptr;

bool BodeSetUp() {
    GeneratorHardware.Code = kGeneratorPresentCode;
    ScopeOptions.ShowPhaseHelp = 0;
    // The device under test keeps its own clock for the frames it makes;
    // the program's clock is the real one.
    g_dutClock = std::make_unique<ui::headless::HeadlessBackend>();
    g_dut = std::make_unique<test::EmulatedDut>(*g_scope, *g_dutClock);
    bodeWindow->Show();
    bodeWindow->logFrequencyStepsCheckBox->SetChecked(false);
    bodeWindow->logFrequencyScaleCheckBox->SetChecked(true);
    bodeWindow->frequencyRange1kHzRadio->UserClick();   // 1 kHz
    bodeWindow->start1DecadeRadio->UserClick();  // from 100 Hz
    bodeFrequencyStepDialog->itemComboBox->UserSelect(0);
    return bodeWindow->Visible();
}

std::string BodeSweep() {
    // Every settle wait ends with the generator's settle timer.
    int settles = 0;
    ui::Timer* settle = generatorWindow->settleTimer;
    settle->OnTimer = [settles = &settles, end = settle->OnTimer](ui::Object* s) {
        ++*settles;
        end(s);
    };
    const Usage from = Now();
    bodeWindow->startButton->UserClick();  // Start: returns at the sweep's end
    const Usage to = Now();
    int points = 0;
    for (const std::string& l : bodeWindow->dataMemo->Lines())
        if (l.rfind("  Hz", 0) != 0) ++points;
    const double waits = double(settles) * settle->Interval() / 1000.0;
    const double wall = to.wall - from.wall;
    char line[256];
    std::snprintf(line, sizeof line,
                  "bode points=%d settle_waits=%d wall_s=%.3f waits_s=%.3f ratio=%.3f over_ms_per_wait=%.1f cpu_s=%.3f",
                  points, settles, wall, waits, waits > 0 ? wall / waits : 0.0,
                  settles ? (wall - waits) / settles * 1000 : 0.0, to.cpu - from.cpu);
    return line;
}

// The program's own event loop and windows waking every 10 ms for nothing:
// what the recorder's tick costs beyond its work.
std::unique_ptr<ui::Timer> g_emptyTimer;
int g_emptyTicks = 0;

bool StartEmptyTimer() {
    g_emptyTimer = std::make_unique<ui::Timer>(nullptr, "empty");
    g_emptyTimer->SetInterval(10);
    g_emptyTimer->OnTimer = [](ui::Object*) { ++g_emptyTicks; };
    return g_emptyTimer->Enabled();
}

// Allocations made inside the recorder's tick itself (reading and storing
// the sample, drawing it); the rest of a tick's share is the window
// system's, made when the drawing is shown.
long g_tickAllocations = 0;

void CountTickAllocations(FastTimer& tick) {
    tick.OnTimer = [run = tick.OnTimer](ui::Object* sender) {
        const long before = AllocationCount();
        run(sender);
        g_tickAllocations += AllocationCount() - before;
    };
}

std::vector<Case> Cases() {
    using U = Case::Unit;
    return {
        {"startup", "start to the first window shown and painted", [] { return true; }, U::None},
        {"idle", "window shown, not running", [] { return true; }, U::None},
        {"instrument", "Run at 1 ms/div, plain", [] { return PressRun(); }, U::Record},
        {"demo", "demo Run at 1 ms/div",
         [] {
             DeviceLink.Demo = 1;
             return PressRun();
         },
         U::Record},
        {"measurements", "Run, all measurements incl. phase", [] { return AllMeasurements() && PressRun(); },
         U::Record},
        {"bigscreen", "Run, Big Screen open", [] { return BigScreen() && PressRun(); }, U::Record},
        {"worst", "Run, measurements + graded persistence + math + Big Screen",
         [] { return AllMeasurements() && BigScreen() && GradedPersistenceAndMathThenRun(); }, U::Record},
        {"recorder", "recorder Run at its 10 ms interval",
         [] {
             mainWindow->displayPanel.OpenRecorder();
             if (!recorderWindow || !recorderWindow->Visible()) return false;
             CountTickAllocations(*recorderWindow->sampleTimer);
             recorderWindow->runButton->UserClick();
             return recorderWindow->runButton->Down();
         },
         U::Tick},
        {"bode", "Bode sweep 100 Hz..1 kHz, 10 points, no extra wait", [] { return BodeSetUp(); }, U::None,
         [] { return BodeSweep(); }},
        {"emptytick", "window shown, an empty timer every 10 ms (the loop's floor)", [] { return StartEmptyTimer(); },
         U::EmptyTick},
        // Not the program: the floor under the recorder's figure.
        {"wakeups", "a bare process waking every 10 ms (machine's floor)", [] { return true; }, U::Tick},
    };
}

std::int32_t RecordSequence() { return BridgeLink.Blocks.ShareDso.Get(shm::dso::kSequence); }

// A case's process ends here, without closing the program (its close path
// asks questions no one answers here); the case's blocks go with it, also
// when the case was run by hand with --case.
[[noreturn]] void EndCase(int code) {
    test::RemoveBlocksWithSuffix("cost" + std::to_string(getpid()));
    std::_Exit(code);
}

// What a wake-up every 10 ms costs on this machine by itself: a process that
// only sleeps to the next 10 ms tick, for as long as a case measures. The
// recorder at its 10 ms interval cannot cost less than this.
int RunWakeUpFloor() {
    constexpr int kTicks = 500;
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    const Usage from = Now();
    for (int i = 0; i < kTicks; ++i) {
        due.tv_nsec += 10'000'000;
        if (due.tv_nsec >= 1'000'000'000) {
            due.tv_nsec -= 1'000'000'000;
            ++due.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
        }
    }
    const Usage to = Now();
    const double cpu = to.cpu - from.cpu, wall = to.wall - from.wall;
    std::printf("wakeups cpu_percent=%.2f per_s=%.1f cpu_ms_per_unit=%.3f wakeups_per_s=%.0f allocs_per_unit=%.1f\n",
                100 * cpu / wall, kTicks / wall, cpu / kTicks * 1000, double(to.wakeups - from.wakeups) / wall,
                double(to.allocations - from.allocations) / kTicks);
    std::fflush(stdout);
    return 0;
}

int RunCase(const std::string& name, char* argv0) {
    if (name == "wakeups") return RunWakeUpFloor();
    std::vector<Case> cases = Cases();
    const Case* c = nullptr;
    for (const Case& k : cases)
        if (name == k.name) c = &k;
    if (!c) {
        std::fprintf(stderr, "no case %s\n", name.c_str());
        return 2;
    }
    test::TempHome home;
    test::WriteBytes(home.SettingsFolder() + "/orvex.bit",
                     test::FpgaFile(3, test::FpgaPattern(kFpgaDataBytes)));
    test::WriteFile(home.OrvexIni(), "[Menu]\r\nHWdialog=0\r\n");
    setenv("LUMETRA_SHM_SUFFIX", ("cost" + std::to_string(getpid())).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    test::EmulatedBus bus;
    test::EmulatedInstrument& device = bus.AddInstrument();
    UncountedDeviceBus countedAsDevice(bus);
    test::EmulatedScope scope(device);
    g_scope = &scope;
    scope.SetPollsUntilReady(0);
    scope.SetRecorderSignal([](int n) { return std::pair{std::uint8_t(n % 251), std::uint8_t(200 - n % 97)}; });

    int argc = 1;
    char* args[] = {argv0, nullptr};
    ui::Application app(ui::qt::CreateBackend(argc, args));
    CreateAllWindows(app, {});
    mainWindow->Show();
    app.ProcessPending();
    if (name == "startup") {
        // The window is shown once the display server has asked for its
        // first paint and it is painted: the window system's events are
        // handled for a while (the program's timers, the deferred start-up
        // among them, are not run), so the first paint is always counted.
        const Usage shown = Now();
        while (Now().wall - shown.wall < 0.08) {
            app.GetBackend().ProcessNativeEvents();
            const timespec pause{0, 5'000'000};
            nanosleep(&pause, nullptr);
        }
        const Usage started = Now();
        std::printf("startup cpu_ms=%.1f\n", started.cpu * 1000);
        std::fflush(stdout);
        EndCase(0);
    }

    // The script: set-up once the start-up has opened the instrument, a
    // second to settle, then the measured stretch.
    constexpr int kSetUpMs = 1500, kSettleMs = 1000, kMeasureMs = 5000;
    // The emulator keeps every transfer for tests to inspect; that record
    // is not the program's work, so it is dropped as the run goes on.
    ui::Timer forget(nullptr, "forget");
    forget.SetEnabled(false);
    forget.SetInterval(250);
    forget.OnTimer = [&](ui::Object*) { device.ClearRecord(); };
    ui::Timer script(nullptr, "script");
    int phase = 0;
    Usage from;
    std::int32_t seqFrom = 0;
    int ticksFrom = 0;
    long tickAllocationsFrom = 0;
    script.SetInterval(kSetUpMs);
    script.OnTimer = [&](ui::Object*) {
        switch (phase++) {
            case 0:
                if (DeviceLink.Open != 1 || !c->setUp()) {
                    std::printf("%s failed: set-up did not take\n", c->name);
                    std::fflush(stdout);
                    EndCase(1);
                }
                if (c->task) {
                    std::printf("%s\n", c->task().c_str());
                    std::fflush(stdout);
                    EndCase(0);
                }
                forget.SetEnabled(c->unit == Case::Unit::Record || c->unit == Case::Unit::Tick);
                script.SetInterval(kSettleMs);
                break;
            case 1:
                seqFrom = RecordSequence();
                ticksFrom = c->unit == Case::Unit::EmptyTick ? g_emptyTicks : scope.RecorderQueries();
                tickAllocationsFrom = g_tickAllocations;
                device.ClearRecord();
#ifdef CALLGRIND_ZERO_STATS
                // Under callgrind the profile holds the measured stretch only.
                CALLGRIND_ZERO_STATS;
#endif
                from = Now();
                CALLGRIND_START_INSTRUMENTATION;
                script.SetInterval(kMeasureMs);
                break;
            default: {
                CALLGRIND_STOP_INSTRUMENTATION;
                const Usage to = Now();
                const double cpu = to.cpu - from.cpu, wall = to.wall - from.wall;
                double units = 0;
                if (c->unit == Case::Unit::Record) units = double(std::uint32_t(RecordSequence() - seqFrom) / 2);
                if (c->unit == Case::Unit::Tick) units = double(scope.RecorderQueries() - ticksFrom);
                if (c->unit == Case::Unit::EmptyTick) units = double(g_emptyTicks - ticksFrom);
                const double allocations = double(to.allocations - from.allocations);
                std::printf("%s cpu_percent=%.2f per_s=%.1f cpu_ms_per_unit=%.3f wakeups_per_s=%.0f "
                            "allocs_per_unit=%.1f",
                            c->name, 100 * cpu / wall, units / wall, units > 0 ? cpu / units * 1000 : 0.0,
                            double(to.wakeups - from.wakeups) / wall,
                            units > 0 ? allocations / units : allocations / wall);
                if (c->unit == Case::Unit::Tick && units > 0)
                    std::printf(" tick_allocs_per_unit=%.2f", double(g_tickAllocations - tickAllocationsFrom) / units);
                std::printf("\n");
                std::fflush(stdout);
                // The measured program is not closed: its close path asks
                // questions no one answers here.
                EndCase(0);
            }
        }
    };
    app.Run();
    return 1;
}

struct Row {
    std::string name, line;
};

std::string Field(const std::string& line, const char* key) {
    const std::string k = std::string(" ") + key + "=";
    const auto at = line.find(k);
    if (at == std::string::npos) return "-";
    const auto end = line.find(' ', at + k.size());
    return line.substr(at + k.size(), end == std::string::npos ? std::string::npos : end - at - k.size());
}

std::string RunChild(const char* self, const std::string& name) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return "";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], 1);
        close(pipeFd[0]);
        close(pipeFd[1]);
        execl(self, self, "--case", name.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(pipeFd[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A case ends with _Exit: its blocks are removed once it is gone.
    test::RemoveBlocksWithSuffix("cost" + std::to_string(pid));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    const auto nl = out.rfind('\n');
    return nl == std::string::npos ? out : out.substr(nl + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) return RunCase(argv[2], argv[0]);
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) names.push_back(argv[i]);
    if (names.empty())
        for (const Case& c : Cases()) names.push_back(c.name);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("The program as the user runs it (Qt platform %s), against the emulated instrument\n",
                platform ? platform : "offscreen");
    std::printf("%-13s %-60s %9s %9s %12s %10s %12s\n", "case", "what", "cpu_%", "units/s", "cpu_ms/unit",
                "wakeups/s", "allocs/unit");
    std::vector<Case> cases = Cases();
    for (const std::string& n : names) {
        const char* what = "";
        for (const Case& c : cases)
            if (n == c.name) what = c.what;
        const std::string line = RunChild("/proc/self/exe", n);
        if (n == "bode") {
            std::printf("%-13s %-60s %s\n", n.c_str(), what, line.c_str());
            continue;
        }
        if (n == "startup") {
            std::printf("%-13s %-60s cpu_ms=%s\n", n.c_str(), what, Field(line, "cpu_ms").c_str());
            continue;
        }
        if (line.find(" cpu_percent=") == std::string::npos) {
            std::printf("%-13s %-60s %s\n", n.c_str(), what, line.empty() ? "no result" : line.c_str());
            continue;
        }
        std::printf("%-13s %-60s %9s %9s %12s %10s %12s\n", n.c_str(), what, Field(line, "cpu_percent").c_str(),
                    Field(line, "per_s").c_str(), Field(line, "cpu_ms_per_unit").c_str(),
                    Field(line, "wakeups_per_s").c_str(), Field(line, "allocs_per_unit").c_str());
        if (const std::string t = Field(line, "tick_allocs_per_unit"); t != "-")
            std::printf("%-13s %-60s %9s %9s %12s %10s %12s\n", "", "  allocations made in the tick itself (the rest: Qt's paints)",
                        "", "", "", "", t.c_str());
        std::fflush(stdout);
    }
    return 0;
}
