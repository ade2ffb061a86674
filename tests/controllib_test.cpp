// The control library: the slots each call writes, thousandths, commands
// handed to the bridge of a running program (from a client thread),
// starting and stopping the real program, and a program that is missing
// or killed while a command waits.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "bridge/bridge_window.h"
#include "bridge/program_blocks.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bridge/generator_poller.h"
#include "bridge/shared_layout.h"
#include "controllib/control_library.h"
#include "platform/os/folders.h"
#include "platform/os/process.h"
#include "tests/support/external_control.h"
#include "tests/support/program_fixture.h"

namespace {

namespace q = shm::quorra;
namespace fx = shm::fenrix;
using orvex::ControlLibrary;

// Sets an environment variable for one test.
class EnvGuard {
public:
    EnvGuard(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~EnvGuard() {
        if (had_)
            setenv(name_, saved_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

TEST(Thousandths, RoundsHalvesToEvenSaturatesAndTakesNanAsZero) {
    struct Case {
        float v;
        std::int32_t expected;
    };
    const Case cases[] = {
        {1000.0f, 1000000}, {2.5f, 2500},      {0.0625f, 62},  // 62.5
        {0.1875f, 188},     {-0.0625f, -62},   {-0.1875f, -188},
        {0.0f, 0},          {3e6f, INT32_MAX}, {-3e6f, INT32_MIN},
        {INFINITY, INT32_MAX}, {-INFINITY, INT32_MIN}, {NAN, 0},
        {2147484.0f, INT32_MAX}, {2147483.5f, 2147483500}, {0.001f, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(orvex::Thousandths(c.v), c.expected) << c.v;
}

// The library with no Lumetra running: every call writes its slots and
// returns at once.
class LibrarySlots : public ::testing::Test {
protected:
    ControlLibrary lib;
    test::PeerBlocks peer;
    std::int32_t F(int slot) { return peer.fenrix.Get(slot); }
    std::int32_t Q(int slot) { return peer.quorra.Get(slot); }
};

TEST_F(LibrarySlots, GeneratorRequests) {
    ASSERT_TRUE(lib.Mapped());
    lib.SetGen(1, 1000.0f, 2.5f);
    EXPECT_EQ(F(1), 1);
    EXPECT_EQ(F(2), 1000000);
    EXPECT_EQ(F(3), 2500);
    EXPECT_EQ(F(4), 0);
    EXPECT_EQ(F(5), 67);
    lib.SetGen(-7, NAN, 1e9f);  // passed on unchecked
    EXPECT_EQ(F(1), -7);
    EXPECT_EQ(F(2), 0);
    EXPECT_EQ(F(3), INT32_MAX);

    for (int s = 20; s <= 24; ++s) peer.fenrix.Set(s, 9);
    lib.SetSweep(100.0f, 2000.0f, 3.0f, 5.0f);
    const std::int32_t sweep[] = {2000000, 5000, 0, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(F(20 + i), sweep[i]) << 20 + i;
    const std::int32_t head[] = {4, 100000, 3000, 0, 67};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(F(1 + i), head[i]) << 1 + i;

    for (int s = 5; s <= 14; ++s) peer.fenrix.Set(s, 9);
    lib.StartGen();
    EXPECT_EQ(F(10), 221);
    for (int s : {5, 6, 7, 8, 9, 11, 12, 13, 14}) EXPECT_EQ(F(s), 0) << s;
    lib.StopGen();
    EXPECT_EQ(F(10), 223);
}

TEST_F(LibrarySlots, LibraryWaveNames) {
    struct Case {
        const char* what;
        std::string name;
        int length;
    };
    const Case cases[] = {{"sixty characters", std::string(60, 'x') + "", 50},
                          {"empty", "", 0},
                          {"raw bytes", "\xE9\xFF.lib", 6},
                          {"fifty", std::string(50, 'k'), 50}};
    for (const Case& c : cases) {
        for (int s = 30; s <= 84; ++s) peer.fenrix.Set(s, 7);
        lib.SetLibWave(200.0f, 3.0f, c.name.c_str());
        EXPECT_EQ(F(30), c.length) << c.what;
        for (int i = 0; i < c.length; ++i)
            EXPECT_EQ(F(31 + i), static_cast<unsigned char>(c.name[std::size_t(i)])) << c.what << " " << i;
        for (int s = 81; s <= 84; ++s) EXPECT_EQ(F(s), 0) << c.what;
        EXPECT_EQ(F(1), 5) << c.what;
        EXPECT_EQ(F(2), 200000) << c.what;
    }
    // No name at all: nothing is written.
    peer.fenrix.Set(1, 0);
    lib.SetLibWave(200.0f, 3.0f, nullptr);
    EXPECT_EQ(F(1), 0);
}

TEST_F(LibrarySlots, ScopeCommandsWithoutLumetraReturnAtOnceAndTheLastOneStands) {
    peer.quorra.Set(q::kThird, 5);
    lib.Command(1, 3);
    EXPECT_EQ(Q(q::kCommand), 1);
    EXPECT_EQ(Q(q::kValue), 3);
    EXPECT_EQ(Q(q::kThird), 0);
    lib.Command(9, 300);
    EXPECT_EQ(Q(q::kCommand), 9);
    EXPECT_EQ(Q(q::kValue), 300);
}

TEST_F(LibrarySlots, RecordStatusAndNullPointers) {
    EXPECT_FALSE(lib.DataReady());
    peer.dso.Set(shm::dso::kDataReady, 1);
    EXPECT_TRUE(lib.DataReady());
    lib.ReadCh1(nullptr);
    lib.ReadCh2(nullptr);
    EXPECT_TRUE(lib.DataReady()) << "a read into nothing clears nothing";
    std::int32_t status[11];
    std::fill(std::begin(status), std::end(status), -9);
    EXPECT_FALSE(lib.GetSettings(status)) << "not started by the library";
    EXPECT_EQ(status[0], -9);
    EXPECT_FALSE(lib.GetSettings(nullptr));
}

TEST(LibraryLoad, MappingFailureMakesEveryCallDoNothing) {
    EnvGuard suffix("LUMETRA_SHM_SUFFIX", "bad/suffix");
    testing::internal::CaptureStderr();
    ControlLibrary lib;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error creating memory mapped file\n");
    EXPECT_FALSE(lib.Mapped());
    lib.SetGen(1, 1.0f, 1.0f);
    lib.Command(1, 1);
    EXPECT_FALSE(lib.Start());
    EXPECT_FALSE(lib.DataReady());
    std::int32_t s[11];
    EXPECT_FALSE(lib.GetSettings(s));
}

TEST(LibraryProgramPath, EnvironmentMustNameAnAbsolutePath) {
    {
        EnvGuard program("LUMETRA_PROGRAM", "/opt/x/lumetra");
        EXPECT_EQ(ControlLibrary::ProgramPath(), "/opt/x/lumetra");
    }
    {
        EnvGuard program("LUMETRA_PROGRAM", "lumetra");
        EXPECT_EQ(ControlLibrary::ProgramPath(), "");
        ControlLibrary lib;
        EXPECT_FALSE(lib.Start());
        EXPECT_FALSE(lib.Started());
    }
    EnvGuard program("LUMETRA_PROGRAM", "");
    const std::string path = ControlLibrary::ProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '/');
}

TEST(LibraryStart, MissingProgramIsAFailedStart) {
    EnvGuard program("LUMETRA_PROGRAM", "/nonexistent/folder/lumetra");
    ControlLibrary lib;
    EXPECT_FALSE(lib.Start());
    EXPECT_FALSE(lib.Started());
    std::int32_t s[11];
    EXPECT_FALSE(lib.GetSettings(s));
}

// Ends a process this test started and waits until it has gone.
void EndProcess(int pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    for (int i = 0; i < 2000 && os::ProcessExists(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// A program that writes its process id into `pidFile` and then waits.
std::string WaitingProgram(const test::TempHome& folder, const std::string& pidFile) {
    const std::string program = folder.Path() + "/waiting";
    test::WriteFile(program, "#!/bin/sh\necho $$ > " + pidFile + ".new\nmv " + pidFile + ".new " + pidFile +
                                 "\nexec sleep 60\n");
    EXPECT_EQ(chmod(program.c_str(), 0700), 0);
    return program;
}

// A program that only waits: it never opens the blocks nor takes a command.
std::string SilentProgram(const test::TempHome& folder) {
    const std::string program = folder.Path() + "/silent";
    test::WriteFile(program, "#!/bin/sh\nexec sleep 60\n");
    EXPECT_EQ(chmod(program.c_str(), 0700), 0);
    return program;
}

// Start returns once the program it started has shown itself in the block,
// as a program start that waits until the program is ready for input does:
// a command or GetSettings right after it finds the program there.
TEST(LibraryStart, ReturnsOnceTheStartedProgramHasShownItself) {
    test::TempHome folder;
    const std::string pidFile = folder.Path() + "/pid";
    EnvGuard path("LUMETRA_PROGRAM", WaitingProgram(folder, pidFile));
    ControlLibrary lib;
    test::PeerBlocks peer;
    // Stands for the started program's bridge: it shows itself a moment
    // after the program runs.
    std::thread bridge([&] {
        for (int i = 0; i < 2000 && !os::FileExists(pidFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int pid = std::atoi(test::ReadFile(pidFile).c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        peer.quorra.Release(q::kProgramPid, pid);
    });
    const bool started = lib.Start();
    const std::int32_t shownPid = peer.quorra.Get(q::kProgramPid);
    bridge.join();
    ASSERT_TRUE(started);
    EXPECT_EQ(shownPid, lib.StartedPid());
    EndProcess(lib.StartedPid());
}

// While the program this library started runs, also before it has shown
// itself, Start starts no second one; once it has ended, Start starts again.
TEST(LibraryStart, StartsNoSecondProgramWhileTheFirstIsStarting) {
    test::TempHome folder;
    const std::string pidFile = folder.Path() + "/pid";
    EnvGuard path("LUMETRA_PROGRAM", WaitingProgram(folder, pidFile));
    ControlLibrary lib;
    orvex::Timing noStartWait;
    noStartWait.startWaitMs = 0;
    lib.SetTiming(noStartWait);
    test::PeerBlocks peer;
    ASSERT_TRUE(lib.Start());
    const int first = lib.StartedPid();
    EXPECT_FALSE(lib.Start());
    EXPECT_EQ(lib.StartedPid(), first);
    EXPECT_TRUE(lib.Started());
    EndProcess(first);
    ASSERT_TRUE(lib.Start());
    EXPECT_NE(lib.StartedPid(), first);
    EndProcess(lib.StartedPid());
}

// A program that this library started and that has not yet opened the
// blocks (still starting) is asked to close all the same; nothing is asked
// of a program that is gone.
TEST(LibraryStop, AProgramStillStartingGetsTheCloseRequest) {
    test::TempHome folder;
    EnvGuard path("LUMETRA_PROGRAM", SilentProgram(folder));
    ControlLibrary lib;
    orvex::Timing noStartWait;
    noStartWait.startWaitMs = 0;
    lib.SetTiming(noStartWait);
    test::PeerBlocks peer;
    ASSERT_TRUE(lib.Start());
    const int pid = lib.StartedPid();
    ASSERT_FALSE(lib.ProgramPresent());
    lib.Stop();
    EXPECT_EQ(peer.quorra.Get(q::kCloseRequest), pid);
    EXPECT_FALSE(lib.Started());

    peer.quorra.Set(q::kCloseRequest, 0);
    ASSERT_TRUE(lib.Start());
    const int second = lib.StartedPid();
    kill(second, SIGKILL);
    while (os::ProcessExists(second)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    lib.Stop();
    EXPECT_EQ(peer.quorra.Get(q::kCloseRequest), 0);
    kill(pid, SIGKILL);
}

// While one client thread's command waits for a program that does not take
// it, the generator requests, the record reads and GetSettings of another
// thread go through at once: only commands wait for the bridge.
TEST(LibraryThreads, OnlyCommandsWaitForTheBridge) {
    test::TempHome folder;
    EnvGuard path("LUMETRA_PROGRAM", SilentProgram(folder));
    ControlLibrary lib;
    orvex::Timing timing;
    timing.startWaitMs = 0;
    timing.commandWaitMs = 30000;
    lib.SetTiming(timing);
    test::PeerBlocks peer;
    ASSERT_TRUE(lib.Start());
    peer.dso.Set(shm::dso::kDataReady, 1);
    std::atomic<bool> commandReturned{false};
    std::thread client([&] {
        lib.Command(9, 77);
        commandReturned = true;
    });
    while (peer.quorra.Acquire(q::kCommand) != 9) std::this_thread::yield();

    lib.SetGen(2, 50.0f, 1.0f);
    lib.StartGen();
    std::int32_t record[shm::dso::kHalf];
    lib.ReadCh1(record);
    std::int32_t status[11];
    EXPECT_TRUE(lib.GetSettings(status));
    EXPECT_FALSE(commandReturned) << "the other calls waited for the command";
    EXPECT_EQ(peer.fenrix.Get(fx::kWave), 2);
    EXPECT_EQ(peer.fenrix.Get(fx::kRunCode), fx::kRunStart);
    EXPECT_EQ(peer.dso.Get(shm::dso::kDataReady), 0);

    // Taken, as the bridge would.
    peer.quorra.Release(q::kCommand, 0);
    peer.quorra.WakeAll(q::kCommand);
    client.join();
    EndProcess(lib.StartedPid());
    peer.dso.Set(shm::dso::kDataReady, 0);
}

// Stop_Orvex from another thread asks the program to close at once, also
// while a command of the first thread still waits for the program.
TEST(LibraryThreads, StopDoesNotWaitForAPendingCommand) {
    test::TempHome folder;
    EnvGuard path("LUMETRA_PROGRAM", SilentProgram(folder));
    ControlLibrary lib;
    orvex::Timing timing;
    timing.startWaitMs = 0;
    timing.commandWaitMs = 30000;
    timing.lookIntervalMs = 30000;  // the waiting thread sleeps until woken
    timing.answerWaitMs = 1000;
    lib.SetTiming(timing);
    test::PeerBlocks peer;
    ASSERT_TRUE(lib.Start());
    const int pid = lib.StartedPid();
    // Shown in the block but with no heartbeat: Stop looks for the program
    // a moment before it asks it to close.
    peer.quorra.Set(q::kProgramPid, pid);
    peer.quorra.Set(q::kHeartbeat, 0);
    std::atomic<bool> commandReturned{false};
    std::thread client([&] {
        lib.Command(1, 3);
        commandReturned = true;
    });
    while (peer.quorra.Acquire(q::kCommand) != 1) std::this_thread::yield();

    lib.Stop();
    EXPECT_FALSE(commandReturned) << "Stop waited for the command";
    EXPECT_EQ(peer.quorra.Get(q::kCloseRequest), pid);
    EXPECT_FALSE(lib.Started());

    peer.quorra.Release(q::kCommand, 0);
    peer.quorra.WakeAll(q::kCommand);
    client.join();
    peer.quorra.Set(q::kCloseRequest, 0);
    peer.quorra.Set(q::kProgramPid, 0);
    EndProcess(pid);
}

// The headless program in this process and the library driven from a
// client thread, as another program would.
class LibraryWithProgram : public ::testing::Test {
protected:
    void SetUp() override {
        p.Start();
        mainWindow->startupTimer->SetEnabled(false);
        ASSERT_TRUE(test::RunUntil(p, [&] { return lib.ProgramPresent(); }));
    }
    test::ProgramFixture p;
    ControlLibrary lib;
};

TEST_F(LibraryWithProgram, BackToBackCommandsAreAllCarriedOut) {
    ASSERT_TRUE(test::RunWithClient(p, [&] {
        lib.Command(9, 61);   // TrgLevel
        lib.Command(6, -30);  // YPosition1
        lib.Command(7, 45);   // YPosition2
    }));
    p.app().RunFor(30);
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 61);
    EXPECT_EQ(mainWindow->ch1Panel.positionSlider->Position(), -30);
    EXPECT_EQ(mainWindow->ch2Panel.positionSlider->Position(), 45);
}

TEST_F(LibraryWithProgram, AnotherCaptionIsStillFoundAndStopReachesIt) {
    mainWindow->SetCaption("Orvex - record.dso");
    EnvGuard program("LUMETRA_PROGRAM", "/bin/false");
    EXPECT_FALSE(lib.Start()) << "no second program";
    EXPECT_FALSE(lib.Started());
    lib.Stop();
    ASSERT_TRUE(test::RunUntil(p, [&] { return p.app().app().Terminated(); }));
}

TEST(LibraryLoadedFirst, LumetraStartedLaterFindsThePendingCommandAndRequest) {
    ControlLibrary lib;
    lib.Command(9, 99);
    lib.SetGen(2, 1000.0f, 2.5f);
    test::ProgramFixture p;
    p.Start();
    mainWindow->startupTimer->SetEnabled(false);
    ASSERT_TRUE(test::RunUntil(p, [&] { return mainWindow->triggerPanel.levelSlider->Position() == 99; }));
    ASSERT_TRUE(test::RunUntil(p, [&] { return BridgeLink.LastGeneratorRequest.Wave == 2; }));
    EXPECT_EQ(BridgeLink.LastGeneratorRequest.Frequency, 1000000);
}

// The moment the program shows itself to the library (before any poll
// of its bridge), the status slots hold the front panel's state.
TEST(LibraryLoadedFirst, TheStatusIsThereAsSoonAsTheProgramShowsItself) {
    test::PeerBlocks peer;
    test::ProgramFixture p;
    // The bridge made right after the main window, as the program's start
    // makes them (before the windows made after it and their messages).
    OpenProgramBlocks();
    p.app().app().CreateForm(mainWindow);
    p.app().app().CreateForm(bridgeWindow);
    ASSERT_EQ(peer.quorra.Get(q::kProgramPid), std::int32_t(getpid()));
    // 1 V/div on both channels, DC on both, rising edge, level in the middle.
    const std::pair<int, std::int32_t> expected[] = {{q::kCh1Volts, 1},     {q::kCh2Volts, 1},
                                                     {q::kCh1Coupling, 1},  {q::kCh2Coupling, 1},
                                                     {q::kTriggerEdge, 1},  {q::kTriggerLevel, 128}};
    for (const auto& [slot, value] : expected) EXPECT_EQ(peer.quorra.Get(slot), value) << "slot " << slot;
}

#ifdef LUMETRA_TEST_PROGRAM
// The real program, started and stopped through the library (in a test
// process of its own: the program is a process that could outlive the test).
class RealProgramOwnProcess : public ::testing::Test {
protected:
    RealProgramOwnProcess()
        : program_("LUMETRA_PROGRAM", LUMETRA_TEST_PROGRAM), qpa_("QT_QPA_PLATFORM", "offscreen") {
        test::WriteFile(home_.OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n");
    }
    ~RealProgramOwnProcess() override {
        // Never leave a program behind. It must have gone before the blocks
        // here close: while it holds them, the last closer here does not
        // know it is the last and leaves the names in /dev/shm.
        const int pid = started_;
        if (pid > 0 && os::ProcessExists(pid)) {
            kill(pid, SIGKILL);
            WaitFor([&] { return !os::ProcessExists(pid); }, 30);
        }
    }
    bool WaitFor(const std::function<bool()>& done, int seconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // Starts the program, keeping its id for the end of the test.
    bool Start() {
        const bool ok = lib.Start();
        if (ok) started_ = lib.StartedPid();
        return ok;
    }
    test::TempHome home_;
    EnvGuard program_, qpa_;
    int started_ = 0;
    ControlLibrary lib;
    test::PeerBlocks peer;
};

TEST_F(RealProgramOwnProcess, StartCommandsSettingsAndStop) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(lib.Started());
    lib.Command(1, 4);  // waits until the bridge has it
    EXPECT_EQ(peer.quorra.Get(q::kCommand), 0);
    // The status comes from the panel. The command itself waits for the
    // end of the start-up, which here waits for the user at its demo
    // message: CH1 still shows its 1 V/div.
    // Two polls after the one that took the command (each writes a new
    // heartbeat), the status shows what was carried out by then.
    for (int poll = 0; poll < 2; ++poll) {
        const std::int32_t beat = peer.quorra.Get(q::kHeartbeat);
        ASSERT_TRUE(WaitFor([&] { return peer.quorra.Get(q::kHeartbeat) != beat; }));
    }
    std::int32_t s[11] = {};
    ASSERT_TRUE(lib.GetSettings(s));
    EXPECT_EQ(s[0], 1);
    ASSERT_TRUE(lib.ProgramPresent());
    EXPECT_EQ(peer.quorra.Get(q::kProgramPid), started_);
    EXPECT_FALSE(lib.Start()) << "it runs already";
    lib.Stop();
    EXPECT_FALSE(lib.Started());
    EXPECT_FALSE(lib.GetSettings(s));
    // The program took the close request (it then closes as File > Exit
    // does, after the start-up's demo message when that shows).
    EXPECT_TRUE(WaitFor([&] { return peer.quorra.Get(q::kCloseRequest) == 0; }));
}

// Stop_Orvex right after Start_Orvex, before the program has shown
// itself or while its start-up waits for its third tick: the program keeps
// the request and closes properly.
class RealProgramStoppedWhileStartingOwnProcess : public RealProgramOwnProcess, public ::testing::WithParamInterface<int> {};

TEST_P(RealProgramStoppedWhileStartingOwnProcess, EndsAndClearsTheRunningMarker) {
    if (GetParam() == 0) {
        // Back from Start before the program has shown itself.
        orvex::Timing t;
        t.startWaitMs = 0;
        lib.SetTiming(t);
    }
    ASSERT_TRUE(Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam()));
    lib.Stop();
    EXPECT_FALSE(lib.Started());
    ASSERT_TRUE(WaitFor([&] { return !os::ProcessExists(started_); }, 30)) << "the program keeps running";
    const std::string ini = test::ReadFile(home_.OrvexIni());
    EXPECT_NE(ini.find("Running=0"), std::string::npos) << ini;
    EXPECT_EQ(peer.quorra.Get(q::kProgramPid), 0) << "it went away properly";
}

INSTANTIATE_TEST_SUITE_P(AfterStart, RealProgramStoppedWhileStartingOwnProcess, ::testing::Values(0, 450),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

TEST_F(RealProgramOwnProcess, ACommandWaitingForAKilledProgramEnds) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([&] { return lib.ProgramPresent(); }));
    EXPECT_EQ(peer.quorra.Get(q::kProgramPid), started_);
    orvex::Timing t;
    t.commandWaitMs = t.previousWaitMs = 120000;  // only the program's end can stop the wait
    lib.SetTiming(t);
    kill(started_, SIGKILL);
    const auto start = std::chrono::steady_clock::now();
    lib.Command(9, 10);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(lib.ProgramPresent());
}
#endif

}  // namespace
