/*
 * Drives a separately running program through three shared-memory blocks. Generator requests are
 * written into fenrix_, records are read from dso_, and commands, heartbeat and start or stop
 * requests pass through quorra_, with a doorbell rung after each write. Every call does nothing or
 * returns false unless the constructor mapped all three blocks. Generator and record calls share
 * requestMutex_, commands use commandMutex_, and Start and Stop use programMutex_. Whether the
 * program is alive is judged from its pid slot and a millisecond heartbeat on the monotonic clock.
 */
#include "controllib/control_library.h"

#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <thread>

#include "bridge/shared_record.h"
#include "platform/os/process.h"

#ifndef LUMETRA_INSTALLED_PROGRAM
// Used when neither the environment nor the library's own folder names a program; a build can
// define it differently.
#define LUMETRA_INSTALLED_PROGRAM "/usr/local/bin/lumetra"
#endif

namespace orvex {

namespace q = shm::quorra;
namespace fx = shm::fenrix;

namespace {

// Milliseconds of the monotonic clock cut to 32 bits, so the value wraps: 2^32 + 100 ms reads as
// 100. Ages are taken by unsigned subtraction.
std::int32_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const std::uint64_t ms = std::uint64_t(ts.tv_sec) * 1000 + std::uint64_t(ts.tv_nsec) / 1000000;
    return std::int32_t(std::uint32_t(ms));
}

// Folder of the file this code was loaded from, with a trailing "/".
std::string OwnFolder() {
    // The address of a function in this file gives the loaded file's path through dladdr;
    // "/a/b/lib.so" yields "/a/b/". An unknown or relative path yields an empty string.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&MonotonicMs), &info) == 0 || !info.dli_fname) return {};
    std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || path[0] != '/') return {};
    return path.substr(0, slash + 1);
}

}  // namespace

// Returns v × 1000 rounded to the nearest integer, a half to the even neighbour, and clamped to
// the int32 range, with NaN giving 0. For example, 0.0625f gives 62.5, which becomes 62, and
// 0.1875f gives 187.5, which becomes 188.
std::int32_t Thousandths(float v) {
    const double d = double(v) * 1000.0;
    if (std::isnan(d)) return 0;
    if (d >= double(INT32_MAX)) return INT32_MAX;
    if (d <= double(INT32_MIN)) return INT32_MIN;
    double r = std::floor(d);
    const double frac = d - r;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return std::int32_t(r);
}

// The blocks open in order and stop at the first failure; on any failure all three are closed and
// mapped_ stays false.
ControlLibrary::ControlLibrary() {
    mapped_ = dso_.Open(shm::BlockId::ShareDso) && fenrix_.Open(shm::BlockId::Fenrix) &&
              quorra_.Open(shm::BlockId::Quorra);
    if (!mapped_) {
        std::fputs("Error creating memory mapped file\n", stderr);
        dso_.Close();
        fenrix_.Close();
        quorra_.Close();
    }
}

ControlLibrary::~ControlLibrary() {
    dso_.Close();
    fenrix_.Close();
    quorra_.Close();
}

// ---- generator ----

void ControlLibrary::WriteRequest(std::int32_t wave, float frequency, float amplitude) {
    // Slots 1..5 last: the poller acts on a change of them.
    fenrix_.Release(fx::kWave, wave);
    fenrix_.Release(fx::kFrequency, Thousandths(frequency));
    fenrix_.Release(fx::kAmplitude, Thousandths(amplitude));
    fenrix_.Release(fx::kOffset, 0);
    fenrix_.Release(fx::kMarker, fx::kLibraryMarker);
    // The doorbell is rung only after every slot is written, so the program wakes to a complete
    // request.
    quorra_.Ring(q::kDoorbell);
}

void ControlLibrary::SetGen(std::int32_t wave, float frequency, float amplitude) {
    std::lock_guard lock(requestMutex_);
    if (!mapped_) return;
    WriteRequest(wave, frequency, amplitude);
}

void ControlLibrary::SetSweep(float start, float stop, float amplitude, float time) {
    std::lock_guard lock(requestMutex_);
    if (!mapped_) return;
    // The sweep's own slots are written before WriteRequest's released writes, so they are in
    // place when the request slots change.
    fenrix_.Set(fx::kSweepStop, Thousandths(stop));
    fenrix_.Set(fx::kSweepTime, Thousandths(time));
    for (int s = 22; s <= 24; ++s) fenrix_.Set(s, 0);
    WriteRequest(4, start, amplitude);
}

