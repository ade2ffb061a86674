// The generator's build and apply step, and its packets to the device.
//
// Every transfer goes out through MPUSBWrite as its own packet, and none
// goes out in demo mode or while the device is not open. The send sequences
// also need a present generator (GenHardwareCode > 0). Every sequence goes
// out before its call returns, so nothing waits for one to finish.
#include <cmath>

#include "acquisition/acquisition_controller.h"
#include "common/scope_state.h"
#include "device/usb_link.h"
#include "generator/device_tables.h"
#include "generator/fgen_window.h"
#include "generator/freq_ranges.h"
#include "generator/gen_encoding.h"
#include "generator/gen_panel.h"
#include "generator/gen_state.h"
#include "platform/os/folders.h"
#include "platform/ui/application.h"

namespace {
void Write(const gen::Bytes& bytes, std::uint32_t timeoutMs) {
    if (DemoMode || !DeviceOpen) return;
    std::uint32_t count = 0;
    MPUSBWrite(UsbWriteHandle, bytes.data(), std::uint32_t(bytes.size()), count, timeoutMs);
}

void WriteWaveform(const gen::Bytes& data) {
    Write({gen::kLoadWaveformCommand}, 10);
    Write(data, 100);
}

bool SequenceMaySend() { return GenHardwareCode > 0 && DeviceOpen; }

// Output frequency in Hz of the current value, by the range's unit.
double OutputFrequencyHz() {
    if (GenRangeIndex <= 1) return GenFrequency.Value / 1000;
    if (GenRangeIndex >= 7) return GenFrequency.Value * 1000;
    return GenFrequency.Value;
}

bool LogSweepSelected() { return MainGenPanel.Log && MainGenPanel.Log->Checked(); }
}  // namespace

void ProcessWindowMessages() {
    if (ui::Application::Instance()) ui::App().ProcessPending();
}

void GeneratorWindow::StopDebounce() { applyTimer->SetEnabled(false); }

void GeneratorWindow::RestartDebounce() {
    applyTimer->SetEnabled(false);
    applyTimer->SetEnabled(true);
}

void GeneratorWindow::ComputeControlBlock() {
    GenOutputOnCode = GenOutputOff ? 0 : 2;
    GenSweepPhase = 0;
    GenControlBlock[0] = gen::AmplitudeCode(GenAmplitude);
    GenControlBlock[1] = gen::RangeByte(RangeCode);
    GenControlBlock[2] = gen::OutputByte(GenOutputOnCode, GenSyncMode, GenAmplitudeTrim, GeneratorMode);
    GenControlBlock[3] = gen::SweepByte(GenSweepRun, GenSweepPhase);
}

void GeneratorWindow::BuildAndSendTables() {
    const int mode = GeneratorMode;
    const int passes = mode == genmode::Sweep ? 2 : 1;
    for (int pass = 1; pass <= passes; ++pass) {
        // The master table for this pass.
        if (mode == genmode::Sweep) {
            if (pass == 1)
                BuildSweepMaster();
            else
                BuildSineMaster();
        }
        if (mode == genmode::Square) {
            if (GenDutyPercent != GenDutyBuilt) BuildSquareMaster();
            GenDutyBuilt = GenDutyPercent;
        }
        // Caption and busy image.
        std::string caption = "Function Generator ";
        if (mode == genmode::Library) caption += os::ExtractFileName(GenLibraryFile);
        SetCaption(caption);
        for (GenPanel* p : GenPanels) genpanel::Show(p->frequencyBusyImage, GenFrequencyDisplayOn);
        // Preview scale, then the gain factor for the range.
        gen::TableBuild build;
        build.mode = mode;
        build.rangeIndex = GenRangeIndex;
        build.frequency = GenFrequency.Value;
        build.previewScale = gen::ClampAmplitude(GenAmplitude) / 10 * GenGainFactor;
        GenGainFactor = gen::GainFactorFor(GenRangeIndex, GenFrequency.Value, GenGainFactor);
        build.gain = GenGainFactor;
        build.straightCopy = (mode == genmode::Sweep && pass == 1) || mode == genmode::Dc;
        // The device table and the preview table.
        gen::BuildOutputTables(build, MasterWaveTable.data(), DeviceWaveTable.data(),
                               PreviewOutputTable.data());
        // The previews show the first pass (a sweep's chirp).
        if (pass == 1) {
            DrawMainOutputPreview();
            DrawRecorderOutputPreview();
            ProcessWindowMessages();
        }
    }
    // Control block.
    ComputeControlBlock();
    // Device codes are inverted; square and triangle are delayed.
    gen::InvertTables(mode, DeviceWaveTable.data(), PreviewOutputTable.data());
    if (mode == genmode::Square || mode == genmode::Triangle)
        gen::RotateTables(DeviceWaveTable.data(), PreviewOutputTable.data(), GenRotateScratch.data());
    // Sent to the device, with the output on or off as chosen.
    GeneratorMode = mode;
    if (GenOutputOff == 0)
        SendFullSequence();
    else
        SendOutputOffSequence();
    // The frequency display shows again; the busy image goes.
    for (GenPanel* p : GenPanels) {
        genpanel::Show(p->frequencyDisplay, GenFrequencyDisplayOn);
        genpanel::Show(p->frequencyBusyImage, false);
    }
}

