// The recording engine against the emulated instrument on the virtual
// clock: the start sequence's traffic, one exchange per tick, reply
// decoding, Single and Run sweeps, AutoSave rows, the miss limit, failed
// replies, unplugging and a start that finds nothing to start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/usb_link.h"
#include "generator/gen_panel.h"
#include "platform/ui/timer.h"
#include "recorder/autosave_stream.h"
#include "recorder/recorder_state.h"
#include "tests/support/recorder_fixture.h"

namespace {

class RecorderEngine : public test::RecorderTest {
protected:
    RecorderEngine() {
        Enter();
        scope->ClearRecord();
    }
    // Rows of the AutoSave file as (row, CH1, CH2).
    static std::vector<std::array<int, 3>> Rows(const std::string& path) {
        std::vector<std::array<int, 3>> rows;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream s(line);
            std::array<int, 3> r{};
            if (s >> r[0] >> r[1] >> r[2]) rows.push_back(r);
        }
        return rows;
    }
    std::string AutoSavePath() { return program.home().Path() + "/autosave.txt"; }
    void ArmAutoSave() {
        ASSERT_TRUE(RecorderAutoSaveFile().Open(AutoSavePath()));
        Recorder.Run.AutoSave = 1;
    }
};

TEST_F(RecorderEngine, SingleStartsWithOneCaptureThenArmsAndTakesOneExchangePerTick) {
    rec().singleButton->UserClick();
    EXPECT_TRUE(Acquisition().RecorderHoldsInstrument());
    EXPECT_TRUE(rec().sampleTimer->Enabled());
    // Start: one raw capture, the first exchange (its sample is overwritten),
    // reset and arm; then ticks.
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B 0A 0C 09 0B");
    // The settings packet carries the recorder's timebase byte and free run.
    ASSERT_TRUE(scope->CurrentSettings().has_value());
    EXPECT_EQ(instrument.settings.TimebaseCode, 153);
    EXPECT_EQ(instrument.settings.TriggerMode, 0x40);
    EXPECT_EQ(rec().statusLabel->Caption(), "Recording");
    EXPECT_FALSE(rec().timeDivGroupBox->Enabled());
    EXPECT_FALSE(rec().oscilloscopeButton->Enabled());
    EXPECT_FALSE(rec().runButton->Enabled());
    EXPECT_FALSE(rec().viewMenu->Enabled());

    RunFor(100);
    const int ticks = Recorder.Record.WriteIndex;
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 11);
    // One status poll answered "D" and one newest-sample query per tick.
    EXPECT_EQ(CommandsSent(0x0C), 1 + ticks);

    RunUntilIdle(30000);
    EXPECT_EQ(CommandsSent(0x0C), 1 + 2001 + 1);  // the stop reads once more
    EXPECT_EQ(Recorder.Screen.View.RecordLength, 2000);
    for (int i : {0, 1, 1000, 2000}) {
        EXPECT_EQ(Ch1Slot(i), 255 - Ch1Code(i + 1)) << i;
        EXPECT_EQ(Ch2Slot(i), 255 - Ch2Code(i + 1)) << i;
    }
    for (int i : {2001, 2002}) {
        EXPECT_EQ(Ch1Slot(i), 255) << i;
        EXPECT_EQ(Ch2Slot(i), 255) << i;
    }
    EXPECT_FALSE(rec().sampleTimer->Enabled());
    EXPECT_FALSE(rec().singleButton->Down());
    EXPECT_TRUE(rec().runButton->Enabled());
    EXPECT_TRUE(rec().timeDivGroupBox->Enabled());
    EXPECT_EQ(rec().statusLabel->Caption(), "    Stopped");
    EXPECT_NE(RecordPipeline.LiveDataFlags & kRecorderLiveRecord, 0);
    rec().OnFileMenuClick(rec().fileMenu);
    EXPECT_TRUE(rec().saveDataMenuItem->Enabled());
}

