// Buttons of the main window's generator panel that other front-panel
// features press as a user would.
#pragma once

// "5k": its button down on both windows, then its range handler.
void PressMainGenRange5k();
// "Sqr": its button down, then its handler (the square wave is chosen).
void PressMainGenSquare();
