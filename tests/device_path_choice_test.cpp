// Which driver path opens the instrument. Each case puts instruments on
// the bus, runs a detection and checks the outcome and that no instrument
// other than the chosen one was left open or was written to.
#include <gtest/gtest.h>

#include <functional>

#include "common/scope_state.h"
#include "device/fpga_upload.h"
#include "device/usb_link.h"
#include "platform/usb/libusb_bus.h"
#include "tests/support/device_fixture.h"

using test::EmulatedBus;
using test::EmulatedInstrument;

namespace {

EmulatedInstrument::Identity FirstPathOnly() {
    EmulatedInstrument::Identity id;
    id.interfaceClass.clear();
    return id;
}

EmulatedInstrument::Identity SecondPathOnly() {
    EmulatedInstrument::Identity id;
    id.pipeApi = false;
    return id;
}

struct PathCase {
    const char* name;
    std::function<void(EmulatedBus&)> setup;
    bool libraryPresent;
    // Outcome.
    bool open;
    bool winUsb;
    int configured;  // index of the instrument that got the upload, -1 none
    // Instruments that the second path must not have touched at all.
    std::vector<int> untouched;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathChoice : public test::DeviceLinkTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathChoice, Detect) {
    const PathCase& c = GetParam();
    ShipFpgaFile(test::FpgaFile(3, test::FpgaPattern(kFpgaDataBytes)));
    c.setup(bus);
    bus.SetLibraryPresent(c.libraryPresent);
    LoadWinUsbDll();
    ASSERT_EQ(UsbHandles.InterfaceApiBound, c.libraryPresent ? 1 : 0);

    DetectInstrument();
    EXPECT_EQ(DeviceLink.Open, c.open ? 1 : 0);
    EXPECT_EQ(DeviceLink.Failed, c.open ? 0 : 1);
    EXPECT_EQ(DeviceLink.UsingInterfaceApi, c.winUsb ? 1 : 0);
    if (!c.open) {
        EXPECT_EQ(UsbHandles.DeviceFile, winusb::kInvalidFile);
        EXPECT_EQ(UsbHandles.Interface, winusb::kNoInterface);
        EXPECT_EQ(UsbHandles.Write, -1);
    }

    const auto& all = bus.Instruments();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("instrument " + std::to_string(i));
        const EmulatedInstrument& dev = *all[i];
        if (static_cast<int>(i) == c.configured) {
            EXPECT_EQ(dev.FpgaUploads(), 1);
            EXPECT_EQ(dev.Claims(), 1);
            EXPECT_EQ(dev.OpenHandles(), 1);
            // Either path writes to OUT endpoint 1; the second path with
            // the pipe's own time-out.
            ASSERT_FALSE(dev.OutTransfers().empty());
            EXPECT_EQ(dev.OutTransfers()[0].endpoint, 0x01);
            EXPECT_EQ(dev.OutTransfers()[0].timeoutMs, c.winUsb ? winusb::kPipeTimeoutMs : 10u);
        } else {
            EXPECT_TRUE(dev.Transfers().empty());
            EXPECT_EQ(dev.OpenHandles(), 0) << "left open";
        }
    }
    for (int i : c.untouched) {
        EXPECT_EQ(all[i]->Opens(), 0) << "instrument " << i;
        EXPECT_EQ(all[i]->Claims(), 0) << "instrument " << i;
    }
}

