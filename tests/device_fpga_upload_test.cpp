// The FPGA configuration block built from a configuration file, and its
// upload on the link.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/scope_state.h"
#include "device/fpga_upload.h"
#include "device/usb_link.h"
#include "platform/os/folders.h"
#include "tests/support/device_fixture.h"

using test::Bytes;
using test::FpgaFile;
using test::FpgaPattern;

namespace {

// Expected block for data bytes found right after the sync.
void ExpectBlockHolds(const Bytes& data) {
    ASSERT_EQ(FpgaBlock()[0], 0xFF);
    ASSERT_EQ(FpgaBlock()[1], 0xFF);
    ASSERT_EQ(FpgaBlock()[2], 0xFF);
    for (std::size_t i = 0; i < data.size() && i < kFpgaDataBytes; ++i)
        ASSERT_EQ(FpgaBlock()[3 + i], ReverseBits(data[i])) << "data byte " << i;
    EXPECT_EQ(FpgaBlock()[54910], 0);
    EXPECT_EQ(FpgaBlock()[54911], 0);
}

TEST(FpgaBlock, BitOrderIsReversed) {
    const std::pair<byte, byte> cases[] = {
        {0x01, 0x80}, {0xA0, 0x05}, {0x00, 0x00}, {0xFF, 0xFF}, {0x12, 0x48}, {0x80, 0x01}, {0x0F, 0xF0}};
    for (auto [in, out] : cases) EXPECT_EQ(ReverseBits(in), out) << int(in);
    // In the block: a data byte 0x01 is sent as 0x80, 0xA0 as 0x05.
    Bytes data = FpgaPattern(kFpgaDataBytes);
    data[0] = 0x01;
    data[1] = 0xA0;
    ASSERT_TRUE(BuildFpgaBlock(FpgaFile(3, data)));
    EXPECT_EQ(FpgaBlock()[3], 0x80);
    EXPECT_EQ(FpgaBlock()[4], 0x05);
}

// Sync at file offsets 66..68: block bytes 3 on are the reversed bytes from
// offset 69 on. The header is all 0xFF and is still not searched.
TEST(FpgaBlock, SyncRightAfterTheHeader) {
    const Bytes data = FpgaPattern(kFpgaDataBytes + 100);  // longer than needed
    const Bytes file = FpgaFile(3, data);
    ASSERT_EQ(file[66], 0xFF);
    ASSERT_EQ(file[68], 0xFF);
    ASSERT_TRUE(BuildFpgaBlock(file));
    ExpectBlockHolds(data);
    EXPECT_EQ(FpgaBlock()[54909], ReverseBits(file[69 + kFpgaDataBytes - 1]));
}

// The search window: a sync whose third byte is the 25th byte after the
// header is found; one whose third byte is the 26th is not, and the block
// then keeps what the previous upload left after its three sync bytes.
TEST(FpgaBlock, SyncMustEndWithinTwentyFiveBytesAfterTheHeader) {
    const Bytes first = FpgaPattern(kFpgaDataBytes);
    ASSERT_TRUE(BuildFpgaBlock(FpgaFile(25, first)));
    ExpectBlockHolds(first);

    Bytes other(kFpgaDataBytes, 0x3C);
    ASSERT_TRUE(BuildFpgaBlock(FpgaFile(26, other)));
    ExpectBlockHolds(first);
}

TEST(FpgaBlock, NoSyncBeforeAnyUploadLeavesZeros) {
    ASSERT_TRUE(BuildFpgaBlock(FpgaFile(26, FpgaPattern(1000))));
    EXPECT_EQ(FpgaBlock()[2], 0xFF);
    EXPECT_EQ(FpgaBlock()[3], 0x00);
    EXPECT_EQ(FpgaBlock()[54909], 0x00);
}

// A file whose data end early: the rest repeats the last byte read,
// alternately as read and bit-reversed.
TEST(FpgaBlock, ShortFileIsFilledWithTheLastByteAlternately) {
    ASSERT_TRUE(BuildFpgaBlock(FpgaFile(3, {0x01, 0x03})));
    EXPECT_EQ(FpgaBlock()[3], 0x80);
    EXPECT_EQ(FpgaBlock()[4], 0xC0);
    EXPECT_EQ(FpgaBlock()[5], 0x03);
    EXPECT_EQ(FpgaBlock()[6], 0xC0);
    EXPECT_EQ(FpgaBlock()[7], 0x03);
    EXPECT_EQ(FpgaBlock()[54908], 0xC0);
    EXPECT_EQ(FpgaBlock()[54909], 0x03);
    EXPECT_EQ(FpgaBlock()[54910], 0x00);
    EXPECT_EQ(FpgaBlock()[54911], 0x00);
}

TEST(FpgaBlock, FileEndingBeforeTheSearchIsOverIsRejected) {
    EXPECT_FALSE(BuildFpgaBlock(Bytes(40, 0xFF)));        // inside the header
    EXPECT_FALSE(BuildFpgaBlock(Bytes(66 + 10, 0x00)));  // inside the search
    EXPECT_TRUE(BuildFpgaBlock(Bytes(66 + 26, 0x00)));   // whole window, no sync
}

// ---- the upload on the link ----

class FpgaUpload : public test::DeviceLinkTest {};

TEST_F(FpgaUpload, SendsTheStartByteThenTheBlockFromTheFreshWorkingCopy) {
    auto& dev = bus.AddInstrument();
    const Bytes data = FpgaPattern(kFpgaDataBytes);
    ShipFpgaFile(FpgaFile(7, data));
    // A stale working copy is replaced by the shipped file.
    test::WriteBytes(WorkingCopy(), FpgaFile(3, Bytes(kFpgaDataBytes, 0x11)));

    DetectInstrument();
    ASSERT_EQ(DeviceLink.Open, 1);
    EXPECT_EQ(test::ReadBytes(WorkingCopy()), test::ReadBytes(ShippedFile()));

    const auto out = dev.OutTransfers();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].bytes, Bytes{0x08});
    EXPECT_EQ(out[0].timeoutMs, 10u);
    EXPECT_EQ(out[1].bytes.size(), static_cast<std::size_t>(kFpgaBlockSize));
    EXPECT_EQ(out[1].timeoutMs, 10000u);
    EXPECT_EQ(dev.FpgaUploads(), 1);
    ASSERT_EQ(dev.FpgaBlock().size(), static_cast<std::size_t>(kFpgaBlockSize));
    EXPECT_EQ(dev.FpgaBlock()[3], ReverseBits(data[0]));
    EXPECT_EQ(dev.FpgaBlock()[54909], ReverseBits(data[kFpgaDataBytes - 1]));
    EXPECT_EQ(dev.FpgaBlock()[54911], 0);
}

