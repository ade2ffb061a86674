// The work done with a record in hand, shared by the Run engine, the Single
// engine and the blocking single capture, and the start steps they share.
#pragma once

class MainWindow;

enum class Engine { Run, Single, Blocking };

// Status text, erase, decode, (Run: re-arm), measurements, spectrum steps,
// capture texts, publishing and drawing of one record.
void RunRecordSequence(MainWindow& f, Engine engine);

// A stopped trace that was shifted is erased, unshifted and drawn again.
void UndoTraceShift();
// When the caption shows a loaded data file, the file name is forgotten
// and the caption becomes "Orvex" (or "Spectrum analyzer").
void ResetLoadedFileCaption(MainWindow& f);
// A Single record replaces what the screen shows: unless a loaded record
// is being replayed, the file's ground level and caption are forgotten;
// the settings are marked changed.
void LeaveLoadedRecordForSingle(MainWindow& f);
// Before a Single record: the vertical controls applied (not while
// calibrating), the settings sent, Run stopped and released, the screen
// cleared as asked.
void SendSettingsForSingle(MainWindow& f);
// Releases Run / Single on the main window and the control panel (buttons
// only; releasing Run also enables Single again).
void ReleaseRunButtons(MainWindow& f);
void ReleaseSingleButtons(MainWindow& f);
// History bars enabled at position RecordPipeline.History.Length (outside spectrum mode).
void ReturnHistoryBarsToLatest();
