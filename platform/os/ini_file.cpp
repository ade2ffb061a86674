/*
 * Implements IniFile, which holds a whole INI file in memory as a list of sections with entries
 * and writes it back after changes. Load reads at most kMaxBytes through InputFile and keeps every
 * line's raw text, so comments, blank lines and unrecognised lines are written back unchanged,
 * while keyed lines are rebuilt from key and value. Section and key lookups use SameText and take
 * the first match. Each write, erase or delete marks the file dirty and calls Commit, which saves
 * at once unless a batch is open. Save refuses to overwrite a file that failed to load.
 */
#include "platform/os/ini_file.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>

#include "platform/os/file_read.h"
#include "platform/os/folders.h"
#include "platform/ui/strings.h"

namespace os {

using ui::SameText;

// The file is read as soon as the object is made; later reads use only memory.
IniFile::IniFile(std::string path) : path_(std::move(path)) { Load(); }

void IniFile::Load() {
    sections_.clear();
    readFailed_ = false;
    readError_.clear();
    InputFile file;
    if (file.Open(path_, kMaxBytes) != ReadStatus::Ok) {
        // A missing file is a first start, not a failure.
        if (!file.Missing()) {
            readFailed_ = true;
            readError_ = file.Reason();
        }
        return;
    }
    // Asks for one byte more than the limit. A file that grew past kMaxBytes after Open is then
    // reported as too large rather than silently cut off.
    std::string bytes(std::size_t(kMaxBytes) + 1, '\0');
    file.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(file.gcount()));
    if (file.bad() || bytes.size() > kMaxBytes) {
        readFailed_ = true;
        readError_ = file.bad() ? "it cannot be read" : "it is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return;
    }
    std::istringstream in(bytes);
    std::string line;
    Section* cur = nullptr;
    // Lines before the first section header are kept in an unnamed section.
    sections_.push_back({"", {}});
    cur = &sections_.back();
    while (std::getline(in, line)) {
        // Removes the CR of CR LF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string t = ui::Trim(line);
        // A trimmed line of two or more characters starting with '[' opens a section. The name is
        // the text up to the first ']', trimmed, or the rest of the line when there is no ']'.
        // Example: "[ Gen ]x" gives "Gen". A lone "[" is kept as a plain line.
        if (t.size() >= 2 && t.front() == '[') {
            auto close = t.find(']');
            std::string name = ui::Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            sections_.push_back({name, {}});
            cur = &sections_.back();
            continue;
        }
        auto eq = line.find('=');
        // Lines without '=', blank lines and lines starting with ';' become entries with an empty
        // key. They are kept only so their raw text can be written back.
        if (eq == std::string::npos || t.empty() || t[0] == ';') {
            cur->entries.push_back({"", "", line});
            continue;
        }
        // Key and value are trimmed. Save writes keyed entries from key and value, so spacing
        // around '=' is not kept.
        cur->entries.push_back({ui::Trim(line.substr(0, eq)), ui::Trim(line.substr(eq + 1)), line});
    }
    // The unnamed leading section is dropped when nothing came before the first header, so Save
    // writes no stray lines.
    if (sections_.front().entries.empty()) sections_.erase(sections_.begin());
}

// The unnamed section is skipped, so lines before the first header never match a lookup.
const IniFile::Section* IniFile::FindSection(const std::string& name) const {
    for (const auto& s : sections_)
        if (!s.name.empty() && SameText(s.name, name)) return &s;
    return nullptr;
}

IniFile::Section* IniFile::FindSection(const std::string& name) {
    for (auto& s : sections_)
        if (!s.name.empty() && SameText(s.name, name)) return &s;
    return nullptr;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    if (const Section* s = FindSection(section))
        for (const auto& e : s->entries)
            if (!e.key.empty() && SameText(e.key, key)) return e.value;
    return def;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    return ui::StrToIntDef(ReadString(section, key, ""), def);
}

// An out-of-range value gives `def` rather than being clamped. With lo 0 and hi 10, a stored 12
// returns `def`.
int IniFile::ReadIntegerIn(const std::string& section, const std::string& key, int def, int lo,
                           int hi) const {
    const int v = ReadInteger(section, key, def);
    return v < lo || v > hi ? def : v;
}

