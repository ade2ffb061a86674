// The digital level grabber "10110010" as other features reach it.
#pragma once

// Enables or disables the grabber button and its control-panel twin (every
// time/div handler outside the spectrum view enables them; the spectrum view
// has no grabber).
void SetLevelGrabberButtonsEnabled(bool enabled);
// Puts the grabber button up and runs its handler, so the grabber ends.
void EndDigitalGrabber();
