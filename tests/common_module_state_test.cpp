/*
 * Checks module_state's reset. Globals registered through Keep get back the values they held when
 * registered, and those registered through KeepZeroed get back zeroes, on every ResetAll. The
 * second test runs a whole program start-up in demo mode, marks the instrument and each record
 * buffer, and closes the main window. It then expects ResetAll to return all of these shared
 * globals to their start values.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "tests/support/program_fixture.h"

namespace {

int g_counter = 7;
std::string g_name = "start";
std::array<int, 64> g_block{};
// Registration runs during static initialisation, before any test, and records 7 and "start" as
// the start values; kKept exists only to force the calls.
const bool kKept = module_state::Keep(g_counter, g_name) && module_state::KeepZeroed(g_block);

}  // namespace

TEST(ModuleState, ResetReturnsTheValuesOfLoadTimeAfterAnyChanges) {
    g_counter = 1;
    g_counter = 99;
    g_name = "changed";
    g_block.fill(5);
    module_state::ResetAll();
    EXPECT_EQ(g_counter, 7);
    EXPECT_EQ(g_name, "start");
    // ASSERT stops at the first element that is not zero.
    for (int v : g_block) ASSERT_EQ(v, 0);
    // A second reset finds the same start values (they are not consumed).
    g_counter = 3;
    // The start values are kept after use, so a second reset gives 7 again.
    module_state::ResetAll();
    EXPECT_EQ(g_counter, 7);
}

TEST(ModuleState, AProgramThatRanLeavesNoWindowsAndNoInstrumentStateBehind) {
    {
        test::ProgramFixture p;
        p.Start();
        p.ExpectNoHardwareRoad();
        // The fixture expects no hardware path, so start-up takes the demo road checked next.
        p.RunStartup();
        ASSERT_EQ(DeviceLink.Demo, 1);
        ASSERT_TRUE(WorkBlocks.Allocated());
        instrument.settings.TimebaseCode = 5;
        RecordBuffers.HistoryRing[12345] = 7;
        // A mark in every record buffer (the averaging ring is allocated by
        // the start-up).
        ASSERT_FALSE(RecordBuffers.AveragingRing.empty());
        RecordBuffers.DeviceFrame[3] = 1;
        RecordBuffers.Samples[kSampleStoreSize - 1] = 2;
        RecordBuffers.FftInputCh1()[0] = 3;
        RecordBuffers.NoiseRejectRawFrame[4] = 4;
        RecordBuffers.NoiseRejectFrameSlots[3 * kNoiseRejectSlotSize] = 5;
        RecordBuffers.RawFrameCopy[kFrameBytes - 1] = 6;
        // The window is closed and the fixture destroyed before ResetAll runs.
        mainWindow->Close();
    }
    module_state::ResetAll();
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(DeviceLink.Demo, 0);
    EXPECT_EQ(DeviceLink.Failed, 0);
    EXPECT_EQ(instrument.settings.TimebaseCode, ScopeStateT{}.TimebaseCode);
    EXPECT_EQ(RecordBuffers.HistoryRing[12345], 0);
    EXPECT_EQ(RecordBuffers.DeviceFrame[3], 0);
    EXPECT_EQ(RecordBuffers.Samples[kSampleStoreSize - 1], 0);
    EXPECT_EQ(RecordBuffers.FftInput[kChannelSamples], 0);
    EXPECT_EQ(RecordBuffers.NoiseRejectRawFrame[4], 0);
    EXPECT_EQ(RecordBuffers.NoiseRejectFrameSlots[3 * kNoiseRejectSlotSize], 0);
    EXPECT_EQ(RecordBuffers.RawFrameCopy[kFrameBytes - 1], 0);
    EXPECT_TRUE(RecordBuffers.AveragingRing.empty());
    // The work blocks allocated by start-up count as released after the reset.
    EXPECT_FALSE(WorkBlocks.Allocated());
    EXPECT_TRUE(Folders.Data.empty());
}

