// Detection, opening, transfers and the loss of the instrument.
#include <gtest/gtest.h>

#include "common/scope_state.h"
#include "device/fpga_upload.h"
#include "device/usb_link.h"
#include "platform/os/folders.h"
#include "tests/support/device_fixture.h"

using test::Bytes;

namespace {

// Every test starts with a configuration file in place, so detection can upload. Tests that need
// it gone delete ShippedFile().
class UsbLink : public test::DeviceLinkTest {
protected:
    UsbLink() { ShipFpgaFile(test::FpgaFile(3, test::FpgaPattern(kFpgaDataBytes))); }
};

// Only the product id differs from ours, so detection must skip this instrument entirely: it is
// not opened, gets no transfer and shows no message.
TEST_F(UsbLink, NoDeviceMeansAFailedLinkAndNoTransfer) {
    // An instrument with other numbers is on the bus; none with ours.
    test::EmulatedInstrument::Identity stranger;
    stranger.productId = 0x0002;
    auto& other = bus.AddInstrument(stranger);
    LoadWinUsbDll();
    DetectInstrument();
    EXPECT_EQ(DeviceLink.Failed, 1);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_EQ(DeviceLink.UsingInterfaceApi, 0);
    EXPECT_EQ(other.Opens(), 0);
    EXPECT_TRUE(other.Transfers().empty());
    EXPECT_TRUE(app.backend().messages.empty());
}

// Opening claims the device once and, as its very first transfer, sends the start byte 0x08 out on
// endpoint 0x01, before the configuration is uploaded.
TEST_F(UsbLink, DeviceOnTheFirstPathIsOpenedAndConfigured) {
    auto& dev = bus.AddInstrument();
    LoadWinUsbDll();
    DetectInstrument();
    EXPECT_EQ(DeviceLink.Failed, 0);
    EXPECT_EQ(DeviceLink.Open, 1);
    EXPECT_EQ(DeviceLink.UsingInterfaceApi, 0);
    EXPECT_NE(UsbHandles.Write, -1);
    EXPECT_NE(UsbHandles.Read, -1);
    EXPECT_EQ(dev.Claims(), 1);
    ASSERT_FALSE(dev.Transfers().empty());
    EXPECT_EQ(dev.Transfers()[0].dir, test::Dir::Out);
    EXPECT_EQ(dev.Transfers()[0].endpoint, 0x01);
    EXPECT_EQ(dev.Transfers()[0].bytes, Bytes{0x08});
    EXPECT_EQ(dev.FpgaUploads(), 1);

    // The general routines on the open link: the firmware query.
    dev.SetFirmwareVersion("2.07");
    // Query byte 0x0F asks for the firmware version. The 64-byte answer comes back on endpoint
    // 0x81 with the read's 200 ms timeout, and the version text is in its first four bytes.
    const std::uint8_t query = 0x0F;
    std::uint32_t count = 0;
    MPUSBWrite(UsbHandles.Write, &query, 1, count, 10);
    EXPECT_EQ(count, 1u);
    std::uint8_t reply[64];
    MPUSBRead(UsbHandles.Read, reply, 64, count, 200);
    EXPECT_EQ(count, 64u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply), 4), "2.07");
    EXPECT_EQ(dev.Transfers().back().endpoint, 0x81);
    EXPECT_EQ(dev.Transfers().back().timeoutMs, 200u);
}

// Detecting again while the link is open must leave it alone: no new open, start or upload, and no
// transfers beyond the two from the first detection.
TEST_F(UsbLink, SecondDetectionWhileOpenDoesNotUploadAgain) {
    auto& dev = bus.AddInstrument();
    DetectInstrument();
    ASSERT_EQ(DeviceLink.Open, 1);
    // Saved so the test can show that the handles are kept, not replaced.
    const auto handles = std::make_pair(UsbHandles.Write, UsbHandles.Read);
    DetectInstrument();
    DetectInstrumentAgain();
    EXPECT_EQ(dev.FpgaStarts(), 1);
    EXPECT_EQ(dev.FpgaUploads(), 1);
    EXPECT_EQ(dev.Transfers().size(), 2u);
    EXPECT_EQ(dev.Opens(), 1);
    EXPECT_EQ(std::make_pair(UsbHandles.Write, UsbHandles.Read), handles);
    EXPECT_EQ(DeviceLink.Failed, 0);
}

TEST_F(UsbLink, UnplugDuringUseIsReportedOnceAndNothingMoreIsSent) {
    auto& dev = bus.AddInstrument();
    DetectInstrument();
    ASSERT_EQ(DeviceLink.Open, 1);
    // The transfer count from before the unplug. Attempts on an unplugged device are counted apart
    // from transfers, so this number must not grow.
    const std::size_t before = dev.Transfers().size();

    dev.Unplug();
    app.backend().QueueAnswer(ui::mrOk, "Orvex disconnected.");
    // The same header that gen::ControlPacket puts in front of every control packet.
    const std::uint8_t cmd[3] = {0x0E, 0x05, 0x04};
    std::uint32_t count = 0;
    // Three writes, a send and a read follow the unplug. Only the first attempt reaches the bus:
    // it reports the loss once and closes the link, so everything after it finds the handles at
    // -1.
    for (int i = 0; i < 3; ++i) MPUSBWrite(UsbHandles.Write, cmd, 3, count, 10);
    SendToDevice(cmd, 1, 10);
    // Filled with 'D' so the test can see the failed read clear the buffer.
    std::uint8_t status[4] = {'D', 'D', 'D', 'D'};
    MPUSBRead(UsbHandles.Read, status, 4, count, 200);

    ASSERT_EQ(app.backend().messages.size(), 1u);
    EXPECT_EQ(app.backend().messages[0].text, "Orvex disconnected.");
    EXPECT_EQ(app.backend().messages[0].type, ui::MsgDlgType::Information);
    EXPECT_EQ(app.backend().messages[0].x, 163);  // no main window: its corner is (0, 0)
    EXPECT_EQ(app.backend().messages[0].y, 200);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_EQ(UsbHandles.Write, -1);
    EXPECT_EQ(UsbHandles.Read, -1);
    EXPECT_EQ(dev.OpenHandles(), 0);
    // Only the first write reached the bus; nothing after it was tried.
    EXPECT_EQ(dev.AttemptsWhileUnplugged(), 1);
    EXPECT_EQ(dev.Transfers().size(), before);
    // The read made no transfer and left no old answer behind.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(status[0], 0);
}

