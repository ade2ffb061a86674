// Random and mutated values in every slot of the three blocks while the
// program runs in demo mode: it neither fails nor stops taking commands and
// requests afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bridge/generator_poller.h"
#include "bridge/shared_layout.h"
#include "generator/gen_state.h"
#include "tests/support/external_control.h"
#include "tests/support/program_fixture.h"

namespace {

// A value for a slot: fully random, or near the values the slot takes.
std::int32_t Mutated(std::mt19937& rng, int slot, bool quorra) {
    // A draw of 0 out of 0..3 gives a fully random 32-bit value one time in four. The other three
    // quarters stay close to the values the slot takes, so most writes get past a first range
    // check and reach the code behind it.
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    if (pick(rng) == 0) return any(rng);
    std::uniform_int_distribution<int> near(-300, 300);
    // The quorra command slot gets -2..20, so a few out-of-range codes on either side come up next
    // to the ones in use.
    if (quorra && slot == shm::quorra::kCommand) return std::uniform_int_distribution<int>(-2, 20)(rng);
    // The waveform slot gets -2..12, which covers negatives, zero, the numbers the poller maps and
    // some above them.
    if (!quorra && slot == shm::fenrix::kWave) return std::uniform_int_distribution<int>(-2, 12)(rng);
    if (!quorra && slot == shm::fenrix::kRunCode) {
        // Run codes come only from this short list, so stops and starts follow each other often; 0
        // and -1 come up between them.
        const std::int32_t codes[] = {0, 221, 223, 222, -1};
        return codes[std::uniform_int_distribution<int>(0, 4)(rng)];
    }
    // Frequency and sweep stop reach up to 2,000,000,000 (milli-hertz, as the poller tests use
    // them) and a little below zero.
    if (!quorra && (slot == shm::fenrix::kFrequency || slot == shm::fenrix::kSweepStop))
        return std::uniform_int_distribution<std::int32_t>(-1000, 2000000000)(rng);
    return near(rng);
}

// The main thread runs the program's loop while a second thread keeps writing into all three
// shared blocks. The fixed seed repeats the values, but thread timing differs from run to run.
TEST(ExternalControlFuzz, RandomSlotsWhileTheProgramRuns) {
    test::ProgramFixture p;
    p.StartInDemoMode();
    ASSERT_EQ(DeviceLink.Demo, 1);
    mainWindow->runButton->UserClick();
    test::PeerBlocks peer;
    std::atomic<bool> stop{false};
    std::thread fuzzer([&] {
        std::mt19937 rng(1234);
        std::uniform_int_distribution<int> coin(0, 1);
        // Half of the writes go to the slots either side reads.
        const int quorraSlots[] = {0, 1, 2, 10, 12, 18, 90, 91};
        const int fenrixSlots[] = {1, 2, 3, 4, 10, 20, 21, 30, 31, 32};
        while (!stop.load()) {
            const int q = coin(rng) ? quorraSlots[std::uniform_int_distribution<int>(0, 7)(rng)]
                                    : std::uniform_int_distribution<int>(0, shm::quorra::kSlots - 1)(rng);
            // The close-request slot is never written, so the fuzzing cannot ask the program to
            // close before the checks that follow.
            if (q != shm::quorra::kCloseRequest) peer.quorra.Set(q, Mutated(rng, q, true));
            const int f = coin(rng) ? fenrixSlots[std::uniform_int_distribution<int>(0, 9)(rng)]
                                    : std::uniform_int_distribution<int>(0, shm::fenrix::kSlots - 1)(rng);
            peer.fenrix.Set(f, Mutated(rng, f, false));
            const int d = std::uniform_int_distribution<int>(0, shm::dso::kSlots - 1)(rng);
            // The dso block gets fully random values in any of its slots.
            peer.dso.Set(d, std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(rng));
            // The library rings after its requests.
            if (coin(rng)) peer.Ring();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    bool reached = false;
    // 2000 rounds of 10 ms loop time. `reached` stays true once any request has moved the
    // generator mode away from None.
    for (int i = 0; i < 2000; ++i) {
        p.app().RunFor(10);
        reached = reached || GeneratorState.Mode != genmode::None;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The fuzzer is stopped and joined before the checks, so none of its writes can land between
    // them.
    stop = true;
    fuzzer.join();
    EXPECT_TRUE(reached) << "the requests never reached the generator";

    // Still taking commands and requests.
    for (int s = 0; s < shm::fenrix::kSlots; ++s) peer.fenrix.Set(s, 0);
    // Level 33 goes in first; releasing command 9 then asks for it. The program clears the command
    // slot to 0 once it has taken it, and RunUntil waits for that.
    peer.quorra.Set(shm::quorra::kValue, 33);
    peer.quorra.Release(shm::quorra::kCommand, 9);
    peer.Ring();
    ASSERT_TRUE(test::RunUntil(p, [&] { return peer.quorra.Get(shm::quorra::kCommand) == 0; }));
    p.app().RunFor(20);
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 33);
    // A clean generator request after the fuzzing; BridgeLink's last request shows the poller
    // still reads the block.
    peer.fenrix.Set(shm::fenrix::kWave, 3);
    peer.fenrix.Set(shm::fenrix::kFrequency, 777000);
    peer.fenrix.Set(shm::fenrix::kAmplitude, 1000);
    peer.Ring();
    EXPECT_TRUE(test::RunUntil(p, [&] { return BridgeLink.LastGeneratorRequest.Wave == 3 && BridgeLink.LastGeneratorRequest.Frequency == 777000; }));
}

}  // namespace
