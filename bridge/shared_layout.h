// Layout of the three shared-memory blocks between Lumetra and the control
// library: slot numbers of each block, the volts/div and timebase indexes of
// the control interface, and the full-scale and sample-rate tables of a
// published record. Used by the program and by the library.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace shm {

enum class BlockId { Quorra, Fenrix, ShareDso };

// "QuorraData": scope commands to Lumetra, scope status back.
namespace quorra {
constexpr int kSlots = 100;
constexpr int kCommand = 0;  // 0 none, 1..14 pending command code
constexpr int kValue = 1;
constexpr int kThird = 2;    // always 0, not used
constexpr int kStatusFirst = 10;
constexpr int kStatusCount = 11;  // slots 10..20
constexpr int kCh1Volts = 10, kCh2Volts = 11, kTimebase = 12, kCh1Position = 13, kCh2Position = 14,
              kCh1Coupling = 15, kCh2Coupling = 16, kTriggerOn = 17, kTriggerSource = 18,
              kTriggerEdge = 19, kTriggerLevel = 20;
// Presence and close, in slots neither side used before:
// Lumetra's process id while its bridge runs (0 otherwise), the bridge's
// heartbeat (the monotonic clock in ms, low 32 bits, written by every poll
// and in answer to every ring of the doorbell below),
// and the close request (the process id of the Lumetra that is to close).
constexpr int kProgramPid = 90;
constexpr int kHeartbeat = 91;
constexpr int kCloseRequest = 92;
// The doorbell: the library adds one to it after every request it leaves
// (a command, a close request, a generator request in "FenrixData") and
// wakes the waiters on it; Lumetra sleeps until it rings and answers each
// ring with a fresh heartbeat, so a library that finds the heartbeat old
// rings and looks again.
constexpr int kDoorbell = 93;
}  // namespace quorra

// "FenrixData": generator requests to Lumetra.
namespace fenrix {
constexpr int kSlots = 250;
constexpr int kWave = 1, kFrequency = 2, kAmplitude = 3, kOffset = 4, kMarker = 5;
constexpr int kRunCode = 10;
constexpr int kSweepStop = 20, kSweepTime = 21;
constexpr int kNameLength = 30, kNameFirst = 31;
constexpr int kNameMax = 50;
constexpr int kLibraryMarker = 67;  // written with every request
constexpr int kProgramMarker = 56;  // written after every poll
constexpr int kRunStart = 221, kRunStop = 223;
}  // namespace fenrix

// "ShareDSOData": the newest record. Each half: rate, full scale (mV),
// ground code, 4096 codes; CH2 first.
namespace dso {
constexpr int kSlots = 10000;
constexpr int kHalf = 4099;
constexpr int kCh2 = 0;
constexpr int kCh1 = 4099;
constexpr int kCodes = 4096;
constexpr int kDataReady = 8198;
// Record sequence: odd while a record is being written, even when whole.
constexpr int kSequence = 8199;
}  // namespace dso

struct BlockSpec {
    const char* name;
    int slots;
};
constexpr BlockSpec Spec(BlockId id) {
    switch (id) {
        case BlockId::Quorra: return {"QuorraData", quorra::kSlots};
        case BlockId::Fenrix: return {"FenrixData", fenrix::kSlots};
        case BlockId::ShareDso: break;
    }
    return {"ShareDSOData", dso::kSlots};
}

// Volts/div index 0..5 (3 V .. 10 mV) and its volts/div code.
constexpr std::array<int, 6> kVoltsCodes = {1, 27, 11, 29, 13, 30};
// Full scale in mV of each volts/div index.
constexpr std::array<int, 6> kFullScaleMv = {24000, 8000, 2400, 800, 240, 80};
// Timebase index 0..15 and its timebase code; 16 stands for 2 us/div and faster.
constexpr std::array<int, 16> kTimebaseCodes = {5,  2,  93, 64, 65, 66, 80, 81,
                                                82, 88, 89, 90, 92, 85, 94, 32};
constexpr int kFastTimebaseIndex = 16;

std::optional<int> VoltsIndexOfCode(int code);
std::optional<int> TimebaseIndexOfCode(int code);
// Full scale in mV of a volts/div code, 0 for an unknown code.
int FullScaleOfCode(int code);
// Samples per second of a timebase code, 0 for a code outside the table.
int SampleRateOfCode(int code);

}  // namespace shm
