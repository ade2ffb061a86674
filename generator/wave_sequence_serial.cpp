// Serial mode of the Wave Sequence window: each line received on the port
// goes into the memo and plays as soon as it is complete.
#include "generator/serial_setup_dialog.h"
#include "generator/wave_sequence_form.h"

void WaveSequenceWindow::OnFileSourceClick(ui::Object*) {
    // Closing also clears any partly received line.
    ClosePort();
    SetCaption("Wave Sequence");
    openOrPortSetupButton->SetCaption("Open...");
    repeatCheckBox->SetEnabled(true);
}

void WaveSequenceWindow::OnSerialSourceClick(ui::Object*) {
    // Serial mode empties the memo, so unsaved text is offered for saving first. Cancel puts the
    // radio back to file mode.
    if (scriptMemo->Modified()) {
        const int answer = ui::MessageDlg("The text in the edit window has changed.\rDo you want to save changes?",
                                          ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel);
        if (answer == ui::mrYes) {
            // The memo is emptied below: without a saved copy the text
            // stays, and so does file mode.
            OnSaveAsClick(saveAsMenuItem);
            // Still modified after Save As means the text was not saved, so the switch is refused.
            if (scriptMemo->Modified()) {
                fileSourceRadio->SetChecked(true);
                return;
            }
        } else if (answer != ui::mrNo) {
            fileSourceRadio->SetChecked(true);
            return;
        }
    }
    openOrPortSetupButton->SetCaption("COM Setup..");
    OnOpenOrPortSetupClick(openOrPortSetupButton);
    scriptMemo->Clear();
    scriptMemo->SetModified(false);
    // Run starts with an empty memo, and steps then arrive through OnSerialReceived. Repeat is
    // turned off because serial mode clears played lines.
    OnRunClick(runButton);
    repeatCheckBox->SetChecked(false);
    repeatCheckBox->SetEnabled(false);
    repeat_ = 0;
}

void WaveSequenceWindow::OpenPort() {
    // An open port and its watch are closed first, so reopening with new settings leaves neither
    // behind.
    ClosePort();
    std::string error;
    if (!port_.Open(portSettings_, error)) {
        ui::MessageDlg("The serial port \"" + portSettings_.device + "\" cannot be opened: " + error + ".",
                       ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    // Bytes from an earlier connection must not join the first new line.
    receiver_.Clear();
    watch_.Start(port_.Descriptor(), [this] { PortReadable(); });
    SetCaption("Wave Sequence - Input Port: " + port_.Device());
}

void WaveSequenceWindow::ClosePort() {
    watch_.Stop();
    port_.Close();
    receiver_.Clear();
}

void WaveSequenceWindow::PortReadable() {
    std::string received;
    const os::SerialPort::ReadResult r = port_.ReadAvailable(received);
    if (r == os::SerialPort::ReadResult::Lost) {
        // The name is copied because it is shown after the port is closed. Closing before the
        // dialog stops the watch from calling again while the message shows.
        const std::string device = port_.Device();
        ClosePort();
        SetCaption("Wave Sequence");
        ui::MessageDlg("The serial port \"" + device + "\" was lost.", ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    if (!received.empty()) OnSerialReceived(received);
}

void WaveSequenceWindow::OnSerialReceived(const std::string& received) {
    const std::vector<std::string> lines = receiver_.Take(received);
    if (lines.empty()) return;
    for (const std::string& line : lines) scriptMemo->AddLine(line);
    // The timer is started only when idle and not stopped. A step being held keeps its timing, and
    // the new lines follow it. A step of time 0 waiting here plays the new line at the next tick.
    if (!stopped_ && !stepTimer->Enabled()) stepTimer->SetEnabled(true);
}
