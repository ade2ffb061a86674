// Readouts of the cursors and markers under the graticule: the time and
// voltage cursors in the scope view, the level and frequency markers in
// the spectrum view, and the frequency marker's bin on either axis. Each
// readout erases its old text (drawn again in the background colour)
// before it draws the new one.
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/scope_state.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/dsp/measure_core.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum_state.h"
#include "scope/display/view_state.h"

namespace {

// Log-axis mapping of the spectrum: bin b of the linear axis sits at cell
// log10(b / 2) * kLogCells / log10(2048), cells from kLogFirstCell on.
constexpr double kLogCells = 7335;
// Worked example of the mapping: log-axis bin 1 gives 2048^((2+2215)/7335) ≈ 10.02, so linear bin
// 20. Bin 2560 gives 2048^1 = 2048, so linear 4096.
constexpr double kLogFirstCell = 2215;

// Draws `text` in `colour` after erasing the text in `slot`, and keeps it there.
void Replace(ScopePicture& pic, std::string& slot, const std::string& text, int dx, ui::Color colour, bool draw) {
    // Erasing redraws the slot's old text in the background colour at the same place. This works
    // only because the slot holds exactly what was drawn there.
    const int x = pic.Origin.X + dx;
    DrawScreenText(pic, slot, x, pic.TextRow, UserColors.Scope.Background);
    if (draw) DrawScreenText(pic, text, x, pic.TextRow, colour);
    // The slot takes the new text even when it was not drawn. The next call then paints it in the
    // background colour.
    StoreScreenText(slot, text);
}

std::string Fixed2(double v) { return measure::Fixed(v, 2); }

// The number of a time/div text ("0.5ms" gives 0.5), read with a point
// whatever the user's locale.
double TimeDivNumber(const std::string& number) {
    double v = 0;
    // A text with no leading number leaves v at 0.
    std::from_chars(number.data(), number.data() + number.size(), v);
    return v;
}

// Level in dBV of the graticule's top row at a range code.
double LevelReferenceDb(int voltsPerDivCode) {
    // A range code other than the six listed gives 0 dB.
    switch (voltsPerDivCode) {
        case 1: return 15.563;
        case 27: return 6.0;
        case 11: return -4.4369;
        case 29: return -13.98;
        case 13: return -24.44;
        case 30: return -33.98;
    }
    return 0;
}

}  // namespace

int GroundRow(const ScopePicture& pic, int ch) {
    // A file level of 10000 means no loaded file. The CH1 field alone decides this for both
    // channels.
    const bool fromFile = instrument.groundLevel.Ch1FromFile != 10000;
    const int level = ch == 1 ? (fromFile ? instrument.groundLevel.Ch1FromFile : instrument.groundLevel.Ch1)
                              : (fromFile ? instrument.groundLevel.Ch2FromFile : instrument.groundLevel.Ch2);
    // Views without their own ground rows get the level as it is. A file level is scaled by
    // rowsPerCode; otherwise the picture's own ground row is used.
    if (!pic.View().ownGroundLevels) return level;
    if (fromFile) return pic.View().rowsPerCode * level;
    return ch == 1 ? pic.GroundRows.Ch1 : pic.GroundRows.Ch2;
}

ui::Color VoltReadoutColour(const ScopePicture& pic) {
    // The math colour is used only where the view allows it, in math view with Add or Subtract on.
    // Otherwise the colour is that of the first channel shown, with CH2 in its inverted colour
    // when it is drawn inverted.
    if (pic.View().sumColourVoltReadout && ScopeView.Math.NormalView == 0 && (ScopeView.Math.Add || ScopeView.Math.Subtract))
        return UserColors.Scope.Math1;
    if (instrument.scopeChannelsOn.Ch1) return UserColors.Scope.Ch1;
    return Ch2DrawnInverted() ? UserColors.Scope.Math2 : UserColors.Scope.Ch2;
}

double SpectralBinWidth(std::int32_t timeDivValue) {
    switch (timeDivValue) {
        // Example: 1000 gives 1.25e10 / 1000 / 4096 ≈ 3051.76 Hz.
        case 50000000: case 20000000: case 10000000: case 5000000: case 2000000: case 1000000:
        case 500000: case 200000: case 100000: case 50000: case 20000: case 10000: case 5000:
        case 2000: case 1000: case 500:
            // The record's sample rate over 4096: 125 samples per division
            // of timeDivValue x 10 ns.
            return 1.25e10 / double(timeDivValue) / 4096.0;
    }
    return 1.0;
}

