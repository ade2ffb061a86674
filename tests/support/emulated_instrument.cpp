/*
 * Emulates a USB instrument and the bus that lists and opens it. Instrument state lives in a
 * shared Core, so handles can outlive the instrument and then report NoDevice. Each handle
 * remembers the plug-in generation it was opened on, so after an unplug it stays dead even when
 * the instrument is plugged back. An OUT transfer is logged, then offered to the test's command
 * handlers in order; if none consumes it, the built-in handling runs. An IN read takes queued
 * answers first, then the read handler, then AnswerIn; if none answers, it times out and the
 * timeout hook is called.
 */
#include "tests/support/emulated_instrument.h"

#include <algorithm>
#include <cstdio>

#include "device/device_settings.h"

namespace test {

struct EmulatedInstrument::Core {
    // Set to null by the instrument's destructor, which makes every handle report NoDevice.
    EmulatedInstrument* owner = nullptr;  // null once the instrument is gone
    Identity identity;
    bool plugged = true;
    int generation = 0;  // a new plug-in is a new device
    bool openFails = false;
    bool claimFails = false;
    // A one-shot failure: the next OUT transfer returns it and it resets to Ok.
    usb::Error nextOutFailure = usb::Error::Ok;

    std::vector<UsbTransfer> transfers;
    int attemptsWhileUnplugged = 0;
    int opens = 0;
    int openHandles = 0;
    int claims = 0;
    int flushes = 0;

    std::deque<Bytes> answers;
    ReadHandler readHandler;
    std::function<void(unsigned)> timeoutHook;
    std::vector<CommandHandler> handlers;

    bool awaitingFpgaBlock = false;
    int fpgaStarts = 0;
    int fpgaUploads = 0;
    Bytes fpgaBlock;
    std::string firmware = "1.00";
    int firmwareQueries = 0;

    usb::DeviceInfo Info() const {
        usb::DeviceInfo d;
        d.vendorId = identity.vendorId;
        d.productId = identity.productId;
        d.location = identity.location;
        d.pipeApi = identity.pipeApi;
        d.interfaceClass = identity.interfaceClass;
        d.anyInterfaceClass = identity.anyInterfaceClass;
        d.interfacePath = identity.interfacePath;
        // A path is made from the ids, location and class only when none was given and a class or
        // the any-class flag is set.
        if (d.interfacePath.empty() && (!d.interfaceClass.empty() || d.anyInterfaceClass))
            d.interfacePath =
                usb::MakeInterfacePath(d.vendorId, d.productId, d.location, d.interfaceClass);
        return d;
    }
};

class EmulatedInstrument::Handle : public usb::DeviceHandle {
public:
    explicit Handle(std::shared_ptr<Core> core) : core_(std::move(core)), generation_(core_->generation) {
        // The count covers the handle's whole lifetime, including any time after an unplug.
        ++core_->openHandles;
    }
    ~Handle() override { --core_->openHandles; }

    usb::Error ClaimInterface(int number) override {
        // The dead-handle check comes first, and only interface 0 can be claimed.
        if (!Alive()) return usb::Error::NoDevice;
        if (number != 0) return usb::Error::NotFound;
        if (core_->claimFails) return usb::Error::Busy;
        ++core_->claims;
        return usb::Error::Ok;
    }

    usb::Error BulkTransfer(std::uint8_t endpoint, std::uint8_t* data, int length, int* transferred,
                            unsigned timeoutMs) override {
        *transferred = 0;
        if (!Alive()) {
            ++core_->attemptsWhileUnplugged;
            return usb::Error::NoDevice;
        }
        UsbTransfer t;
        t.endpoint = endpoint;
        t.requested = length;
        t.timeoutMs = timeoutMs;
        // Endpoint bit 0x80 marks an IN endpoint. For OUT, the bytes are logged even when the
        // transfer fails, but a failed transfer is not delivered and *transferred stays 0.
        if ((endpoint & 0x80) == 0) {
            t.dir = Dir::Out;
            t.bytes.assign(data, data + length);
            if (core_->nextOutFailure != usb::Error::Ok) {
                t.result = core_->nextOutFailure;
                core_->nextOutFailure = usb::Error::Ok;
                core_->transfers.push_back(t);
                return t.result;
            }
            *transferred = length;
            core_->transfers.push_back(t);
            // Alive has already checked that owner is not null.
            core_->owner->Deliver(t.bytes);
            return usb::Error::Ok;
        }
        t.dir = Dir::In;
        std::optional<Bytes> answer = core_->owner->NextAnswer(length);
        if (!answer) {
            t.result = usb::Error::Timeout;
            core_->transfers.push_back(t);
            if (core_->timeoutHook) core_->timeoutHook(timeoutMs);
            return usb::Error::Timeout;
        }
        // The answer is capped at the requested length. Queued answers are already split in
        // NextAnswer, but a longer answer from the read handler or AnswerIn loses its extra bytes
        // here.
        const int n = std::min<int>(length, static_cast<int>(answer->size()));
        std::copy_n(answer->begin(), n, data);
        *transferred = n;
        t.bytes.assign(answer->begin(), answer->begin() + n);
        core_->transfers.push_back(t);
        return usb::Error::Ok;
    }

