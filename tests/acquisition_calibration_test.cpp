// Self-calibration end to end: the program against an emulated instrument
// whose grounded inputs show codes that follow the offset DACs and the
// range as an input stage would, on the virtual clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "acquisition/acquisition_controller.h"
#include "acquisition/calibration.h"
#include "acquisition/calibration_windows.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/fpga_upload.h"
#include "platform/os/ini_file.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/device_fixture.h"
#include "tests/support/emulated_scope.h"
#include "tests/support/program_fixture.h"

using test::Bytes;
using test::EmulatedScope;

namespace {

// Texts that queued answers are paired with. kNotice also lets ResultMessages drop the notice box,
// because that filter keeps only texts that do not begin with it.
const char* kNotice = "The oscilloscope will now be calibrated.";
const char* kSuccess = "Calibration completed successfully.";
const char* kFailed = "CALIBRATION FAILED.\rPlease check 'Calibration.log' file for more details";
const char* kNotCompleted = "CALIBRATION NOT COMPLETED";

// The standard instrument: CH1 centred at DAC 130 on 3 V/div and 118 on
// 1 V/div, CH2 at 140 and 150, one code per DAC step.
const EmulatedScope::LinearChannel kCh1{130, 118, 1.0};
// The 1 V/div correction in kStandardLog is the second centre minus the first: 118 - 130 = -12 for
// CH1 and 150 - 140 = +10 for CH2.
const EmulatedScope::LinearChannel kCh2{140, 150, 1.0};

// Its log: offsets 130 and 140, corrections -12 and +10, and every position
// point found at its target row.
const char* kStandardLog =
    "Calibration results:\r\n"
    "\r\n"
    "CH1 offset at 3V/div      :\t130\tOK\r\n"
    "CH2 offset at 3V/div      :\t140\tOK\r\n"
    "CH1 offset at 1V/div   :\t-12\tOK\r\n"
    "CH2 offset at 1V/div   :\t10\tOK\r\n"
    "CH1 Y-position low\t32\r\n"
    "CH1 Y-position mid\t128\r\n"
    "CH1 Y-position high\t223\r\n"
    "CH2 Y-position low\t32\r\n"
    "CH2 Y-position mid\t128\r\n"
    "CH2 Y-position high\t223\r\n";

// A calibration stored by an earlier run.
CalibrationTableT EarlierTable() {
    // Every field differs from the table a standard run stores (130, 140, -12, 10, rows 32/128/223
    // and so on), so a test can tell a kept table from a new one.
    CalibrationTableT c;
    c.Ch1OffsetAt3V = 121;
    c.Ch2OffsetAt3V = 126;
    c.Ch1OffsetAt1V = 3;
    c.Ch2OffsetAt1V = -4;
    c.Ch1PositionMid = 127, c.Ch1PositionLow = 33, c.Ch1PositionHigh = 222;
    c.Ch2PositionMid = 129, c.Ch2PositionLow = 31, c.Ch2PositionHigh = 225;
    c.Ch1AdcMid = 121, c.Ch1AdcLow = 70, c.Ch1AdcHigh = 170;
    c.Ch2AdcMid = 119, c.Ch2AdcLow = 72, c.Ch2AdcHigh = 168;
    return c;
}

// Pairs each [Calibration] ini key with its table field in a fixed order, so two tables, or a
// table and the file, compare as equal vectors. StoredKeys uses it only for the key names.
std::vector<std::pair<std::string, int>> Keys(const CalibrationTableT& c) {
    return {{"offs_1", c.Ch1OffsetAt3V},     {"offs_2", c.Ch2OffsetAt3V},     {"v5_offs1", c.Ch1OffsetAt1V},
            {"v5_offs2", c.Ch2OffsetAt1V}, {"Ch1_pos0", c.Ch1PositionMid}, {"Ch1_pos1", c.Ch1PositionLow},
            {"Ch1_pos2", c.Ch1PositionHigh}, {"Ch2_pos0", c.Ch2PositionMid}, {"Ch2_pos1", c.Ch2PositionLow},
            {"Ch2_pos2", c.Ch2PositionHigh}, {"Ch1_ad0", c.Ch1AdcMid},   {"Ch1_ad1", c.Ch1AdcLow},
            {"Ch1_ad2", c.Ch1AdcHigh},   {"Ch2_ad0", c.Ch2AdcMid},   {"Ch2_ad1", c.Ch2AdcLow},
            {"Ch2_ad2", c.Ch2AdcHigh}};
}

// Reduces an OUT packet to one token for Trace. A ten-byte packet starting 0x0E 0x80 becomes "S",
// a one-byte command becomes two hex digits (0x0D gives "0D"), and any other size becomes "?".
std::string Short(const Bytes& b) {
    if (b.size() == 10 && b[0] == 0x0E && b[1] == 0x80) return "S";
    if (b.size() != 1) return "?";
    // Room for the two digits that %02X prints for one byte, plus the terminating NUL.
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", b[0]);
    return buf;
}

class Calibration : public ::testing::Test {
protected:
    // dev and scope are built from p, so the grounded inputs and the packet observer are in place
    // before any test starts the program. The FPGA file is written first for the same reason.
    Calibration() : dev(p.bus().AddInstrument()), scope(dev) {
        p.WriteFpgaFile();
        scope.SetGroundedInputs(EmulatedScope::LinearInputs(kCh1, kCh2));
        scope.SetPacketObserver([this](const Bytes& b) { Note(b); });
    }