TEST_F(RecorderEngine, RunThroughWrapsWritesEverySampleOnceInTheAutoSaveRows) {
    ArmAutoSave();
    rec().runButton->UserClick();
    RunFor(3 * 20010 + 5000);
    rec().runButton->UserClick();
    EXPECT_FALSE(Acquisition().RecorderHoldsInstrument());
    EXPECT_FALSE(RecorderAutoSaveFile().IsOpen());
    const auto rows = Rows(AutoSavePath());
    ASSERT_GT(rows.size(), 3u * 2001u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k][0], int(k));
        // Sample query k + 1 fed tick k: no sample is repeated or dropped.
        ASSERT_EQ(rows[k][1], Ch1Code(int(k) + 1)) << k;
        ASSERT_EQ(rows[k][2], Ch2Code(int(k) + 1)) << k;
    }
    // A new sweep starts with the previous sweep's last sample in slot 0.
    const int taken = int(rows.size());
    // The first sweep fills slots 0..2001, each later one slots 1..2001.
    const int wraps = (taken - 1) / 2001;
    const int index = taken - 2001 * wraps;  // slots 0..index-1 of the last sweep
    EXPECT_EQ(Ch1Slot(0), 255 - Ch1Code(2001 * wraps + 1));
    EXPECT_EQ(Recorder.Screen.View.RecordLength, index - 1);
    EXPECT_EQ(Ch1Slot(index), 255);
}

TEST_F(RecorderEngine, IntervalsWithoutATickStillGetTheirRowsSoRowNumbersStayTimes) {
    ArmAutoSave();
    rec().runButton->UserClick();
    RunFor(200);
    // The next tick's status poll goes unanswered five times (20 ms each):
    // the thread is held up for 100 ms, and the ticks due meanwhile never
    // come.
    scope->WithholdReady(5);
    RunFor(300);
    rec().runButton->UserClick();
    const auto rows = Rows(AutoSavePath());
    ASSERT_GT(rows.size(), 40u);
    std::size_t held = 0;  // the row of the tick that was held up
    while (held + 1 < rows.size() && rows[held + 1][1] != rows[held][1]) ++held;
    ASSERT_GT(held, 5u);
    ASSERT_LT(held + 10, rows.size());
    for (std::size_t k = 0; k <= held; ++k) ASSERT_EQ(rows[k][1], Ch1Code(int(k) + 1)) << k;
    // The nine intervals it held up repeat the last sample taken before
    // them; the next sample is ten intervals (100 ms) after the held tick's.
    for (std::size_t k = held + 1; k < held + 10; ++k) {
        EXPECT_EQ(rows[k][1], rows[held][1]) << k;
        EXPECT_EQ(rows[k][2], rows[held][2]) << k;
    }
    for (std::size_t k = held + 10; k < rows.size(); ++k) ASSERT_EQ(rows[k][1], Ch1Code(int(k) - 8)) << k;
    for (std::size_t k = 0; k < rows.size(); ++k) ASSERT_EQ(rows[k][0], int(k));
    // The live record holds the same slots.
    EXPECT_EQ(Ch1Slot(int(held) + 5), 255 - rows[held][1]);
}

// While recording the pointer shows the window busy, except over the button
// that stops the recording and the generator's waveform buttons; the stop
// gives every pointer back.
TEST_F(RecorderEngine, PointerShowsTheWindowBusyWhileRecording) {
    using ui::Cursor;
    const GenPanel& gen = RecorderGenCopy();
    RecorderWindow& r = rec();
    auto pointers = [&] {
        std::vector<Cursor> out;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&r, r.statusPanel, r.picturePanel, r.liveOverlayBox,
                                                                  r.runButton, r.singleButton, gen.sineButton, gen.squareButton,
                                                                  gen.triangleButton, gen.moreWaveformsButton, r.voltsDivGroupBox})
            out.push_back(c->GetCursor());
        return out;
    };
    const Cursor H = Cursor::HourGlass, A = Cursor::Arrow, D = Cursor::Default;
    const std::vector<Cursor> idle(11, D);
    EXPECT_EQ(pointers(), idle);
    for (ui::SpeedButton* pressed : {r.runButton, r.singleButton}) {
        pressed->UserClick();
        ASSERT_TRUE(Acquisition().RecorderHoldsInstrument());
        const bool run = pressed == r.runButton;
        EXPECT_EQ(pointers(), (std::vector<Cursor>{H, H, H, H, run ? A : D, run ? D : A, A, A, A, A, D}));
        pressed->UserClick();
        EXPECT_EQ(pointers(), idle);
    }
}

