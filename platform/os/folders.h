// Special folders and small file-system helpers. Paths are joined with "/".
#pragma once
#include <string>

namespace os {

// $XDG_CONFIG_HOME, or ~/.config (the local application-data folder).
std::string LocalAppDataFolder();
// The XDG documents folder (XDG_DOCUMENTS_DIR from user-dirs.dirs), or ~/Documents.
std::string DocumentsFolder();
// The folder holding the program's own files, with a trailing "/": beside
// the executable in the build tree, the installed share folder when installed.
std::string ProgramFolder();
// The running executable's path.
std::string ExecutablePath();

std::string JoinPath(const std::string& a, const std::string& b);
bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool ForceDirectories(const std::string& path);
bool DeleteFile(const std::string& path);
bool CopyFile(const std::string& from, const std::string& to);
std::string CurrentDirectory();
bool SetCurrentDirectory(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string ExtractFilePath(const std::string& path);  // with trailing "/"

}  // namespace os
