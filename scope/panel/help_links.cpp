// Help menu, web pages and "Exit to Menu" of the main window.
#include "scope/panel/help_links.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "platform/os/folders.h"
#include "platform/os/process.h"
#include "scope/windows/scope_windows.h"

namespace {


// Every problem found below is shown to the user through MainWindowMessage as a warning box with
// only an OK button, so the functions here return quietly after reporting.
void ReportHelpLinkProblem(const std::string& text) { MainWindowMessage(text, ui::MsgDlgType::Warning, ui::mbOK, kScopeMessageDx); }

// Gives an empty string both when the key is unset and when there is no main window or no ini yet,
// so callers cannot tell these cases apart and treat all of them as "not set".
std::string Setting(const char* section, const char* key) {
    if (!mainWindow || !mainWindow->Ini()) return {};
    return mainWindow->Ini()->ReadString(section, key, "");
}

// Empty when xdg-open is not found; both callers test for that and report it instead of starting
// anything.
std::string DesktopOpener() { return os::FindSystemProgram("xdg-open"); }

bool IsWebAddress(const std::string& a) { return a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0; }

}  // namespace

void OpenWebPage(const char* key, const std::string& what) {
    const std::string address = Setting("Links", key);
    // The address is checked before the opener is looked up, so a missing [Links] key is reported
    // even where xdg-open is absent.
    if (!IsWebAddress(address)) {
        ReportHelpLinkProblem("No web address is set for the " + what + ".\rSet [Links] " + key +
               " in Orvex.ini to an http or https address.");
        return;
    }
    const std::string opener = DesktopOpener();
    if (opener.empty()) {
        ReportHelpLinkProblem("Cannot open " + address + ":\rxdg-open was not found.");
        return;
    }
    // The address is the opener's only argument and no working folder is given.
    os::StartProgram({opener, {address}, {}});
}

bool OpenHelpFile(const std::string& document, int mapId) {
    const std::string folder = os::JoinPath(Folders.Program, "Info");
    const std::string path = os::JoinPath(folder, document);
    if (!os::FileExists(path)) {
        ReportHelpLinkProblem("The help file " + path + " was not found.");
        return false;
    }
    // A configured viewer takes precedence over the desktop's opener; an empty value means none is
    // configured.
    const std::string viewer = Setting("Programs", "HelpViewer");
    if (!viewer.empty()) {
        if (!os::IsExecutableFile(viewer)) {
            ReportHelpLinkProblem("The help viewer " + viewer + " was not found.\r([Programs] HelpViewer in Orvex.ini)");
            return false;
        }
        std::vector<std::string> args;
        // For mapId 12 the arguments become "-mapid", "12", path; a map id of 0 or below sends the
        // path alone.
        if (mapId > 0) args = {"-mapid", std::to_string(mapId)};
        args.push_back(path);
        return os::StartProgram({viewer, args, folder});
    }
    const std::string opener = DesktopOpener();
    if (opener.empty()) {
        ReportHelpLinkProblem("No program to open " + path + " was found:\rxdg-open is missing and no help viewer is set.");
        return false;
    }
    // The desktop's opener gets only the path, so any map id is dropped on this route.
    return os::StartProgram({opener, {path}, folder});
}

void MainWindow::OnOscilloscopeHelpClick(ui::Object*) { OpenHelpFile("Skopra.chm"); }

void MainWindow::OnDriverHelpClick(ui::Object*) { OpenHelpFile("Quillom.chm"); }

void MainWindow::OnAboutClick(ui::Object*) {
    // Nothing happens when no about dialog exists.
    if (aboutDialog) aboutDialog->ShowModal();
}

void MainWindow::OnOpenUpdatesPageClick(ui::Object*) { OpenWebPage("UpdatesPage", "updates page"); }

void MainWindow::OnOpenSupportForumClick(ui::Object*) { OpenWebPage("SupportForum", "support forum"); }

void MainWindow::OnExitToLauncherClick(ui::Object*) {
    const std::string launcher = Setting("Programs", "Launcher");
    // An empty setting also fails the executable test; the message then says no launcher is set
    // rather than naming a path.
    if (!os::IsExecutableFile(launcher)) {
        ReportHelpLinkProblem(launcher.empty() ? std::string("No launcher is set ([Programs] Launcher in Orvex.ini).")
                                : "The launcher " + launcher + " was not found.");
        return;
    }
    // The launcher runs with its own folder as working folder, and the main window closes right
    // after the start call.
    os::StartProgram({launcher, {}, os::ExtractFilePath(launcher)});
    Close();
}