TimeReadout TimeCursorTexts(int a, int b, const std::string& timeDiv) {
    // The last two characters are the unit: "0.5us" gives unit "us" and number "0.5". A text
    // shorter than two characters has no unit.
    const std::string unit = timeDiv.size() >= 2 ? timeDiv.substr(timeDiv.size() - 2) : std::string();
    const double perDiv = TimeDivNumber(timeDiv.substr(0, timeDiv.size() - unit.size()));
    const int distance = std::abs(a - b);
    // At 50 pixels per division, cursors 100 px apart at "1ms" give dt = 2 ms. Then f = 0.5 kHz,
    // which is under 1, so the readout shows 500 Hz.
    const double dt = distance * perDiv / 50;
    double f = dt != 0 ? 1 / dt : 0;
    std::string fUnit = unit == "us" ? "MHz" : "kHz";
    if (f < 1) {
        f *= 1000;
        fUnit = unit == "us" ? "kHz" : "Hz";
    }
    // Under two pixels apart, " ... " replaces the number, since the frequency would be huge or,
    // at zero distance, 0.
    const std::string fText = distance < 2 ? " ... " : Fixed2(f);
    return {"dt: " + Fixed2(dt) + unit, "1/dt: " + fText + fUnit};
}

std::string VoltCursorText(const ScopePicture& pic, int a, int b, double scale, const std::string& unit, int ground,
                           bool withLevels) {
    const int Y = pic.Origin.Y;
    const int rows = pic.View().divisionRows;
    // Example: 32 rows per division at a scale of 1, with cursors 64 rows apart, gives 2.00 plus
    // the unit.
    std::string text = Fixed2(scale * std::abs(a - b) / rows) + unit;
    if (withLevels) {
        // Each level counts rows from the ground row (ground + Y reads 0), positive above ground.
        const double va = (ground - a + Y) * scale / rows;
        const double vb = (ground - b + Y) * scale / rows;
        text += "  (" + Fixed2(va) + ") (" + Fixed2(vb) + ")";
    }
    return text;
}

int LogBinToLinear(int bin) {
    if (bin == 0) return 0;
    // Bins whose result reaches 4097 read as 0. Example: bin 2561 gives about 2052, doubled to
    // 4104, so 0.
    const int linear = 2 * int(std::nearbyint(std::pow(2048.0, (2.0 * bin + kLogFirstCell) / kLogCells)));
    return linear >= 4097 ? 0 : linear;
}

std::string FrequencyMarkerText(int bin, std::int32_t timeDivValue, bool logAxis) {
    // A non-positive value is treated as 1, which keeps the divisions below finite.
    if (timeDivValue <= 0) timeDivValue = 1;
    double span;
    std::string unit, smaller;
    if (timeDivValue <= 30000) {
        // Example: 1000 gives a span of 6.25, so bin 4096 reads 6.25 MHz.
        span = 6250.0 / timeDivValue;
        unit = "MHz";
        smaller = "kHz";
    } else {
        span = 6250000.0 / timeDivValue;
        unit = "kHz";
        smaller = "Hz";
    }
    // A bin past 4096 reads as 0, which becomes a frequency of 0 in the smaller unit.
    if (bin > 4096) bin = 0;
    if (logAxis) bin = LogBinToLinear(bin);
    double f = bin * span / 4096;
    if (f < 1) {
        f *= 1000;
        unit = smaller;
    }
    return "f: " + Fixed2(f) + unit;
}

void DrawTimeCursorReadout(ScopePicture& pic) {
    if (RecordPipeline.FftMode || !ScopeView.Markers.Scope) return;
    const int X = pic.Origin.X;
    // Positions left of the graticule count as its edge. The new text is drawn only when a cursor
    // is past column 10, but the old text is always erased.
    const int a = std::max(pic.Cursors.TimeAX, X), b = std::max(pic.Cursors.TimeBX, X);
    const TimeReadout r = TimeCursorTexts(a, b, ScopeScreen.Texts.TimeDiv);
    const bool draw = a > 10 || b > 10;
    Replace(pic, pic.CursorTime, r.dt, kCursorTimeX, UserColors.Scope.TimeMarker, draw);
    Replace(pic, pic.CursorFreq, r.frequency, kCursorFreqX, UserColors.Scope.TimeMarker, draw);
    if (BigScreenFollows(pic)) bigScreenWindow->DrawTimeCursorReadout();
}

void DrawVoltCursorReadout(ScopePicture& pic) {
    if (RecordPipeline.FftMode || !ScopeView.Markers.Scope) return;
    const int Y = pic.Origin.Y;
    const bool ch1 = instrument.scopeChannelsOn.Ch1 != 0;
    const measure::Scale scale = measure::ChannelScale(ch1 ? instrument.settings.Ch1VoltsPerDiv : instrument.settings.Ch2VoltsPerDiv,
                                                       ch1 ? instrument.probeScale.Ch1Factor : instrument.probeScale.Ch2Factor);
    const int ground = GroundRow(pic, ch1 ? 1 : 2);
    // Rows above the top count as the top. The text is drawn only when a cursor lies below the
    // top.
    const int a = std::max(pic.Cursors.VoltAY, Y), b = std::max(pic.Cursors.VoltBY, Y);
    const std::string text =
        "dV: " + VoltCursorText(pic, a, b, scale.perDiv, scale.unit, ground, ScopeView.Math.NormalView == 1);
    const ui::Color colour = VoltReadoutColour(pic);
    Replace(pic, pic.CursorVolts, text, kCursorVoltsX, colour, a > Y || b > Y);
    if (BigScreenFollows(pic)) bigScreenWindow->DrawVoltCursorReadout();
}

