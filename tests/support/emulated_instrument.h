// The emulated instrument: the device side of the USB protocol behind the
// program's bus interface. An EmulatedBus holds one or more instruments;
// constructing the bus makes it the current bus (the previous bus comes
// back when it is destroyed), so every driver call of the program reaches
// its instruments. A bus without instruments is a system with no device.
//
// It records every transfer the program makes (direction, endpoint, bytes,
// time-out, result), answers IN transfers from a queue of answers or from a
// read handler, and can be unplugged at any moment: from then on every call
// on a handle opened before fails with the no-device error, and the device
// is no longer listed.
//
// Device behaviour built in: the FPGA start byte 0x08 and the configuration
// block that follows it (kept for inspection), and the firmware query 0x0F
// (a 64-byte reply whose first four bytes are the version characters).
// Further behaviour (settings packets, status and frames, the generator's
// packets) plugs in through OnCommand handlers and the read handler, or
// through a subclass overriding HandleOut / AnswerIn.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/usb/bus.h"

namespace test {

using Bytes = std::vector<std::uint8_t>;

enum class Dir { Out, In };

struct UsbTransfer {
    Dir dir = Dir::Out;
    std::uint8_t endpoint = 0;
    // OUT: the length sent; IN: the length the bus asked for (whole packets).
    int requested = 0;
    Bytes bytes;  // OUT: the bytes sent; IN: the bytes returned
    unsigned timeoutMs = 0;
    usb::Error result = usb::Error::Ok;
};

class EmulatedInstrument {
public:
    struct Identity {
        std::uint16_t vendorId;
        std::uint16_t productId;
        std::string location = "001-007";
        // Offered to the first driver path.
        bool pipeApi = true;
        // Listed for the second driver path under this class ("" = not listed).
        std::string interfaceClass = usb::kDefaultInterfaceClass;
        // Listed under every class asked for (as the libusb bus lists).
        bool anyInterfaceClass = false;
        // Device path of that listing; empty: built from the fields above.
        std::string interfacePath;
        // Identity of the program's default device identifier.
        Identity();
    };

    explicit EmulatedInstrument(Identity identity = Identity(), bool plugged = true);
    virtual ~EmulatedInstrument();
    EmulatedInstrument(const EmulatedInstrument&) = delete;
    EmulatedInstrument& operator=(const EmulatedInstrument&) = delete;

    Identity& identity();

    // ---- presence and faults ----
    void Plug();
    void Unplug();
    bool Plugged() const;
    void SetOpenFails(bool fails);
    void SetClaimFails(bool fails);
    // The next OUT transfer fails with `e` (recorded, not delivered).
    void FailNextOut(usb::Error e);

    // ---- what the program did ----
    const std::vector<UsbTransfer>& Transfers() const;
    std::vector<UsbTransfer> OutTransfers() const;
    // Transfers tried on a handle after the device was unplugged.
    int AttemptsWhileUnplugged() const;
    int Opens() const;        // successful opens
    int OpenHandles() const;  // handles not yet closed
    int Claims() const;       // successful interface claims
    int Flushes() const;
    void ClearRecord();

    // ---- IN side ----
    // The next IN transfers take their bytes from this answer (one transfer
    // ends at the end of an answer, as a short packet ends it on the bus).
    void QueueAnswer(Bytes answer);
    std::size_t PendingAnswers() const;
    // Asked when no answer is queued: the bytes for one IN transfer of
    // `requested` bytes, or nullopt (the transfer times out).
    using ReadHandler = std::function<std::optional<Bytes>(int requested)>;
    void SetReadHandler(ReadHandler handler);
    // Called with the time-out of every IN transfer that times out (lets a
    // test's clock move on).
    void SetTimeoutHook(std::function<void(unsigned timeoutMs)> hook);

    // ---- OUT side ----
    // Handlers see every OUT transfer before the built-in behaviour; the
    // first to return true takes it.
    using CommandHandler = std::function<bool(const Bytes& packet)>;
    void OnCommand(CommandHandler handler);

    // ---- built-in behaviour ----
    int FpgaStarts() const;   // 0x08 bytes received
    int FpgaUploads() const;  // configuration blocks received after one
    const Bytes& FpgaBlock() const;
    void SetFirmwareVersion(const std::string& fourChars);
    int FirmwareQueries() const;

    // ---- as the bus lists and opens it ----
    usb::DeviceInfo Info() const;
    usb::Error Open(std::unique_ptr<usb::DeviceHandle>* out);

protected:
    // The device's handling of one OUT transfer that no handler took.
    virtual void HandleOut(const Bytes& packet);
    // The device's answer to an IN transfer when nothing is queued and the
    // read handler gave none.
    virtual std::optional<Bytes> AnswerIn(int requested);

private:
    void Deliver(const Bytes& packet);
    std::optional<Bytes> NextAnswer(int requested);

    struct Core;
    class Handle;
    std::shared_ptr<Core> core_;
};

class EmulatedBus : public usb::Bus {
public:
    EmulatedBus();
    ~EmulatedBus() override;
    EmulatedBus(const EmulatedBus&) = delete;
    EmulatedBus& operator=(const EmulatedBus&) = delete;

    // A new instrument on the bus (owned by it), listed after the others.
    EmulatedInstrument& AddInstrument(EmulatedInstrument::Identity identity = {},
                                      bool plugged = true);
    // Adds an instrument of a subclass.
    template <class T>
    T& Add(std::unique_ptr<T> instrument) {
        T& ref = *instrument;
        instruments_.push_back(std::move(instrument));
        return ref;
    }

    const std::vector<std::unique_ptr<EmulatedInstrument>>& Instruments() const {
        return instruments_;
    }

    // Whether the bus library that the second driver path binds is there.
    void SetLibraryPresent(bool present) { libraryPresent_ = present; }
    int LibraryLoads() const { return libraryLoads_; }

    bool Load() override;
    bool Loaded() const override { return loaded_; }
    void Unload() override { loaded_ = false; }
    std::vector<usb::DeviceInfo> Devices() override;
    usb::Error Open(const std::string& location, std::unique_ptr<usb::DeviceHandle>* out) override;

private:
    std::vector<std::unique_ptr<EmulatedInstrument>> instruments_;
    usb::Bus* previous_;
    bool libraryPresent_ = true;
    bool loaded_ = false;
    int libraryLoads_ = 0;
};

}  // namespace test
