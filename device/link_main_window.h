// Where the device link reaches the windows (defined with them, in
// app/link_main_window.cpp): the "Loading, please wait..."
// panels, its message boxes, the calibration that follows a detection and
// the range buttons pressed after it, and the stop of the acquisition when
// the device is lost.
#pragma once
#include <string>

// Shows or hides loadingPanel on the main window and on the Big Screen window.
void ShowLoadingPanels(bool visible);
// An information box with OK, `dx` px right of and 200 px below the main
// window's top-left corner.
void ShowLinkMessage(const std::string& text, int dx);
// The calibration due after a detection: the notice, the self-calibration,
// the two position slider handlers, then RecorderSwitch.ResyncNeeded set and
// SelfCalibration.Pending cleared.
void CalibrateAfterLink();
// 1 V/div on both channels and 1 ms/div, which program the settings packet.
void PressStartRanges();
// The device is gone: both stop requests raised, Run and Single released
// through their handlers (their timers stop, the status shows "Stopped");
// a blocking capture in progress sees the closed link and ends, and the
// status shows "Stopped" for it too.
void StopAcquisitionAfterLinkLoss();
