// Drawing a picture's print preview and printing it: the page, the picture
// stretched into its area, the caption line under it and, in portrait, the
// optional parameter lines in three columns.
#pragma once
#include <string>
#include <vector>

#include "common/print_layout.h"
#include "platform/ui/graphics.h"

// The caption a preview starts with: the date in the user's short format,
// five blanks and the time.
std::string PrintCaptionNow();

// The preview picture: button-face background, the white page with a black
// frame at (page.Margin, 10) and the source stretched into `area` (page
// coordinates). The preview bitmap takes the size that holds the page.
void DrawPreviewPicture(ui::Bitmap& preview, const PreviewPage& page, const ui::Rect& area,
                        const ui::Bitmap& source);

// Draws (through `text`) the parameter lines under a caption at (x, y):
// line i at y + step * (i + 1), split at its first two TABs into columns
// at x, x + column and x + 2 column (the rest at x + column when the value
// is empty).
template <typename TextOut>
void LayOutParameterLines(const std::vector<std::string>& lines, int x, int y, int step, int column, TextOut text);

// Prints `source` on one page of the backend's printer: the picture in its
// area, `caption` under it in Arial 11 and, in portrait, `lines`. False
// with `error` when the printer refused.
bool PrintPicture(const ui::Bitmap& source, int landscapeDivisor, const std::string& caption,
                  const std::vector<std::string>& lines, std::string& error);

#include "common/note_painter.h"

template <typename TextOut>
void LayOutParameterLines(const std::vector<std::string>& lines, int x, int y, int step, int column, TextOut text) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int ly = y + step * int(i + 1);
        const NoteColumns c = SplitNoteLine(lines[i]);
        text(x, ly, c.name);
        if (!c.tabbed) continue;
        text(x + column, ly, c.value);
        if (!c.rest.empty()) text(c.value.empty() ? x + column : x + 2 * column, ly, c.rest);
    }
}
