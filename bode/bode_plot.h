// Drawing steps the sweep and the re-plot share.
#pragma once
#include <optional>

#include "bode/bode_state.h"
#include "platform/ui/graphics.h"

namespace bode {

// Plot size without the margins.
struct PlotSize {
    int width;
    int height;
};
PlotSize PlotSizeOf(const ui::Bitmap& picture);

// One point of a trace in picture pixels: the first point of a trace only
// moves to it; later ones draw the solid amplitude segment from lastAmplitude
// and, with a phase y, the dotted phase segment from lastPhase. Both last
// points are updated.
void PlotPoint(ui::Canvas& c, ui::Color colour, bool first, int x, int y, std::optional<int> phaseY,
               BodePointT& lastAmplitude, BodePointT& lastPhase);

}  // namespace bode
