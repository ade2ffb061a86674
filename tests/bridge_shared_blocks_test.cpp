// The shared-memory blocks: names of the user, what an opener refuses, and
// when a block starts from zeros or keeps what a running peer wrote.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bridge/shared_blocks.h"
#include "bridge/shared_layout.h"

namespace {

using shm::BlockId;
using shm::SharedBlock;

std::string ShmPath(BlockId id) { return "/dev/shm" + shm::BlockName(id); }

// Restores the test process's suffix after a case changes it.
class SuffixGuard {
public:
    SuffixGuard() : saved_(std::getenv("LUMETRA_SHM_SUFFIX") ? std::getenv("LUMETRA_SHM_SUFFIX") : "") {}
    ~SuffixGuard() { setenv("LUMETRA_SHM_SUFFIX", saved_.c_str(), 1); }

private:
    std::string saved_;
};

// A process of its own that maps a block, writes a slot, tells the test and
// then either stays (until the test closes the pipe) or ends at once.
class Peer {
public:
    Peer(BlockId id, int slot, std::int32_t value, bool stay) {
        int ready[2], hold[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(hold), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(hold[1]);
            SharedBlock b;
            const char ok = b.Open(id) ? 1 : 0;
            if (ok) b.Set(slot, value);
            if (write(ready[1], &ok, 1) != 1) _exit(2);
            char c;
            if (stay) (void)!read(hold[0], &c, 1);
            // Ends without closing: nothing removes the name.
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        holdFd_ = hold[1];
        char ok = 0;
        EXPECT_EQ(read(ready[0], &ok, 1), 1);
        close(ready[0]);
        opened_ = ok == 1;
        if (!stay) Finish();
    }
    ~Peer() { Finish(); }
    bool Opened() const { return opened_; }
    void Finish() {
        if (holdFd_ >= 0) close(holdFd_);
        holdFd_ = -1;
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int holdFd_ = -1;
    bool opened_ = false;
};

TEST(SharedBlocks, NamesCarryTheUserAndTheSuffix) {
    SuffixGuard guard;
    setenv("LUMETRA_SHM_SUFFIX", "abc_1-2", 1);
    EXPECT_EQ(shm::BlockName(BlockId::Quorra), "/orvex-" + std::to_string(geteuid()) + "-QuorraData-abc_1-2");
    setenv("LUMETRA_SHM_SUFFIX", "", 1);
    EXPECT_EQ(shm::BlockName(BlockId::ShareDso), "/orvex-" + std::to_string(geteuid()) + "-ShareDSOData");
    // A suffix that could leave the folder or is too long is refused.
    for (const char* bad : {"../x", "a/b", "a b", "abcdefghijabcdefghijabcdefghijabc"}) {
        setenv("LUMETRA_SHM_SUFFIX", bad, 1);
        EXPECT_EQ(shm::BlockName(BlockId::Fenrix), "") << bad;
        SharedBlock b;
        EXPECT_FALSE(b.Open(BlockId::Fenrix)) << bad;
    }
}

TEST(SharedBlocks, CreatedForTheUserOnlyAtTheBlockSizeAndRemovedByTheLastCloser) {
    SharedBlock a, b;
    ASSERT_TRUE(a.Open(BlockId::ShareDso));
    struct stat st {};
    ASSERT_EQ(stat(ShmPath(BlockId::ShareDso).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 40000);
    EXPECT_EQ(a.Slots(), 10000);
    ASSERT_TRUE(b.Open(BlockId::ShareDso));
    a.Set(8198, 1);
    EXPECT_EQ(b.Get(8198), 1);
    // Slots outside the block read 0 and take nothing.
    b.Set(10000, 5);
    b.Set(-1, 5);
    EXPECT_EQ(b.Get(10000), 0);
    EXPECT_EQ(b.Get(-1), 0);
    a.Close();
    EXPECT_EQ(stat(ShmPath(BlockId::ShareDso).c_str(), &st), 0) << "still mapped by the other";
    b.Close();
    EXPECT_NE(stat(ShmPath(BlockId::ShareDso).c_str(), &st), 0);
}

TEST(SharedBlocks, ObjectsOthersCouldReachOrReplaceAreRefused) {
    const std::string path = ShmPath(BlockId::Quorra);
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"readable by group and others",
         [](const std::string& p) {
             const int fd = open(p.c_str(), O_CREAT | O_RDWR, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(ftruncate(fd, 400), 0);
             ASSERT_EQ(fchmod(fd, 0644), 0);
             close(fd);
         }},
        {"a symbolic link",
         [](const std::string& p) {
             const std::string target = p + "-target";
             const int fd = open(target.c_str(), O_CREAT | O_RDWR, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(ftruncate(fd, 400), 0);
             close(fd);
             ASSERT_EQ(symlink(target.c_str(), p.c_str()), 0);
         }},
        {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }},
    };
    for (const Case& c : cases) {
        c.make(path);
        SharedBlock b;
        EXPECT_FALSE(b.Open(BlockId::Quorra)) << c.what;
        unlink(path.c_str());
        rmdir(path.c_str());
        unlink((path + "-target").c_str());
    }
}

TEST(SharedBlocks, TooShortWhileSharedIsRefused) {
    // Someone else maps a 100-byte object under the name and holds it.
    const std::string name = shm::BlockName(BlockId::Quorra);
    const int fd = shm_open(name.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 100), 0);
    ASSERT_EQ(flock(fd, LOCK_SH), 0);
    SharedBlock b;
    EXPECT_FALSE(b.Open(BlockId::Quorra));
    // Once it has gone, the block is opened at its full size.
    close(fd);
    ASSERT_TRUE(b.Open(BlockId::Quorra));
    b.Set(99, 7);
    EXPECT_EQ(b.Get(99), 7);
}

TEST(SharedBlocks, WhatAnEndedProcessLeftIsZeroedWhatARunningOneWroteIsKept) {
    {
        Peer ended(BlockId::Quorra, shm::quorra::kCommand, 3, /*stay=*/false);
        ASSERT_TRUE(ended.Opened());
        SharedBlock b;
        ASSERT_TRUE(b.Open(BlockId::Quorra));
        EXPECT_EQ(b.Get(shm::quorra::kCommand), 0) << "a stale command would be replayed";
    }
    Peer running(BlockId::Quorra, shm::quorra::kCommand, 4, /*stay=*/true);
    ASSERT_TRUE(running.Opened());
    SharedBlock b;
    ASSERT_TRUE(b.Open(BlockId::Quorra));
    EXPECT_EQ(b.Get(shm::quorra::kCommand), 4) << "a pending command of a running peer is lost";
    running.Finish();
    b.Close();
}

}  // namespace