// A null name does nothing. Every name slot is written, with zeros past the name, so a short name
// leaves nothing of an earlier one: "sq" gives length 2 and slots 's', 'q', 0, and so on.
void ControlLibrary::SetLibWave(float frequency, float amplitude, const char* name) {
    std::lock_guard lock(requestMutex_);
    if (!mapped_ || !name) return;
    // The name as raw bytes, at most 50 of them.
    int n = 0;
    while (n < fx::kNameMax && name[n] != '\0') ++n;
    fenrix_.Set(fx::kNameLength, n);
    for (int i = 0; i < fx::kNameMax; ++i)
        fenrix_.Set(fx::kNameFirst + i, i < n ? std::int32_t(static_cast<unsigned char>(name[i])) : 0);
    for (int s = 81; s <= 84; ++s) fenrix_.Set(s, 0);
    WriteRequest(5, frequency, amplitude);
}

// The caller holds requestMutex_; the run code is released before the other slots are cleared and
// the doorbell is rung.
void ControlLibrary::WriteRunCode(std::int32_t code) {
    fenrix_.Release(fx::kRunCode, code);
    for (int s = 11; s <= 14; ++s) fenrix_.Set(s, 0);
    for (int s = 5; s <= 9; ++s) fenrix_.Set(s, 0);
    quorra_.Ring(q::kDoorbell);
}

void ControlLibrary::StartGen() {
    std::lock_guard lock(requestMutex_);
    if (mapped_) WriteRunCode(fx::kRunStart);
}

void ControlLibrary::StopGen() {
    std::lock_guard lock(requestMutex_);
    if (mapped_) WriteRunCode(fx::kRunStop);
}

// ---- record ----

bool ControlLibrary::DataReady() {
    // No lock is taken here; it is one acquiring read of the flag.
    return mapped_ && dso_.Acquire(shm::dso::kDataReady) == 1;
}

// A null out is ignored; out must have room for what ReadRecordHalf writes.
void ControlLibrary::ReadCh1(std::int32_t* out) {
    std::lock_guard lock(requestMutex_);
    if (mapped_ && out) shm::ReadRecordHalf(dso_, shm::dso::kCh1, out);
}

void ControlLibrary::ReadCh2(std::int32_t* out) {
    std::lock_guard lock(requestMutex_);
    if (mapped_ && out) shm::ReadRecordHalf(dso_, shm::dso::kCh2, out);
}

// ---- scope commands ----

bool ControlLibrary::HeartbeatFresh(std::int32_t beat) const {
    // Unsigned subtraction keeps the age right across the wrap: a now of 5 and a beat of -5 give
    // 10. A beat up to 999 ms ahead still counts as fresh.
    const std::int32_t age = std::int32_t(std::uint32_t(MonotonicMs()) - std::uint32_t(beat));
    return age > -1000 && age < timing_.heartbeatFreshMs;
}

// The pid slot must name a living process. A stale heartbeat leads to a ring and a wait of up to
// answerWaitMs for a new, fresh value.
bool ControlLibrary::ProgramPresent() {
    if (!mapped_) return false;
    const std::int32_t pid = quorra_.Acquire(q::kProgramPid);
    std::int32_t beat = quorra_.Acquire(q::kHeartbeat);
    if (pid <= 0 || !os::ProcessExists(pid)) return false;
    if (HeartbeatFresh(beat)) return true;
    // An idle Lumetra writes its heartbeat only when asked: ring and give
    // it a moment to answer.
    quorra_.Ring(q::kDoorbell);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timing_.answerWaitMs);
    for (;;) {
        const std::int32_t now = quorra_.Acquire(q::kHeartbeat);
        // Only a changed beat is tested; an unchanged stale one waits until the time is up.
        if (now != beat) {
            beat = now;
            if (HeartbeatFresh(beat)) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        quorra_.WaitWhile(q::kHeartbeat, beat, int(left.count()));
    }
}