    // Every OUT packet sent while calibrating, with the progress text shown
    // when it was sent.
    void Note(const Bytes& b) {
        // Packets outside a running calibration, or sent before the main window exists, are
        // ignored, so sent and progress hold only the run's own traffic.
        if (!SelfCalibration.Running || !mainWindow) return;
        const std::string phase = mainWindow->calibrationProgressLabel->Caption();
        // A phase is added only when its text differs from the last one recorded, so progress
        // lists the sequence of phases and not one entry per packet.
        if (progress.empty() || progress.back() != phase) progress.push_back(phase);
        sent.push_back({phase, b});
        // The per-packet hook lets a test act at a chosen packet, such as unplugging the
        // instrument or stopping its answers, while the phase is known.
        if (atPacket) atPacket(phase, b);
    }

    // The short forms of the packets sent during `phase`, blank-separated.
    std::string Trace(const std::string& phase) const {
        std::string s;
        for (const auto& [ph, b] : sent)
            if (ph == phase) s += (s.empty() ? "" : " ") + Short(b);
        return s;
    }
    int Count(const std::string& phase, std::uint8_t command) const {
        int n = 0;
        // Adds one for each packet of that phase that is exactly this one-byte command; a longer
        // packet that begins with the byte does not count.
        for (const auto& [ph, b] : sent) n += ph == phase && b == Bytes{command};
        return n;
    }

    // A first start: the notice, then the calibration and its message.
    void FirstStart(const char* result) {
        // Both answers are queued before RunStartup, during which the notice and the result box
        // come up. The second answer is paired with the expected result text.
        p.Start();
        p.backend().QueueAnswer(ui::mrOk, kNotice);
        p.backend().QueueAnswer(ui::mrOk, result);
        p.RunStartup();
    }

    // A start of a program calibrated before with EarlierTable().
    void StartCalibratedBefore() {
        {
            // The inner scope ends the ini object's life before p.Start reads the same file.
            os::IniFile ini(p.home().OrvexIni());
            for (const auto& [key, value] : Keys(EarlierTable())) ini.WriteInteger("Calibration", key, value);
            ini.WriteBool("Menu", "HWdialog", false);
        }
        p.Start();
        p.RunStartup();
        // Checks that the stored table was taken, so no calibration is pending, and that the link
        // is open. Clearing the messages makes ResultMessages count only what the test triggers
        // next.
        ASSERT_EQ(DeviceLink.Open, 1);
        ASSERT_EQ(SelfCalibration.Pending, 0);
        p.backend().messages.clear();
    }

    // The same two answers as FirstStart, but the run comes from the Calibrate menu handler on a
    // program already running.
    void CalibrateFromMenu(const char* result) {
        p.backend().QueueAnswer(ui::mrOk, kNotice);
        p.backend().QueueAnswer(ui::mrOk, result);
        mainWindow->OnCalibrateClick(mainWindow->calibrateMenuItem);
    }

    // Follows Folders.Data as it is at the call, so a test that moves the data folder reads the
    // log from the new place.
    std::string Log() const { return test::ReadFile(Folders.Data + "/" + kCalibrationLogName); }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        const std::string text = Log();
        // Only text ended by \r\n becomes a line, and a trailing remainder is dropped. With
        // kStandardLog, index 0 is the title, 1 is the blank line and 2 is the CH1 3 V/div offset.
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
    std::vector<std::pair<std::string, int>> StoredKeys() {
        os::IniFile ini(p.home().OrvexIni());
        std::vector<std::pair<std::string, int>> out;
        // A default table supplies only the key names. A key missing from the file reads as -9999,
        // which no real table holds, so the comparison then fails.
        for (const auto& [key, value] : Keys(CalibrationTableT{}))
            out.push_back({key, ini.ReadInteger("Calibration", key, -9999)});
        return out;
    }
    // The message boxes after the notice.
    std::vector<ui::MessageRequest> ResultMessages() {
        std::vector<ui::MessageRequest> out;
        for (const auto& m : p.backend().messages)
            if (m.text.find(kNotice) != 0) out.push_back(m);
        return out;
    }
    // Mean code of a channel's first samples on screen.
    static int MeanCode(int channel) {
        // In RecordBuffers.Samples, CH1's samples start at kChannelSamples and CH2's at 0. The
        // result is the truncated integer mean of the first 1000 codes.
        const int first = channel == 1 ? kChannelSamples : 0;
        int sum = 0;
        for (int i = first; i < first + 1000; ++i) sum += RecordBuffers.Samples[std::size_t(i)];
        return sum / 1000;
    }

