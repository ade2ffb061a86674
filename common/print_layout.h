// Where a picture goes on a printed page and on its preview: pure functions
// of the page size, the orientation and the picture's size, with one set of
// preview sizes for each window that prints.
#pragma once
#include "platform/ui/types.h"

// Preview page widths and left offsets of a window's print preview, and how
// much of the page height a landscape picture leaves free above it (page
// height / divisor) on the preview and on paper.
struct PreviewLayoutParams {
    int portraitWidth;
    int landscapeWidth;
    int portraitOffset;
    int landscapeOffset;
    int previewLandscapeDivisor;
    int printLandscapeDivisor;
};
constexpr PreviewLayoutParams kScopePreviewLayout{428, 570, 81, 10, 4, 5};
constexpr PreviewLayoutParams kRecorderPreviewLayout{354, 472, 64, 10, 5, 5};

// The page's top offset inside the preview image.
constexpr int kPreviewPageTop = 10;

struct PreviewPage {
    int Width = 0;
    int Height = 0;
    int Margin = 0;  // left offset of the page inside the preview image
    int SourceWidth = 0;
    int SourceHeight = 0;
};

// Nearest integer, halves to even.
int RoundEven(double v);

// The preview page for a printer page of `printerWidth` x `printerHeight`.
PreviewPage PreparePreviewPage(const PreviewLayoutParams& p, int printerWidth, int printerHeight, bool landscape,
                               int sourceWidth, int sourceHeight);
// The picture's rectangle on a page of pageWidth x pageHeight (page
// coordinates): a tenth of the width left and right and a tenth of the
// height above in portrait; in landscape centred, with pageHeight /
// `landscapeDivisor` free above and below.
ui::Rect PictureArea(int pageWidth, int pageHeight, bool landscape, int landscapeDivisor, int sourceWidth,
                     int sourceHeight);
