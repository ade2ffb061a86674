// Skins of the real windows: seven palettes of the program's own on the
// Fusion style, or the platform's native look. Controls keep the colours
// the program gives them; only the default colours (black text, button-face
// backgrounds, white entry fields) follow the skin.
#pragma once
#include <QColor>
#include <QPalette>

#include "platform/ui/types.h"

namespace ui {
class Control;
}

namespace ui::qt {

// Applies skin 1..kSkinCount, or the native look for any other number, and
// re-colours every existing control.
void SetSkin(int skin);

// The colour a control shows for its colour `c` in `role`: the skin's for
// the default colour of that role while a skin is on, else `c` itself.
QColor SkinColor(Color c, QPalette::ColorRole role);

// The colour of a control's text in `role`: black text follows the skin
// only where its background does (a skinned face or entry field); text on a
// background the program coloured, and text the program coloured, stay.
QColor SkinTextColor(const Control& c, QPalette::ColorRole role);

// Whether the background behind a control's text in `role` takes the skin's
// colour (it is the default face or entry-field colour).
bool SkinnedBackground(const Control& c, QPalette::ColorRole role);

// Whether a text the program coloured would vanish on the skin's face: its
// control then shows it on the face it was made for (the default button
// face), keeping the colour.
bool NeedsDesignedFace(const Control& c);

// Whether one of the program's own skins is on.
bool SkinOn();

// Contrast ratio of two colours, 1 (same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The face of a speed button, up or down, in the current look.
QColor SkinButtonFace(bool down);

}  // namespace ui::qt
