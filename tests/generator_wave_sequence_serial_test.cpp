// The Wave Sequence player in serial mode, through a pseudo-terminal pair:
// the set-up dialog and the port, lines played as they arrive, steps of
// time 0 waiting for the next line, CR and LF, overlong input, library
// names from the line, and the port closed in file mode.
#include <gtest/gtest.h>

#include <termios.h>

#include "common/scope_state.h"
#include "generator/gen_encoding.h"
#include "generator/gen_state.h"
#include "generator/serial_setup_dialog.h"
#include "tests/support/pty_pair.h"
#include "tests/support/wave_sequence_fixture.h"

namespace {

// Each test gets its own pseudo-terminal pair: its device path goes to the set-up dialog, and
// bytes written to the other side stand for lines sent to the port.
class WaveSequenceSerial : public ::testing::Test, protected test::WaveSequenceFixture {
protected:
    // Runs before every test here and in WaveSequenceEdited, which derives from this class, so
    // each test starts with the window shown.
    void SetUp() override {
        Start();
        Seq().Show();
    }
    // The set-up dialog gets `device` (and the other settings when given)
    // and OK.
    void QueueSetup(const std::string& device, int baudIndex = -1) {
        // The answer is queued before the click that shows the dialog; the lambda copies device
        // and baudIndex because it runs after QueueSetup has returned.
        backend().QueueModal("serialSetupDialog", [device, baudIndex](ui::Form& f) {
            auto& d = static_cast<SerialSetupDialog&>(f);
            d.devicePathEntry->SetText(device);
            // With the default -1 the dialog's own baud choice stays, which the first test shows
            // to be 9600.
            if (baudIndex >= 0) d.baudRateComboBox->UserSelect(baudIndex);
            d.okButton->UserClick();
        });
    }
    // "Serial Port" chosen with the pseudo-terminal as the port; playing
    // starts and waits for lines.
    void ChooseSerial() {
        // Queued first because the radio click shows the dialog at once.
        QueueSetup(pty.Device());
        Seq().serialSourceRadio->UserClick();
        ASSERT_TRUE(Seq().PortOpen());
        RunFor(50);
    }
    // Sends bytes from the other side and lets the program take them.
    void Send(const std::string& bytes) {
        pty.Send(bytes);
        // The first wait fails the test if the bytes never show up; the loop then takes short
        // waits until one finds nothing, so input split over several reads is all taken before the
        // test looks.
        ASSERT_TRUE(backend().AwaitDescriptors(2000)) << "nothing arrived";
        while (backend().AwaitDescriptors(20)) {
        }
    }
    // Frequency decoded from what the instrument last received, not from the window's labels.
    double LastHz() { return Readout().FrequencyHz(); }

    test::PtyPair pty;
};

TEST_F(WaveSequenceSerial, ChoosingTheSerialPortOpensItAndWaitsForLines) {
    ChooseSerial();
    // In serial mode the caption names the port, the Open button becomes the port set-up button,
    // the memo is emptied and Repeat is switched off and disabled.
    EXPECT_EQ(Seq().Caption(), "Wave Sequence - Input Port: " + pty.Device());
    EXPECT_EQ(Seq().openOrPortSetupButton->Caption(), "COM Setup..");
    EXPECT_TRUE(Seq().scriptMemo->Lines().empty());
    EXPECT_FALSE(Seq().repeatCheckBox->Enabled());
    EXPECT_FALSE(Seq().RepeatOn());
    EXPECT_FALSE(Seq().Stopped());
    EXPECT_FALSE(Seq().runButton->Enabled());
    EXPECT_FALSE(Seq().stepTimer->Enabled());
    // No baud was chosen in the dialog, so these are the defaults: 9600 baud, 8 data bits, no
    // parity, one stop bit, no flow control.
    const os::SerialSettings& s = Seq().PortSettings();
    EXPECT_EQ(s.baud, 9600);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.parity, os::SerialParity::None);
    EXPECT_EQ(s.stopBits, os::SerialStopBits::One);
    EXPECT_EQ(s.flow, os::SerialFlow::None);
}