    // dev and scope are initialised in declaration order after p, which they use. Moving them
    // above p would use the fixture before it exists.
    test::ProgramFixture p;
    test::EmulatedInstrument& dev;
    EmulatedScope scope;
    // progress holds the distinct phase texts in order, sent holds every packet with its phase,
    // and atPacket stays empty unless a test sets it.
    std::vector<std::string> progress;
    std::vector<std::pair<std::string, Bytes>> sent;
    std::function<void(const std::string& phase, const Bytes&)> atPacket;
};

// ---- the whole run ----

// The panel's texts are white on the navy panel for the whole run, the
// progress text included; the result message comes once the panel is gone.
TEST_F(Calibration, PanelTextsAreWhiteWhileRunningAndThePanelIsGoneAtTheResult) {
    // A set, so the equality holds only if each label showed a single colour at every packet; a
    // second colour on any label would add a pair.
    std::set<std::pair<std::string, ui::Color>> colours;
    atPacket = [&](const std::string&, const Bytes&) {
        const std::pair<const char*, ui::Label*> texts[] = {{"main title", mainWindow->calibratingLabel},
                                                            {"main progress", mainWindow->calibrationProgressLabel},
                                                            {"big title", bigScreenWindow->calibratingLabel},
                                                            {"big progress", bigScreenWindow->calibrationProgressLabel}};
        for (const auto& [what, label] : texts) colours.insert({what, label->GetFont().color});
    };
    std::vector<bool> panelShownAtMessage;
    p.Start();
    p.backend().onMessage = [&](const ui::MessageRequest& m) {
        // Records whether either calibrating panel is still visible at the moment the success box
        // is shown.
        if (m.text == kSuccess) panelShownAtMessage = {mainWindow->calibratingPanel->Visible(), bigScreenWindow->calibratingPanel->Visible()};
    };
    p.backend().QueueAnswer(ui::mrOk, kNotice);
    p.backend().QueueAnswer(ui::mrOk, kSuccess);
    p.RunStartup();
    // The hook captures locals by reference. Clearing it before they go out of scope keeps later
    // messages from touching them.
    p.backend().onMessage = nullptr;

    EXPECT_EQ(colours, (std::set<std::pair<std::string, ui::Color>>{{"main title", kCalibratingTextRunning},
                                                                    {"main progress", kCalibratingTextRunning},
                                                                    {"big title", kCalibratingTextRunning},
                                                                    {"big progress", kCalibratingTextRunning}}));
    // The running text colour must differ from the panel's colour, or the text would not stand out
    // on the panel.
    EXPECT_NE(kCalibratingTextRunning, mainWindow->calibratingPanel->GetColor());
    EXPECT_EQ(panelShownAtMessage, (std::vector<bool>{false, false}));
    // After the run, every calibration label is back at the idle colour.
    for (ui::Label* l : {mainWindow->calibratingLabel, mainWindow->calibrationProgressLabel, bigScreenWindow->calibratingLabel, bigScreenWindow->calibrationProgressLabel})
        EXPECT_EQ(l->GetFont().color, kCalibratingTextIdle) << l->Name();
}

TEST_F(Calibration, FirstStartCalibratesLogsStoresAndCentresEveryRange) {
    FirstStart(kSuccess);

    EXPECT_EQ(Log(), kStandardLog);
    EXPECT_EQ(progress, (std::vector<std::string>{"0% Complete", "10% Complete", "20% Complete", "30% Complete",
                                                   "50% Complete", "70% Complete", "90% Complete",
                                                   "100% Complete"}));
    // Stored at once, before any close.
    CalibrationTableT expected{};
    // With one code per DAC step, each point lies as many DAC steps from the centre as its row
    // lies from 128. CH1's low row 32 is 96 below, giving 130 - 96 = 34, and its high row 223
    // gives 130 + 95 = 225. CH2 gives 44 and 235 the same way.
    expected.Ch1OffsetAt3V = 130, expected.Ch2OffsetAt3V = 140, expected.Ch1OffsetAt1V = -12, expected.Ch2OffsetAt1V = 10;
    expected.Ch1PositionLow = 32, expected.Ch1PositionMid = 128, expected.Ch1PositionHigh = 223;
    expected.Ch2PositionLow = 32, expected.Ch2PositionMid = 128, expected.Ch2PositionHigh = 223;
    expected.Ch1AdcLow = 34, expected.Ch1AdcMid = 130, expected.Ch1AdcHigh = 225;
    expected.Ch2AdcLow = 44, expected.Ch2AdcMid = 140, expected.Ch2AdcHigh = 235;
    EXPECT_EQ(StoredKeys(), Keys(expected));
    // The in-memory table must match the file as well.
    EXPECT_EQ(Keys(instrument.calibration), Keys(expected));

    const auto results = ResultMessages();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].text, kSuccess);
    EXPECT_EQ(results[0].type, ui::MsgDlgType::Information);
    // The success box is placed 225 right of and 200 below the main window's corner; the failure
    // warning is placed at +200.
    EXPECT_EQ(results[0].x, mainWindow->Left() + 225);
    EXPECT_EQ(results[0].y, mainWindow->Top() + 200);

    EXPECT_EQ(SelfCalibration.Pending, 0);
    EXPECT_EQ(SelfCalibration.Running, 0);
    EXPECT_TRUE(mainWindow->Enabled());
    EXPECT_FALSE(mainWindow->calibratingPanel->Visible());
    EXPECT_FALSE(bigScreenWindow->calibratingPanel->Visible());
    EXPECT_EQ(mainWindow->calibratingLabel->GetFont().color, kCalibratingTextIdle);
    EXPECT_EQ(bigScreenWindow->calibratingLabel->GetFont().color, kCalibratingTextIdle);
    EXPECT_TRUE(mainWindow->ch1Panel.dcButton->Down());
    EXPECT_TRUE(mainWindow->ch2Panel.dcButton->Down());
    EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton("1V")->Down());
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv1msButton->Down());
    EXPECT_EQ(instrument.settings.Ch1Connected, 1);
    EXPECT_EQ(instrument.settings.Ch2Connected, 1);

    // Afterwards a grounded input sits on the centre line at every range.
    for (int row = 0; row < 6; ++row) {
        mainWindow->ch1Panel.PressVoltsRow(row);
        mainWindow->ch2Panel.PressVoltsRow(row);
        ASSERT_TRUE(mainWindow->CaptureSingleRecord(CaptureKind::Calibration));
        EXPECT_EQ(MeanCode(1), 127) << "CH1, volts/div row " << row;
        EXPECT_EQ(MeanCode(2), 127) << "CH2, volts/div row " << row;
    }
}

