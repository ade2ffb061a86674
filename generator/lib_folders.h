// The two "lib" folders of waveform library files: the user's, in the data
// folder (where the dialogs start and where a name without folder is looked
// up first), and the program's own with the shipped waveforms.
#pragma once
#include <string>

#include "common/scope_state.h"
#include "platform/os/folders.h"

inline std::string UserLibFolder() { return os::JoinPath(Folders.Data, "lib"); }
inline std::string ProgramLibFolder() { return os::JoinPath(Folders.Program, "lib"); }

// The folder a library dialog starts in: the user's lib folder, else the
// program's. At its first use (created now, or holding no library file
// yet) the user's folder is given a copy of each shipped library file, so
// the shipped waveforms are where the dialogs start; nothing the user has
// there is ever replaced.
std::string LibDialogFolder();
