// Help documents, web pages and "Exit to Menu": the programs the main window
// asks to start (recorded instead of run) and the messages when something
// is missing. Nothing is looked up in the current folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "platform/os/folders.h"
#include "scope/windows/control_panel.h"
#include "scope/panel/help_links.h"
#include "tests/support/program_fixture.h"
#include "tests/support/recorded_starts.h"

namespace {

// A program file that may be executed.
std::string MakeProgram(const std::string& path) {
    // The script only exits with status 0, so any start of it that really happened would do
    // nothing.
    test::WriteFile(path, "#!/bin/sh\nexit 0\n");
    // Mode 0755 lets the file be executed; the result of chmod is not checked, so a failure here
    // shows up only as a failed expectation later.
    chmod(path.c_str(), 0755);
    return path;
}

// Each test gets a started program, a recorder of the start requests the main window makes, and a
// PATH whose first entry is the current folder. A lookup that searched the current folder would
// therefore find the decoys before the real programs.
class HelpLinks : public ::testing::Test {
protected:
    // The current folder is captured before Start changes it, so the destructor can put it back
    // for the tests that follow.
    HelpLinks() : savedFolder_(os::CurrentDirectory()) {
        // getenv returns null when PATH is unset; it is then kept as an empty string, and the
        // destructor sets PATH to empty rather than removing it.
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // The desktop's opener lives in a folder of PATH; a decoy of the
        // same name sits in the current folder, which PATH names as ".".
        opener_ = MakeProgram(program.home().Path() + "/bin/xdg-open");
        // This is the decoy: an executable of the same name in the home folder, which Start makes
        // the current folder.
        MakeProgram(program.home().Path() + "/xdg-open");
        // Putting "." first means only a lookup that skips the current folder reaches the real
        // opener in home/bin; the final 1 replaces any existing PATH.
        setenv("PATH", (".:" + program.home().Path() + "/bin").c_str(), 1);
    }
    // This runs even when an ASSERT ends a test early, so PATH and the current folder never leak
    // into the next test.
    ~HelpLinks() override {
        setenv("PATH", savedPath_.c_str(), 1);
        os::SetCurrentDirectory(savedFolder_);
    }