const PathCase kCases[] = {
    {"FirstPathOpens", [](EmulatedBus& b) { b.AddInstrument(); }, true, true, false, 0, {}},
    {"FirstPathWinsOverSecond",
     [](EmulatedBus& b) {
         b.AddInstrument(FirstPathOnly());
         b.AddInstrument(SecondPathOnly());
     },
     true, true, false, 0, {1}},
    // Counted on the first path but failing to open: the second path is
    // not tried, though it would have found a working instrument.
    {"CountedButNotOpenedDoesNotTrySecondPath",
     [](EmulatedBus& b) {
         b.AddInstrument(FirstPathOnly()).SetOpenFails(true);
         b.AddInstrument(SecondPathOnly());
     },
     true, false, false, -1, {1}},
    {"CountedButClaimFailsDoesNotTrySecondPath",
     [](EmulatedBus& b) {
         b.AddInstrument(FirstPathOnly()).SetClaimFails(true);
         b.AddInstrument(SecondPathOnly());
     },
     true, false, false, -1, {1}},
    {"SecondPathOpensWhenFirstCountsNone",
     [](EmulatedBus& b) { b.AddInstrument(SecondPathOnly()); }, true, true, true, 0, {}},
    // None counted and no device path holds the identifier: no second-path
    // call (the listed instrument has another product number).
    {"NoneCountedAndNoPathMatches",
     [](EmulatedBus& b) {
         auto id = SecondPathOnly();
         id.productId = 0x0002;
         b.AddInstrument(id);
     },
     true, false, false, -1, {0}},
    {"PathUnderAnotherClassIsNotSearched",
     [](EmulatedBus& b) {
         auto id = SecondPathOnly();
         id.interfaceClass = "{00000000-1111-2222-3333-444444444444}";
         b.AddInstrument(id);
     },
     true, false, false, -1, {0}},
    {"UpperCaseIdentifierInThePathDoesNotMatch",
     [](EmulatedBus& b) {
         auto id = SecondPathOnly();
         id.interfacePath = "usb#VID_1209&PID_0001#001-007#" + std::string(usb::kDefaultInterfaceClass);
         b.AddInstrument(id);
     },
     true, false, false, -1, {0}},
    // Library missing: the path matches and its file is opened (and closed
    // again), but no interface call is made.
    {"SecondLibraryMissing", [](EmulatedBus& b) { b.AddInstrument(SecondPathOnly()); }, false, false,
     false, -1, {}},
    {"InterfaceThatCannotBeClaimed",
     [](EmulatedBus& b) { b.AddInstrument(SecondPathOnly()).SetClaimFails(true); }, true, false, false,
     -1, {}},
    // Several matching paths: the last is used, the earlier ones are closed.
    {"LastOfSeveralMatchingPathsIsUsed",
     [](EmulatedBus& b) {
         b.AddInstrument(SecondPathOnly());
         b.AddInstrument(SecondPathOnly());
         b.AddInstrument(SecondPathOnly());
     },
     true, true, true, 2, {}},
};

INSTANTIATE_TEST_SUITE_P(UsbLink, PathChoice, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathChoice, OpenDeviceWWithoutTheLibraryReturnsFailureWithoutClaiming) {
    auto& dev = bus.AddInstrument(SecondPathOnly());
    bus.SetLibraryPresent(false);
    LoadWinUsbDll();
    EXPECT_TRUE(OpenDevicePath());
    EXPECT_EQ(OpenDeviceW(), -1);
    EXPECT_EQ(dev.Claims(), 0);
    EXPECT_EQ(dev.OpenHandles(), 0);
    EXPECT_EQ(DeviceLink.Open, 0);
}

TEST_F(PathChoice, SecondPathTransfersFlushAfterReadsAndReportALostDevice) {
    auto& dev = bus.AddInstrument(SecondPathOnly());
    ShipFpgaFile(test::FpgaFile(3, test::FpgaPattern(kFpgaDataBytes)));
    LoadWinUsbDll();
    DetectInstrument();
    ASSERT_EQ(DeviceLink.UsingInterfaceApi, 1);
    dev.QueueAnswer(test::Bytes(64, 'D'));
    std::uint8_t status = 0;
    std::uint32_t count = 0;
    MPUSBRead(UsbHandles.Read, &status, 1, count, 200);
    EXPECT_EQ(status, 'D');
    EXPECT_EQ(dev.Flushes(), 1);
    EXPECT_EQ(dev.Transfers().back().endpoint, 0x81);
    EXPECT_EQ(ReadFromDevice(&status, 1, 200, /*flush=*/false), 0u);
    EXPECT_EQ(dev.Flushes(), 1);

    // A read that times out is no loss: the link stays.
    EXPECT_EQ(DeviceLink.Open, 1);

    // A lost device is noticed on this path too: reported once, the
    // interface released, nothing more tried.
    dev.Unplug();
    app.backend().QueueAnswer(ui::mrOk, "Orvex disconnected.");
    const std::uint8_t cmd = 0x09;
    MPUSBWrite(UsbHandles.Write, &cmd, 1, count, 10);
    MPUSBWrite(UsbHandles.Write, &cmd, 1, count, 10);
    EXPECT_EQ(ReadFromDevice(&status, 1, 200), 0u);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_EQ(DeviceLink.UsingInterfaceApi, 0);
    EXPECT_EQ(UsbHandles.Interface, winusb::kNoInterface);
    EXPECT_EQ(dev.OpenHandles(), 0);
    EXPECT_EQ(dev.AttemptsWhileUnplugged(), 1);
    EXPECT_EQ(app.backend().messages.size(), 1u);
}

}  // namespace

