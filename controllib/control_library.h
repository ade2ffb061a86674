// The control library's behaviour behind its exported functions: the three
// blocks mapped at load, commands handed to the bridge, generator requests,
// record reads, and starting and stopping Lumetra.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "bridge/shared_blocks.h"

namespace orvex {

struct Timing {
    int commandWaitMs = 10000;   // own command after Start_Orvex
    int previousWaitMs = 2000;   // previous command before writing a new one
    int heartbeatFreshMs = 5000; // Lumetra counts as running within this
    int lookIntervalMs = 50;     // longest sleep between looks at the program
    int answerWaitMs = 500;      // for the heartbeat after a ring
    int startWaitMs = 10000;     // for a started program to show itself
};

// x1000 of a float, rounded with halves to even; saturates at the int32
// limits; NaN gives 0.
std::int32_t Thousandths(float v);

class ControlLibrary {
public:
    // Maps "ShareDSOData", "FenrixData" and "QuorraData"; when that fails,
    // says so on stderr and every call does nothing.
    ControlLibrary();
    ~ControlLibrary();
    ControlLibrary(const ControlLibrary&) = delete;
    ControlLibrary& operator=(const ControlLibrary&) = delete;

    bool Mapped() const { return mapped_; }
    bool Started() const { return started_; }
    // Process id of the program Start started (0 when none).
    int StartedPid() const { return startedPid_; }
    void SetTiming(const Timing& t) { timing_ = t; }

    // Generator requests.
    void SetGen(std::int32_t wave, float frequency, float amplitude);
    void SetSweep(float start, float stop, float amplitude, float time);
    void SetLibWave(float frequency, float amplitude, const char* name);
    void StartGen();
    void StopGen();

    // Record.
    bool DataReady();
    void ReadCh1(std::int32_t* out);
    void ReadCh2(std::int32_t* out);

    // A scope command (code 1..14) with its value.
    void Command(std::int32_t code, std::int32_t value);

    // Program.
    bool Start();
    void Stop();
    bool GetSettings(std::int32_t* out);
    // Lumetra's bridge runs: its process exists and its heartbeat is fresh.
    bool ProgramPresent();

    // The program Start runs (an absolute path).
    static std::string ProgramPath();

private:
    void WriteRequest(std::int32_t wave, float frequency, float amplitude);
    void WriteRunCode(std::int32_t code);
    bool HeartbeatFresh(std::int32_t beat) const;
    // Waits until the command slot is 0; false when it gave up.
    bool WaitTaken(int limitMs, bool startedProgramCounts);
    // Waits until the program just started shows itself in the block (its
    // windows, the bridge among them, exist), ends, or `limitMs` passed.
    void WaitShown(int limitMs);

    // Commands share the command slots and may wait for the program; Start
    // and Stop (the program and the started flag) and the generator
    // requests and record reads never wait for a command, so each group has
    // a lock of its own.
    std::mutex commandMutex_;
    std::mutex programMutex_;
    std::mutex requestMutex_;
    shm::SharedBlock dso_, fenrix_, quorra_;
    bool mapped_ = false;
    std::atomic<bool> started_{false};  // DllStartedFlag
    std::atomic<int> startedPid_{0};
    Timing timing_;
};

}  // namespace orvex
