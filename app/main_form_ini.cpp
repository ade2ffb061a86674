// The instrument settings file "Orvex.ini": what the main window reads at
// creation and writes at close.
#include <cmath>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "recorder/recorder_windows.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/view_options.h"

namespace {
// Restores a form's bounds from one section, using the form's current value for any missing key.
// With position false only Width and Height are read and the form keeps its Top and Left; a null
// form is ignored.
void ReadBounds(const os::IniFile& ini, const char* section, ui::Form* f, bool position = true) {
    if (!f) return;
    const int top = position ? ini.ReadInteger(section, "Top", f->Top()) : f->Top();
    const int left = position ? ini.ReadInteger(section, "Left", f->Left()) : f->Left();
    const int width = ini.ReadInteger(section, "Width", f->Width());
    const int height = ini.ReadInteger(section, "Height", f->Height());
    f->RestoreBounds(left, top, width, height);
}

// Mirror of ReadBounds: writes the same keys, leaves out Top and Left when position is false, and
// writes nothing for a null form.
void WriteBounds(os::IniFile& ini, const char* section, ui::Form* f, bool position = true) {
    if (!f) return;
    if (position) {
        ini.WriteInteger(section, "Top", f->Top());
        ini.WriteInteger(section, "Left", f->Left());
    }
    ini.WriteInteger(section, "Width", f->Width());
    ini.WriteInteger(section, "Height", f->Height());
}

// A null menu item counts as unchecked.
bool Checked(ui::MenuItem* m) { return m && m->Checked(); }
}  // namespace

// Keys read by FormCreate, in order: calibration, window bounds, menu,
// persistence checks, hardware, colours.
void MainWindow::ReadIniAtCreate() {
    // ini_ must be open when this runs.
    os::IniFile& ini = *ini_;
    // The table is filled in a copy and handed to SetCalibration in one call, after all sixteen
    // keys are read.
    CalibrationTableT c = instrument.calibration;
    // A value the instrument cannot take is read as its default, as a
    // missing key is: the DAC values and display rows are bytes.
    const auto byteKey = [&ini](const char* key, int def) { return ini.ReadIntegerIn("Calibration", key, def, 0, 255); };
    // A missing key takes the calibration table's start value.
    const CalibrationTableT d;
    // Example: offs_1=300 lies outside 0 to 255, so Ch1OffsetAt3V takes d's start value, as if the
    // key were missing.
    c.Ch1OffsetAt3V = byteKey("offs_1", d.Ch1OffsetAt3V);
    c.Ch2OffsetAt3V = byteKey("offs_2", d.Ch2OffsetAt3V);
    // The 1 V offsets are signed, so their range is -255 to 255 rather than that of a byte.
    c.Ch1OffsetAt1V = ini.ReadIntegerIn("Calibration", "v5_offs1", d.Ch1OffsetAt1V, -255, 255);
    c.Ch2OffsetAt1V = ini.ReadIntegerIn("Calibration", "v5_offs2", d.Ch2OffsetAt1V, -255, 255);
    c.Ch1PositionMid = byteKey("Ch1_pos0", d.Ch1PositionMid);
    c.Ch1PositionLow = byteKey("Ch1_pos1", d.Ch1PositionLow);
    c.Ch1PositionHigh = byteKey("Ch1_pos2", d.Ch1PositionHigh);
    c.Ch2PositionMid = byteKey("Ch2_pos0", d.Ch2PositionMid);
    c.Ch2PositionLow = byteKey("Ch2_pos1", d.Ch2PositionLow);
    c.Ch2PositionHigh = byteKey("Ch2_pos2", d.Ch2PositionHigh);
    c.Ch1AdcMid = byteKey("Ch1_ad0", d.Ch1AdcMid);
    c.Ch1AdcLow = byteKey("Ch1_ad1", d.Ch1AdcLow);
    c.Ch1AdcHigh = byteKey("Ch1_ad2", d.Ch1AdcHigh);
    c.Ch2AdcMid = byteKey("Ch2_ad0", d.Ch2AdcMid);
    c.Ch2AdcLow = byteKey("Ch2_ad1", d.Ch2AdcLow);
    c.Ch2AdcHigh = byteKey("Ch2_ad2", d.Ch2AdcHigh);
    instrument.SetCalibration(c);

    // The main window's bounds are read after the calibration; the bounds of the other windows are
    // not read in this method.
    ReadBounds(ini, "ScopeMainForm", this);

    ScopeOptions.RecorderBrightGrid = ini.ReadBool("Menu", "BrightGrid_rec", false);
    brightGridMenuItem->SetChecked(ini.ReadBool("Menu", "BrightGrid_dso", false));
    ScopeOptions.DotJoin = ini.ReadBool("Menu", "Dot_Join", true);
    // HWdialog defaults to true, so a file without it leaves calibration pending; WriteIniAtClose
    // stores Pending back under the same key.
    SelfCalibration.Pending = ini.ReadBool("Menu", "HWdialog", true);
    ScopeOptions.HideScope = ini.ReadBool("Menu", "Hide_scope", false);
    ScopeOptions.NoScopeMode = ini.ReadBool("Menu", "No_scope", false);
    ScopeOptions.RmsReadoutOn = ini.ReadBool("Menu", "RMS_on", false);
    ScopeOptions.DbmReadoutOn = ini.ReadBool("Menu", "dBm_on", false);
    ScopeOptions.SampleRateReadoutOn = ini.ReadBool("Menu", "Rate_on", false);
    CheckReadoutItems(*mainMenu);
    ScopeOptions.OneGsNoteOff = ini.ReadBool("Menu", "NoNote", false);
    ProgramLife.LastSettings.SaveRecallOn = ini.ReadBool("Menu", "SaveRecallLastSettings", false);
    saveRecallLastSettingsMenuItem->SetChecked(ProgramLife.LastSettings.SaveRecallOn);
    ScopeOptions.ShowHistoryHint = ini.ReadBool("Menu", "ShowHistoryHint", true);
    ScopeOptions.ShowBodeHelp = ini.ReadBool("Menu", "Bodehelp", true);
    ScopeOptions.ShowPhaseHelp = ini.ReadBool("Menu", "Phasehelp", true);
    ScopeOptions.ClearOnRunSingle = ini.ReadBool("Menu", "ClearDisplay", false);
    clearOnRunSingleMenuItem->SetChecked(ScopeOptions.ClearOnRunSingle);
    // The Skin value is read without a range check.
    ScopeOptions.SelectedSkin = ini.ReadInteger("Menu", "Skin", 1);

    // The three persistence checks are read independently, each from its own key.
    infinitePersistenceMenuItem->SetChecked(ini.ReadBool("Persistence", "NormalPersistence", true));
    colorGradedPersistenceMenuItem->SetChecked(
        ini.ReadBool("Persistence", "Persistence_with_Intensity_Grading", false));
    variablePersistenceMenuItem->SetChecked(ini.ReadBool("Persistence", "VariablePersistence", false));

    // Demo mode starts off when the Hardware section lacks the key.
    DeviceLink.Demo = ini.ReadBool("Hardware", "DemoMode", false);
    SelfCalibration.ExtendTime = ini.ReadBool("Hardware", "ExtendCalTime", false);

    auto& col = UserColors.Scope;
    const auto colour = [&ini](const char* key, int def) {
        // A colour outside 0 to 0xFFFFFF falls back to the default given for its key, as a missing
        // key does.
        return ui::Color(ini.ReadIntegerIn("Colors", key, def, 0, 0xFFFFFF));
    };
    col.Background = colour("Background", 16121855);
    col.Ch1 = colour("Ch1", 14417920);
    col.Ch2 = colour("Ch2", 220);
    col.Math1 = colour("Math1", 16711808);
    col.Math2 = colour("Math2", 16711935);
    col.DarkGrid = colour("Dark_Grid", 12632256);
    col.BrightGrid = colour("Bright_Grid", 8421504);
    col.TimeMarker = colour("Time_Marker", 4194432);
}

