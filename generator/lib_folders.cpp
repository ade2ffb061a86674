#include "generator/lib_folders.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool IsLibraryFileName(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".lib";
}

// Whether `folder` holds a library file (or anything under such a name).
bool HoldsLibraryFile(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsLibraryFileName(it->path().filename().string())) return true;
    return false;
}

// Copies the program's library files into `user`, beside whatever is there.
void CopyShippedLibraries(const std::string& user) {
    std::error_code ec;
    for (fs::directory_iterator it(ProgramLibFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (!IsLibraryFileName(name) || !it->is_regular_file(kind)) continue;
        os::CopyFileToNewName(it->path().string(), os::JoinPath(user, name));
    }
}

}  // namespace

std::string LibDialogFolder() {
    const std::string user = UserLibFolder();
    if (Folders.Data.empty() || !os::ForceDirectories(user)) return ProgramLibFolder();
    // First use: a folder without any library file yet gets the shipped
    // ones. Once it has some, the user decides what it holds.
    if (!HoldsLibraryFile(user)) CopyShippedLibraries(user);
    return user;
}
