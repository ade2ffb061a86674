/*
 * Helps tests drive the headless program in clock steps, either until a condition holds or while a
 * client thread runs.
 */
#include "tests/support/external_control.h"

#include <gtest/gtest.h>

#include <thread>

namespace test {

PeerBlocks::PeerBlocks() {
    EXPECT_TRUE(dso.Open(shm::BlockId::ShareDso));
    EXPECT_TRUE(fenrix.Open(shm::BlockId::Fenrix));
    EXPECT_TRUE(quorra.Open(shm::BlockId::Quorra));
}

bool RunUntil(ProgramFixture& p, const std::function<bool()>& done, int limitMs) {
    // Checks before each 10 ms step and once more at the end, so the default runs at most 501
    // steps.
    for (int t = 0; t <= limitMs; t += 10) {
        if (done()) return true;
        p.app().RunFor(10);
    }
    return done();
}

bool RunWithClient(ProgramFixture& p, std::function<void()> client) {
    auto finished = std::async(std::launch::async, std::move(client));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The program keeps running here while the client works. get() rethrows anything the client
    // threw.
    while (finished.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        if (std::chrono::steady_clock::now() > until) return false;
        p.app().RunFor(10);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    finished.get();
    return true;
}

}  // namespace test
