/*
 * Draws a picture's print preview into a bitmap and prints the picture on the backend's printer.
 * Both work from the picture's rectangle in page coordinates, as PictureArea gives it. The preview
 * shifts that rectangle by the page margin and kPreviewPageTop. Printing uses it unchanged, adds
 * the caption under the picture and, in portrait only, the parameter lines through
 * LayOutParameterLines. PrintCaptionNow supplies the default caption.
 */
#include "common/print_page.h"

#include <ctime>

#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/printer.h"

std::string PrintCaptionNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the reentrant POSIX form. "%x" and "%X" then give the date and time in the
    // current C locale's formats.
    localtime_r(&now, &local);
    char date[64] = {}, time[64] = {};
    std::strftime(date, sizeof date, "%x", &local);
    std::strftime(time, sizeof time, "%X", &local);
    return std::string(date) + "     " + time;
}

void DrawPreviewPicture(ui::Bitmap& preview, const PreviewPage& page, const ui::Rect& area,
                        const ui::Bitmap& source) {
    // The bitmap holds the page plus the margin on each side and kPreviewPageTop above and below.
    // A width of 428 with margin 81 gives 590.
    preview.SetSize(page.Width + 2 * page.Margin, page.Height + 2 * kPreviewPageTop);
    ui::Canvas& c = preview.GetCanvas();
    c.pen = ui::Pen{};
    c.brush.style = ui::BrushStyle::Solid;
    c.brush.color = ui::colors::BtnFace;
    c.FillRect({0, 0, preview.Width(), preview.Height()});
    c.brush.color = ui::colors::White;
    c.pen.color = ui::colors::Black;
    c.Rectangle(page.Margin, kPreviewPageTop, page.Margin + page.Width, kPreviewPageTop + page.Height);
    c.StretchDraw({area.left + page.Margin, area.top + kPreviewPageTop, area.right + page.Margin,
                   area.bottom + kPreviewPageTop},
                  source);
    preview.Touch();
}

bool PrintPicture(const ui::Bitmap& source, int landscapeDivisor, const std::string& caption,
                  const std::vector<std::string>& lines, std::string& error) {
    ui::Printer& printer = ui::App().GetBackend().GetPrinter();
    const int pw = printer.PageWidth(), ph = printer.PageHeight();
    const bool landscape = printer.Orientation() == ui::PrinterOrientation::Landscape;
    // A 24-bit copy: the top byte of each pixel never reaches the printer.
    ui::Bitmap copy(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            copy.Words()[y * source.Width() + x] = ui::Bitmap::Word(source.At(x, y));
    // The area is worked out in printer page units from the printer's current page size and
    // orientation, read before BeginDoc.
    const ui::Rect area = PictureArea(pw, ph, landscape, landscapeDivisor, source.Width(), source.Height());
    if (!printer.BeginDoc("Orvex")) {
        error = printer.Error();
        return false;
    }
    constexpr const char* kFont = "Arial";
    constexpr int kPoints = 11;
    printer.StretchBitmap(area, copy);
    // The caption sits a thirtieth of the page height below the picture. The parameter lines then
    // step down by a fiftieth of the height, in columns a fifth of the page width apart.
    const int captionY = area.bottom + RoundEven(ph / 30.0);
    printer.TextOut(area.left, captionY, caption, kFont, kPoints);
    if (!landscape)
        LayOutParameterLines(lines, area.left, captionY, RoundEven(ph / 50.0), RoundEven(pw / 5.0),
                             [&printer](int x, int y, const std::string& t) { printer.TextOut(x, y, t, kFont, kPoints); });
    // EndDoc can still fail after the page is drawn; its error is returned the same way as
    // BeginDoc's.
    if (!printer.EndDoc()) {
        error = printer.Error();
        return false;
    }
    return true;
}
