// Files that must never hang or flood a reader: a named pipe nobody writes
// to, a link to an endless device, a file of 2 GB (sparse, so it costs no
// disk), and a folder.
#pragma once
#include <string>

namespace test {

enum class SpecialFile { NamedPipe, LinkToDevZero, Sparse2GB, Folder };

constexpr SpecialFile kSpecialFiles[] = {SpecialFile::NamedPipe, SpecialFile::LinkToDevZero,
                                         SpecialFile::Sparse2GB, SpecialFile::Folder};

const char* SpecialFileName(SpecialFile kind);

// Puts a file of that kind at `path` (its folder is created); fails the test
// when the system refuses.
void MakeSpecialFile(const std::string& path, SpecialFile kind);

// True when `path` is still what MakeSpecialFile made: nothing was written
// over it.
bool SpecialFileIntact(const std::string& path, SpecialFile kind);

}  // namespace test
