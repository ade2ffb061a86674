// Where the acquisition engines reach controls of features built
// elsewhere: the Big Screen control panel's twins of the Run and Single
// buttons and of the status label, the history bars, the fast time/div
// buttons and the extended calibration wait.
#pragma once
#include <string>

#include "common/types.h"

// ---- Big Screen control panel (bigScreenPanel) ----
// Button state only; no handler runs.
void ControlPanelSetRunDown(bool down);
void ControlPanelSetSingleDown(bool down);
void ControlPanelEnableSingle(bool enabled);
// Its status label Label3.
void ControlPanelStatusText(const std::string& text);

// ---- history bars (historyBar of the main window and of the Big Screen) ----
// Moves both bars to `position` (RecordPipeline.History.BarLive is cleared by the caller
// meanwhile, so no stored record is loaded).
void SetHistoryBarPositions(int position);

// ---- calibration ----
// One Run record of the extended calibration wait (while SelfCalibration.ExtendTime).
void AdvanceExtendedCalibrationWait();