    void FlushIn(std::uint8_t) override {
        if (Alive()) ++core_->flushes;
    }

private:
    bool Alive() const {
        return core_->owner && core_->plugged && core_->generation == generation_;
    }
    std::shared_ptr<Core> core_;
    int generation_;
};

EmulatedInstrument::Identity::Identity() {
    // If the default id string does not parse, the ids are 0.
    const auto id = usb::ParseDeviceId(kDefaultDeviceIdString);
    vendorId = id ? id->vendorId : 0;
    productId = id ? id->productId : 0;
}

EmulatedInstrument::EmulatedInstrument(Identity identity, bool plugged)
    : core_(std::make_shared<Core>()) {
    core_->owner = this;
    core_->identity = std::move(identity);
    core_->plugged = plugged;
}

EmulatedInstrument::~EmulatedInstrument() { core_->owner = nullptr; }

EmulatedInstrument::Identity& EmulatedInstrument::identity() { return core_->identity; }

// Plugging in starts a new generation, which invalidates older handles. It also drops pending
// answers and any wait for an FPGA block. Plugging in when already plugged does nothing.
void EmulatedInstrument::Plug() {
    if (core_->plugged) return;
    core_->plugged = true;
    ++core_->generation;
    core_->awaitingFpgaBlock = false;
    core_->answers.clear();
}

// Pending answers are kept until the next plug-in.
void EmulatedInstrument::Unplug() { core_->plugged = false; }
bool EmulatedInstrument::Plugged() const { return core_->plugged; }
void EmulatedInstrument::SetOpenFails(bool fails) { core_->openFails = fails; }
void EmulatedInstrument::SetClaimFails(bool fails) { core_->claimFails = fails; }
void EmulatedInstrument::FailNextOut(usb::Error e) { core_->nextOutFailure = e; }

const std::vector<UsbTransfer>& EmulatedInstrument::Transfers() const { return core_->transfers; }

std::vector<UsbTransfer> EmulatedInstrument::OutTransfers() const {
    std::vector<UsbTransfer> out;
    for (auto& t : core_->transfers)
        if (t.dir == Dir::Out) out.push_back(t);
    return out;
}

int EmulatedInstrument::AttemptsWhileUnplugged() const { return core_->attemptsWhileUnplugged; }
int EmulatedInstrument::Opens() const { return core_->opens; }
int EmulatedInstrument::OpenHandles() const { return core_->openHandles; }
int EmulatedInstrument::Claims() const { return core_->claims; }
int EmulatedInstrument::Flushes() const { return core_->flushes; }

// Open handle counts and the FPGA and firmware counters are not reset.
void EmulatedInstrument::ClearRecord() {
    core_->transfers.clear();
    core_->attemptsWhileUnplugged = 0;
    core_->opens = 0;
    core_->claims = 0;
    core_->flushes = 0;
}

void EmulatedInstrument::QueueAnswer(Bytes answer) { core_->answers.push_back(std::move(answer)); }
std::size_t EmulatedInstrument::PendingAnswers() const { return core_->answers.size(); }
void EmulatedInstrument::SetReadHandler(ReadHandler handler) { core_->readHandler = std::move(handler); }
void EmulatedInstrument::SetTimeoutHook(std::function<void(unsigned)> hook) {
    core_->timeoutHook = std::move(hook);
}
void EmulatedInstrument::OnCommand(CommandHandler handler) {
    core_->handlers.push_back(std::move(handler));
}

int EmulatedInstrument::FpgaStarts() const { return core_->fpgaStarts; }
int EmulatedInstrument::FpgaUploads() const { return core_->fpgaUploads; }
const Bytes& EmulatedInstrument::FpgaBlock() const { return core_->fpgaBlock; }
void EmulatedInstrument::SetFirmwareVersion(const std::string& fourChars) {
    core_->firmware = fourChars;
}
int EmulatedInstrument::FirmwareQueries() const { return core_->firmwareQueries; }

usb::DeviceInfo EmulatedInstrument::Info() const { return core_->Info(); }

// The plugged check comes before openFails, and opens counts only successful opens.
usb::Error EmulatedInstrument::Open(std::unique_ptr<usb::DeviceHandle>* out) {
    out->reset();
    if (!core_->plugged) return usb::Error::NoDevice;
    if (core_->openFails) return usb::Error::Access;
    ++core_->opens;
    *out = std::make_unique<Handle>(core_);
    return usb::Error::Ok;
}

void EmulatedInstrument::Deliver(const Bytes& packet) {
    // The first handler that returns true consumes the packet, and the built-in handling is
    // skipped.
    for (auto& h : core_->handlers)
        if (h(packet)) return;
    HandleOut(packet);
}

// Example: with a 100-byte answer queued, a 64-byte read returns 64 bytes and leaves 36 at the
// front for the next read.
std::optional<Bytes> EmulatedInstrument::NextAnswer(int requested) {
    auto& q = core_->answers;
    if (!q.empty()) {
        Bytes& front = q.front();
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(requested), front.size());
        Bytes part(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(n));
        if (n == front.size())
            q.pop_front();
        else
            front.erase(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(n));
        return part;
    }
    if (core_->readHandler) {
        if (auto a = core_->readHandler(requested)) return a;
    }
    return AnswerIn(requested);
}

