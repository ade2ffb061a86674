// The Wave Editor's preview of a library text, in memory: the text is read
// with the library grammar into the editor's own table, never into the
// generator's.
#pragma once
#include <cstdint>
#include <string_view>

namespace editor {

struct PreviewResult {
    bool interpolated = false;     // two or more points filled the table
    bool conversionError = false;  // some value or count did not convert
    bool refused = false;          // too large a text or too many points
};

// Entries 0..32766 of `table` (kMasterTableSize entries) := 127, then the
// points of `text` interpolated over entries 0..31999 when there are two or
// more of them.
PreviewResult FillPreviewTable(std::string_view text, std::int16_t* table);

}  // namespace editor
