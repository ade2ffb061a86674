// Printing and clipboard pictures of the Qt backend.
#pragma once
#include "platform/ui/graphics.h"
#include "platform/ui/printer.h"

namespace ui::qt {

// The one printer of the program (the system's default printer, or a PDF
// file when the set-up dialog chose one).
Printer& ProgramPrinter();
// The system's printer set-up dialog on the program printer; true on OK.
bool RunPrinterSetup();

void PutClipboardBitmap(const Bitmap& picture);
bool ClipboardHoldsBitmap();
bool TakeClipboardBitmap(Bitmap& out);

}  // namespace ui::qt
