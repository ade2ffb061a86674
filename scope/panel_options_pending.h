// Main-window controls of features not built yet that other windows press
// (the channel switches). Each is a named function that does nothing yet
// (panel_options_pending.cpp).
#pragma once

// CH1 switched on: its "OFF" button released and the channel handler run.
void SwitchCh1On();
