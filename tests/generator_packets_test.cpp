// The generator's packets as the emulated instrument receives them: the
// output-off sequence at start-up, whole apply sequences for a sine, a
// square with its duty cycle and sweeps, the flat line while a change waits
// for the debounce, and when nothing may be sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_state.h"
#include "device/fpga_upload.h"
#include "generator/freq_ranges.h"
#include "generator/gen_encoding.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "tests/support/device_fixture.h"
#include "tests/support/generator_decoder.h"
#include "tests/support/generator_panel_fixture.h"
#include "tests/support/program_fixture.h"

using test::Bytes;
using test::GenPacket;

namespace {
class GeneratorPackets : public ::testing::Test {
protected:
    GeneratorPackets() : dev(p.AddCalibratedInstrument()) {}
    void StartWithDevice() {
        ASSERT_NO_FATAL_FAILURE(p.StartWithInstrument());
        ASSERT_EQ(DeviceLink.Demo, 0);
    }
    std::vector<GenPacket> Packets() const { return test::DecodeGeneratorPackets(dev.OutTransfers()); }
    // The apply step with the output on, from a clean record.
    std::vector<GenPacket> Apply() {
        GeneratorState.OutputOff = 0;
        dev.ClearRecord();
        generatorWindow->OnApplyTimer();
        return Packets();
    }

    test::ProgramFixture p;
    test::EmulatedInstrument& dev;
    test::GeneratorPanelFixture panel;
};

// Waveform bytes of the sine at 0.95 gain: entry 16 k of the device table.
Bytes SineWaveformBytes() {
    Bytes b(512);
    for (int k = 0; k < 512; ++k) {
        const double master = std::nearbyint(k * 16 * 3.90625);  // 62.5 k, halves to even
        const double v = std::nearbyint(std::sin(2.0 * 3.141592653589793 * master / 32000) * 32766) / 258.0;
        b[size_t(k)] = std::uint8_t(255 - int(std::nearbyint(v * 0.95 + 127)));
    }
    return b;
}
}  // namespace

TEST_F(GeneratorPackets, StartUpWithTheDeviceSwitchesTheOutputOff) {
    StartWithDevice();
    const auto packets = Packets();
    ASSERT_EQ(test::PacketOrder(packets), "WCK");
    // Output off: a flat line at mid-level, then the block with the output
    // field cleared, no range, and the trim of the ini (3).
    EXPECT_EQ(packets[0].data, Bytes(512, 0x80));
    EXPECT_EQ(packets[0].timeouts, (std::vector<unsigned>{10, 100}));
    EXPECT_EQ(packets[1].data, (Bytes{0x80, 0x00, 0x03, 0x0F}));
    EXPECT_EQ(packets[1].timeouts, std::vector<unsigned>{10});
    EXPECT_EQ(GeneratorHardware.Code, 10);
}

TEST_F(GeneratorPackets, NoGeneratorCodeInTheIniKeepsTheStartUpQuiet) {
    test::WriteFile(p.home().SettingsFolder() + "/Pomwell.ini", "[Hardware]\r\nHW_Gen=0\r\n");
    StartWithDevice();
    EXPECT_TRUE(Packets().empty());
    // The start-up sets the code once the instrument is found.
    EXPECT_EQ(GeneratorHardware.Code, 10);
    GeneratorState.Mode = genmode::Sine;
    EXPECT_EQ(test::PacketOrder(Apply()), "CWFK");
}

TEST_F(GeneratorPackets, SineAt1kHz) {
    StartWithDevice();
    generatorWindow->SelectRange(6);  // 5k
    generatorWindow->SetOutputValues(1000, 0, 2.5);
    GeneratorState.Mode = genmode::Sine;
    const auto packets = Apply();
    ASSERT_EQ(test::PacketOrder(packets), "CWFK");
    EXPECT_EQ(packets[0].data, (Bytes{77, 0x77, 0x23, 0x08}));  // 2.5 Vpp, 5k range, output on, trim 3
    EXPECT_EQ(packets[1].data, SineWaveformBytes());
    EXPECT_EQ(packets[1].timeouts, (std::vector<unsigned>{10, 100}));
    EXPECT_EQ(packets[2].data,
              (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x6B, 0xF1, 0x29, 0x00, 0x00, 0xA0, 0x86, 0x01, 0x00, 0x00}));
    EXPECT_EQ(packets[2].timeouts, std::vector<unsigned>{10});
    EXPECT_EQ(packets[3].timeouts, std::vector<unsigned>{10});

    const auto g = test::ReadGenerator(packets);
    EXPECT_TRUE(g.OutputOn());
    EXPECT_NEAR(g.AmplitudeVpp(), 2.5, 0.02);
    EXPECT_NEAR(g.FrequencyHz(), 1000, 1e-5);
    EXPECT_EQ(g.RangeCode(), 6);
    EXPECT_EQ(GeneratorState.Dwell, 100000);
}