// Any nonzero integer reads as true.
bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
    std::string v = ui::Trim(ReadString(section, key, ""));
    if (v.empty()) return def;
    // Accept either decimal separator; files are written with a point.
    for (auto& c : v)
        if (c == ',') c = '.';
    // The classic locale fixes '.' as the separator whatever the process locale. After the comma
    // swap, "2,5" reads as 2.5.
    std::istringstream is(v);
    is.imbue(std::locale::classic());
    double d;
    if (!(is >> d)) return def;
    char extra;
    // Anything left after the number makes the whole value invalid, so "2.5x" gives `def`.
    if (is >> extra) return def;
    return d;
}

bool IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    // A missing section is appended at the end of the file under the name as given.
    Section* s = FindSection(section);
    if (!s) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    bool found = false;
    for (auto& e : s->entries)
        if (!e.key.empty() && SameText(e.key, key)) {
            e.value = value;
            found = true;
            break;
        }
    if (!found) {
        // New keys go after the section's last key, before trailing blank lines.
        size_t pos = s->entries.size();
        // Example: for entries a=1, blank, blank, `pos` stops at 1, so the new key follows a=1.
        while (pos > 0 && s->entries[pos - 1].key.empty() && ui::Trim(s->entries[pos - 1].raw).empty())
            --pos;
        // The raw text stays empty because Save builds keyed lines from key and value.
        s->entries.insert(s->entries.begin() + long(pos), Entry{key, value, ""});
    }
    dirty_ = true;
    return Commit();
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    // Writes 15 significant digits with a '.' separator, so 0.1 is written as "0.1".
    os.precision(15);
    os << value;
    return WriteString(section, key, os.str());
}

bool IniFile::SectionExists(const std::string& section) const { return FindSection(section) != nullptr; }

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    if (const Section* s = FindSection(section))
        for (const auto& e : s->entries)
            if (!e.key.empty() && SameText(e.key, key)) return true;
    return false;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section))
        for (const auto& e : s->entries)
            if (!e.key.empty()) keys.push_back(e.key);
    return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const auto& s : sections_)
        if (!s.name.empty()) names.push_back(s.name);
    return names;
}

// Only the first matching section is removed. A missing section returns true without saving.
bool IniFile::EraseSection(const std::string& section) {
    for (auto it = sections_.begin(); it != sections_.end(); ++it)
        if (!it->name.empty() && SameText(it->name, section)) {
            sections_.erase(it);
            dirty_ = true;
            return Commit();
        }
    return true;
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
    if (Section* s = FindSection(section))
        for (auto it = s->entries.begin(); it != s->entries.end(); ++it)
            if (!it->key.empty() && SameText(it->key, key)) {
                s->entries.erase(it);
                dirty_ = true;
                return Commit();
            }
    return true;
}

bool IniFile::Commit() {
    if (batch_ > 0) return true;
    return Save();
}

// Ends one batch level and never goes below zero. Saving waits until the outermost level ends with
// unsaved changes.
bool IniFile::EndBatch() {
    if (batch_ > 0) --batch_;
    return batch_ > 0 || !dirty_ || Save();
}

// Saves even when nothing changed.
bool IniFile::UpdateFile() { return Save(); }

bool IniFile::Save() {
    // The in-memory copy of a file that failed to load is empty or partial, so writing it would
    // destroy the real file. The message reads, for example, "it is a named pipe, so it was left
    // as it is".
    if (readFailed_) {
        lastError_ = readError_ + ", so it was left as it is";
        writeFailed_ = true;
        return false;
    }
    std::string text;
    for (const auto& s : sections_) {
        // The file is written with CR LF line ends, and the unnamed section gets no header.
        if (!s.name.empty()) text += "[" + s.name + "]\r\n";
        for (const auto& e : s.entries) {
            text += e.key.empty() ? e.raw : e.key + "=" + e.value;
            text += "\r\n";
        }
    }
    // On failure WriteFileReplacing fills lastError_. dirty_ stays set, so the next EndBatch that
    // finds the batch closed tries to save again.
    if (!WriteFileReplacing(path_, text, lastError_)) {
        writeFailed_ = true;
        return false;
    }
    dirty_ = false;
    writeFailed_ = false;
    lastError_.clear();
    return true;
}

}  // namespace os
