// The Bode data file: the data text, optionally followed by the plot's
// note as a note block with one empty line before "COMMENT" and one after
// the note lines. Free of windows: the File menu's handlers use it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scope/files/data_file_format.h"

namespace bode {

// Files larger than this are refused: far above the text of any sweep
// (even a hundred traces of the finest step stay well below it).
constexpr std::size_t kDataFileMaxBytes = std::size_t(16) << 20;

// The file's text: every data line, an empty line, the note block and an
// empty line; lines end in CR LF.
std::string DataFileText(const std::vector<std::string>& dataLines, const datafile::NoteBlock& note);

// A NUL or a control character other than TAB, CR and LF: not a text
// file.
bool LooksBinary(std::string_view bytes);

enum class DataFileOutcome {
    Data,             // no note block: the whole file is data
    Note,             // data lines and a note block
    ConversionError,  // a note block with a bad count, position or flag
};
struct DataFileRead {
    DataFileOutcome outcome = DataFileOutcome::Data;
    // What the data memo holds afterwards: the whole file, or with a note
    // the lines before the empty line ahead of "COMMENT".
    std::vector<std::string> lines;
    // A line came before the note block (or, without one, the file has a
    // line): the note on show is taken down.
    bool hideNote = false;
    datafile::NoteBlock note;  // with Note
    std::string error;         // with ConversionError: what was wrong
};
// Splits the text into lines as the memo does and looks for the first line
// starting with "COMMENT". Its count must be 0 or more and no more than the
// lines after the block's head, its positions integers 0..kNoteMaxPosition
// and its flag an integer; nothing past the file's last line is read.
DataFileRead ReadDataFileText(std::string_view text);

constexpr int kNoteMaxPosition = 32767;

}  // namespace bode
