// The spectrum view's routines other features call (spectrum_view.cpp).
#pragma once

// Runs the time/div handler of the frequency-range button that is down, so
// the acquisition uses that range (the spectrum view does so on entry).
void RunDownFreqRangeHandler();
