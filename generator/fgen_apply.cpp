// The generator's build and apply step, and its packets to the device.
//
// Every transfer goes out through MPUSBWrite as its own packet, and none
// goes out in demo mode or while the device is not open. The send sequences
// also need a present generator (GeneratorHardware.Code > 0). Every sequence goes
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
// False when nothing could go out (demo mode, no device) or the write lost
// the link.
bool Write(const gen::Bytes& bytes, std::uint32_t timeoutMs) {
    if (DeviceLink.Demo || !DeviceLink.Open) return false;
    std::uint32_t count = 0;
    MPUSBWrite(UsbHandles.Write, bytes.data(), std::uint32_t(bytes.size()), count, timeoutMs);
    return DeviceLink.Open != 0;
}

bool WriteWaveform(const gen::Bytes& data) {
    Write({gen::kLoadWaveformCommand}, 10);
    return Write(data, 100);
}

bool SequenceMaySend() { return GeneratorHardware.Code > 0 && DeviceLink.Open; }

// Output frequency in Hz of the current value, by the range's unit.
double OutputFrequencyHz() {
    if (GeneratorState.RangeIndex <= 1) return GeneratorState.Frequency.Value / 1000;
    if (GeneratorState.RangeIndex >= 7) return GeneratorState.Frequency.Value * 1000;
    return GeneratorState.Frequency.Value;
}

bool LogSweepSelected() { return MainGenCopy().Log && MainGenCopy().Log->Checked(); }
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
    GeneratorState.OutputOnCode = GeneratorState.OutputOff ? 0 : 2;
    GeneratorState.SweepPhase = 0;
    GeneratorState.ControlBlock[0] = gen::AmplitudeCode(GeneratorState.Amplitude);
    GeneratorState.ControlBlock[1] = gen::RangeByte(GeneratorState.RangeCode);
    GeneratorState.ControlBlock[2] = gen::OutputByte(GeneratorState.OutputOnCode, GeneratorState.SyncMode, GeneratorState.AmplitudeTrim, GeneratorState.Mode);
    GeneratorState.ControlBlock[3] = gen::SweepByte(GeneratorState.SweepRun, GeneratorState.SweepPhase);
}

void GeneratorWindow::BuildAndSendTables(bool offsetPending) {
    const int mode = GeneratorState.Mode;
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
            if (GeneratorState.DutyPercent != GeneratorState.DutyBuilt) BuildSquareMaster();
            GeneratorState.DutyBuilt = GeneratorState.DutyPercent;
        }
        // Caption and busy image.
        std::string caption = "Function Generator ";
        if (mode == genmode::Library) caption += os::ExtractFileName(GeneratorState.LibraryFile);
        SetCaption(caption);
        for (GenPanel* p : GenPanels()) genpanel::Show(p->frequencyBusyImage, GeneratorState.FrequencyDisplayOn);
        // Preview scale, then the gain factor for the range.
        gen::TableBuild build;
        build.mode = mode;
        build.rangeIndex = GeneratorState.RangeIndex;
        build.frequency = GeneratorState.Frequency.Value;
        build.previewScale = gen::ClampAmplitude(GeneratorState.Amplitude) / 10 * GeneratorState.GainFactor;
        GeneratorState.GainFactor = gen::GainFactorFor(GeneratorState.RangeIndex, GeneratorState.Frequency.Value, GeneratorState.GainFactor);
        build.gain = GeneratorState.GainFactor;
        build.straightCopy = (mode == genmode::Sweep && pass == 1) || mode == genmode::Dc;
        // The device table and the preview table.
        gen::BuildOutputTables(build, GeneratorTables.MasterWave.data(), GeneratorTables.DeviceWave.data(),
                               GeneratorTables.PreviewOutput.data());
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
    gen::InvertTables(mode, GeneratorTables.DeviceWave.data(), GeneratorTables.PreviewOutput.data());
    if (mode == genmode::Square || mode == genmode::Triangle)
        gen::RotateTables(GeneratorTables.DeviceWave.data(), GeneratorTables.PreviewOutput.data(), GeneratorTables.RotateScratch.data());
    // Sent to the device, with the output on or off as chosen.
    GeneratorState.Mode = mode;
    if (GeneratorState.OutputOff == 0)
        SendFullSequence(offsetPending);
    else
        SendOutputOffSequence();
    // The frequency display shows again; the busy image goes.
    for (GenPanel* p : GenPanels()) {
        genpanel::Show(p->frequencyDisplay, GeneratorState.FrequencyDisplayOn);
        genpanel::Show(p->frequencyBusyImage, false);
    }
}

