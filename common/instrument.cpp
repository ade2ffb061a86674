/*
 * Writes the Instrument's fields, one verb per change, and picks a channel's field through one
 * helper so each per-channel verb covers both channels in one line. Each verb stores values in
 * place and sends nothing. The only derived value is the effective offset, which changes only when
 * UpdateEffectiveOffset is called.
 */
#include "common/instrument.h"

namespace {
// Channel 1 selects the first reference; every other value, including 0 or 3, selects channel 2's.
template <class T>
T& InstrumentChannelField(int channel, T& ch1, T& ch2) {
    return channel == 1 ? ch1 : ch2;
}
}  // namespace

void Instrument::SetVoltsPerDiv(int channel, VoltsPerDivCode code, std::int32_t rangeTerm) {
    // Setting both in one call keeps the range term paired with the code it belongs to.
    InstrumentChannelField(channel, settings.Ch1VoltsPerDiv, settings.Ch2VoltsPerDiv) = code;
    InstrumentChannelField(channel, offsetTerms.Ch1Range, offsetTerms.Ch2Range) = rangeTerm;
}

void Instrument::SetCoupling(int channel, scope_settings::Coupling kind) {
    using scope_settings::Coupling;
    byte& ac = InstrumentChannelField(channel, settings.Ch1AcCoupled, settings.Ch2AcCoupled);
    byte& connected = InstrumentChannelField(channel, settings.Ch1Connected, settings.Ch2Connected);
    switch (kind) {
        case Coupling::Ac: ac = 1; connected = 1; break;
        case Coupling::Dc: ac = 0; connected = 1; break;
        case Coupling::Gnd: connected = 0; break;
        case Coupling::None: break;
    }
}

void Instrument::SetProbe(int channel, double factor, double gainDb) {
    InstrumentChannelField(channel, probeScale.Ch1Factor, probeScale.Ch2Factor) = factor;
    // Factor and gain in dB are stored as given; SetProbeFactor leaves the gain alone.
    InstrumentChannelField(channel, probeScale.Ch1GainDb, probeScale.Ch2GainDb) = gainDb;
}

void Instrument::SetProbeFactor(int channel, double factor) {
    InstrumentChannelField(channel, probeScale.Ch1Factor, probeScale.Ch2Factor) = factor;
}

void Instrument::SetPositionTerm(int channel, std::int32_t term) {
    InstrumentChannelField(channel, offsetTerms.Ch1Position, offsetTerms.Ch2Position) = term;
}

// The setters do not update this value, so call it after changing the calibrated offset or
// position term. For example, an offset of 100 at 3 V/div and a position term of -20 give 80.
void Instrument::UpdateEffectiveOffset(int channel) {
    InstrumentChannelField(channel, effectiveOffsets.Ch1, effectiveOffsets.Ch2) =
        InstrumentChannelField(channel, calibration.Ch1OffsetAt3V, calibration.Ch2OffsetAt3V) +
        InstrumentChannelField(channel, offsetTerms.Ch1Position, offsetTerms.Ch2Position);
}

void Instrument::SetTimebase(::TimeDivValue timeDiv, ::TimebaseCode code, std::uint16_t sampleStep) {
    settings.TimeDivValue = timeDiv;
    settings.TimebaseCode = code;
    settings.SampleStep = sampleStep;
}

void Instrument::SetTimebaseCode(::TimebaseCode code) { settings.TimebaseCode = code; }

void Instrument::UseFastTimebaseTerms(bool fast) {
    // Turning fast off zeroes the terms in use; the Fast values stay stored for the next switch.
    offsetTerms.Ch1Timebase = fast ? offsetTerms.Ch1TimebaseFast : 0;
    offsetTerms.Ch2Timebase = fast ? offsetTerms.Ch2TimebaseFast : 0;
}

void Instrument::UseRecorderTimebaseTerms() {
    // Copies the recorder's terms over the terms in use; the scope's terms come back only through
    // UseFastTimebaseTerms.
    offsetTerms.Ch1Timebase = offsetTerms.Ch1TimebaseRec;
    offsetTerms.Ch2Timebase = offsetTerms.Ch2TimebaseRec;
}

void Instrument::SetDisplayStretch(std::uint16_t stretch) { settings.DisplayStretch = stretch; }

