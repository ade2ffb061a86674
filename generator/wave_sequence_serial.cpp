// Serial mode of the Wave Sequence window: each line received on the port
// goes into the memo and plays as soon as it is complete.
#include "generator/serial_setup_dialog.h"
#include "generator/wave_sequence_form.h"

void TForm900::RadioButton1Click(ui::Object*) {
    ClosePort();
    SetCaption("Wave Sequence");
    Button2->SetCaption("Open...");
    CheckBox1->SetEnabled(true);
}

void TForm900::RadioButton2Click(ui::Object*) {
    if (Memo1->Modified()) {
        const int answer = ui::MessageDlg("The text in the edit window has changed.\rDo you want to save changes?",
                                          ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel);
        if (answer == ui::mrYes) {
            // The memo is emptied below: without a saved copy the text
            // stays, and so does file mode.
            Saveas1Click(Saveas1);
            if (Memo1->Modified()) {
                RadioButton1->SetChecked(true);
                return;
            }
        } else if (answer != ui::mrNo) {
            RadioButton1->SetChecked(true);
            return;
        }
    }
    Button2->SetCaption("COM Setup..");
    Button2Click(Button2);
    Memo1->Clear();
    Memo1->SetModified(false);
    Button1Click(Button1);
    CheckBox1->SetChecked(false);
    CheckBox1->SetEnabled(false);
    repeat_ = 0;
}

void TForm900::OpenPort() {
    ClosePort();
    std::string error;
    if (!port_.Open(portSettings_, error)) {
        ui::MessageDlg("The serial port \"" + portSettings_.device + "\" cannot be opened: " + error + ".",
                       ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    receiver_.Clear();
    watch_.Start(port_.Descriptor(), [this] { PortReadable(); });
    SetCaption("Wave Sequence - Input Port: " + port_.Device());
}

void TForm900::ClosePort() {
    watch_.Stop();
    port_.Close();
    receiver_.Clear();
}

void TForm900::PortReadable() {
    std::string received;
    const os::SerialPort::ReadResult r = port_.ReadAvailable(received);
    if (r == os::SerialPort::ReadResult::Lost) {
        const std::string device = port_.Device();
        ClosePort();
        SetCaption("Wave Sequence");
        ui::MessageDlg("The serial port \"" + device + "\" was lost.", ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    if (!received.empty()) ComPort1RxChar(received);
}

void TForm900::ComPort1RxChar(const std::string& received) {
    const std::vector<std::string> lines = receiver_.Take(received);
    if (lines.empty()) return;
    for (const std::string& line : lines) Memo1->AddLine(line);
    if (!stopped_ && !Timer1->Enabled()) Timer1->SetEnabled(true);
}
