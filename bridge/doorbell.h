// Lumetra's ear for the control library: a thread of its own sleeps on the
// doorbell slot of "QuorraData", answers each ring at once with a fresh
// heartbeat (the library's check that Lumetra is there needs nothing of the
// GUI thread) and wakes the GUI thread through a descriptor its event loop
// watches. Every kLookMs it also looks whether a request was left without a
// ring (a program that writes the blocks itself) and rings for it; the look
// reads a few slots and wakes nothing else when there is none.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "bridge/shared_blocks.h"
#include "platform/ui/descriptor_watch.h"

namespace bridge {

// The heartbeat's clock: monotonic milliseconds, low 32 bits.
std::int32_t HeartbeatClockMs();

class DoorbellListener {
public:
    DoorbellListener() = default;
    ~DoorbellListener() { Stop(); }
    DoorbellListener(const DoorbellListener&) = delete;
    DoorbellListener& operator=(const DoorbellListener&) = delete;

    // How often the thread looks for a request left without a ring. Each
    // look wakes the process, so it is the generator poller's period rather
    // than the bridge's 10 ms: the idle program stays nearly asleep (20
    // wake-ups a second instead of 100) and a request written without a ring
    // is still taken within one poller period. Rung requests (the library
    // always rings) are answered at once either way.
    static constexpr int kLookMs = 50;

    // Listens on `block` (open, "QuorraData"); `onRing` runs on the GUI
    // thread after one or more rings. `unannounced`, when given, runs on the
    // listening thread at every look and says whether a request waits that
    // no ring announced (it may read the blocks only); the thread then
    // rings. False when the thread or the descriptor could not be had (the
    // caller then polls).
    bool Start(shm::SharedBlock& block, std::function<void()> onRing,
               std::function<bool()> unannounced = {});
    // Ends the thread and the watch; safe to call twice.
    void Stop();
    bool Listening() const { return thread_.joinable(); }

private:
    void Listen(std::int32_t seen);

    shm::SharedBlock* block_ = nullptr;
    int eventFd_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::function<bool()> unannounced_;
    ui::DescriptorWatch watch_;
};

}  // namespace bridge
