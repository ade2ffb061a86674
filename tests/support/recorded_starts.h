// Program starts recorded instead of run: while one of these lives, every
// os::StartProgram request is kept here and reported as started.
#pragma once
#include <vector>

#include "platform/os/process.h"

namespace test {

class RecordedStarts {
public:
    RecordedStarts() {
        os::SetProgramStarter([this](const os::ProgramStart& r) {
            requests.push_back(r);
            return true;
        });
    }
    ~RecordedStarts() { os::SetProgramStarter({}); }
    RecordedStarts(const RecordedStarts&) = delete;
    RecordedStarts& operator=(const RecordedStarts&) = delete;

    std::vector<os::ProgramStart> requests;
};

}  // namespace test
