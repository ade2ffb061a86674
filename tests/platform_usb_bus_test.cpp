// The bus interface and the two driver APIs over the emulated instrument.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "platform/usb/bus.h"
#include "platform/usb/interface_api.h"
#include "platform/usb/libusb_bus.h"
#include "platform/usb/pipe_api.h"
#include "tests/support/emulated_instrument.h"

namespace {

// Identifier of the instrument that AddInstrument() adds with no identity given. The opens and
// counts below succeed with it, so it matches that default.
const std::string kId = "vid_1209&pid_0001";

// An accepted identifier has four hex digits after each prefix, joined by "&", and any letter
// case. The refused cases show three or five digits, a non-hex digit, a "-" separator and the
// empty string. Formatting an accepted value gives the lower-case text, e.g. "VID_04D8&PID_FA5E"
// parses to 0x04d8 and 0xfa5e and formats back as "vid_04d8&pid_fa5e".
TEST(UsbDeviceId, ParsesTheIdentifierForm) {
    struct Case {
        const char* text;
        bool ok;
        std::uint16_t vid, pid;
    } cases[] = {
        {"vid_1209&pid_0001", true, 0x1209, 0x0001},
        {"vid_04d8&pid_fa5e", true, 0x04d8, 0xfa5e},
        {"VID_04D8&PID_FA5E", true, 0x04d8, 0xfa5e},
        {"vid_04d8&pid_fa5", false, 0, 0},
        {"vid_04d8-pid_fa5e", false, 0, 0},
        {"vid_04g8&pid_fa5e", false, 0, 0},
        {"vid_04d8&pid_fa5e0", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto id = usb::ParseDeviceId(c.text);
        // When acceptance differs, ASSERT ends the whole test, so no later case runs.
        ASSERT_EQ(id.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(id->vendorId, c.vid);
        EXPECT_EQ(id->productId, c.pid);
        std::string lower = c.text;
        // The character goes through unsigned char before tolower, because a negative char value
        // is undefined input for tolower.
        for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(usb::FormatDeviceId(id->vendorId, id->productId), lower);
    }
}

TEST(UsbDeviceId, InterfacePathCarriesTheLowerCaseIdentifierAndClassesCompareAsGuids) {
    // The IDs are given in upper-case hex, yet the path must hold them in lower case, next to the
    // location string.
    const std::string path = usb::MakeInterfacePath(0x04D8, 0xFA5E, "002-011", usb::kDefaultInterfaceClass);
    EXPECT_NE(path.find("vid_04d8&pid_fa5e"), std::string::npos) << path;
    EXPECT_NE(path.find("002-011"), std::string::npos);

    // Braces and letter case do not matter in the class comparison. A last digit of 9 instead of 8
    // makes a different class, and two empty strings never count as the same class.
    EXPECT_TRUE(usb::SameInterfaceClass("{8C4F2A61-3D7E-4B95-A1C0-5E9F7D2B6A48}", usb::kDefaultInterfaceClass));
    EXPECT_TRUE(usb::SameInterfaceClass("8c4f2a61-3d7e-4b95-a1c0-5e9f7d2b6a48", usb::kDefaultInterfaceClass));
    EXPECT_FALSE(usb::SameInterfaceClass("{8c4f2a61-3d7e-4b95-a1c0-5e9f7d2b6a49}", usb::kDefaultInterfaceClass));
    EXPECT_FALSE(usb::SameInterfaceClass("", ""));
}

// The device answers in 64-byte packets; the caller asks for fewer bytes.
TEST(UsbPipeApi, ShortReadTakesAWholePacketAndCopiesOutWhatWasAsked) {
    test::EmulatedBus bus;
    auto& dev = bus.AddInstrument();
    // In the C++ literal, "\\MCHP_EP1" is a single backslash followed by the pipe name, with
    // instance 0 on the device identified by kId.
    const auto w = mpusbapi::Open(0, kId, "\\MCHP_EP1", mpusbapi::kDirWrite, 0);
    const auto r = mpusbapi::Open(0, kId, "\\MCHP_EP1", mpusbapi::kDirRead, 0);
    ASSERT_NE(w, mpusbapi::kInvalidHandle);
    ASSERT_NE(r, mpusbapi::kInvalidHandle);
    // Both pipes share one open device with interface 0 claimed once.
    EXPECT_EQ(dev.Opens(), 1);
    EXPECT_EQ(dev.Claims(), 1);

    test::Bytes packet(64);
    // Byte i of each packet is 0x40 + i, so a byte's value shows its offset in its packet.
    for (int i = 0; i < 64; ++i) packet[i] = static_cast<std::uint8_t>(0x40 + i);
    dev.QueueAnswer(packet);
    dev.QueueAnswer(packet);

    std::uint8_t one = 0;  // a buffer of exactly the asked size
    std::uint32_t count = 99;
    // A nonzero return means success. count was preset to 99, so it must now hold the real length
    // of 1.
    EXPECT_NE(mpusbapi::Read(r, &one, 1, &count, 200), 0u);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(one, 0x40);

    std::uint8_t four[4] = {};
    EXPECT_NE(mpusbapi::Read(r, four, 4, &count, 200), 0u);
    EXPECT_EQ(count, 4u);
    // 0x43 is byte 3 of a fresh packet. A second read that went on inside the first packet would
    // have seen 0x44 there.
    EXPECT_EQ(four[3], 0x43);

    ASSERT_EQ(dev.Transfers().size(), 2u);
    for (const auto& t : dev.Transfers()) {
        EXPECT_EQ(t.dir, test::Dir::In);
        // 0x81 is endpoint 1 with the IN bit set; the caller's time-out of 200 ms is passed to the
        // bus unchanged.
        EXPECT_EQ(t.endpoint, 0x81);
        EXPECT_EQ(t.requested, 64);
        EXPECT_EQ(t.timeoutMs, 200u);
    }
    // The rest of each packet was dropped with it.
    EXPECT_EQ(dev.PendingAnswers(), 0u);

    const std::uint8_t cmd[2] = {0x0E, 0x01};
    EXPECT_NE(mpusbapi::Write(w, cmd, 2, &count, 10), 0u);
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(dev.OutTransfers().size(), 1u);
    // Writes go to 0x01, endpoint 1 OUT, with exactly the bytes given and no padding to a packet.
    EXPECT_EQ(dev.OutTransfers()[0].endpoint, 0x01);
    EXPECT_EQ(dev.OutTransfers()[0].bytes, (test::Bytes{0x0E, 0x01}));

    mpusbapi::Close(w);
    // The device stays open until the last pipe handle on it is closed.
    EXPECT_EQ(dev.OpenHandles(), 1);
    mpusbapi::Close(r);
    EXPECT_EQ(dev.OpenHandles(), 0);
}

TEST(UsbPipeApi, LongReadsTakeBlocksOfAnAnswerInTurn) {
    test::EmulatedBus bus;
    auto& dev = bus.AddInstrument();
    const auto r = mpusbapi::Open(0, kId, "\\MCHP_EP1", mpusbapi::kDirRead, 0);
    test::Bytes frame(8192);
    // Byte i holds i / 1024, so block k of the frame is all k, and a block read out of order would
    // show up in the compare.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i / 1024);
    dev.QueueAnswer(frame);
    std::vector<std::uint8_t> buf(8192);
    for (int block = 0; block < 8; ++block) {
        std::uint32_t count = 0;
        // Unlike the short reads above, these 1024-byte reads take the next part of the same
        // answer instead of dropping its rest.
        mpusbapi::Read(r, buf.data() + block * 1024, 1024, &count, 200);
        EXPECT_EQ(count, 1024u);
    }
    EXPECT_EQ(buf, frame);
    std::uint32_t count = 7;
    // The queue is now empty: the call returns 0, resets count from 7 to 0 and records a semaphore
    // time-out.
    EXPECT_EQ(mpusbapi::Read(r, buf.data(), 1024, &count, 200), 0u) << "nothing left: time-out";
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(mpusbapi::LastError(), usb::kErrorSemTimeout);
}

TEST(UsbPipeApi, OpenRejectsBadEndpointsAndUnknownDevices) {
    test::EmulatedBus bus;
    auto& dev = bus.AddInstrument();
    EXPECT_EQ(mpusbapi::GetDeviceCount(kId), 1u);
    EXPECT_EQ(mpusbapi::GetDeviceCount("vid_1209&pid_0002"), 0u);
    EXPECT_EQ(mpusbapi::GetDeviceCount("garbage"), 0u);
    // Refused names: no leading backslash, endpoint 0, endpoint 16, a non-digit and a missing
    // number.
    for (const char* name : {"MCHP_EP1", "\\MCHP_EP0", "\\MCHP_EP16", "\\MCHP_EPx", "\\MCHP_EP"})
        EXPECT_EQ(mpusbapi::Open(0, kId, name, mpusbapi::kDirWrite, 0), mpusbapi::kInvalidHandle) << name;
    // Instance 1 is out of range with only one matching device, and direction 2 is neither read
    // nor write.
    EXPECT_EQ(mpusbapi::Open(1, kId, "\\MCHP_EP1", mpusbapi::kDirWrite, 0), mpusbapi::kInvalidHandle);
    EXPECT_EQ(mpusbapi::Open(0, kId, "\\MCHP_EP1", 2, 0), mpusbapi::kInvalidHandle);
    // None of the refused opens reached the device.
    EXPECT_EQ(dev.Opens(), 0);
    // A device the bus lists but does not offer to the pipe API is not counted.
    dev.identity().pipeApi = false;
    EXPECT_EQ(mpusbapi::GetDeviceCount(kId), 0u);
}

TEST(UsbPipeApi, VanishedDeviceReportsAnInvalidHandle) {
    test::EmulatedBus bus;
    auto& dev = bus.AddInstrument();
    const auto w = mpusbapi::Open(0, kId, "\\MCHP_EP1", mpusbapi::kDirWrite, 0);
    ASSERT_NE(w, mpusbapi::kInvalidHandle);
    dev.Unplug();
    const std::uint8_t b = 0x09;
    std::uint32_t count = 5;
    // After the unplug, the write fails with an invalid-handle error and count is set to 0.
    EXPECT_EQ(mpusbapi::Write(w, &b, 1, &count, 10), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(mpusbapi::LastError(), usb::kErrorInvalidHandle);
    // The write still reached the unplugged device once.
    EXPECT_EQ(dev.AttemptsWhileUnplugged(), 1);
    EXPECT_EQ(mpusbapi::GetDeviceCount(kId), 0u);
    // Plugged in again, it is a new device: the old handle stays dead.
    dev.Plug();
    // Plugging the device back in does not revive the handle, because that handle belonged to the
    // earlier device.
    EXPECT_EQ(mpusbapi::Write(w, &b, 1, &count, 10), 0u);
    EXPECT_EQ(mpusbapi::LastError(), usb::kErrorInvalidHandle);
    // A handle never opened is invalid as well.
    EXPECT_EQ(mpusbapi::Write(12345, &b, 1, &count, 10), 0u);
    EXPECT_EQ(mpusbapi::LastError(), usb::kErrorInvalidHandle);
}

TEST(UsbInterfaceApi, ListsPathsOfItsClassAndNeedsTheLibraryForTheInterface) {
    test::EmulatedBus bus;
    test::EmulatedInstrument::Identity other;
    other.interfaceClass = "{00000000-1111-2222-3333-444444444444}";
    auto& dev = bus.AddInstrument();
    bus.AddInstrument(other);

    // Only the instrument of the default class is listed; the one with the other class is left
    // out.
    const auto paths = winusb::DeviceInterfacePaths(usb::kDefaultInterfaceClass);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], dev.Info().interfacePath);

    const auto file = winusb::CreateFile(paths[0]);
    ASSERT_NE(file, winusb::kInvalidFile);
    EXPECT_EQ(winusb::CreateFile("usb#nothing"), winusb::kInvalidFile);

    winusb::InterfaceHandle iface = 0;
    bus.SetLibraryPresent(false);
    EXPECT_FALSE(winusb::LoadLibrary());
    // Without the library, Initialize fails, sets iface to kNoInterface and claims no interface.
    EXPECT_FALSE(winusb::Initialize(file, &iface));
    EXPECT_EQ(iface, winusb::kNoInterface);
    EXPECT_EQ(dev.Claims(), 0);

    bus.SetLibraryPresent(true);
    ASSERT_TRUE(winusb::LoadLibrary());
    ASSERT_TRUE(winusb::Initialize(file, &iface));
    EXPECT_EQ(dev.Claims(), 1);

    dev.QueueAnswer(test::Bytes(64, 0x44));
    std::uint8_t status = 0;
    std::uint32_t n = 0;
    // A one-byte read takes one byte from the 64-byte packet.
    EXPECT_TRUE(winusb::ReadPipe(iface, 0x81, &status, 1, &n));
    EXPECT_EQ(status, 0x44);
    EXPECT_TRUE(winusb::FlushPipe(iface, 0x81));
    EXPECT_EQ(dev.Flushes(), 1);
    const std::uint8_t cmd = 0x0A;
    EXPECT_TRUE(winusb::WritePipe(iface, 0x01, &cmd, 1, &n));
    // WritePipe takes no time-out argument and uses kPipeTimeoutMs.
    EXPECT_EQ(dev.Transfers().back().timeoutMs, winusb::kPipeTimeoutMs);
    // Pipes go the way their address says.
    EXPECT_FALSE(winusb::WritePipe(iface, 0x81, &cmd, 1, &n));
    EXPECT_FALSE(winusb::ReadPipe(iface, 0x01, &status, 1, &n));

    EXPECT_TRUE(winusb::Free(iface));
    // Once the interface is freed, its handle no longer transfers.
    EXPECT_FALSE(winusb::WritePipe(iface, 0x01, &cmd, 1, &n));
    EXPECT_TRUE(winusb::CloseHandle(file));
    // Closing the file releases the last handle on the device.
    EXPECT_EQ(dev.OpenHandles(), 0);
}

}  // namespace

TEST(UsbInterfaceApi, TheSystemBusListsEveryDeviceUnderAnyClassAskedFor) {
    // A device described for the system bus is offered to the pipe API and gets the path "usb#" +
    // identifier + "#" + location.
    const usb::DeviceInfo listed = usb::DescribeLibusbDevice(0x04D8, 0xFA5E, "003-009");
    EXPECT_TRUE(listed.pipeApi);
    EXPECT_EQ(listed.interfacePath, "usb#vid_04d8&pid_fa5e#003-009");

    test::EmulatedBus bus;
    test::EmulatedInstrument::Identity system;
    // Copying every field of the description into an emulated identity makes the emulated bus list
    // this device as the system bus would.
    system.vendorId = listed.vendorId;
    system.productId = listed.productId;
    system.location = listed.location;
    system.interfaceClass = listed.interfaceClass;
    system.anyInterfaceClass = listed.anyInterfaceClass;
    system.interfacePath = listed.interfacePath;
    bus.AddInstrument(system);
    // Beside it, a device filed under one class only.
    test::EmulatedInstrument::Identity classed;
    classed.location = "003-010";
    classed.interfaceClass = "{00000000-1111-2222-3333-444444444444}";
    auto& onlyThere = bus.AddInstrument(classed);

    // The system device is listed under the default class, under an unrelated GUID and under an
    // empty class string.
    for (const std::string& guid : {std::string(usb::kDefaultInterfaceClass),
                                   std::string("{58D07210-27C1-11DD-BD0B-0800200C9A66}"), std::string()}) {
        SCOPED_TRACE(guid);
        const auto paths = winusb::DeviceInterfacePaths(guid);
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths[0], listed.interfacePath);
        EXPECT_EQ(paths.size(), 1u) << "the classed device shows only under its class";
    }
    // Under its own class, the classed device is listed too, after the system device.
    EXPECT_EQ(winusb::DeviceInterfacePaths(classed.interfaceClass),
              (std::vector<std::string>{listed.interfacePath, onlyThere.Info().interfacePath}));
    const auto file = winusb::CreateFile(listed.interfacePath);
    EXPECT_NE(file, winusb::kInvalidFile);
    winusb::CloseHandle(file);
}