TEST_F(WaveSequenceSerial, EachLinePlaysAsItArrives) {
    ChooseSerial();
    Send("1\t1000\t5\t2\r\n");
    // The line is shown without its CR LF as soon as it is taken, before any time passes.
    EXPECT_EQ(Seq().scriptMemo->Lines(), std::vector<std::string>{"1\t1000\t5\t2"});
    RunFor(50);
    EXPECT_NEAR(LastHz(), 1000, 0.01);
    EXPECT_EQ(GeneratorState.Mode, genmode::Sine);
    EXPECT_FALSE(Seq().nextStepButton->Visible());
    // The next line arrives while the step holds: it plays when it ends.
    Send("2\t550\t4\t1\r\n");
    // Packets are cleared after the second line arrived, so an empty list after 1990 shows the
    // first step's 2 s still running; the second step is applied within the next 10.
    ClearPackets();
    RunFor(1990);
    EXPECT_TRUE(Packets().empty());
    RunFor(10);
    EXPECT_NEAR(LastHz(), 550, 0.01);
    // No further line: the output goes off, the memo empties and the port
    // waits on.
    ClearPackets();
    RunFor(1000);
    EXPECT_FALSE(Readout().OutputOn());
    EXPECT_TRUE(Seq().scriptMemo->Lines().empty());
    // The index goes back to 0 so the next line plays as the first, and Run stays disabled while
    // the port is open.
    EXPECT_EQ(Seq().StepIndex(), 0);
    EXPECT_FALSE(Seq().runButton->Enabled());
    // A bare CR ends a line just as CR LF does.
    Send("3\t800\t6\t1\r");
    RunFor(50);
    EXPECT_NEAR(LastHz(), 800, 0.01);
}

TEST_F(WaveSequenceSerial, StepOfTimeZeroHoldsUntilTheNextWholeLine) {
    ChooseSerial();
    // Even with time 0, Next Step stays hidden; in serial mode the next line takes its place.
    Send("1\t1000\t5\t0\r");
    RunFor(50);
    EXPECT_NEAR(LastHz(), 1000, 0.01);
    EXPECT_FALSE(Seq().nextStepButton->Visible());
    // Part of a line: nothing moves, however long it waits.
    ClearPackets();
    // A half line is kept unplayed: no packets in 10000 ms, and the step timer stays off.
    Send("2\t500");
    RunFor(10000);
    EXPECT_TRUE(Packets().empty());
    EXPECT_FALSE(Seq().stepTimer->Enabled());
    // This completes "2\t500\t4\t0" with a bare LF; function 2 gives the square.
    Send("\t4\t0\n");
    RunFor(50);
    EXPECT_NEAR(LastHz(), 500, 0.01);
    EXPECT_EQ(GeneratorState.Mode, genmode::Square);
}

TEST_F(WaveSequenceSerial, LineEndsOfEveryKindAndBlankLines) {
    ChooseSerial();
    // Any run of CR and LF, in any order, ends a line and the empty lines between are dropped,
    // leaving the three data lines in order.
    Send("\r\n\r\n1\t100\t1\t0\n\n\r2\t200\t2\t0\r\n3\t300\t3\t0\n\r");
    EXPECT_EQ(Seq().scriptMemo->Lines(), (std::vector<std::string>{"1\t100\t1\t0", "2\t200\t2\t0", "3\t300\t3\t0"}));
}

TEST_F(WaveSequenceSerial, OverlongInputIsDroppedAndTheNextLineTaken) {
    ChooseSerial();
    Send(std::string(300, '1'));
    EXPECT_TRUE(Seq().scriptMemo->Lines().empty());
    // Everything up to the next CR still belongs to the overlong line and is dropped, though it
    // would end a valid-looking line; only the line after that CR is taken.
    Send("\t1000\t5\t0 end of the long line\r1\t700\t5\t0\r");
    EXPECT_EQ(Seq().scriptMemo->Lines(), std::vector<std::string>{"1\t700\t5\t0"});
    RunFor(50);
    EXPECT_NEAR(LastHz(), 700, 0.01);
}

