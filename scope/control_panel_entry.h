// What other features press on the Big Screen control panel.
#pragma once

// The control panel's "Oscilloscope" mode button and its handler.
void PressControlPanelOscilloscope();
