#include "app/program.h"

#include <cstdio>
#include <stdexcept>

#include "acquisition/calibration_windows.h"
#include "scope/windows/main_form.h"
#include "app/startup_dialogs.h"
#include "bode/bode_windows.h"
#include "bridge/bridge_window.h"
#include "bridge/program_blocks.h"
#include "common/module_state.h"
#include "device/usb_link.h"
#include "generator/generator_windows.h"
#include "platform/os/folders.h"
#include "platform/os/termination_signals.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "recorder/recorder_windows.h"
#include "scope/windows/scope_windows.h"

namespace {
// The signal handlers main installs, and a request they took.
const bool kTerminationSignalsKept = module_state::Register(os::RemoveTerminationSignals);
}  // namespace

void CreateAllWindows(ui::Application& app, const std::vector<std::string>& args) {
    // The second driver path's library is bound before any window exists.
    LoadWinUsbDll();
    // The shared-memory blocks of the external control, before any window.
    OpenProgramBlocks();
    // A settings file named relative to the folder the program was started
    // from stays that file after the start-up changes the current folder.
    MainWindow::CommandLine = args;
    if (!args.empty() && !args.front().empty() && args.front().front() != '/')
        MainWindow::CommandLine.front() = os::JoinPath(os::CurrentDirectory(), args.front());
    app.SetTitle("Oscilloscope");
    app.CreateForm(mainWindow);
    app.CreateForm(aboutDialog);
    app.CreateForm(hardwareSetupDialog);
    app.CreateForm(noHardwareDialog);
    app.CreateForm(unusedDialog);
    app.CreateForm(colorsDialog);
    app.CreateForm(printPreviewWindow);
    app.CreateForm(dsoFileErrorDialog);
    app.CreateForm(calibrationDialog);
    app.CreateForm(moreWaveformsDialog);
    app.CreateForm(generatorAboutDialog);
    app.CreateForm(waveEditorWindow);
    app.CreateForm(bodeWindow);
    app.CreateForm(bodePrintPreviewWindow);
    app.CreateForm(bodeColorsDialog);
    app.CreateForm(bodeTraceColorsDialog);
    app.CreateForm(bodeAutoScaleNoticeDialog);
    app.CreateForm(bodeWaitTimeDialog);
    app.CreateForm(bodeFrequencyStepDialog);
    app.CreateForm(recorderDataFileWindow);
    app.CreateForm(recorderPrintPreviewWindow);
    app.CreateForm(recorderAboutDialog);
    app.CreateForm(calibrationResultsDialog);
    app.CreateForm(recorderWindow);
    app.CreateForm(recorderNoteWindow);
    app.CreateForm(noteWindow);
    app.CreateForm(bodeNoteWindow);
    app.CreateForm(portSpeedDialog);
    app.CreateForm(waveSequenceWindow);
    app.CreateForm(extendedCalibrationWaitDialog);
    app.CreateForm(measurementsWindow);
    app.CreateForm(bigScreenWindow);
    app.CreateForm(bigScreenPanel);
    app.CreateForm(probeWarningDialog);
    app.CreateForm(bridgeWindow);
    app.CreateForm(generatorWindow);
    app.CreateForm(bodePlotHelpDialog);
    app.CreateForm(bodePhasePlotHelpDialog);
    app.CreateForm(persistenceOptionsDialog);
}

int RunProgram(ui::Application& app, const std::vector<std::string>& args) {
    try {
        CreateAllWindows(app, args);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ui::ShowMessage(e.what());
        app.DestroyForms();
        return 1;
    }
    mainWindow->Show();
    app.Run();
    // The windows, and with them the timers that poll the blocks, go first.
    app.DestroyForms();
    CloseProgramBlocks();
    return 0;
}
