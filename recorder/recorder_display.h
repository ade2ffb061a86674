// Drawing helpers the recorder's picture files share.
#pragma once
#include "platform/ui/types.h"

// The grid colour of the recorder's picture (dark or bright by its View item).
extern ui::Color RecorderGridColor;
// The not-xor pen that draws `colour` on the recorder's background.
ui::Color RecorderXorPen(ui::Color colour);
// The zero-level row of a channel below GridTop: from the calibration's
// position/code points and the channel's zero-level base, or from the
// slider in demo mode.
int RecorderZeroRowFor(int channel);
