// FPGA configuration upload: the configuration file orvex.bit is shipped
// beside the program (Folders.Program), copied over the working copy in the
// settings folder on every upload, and its configuration data are sent
// bit-reversed as one block after the start byte 0x08.
//
// File layout as read: a 66-byte header (skipped), then a sync of three
// 0xFF bytes that must end within the next 25 bytes, then the data bytes.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/types.h"

constexpr int kFpgaBlockSize = 54912;
constexpr int kFpgaHeaderSize = 66;
// Data bytes taken after the sync: block bytes 3 .. 54909.
constexpr int kFpgaDataBytes = 54907;
constexpr byte FpgaConfigStart = 0x08;

// The block BuildFpgaBlock fills, its only writer. Bytes 0..2: 0xFF;
// 3..54909: the data bytes bit-reversed; the last two: 0. Kept between
// uploads: a file without a sync leaves the data of the last upload (zero
// before the first).
const std::array<byte, kFpgaBlockSize>& FpgaBlock();

// Bit 7 becomes bit 0.
byte ReverseBits(byte b);

// Fills FpgaBlock() from a configuration file's bytes. When the data end
// early, the rest repeats the last byte read, alternately as read and
// bit-reversed. False when the file ends within the header or before the
// sync search is over (it is not a configuration file).
bool BuildFpgaBlock(const std::vector<byte>& file);

// Copies the shipped file over the working copy, reads the working copy and
// sends 0x08 and FpgaBlock() on the open link. -1 (nothing sent) when the
// working copy cannot be opened or read; 0 otherwise.
int SendFPGAdata();
