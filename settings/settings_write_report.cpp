/*
 * Builds the two error boxes for a settings file: a failed write names the file and the ini
 * object's LastError, and a failed read at start names its ReadError; each has one OK button.
 */
#include "settings/settings_write_report.h"

#include "platform/os/ini_file.h"
#include "platform/ui/dialogs.h"

void ReportSettingsNotSaved(const os::IniFile& ini) {
    ui::MessageDlg("The settings could not be saved to " + ini.FileName() + ":\r" + ini.LastError() +
                       "\rThe previous settings file was kept.",
                   ui::MsgDlgType::Error, ui::mbOK);
}

void ReportSettingsNotRead(const os::IniFile& ini) {
    // Only this message adds a full stop after the reason; the save message goes straight from
    // LastError to the next line.
    ui::MessageDlg("The settings could not be read from " + ini.FileName() + ":\r" + ini.ReadError() +
                       ".\rDefault settings are used. The file is left as it is, so settings changed now "
                       "are not saved.",
                   ui::MsgDlgType::Error, ui::mbOK);
}