TEST_F(Calibration, PairBlockIsReadAfterItsOwnArmAndReady) {
    FirstStart(kSuccess);
    // The 1 V/div loop: both range buttons, then per pass the settings and
    // one block (arm, "D", 0x0D). CH1 needs twelve steps and CH2 ten; the
    // thirteenth pass reads exactly row 128 on both and ends the loop.
    std::string expected = "S S";
    // 130 - 118 = 12 steps for CH1 and 150 - 140 = 10 for CH2. The loop runs until both read
    // exactly, so max(12, 10) + 1 = 13 passes follow the two range-button settings.
    for (int pass = 0; pass < 13; ++pass) expected += " S 09 0B 0D";
    EXPECT_EQ(Trace("20% Complete"), expected);

    // Each block is one 64-byte read with the 200 ms time-out, right after
    // its 0x0D.
    const auto& t = dev.Transfers();
    int blocks = 0;
    // Each OUT 0x0D must be followed at once by its IN transfer, and the number of such pairs must
    // equal the blocks the emulator served. No block is read without its command.
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].dir != test::Dir::Out || t[i].bytes != Bytes{0x0D}) continue;
        ++blocks;
        EXPECT_EQ(t[i + 1].dir, test::Dir::In);
        EXPECT_EQ(t[i + 1].requested, 64);
        EXPECT_EQ(t[i + 1].timeoutMs, 200u);
        EXPECT_EQ(t[i + 1].bytes.size(), 64u);
    }
    EXPECT_EQ(blocks, scope.PairBlocks());
}

// ---- loop limits ----

