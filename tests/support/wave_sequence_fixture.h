// The whole program with an emulated instrument, its Wave Sequence window
// ready to play: scripts go into the memo, the generator's packets are read
// back from the instrument.
#pragma once
#include <string>
#include <vector>

#include "generator/wave_sequence_form.h"
#include "tests/support/generator_decoder.h"
#include "tests/support/program_fixture.h"

namespace test {

class WaveSequenceFixture {
public:
    WaveSequenceFixture();
    // Starts the program with the instrument (call from SetUp).
    void Start();
    WaveSequenceWindow& Seq() { return *waveSequenceWindow; }
    ProgramFixture& program() { return p; }
    ui::headless::HeadlessBackend& backend() { return p.backend(); }
    EmulatedInstrument& instrument() { return dev; }
    void RunFor(std::int64_t ms) { p.app().RunFor(ms); }

    void Script(std::vector<std::string> lines) { waveSequenceWindow->scriptMemo->SetLines(std::move(lines)); }
    // "Run", then the first tick (50 ms) plays line 1.
    void RunFirstStep();
    // The generator packets since the last ClearPackets, and what they set.
    std::vector<GenPacket> Packets() const { return DecodeGeneratorPackets(dev.OutTransfers()); }
    GeneratorReadout Readout() const { return ReadGenerator(Packets()); }
    void ClearPackets() { dev.ClearRecord(); }
    // The five step labels, Label1 .. Label5 as shown left to right:
    // function, frequency, amplitude, offset, time.
    std::vector<std::string> StepTexts() const;
    // A library file in the user's lib folder.
    std::string WriteUserLibrary(const std::string& name, const std::string& text);

private:
    ProgramFixture p;
    EmulatedInstrument& dev;
};

}  // namespace test
