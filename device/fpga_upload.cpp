#include "device/fpga_upload.h"

#include <cstdio>
#include <string>

#include "common/module_state.h"
#include "common/scope_state.h"
#include "device/usb_link.h"
#include "platform/os/file_read.h"
#include "platform/os/folders.h"

byte ReverseBits(byte b) {
    byte r = 0;
    for (int i = 0; i < 8; ++i) {
        r = static_cast<byte>((r << 1) | (b & 1));
        b = static_cast<byte>(b >> 1);
    }
    return r;
}

namespace {

std::array<byte, kFpgaBlockSize> g_fpgaBlock{};
const bool kFpgaBlockKept = module_state::KeepZeroed(g_fpgaBlock);

}  // namespace

const std::array<byte, kFpgaBlockSize>& FpgaBlock() { return g_fpgaBlock; }

bool BuildFpgaBlock(const std::vector<byte>& file) {
    std::size_t pos = kFpgaHeaderSize;
    if (file.size() < pos) return false;

    // The sync window: positions 3 and 4 stay 0, the bytes after the header
    // go to 5, 6, 7 ...; a match ends at a position from 5 to 29 (the 25th
    // byte after the header), the byte at 30 ends the search untested.
    std::array<byte, 51> window{};
    bool found = false;
    for (int p = 5; p <= 30; ++p) {
        if (pos >= file.size()) return false;
        window[p] = file[pos++];
        if (p == 30) break;
        if (window[p - 2] == 0xFF && window[p - 1] == 0xFF && window[p] == 0xFF) {
            found = true;
            break;
        }
    }

    g_fpgaBlock[0] = g_fpgaBlock[1] = g_fpgaBlock[2] = 0xFF;
    if (!found) return true;

    // Each byte is reversed in the variable that holds it; once the file
    // has ended the variable is reversed again for every further position.
    byte v = 0xFF;  // the last byte read: the sync's third
    for (int i = 0; i < kFpgaDataBytes; ++i) {
        if (pos < file.size()) v = file[pos++];
        v = ReverseBits(v);
        g_fpgaBlock[3 + i] = v;
    }
    return true;
}

namespace {

// A configuration file is some tens of kilobytes; a larger file, or
// anything but a regular file in the working copy's place, is not read.
constexpr std::size_t kFpgaFileMaxBytes = std::size_t(16) << 20;

bool ReadWholeFile(const std::string& path, std::vector<byte>* out) {
    std::string bytes;
    if (os::ReadFileBounded(path, kFpgaFileMaxBytes, bytes) != os::ReadStatus::Ok) return false;
    out->assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

int SendFPGAdata() {
    const std::string shipped = os::JoinPath(Folders.Program, "orvex.bit");
    // Without a settings folder the shipped file is read where it is.
    const std::string working = Folders.Settings.empty() ? shipped : SettingsFile("orvex.bit");
    // A failed copy leaves an existing working copy in use.
    if (working != shipped) os::CopyFile(shipped, working);

    std::vector<byte> file;
    if (!ReadWholeFile(working, &file)) return -1;
    if (!BuildFpgaBlock(file)) return -1;

    // Neither write is checked: a lost device shows itself at the next command.
    SendToDevice(&FpgaConfigStart, 1, 10, /*checkLost=*/false);
    SendToDevice(g_fpgaBlock.data(), kFpgaBlockSize, 10000, /*checkLost=*/false);
    return 0;
}