void Instrument::SetTriggerSource(byte source) { settings.TriggerSource = source; }
void Instrument::SetTriggerEdge(byte edge) { settings.TriggerEdge = edge; }
void Instrument::SetTriggerMode(byte mode) { settings.TriggerMode = mode; }
void Instrument::SetTriggerLevelPosition(byte position) { settings.TriggerLevelPos = position; }
void Instrument::SetTriggerLevel(byte level) { settings.TriggerLevel = level; }

void Instrument::SetRecorderStartCodes() {
    settings.TimebaseCode = 0;
    // 27 is also ScopeStateT's start value for both volts/div codes.
    settings.Ch1VoltsPerDiv = settings.Ch2VoltsPerDiv = 27;
}

void Instrument::KeepBuiltSettings(const ScopeStateT& built, const ScopeSettingsBlockT& block) {
    // Replaces the whole settings struct with the builder's copy, so any field changed between
    // building and keeping is overwritten.
    settings = built;
    settingsBlock = block;
}

void Instrument::SetOffsetDacs(byte ch1, byte ch2) {
    settings.Ch1OffsetDac = ch1;
    settings.Ch2OffsetDac = ch2;
}

void Instrument::SetHandshake(byte step, byte armed) { handshake = {step, armed}; }

void Instrument::SetCalibration(const CalibrationTableT& table) { calibration = table; }

void Instrument::SetCalibratedOffset(int channel, int offset) {
    InstrumentChannelField(channel, calibration.Ch1OffsetAt3V, calibration.Ch2OffsetAt3V) = offset;
}

void Instrument::SetCalibratedOffsets(int ch1, int ch2) {
    // Sets both channels at once; the effective offsets still need UpdateEffectiveOffset.
    calibration.Ch1OffsetAt3V = ch1;
    calibration.Ch2OffsetAt3V = ch2;
}

void Instrument::SetRangeCorrections(int ch1, int ch2) {
    calibration.Ch1OffsetAt1V = ch1;
    calibration.Ch2OffsetAt1V = ch2;
}

void Instrument::SetRangeTerms(std::int32_t ch1, std::int32_t ch2) {
    offsetTerms.Ch1Range = ch1;
    offsetTerms.Ch2Range = ch2;
}

// Zeroes the alternate, recorder and fast terms too, not only those in use.
void Instrument::ClearOffsetTerms() { offsetTerms = OffsetDacTermsT{}; }

void Instrument::SetGroundLevel(int channel, int level) {
    // The level is a sample code; 128 is the start value for both channels.
    InstrumentChannelField(channel, groundLevel.Ch1, groundLevel.Ch2) = level;
}

void Instrument::SetComputedGroundLevel(int channel, int level) {
    InstrumentChannelField(channel, groundLevel.Ch1Computed, groundLevel.Ch2Computed) = level;
}

void Instrument::SetGroundLevelsFromFile(int ch1, int ch2) {
    groundLevel.Ch1FromFile = ch1;
    groundLevel.Ch2FromFile = ch2;
}

void Instrument::ForgetGroundLevelFromFile() { groundLevel.Ch1FromFile = GroundLevelT{}.Ch1FromFile; }

void Instrument::SetScopeChannelsOn(byte ch1, byte ch2) {
    scopeChannelsOn.Ch1 = ch1;
    scopeChannelsOn.Ch2 = ch2;
}

void Instrument::SetScopeChannelOn(int channel, byte on) {
    InstrumentChannelField(channel, scopeChannelsOn.Ch1, scopeChannelsOn.Ch2) = on;
}

void Instrument::SetRecorderChannelsOn(byte ch1, byte ch2) {
    recorderChannelsOn.Ch1 = ch1;
    recorderChannelsOn.Ch2 = ch2;
}

void Instrument::SetRecorderChannelOn(int channel, byte on) {
    InstrumentChannelField(channel, recorderChannelsOn.Ch1, recorderChannelsOn.Ch2) = on;
}

// The effective offsets, the recorder channels and the last built settings block also stay as they
// were.
void Instrument::ResetStartValues() {
    settings = ScopeStateT{};
    handshake = AcqHandshakeT{};
    groundLevel = GroundLevelT{};
    scopeChannelsOn = ChannelsOnT{};
}