// Writes the sixteen calibration keys under the same names ReadIniAtCreate reads, keeping each key
// beside its field in one table.
void WriteCalibrationKeys(os::IniFile& ini) {
    const auto& c = instrument.calibration;
    const std::pair<const char*, int> cal[] = {
        {"offs_1", c.Ch1OffsetAt3V},     {"offs_2", c.Ch2OffsetAt3V},     {"v5_offs1", c.Ch1OffsetAt1V},
        {"v5_offs2", c.Ch2OffsetAt1V}, {"Ch1_pos0", c.Ch1PositionMid}, {"Ch1_pos1", c.Ch1PositionLow},
        {"Ch1_pos2", c.Ch1PositionHigh}, {"Ch2_pos0", c.Ch2PositionMid}, {"Ch2_pos1", c.Ch2PositionLow},
        {"Ch2_pos2", c.Ch2PositionHigh}, {"Ch1_ad0", c.Ch1AdcMid},   {"Ch1_ad1", c.Ch1AdcLow},
        {"Ch1_ad2", c.Ch1AdcHigh},   {"Ch2_ad0", c.Ch2AdcMid},   {"Ch2_ad1", c.Ch2AdcLow},
        {"Ch2_ad2", c.Ch2AdcHigh}};
    for (const auto& [key, value] : cal) ini.WriteInteger("Calibration", key, value);
}

