/*
 * Computes preview page sizes and a picture's rectangle on a page from plain numbers, without
 * drawing. Every derived value rounds through RoundEven, which uses std::nearbyint and so the
 * current rounding mode (to nearest, halves to even, by default).
 */
#include "common/print_layout.h"

#include <cmath>

int RoundEven(double v) { return int(std::nearbyint(v)); }

PreviewPage PreparePreviewPage(const PreviewLayoutParams& p, int printerWidth, int printerHeight, bool landscape,
                               int sourceWidth, int sourceHeight) {
    PreviewPage page;
    page.SourceWidth = sourceWidth;
    page.SourceHeight = sourceHeight;
    page.Width = landscape ? p.landscapeWidth : p.portraitWidth;
    page.Margin = landscape ? p.landscapeOffset : p.portraitOffset;
    // The height keeps the printer page's proportions at the preview width. A 4960 x 7016 page at
    // width 428 gives 7016 * 428 / 4960 = 605.4, so 605; a zero printer width gives height 0.
    page.Height = printerWidth > 0 ? RoundEven(double(printerHeight) * page.Width / printerWidth) : 0;
    return page;
}

ui::Rect PictureArea(int pw, int ph, bool landscape, int landscapeDivisor, int sw, int sh) {
    ui::Rect r;
    if (sw <= 0 || sh <= 0) return r;
    if (!landscape) {
        r.top = RoundEven(ph / 10.0);
        r.left = RoundEven(pw / 10.0);
        r.right = pw - r.left;
        r.bottom = RoundEven(double(r.right - r.left) * sh / sw) + r.top;
    } else {
        // Landscape example: page height 3000 with divisor 5 leaves 600 above and below, so the
        // picture is 1800 high and centred across the page at the source's aspect ratio.
        r.top = RoundEven(double(ph) / landscapeDivisor);
        r.bottom = ph - r.top;
        const double h = r.bottom - r.top;
        r.left = RoundEven(pw / 2.0 - h * sw / (2.0 * sh));
        r.right = RoundEven(h * sw / sh) + r.left;
    }
    return r;
}
