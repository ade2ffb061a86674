/*
 * Draws note text on a canvas and splits note lines into TAB-separated columns. PaintNoteLines
 * steps each line down by kNoteLineStep and hands it to PaintNoteText. PaintNoteText changes the
 * canvas brush only for its one TextOut call. SplitNoteLine also serves LayOutParameterLines when
 * printing.
 */
#include "common/note_painter.h"

void PaintNoteText(ui::Canvas& c, int x, int y, const std::string& text, ui::Color colour, ui::Color background,
                   bool transparent) {
    // The caller's brush is put back afterwards, but the font colour set below stays changed on
    // the canvas.
    const ui::Brush kept = c.brush;
    c.brush.color = background;
    c.brush.style = transparent ? ui::BrushStyle::Clear : ui::BrushStyle::Solid;
    c.font.color = colour;
    c.TextOut(x, y, text);
    c.brush = kept;
}

void PaintNoteLines(ui::Canvas& c, const std::vector<std::string>& lines, int x, int y, ui::Color colour,
                    ui::Color background, bool transparent, std::size_t maxChars) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        PaintNoteText(c, x, y + kNoteLineStep * int(k), maxChars ? line.substr(0, maxChars) : line, colour,
                      background, transparent);
    }
}

NoteColumns SplitNoteLine(const std::string& line) {
    NoteColumns n;
    const std::size_t firstTab = line.find('\t');
    if (firstTab == std::string::npos) {
        n.name = line;
        return n;
    }
    n.tabbed = true;
    n.name = line.substr(0, firstTab);
    const std::size_t secondTab = line.find('\t', firstTab + 1);
    if (secondTab == std::string::npos) {
        n.value = line.substr(firstTab + 1);
    } else {
        // For "Vpp\t2 V\tCH1", firstTab is 3 and secondTab is 7, so value is the 3 characters from
        // index 4 ("2 V") and rest is "CH1".
        n.value = line.substr(firstTab + 1, secondTab - firstTab - 1);
        n.rest = line.substr(secondTab + 1);
    }
    return n;
}
