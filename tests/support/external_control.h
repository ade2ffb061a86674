// Helpers for tests of the external control: the blocks as another process
// sees them, and running the headless program while a client thread works.
#pragma once
#include <chrono>
#include <functional>
#include <future>

#include "bridge/shared_blocks.h"
#include "tests/support/program_fixture.h"

namespace test {

// The three blocks mapped as the control library maps them.
struct PeerBlocks {
    PeerBlocks();
    // Rings Lumetra's doorbell, as the library does after every request.
    void Ring() { quorra.Ring(shm::quorra::kDoorbell); }
    shm::SharedBlock quorra, fenrix, dso;
};

// Runs the program in 10 ms steps of its clock until `done` or until
// `limitMs` of it have passed; true when done.
bool RunUntil(ProgramFixture& p, const std::function<bool()>& done, int limitMs = 5000);

// Runs `client` on a thread of its own while the program runs, until the
// client has returned (or 20 s of real time have passed: false).
bool RunWithClient(ProgramFixture& p, std::function<void()> client);

}  // namespace test
