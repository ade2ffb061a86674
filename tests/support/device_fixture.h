// Helpers for tests of the device link: configuration files of the FPGA
// file's layout, and a fixture with settings and program folders in a
// temporary home, a headless application for the link's message boxes and
// an emulated USB bus (no instrument until the test adds one).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/emulated_instrument.h"
#include "tests/support/headless_app.h"
#include "tests/support/program_fixture.h"

namespace test {

// A configuration file: a 66-byte header of `headerFill`, then filler bytes
// (0x00) and the three sync bytes 0xFF, the third being the `syncEnd`-th
// byte after the header (syncEnd >= 3), then `data`.
Bytes FpgaFile(int syncEnd, const Bytes& data, std::uint8_t headerFill = 0xFF);
// `n` data bytes of a pattern that differs from its own bit reversal.
Bytes FpgaPattern(std::size_t n);
void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);

class DeviceLinkTest : public ::testing::Test {
protected:
    DeviceLinkTest();
    ~DeviceLinkTest() override;

    // orvex.bit beside the program.
    void ShipFpgaFile(const Bytes& file);
    std::string ShippedFile() const;
    std::string WorkingCopy() const;
    // Writes the Hardware keys of Orvex.ini.
    void WriteDeviceSettings(const std::string& idString, const std::string& guid);

    TempHome home;
    HeadlessApp app;
    EmulatedBus bus;
};

}  // namespace test
