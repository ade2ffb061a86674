/*
 * Publishes a two-channel record into a shared block under a sequence counter, and copies one half
 * back out while retrying when the counter shows a write in progress. PublishRecord raises
 * DataReady after both halves are written. ReadRecordHalf clears DataReady before it copies.
 */
#include "bridge/shared_record.h"

#include <atomic>
#include <thread>

namespace shm {

namespace {
constexpr int kReadAttempts = 200;
}

void PublishRecord(SharedBlock& block, const RecordHeader& h, const std::int32_t* codes) {
    if (!block.IsOpen()) return;
    std::int32_t seq = block.Get(dso::kSequence);
    if (seq & 1) ++seq;  // a writer that ended mid-record left it odd
    // The cast through uint32 lets the count wrap instead of overflowing int32. For example,
    // sequence 6 becomes 7 while the record is written and 8 when the Release below ends it.
    block.Set(dso::kSequence, std::int32_t(std::uint32_t(seq) + 1));
    std::atomic_thread_fence(std::memory_order_release);
    const std::int32_t ch2Head[3] = {h.rate, h.ch2FullScale, h.ch2Ground};
    const std::int32_t ch1Head[3] = {h.rate, h.ch1FullScale, h.ch1Ground};
    block.CopyIn(dso::kCh2, 3, ch2Head);
    block.CopyIn(dso::kCh2 + 3, dso::kCodes, codes);
    block.CopyIn(dso::kCh1, 3, ch1Head);
    block.CopyIn(dso::kCh1 + 3, dso::kCodes, codes + dso::kCodes);
    block.Release(dso::kSequence, std::int32_t(std::uint32_t(seq) + 2));
    block.Release(dso::kDataReady, 1);
}

bool ReadRecordHalf(SharedBlock& block, int first, std::int32_t* out) {
    if (!block.IsOpen()) return false;
    block.Exchange(dso::kDataReady, 0);
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        const std::int32_t before = block.Acquire(dso::kSequence);
        block.CopyOut(first, dso::kHalf, out);
        std::atomic_thread_fence(std::memory_order_acquire);
        const std::int32_t after = block.Get(dso::kSequence);
        // A copy counts only when the sequence did not move during it and was even, so no write
        // started or was under way.
        if (before == after && (before & 1) == 0) return true;
        std::this_thread::yield();
    }
    return false;
}

}  // namespace shm