// A read of any length asks the bus for whole packets and hands back only
// what was asked, with the buffer of the caller or a larger one of its own.
TEST(UsbReadPackets, RoundsUpToWholePacketsAndCopiesOutTheAskedLength) {
    struct Case {
        int length, requested;
    };
    // A read is rounded up to whole 64-byte packets, e.g. 65 → 128, 513 → 576, 1000 → 1024; 64 and
    // 4096 stay as they are.
    const Case cases[] = {{1, 64}, {63, 64}, {64, 64}, {65, 128}, {511, 512}, {513, 576}, {1000, 1024}, {4096, 4096}};
    for (const Case& c : cases) {
        test::EmulatedBus bus;
        auto& dev = bus.AddInstrument();
        std::unique_ptr<usb::DeviceHandle> handle;
        // Opens the device directly through the bus interface, with neither driver API in between.
        ASSERT_EQ(dev.Open(&handle), usb::Error::Ok);
        // The answer is one packet longer than the rounded request, so the transfer size shows the
        // rounding and not how much the device had.
        test::Bytes answer(std::size_t(c.requested) + 64);
        // The pattern i * 7 + 3 gives neighbouring bytes different values, so a shifted copy fails
        // the compare.
        for (std::size_t i = 0; i < answer.size(); ++i) answer[i] = static_cast<std::uint8_t>(i * 7 + 3);
        dev.QueueAnswer(answer);
        // One byte past the asked length shows nothing more was written.
        std::vector<std::uint8_t> out(std::size_t(c.length) + 1, 0xEE);
        int got = -1;
        EXPECT_EQ(usb::ReadPackets(*handle, 0x81, out.data(), c.length, &got, 100), usb::Error::Ok) << c.length;
        EXPECT_EQ(got, c.length);
        ASSERT_EQ(dev.Transfers().size(), 1u);
        // The bus gets exactly one transfer of the rounded size, even when the caller's length is
        // not a whole packet.
        EXPECT_EQ(dev.Transfers()[0].requested, c.requested) << c.length;
        EXPECT_TRUE(std::equal(out.begin(), out.end() - 1, answer.begin())) << c.length;
        EXPECT_EQ(out.back(), 0xEE) << c.length;
    }
}