TEST_F(GeneratorPackets, FrequencyUnitsOfTheRanges) {
    StartWithDevice();
    GeneratorState.Mode = genmode::Sine;
    struct Case {
        int range;
        double value, hz;
    } cases[] = {{8, 500, 500000}, {7, 25, 25000}, {3, 2.5, 2.5}, {1, 20, 0.02}};
    for (const auto& c : cases) {
        generatorWindow->SelectRange(c.range);
        generatorWindow->SetOutputValues(c.value, 0, 4);
        const auto g = test::ReadGenerator(Apply());
        ASSERT_TRUE(g.frequency);
        EXPECT_EQ(g.frequency->tuningWord, gen::TuningWord(c.hz)) << c.range;
        EXPECT_EQ(g.RangeCode(), gen::Range(c.range).code) << c.range;
    }
}

TEST_F(GeneratorPackets, SquareWithDutyCycleAndSync) {
    StartWithDevice();
    GeneratorState.Mode = genmode::Square;
    GeneratorState.DutyPercent = 25;
    GeneratorState.SyncMode = 1;
    const auto packets = Apply();
    ASSERT_EQ(test::PacketOrder(packets), "CWFK");
    EXPECT_EQ(packets[0].data, (Bytes{125, 0x4F, 0x2B, 0x08}));  // 4 Vpp, 500Hz, on, sync, trim 3
    // High (255) for a quarter of the period, delayed by 2,047 of 8,192
    // entries: entries 1024..3070, bytes 64..191.
    const Bytes& w = packets[1].data;
    for (int k = 0; k < 512; ++k) EXPECT_EQ(w[size_t(k)], k >= 64 && k < 192 ? 255 : 13) << "byte " << k;
    EXPECT_EQ(GeneratorState.DutyBuilt, 25);
}

TEST_F(GeneratorPackets, LinearAndLogarithmicSweeps) {
    StartWithDevice();
    panel.window().Show();
    GeneratorState.Mode = genmode::Sweep;
    GeneratorState.OutputOff = 0;
    for (bool log : {false, true}) {
        (log ? panel.panel().Log : panel.panel().Lin)->SetChecked(true);
        panel.panel().sweepStartEntry->SetText("1000");
        panel.panel().sweepStopEntry->SetText("10000");
        panel.panel().sweepTimeEntry->SetText("10");
        dev.ClearRecord();
        generatorWindow->StartSweepFromFields();
        const auto packets = Packets();
        ASSERT_EQ(test::PacketOrder(packets), "CWFK") << log;
        EXPECT_EQ(packets[0].data[3], 0x08) << "sweep runs";
        // The device sweeps the sine of the second pass.
        EXPECT_EQ(packets[1].data, SineWaveformBytes());
        const auto f = test::DecodeFrequencyBlock(packets[2].data);
        EXPECT_EQ(f.increment, log ? 2075258708ull : 66408278665ull);
        EXPECT_EQ(f.tuningWord, 703687441u);
        EXPECT_EQ(f.dwell, log ? 12500u : 100000u);
        EXPECT_EQ(f.flags, log ? 2 : 0);
        EXPECT_EQ(GeneratorState.Dwell, log ? 12500 : 100000);
    }
}

TEST_F(GeneratorPackets, ASineAfterALogSweepKeepsTheLogFlagOnly) {
    StartWithDevice();
    panel.panel().Log->SetChecked(true);
    GeneratorState.Mode = genmode::Sine;
    const auto g = test::ReadGenerator(Apply());
    EXPECT_EQ(g.frequency->flags, 2);
    EXPECT_EQ(g.frequency->increment, 0u);
    EXPECT_EQ(g.frequency->dwell, 100000u);
}

TEST_F(GeneratorPackets, OutputOffSendsTheFlatLineAndTheOffBlock) {
    StartWithDevice();
    GeneratorState.Mode = genmode::Sine;
    GeneratorState.OutputOff = 1;
    GeneratorState.SweepRun = 0;
    dev.ClearRecord();
    generatorWindow->OnApplyTimer();
    const auto packets = Packets();
    ASSERT_EQ(test::PacketOrder(packets), "WCK");
    EXPECT_EQ(packets[0].data, Bytes(512, 0x80));
    EXPECT_EQ(packets[1].data, (Bytes{0x80, 0x00, 0x03, 0x07}));
}

TEST_F(GeneratorPackets, WhileTheDebounceRunsTheWaveformIsFlat) {
    StartWithDevice();
    GeneratorState.Mode = genmode::Sine;
    Apply();
    dev.ClearRecord();
    panel.panel().amplitudeSlider->SetPosition(192);  // 6 Vpp
    auto packets = Packets();
    ASSERT_EQ(test::PacketOrder(packets), "CKW");
    EXPECT_EQ(packets[0].data[0], gen::AmplitudeCode(6.0));
    EXPECT_EQ(packets[2].data, Bytes(512, 0x7F));
    // The full apply follows 1000 ms after the last change.
    dev.ClearRecord();
    p.app().RunFor(1000);
    packets = Packets();
    ASSERT_EQ(test::PacketOrder(packets), "CWFK");
    EXPECT_NE(packets[1].data, Bytes(512, 0x7F));
}

