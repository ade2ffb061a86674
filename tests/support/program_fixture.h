// The whole program on the headless backend, with its settings and
// documents folders in a fresh temporary home.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/support/emulated_instrument.h"
#include "tests/support/headless_app.h"

namespace test {

class TempHome {
public:
    TempHome();
    ~TempHome();
    const std::string& Path() const { return path_; }
    std::string SettingsFolder() const { return path_ + "/.config/Tarnwick/Orvex"; }
    std::string OrvexIni() const { return SettingsFolder() + "/Orvex.ini"; }

private:
    std::string path_;
};

class ProgramFixture {
public:
    explicit ProgramFixture(std::vector<std::string> args = {});
    ~ProgramFixture();
    // Creates the windows (FormCreate runs) and shows the main window.
    void Start();
    // Lets the deferred start-up (third 200 ms tick) run.
    void RunStartup();
    // Right after Start: lets startupTimer tick `ticks` times (0..2), so that a
    // test can act before the deferred start-up runs at the third.
    void RunStartupTicks(int ticks);
    HeadlessApp& app() { return app_; }
    ui::headless::HeadlessBackend& backend() { return app_.backend(); }
    TempHome& home() { return home_; }
    // The USB bus the program sees: no instrument until a test adds one.
    EmulatedBus& bus() { return bus_; }
    // Answers the dialogs of a first start without an instrument.
    void ExpectNoHardwareRoad();
    // Writes an Orvex.ini with DemoMode=1 (and extraIni after it), starts the
    // program, answers the demo message and lets the deferred start-up run.
    void StartInDemoMode(const std::string& extraIni = "");
    // Puts a valid configuration file for the instrument's logic into the
    // settings folder, where the start-up finds its working copy.
    void WriteFpgaFile();
    // An instrument on the bus, calibrated before (no calibration at
    // start-up), with the logic's file in place.
    EmulatedInstrument& AddCalibratedInstrument();
    // Starts the program and lets the deferred start-up run; fails the test
    // unless the instrument was opened.
    void StartWithInstrument();

private:
    TempHome home_;
    EmulatedBus bus_;
    HeadlessApp app_;
    std::vector<std::string> args_;
};

// Whole-file helpers.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace test
