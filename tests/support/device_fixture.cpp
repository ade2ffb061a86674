/*
 * Builds byte images of configuration files and writes and reads them as files. It also gives a
 * fixture that points the program's global settings and program folders into a temporary home.
 * Tests place a shipped file beside the program and write the hardware keys of the settings file.
 * The link's handles and library are released on teardown, while this fixture's bus still exists.
 */
#include "tests/support/device_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/scope_state.h"
#include "device/usb_link.h"
#include "platform/os/ini_file.h"

namespace fs = std::filesystem;

namespace test {

// With syncEnd 3 no filler is added, so the sync bytes sit at offsets 66 to 68 and data starts at
// 69. With syncEnd 5, two zero bytes come first and data starts at 71.
Bytes FpgaFile(int syncEnd, const Bytes& data, std::uint8_t headerFill) {
    Bytes f(66, headerFill);
    for (int i = 1; i <= syncEnd - 3; ++i) f.push_back(0x00);
    f.insert(f.end(), {0xFF, 0xFF, 0xFF});
    f.insert(f.end(), data.begin(), data.end());
    return f;
}

// A fixed-seed linear congruential generator, so every call with the same n gives the same bytes.
// Each byte is bits 16 to 23 of the state.
Bytes FpgaPattern(std::size_t n) {
    Bytes d(n);
    std::uint32_t x = 12345;
    for (auto& b : d) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return d;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    // Creates the parent folders first, so writing into a fresh temporary home succeeds.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

DeviceLinkTest::DeviceLinkTest() {
    // Global folder settings are redirected here before any test code reads them.
    Folders.Settings = home.SettingsFolder();
    Folders.Program = home.Path() + "/program/";
    fs::create_directories(Folders.Settings);
    fs::create_directories(Folders.Program);
}

DeviceLinkTest::~DeviceLinkTest() {
    // The link's handles and the bound library belong to this fixture's bus.
    CloseLinkHandles();
    FreeWinUsbLibrary();
}

void DeviceLinkTest::ShipFpgaFile(const Bytes& file) { WriteBytes(ShippedFile(), file); }
std::string DeviceLinkTest::ShippedFile() const { return Folders.Program + "orvex.bit"; }
std::string DeviceLinkTest::WorkingCopy() const { return Folders.Settings + "/orvex.bit"; }

void DeviceLinkTest::WriteDeviceSettings(const std::string& idString, const std::string& guid) {
    os::IniFile ini(Folders.Settings + "/Orvex.ini");
    ini.WriteString("Hardware", "DeviceIdString", idString);
    ini.WriteString("Hardware", "DeviceInterfaceGuid", guid);
}

}  // namespace test
