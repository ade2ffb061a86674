/*
 * Fills the generator's one-period master tables in double precision, each value rounded with
 * std::nearbyint and narrowed to 16 bits; the Wave Editor preview maps such a table onto byte
 * codes. Callers pass tables of at least kMasterTableSize entries, since the chirp writes all
 * 32,768 and the others write index 32,000.
 */
#include "generator/master_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "generator/gen_state.h"

namespace gen {

namespace {
constexpr double kPi = std::numbers::pi;

std::int16_t Nint16(double v) { return std::int16_t(std::nearbyint(v)); }

double LimitSweepFrequency(double hz) {
    // The negated test also sends NaN to the floor, which a plain hz < 0.0001 would let through.
    if (!(hz >= 0.0001)) return 0.0001;
    return std::min(hz, 1000000.0);
}
}  // namespace

void FillSine(std::int16_t* table) {
    for (int i = 0; i <= kMasterPeriod; ++i)
        table[i] = Nint16(std::sin(2.0 * kPi * i / kMasterPeriod) * kFullScale);
}

void FillSkew(std::int16_t* table, int dutyPercent) {
    // With 50 percent duty x starts at -32766 and 16,000 rising steps of 4.09575 add 65,532,
    // reaching +32766 at the middle; the falling half then overshoots below -32766 and is clamped.
    double x = (0.5 - dutyPercent / 100.0) * 2.0 * kFullScale - kFullScale;
    for (int i = 0; i <= kMasterPeriod; ++i) {
        if (i < kMasterPeriod / 2)
            x += 4.09575;
        else
            x -= 4.09575;
        const double v = std::nearbyint(x);
        table[i] = std::int16_t(std::clamp(v, double(-kFullScale), double(kFullScale)));
    }
}

void FillSinX(std::int16_t* table) {
    int k = 0;
    for (int i = 0; i <= kMasterPeriod; ++i) {
        if (i == kMasterPeriod / 2) k = kMasterPeriod / 2 + 1;
        const double x = k - kMasterPeriod / 2;
        table[i] = std::int16_t(-std::nearbyint(std::sin(x * 21.0 * kPi / kMasterPeriod) * 476.0 * kFullScale / x));
        ++k;
    }
}

void FillConstant(std::int16_t* table, std::int16_t level) {
    std::fill(table, table + kMasterPeriod + 1, level);
}

void FillSweepChirp(std::int16_t* table, double startHz, double stopHz) {
    const double s = LimitSweepFrequency(startHz);
    const double e = LimitSweepFrequency(stopHz);
    const double d = std::min(s, e) / 2.0;
    const double a = s / d;
    const double b = e / d;
    // The divisor is 2 x 32767, so the rate of i*c reaches b at the table's end.
    const double step = (b - a) / 65534.0;
    double c = a;
    for (int i = 0; i < kMasterTableSize; ++i) {
        table[i] = std::int16_t(-std::nearbyint(std::sin(2.0 * kPi * i * c / 32767.0) * kFullScale));
        c += step;
    }
}

void FillEditorPreview(const std::int16_t* editorTable, std::int32_t* preview) {
    double p = 0;
    for (int i = 0; i < kMasterTableSize; ++i) {
        const int index = int(std::nearbyint(p));
        preview[i] = std::int32_t(std::nearbyint(127.0 - editorTable[index] / 258.0 + 0.5));
        p += 1;
        if (std::nearbyint(p) >= kMasterPeriod) p -= kMasterPeriod;
    }
}

}  // namespace gen
