// The main window's features the recorder window reaches directly.
#include "scope/windows/main_form.h"
#include "platform/os/folders.h"
#include "platform/os/process.h"
#include "scope/panel/recorder_links.h"

bool WaveformParametersItemChecked() { return mainWindow && mainWindow->waveformParametersMenuItem && mainWindow->waveformParametersMenuItem->Checked(); }

void ReshowBigScreen() {
    if (mainWindow) mainWindow->bigScreenReshowTimer->SetEnabled(true);
}

void PressCircuitAnalyzer() {
    if (mainWindow) mainWindow->displayPanel.OpenCircuitAnalyzer();
}

bool StartFamilyLauncher() {
    // Only the absolute path set in the instrument settings ini is started.
    if (!mainWindow || !mainWindow->Ini()) return false;
    const std::string launcher = mainWindow->Ini()->ReadString("Programs", "Launcher", "");
    if (!os::IsExecutableFile(launcher)) return false;
    return os::StartProgram({launcher, {}, os::ExtractFilePath(launcher)});
}
