// Starting other programs: the help viewer, the web browser opener, the
// family launcher, and Lumetra itself from the control library. A program
// is named by its absolute path and gets an argument vector (no shell
// parses anything); it runs detached (its own session, adopted by init, so
// never a zombie of ours), in its own working folder, with none of the
// caller's file descriptors; nothing waits for it.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace os {

struct ProgramStart {
    std::string program;            // absolute path of the executable
    std::vector<std::string> args;  // arguments after the program name
    std::string workingFolder;      // the child's current folder (empty: ours)
};

// Starts the program. False when `program` is not an absolute path of an
// executable file, or the program could not be started; what the program
// does afterwards is not followed.
bool StartProgram(const ProgramStart& request);

struct StartResult {
    bool started = false;
    int pid = 0;    // the started program's process id
    int error = 0;  // errno of the failure when not started
};

// Starts the program the system's way (never through a replaced starter)
// and reports its process id, or why it did not start: a path that is not
// absolute (EINVAL), an exec that failed (its errno) or a working folder
// that could not be entered.
StartResult StartProgramDetached(const ProgramStart& request);

// True while a process with this id exists and has not ended (pid > 0;
// nothing is sent to it).
bool ProcessExists(int pid);

// Replaces how programs are started (tests record the requests instead);
// an empty function restores the system's way.
using ProgramStarter = std::function<bool(const ProgramStart&)>;
void SetProgramStarter(ProgramStarter starter);

// An absolute path of an existing regular file that may be executed.
bool IsExecutableFile(const std::string& path);

// A program of the system by its name, looked up only in the absolute
// folders of PATH (never the current folder), else in /usr/bin and /bin.
// Empty when none is found.
std::string FindSystemProgram(const std::string& name);

}  // namespace os
