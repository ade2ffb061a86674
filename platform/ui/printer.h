// A printer: one document of pages drawn in the printer's own pixels.
#pragma once
#include <string>

#include "platform/ui/types.h"

namespace ui {

class Bitmap;

enum class PrinterOrientation { Portrait, Landscape };

class Printer {
public:
    virtual ~Printer() = default;
    // Printable page size in printer pixels, for the current orientation.
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;
    virtual PrinterOrientation Orientation() = 0;
    virtual void SetOrientation(PrinterOrientation o) = 0;
    // Starts a document; false (with Error() telling why) when the printer
    // cannot print.
    virtual bool BeginDoc(const std::string& title) = 0;
    // `picture` stretched into `dst` (printer pixels), pixel values copied.
    virtual void StretchBitmap(const Rect& dst, const Bitmap& picture) = 0;
    // Text with its top-left corner at (x, y), black, in `font` at
    // `points` points.
    virtual void TextOut(int x, int y, const std::string& text, const std::string& font, int points) = 0;
    // Ends and sends the document; false when it could not be sent.
    virtual bool EndDoc() = 0;
    virtual bool Printing() const = 0;
    virtual std::string Error() const = 0;
};

}  // namespace ui
