// The instrument owner's verbs: what each one stores, on which channel, and
// what a reset of the start values keeps.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "common/instrument.h"
#include "tests/support/case_names.h"

namespace {

using scope_settings::Coupling;

// One coupling case: the pressed channel's AC and connected bytes before the call, the kind set,
// and both bytes expected after.
struct CouplingCase {
    std::string name;
    byte acBefore, connectedBefore;
    Coupling kind;
    byte acAfter, connectedAfter;
};
// Lets gtest print the case by its name rather than as raw bytes.
void PrintTo(const CouplingCase& c, std::ostream* os) { *os << c.name; }

class InstrumentCoupling : public ::testing::TestWithParam<CouplingCase> {};

// Both channels: the pressed channel's bytes change as the case says, the
// other channel's stay as they were.
TEST_P(InstrumentCoupling, SetsThePressedChannelOnly) {
    const CouplingCase& c = GetParam();
    // Each case runs on channel 1 and channel 2, each time on a fresh Instrument.
    for (int ch : {1, 2}) {
        SCOPED_TRACE("channel " + std::to_string(ch));
        Instrument in;
        // The ternaries below pick the pressed channel's fields as assignable targets; the other
        // channel is set to AC 1 and connected 0, a pattern the last two checks require to be
        // untouched.
        ScopeStateT& s = in.settings;
        (ch == 1 ? s.Ch1AcCoupled : s.Ch2AcCoupled) = c.acBefore;
        (ch == 1 ? s.Ch1Connected : s.Ch2Connected) = c.connectedBefore;
        (ch == 1 ? s.Ch2AcCoupled : s.Ch1AcCoupled) = 1;
        (ch == 1 ? s.Ch2Connected : s.Ch1Connected) = 0;
        in.SetCoupling(ch, c.kind);
        EXPECT_EQ(ch == 1 ? s.Ch1AcCoupled : s.Ch2AcCoupled, c.acAfter);
        EXPECT_EQ(ch == 1 ? s.Ch1Connected : s.Ch2Connected, c.connectedAfter);
        EXPECT_EQ(ch == 1 ? s.Ch2AcCoupled : s.Ch1AcCoupled, 1);
        EXPECT_EQ(ch == 1 ? s.Ch2Connected : s.Ch1Connected, 0);
    }
}

// Ac sets both bytes to 1, Dc clears AC and sets connected, Gnd clears connected and keeps AC, and
// None leaves both; for example DcFromAc goes from 1,1 to 0,1.
const CouplingCase kCouplingCases[] = {
    {"AcConnectsAGroundedDcInput", 0, 0, Coupling::Ac, 1, 1},
    {"DcFromAc", 1, 1, Coupling::Dc, 0, 1},
    {"GndKeepsTheAcBit", 1, 1, Coupling::Gnd, 1, 0},
    {"GndFromDc", 0, 1, Coupling::Gnd, 0, 0},
    {"NoneChangesNothing", 1, 0, Coupling::None, 1, 0},
};
// test::ByName names each instance after its case, so a failure names the coupling case.
INSTANTIATE_TEST_SUITE_P(Kinds, InstrumentCoupling, ::testing::ValuesIn(kCouplingCases), test::ByName{});

// A per-channel verb with a value, and where that value lands.
struct ChannelVerbCase {
    std::string name;
    // apply runs the verb on the given channel; read returns the field it should change.
    std::function<void(Instrument&, int channel)> apply;
    // Reads return double so one table covers byte, integer and floating fields.
    std::function<double(const Instrument&, int channel)> read;
    double expected;
};
void PrintTo(const ChannelVerbCase& c, std::ostream* os) { *os << c.name; }

class InstrumentChannelVerb : public ::testing::TestWithParam<ChannelVerbCase> {};

TEST_P(InstrumentChannelVerb, ChangesItsOwnChannelAndNotTheOther) {
    const ChannelVerbCase& c = GetParam();
    for (int ch : {1, 2}) {
        SCOPED_TRACE("channel " + std::to_string(ch));
        Instrument in;
        // Maps channel 1 to 2 and 2 to 1.
        const int other = 3 - ch;
        // The other channel's value is read before the verb and compared exactly afterwards.
        const double otherBefore = c.read(in, other);
        c.apply(in, ch);
        EXPECT_EQ(c.read(in, ch), c.expected);
        EXPECT_EQ(c.read(in, other), otherBefore);
    }
}

// Some verbs appear twice, once per field they write; SetVoltsPerDiv(ch, 13, -4) stores the code
// 13 in the settings and -4 as the range term.
const ChannelVerbCase kChannelVerbCases[] = {
    {"VoltsPerDivCode", [](Instrument& in, int ch) { in.SetVoltsPerDiv(ch, 13, -4); },
     [](const Instrument& in, int ch) { return double(ch == 1 ? in.settings.Ch1VoltsPerDiv : in.settings.Ch2VoltsPerDiv); },
     13},
    {"VoltsPerDivRangeTerm", [](Instrument& in, int ch) { in.SetVoltsPerDiv(ch, 13, -4); },
     [](const Instrument& in, int ch) { return double(ch == 1 ? in.offsetTerms.Ch1Range : in.offsetTerms.Ch2Range); },
     -4},
    {"ProbeFactor", [](Instrument& in, int ch) { in.SetProbe(ch, 10, 20); },
     [](const Instrument& in, int ch) { return ch == 1 ? in.probeScale.Ch1Factor : in.probeScale.Ch2Factor; }, 10},
    {"ProbeGain", [](Instrument& in, int ch) { in.SetProbe(ch, 10, 20); },
     [](const Instrument& in, int ch) { return ch == 1 ? in.probeScale.Ch1GainDb : in.probeScale.Ch2GainDb; }, 20},
    {"ProbeFactorAlone", [](Instrument& in, int ch) { in.SetProbeFactor(ch, 10); },
     [](const Instrument& in, int ch) { return ch == 1 ? in.probeScale.Ch1Factor : in.probeScale.Ch2Factor; }, 10},
    // The effective offset is the calibrated offset (124 at start) plus the
    // position term.
    {"EffectiveOffset",
     [](Instrument& in, int ch) {
         // Only the position term is set here; the effective offset changes only once
         // UpdateEffectiveOffset runs, giving 124 + 9 = 133.
         in.SetPositionTerm(ch, 9);
         in.UpdateEffectiveOffset(ch);
     },
     [](const Instrument& in, int ch) { return double(ch == 1 ? in.effectiveOffsets.Ch1 : in.effectiveOffsets.Ch2); },
     124 + 9},
    {"CalibratedOffset", [](Instrument& in, int ch) { in.SetCalibratedOffset(ch, 77); },
     [](const Instrument& in, int ch) {
         // The calibrated offset lives in the calibration block, apart from the offset terms.
         return double(ch == 1 ? in.calibration.Ch1OffsetAt3V : in.calibration.Ch2OffsetAt3V);
     },
     77},
    {"GroundLevel", [](Instrument& in, int ch) { in.SetGroundLevel(ch, 40); },
     [](const Instrument& in, int ch) { return double(ch == 1 ? in.groundLevel.Ch1 : in.groundLevel.Ch2); }, 40},
    {"ComputedGroundLevel", [](Instrument& in, int ch) { in.SetComputedGroundLevel(ch, 41); },
     [](const Instrument& in, int ch) {
         // The computed ground level is a field of its own beside the plain one set by
         // SetGroundLevel.
         return double(ch == 1 ? in.groundLevel.Ch1Computed : in.groundLevel.Ch2Computed);
     },
     41},
    {"ScopeChannelOff", [](Instrument& in, int ch) { in.SetScopeChannelOn(ch, 0); },
     [](const Instrument& in, int ch) { return double(ch == 1 ? in.scopeChannelsOn.Ch1 : in.scopeChannelsOn.Ch2); }, 0},
    {"RecorderChannelOff", [](Instrument& in, int ch) { in.SetRecorderChannelOn(ch, 0); },
     [](const Instrument& in, int ch) {
         // Recorder channel switches are separate from the scope's, which the next reset test
         // relies on.
         return double(ch == 1 ? in.recorderChannelsOn.Ch1 : in.recorderChannelsOn.Ch2);
     },
     0},
};
INSTANTIATE_TEST_SUITE_P(Verbs, InstrumentChannelVerb, ::testing::ValuesIn(kChannelVerbCases), test::ByName{});

// Fast terms are copied into the working Ch1Timebase and Ch2Timebase, recorder terms replace them,
// and UseFastTimebaseTerms(false) zeroes both.
TEST(InstrumentTimebaseTerms, FastRecorderOrNone) {
    Instrument in;
    in.offsetTerms.Ch1TimebaseFast = 3;
    in.offsetTerms.Ch2TimebaseFast = -2;
    in.offsetTerms.Ch1TimebaseRec = 5;
    in.offsetTerms.Ch2TimebaseRec = 6;
    in.UseFastTimebaseTerms(true);
    EXPECT_EQ(in.offsetTerms.Ch1Timebase, 3);
    EXPECT_EQ(in.offsetTerms.Ch2Timebase, -2);
    in.UseRecorderTimebaseTerms();
    EXPECT_EQ(in.offsetTerms.Ch1Timebase, 5);
    EXPECT_EQ(in.offsetTerms.Ch2Timebase, 6);
    in.UseFastTimebaseTerms(false);
    EXPECT_EQ(in.offsetTerms.Ch1Timebase, 0);
    EXPECT_EQ(in.offsetTerms.Ch2Timebase, 0);
}

// A data file's ground levels are forgotten by marking CH1's as absent; the
// readers look at CH1 alone.
TEST(InstrumentGroundLevelFromFile, ForgettingMarksChannelOneAbsent) {
    Instrument in;
    in.SetGroundLevelsFromFile(90, 91);
    EXPECT_EQ(in.groundLevel.Ch1FromFile, 90);
    EXPECT_EQ(in.groundLevel.Ch2FromFile, 91);
    in.ForgetGroundLevelFromFile();
    // Only CH1 is compared with a default GroundLevelT; CH2's file value is not checked.
    EXPECT_EQ(in.groundLevel.Ch1FromFile, GroundLevelT{}.Ch1FromFile);
}

// The main window's creation puts the settings, the command step, the
// ground levels and the scope's channel switches back to their start
// values; what calibration, the settings file and the recorder set stays.
TEST(InstrumentResetStartValues, ResetsTheSettingsAndKeepsCalibrationProbesAndTerms) {
    // Each call below moves a value away from its start, in both the group that the reset restores
    // and the group it keeps.
    Instrument in;
    in.SetVoltsPerDiv(1, 13, 7);
    in.SetTimebase(50, 0, 1);
    in.SetTriggerMode(0x00);
    in.SetHandshake(1, 1);
    in.SetGroundLevel(2, 30);
    in.SetScopeChannelsOn(0, 0);
    in.SetCalibratedOffsets(100, 101);
    in.SetPositionTerm(1, 8);
    // Computes CH1's effective offset now: calibrated 100 plus position 8 gives 108, which the
    // reset must keep.
    in.UpdateEffectiveOffset(1);
    in.SetProbe(2, 10, 20);
    in.SetRecorderChannelsOn(0, 1);
    // Stores a built settings block alongside the settings; the reset must leave this block as it
    // is.
    in.KeepBuiltSettings(in.settings, ScopeSettingsBlockT{1, 2, 3, 4, 5, 6, 7});

    in.ResetStartValues();

    // A default-constructed Instrument supplies the start values to compare with.
    const Instrument start;
    EXPECT_EQ(in.settings.Ch1VoltsPerDiv, start.settings.Ch1VoltsPerDiv);
    EXPECT_EQ(in.settings.TimebaseCode, start.settings.TimebaseCode);
    EXPECT_EQ(in.settings.TimeDivValue, start.settings.TimeDivValue);
    EXPECT_EQ(in.settings.TriggerMode, start.settings.TriggerMode);
    // The command step and its armed flag go back to 0.
    EXPECT_EQ(in.handshake.Step, 0);
    EXPECT_EQ(in.handshake.Armed, 0);
    EXPECT_EQ(in.groundLevel.Ch2, start.groundLevel.Ch2);
    // Both scope channels are switched on again after SetScopeChannelsOn(0, 0).
    EXPECT_EQ(in.scopeChannelsOn.Ch1, 1);
    EXPECT_EQ(in.scopeChannelsOn.Ch2, 1);

    // From here on the checks cover what the reset keeps: calibration, offset terms, the effective
    // offset, probes, recorder switches and the settings block.
    EXPECT_EQ(in.calibration.Ch1OffsetAt3V, 100);
    EXPECT_EQ(in.calibration.Ch2OffsetAt3V, 101);
    EXPECT_EQ(in.offsetTerms.Ch1Range, 7);
    EXPECT_EQ(in.offsetTerms.Ch1Position, 8);
    EXPECT_EQ(in.effectiveOffsets.Ch1, 108);
    EXPECT_EQ(in.probeScale.Ch2Factor, 10);
    // Unlike the scope's switches, the recorder's stay as set.
    EXPECT_EQ(in.recorderChannelsOn.Ch1, 0);
    EXPECT_EQ(in.settingsBlock, (ScopeSettingsBlockT{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