void GeneratorWindow::UpdateControlBlock() {
    ComputeControlBlock();
    if (GenOutputOff == 0) SendControlSequence();
}

void GeneratorWindow::SendFullSequence() {
    if (SequenceMaySend() && GenOffsetChanged == 0) {
        SendControlBlock();
        SendWaveformTable();
        SendFrequencyBlock();
        SendCommit();
    }
    if (Acquisition().SweepRunning()) {
        GenSettleDone = 0;
        settleTimer->SetEnabled(true);
        while (!GenSettleDone && ui::Application::Instance() && !ui::App().Terminated())
            ui::App().HandleMessage();
    }
}

void GeneratorWindow::SendOutputOffSequence() {
    if (SequenceMaySend()) {
        GenControlBlock[1] = 0;
        SendControlSequence();
    }
}

void GeneratorWindow::SendControlSequence() {
    if (SequenceMaySend()) {
        SendControlBlock();
        SendCommit();
    }
}

void GeneratorWindow::Disable() {
    if (SequenceMaySend()) {
        GenControlBlock[1] = 0;
        GenOutputOnCode = 0;
        GenControlBlock[2] = byte(gen::TrimBits(GenAmplitudeTrim));
        SendControlSequence();
    }
    DrawMainOutputPreview();
    DrawRecorderOutputPreview();
}

void GeneratorWindow::OnSettleTimer(ui::Object*) {
    settleTimer->SetEnabled(false);
    GenSettleDone = 1;
}

void GeneratorWindow::SetOutputValues(double Frequency, double Offset, double Amplitude) {
    GenFrequency.Value = Frequency;
    const double offset = std::fmax(-5.0, std::fmin(5.0, std::isnan(Offset) ? 0.0 : Offset));
    GenOffsetCode = byte(std::nearbyint(offset * 127 / 5) + 127);
    GenAmplitude = gen::ClampAmplitude(Amplitude);
    StopDebounce();
    if (!(GenFrequency.Value >= GenFrequency.Min)) GenFrequency.Value = GenFrequency.Min;
    if (GenFrequency.Value > GenFrequency.Max) GenFrequency.Value = GenFrequency.Max;
    // The sliders follow the value, so a later range change (whose rule
    // keeps a slider at its end) starts from this value and not from where
    // the sliders were before.
    SetFrequencySliders();
}

// ---- packet senders ----

void GeneratorWindow::SendWaveformTable(ui::Object*) {
    // While a change waits for the debounce, the output shows a flat line.
    WriteWaveform(applyTimer->Enabled() ? gen::FlatWaveformData(0x7F) : gen::WaveformData(DeviceWaveTable.data()));
}

void GeneratorWindow::SendControlBlock(ui::Object*) {
    if (GenOutputOff) {
        GenControlBlock[0] = 0x80;
        GenControlBlock[1] = 0;
        GenControlBlock[3] = byte(GenSweepRun * 8 + 7);
        WriteWaveform(gen::FlatWaveformData(0x80));
    }
    Write(gen::ControlPacket(GenControlBlock), 10);
}

