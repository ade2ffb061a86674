// Special folders and small file-system helpers. Paths are joined with "/".
#pragma once
#include <string>

namespace os {

// The user's home folder: $HOME, or when that is not set the home folder
// the user database gives for this user. Empty when neither names one; no
// shared folder (such as /tmp) ever stands in for it.
std::string HomeFolder();
// $XDG_CONFIG_HOME, or ~/.config (the local application-data folder);
// empty when there is no home folder.
std::string LocalAppDataFolder();
// The XDG documents folder (XDG_DOCUMENTS_DIR from user-dirs.dirs), or
// ~/Documents; empty when there is no home folder.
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
// Copies `from` to `to` only when nothing is at `to` yet (a file, a folder
// or a link, even a broken one, is never replaced); true when it copied.
// A copy that fails part way is removed again.
bool CopyFileToNewName(const std::string& from, const std::string& to);
std::string CurrentDirectory();
bool SetCurrentDirectory(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string ExtractFilePath(const std::string& path);  // with trailing "/"

// Writes `bytes` to `path` through a temporary file beside it that is
// renamed over the old file, so a crash or a full disk never leaves half a
// file and a failed write leaves the old one as it was. When `path` is a
// symbolic link, the file it leads to is written (the temporary file sits
// in that file's folder) and the link stays. A file without write
// permission is not replaced, nor is a named pipe, a device or a folder. On failure returns false and puts the reason
// into `error`.
bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace os
