// The history bar (which ring column each position shows, the replayed
// record's trace, text and measurement), its pop-up menu (Clear, Save,
// Open, Hide, Show Hint), the "History" panel, and the history file
// reader under bad and random input.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engine_calls.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/history.h"
#include "scope/panel/measure.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"
#include "tests/support/acquisition_fixture.h"
#include "tests/support/front_panel_fixture.h"
#include "tests/support/program_fixture.h"
#include "tests/support/start_state.h"

namespace fs = std::filesystem;

namespace {

// The code a column holds for sample i: its CH1 half sits on a level
// peculiar to the column, its CH2 half on another, and the extra entry
// carries the column's number.
byte CodeOf(int i, int column) {
    // The last entry holds the column number modulo 251, which always fits in a byte.
    if (i == kSampleStoreSize - 1) return byte(column % 251);
    // From kChannelSamples up to the last-but-one entry the level is 40 to 189; the replay test
    // draws and measures this half as CH1.
    if (i >= kChannelSamples) return byte(40 + column % 150);
    // The first kChannelSamples entries lie between 81 and 200.
    return byte(200 - column % 120);
}

// Every column of the ring is filled, so any bar position shows a known record.
void FillRing() {
    for (int c = 0; c < kHistoryColumns; ++c)
        for (int i = 0; i < kSampleStoreSize; ++i)
            RecordBuffers.HistoryRecord(c)[i] = CodeOf(i, c);
}

// Before each test the fixture resets the colours and the math mode, clears the main picture,
// fills the ring and marks acquisition idle. Pixel colours can then be compared with the default
// CH1, CH2 and background colours.
class HistoryBar : private test::StartState, public test::FrontPanelTest {
protected:
    HistoryBar() {
        UserColors.Scope = ScopeColorsT{};
        ScopeView.Math = MathModeT{};
        DeriveDisplayColours(false);
        // A clear is requested, then carried out on MainPicture, so the only drawn pixels are
        // those made in the test.
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
        FillRing();
        Acquisition().MarkIdle();
    }
    // Moves the bar as a user does (its change event runs).
    void Move(int p) { mainWindow->historyBar->SetPosition(p); }
    // The column whose record RecordBuffers.Samples now holds, read off the extra entry.
    int ShownColumnMark() const { return RecordBuffers.Samples[kSampleStoreSize - 1]; }
    std::string Path(const std::string& name) { return program.home().Path() + "/Documents/" + name; }
    ui::Color At(int x, int y) { return mainWindow->scopeImage->Picture().At(x, y); }
    std::string Status() const { return mainWindow->statusLabel->Caption(); }
    // The whole ring is copied, so that comparing before and after shows whether any byte changed.
    std::vector<byte> RingSnapshot() const { return {RecordBuffers.HistoryRing.begin(), RecordBuffers.HistoryRing.end()}; }
    // Pixel checks are offsets from the picture origin; a row of Y() + 255 - code places code 255
    // at the top and code 0 at Y() + 255.
    int X() const { return MainPicture.Origin.X; }
    int Y() const { return MainPicture.Origin.Y; }
};

// ---- which column each position shows ----

struct MapCase {
    const char* name;
    // These are the ring's write index, a bar position from 0 to 1000, and the column that
    // position must show.
    int writeIndex, position, column;
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class HistoryMapping : public HistoryBar, public ::testing::WithParamInterface<MapCase> {};

TEST_P(HistoryMapping, PositionShowsItsColumn) {
    const MapCase c = GetParam();
    // The cases fit column = (writeIndex + position) % 1001. For example, writeIndex 5 and
    // position 996 give 1001 % 1001 = 0, and writeIndex 1000 with position 1000 gives 2000 % 1001
    // = 999.
    EXPECT_EQ(HistoryColumnAt(c.position, c.writeIndex, 1000), c.column);
    RecordPipeline.History.WriteIndex = c.writeIndex;
    // The bar is first put at another position, so the following Move is always a real change.
    mainWindow->historyBar->SetPosition(c.position == 500 ? 499 : 500);
    Move(c.position);
    EXPECT_EQ(RecordPipeline.History.ShownIndex, c.column);
    EXPECT_EQ(ShownColumnMark(), c.column % 251);
    // One sample from each half is compared as well, so the record is checked as a whole and not
    // only its mark.
    EXPECT_EQ(RecordBuffers.Samples[kChannelSamples + 7], CodeOf(kChannelSamples + 7, c.column));
    EXPECT_EQ(RecordBuffers.Samples[3], CodeOf(3, c.column));
}

INSTANTIATE_TEST_SUITE_P(
    Ring, HistoryMapping,
    ::testing::Values(MapCase{"FreshRingNewestIsLastColumn", 0, 1000, 1000},
                      MapCase{"FreshRingOldestIsFirstColumn", 0, 0, 0},
                      MapCase{"NewestIsBeforeTheWriteIndex", 5, 1000, 4},
                      MapCase{"WrapsToTheLastColumn", 5, 995, 1000},
                      MapCase{"OldestIsTheWriteIndex", 5, 0, 5},
                      MapCase{"FirstPositionAfterTheWrap", 5, 996, 0},
                      MapCase{"LastColumnWrittenNext", 1000, 0, 1000},
                      MapCase{"LastColumnWrittenNextNewest", 1000, 1000, 999}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- replay ----

TEST_F(HistoryBar, ReplayShowsTheRecordItsNumberAndItsMeasurement) {
    // The RMS readout is switched on so the replay runs with a measurement active.
    ScopeOptions.RmsReadoutOn = 1;
    RecordPipeline.History.WriteIndex = 5;
    // (5 + 990) % 1001 = 995, and the status shows position minus 1000, which is -10.
    Move(990);  // ten records before the newest (column 4): column 995
    const int column = 995;
    EXPECT_EQ(Status(), "Trace: -10");
    // The Big Screen panel's status label shows the same text.
    EXPECT_EQ(bigScreenPanel->statusLabel->Caption(), "Trace: -10");
    // Both channels as stored, in the spectrum input copy too.
    for (int i : {0, 100, 4095, 4096, 6000, 8191}) {
        EXPECT_EQ(RecordBuffers.Samples[i], CodeOf(i, column)) << i;
        EXPECT_EQ(RecordBuffers.FftInput[std::size_t(i)], CodeOf(i, column)) << i;
    }
    // CH1 is a flat line at its code, drawn across the graticule.
    const int ch1Row = Y() + 255 - CodeOf(5000, column);
    const int ch2Row = Y() + 255 - CodeOf(10, column);
    EXPECT_EQ(At(X() + 310, ch1Row), UserColors.Scope.Ch1);
    EXPECT_EQ(At(X() + 310, ch2Row), UserColors.Scope.Ch2);
    // CH1 is recorded as being on screen after the replay.
    EXPECT_EQ(MainPicture.OnScreen.Ch1, 1);
    // Measured again: the mean code of CH1.
    EXPECT_EQ(MeasuredValues.TraceLevel, CodeOf(5000, column));

    // Position 1000 gives (5 + 1000) % 1001 = 4; the row of column 995's trace must be background
    // again.
    Move(1000);  // column 4: the newest
    EXPECT_EQ(Status(), "Trace: 0");
    EXPECT_EQ(At(X() + 310, ch1Row), UserColors.Scope.Background) << "the previous trace is removed";
    EXPECT_EQ(At(X() + 310, Y() + 255 - CodeOf(5000, 4)), UserColors.Scope.Ch1);
    EXPECT_EQ(MeasuredValues.TraceLevel, CodeOf(5000, 4));
}

// SetHistoryBarPositions with BarLive at 0 moves the bar without loading a record, so the samples
// stay 77 and the status is not set to the replay text.
TEST_F(HistoryBar, BarMovedByTheEnginesLoadsNothing) {
    RecordBuffers.Samples.fill(77);
    const byte live = RecordPipeline.History.BarLive;
    RecordPipeline.History.BarLive = 0;
    SetHistoryBarPositions(400);
    // BarLive is put back to its earlier value, because the next tests rely on it.
    RecordPipeline.History.BarLive = live;
    EXPECT_EQ(mainWindow->historyBar->Position(), 400);
    EXPECT_EQ(RecordBuffers.Samples[100], 77);
    EXPECT_NE(Status(), "Trace: -600");
}

TEST_F(HistoryBar, ReplayFeedsTheLevelGrabbersCopyWhenItIsOn) {
    // With the digital grabber on, the replayed record is also copied into RawFrameCopy; the flag
    // is reset at the end because it is shared global state.
    RecordPipeline.DigitalGrabberOn = 1;
    Move(0);
    EXPECT_EQ(RecordBuffers.RawFrameCopy[4100], CodeOf(4100, 0));
    EXPECT_EQ(RecordBuffers.RawFrameCopy[10], CodeOf(10, 0));
    RecordPipeline.DigitalGrabberOn = 0;
}

// ---- pop-up menu ----

TEST_F(HistoryBar, ClearShowsAnEmptyRecordOnTheBottomRail) {
    // The bar is moved away from the newest record first, so the test shows that Clear brings it
    // back.
    RecordPipeline.History.WriteIndex = 300;
    Move(20);
    mainWindow->clearHistoryMenuItem->Click();
    EXPECT_EQ(RecordPipeline.History.WriteIndex, 0);
    // With the write index at 0, position 1000 maps to column 1000, which is consistent with the
    // mapping above.
    EXPECT_EQ(RecordPipeline.History.ShownIndex, 1000);
    EXPECT_EQ(mainWindow->historyBar->Position(), 1000);
    EXPECT_EQ(Status(), "Trace: 0");
    // The first byte, a middle byte and the last byte of the ring are all zero.
    for (std::size_t k : {std::size_t(0), std::size_t(123456), RecordBuffers.HistoryRing.size() - 1}) EXPECT_EQ(RecordBuffers.HistoryRing[k], 0);
    EXPECT_EQ(RecordBuffers.Samples[5000], 0);
    EXPECT_EQ(RecordBuffers.Samples[100], 0);
    // Code 0 is drawn on the frame row under the graticule.
    EXPECT_NE(At(X() + 310, Y() + 255 - CodeOf(5000, 20)), UserColors.Scope.Ch1);
}

// The file starts with the record at the write index and ends with the newest one; opening it
// resets the write index to 0, so the same positions show the same records.
TEST_F(HistoryBar, SaveWritesOldestFirstAndOpenGivesTheSameBarPositions) {
    RecordPipeline.History.WriteIndex = 5;
    const std::string path = Path("ring.hst");
    program.backend().QueueFile(path);
    mainWindow->saveHistoryMenuItem->Click();
    const auto& req = program.backend().fileDialogs.back();
    // These fix the filter, the extension and the suggested name of the save dialog, which opens
    // in the data folder.
    EXPECT_EQ(req.filter, "History file (*.hst)|*.hst|All files (*.*)|*.*");
    EXPECT_EQ(req.defaultExt, "hst");
    EXPECT_EQ(req.fileName, "history1.hst");
    EXPECT_EQ(req.initialDir, Folders.Data);
    const std::string bytes = test::ReadFile(path);
    // 8201193 bytes = 1001 records × 8193 bytes, the offsets used below.
    ASSERT_EQ(bytes.size(), 8201193u);
    for (int r : {0, 1, 995, 996, 1000})
        for (int i : {0, 4095, 4096, 8192}) {
            // File record r holds column (5 + r) % 1001. For example, r = 996 gives column 0 and r
            // = 1000 gives column 4.
            const int column = (5 + r) % 1001;
            ASSERT_EQ(byte(bytes[std::size_t(r) * 8193 + std::size_t(i)]), CodeOf(i, column)) << r << " " << i;
        }
    // No .tmp file is left beside the saved file.
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // Back in: the bar shows the same records at the same positions.
    Move(300);
    std::vector<int> shown;
    for (int p : {0, 1, 500, 999, 1000}) {
        Move(p);
        shown.push_back(ShownColumnMark());
    }
    // The ring and the write index are overwritten, so only a successful read can restore the
    // expected marks.
    std::fill(RecordBuffers.HistoryRing.begin(), RecordBuffers.HistoryRing.end(), byte(9));
    RecordPipeline.History.WriteIndex = 77;
    program.backend().QueueFile(path);
    mainWindow->openHistoryMenuItem->Click();
    EXPECT_EQ(RecordPipeline.History.WriteIndex, 0);
    EXPECT_EQ(mainWindow->historyBar->Position(), 1000);
    // The newest record is file record 1000, which was column (5 + 1000) % 1001 = 4.
    EXPECT_EQ(ShownColumnMark(), 4 % 251) << "the newest record of the file";
    std::vector<int> again;
    for (int p : {0, 1, 500, 999, 1000}) {
        Move(p);
        again.push_back(ShownColumnMark());
    }
    EXPECT_EQ(again, shown);
    // Saved again, the file is the same byte for byte.
    const std::string second = Path("again.hst");
    program.backend().QueueFile(second);
    mainWindow->saveHistoryMenuItem->Click();
    // Saving again gives the same bytes, because the write index is now 0 and records leave in the
    // same order.
    EXPECT_TRUE(test::ReadFile(second) == bytes);
}

TEST_F(HistoryBar, CancelledDialogsChangeNothing) {
    const auto before = RingSnapshot();
    // QueueFile with nullopt answers the dialog as cancelled.
    program.backend().QueueFile(std::nullopt);
    mainWindow->openHistoryMenuItem->Click();
    program.backend().QueueFile(std::nullopt);
    mainWindow->saveHistoryMenuItem->Click();
    EXPECT_TRUE(RingSnapshot() == before);
    EXPECT_TRUE(program.backend().messages.empty());
}

TEST_F(HistoryBar, SaveIntoAMissingFolderIsReportedWithTheFileName) {
    const std::string path = Path("no/such/folder/h.hst");
    program.backend().QueueFile(path);
    // The answer is queued with the path, and the check on messages below shows that exactly one
    // message was shown.
    program.backend().QueueAnswer(ui::mrOk, path);
    mainWindow->saveHistoryMenuItem->Click();
    ASSERT_EQ(program.backend().messages.size(), 1u);
    // No partial file is created at the refused path.
    EXPECT_FALSE(fs::exists(path));
}

struct BadFileCase {
    const char* name;
    long long size;  // -1: a folder, -2: no file at all
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class HistoryBadFile : public HistoryBar, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(HistoryBadFile, IsRefusedWithItsNameAndLeavesEverythingAsItWas) {
    const BadFileCase c = GetParam();
    const std::string path = Path(std::string(c.name) + ".hst");
    // Size -1 makes a folder, a size of 0 or more makes a file of that many 0x11 bytes, and -2
    // creates nothing.
    if (c.size == -1) fs::create_directories(path);
    if (c.size >= 0) test::WriteFile(path, std::string(std::size_t(c.size), '\x11'));
    RecordPipeline.History.WriteIndex = 12;
    // Position 600 with write index 12 shows column 612, and the test checks that it is still
    // shown afterwards.
    Move(600);
    const auto ring = RingSnapshot();
    const auto image = mainWindow->scopeImage->Picture().At(X() + 310, Y() + 100);
    const std::string status = Status();
    program.backend().QueueFile(path);
    program.backend().QueueAnswer(ui::mrOk, path);
    mainWindow->openHistoryMenuItem->Click();
    ASSERT_EQ(program.backend().messages.size(), 1u);
    // The message text must contain the full path of the refused file.
    EXPECT_NE(program.backend().messages[0].text.find(path), std::string::npos);
    EXPECT_TRUE(RingSnapshot() == ring);
    EXPECT_EQ(RecordPipeline.History.WriteIndex, 12);
    EXPECT_EQ(mainWindow->historyBar->Position(), 600);
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(mainWindow->scopeImage->Picture().At(X() + 310, Y() + 100), image);
}

// The sizes are one byte either side of 8201193, one record's worth, and empty.
INSTANTIATE_TEST_SUITE_P(Reader, HistoryBadFile,
                         ::testing::Values(BadFileCase{"Empty", 0}, BadFileCase{"OneByteShort", 8201192},
                                           BadFileCase{"OneByteLong", 8201194}, BadFileCase{"OneRecord", 8193},
                                           BadFileCase{"AFolder", -1}, BadFileCase{"Missing", -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryBar, NoiseOfTheRightSizeLoadsAsCodes) {
    // The fixed seed makes the noise the same on every run.
    std::mt19937 rng(21);
    std::string noise(8201193, '\0');
    for (char& ch : noise) ch = char(rng() & 0xFF);
    const std::string path = Path("noise.hst");
    test::WriteFile(path, noise);
    program.backend().QueueFile(path);
    mainWindow->openHistoryMenuItem->Click();
    EXPECT_TRUE(program.backend().messages.empty());
    // After the open the bar is at 1000, so the shown record is file record 1000, at offset 1000 ×
    // 8193.
    for (int i : {0, 4096, 8192}) EXPECT_EQ(RecordBuffers.Samples[i], byte(noise[1000 * 8193 + std::size_t(i)])) << i;
    // With the write index reset to 0, file record r lands in column r.
    EXPECT_EQ(RecordBuffers.HistoryRecord(3)[777], byte(noise[3 * 8193 + 777]));
}

// ---- bar, panel and hint ----

TEST_F(HistoryBar, PanelShowsTheBarAndHideGivesTheRowBack) {
    EXPECT_FALSE(mainWindow->historyBar->Visible());
    EXPECT_TRUE(mainWindow->displayPanel.historyPanel->Visible());
    // At the start the bar is hidden, the History panel takes its place, and the position bar is
    // 625 wide.
    EXPECT_EQ(mainWindow->horizontalPositionBar->Width(), 625);
    mainWindow->displayPanel.ShowHistoryBar();
    EXPECT_TRUE(mainWindow->historyBar->Visible());
    EXPECT_FALSE(mainWindow->displayPanel.historyPanel->Visible());
    EXPECT_EQ(mainWindow->horizontalPositionBar->Width(), 507);
    // Once the bar is shown, the position bar shrinks to 507 and ends at or before the history
    // bar's left edge.
    EXPECT_LE(mainWindow->horizontalPositionBar->Left() + 507, mainWindow->historyBar->Left());
    mainWindow->hideHistoryBarMenuItem->Click();
    EXPECT_FALSE(mainWindow->historyBar->Visible());
    EXPECT_TRUE(mainWindow->displayPanel.historyPanel->Visible());
    EXPECT_EQ(mainWindow->horizontalPositionBar->Width(), 625);
    // The bar's pop-up menu is the history menu whose items the tests click.
    EXPECT_EQ(mainWindow->historyBar->GetPopupMenu(), mainWindow->historyPopupMenu);
}

TEST_F(HistoryBar, EitherPanelGivesItsBarTheFocusUnlessAcquisitionHasItDisabled) {
    struct Case {
        const char* panel;
        bool enabled;
    } cases[] = {{"main", true}, {"main", false}, {"Big Screen", true}, {"Big Screen", false}};
    for (const Case& c : cases) {
        // The bars are enabled or disabled first, then the focus is cleared in both windows, so
        // ActiveControl shows only what the click did.
        SetHistoryBarsEnabled(c.enabled);
        mainWindow->SetActiveControl(nullptr);
        bigScreenWindow->SetActiveControl(nullptr);
        const bool big = std::string(c.panel) == "Big Screen";
        (big ? bigScreenWindow->History : mainWindow->displayPanel.historyPanel)->Click();
        EXPECT_TRUE(mainWindow->historyBar->Visible()) << c.panel;
        EXPECT_TRUE(bigScreenWindow->historyBar->Visible()) << c.panel;
        // The main window's bar gets the focus whenever the bars are enabled, whichever panel was
        // clicked; the Big Screen bar gets it only when its own panel was clicked.
        EXPECT_EQ(mainWindow->ActiveControl(), c.enabled ? mainWindow->historyBar : nullptr) << c.panel << " " << c.enabled;
        EXPECT_EQ(bigScreenWindow->ActiveControl(), c.enabled && big ? bigScreenWindow->historyBar : nullptr)
            << c.panel << " " << c.enabled;
        // The bar is hidden again so the next case starts from the panel.
        mainWindow->hideHistoryBarMenuItem->Click();
    }
}

TEST_F(HistoryBar, ShowHintTogglesTheHintAndTheKeptSetting) {
    EXPECT_TRUE(mainWindow->showHistoryHintMenuItem->Checked());
    EXPECT_TRUE(mainWindow->historyBar->ShowHint());
    EXPECT_EQ(mainWindow->historyBar->Hint(), "Right-Click for History Menu");
    mainWindow->showHistoryHintMenuItem->Click();
    EXPECT_FALSE(mainWindow->showHistoryHintMenuItem->Checked());
    EXPECT_FALSE(mainWindow->historyBar->ShowHint());
    // The menu item, the bar's hint and ScopeOptions.ShowHistoryHint change together; the setting
    // becomes 0 and then 1 again.
    EXPECT_EQ(ScopeOptions.ShowHistoryHint, 0);
    mainWindow->showHistoryHintMenuItem->Click();
    EXPECT_TRUE(mainWindow->historyBar->ShowHint());
    EXPECT_EQ(ScopeOptions.ShowHistoryHint, 1);
}

TEST(HistoryHintSetting, KeptOffInTheSettingsIniStartsWithTheHintOff) {
    // This test builds its own program without StartState, so module state is reset by hand.
    module_state::ResetAll();
    test::ProgramFixture program;
    // This ini uses LF line ends and holds only the [Menu] key.
    test::WriteFile(program.home().OrvexIni(), "[Menu]\nShowHistoryHint=0\n");
    program.Start();
    EXPECT_FALSE(mainWindow->showHistoryHintMenuItem->Checked());
    EXPECT_FALSE(mainWindow->historyBar->ShowHint());
}

// ---- the bar while acquiring ----

class HistoryWhileRunning : private test::StartState, public test::AcquisitionTest {};

TEST_F(HistoryWhileRunning, RunDisablesTheBarAndStopReturnsItToTheNewestRecord) {
    mainWindow->historyBar->SetPosition(200);
    // With 0 polls the scope is ready at once, so frames arrive during RunFor.
    scope->SetPollsUntilReady(0);
    ClickRun();
    RunFor(200);
    EXPECT_FALSE(mainWindow->historyBar->Enabled());
    const int frames = scope->FramesDelivered();
    // More than two frames must have been delivered.
    ASSERT_GT(frames, 2);
    ClickRun();
    EXPECT_TRUE(mainWindow->historyBar->Enabled());
    // Stopping enables the bar again and puts it back on the newest record.
    EXPECT_EQ(mainWindow->historyBar->Position(), 1000);
    EXPECT_EQ(Status(), "Stopped");
    // Stepping back one record shows the one before the newest.
    const int newest = RecordPipeline.History.ShownIndex;
    mainWindow->historyBar->SetPosition(999);
    // (newest + 1000) % 1001 is the column before the newest; for example, a newest column of 0
    // gives 1000.
    EXPECT_EQ(RecordPipeline.History.ShownIndex, (newest + 1000) % 1001);
    EXPECT_EQ(Status(), "Trace: -1");
}

// ---- the reader under random input ----

TEST(HistoryFileReader, RandomAndMutatedFilesAreReadWholeOrRefused) {
    test::TempHome home;
    const std::string path = home.Path() + "/fuzz.hst";
    // The fixed seed makes the 120 rounds the same on every run.
    std::mt19937_64 rng(0x4857);
    std::string good(kHistoryFileBytes, '\0');
    for (char& ch : good) ch = char(rng() & 0xFF);
    // The three bytes show, after a failed read, whether the output vector was left untouched.
    const std::vector<byte> sentinel(3, 0xAB);
    for (int round = 0; round < 120; ++round) {
        std::string file;
        // The case is round modulo 4, so each of the four kinds of file is tried 30 times.
        switch (round % 4) {
            case 0:  // random length, random bytes
                // The length is from 0 to 19999 bytes.
                file.resize(std::size_t(rng() % 20000));
                for (char& ch : file) ch = char(rng() & 0xFF);
                break;
            case 1:  // the good file cut short or grown
                // The cut removes 1 to 9000 bytes from the end.
                file = good.substr(0, good.size() - 1 - rng() % 9000);
                break;
            case 2:
                // The growth adds 1 to 5000 copies of a single random byte.
                file = good + std::string(1 + rng() % 5000, char(rng() & 0xFF));
                break;
            default:  // the right size with bytes flipped
                file = good;
                // Each XOR value is between 1 and 255, so each flip changes its byte, unless the
                // same byte is hit twice.
                for (int k = 0; k < 64; ++k) file[std::size_t(rng() % file.size())] ^= char(1 + rng() % 255);
                break;
        }
        test::WriteFile(path, file);
        std::vector<byte> records = sentinel;
        std::string error;
        const bool ok = ReadHistoryFile(path, records, error);
        // Only the size decides success: a file of exactly kHistoryFileBytes bytes is read
        // whatever its content.
        ASSERT_EQ(ok, file.size() == kHistoryFileBytes) << "round " << round << " size " << file.size();
        if (ok) {
            ASSERT_EQ(records.size(), kHistoryFileBytes);
            ASSERT_TRUE(std::equal(records.begin(), records.end(), reinterpret_cast<const byte*>(file.data())));
        } else {
            // A refused file leaves the output as it was and sets a non-empty error.
            ASSERT_TRUE(records == sentinel) << "round " << round;
            ASSERT_FALSE(error.empty());
        }
    }
}

}  // namespace