void GeneratorWindow::UpdateControlBlock() {
    ComputeControlBlock();
    if (GeneratorState.OutputOff == 0) SendControlSequence();
}

void GeneratorWindow::SendFullSequence(bool offsetPending) {
    // An offset change alone leaves the waveform and the frequency as the
    // device holds them: the control block and the commit go out. Anything
    // else changed meanwhile goes out whole.
    std::int32_t dwell = 0;
    const bool onlyTheOffset = offsetPending && WaveformPacketData() == lastWaveformSent_ &&
                               FrequencyPacketNow(dwell) == lastFrequencySent_;
    if (SequenceMaySend()) {
        SendControlBlock();
        if (!onlyTheOffset) {
            SendWaveformTable();
            SendFrequencyBlock();
        }
        SendCommit();
    }
    if (Acquisition().SweepRunning()) {
        GeneratorState.SettleDone = 0;
        settleTimer->SetEnabled(true);
        while (!GeneratorState.SettleDone && ui::Application::Instance() && !ui::App().Terminated())
            ui::App().HandleMessage();
    }
}

void GeneratorWindow::SendOutputOffSequence() {
    if (SequenceMaySend()) {
        GeneratorState.ControlBlock[1] = 0;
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
        GeneratorState.ControlBlock[1] = 0;
        GeneratorState.OutputOnCode = 0;
        GeneratorState.ControlBlock[2] = byte(gen::TrimBits(GeneratorState.AmplitudeTrim));
        SendControlSequence();
    }
    DrawMainOutputPreview();
    DrawRecorderOutputPreview();
}

void GeneratorWindow::OnSettleTimer(ui::Object*) {
    settleTimer->SetEnabled(false);
    GeneratorState.SettleDone = 1;
}

void GeneratorWindow::SetOutputValues(double Frequency, double Offset, double Amplitude) {
    GeneratorState.Frequency.Value = Frequency;
    const double offset = std::fmax(-5.0, std::fmin(5.0, std::isnan(Offset) ? 0.0 : Offset));
    GeneratorState.OffsetCode = byte(std::nearbyint(offset * 127 / 5) + 127);
    GeneratorState.Amplitude = gen::ClampAmplitude(Amplitude);
    StopDebounce();
    if (!(GeneratorState.Frequency.Value >= GeneratorState.Frequency.Min)) GeneratorState.Frequency.Value = GeneratorState.Frequency.Min;
    if (GeneratorState.Frequency.Value > GeneratorState.Frequency.Max) GeneratorState.Frequency.Value = GeneratorState.Frequency.Max;
    // The sliders follow the value, so a later range change (whose rule
    // keeps a slider at its end) starts from this value and not from where
    // the sliders were before.
    SetFrequencySliders();
}

// ---- packet senders ----

gen::Bytes GeneratorWindow::WaveformPacketData() const {
    // While a change waits for the debounce, the output shows a flat line.
    return applyTimer->Enabled() ? gen::FlatWaveformData(0x7F) : gen::WaveformData(GeneratorTables.DeviceWave.data());
}

void GeneratorWindow::SendWaveformTable(ui::Object*) {
    gen::Bytes data = WaveformPacketData();
    if (WriteWaveform(data)) lastWaveformSent_ = std::move(data);
}

void GeneratorWindow::SendControlBlock(ui::Object*) {
    if (GeneratorState.OutputOff) {
        GeneratorState.ControlBlock[0] = 0x80;
        GeneratorState.ControlBlock[1] = 0;
        GeneratorState.ControlBlock[3] = byte(GeneratorState.SweepRun * 8 + 7);
        if (WriteWaveform(gen::FlatWaveformData(0x80))) lastWaveformSent_ = gen::FlatWaveformData(0x80);
    }
    Write(gen::ControlPacket(GeneratorState.ControlBlock), 10);
}

gen::Bytes GeneratorWindow::FrequencyPacketNow(std::int32_t& dwell) const {
    const bool sweep = GeneratorState.Mode == genmode::Sweep;
    const bool log = LogSweepSelected();
    gen::FrequencyBlock block;
    if (sweep) {
        block.increment = gen::SweepIncrement(GeneratorState.SweepStart, GeneratorState.SweepStop, GeneratorState.SweepTime, log);
        block.dwell = gen::SweepDwell(GeneratorState.SweepTime, log);
    }
    block.tuningWord = gen::TuningWord(sweep ? GeneratorState.SweepStart : OutputFrequencyHz());
    block.flags = log ? 2 : 0;
    dwell = std::int32_t(block.dwell);
    return gen::FrequencyPacket(block);
}