// ---- the identifiers a user puts into the settings file ----

namespace {

// An instrument listed as the system bus lists devices: under every class,
// offered only to the second path here so that path alone can find it.
EmulatedInstrument::Identity ListedAsTheSystemBusLists() {
    EmulatedInstrument::Identity id;
    const usb::DeviceInfo info = usb::DescribeLibusbDevice(id.vendorId, id.productId, id.location);
    id.pipeApi = false;
    id.interfaceClass = info.interfaceClass;
    id.anyInterfaceClass = info.anyInterfaceClass;
    id.interfacePath = info.interfacePath;
    return id;
}

struct GuidCase {
    const char* name;
    const char* guid;
};

void PrintTo(const GuidCase& c, std::ostream* os) { *os << c.name; }

class InstrumentGuid : public test::DeviceLinkTest, public ::testing::WithParamInterface<GuidCase> {};

}  // namespace

// Whatever the settings name as DeviceIdentity.InterfaceGuid (the README asks for
// the instrument's own value), the system bus's listing finds the
// instrument by DeviceIdentity.IdString.
TEST_P(InstrumentGuid, NeverHidesTheInstrumentOnTheSystemBus) {
    ShipFpgaFile(test::FpgaFile(3, test::FpgaPattern(kFpgaDataBytes)));
    WriteDeviceSettings(kDefaultDeviceIdString, GetParam().guid);
    auto& dev = bus.AddInstrument(ListedAsTheSystemBusLists());
    LoadWinUsbDll();
    DetectInstrument();
    EXPECT_EQ(DeviceIdentity.InterfaceGuid, GetParam().guid[0] ? GetParam().guid : kDefaultDeviceInterfaceGuid);
    EXPECT_EQ(DeviceLink.Failed, 0);
    EXPECT_EQ(DeviceLink.Open, 1);
    EXPECT_EQ(DeviceLink.UsingInterfaceApi, 1);
    EXPECT_EQ(dev.FpgaUploads(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, InstrumentGuid,
    ::testing::Values(GuidCase{"Default", kDefaultDeviceInterfaceGuid},
                      GuidCase{"AnotherDriversClass", "{58D07210-27C1-11DD-BD0B-0800200C9A66}"},
                      GuidCase{"WithoutBraces", "a5dcbf10-6530-11d2-901f-00c04fb951ed"},
                      GuidCase{"Empty", ""}, GuidCase{"NotAGuid", "instrument"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathChoice, AnotherIdStringStillKeepsTheInstrumentHidden) {
    // The identifier is what finds the instrument: a wrong one finds none.
    ShipFpgaFile(test::FpgaFile(3, test::FpgaPattern(kFpgaDataBytes)));
    WriteDeviceSettings("vid_1209&pid_0002", kDefaultDeviceInterfaceGuid);
    auto& dev = bus.AddInstrument(ListedAsTheSystemBusLists());
    LoadWinUsbDll();
    DetectInstrument();
    EXPECT_EQ(DeviceLink.Failed, 1);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_EQ(dev.Opens(), 0);
}
