// The generator request poller: what one poll of "FenrixData" does, as a
// plan computed from the slots and the last request applied, and the main
// window's OnGeneratorPollTimer that carries it out.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bridge/program_blocks.h"

// A ring of the control library's doorbell: the poll comes on its timer
// (at once when it is not running).
void WakeGeneratorPoller();

namespace poller {

// The slots one poll reads, each read once.
struct Slots {
    std::int32_t wave = 0, frequency = 0, amplitude = 0, offset = 0, runCode = 0;
    std::int32_t sweepStop = 0, sweepTime = 0;
    std::int32_t nameLength = 0;
    std::array<std::int32_t, 50> name{};
};

struct Memory {
    std::int32_t wave = 0, frequency = 0, amplitude = 0, offset = 0, runCode = 0;
    bool operator==(const Memory&) const = default;
};

enum class Path { None, Sweep, Standard, Library };

struct Plan {
    // Set while slot 1 asks for a library waveform: the requested file name.
    std::optional<std::string> libraryName;
    // The output goes off (a stop seen the first time).
    bool stop = false;
    Path path = Path::None;
    // Waveform applied last that is released first (1..4; 0 none).
    int releaseWave = 0;
    // Waveform button for the standard path: 1 sine, 2 square, 3 triangle.
    int wave = 0;
    // Range button (3 = "500k" .. 10 = "0.05Hz") for the standard and
    // library paths; 0 for none.
    int rangeButton = 0;
    // What set_fg gets: frequency in the unit of the range, offset (V),
    // amplitude (Vpp).
    double frequency = 0, offset = 0, amplitude = 0;
    // Sweep fields: start and stop (Hz), time (s).
    double sweepStart = 0, sweepStop = 0, sweepTime = 0;
    // The poller's memory after this poll.
    Memory next;
};

// One poll's plan. `generatorActive`: requests take effect only while the
// generator is active.
Plan PlanPoll(const Slots& slots, const Memory& last, bool generatorActive);

// Range button for a frequency in Hz, and the frequency in that range's unit.
int RangeButtonFor(double hz);
double FrequencyInRangeUnit(double hz);

}  // namespace poller
