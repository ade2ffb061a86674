/*
 * Prints through one shared QPrinter in high resolution and moves bitmaps to and from the
 * clipboard. BeginDoc opens a painter on the printer, the drawing calls do nothing while none is
 * open, and EndDoc closes it; a failure leaves a message for Error. Bitmaps are converted between
 * 0x00BBGGRR words and 24-bit images, in both directions, by ToImage and FromImage.
 */
#include "platform/ui/qt/qt_printer.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

#include <memory>

#include "platform/ui/qt/qt_common.h"

namespace ui::qt {

namespace {

// 0x00BBGGRR pixels to a 24-bit image and back.
QImage ToImage(const Bitmap& b) {
    QImage img(b.Width(), b.Height(), QImage::Format_RGB888);
    for (int y = 0; y < b.Height(); ++y) {
        uchar* row = img.scanLine(y);
        for (int x = 0; x < b.Width(); ++x) {
            const Color c = b.At(x, y);
            // The low byte goes first, into red: 0x00336699 becomes red 0x99, green 0x66, blue
            // 0x33.
            row[3 * x] = uchar(c & 0xFF);
            row[3 * x + 1] = uchar((c >> 8) & 0xFF);
            row[3 * x + 2] = uchar((c >> 16) & 0xFF);
        }
    }
    return img;
}

void FromImage(const QImage& source, Bitmap& out) {
    // Converting first makes every source format three bytes per pixel.
    const QImage img = source.convertToFormat(QImage::Format_RGB888);
    out.SetSize(img.width(), img.height());
    std::uint32_t* px = out.Words();
    for (int y = 0; y < img.height(); ++y) {
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            px[size_t(y) * size_t(img.width()) + size_t(x)] = Bitmap::Word(
                std::uint32_t(row[3 * x]) | (std::uint32_t(row[3 * x + 1]) << 8) | (std::uint32_t(row[3 * x + 2]) << 16));
    }
    out.Touch();
}

class QtPrinter : public Printer {
public:
    QtPrinter() : printer_(QPrinter::HighResolution) {}

    // Sizes are in printer pixels at its resolution and cover only the area inside the margins.
    int PageWidth() override { return printer_.pageLayout().paintRectPixels(printer_.resolution()).width(); }
    int PageHeight() override { return printer_.pageLayout().paintRectPixels(printer_.resolution()).height(); }
    PrinterOrientation Orientation() override {
        return printer_.pageLayout().orientation() == QPageLayout::Landscape ? PrinterOrientation::Landscape
                                                                             : PrinterOrientation::Portrait;
    }
    void SetOrientation(PrinterOrientation o) override {
        printer_.setPageOrientation(o == PrinterOrientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    }
    bool BeginDoc(const std::string& title) override {
        error_.clear();
        printer_.setDocName(ToQ(title));
        painter_ = std::make_unique<QPainter>();
        if (!printer_.isValid() || !painter_->begin(&printer_)) {
            // Dropping the painter keeps Printing false after a failed start.
            painter_.reset();
            const std::string name = FromQ(printer_.printerName());
            error_ = name.empty() ? "No printer is set up." : "The printer \"" + name + "\" cannot print.";
            return false;
        }
        return true;
    }
    void StretchBitmap(const Rect& dst, const Bitmap& picture) override {
        if (!painter_) return;
        // The image is scaled to fill the whole destination rectangle.
        painter_->drawImage(QRect(dst.left, dst.top, dst.Width(), dst.Height()), ToImage(picture));
    }
    void TextOut(int x, int y, const std::string& text, const std::string& font, int points) override {
        if (!painter_) return;
        // The Windows fonts the program names are drawn with Liberation Sans.
        (void)font;
        QFont f("Liberation Sans");
        f.setPointSize(points);
        painter_->setFont(f);
        painter_->setPen(Qt::black);
        // Metrics for the printer give the ascent in its own pixels; `y` is taken as the text's
        // top, so y 100 with ascent 40 draws the baseline at 140.
        const QFontMetrics m(f, &printer_);
        painter_->drawText(QPoint(x, y + m.ascent()), ToQ(text));
    }
    bool EndDoc() override {
        if (!painter_) return false;
        const bool ok = painter_->end();
        // The painter is dropped even when ending fails, so Printing is false after every EndDoc.
        painter_.reset();
        if (!ok) error_ = "The document could not be sent to the printer.";
        return ok;
    }
    bool Printing() const override { return painter_ != nullptr; }
    std::string Error() const override { return error_; }

    QPrinter& Native() { return printer_; }

private:
    QPrinter printer_;
    std::unique_ptr<QPainter> painter_;
    std::string error_;
};

QtPrinter& Instance() {
    // Created on first use; the page setup dialog edits this same printer, so its choices apply to
    // later printing.
    static QtPrinter printer;
    return printer;
}

}  // namespace

Printer& ProgramPrinter() { return Instance(); }

bool RunPrinterSetup() {
    QPageSetupDialog dialog(&Instance().Native(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void PutClipboardBitmap(const Bitmap& picture) { QGuiApplication::clipboard()->setImage(ToImage(picture)); }

bool ClipboardHoldsBitmap() {
    // Checks only the offered formats; TakeClipboardBitmap can still fail if no image can be read.
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    return d && d->hasImage();
}

bool TakeClipboardBitmap(Bitmap& out) {
    const QImage img = QGuiApplication::clipboard()->image();
    // A null image leaves `out` unchanged.
    if (img.isNull()) return false;
    FromImage(img, out);
    return true;
}

}  // namespace ui::qt
