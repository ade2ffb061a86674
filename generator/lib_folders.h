// The two "lib" folders of waveform library files: the user's, in the data
// folder (where the dialogs start and where a name without folder is looked
// up first), and the program's own with the shipped waveforms.
#pragma once
#include <string>

#include "app/scope_state.h"
#include "platform/os/folders.h"

inline std::string UserLibFolder() { return os::JoinPath(DataFolder, "lib"); }
inline std::string ProgramLibFolder() { return os::JoinPath(ProgramFolder, "lib"); }

// The folder a library dialog starts in: the user's lib folder (created
// when missing), else the program's.
inline std::string LibDialogFolder() {
    const std::string user = UserLibFolder();
    return !DataFolder.empty() && os::ForceDirectories(user) ? user : ProgramLibFolder();
}
