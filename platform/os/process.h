// Starting other programs: the help viewer, the web browser opener, the
// family launcher. A program is named by its absolute path and gets an
// argument vector (no shell parses anything); it runs detached, in its own
// working folder, and nothing waits for it.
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
// executable file, or the process could not be created; what the program
// does afterwards is not followed.
bool StartProgram(const ProgramStart& request);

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