TEST_F(WaveSequenceSerial, LibraryNamesFromTheLineStayInTheLibFolders) {
    const std::string lib = WriteUserLibrary("ramp9.lib", "0\n255\n");
    // Another file outside the lib folders, in the library format.
    test::WriteFile(program().home().Path() + "/outside.lib", "255\n0\n");
    ChooseSerial();
    // A relative name that climbs out of the lib folders is not even requested:
    // RequestedLibraryFile stays empty and the mode is not Library.
    Send("4\t300\t7\t0\t../../outside.lib\r");
    RunFor(50);
    EXPECT_EQ(GeneratorState.RequestedLibraryFile, "");
    EXPECT_NE(GeneratorState.Mode, genmode::Library);
    // An absolute path to the same file is refused too.
    Send("4\t300\t7\t0\t" + program().home().Path() + "/outside.lib\r");
    RunFor(50);
    EXPECT_NE(GeneratorState.Mode, genmode::Library);
    // A bare name is found in the lib folders and resolves to the full path WriteUserLibrary
    // returned; the step's 400 Hz is applied with it.
    Send("4\t400\t7\t0\tramp9.lib\r");
    RunFor(50);
    EXPECT_EQ(GeneratorState.Mode, genmode::Library);
    EXPECT_EQ(GeneratorState.LibraryFile, lib);
    EXPECT_NEAR(LastHz(), 400, 0.01);
}

TEST_F(WaveSequenceSerial, FileModeClosesThePort) {
    // The program watches descriptors of its own (the bridge's doorbell).
    const int others = backend().WatchedDescriptors();
    ChooseSerial();
    ASSERT_EQ(backend().WatchedDescriptors(), others + 1);
    Seq().fileSourceRadio->UserClick();
    EXPECT_FALSE(Seq().PortOpen());
    EXPECT_EQ(backend().WatchedDescriptors(), others);
    EXPECT_EQ(Seq().Caption(), "Wave Sequence");
    EXPECT_EQ(Seq().openOrPortSetupButton->Caption(), "Open...");
    EXPECT_TRUE(Seq().repeatCheckBox->Enabled());
    // Lines sent now go nowhere.
    pty.Send("1\t1000\t5\t0\r");
    EXPECT_FALSE(backend().AwaitDescriptors(100));
    EXPECT_TRUE(Seq().scriptMemo->Lines().empty());
}

TEST_F(WaveSequenceSerial, ClosingTheWindowClosesThePortAndEndsPlaying) {
    ChooseSerial();
    // A time-0 line keeps the step waiting, so Close finds playing in progress.
    Send("1\t1000\t5\t0\r");
    RunFor(50);
    ClearPackets();
    Seq().Close();
    EXPECT_FALSE(Seq().PortOpen());
    EXPECT_TRUE(Seq().Stopped());
    EXPECT_FALSE(Readout().OutputOn());
    EXPECT_TRUE(Seq().runButton->Enabled());
}

TEST_F(WaveSequenceSerial, SetUpDialogSettingsReachThePort) {
    QueueSetup(pty.Device(), 7);  // 19200
    Seq().serialSourceRadio->UserClick();
    ASSERT_TRUE(Seq().PortOpen());
    EXPECT_EQ(Seq().PortSettings().baud, 19200);
    // Read back from the device side, these show what opening did to the line: 19200 input speed,
    // 8 data bits, and no parity, second stop bit or RTS/CTS flow control.
    const termios t = pty.DeviceSettings();
    EXPECT_EQ(::cfgetispeed(&t), speed_t(B19200));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
}

TEST_F(WaveSequenceSerial, CancelledSetUpOpensNothing) {
    // Cancel leaves the port closed and the caption plain, yet playing still starts.
    backend().QueueModal("serialSetupDialog", [](ui::Form& f) { static_cast<SerialSetupDialog&>(f).cancelButton->UserClick(); });
    Seq().serialSourceRadio->UserClick();
    EXPECT_FALSE(Seq().PortOpen());
    EXPECT_EQ(Seq().Caption(), "Wave Sequence");
    // Playing waits all the same; "Exit" ends it.
    Seq().stopButton->UserClick();
    RunFor(50);
    EXPECT_TRUE(Seq().runButton->Enabled());
}

