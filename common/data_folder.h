// The data folder for a file about to be written into it.
#pragma once
#include <string>

#include "common/scope_state.h"
#include "platform/os/folders.h"

// `Folders.Data`, created with its missing parents when it is not there yet:
// a fresh account or a minimal desktop may have no documents folder. Every
// writer into the data folder (the calibration log, and the save dialogs of
// data files, AutoSave, pictures and history files, which start there) asks
// here first. A folder that cannot be created shows as the write's own error.
inline const std::string& DataFolderForWriting() {
    if (!Folders.Data.empty() && !os::DirectoryExists(Folders.Data)) os::ForceDirectories(Folders.Data);
    return Folders.Data;
}
