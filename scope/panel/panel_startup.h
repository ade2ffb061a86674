// Front-panel steps of the deferred start-up that belong to the scope panel,
// the spectrum view, the Big Screen control panel, skins and persistence.
#pragma once

// Spectrum tables (twiddle factors, window) and the Hamming window choice.
void BuildFftTables();
void SelectHammingWindow();
// Mirrors the main window's view options onto the Big Screen control panel.
void MirrorStartupStateToControlPanel();
// Applies skin 1..8.
void ApplySkin(int skin);
// Runs the handler of the ticked persistence menu item.
void RunTickedPersistenceItem();
// Opens the Big Screen window.
void OpenBigScreen();
// Releases Run and Single on the Big Screen control panel (buttons only).
void ReleaseControlPanelRunSingle();
// Switches waveform averaging off (the Average menu's "Off").
void AveragingOff();
// Alt+B: brings up the Big Screen.
void BigScreenHotKey();