struct LoopCase {
    // Used by PrintTo and by the suite's name generator.
    const char* name;
    EmulatedScope::LinearChannel ch1, ch2;
    int ch1Captures;  // single captures while centring CH1 at 3 V/div
    int blocks1V;     // 32-pair blocks of the 1 V/div loop
    const char* ch1OffsetLine;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class CalibrationLoops : public Calibration, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(CalibrationLoops, EndAsTheirRulesSay) {
    const LoopCase& c = GetParam();
    // Replaces the standard inputs set by the constructor before the program starts.
    scope.SetGroundedInputs(EmulatedScope::LinearInputs(c.ch1, c.ch2));
    FirstStart(kSuccess);
    EXPECT_EQ(Count("0% Complete", 0x0A), c.ch1Captures);
    EXPECT_EQ(Count("20% Complete", 0x0D), c.blocks1V);
    ASSERT_GE(LogLines().size(), 3u);
    EXPECT_EQ(LogLines()[2], c.ch1OffsetLine);
    EXPECT_EQ(SelfCalibration.Pending, 0);
}

// The 1 V/div blocks follow the standard run's rule: one pass per step of the larger correction,
// plus the reading pass. AlreadyCentred needs 110 - 104 = 6 steps, so 7 blocks; AlternatingOffset
// needs 131 - 118 = 13, so 14. The centring captures stop after two unchanged passes or at 51.
INSTANTIATE_TEST_SUITE_P(
    Calibration, CalibrationLoops,
    ::testing::Values(
        // From 110 up to 130 (20 changed passes), then two unchanged ones.
        LoopCase{"Settling", kCh1, kCh2, 22, 13, "CH1 offset at 3V/div      :\t130\tOK"},
        // Already centred at the start value: two unchanged passes.
        LoopCase{"AlreadyCentred", {110, 104, 1.0}, {110, 110, 1.0}, 2, 7, "CH1 offset at 3V/div      :\t110\tOK"},
        // Six codes per step with the centre between two DAC values: the
        // offset alternates 130, 131 for ever and stops at the 51st pass.
        LoopCase{"AlternatingOffset", {130.5, 118, 6.0}, kCh2, 51, 14, "CH1 offset at 3V/div      :\t131\tOK"},
        // CH2 never reads exactly row 128 at 1 V/div: 101 passes.
        LoopCase{"NeverExactAt1V", kCh1, {140, 150.5, 6.0}, 22, 101, "CH1 offset at 3V/div      :\t130\tOK"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- results ----

struct LimitCase {
    int value;
    bool ok;
};

// Both limits are inclusive: 91 and 165 pass, 90 and 166 fail. The log line's tab-separated
// verdict follows the same check.
TEST(CalibrationLimits, OffsetAt3VIsOkFrom91To165) {
    for (const LimitCase& c : {LimitCase{90, false}, {91, true}, {124, true}, {165, true}, {166, false}}) {
        EXPECT_EQ(OffsetWithinLimits(c.value), c.ok) << c.value;
        EXPECT_EQ(OffsetLogLine(2, c.value), "CH2 offset at 3V/div      :\t" + std::to_string(c.value) +
                                                 (c.ok ? "\tOK" : "\tFAIL"));
    }
}

// From -49 to 49 passes, and either ±50 fails.
TEST(CalibrationLimits, CorrectionAt1VIsOkBelow50Either) {
    for (const LimitCase& c : {LimitCase{-50, false}, {-49, true}, {0, true}, {49, true}, {50, false}}) {
        EXPECT_EQ(RangeCorrectionWithinLimits(c.value), c.ok) << c.value;
        EXPECT_EQ(RangeCorrectionLogLine(1, c.value),
                  "CH1 offset at 1V/div   :\t" + std::to_string(c.value) + (c.ok ? "\tOK" : "\tFAIL"));
    }
}

TEST_F(Calibration, FailedCorrectionIsLoggedReportedAndStillStored) {
    // CH2 needs -50 at 1 V/div.
    scope.SetGroundedInputs(EmulatedScope::LinearInputs(kCh1, {140, 90, 1.0}));
    FirstStart(kFailed);
    ASSERT_GE(LogLines().size(), 6u);
    // Index 5 is the CH2 1 V/div line, after the title, the blank line and three other offset
    // lines. 90 - 140 = -50 fails.
    EXPECT_EQ(LogLines()[5], "CH2 offset at 1V/div   :\t-50\tFAIL");
    const auto results = ResultMessages();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(results[0].x, mainWindow->Left() + 200);
    // Although it failed, the value is still applied and written to the ini file.
    EXPECT_EQ(instrument.calibration.Ch2OffsetAt1V, -50);
    os::IniFile ini(p.home().OrvexIni());
    EXPECT_EQ(ini.ReadInteger("Calibration", "v5_offs2", 0), -50);
    EXPECT_EQ(SelfCalibration.Pending, 0);
}

TEST_F(Calibration, StuckChannelEndsWithItsPointsFailed) {
    // CH2 shows code 200 whatever its DAC: every search runs to an end of
    // the DAC's range, the step-down stopping at 0.
    const auto linear = EmulatedScope::LinearInputs(kCh1, kCh2);
    scope.SetGroundedInputs([linear](int ch, std::uint8_t dac, std::uint8_t bits) {
        return ch == 2 ? std::uint8_t(200) : linear(ch, dac, bits);
    });
    FirstStart(kFailed);
    const auto lines = LogLines();
    // Twelve lines: title, blank, four offset lines and six position lines. A failed point carries
    // a third tab field, FAIL, while a passing one has only two.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[3], "CH2 offset at 3V/div      :\t161\tOK");
    EXPECT_EQ(lines[5], "CH2 offset at 1V/div   :\t101\tFAIL");
    EXPECT_EQ(lines[6], "CH1 Y-position low\t32");
    EXPECT_EQ(lines[9], "CH2 Y-position low\t55\tFAIL");
    EXPECT_EQ(lines[10], "CH2 Y-position mid\t55\tFAIL");
    EXPECT_EQ(lines[11], "CH2 Y-position high\t55\tFAIL");
    // The low point's search stopped at DAC 0 and the mid point's at 255, the ends of the DAC's
    // range.
    EXPECT_EQ(instrument.calibration.Ch2AdcLow, 0);
    EXPECT_EQ(instrument.calibration.Ch2AdcMid, 255);
}

TEST_F(Calibration, PointOffTheScreenFails) {
    // CH1 centred at 161: at DAC 255 its row is 222, short of 223.
    scope.SetGroundedInputs(EmulatedScope::LinearInputs({161, 149, 1.0}, kCh2));
    FirstStart(kFailed);
    const auto lines = LogLines();
    // 161 is within the 91 to 165 offset limit, so only the high position point fails.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2], "CH1 offset at 3V/div      :\t161\tOK");
    EXPECT_EQ(lines[6], "CH1 Y-position low\t32");
    EXPECT_EQ(lines[7], "CH1 Y-position mid\t128");
    EXPECT_EQ(lines[8], "CH1 Y-position high\t222\tFAIL");
    EXPECT_EQ(instrument.calibration.Ch1AdcHigh, 255);
}

// ---- runs that cannot finish ----

struct StopCase {
    // The phase and command pick where the instrument is unplugged. nth is 1-based, since ++seen
    // is compared after counting.
    const char* name;
    const char* phase;  // progress text shown when it happens
    std::uint8_t command;
    int nth;  // the nth such command of that phase
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class CalibrationUnplugged : public Calibration, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CalibrationUnplugged, StopsAtOnceAndKeepsThePreviousCalibration) {
    const StopCase& c = GetParam();
    StartCalibratedBefore();
    int seen = 0;
    atPacket = [&](const std::string& phase, const Bytes& b) {
        // Only matching packets advance seen, and the unplug happens while that packet is being
        // observed.
        if (phase == c.phase && b == Bytes{c.command} && ++seen == c.nth) dev.Unplug();
    };
    const std::int64_t start = p.app().Now();
    CalibrateFromMenu(kNotCompleted);

    // Confirms that the run reached the chosen packet; otherwise the remaining checks could pass
    // without any unplug.
    ASSERT_EQ(seen, c.nth) << "the run reached the phase";
    const auto results = ResultMessages();
    ASSERT_EQ(results.size(), 1u) << "one message";
    EXPECT_EQ(results[0].type, ui::MsgDlgType::Warning);
    EXPECT_NE(results[0].text.find("disconnected"), std::string::npos);
    // Measured on the program's clock: the run must end within 30 s of it.
    EXPECT_LT(p.app().Now() - start, 30000);
    // The earlier table stays both in memory and in the file. Pending is back at 1, so a
    // calibration is still due.
    EXPECT_EQ(Keys(instrument.calibration), Keys(EarlierTable()));
    EXPECT_EQ(StoredKeys(), Keys(EarlierTable()));
    EXPECT_EQ(SelfCalibration.Pending, 1);
    EXPECT_EQ(SelfCalibration.Running, 0);
    EXPECT_TRUE(mainWindow->Enabled());
    EXPECT_FALSE(mainWindow->calibratingPanel->Visible());
    EXPECT_FALSE(bigScreenWindow->calibratingPanel->Visible());
    ASSERT_FALSE(LogLines().empty());
    EXPECT_EQ(LogLines().back(), "Calibration stopped: the oscilloscope was disconnected.");
    EXPECT_EQ(DeviceLink.Open, 0);
}

INSTANTIATE_TEST_SUITE_P(Calibration, CalibrationUnplugged,
                         ::testing::Values(StopCase{"CentringAt3V", "0% Complete", 0x0A, 5},
                                           StopCase{"CorrectionAt1V", "20% Complete", 0x0D, 1},
                                           StopCase{"Ch1PositionPoints", "30% Complete", 0x0D, 10},
                                           StopCase{"Ch2PositionPoints", "70% Complete", 0x0D, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// From the first 0x0D of the 20% phase, the emulator never reports ready, so the block wait must
// run out.
TEST_F(Calibration, InstrumentThatStopsAnsweringEndsTheRunWithinTheWaitLimit) {
    StartCalibratedBefore();
    atPacket = [&](const std::string& phase, const Bytes& b) {
        if (phase == "20% Complete" && b == Bytes{0x0D}) scope.SetPollsUntilReady(-1);
    };
    const std::int64_t start = p.app().Now();
    CalibrateFromMenu(kNotCompleted);
    const auto results = ResultMessages();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].text.find("did not answer"), std::string::npos);
    EXPECT_LT(p.app().Now() - start, 30000);
    EXPECT_EQ(StoredKeys(), Keys(EarlierTable()));
    EXPECT_EQ(SelfCalibration.Pending, 1);
    // Five lines: the title, the blank line, the two 3 V/div offsets and this stop line. The 1
    // V/div lines belong to the phase that was stopped.
    EXPECT_EQ(LogLines().back(), "Calibration stopped: the oscilloscope did not answer.");
    // The log holds the lines reached before the stop.
    EXPECT_EQ(LogLines().size(), 5u);
}

TEST_F(Calibration, CloseRequestEndsTheRunQuietlyAndTheProgramCloses) {
    StartCalibratedBefore();
    atPacket = [&](const std::string& phase, const Bytes& b) {
        // Posted rather than called, so Close runs from the application's queue while the
        // calibration is waiting, not inside the packet observer.
        if (phase == "30% Complete" && b == Bytes{0x0D}) ui::App().Post([] { mainWindow->Close(); });
    };
    CalibrateFromMenu(kNotCompleted);  // left unanswered: no message may come
    EXPECT_TRUE(ResultMessages().empty());
    EXPECT_EQ(LogLines().back(), "Calibration stopped: the program is closing.");
    // Gives the posted close time to finish.
    p.app().RunFor(500);
    EXPECT_TRUE(ui::App().Terminated());
    os::IniFile ini(p.home().OrvexIni());
    // StartCalibratedBefore wrote HWdialog false; after this interrupted run the file holds true,
    // while a completed Calibrate-and-exit leaves it false.
    EXPECT_TRUE(ini.ReadBool("Menu", "HWdialog", false));
    EXPECT_EQ(StoredKeys(), Keys(EarlierTable()));
}

TEST_F(Calibration, UnwritableDataFolderIsReportedAndChangesNothingElse) {
    StartCalibratedBefore();
    // A plain file where a folder is needed, so a data folder beneath it cannot be created.
    const std::string blocker = p.home().Path() + "/Documents/a-file";
    test::WriteFile(blocker, "x");
    Folders.Data = blocker + "/My Orvex";
    p.backend().QueueAnswer(ui::mrOk, kNotice);
    // Three boxes in order: the notice, the log-save error and the success message.
    p.backend().QueueAnswer(ui::mrOk, "The calibration log could not be saved");
    p.backend().QueueAnswer(ui::mrOk, kSuccess);
    mainWindow->OnCalibrateClick(mainWindow->calibrateMenuItem);
    const auto results = ResultMessages();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NE(results[0].text.find(Folders.Data + "/Calibration.log"), std::string::npos);
    // The log failure changes nothing else: the calibration is applied and stored, and nothing
    // stays pending.
    EXPECT_EQ(SelfCalibration.Pending, 0);
    EXPECT_EQ(instrument.calibration.Ch1OffsetAt3V, 130);
    os::IniFile ini(p.home().OrvexIni());
    EXPECT_EQ(ini.ReadInteger("Calibration", "offs_1", 0), 130);
}

TEST_F(Calibration, AMissingDocumentsFolderIsCreatedAndKeepsTheLog) {
    StartCalibratedBefore();
    // An account without a documents folder: neither it nor its "My Orvex"
    // subfolder is there.
    const std::string documents = p.home().Path() + "/Documents";
    // The first pass uses Documents itself as the data folder. The second uses a subfolder of it,
    // so two missing levels must be created; each pass starts by removing the whole tree.
    for (const std::string& folder : {documents, documents + "/My Orvex"}) {
        SCOPED_TRACE(folder);
        std::filesystem::remove_all(documents);
        Folders.Data = folder;
        p.backend().messages.clear();
        CalibrateFromMenu(kSuccess);
        EXPECT_EQ(Log(), kStandardLog);
        const auto results = ResultMessages();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].text, kSuccess);
        // Others may read the new folder but not write into it.
        const auto perms = std::filesystem::status(folder).permissions();
        EXPECT_EQ(perms & std::filesystem::perms::others_write, std::filesystem::perms::none);
        EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    }
}

// ---- the menu items ----

TEST_F(Calibration, CalibrateAndExitStoresTheNewTableAndCloses) {
    StartCalibratedBefore();
    p.backend().QueueAnswer(ui::mrOk, kNotice);
    p.backend().QueueAnswer(ui::mrOk, kSuccess);
    mainWindow->OnCalibrateAndExitClick(mainWindow->calibrateAndExitMenuItem);
    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_EQ(Log(), kStandardLog);
    os::IniFile ini(p.home().OrvexIni());
    EXPECT_FALSE(ini.ReadBool("Menu", "HWdialog", true));
    // 235 is the new CH2 value from the standard run; the earlier table held 168.
    EXPECT_EQ(ini.ReadInteger("Calibration", "Ch2_ad2", 0), 235);
}

// ---- the extended wait ----

TEST_F(Calibration, ExtendedWaitCalibratesAfter150RunRecords) {
    {
        // Written before StartCalibratedBefore so the program starts with the extended wait on.
        os::IniFile ini(p.home().OrvexIni());
        ini.WriteBool("Hardware", "ExtendCalTime", true);
    }
    StartCalibratedBefore();
    ASSERT_EQ(SelfCalibration.ExtendTime, 1);
    int settingsWhileWaiting = 0;
    int positionAt100 = -1;
    // Replaces the constructor's observer, and still calls Note so the later log checks see the
    // run.
    scope.SetPacketObserver([&](const Bytes& b) {
        Note(b);
        // Counts only during the wait: not calibrating, with the extended wait still active.
        if (SelfCalibration.Running || !SelfCalibration.ExtendTime) return;
        if (Short(b) == "S" && scope.FramesStarted() > 0) ++settingsWhileWaiting;
        // At the 100th record's 0x0A the bar must stand at 100, so it counts records one for one.
        if (b == Bytes{0x0A} && scope.FramesStarted() == 100) positionAt100 = extendedCalibrationWaitDialog->waitProgressBar->Position();
    });
    p.backend().QueueAnswer(ui::mrOk, kSuccess);
    mainWindow->runButton->UserClick();
    // Runs the program's clock until both the wait and the calibration are over, with a 60 s
    // limit.
    p.backend().RunUntil(p.app().app(), [] { return SelfCalibration.ExtendTime == 0 && !SelfCalibration.Running; }, 60000);

    EXPECT_EQ(positionAt100, 100);
    // Once records come, the settings go to the instrument again every
    // fifth record.
    EXPECT_EQ(settingsWhileWaiting, 150 / 5);
    EXPECT_EQ(extendedCalibrationWaitDialog->waitProgressBar->Position(), 150);
    EXPECT_FALSE(extendedCalibrationWaitDialog->Visible());
    EXPECT_EQ(Log(), kStandardLog);
    EXPECT_EQ(SelfCalibration.Pending, 0);
    EXPECT_EQ(RecorderSwitch.ResyncNeeded, 1);
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton("0.3V")->Down());
    EXPECT_TRUE(mainWindow->ch2Panel.VoltsButton("0.3V")->Down());
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv1msButton->Down());

    // Run and Single are usable at once: the Run engine stopped through
    // Run's own release, and Single takes a record.
    EXPECT_TRUE(mainWindow->singleButton->Enabled());
    EXPECT_TRUE(mainWindow->runButton->Enabled());
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
    EXPECT_TRUE(Acquisition().Idle());
    // Baseline for the frame counts: Single must add exactly one frame, and Run must then bring
    // several and disable Single until it is released.
    const int frames = scope.FramesDelivered();
    mainWindow->singleButton->UserClick();
    p.backend().RunUntil(p.app().app(), [] { return !mainWindow->singleButton->Down(); }, 5000);
    EXPECT_EQ(scope.FramesDelivered(), frames + 1);
    EXPECT_TRUE(mainWindow->runButton->Enabled());
    mainWindow->runButton->UserClick();
    p.backend().RunUntil(p.app().app(), [&] { return scope.FramesDelivered() > frames + 3; }, 5000);
    EXPECT_FALSE(mainWindow->singleButton->Enabled());
    mainWindow->runButton->UserClick();
    EXPECT_TRUE(mainWindow->singleButton->Enabled());
    EXPECT_EQ(SelfCalibration.ExtendTime, 0);
}

}  // namespace

