// Shared-memory blocks of 32-bit slots between Lumetra and the control
// library, as POSIX shared memory objects of the current user.
//
// Names: "/orvex-<uid>-<block>", with "-<suffix>" appended when the
// environment variable LUMETRA_SHM_SUFFIX holds one (letters, digits, '-'
// and '_', at most 32); tests use it to keep their blocks apart, and a
// program started by the library inherits it.
//
// Opening: the object is created with mode 0600 and refused when it is not
// a regular file, belongs to another user, is open to group or others, or
// is shorter than the block. Every process that maps a block holds a shared
// lock on it; a process that gets the exclusive lock is alone with the
// block and zeroes it, so nothing written by processes that have ended is
// taken for a new request, while a block kept by a running peer keeps what
// that peer wrote. The last process to close removes the name.
//
// Slots are read and written through std::atomic_ref: data slots relaxed, a
// flag slot stored with release after the data it publishes and loaded with
// acquire before that data is read.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "bridge/shared_layout.h"

namespace shm {

// The object name of a block for the current user and suffix; empty when
// the suffix in the environment is not acceptable.
std::string BlockName(BlockId id);

class SharedBlock {
public:
    SharedBlock() = default;
    ~SharedBlock() { Close(); }
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // Maps the block (creating it when no one has). False when it cannot be
    // created, is refused or cannot be mapped.
    bool Open(BlockId id);
    void Close();
    bool IsOpen() const { return base_ != nullptr; }
    int Slots() const { return slots_; }

    // One slot; an index outside the block reads 0 and writes nothing.
    std::int32_t Get(int slot) const {
        return InRange(slot) ? Ref(slot).load(std::memory_order_relaxed) : 0;
    }
    void Set(int slot, std::int32_t v) {
        if (InRange(slot)) Ref(slot).store(v, std::memory_order_relaxed);
    }
    std::int32_t Acquire(int slot) const {
        return InRange(slot) ? Ref(slot).load(std::memory_order_acquire) : 0;
    }
    void Release(int slot, std::int32_t v) {
        if (InRange(slot)) Ref(slot).store(v, std::memory_order_release);
    }
    std::int32_t Exchange(int slot, std::int32_t v) {
        return InRange(slot) ? Ref(slot).exchange(v, std::memory_order_acq_rel) : 0;
    }
    // Wakes every process waiting in WaitWhile on the slot.
    void WakeAll(int slot);
    // Adds one to the slot and wakes every process waiting on it.
    void Ring(int slot);
    // Sleeps while the slot holds `value`, until a WakeAll on it or at most
    // `timeoutMs` (a negative time: no limit); may return early. Costs no
    // processor time while asleep.
    void WaitWhile(int slot, std::int32_t value, int timeoutMs) const;
    // Copies `count` slots from `first` into `out` / from `in` (relaxed);
    // the range must lie inside the block.
    void CopyOut(int first, int count, std::int32_t* out) const;
    void CopyIn(int first, int count, const std::int32_t* in);

private:
    bool InRange(int slot) const { return base_ && slot >= 0 && slot < slots_; }
    std::atomic_ref<std::int32_t> Ref(int slot) const { return std::atomic_ref<std::int32_t>(base_[slot]); }

    std::int32_t* base_ = nullptr;
    int slots_ = 0;
    int fd_ = -1;
    std::string name_;
};

}  // namespace shm
