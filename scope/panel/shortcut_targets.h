// Main-window features that the Big Screen's keys, the level grabber and
// the instrument buttons reach but that are built with their own panels:
// the Math items, "Waveform Parameters..." and the Average menu's check
// marks.
#pragma once

// The Math menu's display functions, as their items are clicked.
enum class MathItem { Ch1PlusCh2, Ch1MinusCh2, Ch1TimesCh2, Ch1DivCh2, XyPlot, InvertCh2 };
void ClickMathItem(MathItem item);
// "Waveform Parameters..." (OnWaveformParametersClick).
void ClickWaveformParametersItem();
// The check mark of "Waveform Parameters...".
void SetWaveformParametersItemChecked(bool checked);
// The Average menu's "Off" item checked and "2" .. "128" unchecked, on the
// main window and the control panel.
void CheckAverageMenuOff();
