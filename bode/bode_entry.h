// What the main window's instrument buttons reach of the Bode plotter
// besides showing and hiding it.
#pragma once

// Puts the plotter's "Stop" button down and runs its handler (a running
// sweep ends).
void BodePressStop();
// Shows the "Bode Plot" wiring help modally; its "Do not show this again"
// box then clears ScopeOptions.ShowBodeHelp.
void BodeShowPlotHelp();
// Captions of the "V Range" radios for CH1's probe (x10 or x1).
void BodeRelabelVoltageButtons(bool x10);
// Selects the "V Range" radio of a CH1 volts/div row (3 V first).
void BodeCheckVoltageButton(int row);