void EmulatedInstrument::HandleOut(const Bytes& packet) {
    // The packet after a one-byte 0x08 is stored as the block whatever its content, even if it is
    // another 0x08.
    if (core_->awaitingFpgaBlock) {
        core_->awaitingFpgaBlock = false;
        core_->fpgaBlock = packet;
        ++core_->fpgaUploads;
        return;
    }
    if (packet.size() == 1 && packet[0] == 0x08) {
        ++core_->fpgaStarts;
        core_->awaitingFpgaBlock = true;
        return;
    }
    if (packet.size() == 1 && packet[0] == 0x0F) {
        ++core_->firmwareQueries;
        // The reply is one packet of zeros with up to four characters of the version at the start.
        Bytes reply(usb::kPacketSize, 0);
        std::copy_n(core_->firmware.begin(), std::min<std::size_t>(4, core_->firmware.size()),
                    reply.begin());
        QueueAnswer(std::move(reply));
    }
}

// With no answer here, the IN transfer times out.
std::optional<Bytes> EmulatedInstrument::AnswerIn(int) { return std::nullopt; }

// ---- the bus ----

EmulatedBus::EmulatedBus() : previous_(&usb::CurrentBus()) { usb::SetCurrentBus(this); }

EmulatedBus::~EmulatedBus() {
    // Restores the bus that was current before this one, or none if that was this bus itself.
    usb::SetCurrentBus(previous_ == this ? nullptr : previous_);
}

EmulatedInstrument& EmulatedBus::AddInstrument(EmulatedInstrument::Identity identity, bool plugged) {
    // Each instrument sits at a location of its own.
    for (int n = 7;; ++n) {
        bool taken = false;
        for (auto& i : instruments_) taken = taken || i->Info().location == identity.location;
        if (!taken) break;
        char buf[16];
        std::snprintf(buf, sizeof buf, "001-%03d", n);
        identity.location = buf;
    }
    return Add(std::make_unique<EmulatedInstrument>(std::move(identity), plugged));
}

bool EmulatedBus::Load() {
    ++libraryLoads_;
    // Every call is counted, and success depends only on libraryPresent_.
    loaded_ = libraryPresent_;
    return loaded_;
}

std::vector<usb::DeviceInfo> EmulatedBus::Devices() {
    std::vector<usb::DeviceInfo> out;
    for (auto& i : instruments_)
        if (i->Plugged()) out.push_back(i->Info());
    return out;
}

// Opens the first plugged instrument at the location; unplugged ones are never opened.
usb::Error EmulatedBus::Open(const std::string& location, std::unique_ptr<usb::DeviceHandle>* out) {
    out->reset();
    for (auto& i : instruments_)
        if (i->Plugged() && i->Info().location == location) return i->Open(out);
    return usb::Error::NoDevice;
}

}  // namespace test
