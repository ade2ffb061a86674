#pragma once

#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace test {

// Removes every shared-memory block name of this user that ends in
// `-<suffix>`: what a process using that suffix left behind when it ended
// without closing its blocks.
inline void RemoveBlocksWithSuffix(const std::string& suffix) {
    const std::string head = "orvex-" + std::to_string(geteuid()) + "-";
    const std::string tail = "-" + suffix;
    DIR* dir = opendir("/dev/shm");
    if (!dir) return;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() > head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            shm_unlink(("/" + name).c_str());
    }
    closedir(dir);
}

}  // namespace test