TEST_F(GeneratorPackets, APendingOffsetStillLetsAnImmediateApplySendEverything) {
    StartWithDevice();
    GeneratorState.Mode = genmode::Sine;
    Apply();
    panel.panel().offsetSlider->SetPosition(100);  // offset edit, waits for the debounce
    ASSERT_EQ(GeneratorState.OffsetChanged, 1);
    dev.ClearRecord();
    GeneratorState.Frequency.Value = 2500;
    generatorWindow->OnRange5kClick();  // 5k, applied at once
    const auto packets = Packets();
    ASSERT_EQ(test::PacketOrder(packets), "CWFK");
    const auto g = test::ReadGenerator(packets);
    EXPECT_EQ(g.RangeCode(), 6);
    EXPECT_EQ(g.frequency->tuningWord, gen::TuningWord(2500));
    EXPECT_EQ(GeneratorState.OffsetChanged, 0);
    EXPECT_EQ(GeneratorState.OffsetCode, 155);
}

// The offset is in no packet: once its debounce ends, the control block and
// the commit go out, the waveform and the frequency the device holds stay.
// A change of either meanwhile, even the flat line of an amplitude move,
// sends the whole sequence.
TEST_F(GeneratorPackets, AnOffsetChangeAloneSendsTheControlBlockOnly) {
    StartWithDevice();
    GeneratorState.Mode = genmode::Sine;
    ASSERT_EQ(test::PacketOrder(Apply()), "CWFK");
    const std::int32_t dwell = GeneratorState.Dwell;
    dev.ClearRecord();
    panel.panel().offsetSlider->SetPosition(100);
    EXPECT_TRUE(Packets().empty()) << "the offset waits for the debounce";
    p.app().RunFor(1000);
    auto packets = Packets();
    ASSERT_EQ(test::PacketOrder(packets), "CK");
    EXPECT_EQ(packets[0].data, (Bytes{125, 0x4F, 0x23, 0x08}));
    EXPECT_EQ(GeneratorState.OffsetChanged, 0);
    EXPECT_EQ(GeneratorState.Dwell, dwell);

    // The amplitude moved while the offset waited: the device shows the
    // flat line, so the table goes out again.
    panel.panel().offsetSlider->SetPosition(90);
    panel.panel().amplitudeSlider->SetPosition(160);
    dev.ClearRecord();
    p.app().RunFor(1000);
    packets = Packets();
    ASSERT_EQ(test::PacketOrder(packets), "CWFK");
    EXPECT_NE(packets[1].data, Bytes(512, 0x7F));
    EXPECT_EQ(packets[0].data[0], gen::AmplitudeCode(5.0));
}

TEST_F(GeneratorPackets, NothingGoesOutInDemoModeOrWithoutGenerator) {
    StartWithDevice();
    GeneratorState.Mode = genmode::Sine;
    DeviceLink.Demo = 1;
    EXPECT_TRUE(Apply().empty());
    generatorWindow->Disable();
    EXPECT_TRUE(Packets().empty());
    DeviceLink.Demo = 0;
    GeneratorHardware.Code = 0;
    EXPECT_TRUE(Apply().empty());
}

TEST_F(GeneratorPackets, DuringABodeSweepEveryApplyWaitsItsSettleTime) {
    StartWithDevice();
    GeneratorState.Mode = genmode::Sine;
    Acquisition().BeginSweep();
    const auto before = p.app().Now();
    EXPECT_EQ(test::PacketOrder(Apply()), "CWFK");
    EXPECT_GE(p.app().Now() - before, 700);
    EXPECT_EQ(GeneratorState.SettleDone, 1);
    EXPECT_FALSE(generatorWindow->settleTimer->Enabled());
    Acquisition().EndSweep();
}

TEST_F(GeneratorPackets, ClosingSwitchesTheOutputOffBeforeTheDeviceIsClosed) {
    StartWithDevice();
    GeneratorState.Mode = genmode::Sine;
    Apply();
    dev.ClearRecord();
    mainWindow->Close();
    const auto packets = Packets();
    ASSERT_EQ(test::PacketOrder(packets), "CK");
    // Output field and range cleared, the amplitude as it was.
    EXPECT_EQ(packets[0].data, (Bytes{125, 0x00, 0x03, 0x08}));
    ASSERT_FALSE(dev.OutTransfers().empty());
    EXPECT_EQ(dev.OutTransfers().back().bytes, Bytes{0x14});
}