void GeneratorWindow::SendFrequencyBlock(ui::Object*) {
    const bool sweep = GeneratorMode == genmode::Sweep;
    const bool log = LogSweepSelected();
    gen::FrequencyBlock block;
    if (sweep) {
        block.increment = gen::SweepIncrement(GenSweepStart, GenSweepStop, GenSweepTime, log);
        block.dwell = gen::SweepDwell(GenSweepTime, log);
    }
    block.tuningWord = gen::TuningWord(sweep ? GenSweepStart : OutputFrequencyHz());
    block.flags = log ? 2 : 0;
    GenDwell = std::int32_t(block.dwell);
    Write(gen::FrequencyPacket(block), 10);
}

void GeneratorWindow::SendCommit(ui::Object*) { Write({gen::kCommitCommand}, 10); }

// ---- the apply step ----

void GeneratorWindow::OnApplyTimer(ui::Object*) {
    // No further debounce; the VRMS display only for the sine.
    StopDebounce();
    for (GenPanel* p : GenPanels) {
        genpanel::Show(p->vrmsPanel, false);
        genpanel::Show(p->vrmsLabel, false);
    }
    // Each waveform shows the controls it uses on both panels.
    const int mode = GeneratorMode;
    if (mode == genmode::Sine) {
        for (GenPanel* p : GenPanels) {
            genpanel::Show(p->vrmsPanel, true);
            genpanel::Show(p->vrmsLabel, true);
        }
        DrawVrmsText();
    }
    switch (mode) {
        case genmode::Sweep:
            for (GenPanel* p : GenPanels) {
                genpanel::Show(p->sweepPanel, true);
                genpanel::Show(p->noisePanel, false);
                genpanel::Show(p->dcCoverPanel, false);
            }
            break;
        case genmode::Dc:
            for (GenPanel* p : GenPanels) {
                genpanel::Show(p->dcCoverPanel, true);
                genpanel::Show(p->noisePanel, false);
                genpanel::Show(p->sweepPanel, false);
            }
            break;
        default:
            for (GenPanel* p : GenPanels) {
                genpanel::Show(p->noisePanel, false);
                genpanel::Show(p->sweepPanel, false);
                genpanel::Show(p->dcCoverPanel, false);
            }
            if (mode == genmode::None) GenOutputOff = 1;
            break;
    }
    // The frequency, amplitude and offset texts.
    DrawApplyTexts();
    // Build and send. A pending offset change goes out with the full
    // sequence, so a waveform or frequency changed meanwhile is sent too.
    GenOffsetChanged = 0;
    BuildAndSendTables();
}

// ---- display texts ----

void GeneratorWindow::DrawAmplitudeText(double value, const char* label) {
    for (GenPanel* p : GenPanels) {
        genpanel::DrawText(p->amplitudeDisplay, 2, 0, gen::FixedText(value, 2) + "  ");
        genpanel::SetCaption(p->amplitudeUnitLabel, label);
    }
}

void GeneratorWindow::DrawVrmsText() {
    const std::string text = gen::FixedText(GenAmplitude / 2 / std::sqrt(2.0), 2);
    for (GenPanel* p : GenPanels) genpanel::DrawText(p->vrmsDisplay, 2, 0, text);
}

void GeneratorWindow::DrawFrequencyText() {
    const std::string text = gen::FrequencyText(GenFrequency.Value, GenDecimals, GenUnitText);
    for (GenPanel* p : GenPanels) genpanel::DrawText(p->frequencyDisplay, 10, 5, text);
}

void GeneratorWindow::DrawApplyTexts() {
    if (GeneratorMode == genmode::Dc) {
        GenAmplitude = std::fmax(GenAmplitude, 0.4);
        DrawAmplitudeText(GenAmplitude / 2, "Vp");
    } else {
        DrawAmplitudeText(GenAmplitude, "Vpp");
    }
    if (GeneratorMode != genmode::Sweep && GeneratorMode != genmode::Dc) DrawFrequencyText();
    const double offset = std::fmin(5.0, (GenOffsetCode - 127) * 5.0 / 127);
    for (GenPanel* p : GenPanels) genpanel::DrawText(p->offsetDisplay, 4, 0, gen::FixedText(offset, 2) + "  ");
}
