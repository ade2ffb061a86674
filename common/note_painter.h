// Notes written on a picture: the scope's, the recorder's and the Bode
// plotter's "Add Text" notes all draw their lines this way.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/graphics.h"

// Line spacing of a note in pixels.
constexpr int kNoteLineStep = 13;

// One piece of note text at (x, y) in `colour`; with `transparent` the text
// cell is left as it is, otherwise it is painted in `background`.
void PaintNoteText(ui::Canvas& c, int x, int y, const std::string& text, ui::Color colour, ui::Color background,
                   bool transparent);

// Each line k at (x, y + 13 k), cut to `maxChars` characters (0: whole).
void PaintNoteLines(ui::Canvas& c, const std::vector<std::string>& lines, int x, int y, ui::Color colour,
                    ui::Color background, bool transparent, std::size_t maxChars = 0);

// A note line split at its first two TABs: name, first value and the rest
// (empty parts when the line has fewer TABs).
struct NoteColumns {
    std::string name, value, rest;
    bool tabbed = false;
};
NoteColumns SplitNoteLine(const std::string& line);
