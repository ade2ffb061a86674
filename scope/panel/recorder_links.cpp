// The main window's features the recorder window reaches directly.
#include "scope/windows/main_form.h"
#include "platform/os/folders.h"
#include "platform/os/process.h"
#include "scope/panel/recorder_links.h"

bool WaveformParametersItemChecked() { return Form1 && Form1->MoreData1 && Form1->MoreData1->Checked(); }

void ReshowBigScreen() {
    if (Form1) Form1->Timer7->SetEnabled(true);
}

void PressCircuitAnalyzer() {
    if (Form1) Form1->SpeedButton26Click(Form1->SpeedButton26);
}

bool StartFamilyLauncher() {
    // Only the absolute path set in the instrument settings ini is started.
    if (!Form1 || !Form1->Ini()) return false;
    const std::string launcher = Form1->Ini()->ReadString("Programs", "Launcher", "");
    if (!os::IsExecutableFile(launcher)) return false;
    return os::StartProgram({launcher, {}, os::ExtractFilePath(launcher)});
}
