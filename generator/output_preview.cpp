// The output preview of both generator panels (Curve, DrawRecorderOutputPreview).
#include "generator/output_preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "generator/fgen_window.h"
#include "generator/gen_panel.h"
#include "generator/gen_state.h"

namespace gen {

namespace {

constexpr ui::Color kGrid = 0x808080;
constexpr ui::Color kTrace = 0xFF0000;  // blue
// Vertical scale: 8 Vpp reaches about +-51 of the +-64 pixels, so the
// fixed +-5 V labels beside the picture fit.
constexpr double kScale = 2.0;

int Nint(double v) { return int(std::nearbyint(v)); }

// Height of a code. `sign` is +1 for the inverted tables (a high code lies
// below the middle), -1 for the sine's table and for the square's and
// triangle's levels; the sine's table is not inverted and counts from 128.
class Mapping {
public:
    // Example with height 128 and gain 0.95: half_ is 64, and an offset code of 255 gives offset_
    // = 64 x 128 / 255 = 32.1, lifting every point by 32 pixels; DC points ignore the gain.
    Mapping(const OutputPreviewState& s, int height)
        : half_(height / 2.0),
          gain_(s.mode == genmode::Dc ? 1.0 : s.gain),
          offset_(half_ * (s.offsetCode - 127) / 255.0) {}
    int Y(int code, int sign, int centre = 127) const {
        // Inverted code 200 at offset 127: 64 + 2 x 73 / 242.25 x 64 = 102.6, drawn at y 103,
        // below the middle.
        return Nint(half_ + sign * kScale * (code - centre) / (gain_ * 255.0) * half_ - offset_);
    }
    int Inverted(int code) const { return Y(code, 1); }
    int Sine(int code) const { return Y(code, -1, 128); }
    int Mirrored(int code) const { return Y(code, -1); }

private:
    double half_;
    double gain_;
    double offset_;
};

// Fills white, then draws 8 x 10 grey divisions from integer steps h/8 and w/10; with 128 rows the
// last line lands at y 128, outside the bitmap, so a border at w-1 and h-1 closes the frame before
// the black middle line is drawn over the grid.
void DrawGrid(ui::Canvas& c, int w, int h) {
    c.brush.color = ui::colors::White;
    c.brush.style = ui::BrushStyle::Solid;
    c.FillRect({0, 0, w, h});
    c.pen = ui::Pen{};
    c.pen.color = kGrid;
    c.pen.width = 1;
    for (int k = 0; k <= 8; ++k) {
        c.MoveTo(0, k * (h / 8));
        c.LineTo(w, k * (h / 8));
    }
    for (int k = 0; k <= 10; ++k) {
        c.MoveTo(k * (w / 10), 0);
        c.LineTo(k * (w / 10), h);
    }
    c.Polyline({{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}});
    c.pen.color = ui::colors::Black;
    c.MoveTo(0, h / 2);
    c.LineTo(w, h / 2);
}

// A table read across the width: `periods` periods of kDevicePeriod entries.
template <class Y>
void DrawTable(ui::Canvas& c, const std::int32_t* t, int w, double periods, Y y) {
    // With width 160 and 2 periods the step is 102.4 entries, about 80 pixels per period; passing
    // kDevicePeriod resets f to 0, dropping the remainder, so index 8192 at most is read.
    const double step = kDevicePeriod * periods / w;
    double f = 0;
    c.MoveTo(0, y(t[0]));
    for (int x = 0; x <= w; ++x) {
        c.LineTo(x, y(t[Nint(f)]));
        f = f + step > kDevicePeriod ? 0 : f + step;
    }
}

// The lowest and highest code of the whole table, both starting from 127.
void Extremes(const std::int32_t* t, int& lo, int& hi) {
    // Because both start at 127, lo never exceeds and hi never falls below the middle code, even
    // for a one-sided table.
    lo = 127;
    hi = 127;
    for (int i = 0; i < kDeviceTableSize; ++i) {
        lo = std::min(lo, int(t[i]));
        hi = std::max(hi, int(t[i]));
    }
}

}  // namespace

OutputPreviewState CurrentOutputPreview() {
    OutputPreviewState s;
    s.table = GeneratorTables.PreviewOutput.data();
    s.mode = GeneratorState.Mode;
    s.outputOff = GeneratorState.OutputOff != 0;
    s.gain = GeneratorState.GainFactor;
    s.offsetCode = GeneratorState.OffsetCode;
    s.dutyPercent = GeneratorState.DutyPercent;
    return s;
}

int SweepEnvelope(const std::int32_t* t, int w, int* codes) {
    // For width 160, span is nint(200) + 1 = 201 codes per pixel from index 1, so pixel 159 starts
    // at 31,960 and ends at 32,000, giving 160 codes.
    const int span = Nint(double(kMasterPeriod) / w) + 1;
    int index = 1;
    int count = 0;
    for (int x = 0; x <= w && index < kMasterPeriod; ++x) {
        int top = t[index];
        int bottom = t[index];
        for (int n = 0; n < span && index < kMasterPeriod; ++n, ++index) {
            top = std::max(top, int(t[index]));
            bottom = std::min(bottom, int(t[index]));
        }
        // A band that stays on one side of the middle is drawn at its mean; one that crosses it
        // alternates top and bottom by pixel parity, zigzagging to fill the band.
        const bool oneSide = (bottom > 126 && top > 126) || (bottom < 127 && top < 127);
        if (oneSide)
            codes[count++] = Nint((bottom + top) / 2.0);
        else
            codes[count++] = x % 2 ? bottom : top;
    }
    return count;
}

void DrawOutputPreview(ui::Bitmap& picture, const OutputPreviewState& s) {
    const int w = picture.Width();
    const int h = picture.Height();
    // Too small a picture or no table draws nothing, not even the grid; with the output off only
    // the grid is left.
    if (w < 10 || h < 8 || !s.table) return;
    ui::Canvas& c = picture.GetCanvas();
    DrawGrid(c, w, h);
    c.pen.color = kTrace;
    c.pen.width = 2;
    if (s.outputOff) return;
    const Mapping m(s, h);
    const std::int32_t* t = s.table;
    switch (s.mode) {
        case genmode::Sine:
            DrawTable(c, t, w, 2, [&](int code) { return m.Sine(code); });
            break;
        case genmode::Library:
        case genmode::Dc:
            DrawTable(c, t, w, 2, [&](int code) { return m.Inverted(code); });
            break;
        case genmode::SinX:
            DrawTable(c, t, w, 1, [&](int code) { return m.Inverted(code); });
            break;
        case genmode::Square: {
            int low = 0, high = 0;
            Extremes(t, low, high);
            const int lo = m.Mirrored(low), hi = m.Mirrored(high);
            // For 50 percent duty and width 160, d is 40: two periods, high on 1..40 and 80..120,
            // low between and after; Mirrored puts higher codes higher.
            const int d = Nint(s.dutyPercent / 100.0 * w / 2);
            c.Polyline({{1, lo},
                        {1, hi},
                        {d, hi},
                        {d, lo},
                        {w / 2, lo},
                        {w / 2, hi},
                        {d + w / 2, hi},
                        {d + w / 2, lo},
                        {w - 1, lo},
                        {w - 1, hi}});
            break;
        }
        case genmode::Triangle: {
            int low = 0, high = 0;
            Extremes(t, low, high);
            const int lo = m.Mirrored(low), hi = m.Mirrored(high);
            // Two triangle periods built from the table's extremes only.
            c.Polyline({{0, lo}, {w / 4, hi}, {w / 2, lo}, {3 * w / 4, hi}, {w, lo}});
            break;
        }
        case genmode::Sweep: {
            std::vector<int> codes(std::size_t(w) + 1);
            const int n = SweepEnvelope(t, w, codes.data());
            if (n == 0) break;
            c.MoveTo(0, m.Inverted(codes[0]));
            for (int x = 0; x < n; ++x) c.LineTo(x, m.Inverted(codes[std::size_t(x)]));
            break;
        }
        default:
            // Other modes, such as None and Noise, leave only the grid.
            break;
    }
}

}  // namespace gen

void GeneratorWindow::DrawMainOutputPreview() {
    // Draws nothing while the main copy has no preview image.
    if (ui::Image* image = MainGenCopy().outputPreviewImage)
        gen::DrawOutputPreview(image->Picture(), gen::CurrentOutputPreview());
}

void GeneratorWindow::DrawRecorderOutputPreview() {
    if (RecorderGenCopy().outputPreviewImage)
        gen::DrawOutputPreview(RecorderGenCopy().outputPreviewImage->Picture(), gen::CurrentOutputPreview());
}