// Returns true once the command slot reads 0. With startedProgramCounts, a process this library
// started counts as alive even before it shows in the block.
bool ControlLibrary::WaitTaken(int limitMs, bool startedProgramCounts) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        const std::int32_t code = quorra_.Acquire(q::kCommand);
        if (code == 0) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Asleep until the bridge takes the command (it wakes us), looking
        // every so often whether the program is still there.
        quorra_.WaitWhile(q::kCommand, code, int(std::min<long long>(left.count(), timing_.lookIntervalMs)));
        // This check right after waking avoids ProgramPresent, which may ring and wait, when the
        // command was already taken.
        if (quorra_.Acquire(q::kCommand) == 0) return true;
        const bool alive = ProgramPresent() || (startedProgramCounts && os::ProcessExists(startedPid_));
        if (!alive) return false;
    }
}

// The value slots are written before the code is released, so a reader that sees the code sees its
// value. The wait after ringing happens only for a program this library started.
void ControlLibrary::Command(std::int32_t code, std::int32_t value) {
    std::lock_guard lock(commandMutex_);
    if (!mapped_) return;
    // A command still waiting for Lumetra is not overwritten.
    if (started_ || ProgramPresent()) WaitTaken(timing_.previousWaitMs, started_);
    quorra_.Set(q::kValue, value);
    quorra_.Set(q::kThird, 0);
    quorra_.Release(q::kCommand, code);
    quorra_.Ring(q::kDoorbell);
    if (started_) WaitTaken(timing_.commandWaitMs, true);
}

// ---- program ----

std::string ControlLibrary::ProgramPath() {
    // A non-empty LUMETRA_PROGRAM is used only when it is absolute; otherwise the path is empty
    // and Start fails.
    if (const char* env = std::getenv("LUMETRA_PROGRAM"); env && *env) return env[0] == '/' ? env : "";
    const std::string beside = OwnFolder() + "lumetra";
    // With no folder found, the name alone does not start with '/', so a relative path is never
    // tried.
    if (beside[0] == '/' && access(beside.c_str(), X_OK) == 0) return beside;
    return LUMETRA_INSTALLED_PROGRAM;
}

// Polls every 5 ms until the pid slot shows the started pid, the process ends, or the limit
// passes; Start returns true whichever ends the wait.
void ControlLibrary::WaitShown(int limitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (quorra_.Acquire(q::kProgramPid) != startedPid_ && os::ProcessExists(startedPid_) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Returns false when not mapped, when a program is already present, when the one started earlier
// still runs, when there is no path, or when the launch fails.
bool ControlLibrary::Start() {
    std::lock_guard lock(programMutex_);
    if (!mapped_ || ProgramPresent()) return false;
    // The program this library started is running already, though it may
    // not have shown itself yet.
    if (started_ && os::ProcessExists(startedPid_)) return false;
    const std::string path = ProgramPath();
    if (path.empty()) return false;
    const os::StartResult r = os::StartProgramDetached({path, {}, {}});
    if (!r.started) return false;
    startedPid_ = r.pid;
    started_ = true;
    // Back to the caller once the program is there to take commands, so
    // that a command, GetSettings or another Start right after finds it.
    WaitShown(timing_.startWaitMs);
    return true;
}

// The close request carries the pid of the process it is meant for. started_ is cleared in every
// mapped case, so GetSettings fails until the next Start.
void ControlLibrary::Stop() {
    std::lock_guard lock(programMutex_);
    if (!mapped_) return;
    // A program this library started that has not yet shown itself in the
    // block (it is still starting) finds the request when its bridge
    // starts, and carries it out.
    std::int32_t target = 0;
    if (ProgramPresent())
        target = quorra_.Acquire(q::kProgramPid);
    else if (started_ && os::ProcessExists(startedPid_))
        target = startedPid_;
    if (target > 0) {
        quorra_.Release(q::kCloseRequest, target);
        quorra_.Ring(q::kDoorbell);
    }
    started_ = false;
    startedPid_ = 0;
}

// Works only after this library's own Start; out must have room for kStatusCount values.
bool ControlLibrary::GetSettings(std::int32_t* out) {
    if (!mapped_ || !out || !started_) return false;
    quorra_.CopyOut(q::kStatusFirst, q::kStatusCount, out);
    return true;
}

}  // namespace orvex