TEST_F(UsbLink, OtherWriteFailuresKeepTheLinkOpen) {
    auto& dev = bus.AddInstrument();
    DetectInstrument();
    ASSERT_EQ(DeviceLink.Open, 1);
    // A write that times out is not a lost device.
    dev.FailNextOut(usb::Error::Timeout);
    std::uint32_t count = 0;
    const std::uint8_t b = 0x09;
    MPUSBWrite(UsbHandles.Write, &b, 1, count, 10);
    EXPECT_EQ(dev.Transfers().back().result, usb::Error::Timeout);
    EXPECT_EQ(DeviceLink.Open, 1);
    EXPECT_TRUE(app.backend().messages.empty());
    MPUSBWrite(UsbHandles.Write, &b, 1, count, 10);
    EXPECT_EQ(dev.OutTransfers().back().result, usb::Error::Ok);
}

TEST_F(UsbLink, MissingConfigurationFileLeavesTheLinkClosedUntilItIsThere) {
    auto& dev = bus.AddInstrument();
    // With no file, detection fails before any handle is opened, so even the start byte 0x08 is
    // never sent.
    os::DeleteFile(ShippedFile());
    DetectInstrument();
    EXPECT_EQ(DeviceLink.Failed, 1);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_EQ(UsbHandles.Write, -1);
    EXPECT_EQ(dev.OpenHandles(), 0);
    EXPECT_TRUE(dev.Transfers().empty()) << "no start byte without a file";

    // Once the file is there, the next detection opens and uploads.
    ShipFpgaFile(test::FpgaFile(3, test::FpgaPattern(kFpgaDataBytes)));
    // Nothing is cached from the failed attempt: a later detection reads the file that now exists,
    // then opens and uploads once.
    DetectInstrumentAgain();
    EXPECT_EQ(DeviceLink.Failed, 0);
    EXPECT_EQ(DeviceLink.Open, 1);
    EXPECT_EQ(dev.FpgaUploads(), 1);
}

TEST_F(UsbLink, ReadThatBringsNothingClearsTheCallersBuffer) {
    auto& dev = bus.AddInstrument();
    DetectInstrument();
    ASSERT_EQ(DeviceLink.Open, 1);
    std::uint8_t buf[8] = {'D', 'D', 'D', 'D', 'D', 'D', 'D', 'D'};
    // Starting at 9 shows that the read writes 0 into count, rather than leaving it untouched.
    std::uint32_t count = 9;
    MPUSBRead(UsbHandles.Read, buf, 4, count, 20);  // the device has nothing to say
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[3], 0);
    // The clearing covers only the 4 bytes asked for, so buf[4] keeps its old 'D'.
    EXPECT_EQ(buf[4], 'D') << "only the asked length is cleared";

    dev.QueueAnswer({'D'});
    // ReadFromDevice returns how many bytes arrived, here the single queued byte.
    EXPECT_EQ(ReadFromDevice(buf, 4, 20), 1u);
    EXPECT_EQ(buf[0], 'D');
    EXPECT_EQ(buf[1], 0);
}

TEST_F(UsbLink, ClosingSendsTheClosingCommandAndReleasesTheDevice) {
    auto& dev = bus.AddInstrument();
    DetectInstrument();
    ASSERT_EQ(DeviceLink.Open, 1);
    CloseDeviceLink();
    ASSERT_FALSE(dev.OutTransfers().empty());
    EXPECT_EQ(dev.OutTransfers().back().bytes, Bytes{0x14});
    // The closing command is sent with a 10 ms timeout. Afterwards the handles are back at -1 and
    // the device holds no open handle.
    EXPECT_EQ(dev.OutTransfers().back().timeoutMs, 10u);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_EQ(UsbHandles.Write, -1);
    EXPECT_EQ(dev.OpenHandles(), 0);
    // Closing a link that is already closed must send nothing, so the transfer count stays at n.
    const std::size_t n = dev.Transfers().size();
    CloseDeviceLink();
    EXPECT_EQ(dev.Transfers().size(), n);
}

// The default identifier does not match this vendor and product pair. Only after the settings name
// the instrument does detection open it and upload.
TEST_F(UsbLink, IdentifierComesFromTheSettings) {
    test::EmulatedInstrument::Identity id;
    id.vendorId = 0x04d8;
    id.productId = 0xfa5e;
    auto& dev = bus.AddInstrument(id);
    DetectInstrument();
    EXPECT_EQ(DeviceLink.Failed, 1) << "the default identifier is not this instrument's";
    WriteDeviceSettings("vid_04d8&pid_fa5e", "");
    DetectInstrument();
    EXPECT_EQ(DeviceIdentity.IdString, "vid_04d8&pid_fa5e");
    EXPECT_EQ(DeviceIdentity.InterfaceGuid, kDefaultDeviceInterfaceGuid) << "an empty value gives the default";
    EXPECT_EQ(DeviceLink.Open, 1);
    EXPECT_EQ(dev.FpgaUploads(), 1);
}

}  // namespace