TEST_F(FpgaUpload, WorkingCopyIsUsedWhenTheShippedFileIsMissing) {
    auto& dev = bus.AddInstrument();
    const Bytes data = FpgaPattern(kFpgaDataBytes);
    test::WriteBytes(WorkingCopy(), FpgaFile(3, data));
    DetectInstrument();
    EXPECT_EQ(DeviceLink.Open, 1);
    EXPECT_EQ(DeviceLink.Failed, 0);
    ASSERT_EQ(dev.FpgaUploads(), 1);
    EXPECT_EQ(dev.FpgaBlock()[3], ReverseBits(data[0]));
}

TEST_F(FpgaUpload, UnreadableFileSendsNothing) {
    auto& dev = bus.AddInstrument();
    // A truncated file, and (second round) a folder in place of the file.
    test::WriteBytes(WorkingCopy(), Bytes(50, 0xFF));
    DetectInstrument();
    EXPECT_EQ(DeviceLink.Failed, 1);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_TRUE(dev.Transfers().empty());

    os::DeleteFile(WorkingCopy());
    std::filesystem::create_directories(WorkingCopy());
    DetectInstrument();
    EXPECT_EQ(DeviceLink.Failed, 1);
    EXPECT_TRUE(dev.Transfers().empty());
}

}  // namespace