TEST_F(RecorderEngine, StopAtIndexZeroOrOneKeepsTheRecordLength) {
    Recorder.Screen.View.RecordLength = 1234;
    rec().runButton->UserClick();
    rec().runButton->UserClick();  // before any tick
    EXPECT_EQ(Recorder.Screen.View.RecordLength, 1234);
    rec().OnFileMenuClick(rec().fileMenu);
    EXPECT_FALSE(rec().saveDataMenuItem->Enabled());
}

TEST_F(RecorderEngine, MissLimitEndsTheRecordingAtTheCurrentIndex) {
    rec().runButton->UserClick();
    RunFor(500);
    const int taken = Recorder.Record.WriteIndex;
    scope->WithholdReady(-1);
    scope->ClearRecord();
    program.backend().QueueAnswer(ui::mrOk, "NO DATA - CHECK OSCILLOSCOPE CONNECTION!");
    RunUntilIdle(60000);
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    EXPECT_EQ(scope->StatusPolls(), 1000);
    EXPECT_EQ(CommandsSent(0x0C), 1);  // only the stop's exchange
    EXPECT_EQ(Recorder.Screen.View.RecordLength, taken - 1);
    EXPECT_EQ(Ch1Slot(taken), 255);
    EXPECT_EQ(Ch1Slot(taken - 1), 255 - Ch1Code(taken));
    EXPECT_FALSE(rec().runButton->Down());
    EXPECT_FALSE(rec().sampleTimer->Enabled());
    rec().OnFileMenuClick(rec().fileMenu);
    EXPECT_TRUE(rec().saveDataMenuItem->Enabled());
}

TEST_F(RecorderEngine, ReadyOnTheLastAllowedReadIsData) {
    rec().runButton->UserClick();
    RunFor(200);
    const int queries = CommandsSent(0x0C);
    scope->WithholdReady(999);
    RunFor(20000 + 15);
    EXPECT_TRUE(Acquisition().RecorderHoldsInstrument());
    EXPECT_TRUE(program.backend().messages.empty());
    // The ready answer brought a sample query. (The 20 s the poll held the
    // thread are slots of their own, so the index says nothing here.)
    EXPECT_GT(CommandsSent(0x0C), queries);
    rec().runButton->UserClick();
}

TEST_F(RecorderEngine, ShortOrMissingReplyStoresNothingAndWritesNoRow) {
    ArmAutoSave();
    scope->SetRecorderReplyBytes([](int n) { return n == 50 ? 10 : n == 60 ? 0 : 64; });
    rec().runButton->UserClick();
    RunFor(1000);
    rec().runButton->UserClick();
    const auto rows = Rows(AutoSavePath());
    ASSERT_GT(rows.size(), 70u);
    // Queries 50 and 60 brought no whole reply: their ticks are missing,
    // and no row repeats an earlier one.
    std::vector<int> ch1;
    for (const auto& r : rows) ch1.push_back(r[1]);
    for (std::size_t k = 0; k < 48; ++k) EXPECT_EQ(ch1[k], Ch1Code(int(k) + 1));
    EXPECT_EQ(ch1[48], Ch1Code(49));
    EXPECT_EQ(ch1[49], Ch1Code(51));
    EXPECT_EQ(ch1[57], Ch1Code(59));
    EXPECT_EQ(ch1[58], Ch1Code(61));
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k][0], int(k));
}

TEST_F(RecorderEngine, UnplugMidRecordingEndsItAndReportsTheLossOnce) {
    int queries = 0;
    scope->UnplugWhen([&queries](const test::Bytes& p) { return p == test::Bytes{0x0C} && ++queries == 100; });
    program.backend().QueueAnswer(ui::mrOk, "Orvex disconnected.");
    rec().runButton->UserClick();
    RunUntilIdle(10000);
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    EXPECT_EQ(program.backend().messages.size(), 1u);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_FALSE(rec().runButton->Down());
    // Query 99 fed tick 98; its reply never came, so slots 0..97 hold the
    // samples taken, the last of them outside the record as after any stop.
    EXPECT_EQ(Recorder.Screen.View.RecordLength, 97);
    EXPECT_EQ(Ch1Slot(98), 255);
    EXPECT_EQ(Ch1Slot(97), 255 - Ch1Code(98));
}

