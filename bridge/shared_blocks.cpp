/*
 * Maps POSIX shared memory objects as arrays of 32-bit slots, with futex sleep and wake on single
 * slots and lookups in the volts and timebase tables. Open builds the name, creates or opens the
 * object and checks its owner and mode. It then uses flock: an exclusive lock means no other
 * process holds the block, so it is zeroed and sized before the lock drops to shared; otherwise it
 * waits for a shared lock. Close mirrors this, and whoever can still take the exclusive lock
 * removes the name.
 */
#include "bridge/shared_blocks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <linux/futex.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace shm {

namespace {

// A longer suffix makes BlockName return empty, so Open fails.
constexpr std::size_t kSuffixMax = 32;
// How long an opener waits for a peer that is zeroing the block.
constexpr int kLockWaitMs = 2000;

bool SuffixAcceptable(const char* s) {
    const std::size_t n = std::strlen(s);
    if (n > kSuffixMax) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Refuses an object that is not a regular file of this user, reachable by
// others, or (when `minBytes` > 0) shorter than the block.
bool Acceptable(int fd, off_t minBytes) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) return false;
    if (st.st_uid != geteuid()) return false;
    // Any group or other permission bit refuses the object, e.g. mode 0640 fails and 0600 passes.
    if ((st.st_mode & 077) != 0) return false;
    return st.st_size >= minBytes;
}

// True when the name still leads to the object open on fd (a closing peer
// may have removed the name between our open and our lock).
bool NameStillOurs(const std::string& name, int fd) {
    // Reopens by name and compares device and inode with fd; if the name was unlinked or recreated
    // meanwhile, Open closes fd and tries again.
    const int again = shm_open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (again < 0) return false;
    struct stat a {}, b {};
    const bool same = fstat(fd, &a) == 0 && fstat(again, &b) == 0 && a.st_dev == b.st_dev &&
                      a.st_ino == b.st_ino;
    close(again);
    return same;
}

bool LockShared(int fd) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs);
    // Retries every 1 ms for up to kLockWaitMs while a peer holds the exclusive lock; any error
    // other than EWOULDBLOCK or EINTR gives up at once.
    while (flock(fd, LOCK_SH | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

std::string BlockName(BlockId id) {
    std::string name = "/orvex-" + std::to_string(geteuid()) + "-" + Spec(id).name;
    // An unset or empty variable leaves the name bare; e.g. uid 1000, Fenrix and suffix t1 give
    // /orvex-1000-FenrixData-t1.
    if (const char* suffix = std::getenv("LUMETRA_SHM_SUFFIX"); suffix && *suffix) {
        if (!SuffixAcceptable(suffix)) return {};
        name += "-";
        name += suffix;
    }
    return name;
}

bool SharedBlock::Open(BlockId id) {
    // Drops any block already held first, so reopening leaks no mapping or descriptor.
    Close();
    const std::string name = BlockName(id);
    if (name.empty()) return false;
    const int slots = Spec(id).slots;
    const off_t bytes = off_t(slots) * 4;
    // Only a changed name leads to another attempt; after five such races Open returns false.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        if (!Acceptable(fd, 0)) {
            close(fd);
            return false;
        }
        // Succeeds only when no other process holds any lock on the object.
        const bool alone = flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!alone && !LockShared(fd)) {
            close(fd);
            return false;
        }
        if (!NameStillOurs(name, fd)) {
            close(fd);
            continue;
        }
        if (alone) {
            // No one else has it: start from zeros at the block's size.
            if (ftruncate(fd, 0) != 0 || ftruncate(fd, bytes) != 0) {
                close(fd);
                return false;
            }
        }
        // Checked again at full size, so a peer's object shorter than this block is refused rather
        // than mapped past its end.
        if (!Acceptable(fd, bytes)) {
            close(fd);
            return false;
        }
        void* p = mmap(nullptr, std::size_t(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) {
            close(fd);
            return false;
        }
        // Downgrading to shared lets later openers through LockShared; the lock stays on fd_ while
        // the block is open.
        if (alone) flock(fd, LOCK_SH);
        base_ = static_cast<std::int32_t*>(p);
        slots_ = slots;
        fd_ = fd;
        name_ = name;
        return true;
    }
    return false;
}

void SharedBlock::Close() {
    // Unmaps slots_ × 4 bytes, the length that was mapped.
    if (base_) munmap(base_, std::size_t(slots_) * 4);
    base_ = nullptr;
    slots_ = 0;
    if (fd_ >= 0) {
        // The last one out removes the name.
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) shm_unlink(name_.c_str());
        close(fd_);
    }
    fd_ = -1;
    name_.clear();
}

// Futexes on the shared mapping (not process-private): a waiter in one
// process is woken by the other.
void SharedBlock::WakeAll(int slot) {
    if (!InRange(slot)) return;
    // INT_MAX wakes every waiter on the slot.
    syscall(SYS_futex, base_ + slot, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void SharedBlock::Ring(int slot) {
    if (!InRange(slot)) return;
    // Incrementing before the wake means a waiter that passed the old count to WaitWhile returns
    // at once, so a ring between its read and its wait is not lost.
    Ref(slot).fetch_add(1, std::memory_order_acq_rel);
    WakeAll(slot);
}

void SharedBlock::WaitWhile(int slot, std::int32_t value, int timeoutMs) const {
    if (!InRange(slot) || timeoutMs == 0) return;
    // Splits the milliseconds, e.g. 2500 becomes 2 s and 500000000 ns; a negative time passes no
    // timeout.
    timespec t{timeoutMs / 1000, long(timeoutMs % 1000) * 1000000L};
    syscall(SYS_futex, base_ + slot, FUTEX_WAIT, value, timeoutMs < 0 ? nullptr : &t, nullptr, 0);
}

void SharedBlock::CopyOut(int first, int count, std::int32_t* out) const {
    // A range reaching past the block copies nothing and leaves out untouched, e.g. 9990 and 20 on
    // a 10000-slot block.
    if (!base_ || first < 0 || count < 0 || first + count > slots_) return;
    for (int i = 0; i < count; ++i) out[i] = Ref(first + i).load(std::memory_order_relaxed);
}

void SharedBlock::CopyIn(int first, int count, const std::int32_t* in) {
    if (!base_ || first < 0 || count < 0 || first + count > slots_) return;
    for (int i = 0; i < count; ++i) Ref(first + i).store(in[i], std::memory_order_relaxed);
}

// ---- tables ----

std::optional<int> VoltsIndexOfCode(int code) {
    // Linear search in table order, so code 27 yields index 1.
    for (int i = 0; i < int(kVoltsCodes.size()); ++i)
        if (kVoltsCodes[i] == code) return i;
    return std::nullopt;
}

std::optional<int> TimebaseIndexOfCode(int code) {
    for (int i = 0; i < int(kTimebaseCodes.size()); ++i)
        if (kTimebaseCodes[i] == code) return i;
    return std::nullopt;
}

int FullScaleOfCode(int code) {
    const auto i = VoltsIndexOfCode(code);
    return i ? kFullScaleMv[*i] : 0;
}

int SampleRateOfCode(int code) {
    static constexpr int kRates[16] = {250,    625,    1250,    2500,    6250,    12500,    25000,    62500,
                                       125000, 250000, 625000, 1250000, 2500000, 6250000, 12500000, 25000000};
    // Code 0 is not in kTimebaseCodes and has its own rate; otherwise, e.g., code 93 is index 2
    // and gives 1250.
    if (code == 0) return 50000000;
    const auto i = TimebaseIndexOfCode(code);
    return i ? kRates[*i] : 0;
}

}  // namespace shm
