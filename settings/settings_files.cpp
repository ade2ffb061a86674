// Writing settings files, the Save and Recall menu commands and the option
// "Save/Recall Last Oscilloscope Settings".
#include "settings/settings_files.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "platform/os/folders.h"
#include "platform/os/ini_file.h"
#include "scope/panel/recorder_links.h"
#include "scope/windows/menu_twins.h"
#include "settings/settings_keys.h"

namespace {

// The last save of the last-settings file failed (a close that is retried
// while acquisition stops saves again: the failure is told once).
bool LastSettingsSaveFailed = false;
const bool kLastSettingsSaveFailedKept = module_state::Keep(LastSettingsSaveFailed);

void ReportUnableToWrite(const std::string& path) {
    MainWindowMessage("Unable to write to " + path, ui::MsgDlgType::Error, ui::mbOK, 200);
}

// The chosen name with ".set" when it has no extension.
std::string WithSetExtension(const std::string& path) {
    const std::string name = os::ExtractFileName(path);
    return name.find('.') == std::string::npos ? path + ".set" : path;
}

}  // namespace

bool WriteSettingsFile(const std::string& path) {
    os::IniFile ini(path);
    ini.BeginBatch();
    const auto write = [&ini](const std::vector<settings::SettingKey>& keys) {
        for (const settings::SettingKey& k : keys)
            if (const auto value = k.Current()) ini.WriteString(k.section, k.key, *value);
    };
    write(settings::ScopeKeys());
    if (GeneratorHardware.Active) write(settings::GeneratorKeys());
    return ini.EndBatch() && !ini.WriteFailed();
}

void SaveSettings() {
    const std::string path = os::JoinPath(Folders.Settings, "Brandux.ini");
    const bool ok = WriteSettingsFile(path);
    if (!ok && !LastSettingsSaveFailed) ReportUnableToWrite(path);
    LastSettingsSaveFailed = !ok;
}

void MainWindow::OnSaveSettingsClick(ui::Object*) {
    saveSettingsDialog->SetInitialDir(Folders.Settings);
    saveSettingsDialog->SetFileName("*.set");
    if (!saveSettingsDialog->Execute()) return;
    const std::string path = WithSetExtension(saveSettingsDialog->FileName());
    if (!WriteSettingsFile(path)) ReportUnableToWrite(path);
}

void MainWindow::OnSaveRecallLastSettingsClick(ui::Object*) {
    SetMenuItemChecked(saveRecallLastSettingsMenuItem, !saveRecallLastSettingsMenuItem->Checked());
    ProgramLife.LastSettings.SaveRecallOn = saveRecallLastSettingsMenuItem->Checked() ? 1 : 0;
}

// The recorder's "Save Settings..." and "Recall Settings..." run the main
// window's commands.
void SaveSettingsFileDialog() {
    if (mainWindow) mainWindow->OnSaveSettingsClick(mainWindow);
}

void RecallSettingsFileDialog() {
    if (mainWindow) mainWindow->OnRecallSettingsClick(mainWindow);
}