TEST_F(RecorderEngine, NoFirstFrameStartsNothing) {
    scope->SetPollsUntilReady(-1);
    rec().singleButton->UserClick();
    EXPECT_FALSE(Acquisition().RecorderHoldsInstrument());
    EXPECT_EQ(CommandsSent(0x0C), 0);
    EXPECT_EQ(scope->Arms(), 1);  // the raw capture's own arm only
    EXPECT_FALSE(rec().sampleTimer->Enabled());
    EXPECT_FALSE(rec().singleButton->Down());
    EXPECT_TRUE(rec().timeDivGroupBox->Enabled());
    EXPECT_EQ(rec().statusLabel->Caption(), "    Stopped");
}

TEST_F(RecorderEngine, RunReleasedDuringTheStartWaitStartsNothing) {
    scope->SetPollsUntilReady(20);
    // Released a second into the capture's wait (each unanswered poll takes
    // its 200 ms time-out).
    ui::Timer release(nullptr);
    release.SetEnabled(false);
    release.SetInterval(1000);
    release.OnTimer = [&](ui::Object*) {
        release.SetEnabled(false);
        rec().runButton->UserClick();
    };
    release.SetEnabled(true);
    rec().runButton->UserClick();
    EXPECT_FALSE(release.Enabled());
    EXPECT_EQ(scope->FramesDelivered(), 1);  // the frame did come, later
    EXPECT_FALSE(Acquisition().RecorderHoldsInstrument());
    EXPECT_EQ(CommandsSent(0x0C), 0);
    EXPECT_EQ(scope->Arms(), 1);
    EXPECT_FALSE(rec().sampleTimer->Enabled());
    EXPECT_TRUE(rec().oscilloscopeButton->Enabled());
    RunFor(500);
    EXPECT_EQ(CommandsSent(0x0C), 0);
}

TEST_F(RecorderEngine, MainWindowRunAndSingleStartNothingWhileRecording) {
    rec().runButton->UserClick();
    RunFor(100);
    mainWindow->runButton->UserClick();
    mainWindow->singleButton->UserClick();
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
    const int before = CommandsSent(0x0A);
    RunFor(200);
    EXPECT_EQ(CommandsSent(0x0A), before);
    rec().runButton->UserClick();
}

TEST_F(RecorderEngine, LiveTraceIsDrawnOnTheOverlayFromColumnOne) {
    rec().runButton->UserClick();
    ASSERT_TRUE(rec().liveOverlayBox->Visible());
    RunFor(40);  // ticks for indexes 0..3: no segment yet
    EXPECT_EQ(Recorder.Live.Ch1Count, 0);
    RunFor(10);  // index 4: column 1
    ASSERT_EQ(Recorder.Live.Ch1Count, 2);
    EXPECT_EQ(Recorder.Live.Ch1Points[0], Recorder.Screen.View.GridLeft + 1);
    EXPECT_EQ(Recorder.Live.Ch1Points[1], Ch1Slot(1) + Recorder.Screen.View.GridTop);
    EXPECT_EQ(Recorder.Live.Point.X, Recorder.Screen.View.GridLeft + 2);
    // The segment's start pixel is on the overlay in the CH1 colour; the
    // image under it stays free of live drawing.
    const int x = Recorder.Screen.View.GridLeft + 1, y = Ch1Slot(1) + Recorder.Screen.View.GridTop;
    EXPECT_EQ(rec().liveOverlayBox->Surface().At(x, y), UserColors.Recorder.Ch1);
    EXPECT_NE(rec().recordImage->Picture().At(x, y), UserColors.Recorder.Ch1);
    rec().runButton->UserClick();
    EXPECT_FALSE(rec().liveOverlayBox->Visible());
}

TEST_F(RecorderEngine, CloseBoxDuringRecordingStopsAndEndsTheProgram) {
    rec().runButton->UserClick();
    RunFor(100);
    rec().Close();
    EXPECT_FALSE(Acquisition().RecorderHoldsInstrument());
    EXPECT_FALSE(rec().sampleTimer->Enabled());
    EXPECT_TRUE(ui::App().Terminated());
}

}  // namespace