// Everything FormClose writes, in its order. One disk write at the end, so a
// failure leaves the previous file whole.
void MainWindow::WriteIniAtClose() {
    os::IniFile& ini = *ini_;
    ini.BeginBatch();
    // Main and note-window bounds are stored only in the normal window state, so the last normal
    // bounds survive a close while maximised or minimised; the note windows keep only their size.
    if (GetWindowState() == ui::WindowState::Normal) {
        WriteBounds(ini, "ScopeMainForm", this);
        WriteBounds(ini, "EditForm", noteWindow, false);
        WriteBounds(ini, "EditForm_rec", recorderNoteWindow, false);
    }
    // The big-screen windows and the measurements window are written in every window state; a null
    // one writes nothing.
    WriteBounds(ini, "Big_Screen", bigScreenWindow);
    WriteBounds(ini, "Big_Screen_ctrl", bigScreenPanel);
    // Visible shares the Big_Screen section with that window's bounds.
    ini.WriteBool("Big_Screen", "Visible", ScopeOptions.BigScreenShown);
    WriteBounds(ini, "Wave_Parameters", measurementsWindow);

    WriteCalibrationKeys(ini);

    ini.WriteBool("Menu", "BrightGrid_rec", ScopeOptions.RecorderBrightGrid);
    ini.WriteBool("Menu", "BrightGrid_dso", brightGridMenuItem->Checked());
    ini.WriteBool("Menu", "Dot_Join", ScopeOptions.DotJoin);
    ini.WriteBool("Menu", "HWdialog", SelfCalibration.Pending);
    ini.WriteBool("Menu", "RMS_on", ScopeOptions.RmsReadoutOn);
    ini.WriteBool("Menu", "dBm_on", ScopeOptions.DbmReadoutOn);
    ini.WriteBool("Menu", "Rate_on", ScopeOptions.SampleRateReadoutOn);
    ini.WriteBool("Menu", "Hide_Scope", ScopeOptions.HideScope);

    // The marker is cleared in memory and in the file, so a file that still says Running was last
    // written somewhere other than here.
    ProgramLife.RunningMarker = 0;
    ini.WriteBool("Status", "Running", ProgramLife.RunningMarker);

    // NoNote stores OneGsNoteNever, and OneGsNoteOff is set to the same value, which is what
    // ReadIniAtCreate reads back into it.
    ScopeOptions.OneGsNoteOff = ScopeOptions.OneGsNoteNever;
    ini.WriteBool("Menu", "NoNote", ScopeOptions.OneGsNoteNever);
    ini.WriteBool("Menu", "SaveRecallLastSettings", ProgramLife.LastSettings.SaveRecallOn);
    ini.WriteBool("Menu", "ShowHistoryHint", ScopeOptions.ShowHistoryHint);
    ini.WriteBool("Menu", "Bodehelp", ScopeOptions.ShowBodeHelp);
    ini.WriteBool("Menu", "Phasehelp", ScopeOptions.ShowPhaseHelp);
    ini.WriteBool("Menu", "ClearDisplay", ScopeOptions.ClearOnRunSingle);
    ini.WriteInteger("Menu", "Skin", ScopeOptions.SelectedSkin);

    ini.WriteBool("Persistence", "NormalPersistence", Checked(infinitePersistenceMenuItem));
    ini.WriteBool("Persistence", "Persistence_with_Intensity_Grading",
                  Checked(colorGradedPersistenceMenuItem));
    ini.WriteBool("Persistence", "VariablePersistence", Checked(variablePersistenceMenuItem));
    // The persistence texts are written as the dialog's edit text, and only when that dialog
    // exists.
    if (persistenceOptionsDialog) {
        ini.WriteString("Persistence", "Number_of_Acquisitions", persistenceOptionsDialog->acquisitionsEdit->Text());
        ini.WriteString("Persistence", "LowColor", persistenceOptionsDialog->lowColorEdit->Text());
        ini.WriteString("Persistence", "HighColor", persistenceOptionsDialog->highColorEdit->Text());
    }
    ini.WriteInteger("Persistence", "Duration", PersistenceSettings.VariableDuration);
    ini.WriteInteger("Persistence", "Duration2", PersistenceSettings.GradedDuration);

    // Probe factors are stored rounded: nearbyint uses the current rounding mode, which by default
    // rounds to nearest with ties to even, so 10.4 becomes 10 and 2.5 becomes 2.
    ini.WriteInteger("ScopeMainForm", "Probe_CH1", int(std::nearbyint(instrument.probeScale.Ch1Factor)));
    ini.WriteInteger("ScopeMainForm", "Probe_CH2", int(std::nearbyint(instrument.probeScale.Ch2Factor)));
    ini.WriteInteger("ScopeMainForm", "Status", 1);

    ini.WriteBool("Hardware", "DemoMode", DeviceLink.Demo);

    ini.WriteBool("Colors", "DefaultColors", ScopeOptions.UseDefaultColors);
    const auto& col = UserColors.Scope;
    const std::pair<const char*, ui::Color> colors[] = {
        {"Background", col.Background}, {"Ch1", col.Ch1},           {"Ch2", col.Ch2},
        {"Math1", col.Math1},           {"Math2", col.Math2},       {"Dark_Grid", col.DarkGrid},
        {"Bright_Grid", col.BrightGrid}, {"Time_Marker", col.TimeMarker}};
    // Each colour is stored as its integer value, under the key that ReadIniAtCreate reads with
    // the 0 to 0xFFFFFF range.
    for (const auto& [key, value] : colors) ini.WriteInteger("Colors", key, int(value));
    // Closes the batch begun above; FormClose then calls UpdateFile and reports a failed write
    // once.
    ini.EndBatch();
}
