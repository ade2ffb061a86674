/*
 * Bus helpers used by the driver calls: error names, selection of the active bus, the
 * "vid_xxxx&pid_xxxx" text layout and the interface paths built on it, GUID comparison, and
 * packet-rounded IN reads over DeviceHandle::BulkTransfer. CurrentBus prefers the bus set through
 * SetCurrentBus and otherwise makes the libusb bus on first use.
 */
#include "platform/usb/bus.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/usb/libusb_bus.h"

namespace usb {

const char* ErrorName(Error e) {
    switch (e) {
        case Error::Ok: return "ok";
        case Error::Timeout: return "time-out";
        case Error::NoDevice: return "no device";
        case Error::NotFound: return "not found";
        case Error::Access: return "access denied";
        case Error::Busy: return "busy";
        case Error::Stall: return "stall";
        case Error::Overflow: return "overflow";
        case Error::Io: return "i/o error";
        case Error::Unavailable: return "bus library not loaded";
        case Error::Other: return "error";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "error";
}

namespace {
// Set and restored by whoever installs another bus for its lifetime (the
// tests' emulated bus), so it is not reset with the module-level state: a
// reset in the middle of a test's set-up must not cut the test's bus off.
Bus* g_bus = nullptr;

Bus& SystemBus() {
    // Never destroyed: device handles closed during static destruction
    // still find their bus.
    static LibusbBus* bus = new LibusbBus();
    return *bus;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Four hexadecimal digits at text[pos].
std::optional<std::uint16_t> Hex4(const std::string& text, std::size_t pos) {
    if (pos + 4 > text.size()) return std::nullopt;
    unsigned v = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    // Four digits reach at most 0xFFFF, so the narrowing cast loses nothing.
    return static_cast<std::uint16_t>(v);
}

bool StartsWithNoCase(const std::string& text, std::size_t pos, const char* word) {
    // word must be in lower case, because only the text side is folded before the comparison.
    const std::size_t n = std::strlen(word);
    if (pos + n > text.size()) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) != word[i]) return false;
    return true;
}

std::string BareGuid(const std::string& g) {
    std::size_t b = 0, e = g.size();
    while (b < e && std::isspace(static_cast<unsigned char>(g[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(g[e - 1]))) --e;
    // After the whitespace is gone, one brace is stripped from each end on its own, so " {ABC} ",
    // "{abc" and "abc" all give "abc".
    if (b < e && g[b] == '{') ++b;
    if (e > b && g[e - 1] == '}') --e;
    std::string out = g.substr(b, e - b);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

Bus& CurrentBus() { return g_bus ? *g_bus : SystemBus(); }

void SetCurrentBus(Bus* bus) { g_bus = bus; }

std::optional<DeviceId> ParseDeviceId(const std::string& text) {
    // vid_xxxx&pid_xxxx
    if (text.size() != 17) return std::nullopt;
    // The length 17 is "vid_" (4) plus 4 digits plus "&pid_" (5) plus 4 digits, hence the words
    // checked at 0 and 8 and the digits read at 4 and 13.
    if (!StartsWithNoCase(text, 0, "vid_") || !StartsWithNoCase(text, 8, "&pid_"))
        return std::nullopt;
    auto v = Hex4(text, 4);
    auto p = Hex4(text, 13);
    if (!v || !p) return std::nullopt;
    return DeviceId{*v, *p};
}

std::string FormatDeviceId(std::uint16_t vendorId, std::uint16_t productId) {
    char buf[24];
    // %04x pads with zeros, so vendor 0x4d8 becomes "04d8"; the 17 characters plus the terminator
    // fit in buf.
    std::snprintf(buf, sizeof buf, "vid_%04x&pid_%04x", vendorId, productId);
    return buf;
}

std::string MakeInterfacePath(std::uint16_t vendorId, std::uint16_t productId,
                              const std::string& location, const std::string& interfaceClass) {
    const std::string path = "usb#" + FormatDeviceId(vendorId, productId) + "#" + location;
    return interfaceClass.empty() ? path : path + "#" + interfaceClass;
}

bool SameInterfaceClass(const std::string& a, const std::string& b) {
    const std::string x = BareGuid(a);
    // The empty test keeps two blank or brace-only classes from counting as the same class.
    return !x.empty() && x == BareGuid(b);
}

Error ReadPackets(DeviceHandle& dev, std::uint8_t endpoint, std::uint8_t* data, int length,
                  int* transferred, unsigned timeoutMs) {
    *transferred = 0;
    if (length <= 0) return Error::Ok;
    // Rounds up to whole packets: length 3 asks for 64 bytes and 65 asks for 128, while 128 is
    // read straight into the caller's buffer.
    const int whole = (length + kPacketSize - 1) / kPacketSize * kPacketSize;
    if (whole == length) return dev.BulkTransfer(endpoint, data, length, transferred, timeoutMs);
    // Short reads (a status byte, a reply block) use a buffer on the stack:
    // the recorder makes one every tick.
    constexpr int kStackBytes = 8 * kPacketSize;
    std::uint8_t onStack[kStackBytes];
    std::vector<std::uint8_t> onHeap;
    std::uint8_t* scratch = onStack;
    // Above eight packets, for example length 600 rounded up to 640, the scratch space comes from
    // the heap.
    if (whole > kStackBytes) {
        onHeap.resize(static_cast<std::size_t>(whole));
        scratch = onHeap.data();
    }
    int got = 0;
    const Error e = dev.BulkTransfer(endpoint, scratch, whole, &got, timeoutMs);
    // The device may fill up to whole bytes, but only length of them fit in data; the clamp also
    // treats a negative count as none.
    got = std::clamp(got, 0, length);
    std::memcpy(data, scratch, static_cast<std::size_t>(got));
    *transferred = got;
    // The bus result passes through unchanged, so a Timeout can come back with bytes already
    // copied.
    return e;
}

}  // namespace usb