void DrawLevelMarkerReadout(ScopePicture& pic) {
    if (!RecordPipeline.FftMode || !ScopeView.Markers.Spectrum) return;
    const int Y = pic.Origin.Y;
    const bool ch1 = instrument.scopeChannelsOn.Ch1 != 0;
    // The top row's dBV at the range, plus the probe gain in dB.
    const double ref = LevelReferenceDb(ch1 ? instrument.settings.Ch1VoltsPerDiv : instrument.settings.Ch2VoltsPerDiv) +
                       (ch1 ? instrument.probeScale.Ch1GainDb : instrument.probeScale.Ch2GainDb);
    const bool density = SpectralDensityMarkerTicked();
    const int ay = pic.Cursors.FftLevelAY, by = pic.Cursors.FftLevelBY;
    // t is the row distance of the markers, each clamped to the top. The level scale is 10 dB per
    // division.
    const int t = std::abs(std::max(ay, Y) - std::max(by, Y));
    const ui::Color colour = ch1 ? UserColors.Scope.Ch1 : UserColors.Scope.Ch2;
    const int rows = pic.View().divisionRows;
    // A marker above the top is hidden, so t is the other marker's depth and the readout is its
    // absolute level. With both markers hidden, the old text is only erased.
    if (ay < Y || by < Y) {
        double level = ref - t * 10.0 / rows;
        // Density subtracts 20·log10(sqrt(bin width)), that is 10·log10 of the bin width, plus the
        // window correction.
        if (density) level -= 20 * std::log10(std::sqrt(SpectralBinWidth(SpectrumState.OnScreen.TimeDiv))) + SpectrumState.Options.WindowCorrectionDb;
        const std::string text = "V: " + Fixed2(level) + (density ? "dBV/sqrt(Hz)" : "dBV");
        Replace(pic, pic.FftLevel, text, kFftLevelX, colour, ay >= Y || by >= Y);
    } else {
        // With both markers shown, the readout is their difference in dB.
        Replace(pic, pic.FftLevel, "dV: " + Fixed2(t * 10.0 / rows) + "dB", kFftLevelX, colour, true);
    }
    if (BigScreenFollows(pic)) bigScreenWindow->DrawLevelMarkerReadout();
}

void DrawFrequencyMarkerReadout(ScopePicture& pic) {
    if (!RecordPipeline.FftMode || !ScopeView.Markers.Spectrum) return;
    // FftFreqX left of the origin (0 when the marker fell off the image) means no marker. The
    // empty text then only erases the old one.
    const bool shown = pic.Cursors.FftFreqX >= pic.Origin.X;
    const std::string text =
        shown ? FrequencyMarkerText(pic.MarkerBin, instrument.settings.TimeDivValue, SpectrumState.Options.LogAxis != 0) : std::string();
    Replace(pic, pic.FftFreq, text, kFftFreqX, UserColors.Scope.TimeMarker, shown);
    if (BigScreenFollows(pic)) bigScreenWindow->DrawFrequencyMarkerReadout();
}

void MarkerBinLinearToLog(ScopePicture& pic) {
    std::int32_t& bin = pic.MarkerBin;
    if (bin != 0) {
        // Inverse of LogBinToLinear. Example: bin 4096 gives cell 7335, so log bin (7335 − 2215) /
        // 2 = 2560. Cells before kLogFirstCell give 0.
        const double cell = std::log10(bin / 2.0) * kLogCells / std::log10(2048.0);
        const int b = std::max(int(std::nearbyint(cell)), int(kLogFirstCell));
        bin = (b - int(kLogFirstCell)) / 2;
    }
    if (BigScreenFollows(pic)) bigScreenWindow->MarkerBinLinearToLog();
}

void MarkerBinLogToLinear(ScopePicture& pic) {
    std::int32_t& bin = pic.MarkerBin;
    // Same formula as LogBinToLinear, but with no past-end check.
    if (bin != 0) bin = 2 * int(std::nearbyint(std::pow(2048.0, (2.0 * bin + kLogFirstCell) / kLogCells)));
    if (BigScreenFollows(pic)) bigScreenWindow->MarkerBinLogToLinear();
}
