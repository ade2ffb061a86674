// Ini (profile) file with the platform profile functions' behaviour:
// section and key names match without regard to case, a value is replaced
// where it stands, unknown sections and keys are kept, a value that does not
// parse gives the default. Every write updates the file on disk (through a
// temporary file renamed over the old one, so a crash or a full disk never
// leaves half a file). A file that exists but cannot be read (not a regular
// file, larger than kMaxBytes, no permission) reads as empty and is never
// written over: what it holds is left as it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace os {

class IniFile {
public:
    // Larger than any settings file the program writes, by far.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t(1) << 20;

    explicit IniFile(std::string path);

    const std::string& FileName() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // A value outside lo..hi gives the default, as a missing key does.
    int ReadIntegerIn(const std::string& section, const std::string& key, int def, int lo, int hi) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    double ReadFloat(const std::string& section, const std::string& key, double def) const;

    // Each write goes to disk at once; false when the file could not be
    // written (the old file then stays as it was).
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInteger(const std::string& section, const std::string& key, int value);
    bool WriteBool(const std::string& section, const std::string& key, bool value);
    bool WriteFloat(const std::string& section, const std::string& key, double value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::vector<std::string> ReadSection(const std::string& section) const;  // key names
    std::vector<std::string> ReadSections() const;
    bool EraseSection(const std::string& section);
    bool DeleteKey(const std::string& section, const std::string& key);

    // The file exists but could not be read; the reason in words. Such a
    // file is not written: every write then fails with that reason.
    bool ReadFailed() const { return readFailed_; }
    const std::string& ReadError() const { return readError_; }

    // Writes the file now; false on failure. Errors of earlier writes are
    // remembered until the next successful flush.
    bool UpdateFile();
    bool WriteFailed() const { return writeFailed_; }
    const std::string& LastError() const { return lastError_; }

    // Writes are kept in memory until EndBatch (one disk write for many keys).
    void BeginBatch() { ++batch_; }
    bool EndBatch();

private:
    struct Entry {
        std::string key;  // empty for a comment or blank line kept as is
        std::string value;
        std::string raw;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    void Load();
    bool Save();
    bool Commit();
    const Section* FindSection(const std::string& name) const;
    Section* FindSection(const std::string& name);

    std::string path_;
    std::vector<Section> sections_;
    int batch_ = 0;
    bool dirty_ = false;
    bool writeFailed_ = false;
    bool readFailed_ = false;
    std::string readError_;
    std::string lastError_;
};

}  // namespace os
