#include "bridge/doorbell.h"

#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include "bridge/shared_layout.h"

namespace bridge {

std::int32_t HeartbeatClockMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const std::uint64_t ms = std::uint64_t(ts.tv_sec) * 1000 + std::uint64_t(ts.tv_nsec) / 1000000;
    return std::int32_t(std::uint32_t(ms));
}

bool DoorbellListener::Start(shm::SharedBlock& block, std::function<void()> onRing,
                             std::function<bool()> unannounced) {
    Stop();
    unannounced_ = std::move(unannounced);
    if (!block.IsOpen()) return false;
    eventFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (eventFd_ < 0) return false;
    const int fd = eventFd_;
    const bool watched = watch_.Start(fd, [fd, onRing = std::move(onRing)] {
        std::uint64_t n = 0;
        while (read(fd, &n, sizeof n) == ssize_t(sizeof n)) {
        }
        onRing();
    });
    if (!watched) {
        close(eventFd_);
        eventFd_ = -1;
        return false;
    }
    block_ = &block;
    stop_.store(false);
    const std::int32_t seen = block.Acquire(shm::quorra::kDoorbell);
    try {
        thread_ = std::thread([this, seen] { Listen(seen); });
    } catch (...) {
        Stop();
        return false;
    }
    return true;
}

void DoorbellListener::Listen(std::int32_t seen) {
    namespace q = shm::quorra;
    for (;;) {
        block_->WaitWhile(q::kDoorbell, seen, unannounced_ ? kLookMs : -1);
        if (stop_.load()) return;
        const std::int32_t now = block_->Acquire(q::kDoorbell);
        if (now == seen) {
            // No ring: a request written without one is rung for here, and
            // answered as any ring on the next turn.
            if (unannounced_ && unannounced_()) block_->Ring(q::kDoorbell);
            continue;
        }
        seen = now;
        block_->Release(q::kHeartbeat, HeartbeatClockMs());
        block_->WakeAll(q::kHeartbeat);
        const std::uint64_t one = 1;
        (void)!write(eventFd_, &one, sizeof one);
    }
}

void DoorbellListener::Stop() {
    if (thread_.joinable()) {
        stop_.store(true);
        // The ring changes the slot, so a thread that is just going to sleep
        // on the value it saw returns at once instead of sleeping on.
        block_->Ring(shm::quorra::kDoorbell);
        thread_.join();
    }
    watch_.Stop();
    if (eventFd_ >= 0) close(eventFd_);
    eventFd_ = -1;
    block_ = nullptr;
}

}  // namespace bridge