// Without an instrument there is nothing to calibrate: the wait counts its
// records as ever, then ends without a calibration run or its messages, and
// the calibration stays due.
TEST(ExtendedCalibrationWait, InDemoModeCountsTheRecordsButCalibratesNothing) {
    test::ProgramFixture p;
    // Starts without an instrument, with the extended wait enabled by the ini text.
    p.StartInDemoMode("ExtendCalTime=1\r\n");
    ASSERT_EQ(SelfCalibration.ExtendTime, 1);
    ASSERT_EQ(SelfCalibration.Pending, 1);
    const CalibrationTableT before = instrument.calibration;
    const std::size_t messages = p.backend().messages.size();
    mainWindow->runButton->UserClick();
    p.backend().RunUntil(p.app().app(), [] { return SelfCalibration.ExtendTime == 0; }, 60000);

    EXPECT_EQ(extendedCalibrationWaitDialog->waitProgressBar->Position(), 150);
    EXPECT_FALSE(extendedCalibrationWaitDialog->Visible());
    // No message of any kind is added, neither the notice nor a result.
    EXPECT_EQ(p.backend().messages.size(), messages);
    EXPECT_EQ(SelfCalibration.Pending, 1);
    EXPECT_EQ(instrument.calibration.Ch1OffsetAt3V, before.Ch1OffsetAt3V);
    EXPECT_EQ(instrument.calibration.Ch2AdcHigh, before.Ch2AdcHigh);
    // No calibration log is written either.
    EXPECT_FALSE(std::filesystem::exists(Folders.Data + "/Calibration.log"));
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv1msButton->Down());
}