void GeneratorWindow::SendFrequencyBlock(ui::Object*) {
    std::int32_t dwell = 0;
    gen::Bytes packet = FrequencyPacketNow(dwell);
    GeneratorState.Dwell = dwell;
    if (Write(packet, 10)) lastFrequencySent_ = std::move(packet);
}

void GeneratorWindow::SendCommit(ui::Object*) { Write({gen::kCommitCommand}, 10); }

// ---- the apply step ----

void GeneratorWindow::OnApplyTimer(ui::Object*) {
    // No further debounce; the VRMS display only for the sine.
    StopDebounce();
    for (GenPanel* p : GenPanels()) {
        genpanel::Show(p->vrmsPanel, false);
        genpanel::Show(p->vrmsLabel, false);
    }
    // Each waveform shows the controls it uses on both panels.
    const int mode = GeneratorState.Mode;
    if (mode == genmode::Sine) {
        for (GenPanel* p : GenPanels()) {
            genpanel::Show(p->vrmsPanel, true);
            genpanel::Show(p->vrmsLabel, true);
        }
        DrawVrmsText();
    }
    switch (mode) {
        case genmode::Sweep:
            for (GenPanel* p : GenPanels()) {
                genpanel::Show(p->sweepPanel, true);
                genpanel::Show(p->noisePanel, false);
                genpanel::Show(p->dcCoverPanel, false);
            }
            break;
        case genmode::Dc:
            for (GenPanel* p : GenPanels()) {
                genpanel::Show(p->dcCoverPanel, true);
                genpanel::Show(p->noisePanel, false);
                genpanel::Show(p->sweepPanel, false);
            }
            break;
        default:
            for (GenPanel* p : GenPanels()) {
                genpanel::Show(p->noisePanel, false);
                genpanel::Show(p->sweepPanel, false);
                genpanel::Show(p->dcCoverPanel, false);
            }
            if (mode == genmode::None) GeneratorState.OutputOff = 1;
            break;
    }
    // The frequency, amplitude and offset texts.
    DrawApplyTexts();
    // Build and send. A pending offset change alone sends the control block;
    // with a waveform or frequency changed meanwhile the whole sequence goes.
    const bool offsetPending = GeneratorState.OffsetChanged != 0;
    GeneratorState.OffsetChanged = 0;
    BuildAndSendTables(offsetPending);
}

// ---- display texts ----

void GeneratorWindow::DrawAmplitudeText(double value, const char* label) {
    for (GenPanel* p : GenPanels()) {
        genpanel::DrawText(p->amplitudeDisplay, 2, 0, gen::FixedText(value, 2) + "  ");
        genpanel::SetCaption(p->amplitudeUnitLabel, label);
    }
}

void GeneratorWindow::DrawVrmsText() {
    const std::string text = gen::FixedText(GeneratorState.Amplitude / 2 / std::sqrt(2.0), 2);
    for (GenPanel* p : GenPanels()) genpanel::DrawText(p->vrmsDisplay, 2, 0, text);
}

void GeneratorWindow::DrawFrequencyText() {
    const std::string text = gen::FrequencyText(GeneratorState.Frequency.Value, GeneratorState.Decimals, GeneratorState.UnitText);
    for (GenPanel* p : GenPanels()) genpanel::DrawText(p->frequencyDisplay, 10, 5, text);
}

void GeneratorWindow::DrawApplyTexts() {
    if (GeneratorState.Mode == genmode::Dc) {
        GeneratorState.Amplitude = std::fmax(GeneratorState.Amplitude, 0.4);
        DrawAmplitudeText(GeneratorState.Amplitude / 2, "Vp");
    } else {
        DrawAmplitudeText(GeneratorState.Amplitude, "Vpp");
    }
    if (GeneratorState.Mode != genmode::Sweep && GeneratorState.Mode != genmode::Dc) DrawFrequencyText();
    const double offset = std::fmin(5.0, (GeneratorState.OffsetCode - 127) * 5.0 / 127);
    for (GenPanel* p : GenPanels()) genpanel::DrawText(p->offsetDisplay, 4, 0, gen::FixedText(offset, 2) + "  ");
}