    // Starts with these Orvex.ini lines, the program folder in the test's
    // home and the current folder there too.
    void Start(const std::string& iniLines = {}) {
        // Every ini starts with the [Hardware] section shown, and the caller's lines are appended
        // after it. Callers therefore open their own section and end each line with CRLF, as this
        // prefix does.
        test::WriteFile(program.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n" + iniLines);
        program.Start();
        // The startup timer is switched off right after the start, so its event does not fire
        // while the test clicks menu items.
        mainWindow->startupTimer->SetEnabled(false);
        // The program folder is set after program.Start() and ends in a slash; InfoFolder and the
        // expected help paths are built on it.
        Folders.Program = program.home().Path() + "/prog/";
        // The home folder, where the decoys xdg-open and hh lie, becomes the current folder only
        // after the program has started.
        os::SetCurrentDirectory(program.home().Path());
    }
    std::string InfoFolder() { return program.home().Path() + "/prog/Info"; }
    std::string AddDocument(const std::string& name) {
        // The content does not matter, only that the file exists. The full path is returned
        // because the tests compare it with the arguments that were started.
        test::WriteFile(InfoFolder() + "/" + name, "help");
        return InfoFolder() + "/" + name;
    }
    // Each expected message is queued as an answer with its text; AllAnswersUsed later proves that
    // the message was shown.
    void ExpectMessage(const std::string& text) { program.backend().QueueAnswer(ui::mrOk, text); }

    test::ProgramFixture program;
    test::RecordedStarts starts;
    // The absolute path of the real opener in home/bin, which the tests compare with the recorded
    // program.
    std::string opener_;

private:
    std::string savedFolder_;
    std::string savedPath_;
};

// A configured viewer receives the document's full path as its only argument and is started in the
// Info folder.
TEST_F(HelpLinks, HelpOpensTheDocumentWithTheConfiguredViewerInTheInfoFolder) {
    // The viewer is given by an absolute path in a folder of its own, so finding it needs no PATH
    // lookup.
    const std::string viewer = MakeProgram(program.home().Path() + "/viewer/hv");
    Start("[Programs]\r\nHelpViewer=" + viewer + "\r\n");
    const std::string doc = AddDocument("Skopra.chm");
    mainWindow->oscilloscopeHelpMenuItem->Click();
    // An ASSERT stops the test before requests[0] is read from an empty list.
    ASSERT_EQ(starts.requests.size(), 1u);
    EXPECT_EQ(starts.requests[0].program, viewer);
    EXPECT_EQ(starts.requests[0].args, std::vector<std::string>{doc});
    // The working folder is expected without a trailing slash, unlike the launcher's folder
    // further down.
    EXPECT_EQ(starts.requests[0].workingFolder, InfoFolder());
    // Our own current folder is left as it was.
    EXPECT_EQ(os::CurrentDirectory(), program.home().Path());
}

// There is no [Programs] section, so no viewer is set and the document goes to the opener.
TEST_F(HelpLinks, WithoutAViewerTheDesktopOpenerFromPathOpensIt) {
    Start();
    const std::string doc = AddDocument("Quillom.chm");
    // The control panel's item is looked up by its component name; the next line checks that it
    // belongs to that panel's help menu.
    ui::MenuItem* item = bigScreenPanel->mainMenu->Find("InstallingNT4driver1");
    ASSERT_NE(item, nullptr) << "the control panel's Help item";
    EXPECT_EQ(item->Parent(), bigScreenPanel->mainMenu->Find("helpMenu"));
    item->Click();
    ASSERT_EQ(starts.requests.size(), 1u);
    // PATH lists "." first, so this expectation fails if the opener was looked up in the current
    // folder.
    EXPECT_EQ(starts.requests[0].program, opener_);  // not ./xdg-open
    EXPECT_EQ(starts.requests[0].args, std::vector<std::string>{doc});
}

// OpenHelpFile with a map id passes the id only when a viewer is configured; with the opener the
// id is dropped.
TEST_F(HelpLinks, MapIdGoesOnlyToAConfiguredViewer) {
    const std::string viewer = MakeProgram(program.home().Path() + "/viewer/hv");
    Start("[Programs]\r\nHelpViewer=" + viewer + "\r\n");
    const std::string doc = AddDocument("Fenrix.chm");
    EXPECT_TRUE(OpenHelpFile("Fenrix.chm", 12));
    ASSERT_EQ(starts.requests.size(), 1u);
    // The arguments come in this order: the flag, the id as decimal text, then the document path.
    EXPECT_EQ(starts.requests[0].args, (std::vector<std::string>{"-mapid", "12", doc}));

    // The setting is cleared through the running program's ini object, and the next call already
    // falls back to the opener.
    mainWindow->Ini()->WriteString("Programs", "HelpViewer", "");
    // The call still reports success even though the map id can no longer be used.
    EXPECT_TRUE(OpenHelpFile("Fenrix.chm", 12));
    ASSERT_EQ(starts.requests.size(), 2u);
    EXPECT_EQ(starts.requests[1].program, opener_);
    EXPECT_EQ(starts.requests[1].args, std::vector<std::string>{doc});
}

TEST_F(HelpLinks, MissingDocumentIsNamedAndNothingStarts) {
    Start();
    // The message names the full expected path in the Info folder.
    ExpectMessage("The help file " + InfoFolder() + "/Skopra.chm was not found.");
    mainWindow->oscilloscopeHelpMenuItem->Click();
    // Because the document is missing, nothing is started at all.
    EXPECT_TRUE(starts.requests.empty());
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    const ui::MessageRequest& m = program.backend().messages.back();
    // The message box is placed at fixed offsets from the main window's left and top edges.
    EXPECT_EQ(m.x, mainWindow->Left() + 163);
    EXPECT_EQ(m.y, mainWindow->Top() + 200);
}

struct ViewerCase {
    const char* name;
    const char* viewer;  // as set in the ini
};

// PrintTo makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const ViewerCase& c, std::ostream* os) { *os << c.name; }

class UnusableViewer : public HelpLinks, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(UnusableViewer, IsNamedInAMessageAndNothingStarts) {
    // A bare name would be looked up in the current folder, where a file of
    // that name waits.
    MakeProgram(program.home().Path() + "/hh");
    // The viewer setting is written exactly as the case gives it.
    Start(std::string("[Programs]\r\nHelpViewer=") + GetParam().viewer + "\r\n");
    AddDocument("Skopra.chm");
    // The message repeats the setting as written, not a resolved path.
    ExpectMessage(std::string("The help viewer ") + GetParam().viewer + " was not found.");
    mainWindow->oscilloscopeHelpMenuItem->Click();
    EXPECT_TRUE(starts.requests.empty());
    EXPECT_TRUE(program.backend().AllAnswersUsed());
}

// The three cases are a bare name and a relative path (both resolvable only through the current
// folder) and an absolute path to nothing. The lambda turns each case name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Settings, UnusableViewer,
                         ::testing::Values(ViewerCase{"BareName", "hh"}, ViewerCase{"RelativePath", "./hh"},
                                           ViewerCase{"AbsentFile", "/nonexistent/viewer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpLinks, WebPagesOpenTheirAddressesWithTheDesktopOpener) {
    // Two [Links] keys, one with an https address and one with an http address.
    Start("[Links]\r\nUpdatesPage=https://example.org/updates\r\nSupportForum=http://example.org/forum\r\n");
    mainWindow->openUpdatesPageMenuItem->Click();
    mainWindow->openSupportForumMenuItem->Click();
    // The requests are recorded in click order, so index 0 is the updates page and index 1 is the
    // forum.
    ASSERT_EQ(starts.requests.size(), 2u);
    EXPECT_EQ(starts.requests[0].program, opener_);
    EXPECT_EQ(starts.requests[0].args, std::vector<std::string>{"https://example.org/updates"});
    EXPECT_EQ(starts.requests[1].args, std::vector<std::string>{"http://example.org/forum"});
}

// A forum address with a scheme other than http or https is refused with the same message as an
// absent address; the updates page, not set at all, is refused too.
TEST_F(HelpLinks, AnAddressThatIsNotAWebPageIsNotOpened) {
    Start("[Links]\r\nSupportForum=file:///etc/passwd\r\n");
    // Each answer is queued just before its click, so the messages must appear in this order.
    ExpectMessage("No web address is set for the support forum.");
    mainWindow->openSupportForumMenuItem->Click();
    ExpectMessage("No web address is set for the updates page.");
    mainWindow->openUpdatesPageMenuItem->Click();
    EXPECT_TRUE(starts.requests.empty());
    EXPECT_TRUE(program.backend().AllAnswersUsed());
}

TEST_F(HelpLinks, ExitToMenuStartsTheLauncherAndCloses) {
    const std::string launcher = MakeProgram(program.home().Path() + "/family/launcher");
    Start("[Programs]\r\nLauncher=" + launcher + "\r\n");
    mainWindow->exitToLauncherMenuItem->Click();
    ASSERT_EQ(starts.requests.size(), 1u);
    EXPECT_EQ(starts.requests[0].program, launcher);
    EXPECT_TRUE(starts.requests[0].args.empty());
    // The launcher is started in its own folder, and that path keeps its trailing slash.
    EXPECT_EQ(starts.requests[0].workingFolder, program.home().Path() + "/family/");
    // After the launcher has been started, the application is asked to end.
    EXPECT_TRUE(ui::App().Terminated());
}

// The setting is a bare name whose file exists only in the current folder; it is still reported as
// not found.
TEST_F(HelpLinks, ExitToMenuWithoutALauncherSaysSoAndStays) {
    MakeProgram(program.home().Path() + "/Lumetrina.EXE");
    Start("[Programs]\r\nLauncher=Lumetrina.EXE\r\n");
    ExpectMessage("The launcher Lumetrina.EXE was not found.");
    mainWindow->exitToLauncherMenuItem->Click();
    EXPECT_TRUE(starts.requests.empty());
    // When the launcher is refused, the application keeps running.
    EXPECT_FALSE(ui::App().Terminated());
}

TEST_F(HelpLinks, HelpMenuItems) {
    Start();
    EXPECT_EQ(mainWindow->oscilloscopeHelpMenuItem->Caption(), "Oscilloscope Help");
    EXPECT_EQ(mainWindow->aboutMenuItem->Caption(), "About...");
    EXPECT_EQ(mainWindow->oscilloscopeHelpMenuItem->Parent(), mainWindow->helpMenu);
    EXPECT_EQ(mainWindow->openUpdatesPageMenuItem->Parent(), mainWindow->helpMenu);
    EXPECT_EQ(mainWindow->openSupportForumMenuItem->Parent(), mainWindow->helpMenu);
    // The queued handler closes the about dialog with OK, and modalShown records the name of each
    // modal form that was shown.
    program.backend().QueueModal("aboutDialog", [](ui::Form& f) { f.SetModalResult(ui::mrOk); });
    mainWindow->aboutMenuItem->Click();
    EXPECT_EQ(program.backend().modalShown, std::vector<std::string>{"aboutDialog"});
}

}  // namespace