TEST_F(WaveSequenceSerial, PortThatCannotBeOpenedIsNamed) {
    // The queued answer expects a message naming the device; AllAnswersUsed at the end shows that
    // both messages were shown.
    QueueSetup("/dev/no-such-port");
    backend().QueueAnswer(ui::mrOk, "The serial port \"/dev/no-such-port\" cannot be opened");
    Seq().serialSourceRadio->UserClick();
    EXPECT_FALSE(Seq().PortOpen());
    // This file exists but is not a serial device, so the open fails for another reason with its
    // own message.
    QueueSetup("/etc/hostname");
    backend().QueueAnswer(ui::mrOk, "not a serial device");
    // Exit and 50 ms end the waiting play first; the port set-up button then shows the dialog
    // again and takes the second queued set-up.
    Seq().stopButton->UserClick();
    RunFor(50);
    Seq().openOrPortSetupButton->UserClick();
    EXPECT_FALSE(Seq().PortOpen());
    EXPECT_TRUE(backend().AllAnswersUsed());
}

TEST_F(WaveSequenceSerial, AHangUpClosesThePortWithAMessage) {
    const int others = backend().WatchedDescriptors();
    ChooseSerial();
    backend().QueueAnswer(ui::mrOk, "was lost");
    // The hang-up is seen through the watched descriptor: the port is closed, its watch removed,
    // the caption restored and a "was lost" message shown.
    pty.HangUp();
    EXPECT_TRUE(backend().AwaitDescriptors(2000));
    EXPECT_FALSE(Seq().PortOpen());
    EXPECT_EQ(backend().WatchedDescriptors(), others);
    EXPECT_EQ(Seq().Caption(), "Wave Sequence");
    EXPECT_TRUE(backend().AllAnswersUsed());
}

// ---- the question when the memo was edited ----

struct EditedCase {
    const char* name;
    int answer;
    bool saveChosen;  // the save dialog gets a file (after Yes)
    bool serial;      // serial mode chosen in the end
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const EditedCase& c, std::ostream* os) { *os << c.name; }

class WaveSequenceEdited : public WaveSequenceSerial, public ::testing::WithParamInterface<EditedCase> {};

TEST_P(WaveSequenceEdited, AskedBeforeTheMemoIsEmptied) {
    const EditedCase& c = GetParam();
    // Text typed by the user, so switching to serial mode must ask before the memo is emptied.
    Seq().scriptMemo->UserSetText("1\t1000\t5\t1\r\nmy own line\r\n");
    const std::vector<std::string> edited = Seq().scriptMemo->Lines();
    const std::string saved = program().home().Path() + "/kept.txt";
    backend().QueueAnswer(c.answer, "The text in the edit window has changed.\rDo you want to save changes?");
    // Only Yes leads to the save dialog; std::nullopt cancels it.
    if (c.answer == ui::mrYes) backend().QueueFile(c.saveChosen ? std::optional<std::string>(saved) : std::nullopt);
    // The set-up dialog is queued only for the cases that end in serial mode.
    if (c.serial) QueueSetup(pty.Device());
    Seq().serialSourceRadio->UserClick();
    EXPECT_TRUE(backend().AllAnswersUsed());
    // Yes with a saved file and No both switch to serial; a cancelled save and Cancel leave file
    // mode checked and the edited lines untouched.
    EXPECT_EQ(Seq().SerialMode(), c.serial);
    EXPECT_EQ(Seq().fileSourceRadio->Checked(), !c.serial);
    EXPECT_EQ(Seq().PortOpen(), c.serial);
    if (c.serial) {
        EXPECT_TRUE(Seq().scriptMemo->Lines().empty());
        EXPECT_FALSE(Seq().scriptMemo->Modified());
    } else {
        EXPECT_EQ(Seq().scriptMemo->Lines(), edited);
    }
    if (c.saveChosen) {
        // The saved file holds the memo text with CR LF line ends, exactly as typed.
        EXPECT_EQ(test::ReadFile(saved), "1\t1000\t5\t1\r\nmy own line\r\n");
    }
}

// Each case's name becomes the test-name suffix through the lambda.
INSTANTIATE_TEST_SUITE_P(Answers, WaveSequenceEdited,
                         ::testing::Values(EditedCase{"Yes_saved", ui::mrYes, true, true},
                                           EditedCase{"Yes_save_cancelled", ui::mrYes, false, false},
                                           EditedCase{"No", ui::mrNo, false, true},
                                           EditedCase{"Cancel", ui::mrCancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
