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
    TForm1::CommandLine = args;
    if (!args.empty() && !args.front().empty() && args.front().front() != '/')
        TForm1::CommandLine.front() = os::JoinPath(os::CurrentDirectory(), args.front());
    app.SetTitle("Oscilloscope");
    app.CreateForm(Form1);
    app.CreateForm(AboutBox);
    app.CreateForm(BtnBottomDlg);
    app.CreateForm(BtnBottomDlg1);
    app.CreateForm(BtnBottomDlg3);
    app.CreateForm(BtnBottomDlg2);
    app.CreateForm(PreviewForm);
    app.CreateForm(Form5);
    app.CreateForm(Form8);
    app.CreateForm(BtnBottomDlg1_fgen);
    app.CreateForm(AboutBox_fgen);
    app.CreateForm(Wave_editor1);
    app.CreateForm(Bode_plot);
    app.CreateForm(Preview_1Form);
    app.CreateForm(BtnBottomDlg_2);
    app.CreateForm(BtnBottomDlg_21);
    app.CreateForm(OKBottomDlg_1);
    app.CreateForm(OKRightDlg_1);
    app.CreateForm(OKRightDlg_2);
    app.CreateForm(Form5_rec);
    app.CreateForm(PreviewForm_rec);
    app.CreateForm(AboutBox_rec);
    app.CreateForm(BtnBottomDlg_33);
    app.CreateForm(Form1_rec);
    app.CreateForm(form_9rec);
    app.CreateForm(Form_9);
    app.CreateForm(form_9bode);
    app.CreateForm(BtnBottomDlg_fgen);
    app.CreateForm(Form900);
    app.CreateForm(Form9);
    app.CreateForm(Form_99);
    app.CreateForm(Form10);
    app.CreateForm(Form11);
    app.CreateForm(Form12);
    app.CreateForm(Formx1);
    app.CreateForm(Form1_fgen);
    app.CreateForm(OKBottomDlg);
    app.CreateForm(OKBottomDlg1);
    app.CreateForm(OKRightDlg);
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
    Form1->Show();
    app.Run();
    // The windows, and with them the timers that poll the blocks, go first.
    app.DestroyForms();
    CloseProgramBlocks();
    return 0;
}
