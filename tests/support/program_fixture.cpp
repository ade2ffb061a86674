/*
 * Starts the whole program on the headless backend inside a temporary home, with HOME and the XDG
 * variables pointed into it. Helpers run the timer-driven start-up for fixed virtual times and
 * queue answers for the start-up dialogs. Other helpers write the settings and logic files a
 * start-up reads. The destructor destroys the forms, then closes the device link and the program's
 * blocks.
 */
#include "tests/support/program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "app/program.h"
#include "app/startup_dialogs.h"
#include "bridge/program_blocks.h"
#include "device/usb_link.h"
#include "device/fpga_upload.h"
#include "tests/support/device_fixture.h"

namespace fs = std::filesystem;

namespace test {

TempHome::TempHome() {
    std::string tmpl = (fs::temp_directory_path() / "lumetra-test-XXXXXX").string();
    char* p = mkdtemp(tmpl.data());
    path_ = p ? p : tmpl;
    // Pointing HOME and the XDG folders here keeps settings and documents inside the temporary
    // folder.
    setenv("HOME", path_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path_ + "/.config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (path_ + "/Documents").c_str(), 1);
    fs::create_directories(path_ + "/Documents");
}

TempHome::~TempHome() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

ProgramFixture::ProgramFixture(std::vector<std::string> args) : args_(std::move(args)) {}

ProgramFixture::~ProgramFixture() {
    // The forms are destroyed first, while the link, bus and blocks they may use still exist.
    app_.app().DestroyForms();
    // The link's handles point into this fixture's bus: a link left open
    // would carry a later test's transfers to this test's instrument; the
    // library bound on it goes with it.
    CloseLinkHandles();
    FreeWinUsbLibrary();
    CloseProgramBlocks();
}

void ProgramFixture::Start() {
    CreateAllWindows(app_.app(), args_);
    mainWindow->Show();
}

// 650 ms covers the third 200 ms start-up tick at 600 ms, with a margin.
void ProgramFixture::RunStartup() { app_.RunFor(650); }

void ProgramFixture::RunStartupTicks(int ticks) {
    ASSERT_LT(ticks, 3) << "the third tick is the start-up itself";
    // For ticks = 2 this runs 500 ms, past the tick at 400 ms but before the start-up at 600 ms.
    // The ASSERT_ macros return from this function on failure.
    app_.RunFor(200 * ticks + 100);
    ASSERT_EQ(RecordPipeline.LiveDataFlags, ticks);
}

void ProgramFixture::ExpectNoHardwareRoad() {
    backend().QueueModal("noHardwareDialog", [](ui::Form&) { noHardwareDialog->OKBtn->UserClick(); });
    backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
}

void ProgramFixture::StartInDemoMode(const std::string& extraIni) {
    // This replaces any Orvex.ini already there.
    WriteFile(home_.OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n" + extraIni);
    Start();
    backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    RunStartup();
}

void ProgramFixture::WriteFpgaFile() {
    WriteBytes(home_.SettingsFolder() + "/orvex.bit", FpgaFile(3, FpgaPattern(kFpgaDataBytes)));
}

EmulatedInstrument& ProgramFixture::AddCalibratedInstrument() {
    WriteFpgaFile();
    // This overwrites the ini, so a later StartInDemoMode or WriteFile replaces this setting.
    WriteFile(home_.OrvexIni(), "[Menu]\r\nHWdialog=0\r\n");
    return bus_.AddInstrument();
}

void ProgramFixture::StartWithInstrument() {
    Start();
    RunStartup();
    ASSERT_EQ(DeviceLink.Open, 1);
}

// A missing file yields an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    // Parent folders are created first, so settings paths can be written before the program makes
    // them.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace test
