// What the recorder window reaches of the main window and of other features
// besides the front panel's handlers: the Waveform Parameters item, the Big
// Screen, the Bode plotter, the family launcher, the settings-file dialogs
// and the colour dialog.
#pragma once

// The check mark of the main window's "Waveform Parameters..." item (set
// when the recorder was entered while that window was open).
bool WaveformParametersItemChecked();
// The main window shows the Big Screen again (its re-show timer).
void ReshowBigScreen();
// The main window's "Circuit Analyzer" button handler.
void PressCircuitAnalyzer();
// Starts the family launcher; false when it could not be started.
bool StartFamilyLauncher();
// The main window's "Save Settings..." and "Recall Settings..." handlers.
void SaveSettingsFileDialog();
void RecallSettingsFileDialog();
// The main window's colour dialog (it refreshes UserColors.Recorder and the
// recorder's picture).
void ScopeColorsDialog();
// Loads the built-in dark or light colour scheme into UserColors.Scope (the one
// the colour dialog chose last), as the colour dialog's defaults do.
void LoadDefaultColorScheme();
