/*
 * Turns a master table into the generator's device and preview tables one entry at a time, and
 * then inverts and rotates the finished tables in place. BuildOutputTables walks the master with a
 * fractional position p and shapes each sample by build.mode. It scales the preview entry by q and
 * the device entry by the gain g, which GainFactorFor supplies beforehand. Triangles are built by
 * integrating the clamped master sample instead of mapping it.
 */
#include "generator/device_tables.h"

#include <cmath>

#include "generator/gen_state.h"

namespace gen {

namespace {
// std::nearbyint rounds in the current rounding mode, which by default is half to even: 2.5 gives
// 2.
std::int32_t Nint(double v) { return std::int32_t(std::nearbyint(v)); }

// This is the number of master entries per device entry; p advances by it for each entry and wraps
// at kMasterPeriod.
constexpr double kStep = double(kMasterPeriod) / kDevicePeriod;  // 3.90625
// This is the largest step an accumulator takes per entry, 1/16 of a code before scaling.
constexpr double kTriangleSlope = 512.0 / 8192.0;
constexpr int kTopRange = 8;

// One accumulator of the triangle: its entry, limited to 0..255 with the
// step taken back at the limits.
std::int32_t TriangleEntry(double& acc, double h, double scale, double stepScale) {
    acc += stepScale * h;
    std::int32_t e = Nint(acc * scale);
    // A step that would pass a limit is undone, so the accumulator waits at 0 or 255 until the
    // slope turns instead of drifting beyond the code range.
    if (e > 255) {
        acc -= stepScale * h;
        e = 255;
    } else if (e < 0) {
        acc -= stepScale * h;
        e = 0;
    }
    return e;
}
}  // namespace

double GainFactorFor(int rangeIndex, double f, double previous) {
    if (rangeIndex != kTopRange) return 0.95;
    // In range 8: f = 1000 gives 0.95 + 250 * 0.05 / 250 = 1.0, f = 500 gives the dip's bottom
    // 0.93, and f = 700 gives 0.95 - 0.02 / 2 = 0.94.
    if (f >= 750) return 0.95 + (f - 750) * 0.05 / 250;
    if (f >= 100) return 0.95 - 0.02 / ((f - 500) * (f - 500) / 40000 + 1);
    return previous;
}

void BuildOutputTables(const TableBuild& build, const std::int16_t* master, std::int32_t* device,
                       std::int32_t* preview) {
    const double q = build.previewScale;
    const double g = build.gain;
    const double f = build.frequency;
    // The preview starts at the bottom of a swing of 127q around 128; with q = 1 it starts at 1.
    double a = 128 - 127 * q;  // triangle, preview
    double b = 1.0;            // triangle, device
    double p = 0;
    for (int i = 0; i < kDeviceTableSize; ++i) {
        const double v = master[Nint(p)] / 258.0;
        switch (build.mode) {
            case genmode::Sine:
            case genmode::SinX:
            case genmode::Dc:
            case genmode::Sweep:
                preview[i] = Nint(v * q + 127.5);
                device[i] = Nint(v * g + 127);
                break;
            case genmode::Square:
                if (build.rangeIndex == kTopRange) {
                    double w;
                    // Edges are linear within ±f/20: with f = 200, v above 10 is full scale and v
                    // = 5 gives w = 63.5.
                    if (v > f / 20)
                        w = 127;
                    else if (v < -f / 20)
                        w = -127;
                    else
                        w = v * 127 * 20 / f;
                    preview[i] = Nint(w * q + 127);
                    device[i] = Nint(w * g + 127);
                } else if (v > 0) {
                    preview[i] = Nint(132 * q + 127.5);
                    device[i] = Nint(255 * g);
                } else {
                    preview[i] = Nint(127 - 130 * q + 0.5);
                    device[i] = 0;
                }
                break;
            case genmode::Triangle: {
                const double h = std::fmax(-kTriangleSlope, std::fmin(kTriangleSlope, v));
                preview[i] = TriangleEntry(a, h, 1.0, q);
                device[i] = TriangleEntry(b, h, g, 1.0);
                break;
            }
            case genmode::Library:
                preview[i] = Nint(127 - v * q + 0.5);
                device[i] = Nint(127 - v * g);
                break;
            // Any other mode, mode 0 included, leaves both entries as they were.
            default:
                break;
        }
        // A straight copy reads master[0] through master[kDeviceTableSize - 1] without wrapping,
        // so the master must hold that many entries.
        if (build.straightCopy) {
            p += 1;
        } else {
            p += kStep;
            // The test uses the rounded position: a p just below the period that would round up to
            // it becomes a small negative p that rounds to 0.
            if (Nint(p) >= kMasterPeriod) p -= kMasterPeriod;
        }
    }
}

void InvertTables(int mode, std::int32_t* device, std::int32_t* preview) {
    for (int i = 0; i < kDeviceTableSize; ++i) {
        device[i] = 255 - device[i];
        // Every device table is inverted, but the sine's preview keeps its orientation.
        if (mode != genmode::Sine) preview[i] = 255 - preview[i];
    }
}

void RotateTables(std::int32_t* device, std::int32_t* preview, std::int32_t* scratch) {
    for (std::int32_t* t : {device, preview}) {
        // scratch must hold kDeviceTableSize entries; with 32768 entries, entry 0 lands at 10239
        // and entry 22529 lands at 0.
        for (int i = 0; i < kDeviceTableSize; ++i) scratch[(i + kRotation) % kDeviceTableSize] = t[i];
        for (int i = 0; i < kDeviceTableSize; ++i) t[i] = scratch[i];
    }
}

}  // namespace gen
