// Lumetra's ear for the control library: a thread of its own sleeps on the
// doorbell slot of "QuorraData" (no processor time, no periodic wake-up),
// answers each ring at once with a fresh heartbeat (the library's check
// that Lumetra is there needs nothing of the GUI thread) and wakes the GUI
// thread through a descriptor its event loop watches.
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

    // Listens on `block` (open, "QuorraData"); `onRing` runs on the GUI
    // thread after one or more rings. False when the thread or the
    // descriptor could not be had (the caller then polls).
    bool Start(shm::SharedBlock& block, std::function<void()> onRing);
    // Ends the thread and the watch; safe to call twice.
    void Stop();
    bool Listening() const { return thread_.joinable(); }

private:
    void Listen(std::int32_t seen);

    shm::SharedBlock* block_ = nullptr;
    int eventFd_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    ui::DescriptorWatch watch_;
};

}  // namespace bridge
