// Lumetra: the program's entry point with the real windows.
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/os/termination_signals.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/qt_backend.h"

int main(int argc, char** argv) {
    // Before the window system starts, so its loop can watch for the
    // signals (logout, kill, Ctrl+C) and close the program properly.
    os::InstallTerminationSignals();
    auto backend = ui::qt::CreateBackend(argc, argv);
    ui::Application app(std::move(backend));
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunProgram(app, args);
}
